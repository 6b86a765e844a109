// The local peers' signature check in process (testkit::verificarComoXmlsec1) against the
// xmlsec1 program it stands for: on every case of the table both give the same verdict,
// and the verdict is the one expected (a sound signature taken, a forged or misdirected
// one refused).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/dfe/certificate.h"
#include "platform/dfe/signer.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/xmlsec_verificar.h"

namespace dfe = orvane::platform::dfe;
using orvane::testdfe::testCertificates;

namespace {

std::string xvAssinado(const std::filesystem::path& p12, const std::string& xml, const std::string& documento,
                       const std::string& elemento, const dfe::SignatureOptions& o = {}) {
  dfe::XmlSigner signer(
      std::make_shared<const dfe::Certificate>(dfe::Certificate::fromPkcs12File(p12, testCertificates().password)));
  return signer.signText(xml, documento, elemento, nullptr, o);
}

std::string xvTrocar(std::string s, const std::string& de, const std::string& para) {
  const std::size_t p = s.find(de);
  if (p != std::string::npos) s.replace(p, de.size(), para);
  return s;
}

std::string xvAspas(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

}  // namespace

TEST(VerificarComoXmlsec1, GivesTheProgramsVerdictOnSoundForgedAndMisdirectedSignatures) {
  const auto& c = testCertificates();
  const auto& forjados = orvane::testdfe::forgedCertificates();
  const std::string ns = "http://www.abrasf.org.br/nfse.xsd";
  const std::string lote = "<EnviarLoteRpsEnvio xmlns=\"" + ns +
                           "\"><LoteRps Id=\"L7\"><NumeroLote>7</NumeroLote><Rps><InfRps Id=\"R1\"><Numero>1</Numero>"
                           "<Valor>100.00</Valor></InfRps></Rps></LoteRps></EnviarLoteRpsEnvio>";
  const std::string semNs = "<Pedido><InfPedido Id=\"P1\"><Numero>1</Numero></InfPedido></Pedido>";
  const std::string loteAssinado = xvAssinado(c.issuerP12, lote, "EnviarLoteRpsEnvio", "LoteRps");
  const std::string rpsAssinado = xvAssinado(c.issuerP12, lote, "Rps", "InfRps");
  // The RPS signed, then the batch over it: two signatures, the batch's first in the
  // document's order only by the XPath.
  const std::string dois = xvAssinado(c.issuerP12, rpsAssinado, "EnviarLoteRpsEnvio", "LoteRps");
  dfe::SignatureOptions sha256;
  sha256.sha256 = true;
  sha256.exclusiveC14n = true;
  const std::string ca = c.caPem.string();
  const std::vector<std::string> idLote{"--id-attr:Id", "LoteRps"};
  const std::vector<std::string> idNsLote{"--id-attr:Id", ns + ":LoteRps"};
  const std::vector<std::string> idTodos{"--id-attr:Id", "LoteRps", "--id-attr:Id", "InfRps"};
  const struct {
    const char* caso;
    std::string xml;
    std::vector<std::string> opcoes;
    bool aceita;
  } casos[] = {
      {"sound, the element by its name", loteAssinado, idLote, true},
      {"sound, the element by namespace and name", loteAssinado, idNsLote, true},
      {"sound, SHA-256 and exclusive canonical XML",
       xvAssinado(c.issuerP12, lote, "EnviarLoteRpsEnvio", "LoteRps", sha256), idLote, true},
      {"sound, an element of no namespace", xvAssinado(c.issuerP12, semNs, "Pedido", "InfPedido"),
       {"--id-attr:Id", "InfPedido"}, true},
      {"sound, the whole document (empty URI)",
       xvAssinado(c.issuerP12, "<Consulta xmlns=\"urn:c\"><Protocolo>P1</Protocolo></Consulta>", "Consulta",
                  "Consulta"),
       {}, true},
      {"a value changed after signing", xvTrocar(loteAssinado, "<NumeroLote>7", "<NumeroLote>8"), idLote, false},
      {"the signature value changed", xvTrocar(loteAssinado, "<SignatureValue>", "<SignatureValue>AAAA"), idLote,
       false},
      {"the digest changed", xvTrocar(loteAssinado, "<DigestValue>", "<DigestValue>AAAA"), idLote, false},
      {"the Id not registered", loteAssinado, {}, false},
      {"the Id of an element of another namespace", loteAssinado, {"--id-attr:Id", "urn:outro:LoteRps"}, false},
      {"the reference moved to another element", xvTrocar(loteAssinado, "URI=\"#L7\"", "URI=\"#R1\""), idTodos,
       false},
      {"two elements of one Id", xvTrocar(loteAssinado, "InfRps Id=\"R1\"", "InfRps Id=\"L7\""), idTodos, false},
      {"a signer of another CA", xvAssinado(forjados.foreignP12, lote, "EnviarLoteRpsEnvio", "LoteRps"), idLote,
       false},
      {"a signer that signed itself", xvAssinado(forjados.selfSignedP12, lote, "EnviarLoteRpsEnvio", "LoteRps"),
       idLote, false},
      {"no signature", lote, idLote, false},
      {"not well formed", loteAssinado.substr(0, loteAssinado.size() - 5), idLote, false},
      {"the first of two signatures, sound", dois,
       {"--node-xpath", "(//*[local-name()='Signature'])[1]", "--id-attr:Id", "LoteRps", "--id-attr:Id", "InfRps"},
       true},
      {"the batch's signature by its place, sound", dois,
       {"--node-xpath", "/*/*[local-name()='Signature']", "--id-attr:Id", "LoteRps", "--id-attr:Id", "InfRps"},
       true},
      {"the RPS's signature of two, its RPS changed", xvTrocar(dois, "<Valor>100.00", "<Valor>900.00"),
       {"--node-xpath", "(//*[local-name()='Signature'])[1]", "--id-attr:Id", "LoteRps", "--id-attr:Id", "InfRps"},
       false},
      {"an XPath that selects nothing", dois,
       {"--node-xpath", "//*[local-name()='Nada']", "--id-attr:Id", "LoteRps", "--id-attr:Id", "InfRps"}, false},
  };
  const std::filesystem::path pasta = orvane::testdfe::scratchFolder("xmlsec-verificar");
  int n = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    const std::filesystem::path arq = pasta / ("caso-" + std::to_string(++n) + ".xml");
    std::ofstream(arq, std::ios::binary) << k.xml;
    std::vector<std::string> argv{"xmlsec1", "--verify"};
    argv.insert(argv.end(), k.opcoes.begin(), k.opcoes.end());
    argv.insert(argv.end(), {"--trusted-pem", ca, arq.string()});
    std::string comando, doPrograma, daqui;
    for (const std::string& a : argv) comando += xvAspas(a) + " ";
    const bool programa = orvane::testdfe::runCommand(comando, &doPrograma) == 0;
    const bool aqui = orvane::testkit::verificarComoXmlsec1(argv, &daqui);
    EXPECT_EQ(aqui, programa) << "program: " << doPrograma << "\nhere: " << daqui;
    EXPECT_EQ(aqui, k.aceita) << daqui;
    EXPECT_EQ(daqui.rfind(k.aceita ? "OK" : "FAIL", 0), 0u) << daqui;
  }
  std::filesystem::remove_all(pasta);
}

TEST(VerificarComoXmlsec1, AnOptionItDoesNotKnowIsTheCallersFault) {
  EXPECT_THROW(orvane::testkit::verificarComoXmlsec1({"xmlsec1", "--verify", "--insecure", "a.xml"}),
               std::invalid_argument);
  EXPECT_THROW(orvane::testkit::verificarComoXmlsec1({"xmlsec1", "--sign", "a.xml"}), std::invalid_argument);
  EXPECT_THROW(orvane::testkit::verificarComoXmlsec1({"xmlsec1", "--verify", "--trusted-pem"}), std::invalid_argument);
}
