// What the local authority refuses as the real service does, each with the
// authority's code and text: a key that is not the document's fields, another
// environment, an issuer whose CNPJ base is neither the client certificate's
// nor the signer's, an NFC-e QR code of another CSC, an issuer's number held
// under another key, a voided number and a voiding over a used one; and what
// it holds kept across a restart. Documents and cancellations broken on purpose
// and signed again, sent outside the client: a signer outside the test root, a
// tampered document, a wrong check digit, an event's detail, Id, protocol or
// environment.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/text.h"
#include "dfe/nfe/webservices/webservices.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/signer.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/dfe/webservices/authority_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/authority_probe.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
namespace pd = orvane::platform::dfe;

using RefusalTest = t::AuthorityTest;

namespace {

constexpr const char* kCnpj = "12345678000195";

std::shared_ptr<const pd::Certificate> certificado(const std::filesystem::path& p12) {
  return std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(p12, t::testCertificates().password));
}

// The text signed again over its infNFe by the certificate.
std::string assinadoPor(const std::string& xml, const std::filesystem::path& p12) {
  return pd::XmlSigner(certificado(p12)).signText(xml, "NFe", "infNFe");
}

// The synchronous send of the component's documents; the authority's code and reason.
struct Resposta {
  int cStat = 0;
  std::string motivo;
};
Resposta enviar(TZAZiNFe& comp) {
  TNFeRecepcao& r = comp.WebServices().Enviar;
  r.Clear();
  r.Lote = "1";
  r.Sincrono = true;
  r.Executar();
  return {r.cStat, r.Msg};
}

}  // namespace

TEST_F(RefusalTest, AKeyThatIsNotTheConcatenationOfTheDocumentsFieldsIsRefused) {
  struct Parte {
    const char* nome;
    std::size_t posicao;
  } partes[] = {{"cUF", 1},  {"AAMM", 4},  {"CNPJ", 10},  {"mod", 21}, {"série", 24},
                {"nNF", 30}, {"tpEmis", 34}, {"cNF", 40}, {"cDV", 43}};
  int numero = 1;
  for (const Parte& p : partes) {
    comp->NotasFiscais.Clear();
    NotaFiscal& n = addInvoice(numero++);
    const std::string chave = n.NumID();
    std::string outra = chave;
    outra[p.posicao] = outra[p.posicao] == '9' ? '0' : static_cast<char>(outra[p.posicao] + 1);
    n.SetXMLAssinado(assinadoPor(orvane::core::replaceAll(n.XMLAssinado(), "NFe" + chave, "NFe" + outra),
                                 t::testCertificates().issuerP12));
    const Resposta r = enviar(*comp);
    EXPECT_EQ(r.cStat, 502) << p.nome;
    EXPECT_EQ(r.motivo,
              "Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes")
        << p.nome;
    EXPECT_EQ(authority->authorisations(outra), 0) << p.nome;
  }
  // The document as its fields make it goes.
  comp->NotasFiscais.Clear();
  addInvoice(numero);
  EXPECT_EQ(enviar(*comp).cStat, 100);
}

TEST_F(RefusalTest, ADocumentOfAnotherEnvironmentIsRefused) {
  // Production documents sent to the homologation authority.
  comp->Configuracoes.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  comp->Configuracoes.WebServices.ArquivoServicos = authority->writeServicesFile(folder / "producao", "SP", true);
  NotaFiscal& n = comp->NotasFiscais.Add();
  t::fillBase(n.NFe(), 55);
  n.NFe().Ide.tpAmb = TZAZiTipoAmbiente::taProducao;
  n.Assinar();
  const Resposta r = enviar(*comp);
  EXPECT_EQ(r.cStat, 252);
  EXPECT_EQ(r.motivo, "Rejeição: Ambiente informado diverge do Ambiente de recebimento");
  EXPECT_EQ(authority->authorisations(n.NumID()), 0);
}

TEST_F(RefusalTest, AnIssuerWhoseCnpjBaseIsNotTheClientCertificatesNorTheSignersIsRefused) {
  const t::TestCertificates& c = t::testCertificates();
  struct Caso {
    const char* nome;
    std::filesystem::path transmissor, assinante;
    int cStat;
  } casos[] = {
      {"another company's client certificate", c.otherP12, c.issuerP12, 213},
      {"signed by another company", c.issuerP12, c.otherP12, 213},
      {"the issuer's own", c.issuerP12, c.issuerP12, 100},
  };
  int numero = 10;
  for (const Caso& k : casos) {
    comp->NotasFiscais.Clear();
    comp->SetCertificado(certificado(c.issuerP12));
    NotaFiscal& n = addInvoice(numero++);
    n.SetXMLAssinado(assinadoPor(n.XMLAssinado(), k.assinante));
    comp->SetCertificado(certificado(k.transmissor));
    const Resposta r = enviar(*comp);
    EXPECT_EQ(r.cStat, k.cStat) << k.nome;
    if (k.cStat == 213) {
      EXPECT_EQ(r.motivo, "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital") << k.nome;
    }
    EXPECT_EQ(authority->requests().back().clientCnpj,
              k.transmissor == c.otherP12 ? std::string("11222333000181") : std::string(kCnpj))
        << k.nome;
  }
}

TEST_F(RefusalTest, AnNfceWhoseQrCodeHashIsNotTheCscsIsRefused) {
  useNFCe();
  struct Caso {
    const char* nome;
    int idCsc;
    const char* csc;
    int cStat;
  } casos[] = {
      {"another CSC under the identifier", 1, "FEDCBA9876543210FEDCBA9876543210FEDC", 464},
      {"the CSC under another identifier", 2, "0123456789ABCDEF0123456789ABCDEF0123", 464},
      {"the company's CSC", 1, "0123456789ABCDEF0123456789ABCDEF0123", 100},
  };
  int numero = 20;
  for (const Caso& k : casos) {
    authority->cscCodes({{k.idCsc, k.csc}});
    comp->NotasFiscais.Clear();
    addInvoice(numero++);
    const Resposta r = enviar(*comp);
    EXPECT_EQ(r.cStat, k.cStat) << k.nome;
    if (k.cStat == 464) {
      EXPECT_EQ(r.motivo, "Rejeição: Código de Hash no QR-Code difere do calculado") << k.nome;
    }
  }
}

TEST_F(RefusalTest, TheIssuersNumberHeldUnderAnotherKeyIsADuplicateNamingTheKeyItHolds) {
  NotaFiscal& primeira = addInvoice(30);
  const std::string chave = primeira.NumID();
  ASSERT_EQ(enviar(*comp).cStat, 100);
  // The same document again is the duplicate of the key itself.
  EXPECT_EQ(enviar(*comp).cStat, 204);

  comp->NotasFiscais.Clear();
  NotaFiscal& segunda = addInvoice(30);
  segunda.NFe().Ide.cNF = 87654321;
  segunda.Assinar();
  ASSERT_NE(segunda.NumID(), chave);
  const Resposta r = enviar(*comp);
  EXPECT_EQ(r.cStat, 539);
  EXPECT_EQ(r.motivo.rfind("Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe: " + chave + "]", 0),
            0u)
      << r.motivo;
  EXPECT_EQ(authority->authorisedKeys(), std::vector<std::string>{chave});
}

TEST_F(RefusalTest, AVoidingOverAUsedNumberAndADocumentOfAVoidedNumberAreRefused) {
  addInvoice(5);
  ASSERT_EQ(enviar(*comp).cStat, 100);
  TWebServices& ws = comp->WebServices();
  try {
    ws.Inutiliza(kCnpj, "Numeracao pulada por falha", 2025, 55, 1, 1, 10);
    ADD_FAILURE() << "a range holding an authorised number was voided";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "Rejeição: Um número da faixa já foi utilizado");
  }
  EXPECT_EQ(ws.Inutilizacao.cStat, 241);
  ASSERT_TRUE(ws.Inutiliza(kCnpj, "Numeracao pulada por falha", 2025, 55, 1, 20, 30));

  comp->NotasFiscais.Clear();
  NotaFiscal& n = addInvoice(25);
  const Resposta r = enviar(*comp);
  EXPECT_EQ(r.cStat, 206);
  EXPECT_EQ(r.motivo, "Rejeição: NF-e já está inutilizada na Base de dados da SEFAZ");
  EXPECT_EQ(authority->authorisations(n.NumID()), 0);
}

TEST_F(RefusalTest, WhatTheAuthorityHoldsIsKeptAcrossARestartOfItsServer) {
  orvane::testkit::AuthorityFiles files = authorityFiles();
  files.stateFolder = folder / "autoridade";
  startAuthority(files, "antes");
  NotaFiscal& n = addInvoice(40);
  const std::string chave = n.NumID();
  ASSERT_EQ(enviar(*comp).cStat, 100);
  const std::string protocolo = authority->protocolOf(chave);
  ASSERT_TRUE(comp->WebServices().Inutiliza(kCnpj, "Numeracao pulada por falha", 2025, 55, 1, 50, 60));

  startAuthority(files, "depois");
  EXPECT_EQ(authority->protocolOf(chave), protocolo);
  // A resend after the restart is caught, the query finds the authorisation, the voiding stands.
  EXPECT_EQ(enviar(*comp).cStat, 204);
  TNFeConsulta& q = comp->WebServices().Consulta;
  q.SetNFeChave(chave);
  EXPECT_TRUE(q.Executar());
  EXPECT_EQ(q.cStat, 100);
  EXPECT_EQ(q.Protocolo, protocolo);
  EXPECT_THROW(comp->WebServices().Inutiliza(kCnpj, "Numeracao pulada por falha", 2025, 55, 1, 55, 56),
               EZAZiDFeException);
  EXPECT_EQ(comp->WebServices().Inutilizacao.cStat, 256);
  // The next protocol is a new one.
  comp->NotasFiscais.Clear();
  NotaFiscal& m = addInvoice(41);
  ASSERT_EQ(enviar(*comp).cStat, 100);
  EXPECT_NE(authority->protocolOf(m.NumID()), protocolo);
}

namespace {

namespace pr = orvane::testkit::probe;

pr::Identity identidadeNFe(const std::filesystem::path& p12) { return {p12, t::testCertificates().password}; }

// Documents and events broken on purpose and signed again, sent outside the client.
class ForgedNFeTest : public t::AuthorityTest {
 protected:
  const pr::Identity emitente = identidadeNFe(t::testCertificates().issuerP12);
  const pr::Identity outra = identidadeNFe(t::testCertificates().otherP12);
  const pr::Identity autoassinado = identidadeNFe(t::forgedCertificates().selfSignedP12);
  const pr::Identity estrangeiro = identidadeNFe(t::forgedCertificates().foreignP12);

  int servico(const std::string& caminho, const std::string& wsdl, const std::string& mensagem) {
    const std::string ns = "http://www.portalfiscal.inf.br/nfe/wsdl/" + wsdl;
    pr::Service s{authority->url(caminho), ns + "/nfeAutorizacaoLote", "", "nfeDadosMsg", ns, false};
    return pr::code(pr::post(s, mensagem, emitente, orvane::nettest::pki().caCert));
  }
  // The document alone in a synchronous batch; the protocol's code.
  int enviar(const std::string& nfe) {
    return servico("/NFe/NfeAutorizacao", "NFeAutorizacao4",
                   "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote>"
                   "<indSinc>1</indSinc>" +
                       nfe.substr(nfe.find("<NFe ")) + "</enviNFe>");
  }
  int evento(const std::string& ev) {
    return servico("/NFe/SP/RecepcaoEvento", "NFeRecepcaoEvento4",
                   "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>" +
                       ev.substr(ev.find("<evento ")) + "</envEvento>");
  }
};

// A cancellation of the layout: key (and the key its Id names), environment, protocol
// and justification.
struct CancelamentoNFe {
  std::string chave, chaveDoId, tpAmb = "2", nProt, xJust = "Cancelamento por erro de digitacao";
  std::string xml() const {
    return "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"ID110111" +
           (chaveDoId.empty() ? chave : chaveDoId) + "01\"><cOrgao>35</cOrgao><tpAmb>" + tpAmb + "</tpAmb><CNPJ>" +
           kCnpj + "</CNPJ><chNFe>" + chave +
           "</chNFe><dhEvento>2025-06-01T10:00:00-03:00</dhEvento>"
           "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
           "<descEvento>Cancelamento</descEvento><nProt>" +
           nProt + "</nProt><xJust>" + xJust + "</xJust></detEvento></infEvento></evento>";
  }
};

TEST_F(ForgedNFeTest, ASignerOutsideTheRootIsRefusedForItsCertificateAndATamperedDocumentForItsSignature) {
  const std::string valido = addInvoice(50).XMLAssinado();
  const std::string chave = comp->NotasFiscais.Items(0).NumID();
  const char dv = chave[43] == '9' ? '0' : static_cast<char>(chave[43] + 1);
  struct Caso {
    const char* nome;
    std::function<std::string()> documento;
    int cStat;
  } casos[] = {
      {"signed by a certificate of the issuer's subject that signed itself",
       [&] { return pr::signedBy(valido, "NFe", "infNFe", autoassinado); }, 295},
      {"signed by a certificate of another CA", [&] { return pr::signedBy(valido, "NFe", "infNFe", estrangeiro); },
       293},
      {"changed after signing", [&] { return pr::replaced(valido, "<nNF>50</nNF>", "<nNF>51</nNF>"); }, 297},
      {"a wrong check digit",
       [&] {
         return pr::signedBy(pr::replaced(pr::replaced(valido, "NFe" + chave, "NFe" + chave.substr(0, 43) + dv),
                                          "<cDV>" + chave.substr(43) + "</cDV>", std::string("<cDV>") + dv + "</cDV>"),
                             "NFe", "infNFe", emitente);
       },
       253},
      {"the sound document", [&] { return valido; }, 100},
  };
  for (const Caso& k : casos) EXPECT_EQ(enviar(k.documento()), k.cStat) << k.nome;
  EXPECT_EQ(authority->authorisedKeys(), std::vector<std::string>{chave});
}

TEST_F(ForgedNFeTest, EachForgedCancellationGetsTheManualsCodeAgainstWhatTheAuthorityHolds) {
  ASSERT_EQ(enviar(addInvoice(60).XMLAssinado()), 100);
  const std::string chave = comp->NotasFiscais.Items(0).NumID();
  CancelamentoNFe bom{chave};
  bom.nProt = authority->protocolOf(chave);
  auto com = [&](std::function<void(CancelamentoNFe&)> mudar, const pr::Identity& quem) {
    CancelamentoNFe e = bom;
    mudar(e);
    return pr::signedBy(e.xml(), "evento", "infEvento", quem);
  };
  auto igual = [](CancelamentoNFe&) {};
  struct Caso {
    const char* nome;
    std::function<std::string()> evento;
    int cStat;
  } casos[] = {
      {"a justification of three letters", [&] { return com([](CancelamentoNFe& e) { e.xJust = "abc"; }, emitente); },
       493},
      {"an Id naming another key",
       [&] { return com([&](CancelamentoNFe& e) { e.chaveDoId = pr::otherNumber(chave); }, emitente); }, 572},
      {"a protocol it never issued",
       [&] { return com([](CancelamentoNFe& e) { e.nProt = "135260000099999"; }, emitente); }, 222},
      {"production sent to homologation", [&] { return com([](CancelamentoNFe& e) { e.tpAmb = "1"; }, emitente); },
       252},
      {"signed by a certificate that signed itself", [&] { return com(igual, autoassinado); }, 295},
      {"signed by a certificate of another CA", [&] { return com(igual, estrangeiro); }, 293},
      {"changed after signing", [&] { return pr::replaced(com(igual, emitente), "<xJust>C", "<xJust>D"); }, 297},
      {"the sound cancellation", [&] { return com(igual, emitente); }, 135},
      {"its sequence again", [&] { return com(igual, emitente); }, 573},
  };
  for (const Caso& k : casos) EXPECT_EQ(evento(k.evento()), k.cStat) << k.nome;
}

}  // namespace
