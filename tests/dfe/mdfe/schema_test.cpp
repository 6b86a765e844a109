#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/dfe/certificate.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "tests/dfe/mdfe/mdfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::testmdfe;
namespace pd = orvane::platform::dfe;
namespace t = orvane::testdfe;

namespace {

// The mode group as a document of its own, in the MDF-e namespace.
std::string grupoModal(const std::string& xml, const std::string& nome) {
  auto doc = pd::XmlDocument::parseUntrusted(xml);
  return doc.root().find(nome).standaloneXml();
}

struct Caso {
  const char* nome;
  std::function<void(TMDFe&)> fill;
  const char* grupo;
  const char* xsdModal;
  std::vector<const char*> elementos;
};

}  // namespace

// One manifest of each mode in layout 3.00 validates against the main schema signed and
// inside mdfeProc, its mode group against the mode's schema, and its signature passes
// the xmlsec1 command.
TEST(MDFeSchema, EveryMode300ValidatesSignedAndInsideMdfeProc) {
  const Caso casos[] = {
      {"rodo", [](TMDFe& m) { fillRodo(m); }, "rodo", "mdfeModalRodoviario_v3.00.xsd",
       {"infANTT", "infCIOT", "valePed", "categCombVeic", "infContratante", "infPag", "infPrazo", "condutor",
        "veicReboque", "lacRodo", "infCTe", "peri", "seg", "prodPred", "infLotacao", "infRespTec"}},
      {"aereo", [](TMDFe& m) { fillAereo(m); }, "aereo", "mdfeModalAereo_v3.00.xsd",
       {"infEntregaParcial", "indPrestacaoParcial", "infNFePrestParcial"}},
      {"aquav", [](TMDFe& m) { fillAquav(m); }, "aquav", "mdfeModalAquaviario_v3.00.xsd",
       {"irin", "infUnidTranspVazia", "infNFe", "infMDFeTransp"}},
      {"ferrov", [](TMDFe& m) { fillFerrov(m); }, "ferrov", "mdfeModalFerroviario_v3.00.xsd",
       {"trem", "vag", "pesoBC"}},
      // A carrier of its own cargo manifesting an NF-e, without the optional groups of
      // the document (seals, downloaders, additional information).
      {"rodo-carga-propria",
       [](TMDFe& m) {
         fillRodo(m);
         m.Ide.tpEmit = TTpEmitenteMDFe::teTranspCargaPropria;
         m.Ide.tpTransp = TTransportadorMDFe::ttNenhum;
         auto& md = m.infDoc.infMunDescarga.Items(0);
         md.infCTe.Clear();
         md.infCT.Clear();
         md.infNFe.New().chNFe = chaveValida(55, 601);
         m.tot.qCTe = 0;
         m.tot.qCT = 0;
         m.tot.qNFe = 1;
         m.lacres.Clear();
         m.autXML.Clear();
         m.infAdic.infCpl.clear();
       },
       "rodo", "mdfeModalRodoviario_v3.00.xsd", {"infNFe", "prodPred"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TMDFe m;
    c.fill(m);
    std::string alerts;
    std::string xml = escrever(m, &alerts);
    EXPECT_EQ(alerts, "");
    for (const char* e : c.elementos) EXPECT_TRUE(temElemento(xml, e)) << e;

    pd::SchemaCheck modal = schema(c.xsdModal)->validate(grupoModal(xml, c.grupo));
    EXPECT_TRUE(modal.valid) << modal.message;

    std::string signedXml = signer().signText(xml, "MDFe", "infMDFe");
    pd::SchemaCheck s = schema("mdfe_v3.00.xsd")->validate(signedXml);
    EXPECT_TRUE(s.valid) << s.message;
    auto file = t::scratchFolder(std::string("mdfe-") + c.nome) / "mdfe.xml";
    std::ofstream(file, std::ios::binary) << signedXml;
    std::string out;
    EXPECT_TRUE(t::xmlsecCommandVerifies(file, "infMDFe", &out)) << out;

    // The signature read back, written again and wrapped with its protocol.
    pd::XmlDocument parsed = pd::XmlDocument::parseUntrusted(signedXml);
    pd::XmlElement sig = parsed.root().child("Signature");
    m.signature.DigestValue = sig.find("DigestValue").text();
    m.signature.SignatureValue = sig.child("SignatureValue").text();
    m.signature.X509Certificate = sig.find("X509Certificate").text();
    m.infMDFeSupl.qrCodMDFe = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + m.infMDFe.Id.substr(4) +
                              "&tpAmb=2";
    std::string again = escrever(m);
    std::string resigned = signer().signText(again, "MDFe", "infMDFe");
    EXPECT_TRUE(schema("mdfe_v3.00.xsd")->validate(resigned).valid);

    m.procMDFe.tpAmb = TZAZiTipoAmbiente::taHomologacao;
    m.procMDFe.verAplic = "SVRS202603";
    m.procMDFe.chDFe = m.infMDFe.Id.substr(4);
    m.procMDFe.dhRecbto = orvane::core::DateTime::fromCivil(2026, 3, 5, 8, 10, 0);
    m.procMDFe.nProt = "935260000012345";
    m.procMDFe.digVal = m.signature.DigestValue;
    m.procMDFe.cStat = 100;
    m.procMDFe.xMotivo = "Autorizado o uso do MDF-e";
    std::string proc = escrever(m);
    EXPECT_EQ(proc.find("<mdfeProc"), proc.find("<") + proc.substr(proc.find("<")).find("<mdfeProc"));
    pd::SchemaCheck p = schema("procMDFe_v3.00.xsd")->validate(proc);
    EXPECT_TRUE(p.valid) << p.message;

    // The shared processed-document join gives the same wrapper from the two texts.
    auto procDoc = pd::XmlDocument::parseUntrusted(proc);
    m.procMDFe.XML_DFe = resigned;
    m.procMDFe.XML_prot = procDoc.root().child("protMDFe").outerXml();
    std::string juntado = m.procMDFe.GerarXML();
    pd::SchemaCheck j = schema("procMDFe_v3.00.xsd")->validate(juntado);
    EXPECT_TRUE(j.valid) << j.message;
  }
}

// A manifest without a group the layout wants at least once (a driver, a loading or an
// unloading municipality, a payment component) names it among the alerts rather than
// leaving it to the schema check's own words.
TEST(MDFeSchema, GroupsTheLayoutWantsAreNamedWhenMissing) {
  struct V {
    const char* grupo;
    std::function<void(TMDFe&)> tirar;
  };
  const V vs[] = {
      {"condutor", [](TMDFe& m) { m.rodo.veicTracao.condutor.Clear(); }},
      {"infMunCarrega", [](TMDFe& m) { m.Ide.infMunCarrega.Clear(); }},
      {"infMunDescarga", [](TMDFe& m) { m.infDoc.infMunDescarga.Clear(); }},
      {"Comp", [](TMDFe& m) { m.rodo.infANTT.infPag.Items(0).Comp.Clear(); }},
      {"vag", [](TMDFe& m) {
         m = TMDFe();
         fillFerrov(m);
         m.ferrov.vag.Clear();
       }},
  };
  for (const V& v : vs) {
    SCOPED_TRACE(v.grupo);
    TMDFe m;
    fillRodo(m);
    std::string alerts;
    escrever(m, &alerts);
    EXPECT_EQ(alerts, "");
    v.tirar(m);
    escrever(m, &alerts);
    EXPECT_NE(alerts.find(std::string("/") + v.grupo + "("), std::string::npos) << alerts;
    EXPECT_NE(alerts.find("Nenhum valor informado"), std::string::npos) << alerts;
  }
}
