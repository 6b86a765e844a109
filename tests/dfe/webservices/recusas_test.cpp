// What the local authority refuses as the real service does, each with the
// authority's code and text: a key that is not the document's fields, another
// environment, an issuer whose CNPJ base is neither the client certificate's
// nor the signer's, an NFC-e QR code of another CSC, an issuer's number held
// under another key, a voided number and a voiding over a used one; and what
// it holds kept across a restart. Documents, events and voidings broken on purpose
// and signed again, sent outside the client: a signer outside the test root, a
// tampered document, a wrong check digit, an event's detail, Id, protocol or
// environment, another company's certificate, an unknown, cancelled, denied or old
// key, a date before the authorisation, a repeated event, a voiding over used numbers.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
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
#include "tests/support/authority_kit.h"
#include "tests/support/authority_probe.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
namespace pd = orvane::platform::dfe;

using RefusalTest = t::AuthorityTest;

namespace {

// Also the CNPJ that the authority reads from the issuer's client certificate when the component
// connects with it.
constexpr const char* kCnpj = "12345678000195";

std::shared_ptr<const pd::Certificate> certificado(const std::filesystem::path& p12) {
  return std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(p12, t::testCertificates().password));
}

// The text signed again over its infNFe by the certificate.
std::string assinadoPor(const std::string& xml, const std::filesystem::path& p12) {
  // infNFe is the element that is signed and NFe the one that holds it. Signing again after a
  // change keeps the signature valid, so the authority's refusal concerns the change and not the
  // signature.
  return pd::XmlSigner(certificado(p12)).signText(xml, "NFe", "infNFe");
}

// The synchronous send of the component's documents; the authority's code and reason.
struct Resposta {
  int cStat = 0;
  std::string motivo;
};
// Clear drops what the previous send left in the service, which the component keeps and reuses.
// The result of Executar is ignored because many callers expect a refusal; they judge the returned
// code and text. Unlike the voidings, a refused send does not raise here.
Resposta enviar(TZAZiNFe& comp) {
  TNFeRecepcao& r = comp.WebServices().Enviar;
  r.Clear();
  r.Lote = "1";
  r.Sincrono = true;
  r.Executar();
  return {r.cStat, r.Msg};
}

}  // namespace

// Each case changes one digit of the key in the Id and leaves the fields of the document as they
// were. The two then disagree in exactly one part of the key, and every part is tried.
TEST_F(RefusalTest, AKeyThatIsNotTheConcatenationOfTheDocumentsFieldsIsRefused) {
  struct Parte {
    const char* nome;
    // Offset from zero within the 44 digits of the key. The parts run cUF 0 to 1, AAMM 2 to 5,
    // CNPJ 6 to 19, mod 20 to 21, series 22 to 24, nNF 25 to 33, tpEmis 34, cNF 35 to 42 and cDV
    // 43.
    std::size_t posicao;
  } partes[] = {{"cUF", 1},  {"AAMM", 4},  {"CNPJ", 10},  {"mod", 21}, {"série", 24},
                {"nNF", 30}, {"tpEmis", 34}, {"cNF", 40}, {"cDV", 43}};
  int numero = 1;
  for (const Parte& p : partes) {
    comp->NotasFiscais.Clear();
    // A fresh number for each case keeps the codes for duplicates out of the results.
    NotaFiscal& n = addInvoice(numero++);
    const std::string chave = n.NumID();
    std::string outra = chave;
    // Takes the next digit, with 9 going round to 0, so the result is still a digit and differs
    // from the one replaced.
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
  // The nine cases used the numbers 1 to 9, so this is number 10, sent just as the component made
  // it.
  addInvoice(numero);
  EXPECT_EQ(enviar(*comp).cStat, 100);
}

TEST_F(RefusalTest, ADocumentOfAnotherEnvironmentIsRefused) {
  // Production documents sent to the homologation authority.
  comp->Configuracoes.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  // The client is set to production, and this services file makes its production addresses lead to
  // the local authority. Without it the documents would not arrive at the authority under test.
  comp->Configuracoes.WebServices.ArquivoServicos = authority->writeServicesFile(folder / "producao", "SP", true);
  NotaFiscal& n = comp->NotasFiscais.Add();
  t::fillBase(n.NFe(), 55);
  // Set before signing, because tpAmb lies inside the signed content. That is why the invoice is
  // filled in by hand here and not taken from addInvoice.
  n.NFe().Ide.tpAmb = TZAZiTipoAmbiente::taProducao;
  n.Assinar();
  const Resposta r = enviar(*comp);
  EXPECT_EQ(r.cStat, 252);
  EXPECT_EQ(r.motivo, "Rejeição: Ambiente informado diverge do Ambiente de recebimento");
  EXPECT_EQ(authority->authorisations(n.NumID()), 0);
}

// The CNPJ base is the first eight digits, 12345678 for the issuer and 11222333 for the other
// company. The certificate of the connection and that of the signature are each compared with the
// issuer, so one wrong certificate is enough for code 213.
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
    // The component holds the issuer's certificate while the invoice is made and takes the
    // transmitter's just before the send. The order lets signer and sender vary separately, and it
    // undoes the change left by the previous case.
    comp->SetCertificado(certificado(c.issuerP12));
    NotaFiscal& n = addInvoice(numero++);
    n.SetXMLAssinado(assinadoPor(n.XMLAssinado(), k.assinante));
    comp->SetCertificado(certificado(k.transmissor));
    const Resposta r = enviar(*comp);
    EXPECT_EQ(r.cStat, k.cStat) << k.nome;
    if (k.cStat == 213) {
      EXPECT_EQ(r.motivo, "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital") << k.nome;
    }
    // Checks which certificate the authority really saw on the connection. If the component had
    // kept using the previous one, the first case would not test what its name says.
    EXPECT_EQ(authority->requests().back().clientCnpj,
              k.transmissor == c.otherP12 ? std::string("11222333000181") : std::string(kCnpj))
        << k.nome;
  }
}

// A receipt is redeemed only by the company that sent its batch.
TEST_F(RefusalTest, AReceiptAskedWithAnotherCompanysCertificateIsRefused) {
  const t::TestCertificates& c = t::testCertificates();
  comp->SetCertificado(certificado(c.issuerP12));
  addInvoice(30);
  TNFeRecepcao& e = comp->WebServices().Enviar;
  e.Clear();
  e.Lote = "5";
  // An asynchronous send gives back a receipt, and the outcome is fetched with a second call. That
  // second call is the one tested with the wrong certificate.
  e.Sincrono = false;
  ASSERT_TRUE(e.Executar()) << e.Msg;
  const std::string recibo = e.Recibo;
  ASSERT_FALSE(recibo.empty());

  TNFeRecibo& r = comp->WebServices().Recibo;
  comp->SetCertificado(certificado(c.otherP12));
  r.Recibo = recibo;
  EXPECT_FALSE(r.Executar());
  EXPECT_EQ(r.cStat, 223);
  EXPECT_EQ(r.Msg, "Rejeição: CNPJ do transmissor do lote difere do CNPJ do transmissor da consulta");

  // The same receipt is asked for again by the company that sent the batch. It still works, so the
  // refused query did not use it up.
  comp->SetCertificado(certificado(c.issuerP12));
  r.Recibo = recibo;
  EXPECT_TRUE(r.Executar()) << r.Msg;
  EXPECT_EQ(r.cStat, 104);
}

// The hash in the QR code depends on the CSC and its identifier. The client's settings stay the
// same and the authority's codes change from case to case, so the same kind of document is refused
// twice and then accepted.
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
    // Set before the invoice is sent, since the authority recalculates the hash with the codes it
    // knows at that moment.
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
  // Kept as a copy, because the list holding the invoice is cleared before the key is compared
  // again.
  const std::string chave = primeira.NumID();
  ASSERT_EQ(enviar(*comp).cStat, 100);
  // The same document again is the duplicate of the key itself.
  EXPECT_EQ(enviar(*comp).cStat, 204);

  comp->NotasFiscais.Clear();
  NotaFiscal& segunda = addInvoice(30);
  // cNF is part of the access key, so another value gives the same issuer, series and number a
  // different key. Signing again is needed for the Id to follow the field.
  segunda.NFe().Ide.cNF = 87654321;
  segunda.Assinar();
  ASSERT_NE(segunda.NumID(), chave);
  const Resposta r = enviar(*comp);
  EXPECT_EQ(r.cStat, 539);
  // Only the beginning is compared, up to the key in brackets, so the authority may add more text
  // after it.
  EXPECT_EQ(r.motivo.rfind("Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe: " + chave + "]", 0),
            0u)
      << r.motivo;
  // The refused document added nothing: the first key is still the only one authorised.
  EXPECT_EQ(authority->authorisedKeys(), std::vector<std::string>{chave});
}

TEST_F(RefusalTest, AVoidingOverAUsedNumberAndADocumentOfAVoidedNumberAreRefused) {
  addInvoice(5);
  ASSERT_EQ(enviar(*comp).cStat, 100);
  TWebServices& ws = comp->WebServices();
  try {
    // The range 1 to 10 contains the authorised number 5. A single used number is enough to refuse
    // the whole range.
    ws.Inutiliza(kCnpj, "Numeracao pulada por falha", 2025, 55, 1, 1, 10);
    ADD_FAILURE() << "a range holding an authorised number was voided";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "Rejeição: Um número da faixa já foi utilizado");
  }
  EXPECT_EQ(ws.Inutilizacao.cStat, 241);
  // This range holds no used number and is approved. It contains 25, the number of the document
  // sent next.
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
  // Both servers are started with the same state folder, which is how the second finds what the
  // first authorised and voided.
  files.stateFolder = folder / "autoridade";
  startAuthority(files, "antes");
  NotaFiscal& n = addInvoice(40);
  const std::string chave = n.NumID();
  ASSERT_EQ(enviar(*comp).cStat, 100);
  // Read before the restart, so that the value held by the second server can be compared with it.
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
  // The range 55 to 56 lies within the 50 to 60 voided before the restart. It is not the same
  // range, so the authority must compare numbers and not whole requests.
  EXPECT_THROW(comp->WebServices().Inutiliza(kCnpj, "Numeracao pulada por falha", 2025, 55, 1, 55, 56),
               EZAZiDFeException);
  EXPECT_EQ(comp->WebServices().Inutilizacao.cStat, 256);
  // The next protocol is a new one.
  comp->NotasFiscais.Clear();
  NotaFiscal& m = addInvoice(41);
  ASSERT_EQ(enviar(*comp).cStat, 100);
  // A numbering that began again after the restart could give the new document the protocol
  // already held by the first one.
  EXPECT_NE(authority->protocolOf(m.NumID()), protocolo);
}

namespace {

namespace pr = orvane::testkit::probe;

// The authority's clock (São Paulo) that many hours ago, as "AAAA-MM-DDTHH:MM:SS".
std::string horasAtras(int horas) {
  // The clock of São Paulo is taken as three hours behind UTC. Those three hours are subtracted
  // together with the ones asked for and the result is written out as UTC: for 24, the time is 27
  // hours before the present UTC time. The text carries no offset, so a caller that needs one adds
  // "-03:00".
  const std::time_t t =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - std::chrono::hours(horas + 3));
  std::tm tm{};
  gmtime_r(&t, &tm);
  char texto[32];
  std::strftime(texto, sizeof texto, "%Y-%m-%dT%H:%M:%S", &tm);
  return texto;
}

pr::Identity identidadeNFe(const std::filesystem::path& p12) { return {p12, t::testCertificates().password}; }

// Documents and events broken on purpose and signed again, sent outside the client.
class ForgedNFeTest : public t::AuthorityTest {
 protected:
  // These four identities serve both as signers and as ends of a connection: the issuer, another
  // company under the same test root, a certificate that signed itself, and one from a different
  // CA.
  const pr::Identity emitente = identidadeNFe(t::testCertificates().issuerP12);
  const pr::Identity outra = identidadeNFe(t::testCertificates().otherP12);
  const pr::Identity autoassinado = identidadeNFe(t::forgedCertificates().selfSignedP12);
  const pr::Identity estrangeiro = identidadeNFe(t::forgedCertificates().foreignP12);

  // Posts a message to one service of the authority and returns the code of its answer. The
  // identity of the connection is separate from the one that signed the message, so a test can
  // make them differ; without one given, the issuer connects.
  int servico(const std::string& caminho, const std::string& wsdl, const std::string& mensagem,
              const pr::Identity* conexao = nullptr) {
    const std::string ns = "http://www.portalfiscal.inf.br/nfe/wsdl/" + wsdl;
    pr::Service s{authority->url(caminho), ns + "/nfeAutorizacaoLote", "", "nfeDadosMsg", ns, false};
    return pr::code(pr::post(s, mensagem, conexao ? *conexao : emitente, orvane::nettest::pki().caCert));
  }
  // The document alone in a synchronous batch; the protocol's code.
  int enviar(const std::string& nfe) {
    // The text is cut at the opening of NFe because an XML declaration can't stand inside another
    // element. Within this class the name hides the function above that sends through the
    // component, so the tests built on it post the text directly.
    return servico("/NFe/NfeAutorizacao", "NFeAutorizacao4",
                   "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote>"
                   "<indSinc>1</indSinc>" +
                       nfe.substr(nfe.find("<NFe ")) + "</enviNFe>");
  }
  int evento(const std::string& ev, const pr::Identity* conexao = nullptr) {
    // The event is cut out of its text in the same way and wrapped in a batch of one.
    return servico("/NFe/SP/RecepcaoEvento", "NFeRecepcaoEvento4",
                   "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>" +
                       ev.substr(ev.find("<evento ")) + "</envEvento>",
                   conexao);
  }
  int inutilizacao(const std::string& pedido, const pr::Identity* conexao = nullptr) {
    // A voiding has no batch: the signed request is the whole message.
    return servico("/NFe/NfeInutilizacao", "NFeInutilizacao4", pedido.substr(pedido.find("<inutNFe ")), conexao);
  }
};

// A cancellation of the layout (or, with a correction, a correction letter): key (and
// the key its Id names), author, date (the authority's clock), environment, sequence,
// protocol and justification.
struct CancelamentoNFe {
  // The key comes first, so CancelamentoNFe{chave} sets it and leaves the rest at the defaults.
  // chaveDoId stays empty unless the Id has to name another key. nProt has no default and must be
  // filled in for a sound cancellation.
  std::string chave, chaveDoId, tpAmb = "2", nProt, xJust = "Cancelamento por erro de digitacao";
  // The date is taken when the object is built, so an event must be created after the
  // authorisation it refers to.
  std::string cnpj = kCnpj, dhEvento = orvane::testkit::kit::nowText(), xCorrecao;
  int nSeq = 1;
  bool confirmacao = false;  // the recipient's confirmation of the operation instead
  std::string xml() const {
    // The confirmation takes precedence. Otherwise an empty xCorrecao means a cancellation,
    // 110111, and a filled one a correction letter, 110110. The protocol and the justification go
    // into the cancellation alone.
    const std::string tp = confirmacao ? "210200" : xCorrecao.empty() ? "110111" : "110110";
    // The Id needs two digits and the field nSeqEvento takes the plain number: sequence 1 is 01 in
    // the one and 1 in the other.
    const std::string seq = orvane::testkit::kit::padded(nSeq, 2);
    const std::string detalhe =
        confirmacao ? std::string("<descEvento>Confirmacao da Operacao</descEvento>")
        : xCorrecao.empty()
            ? "<descEvento>Cancelamento</descEvento><nProt>" + nProt + "</nProt><xJust>" + xJust + "</xJust>"
            : "<descEvento>Carta de Correcao</descEvento><xCorrecao>" + xCorrecao +
                  "</xCorrecao><xCondUso>A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do "
                  "Convenio S/N, de 15 de dezembro de 1970 e pode ser utilizada para regularizacao de erro ocorrido "
                  "na emissao de documento fiscal, desde que o erro nao esteja relacionado com: I - as variaveis que "
                  "determinam o valor do imposto tais como: base de calculo, aliquota, diferenca de preco, "
                  "quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que implique "
                  "mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.</xCondUso>";
    // The Id is made of the event type, the key and the sequence, so it agrees with the fields
    // unless chaveDoId says otherwise. No value is checked here, which is what allows wrong ones
    // to be sent.
    return "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"ID" + tp +
           (chaveDoId.empty() ? chave : chaveDoId) + seq + "\"><cOrgao>35</cOrgao><tpAmb>" + tpAmb + "</tpAmb><CNPJ>" +
           cnpj + "</CNPJ><chNFe>" + chave + "</chNFe><dhEvento>" + dhEvento + "</dhEvento><tpEvento>" + tp +
           "</tpEvento><nSeqEvento>" + std::to_string(nSeq) +
           "</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">" + detalhe +
           "</detEvento></infEvento></evento>";
  }
};

// A voiding of the issuer's series 1 of model 55 in 2025: the range, the issuer,
// environment and justification.
struct InutilizacaoNFe {
  int ini = 1, fin = 1;
  std::string cnpj = kCnpj, tpAmb = "2", xJust = "Numeracao pulada por falha";
  std::string xml() const {
    namespace kit = orvane::testkit::kit;
    // The Id repeats the fields in fixed widths: for 20 to 30 it ends in 55, 001, 000000020 and
    // 000000030. Both come from the same members, so a change to the range or the CNPJ keeps them
    // in agreement.
    return "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"ID3525" + cnpj +
           "55001" + kit::padded(ini, 9) + kit::padded(fin, 9) + "\"><tpAmb>" + tpAmb +
           "</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>25</ano><CNPJ>" + cnpj +
           "</CNPJ><mod>55</mod><serie>1</serie><nNFIni>" + std::to_string(ini) + "</nNFIni><nNFFin>" +
           std::to_string(fin) + "</nNFFin><xJust>" + xJust + "</xJust></infInut></inutNFe>";
  }
};

TEST_F(ForgedNFeTest, ASignerOutsideTheRootIsRefusedForItsCertificateAndATamperedDocumentForItsSignature) {
  const std::string valido = addInvoice(50).XMLAssinado();
  const std::string chave = comp->NotasFiscais.Items(0).NumID();
  // A digit that differs from the right check digit, with 9 going round to 0.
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
         // The Id and the field cDV are changed together and the document is signed again. Key and
         // fields still agree and the signature is valid, so what remains wrong is the arithmetic
         // of the digit, code 253. Changing the Id alone would give 502.
         return pr::signedBy(pr::replaced(pr::replaced(valido, "NFe" + chave, "NFe" + chave.substr(0, 43) + dv),
                                          "<cDV>" + chave.substr(43) + "</cDV>", std::string("<cDV>") + dv + "</cDV>"),
                             "NFe", "infNFe", emitente);
       },
       253},
      {"the sound document", [&] { return valido; }, 100},
  };
  // The sound document goes last. It has the same number as the refused ones and is still
  // authorised, so none of them was recorded.
  for (const Caso& k : casos) EXPECT_EQ(enviar(k.documento()), k.cStat) << k.nome;
  EXPECT_EQ(authority->authorisedKeys(), std::vector<std::string>{chave});
}

TEST_F(ForgedNFeTest, EachForgedCancellationGetsTheManualsCodeAgainstWhatTheAuthorityHolds) {
  ASSERT_EQ(enviar(addInvoice(60).XMLAssinado()), 100);
  const std::string chave = comp->NotasFiscais.Items(0).NumID();
  CancelamentoNFe bom{chave};
  bom.nProt = authority->protocolOf(chave);
  // Copies the sound cancellation, applies one change and only then signs. Each case therefore has
  // a valid signature and one fault, unless the signer itself is the fault.
  auto com = [&](std::function<void(CancelamentoNFe&)> mudar, const pr::Identity& quem) {
    CancelamentoNFe e = bom;
    mudar(e);
    return pr::signedBy(e.xml(), "evento", "infEvento", quem);
  };
  auto igual = [](CancelamentoNFe&) {};
  // The order matters. The refused events share the key and the sequence of the sound one, which
  // is accepted with 135 only if they left nothing behind. Sent once more, that sequence is a
  // duplicate, 573.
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

TEST_F(ForgedNFeTest, EachForgedEventGetsTheManualsCodeForTheCertificatesTheKeyItsStateAndItsDates) {
  // An authorised NF-e, a cancelled one, a denied one, and one authorised two days ago.
  const auto autorizar = [&](int numero) {
    // Clearing the list makes the new invoice the first item, whose key is returned below.
    comp->NotasFiscais.Clear();
    const std::string xml = addInvoice(numero).XMLAssinado();
    const int c = enviar(xml);
    // A denial, 110, is accepted here as well as an authorisation, since one of the documents is
    // meant to be denied.
    EXPECT_TRUE(c == 100 || c == 110) << numero << ": " << c;
    return comp->NotasFiscais.Items(0).NumID();
  };
  const std::string chave = autorizar(70);
  const std::string cancelada = autorizar(71);
  // Cancelled directly at the authority, without sending an event, so this setup does not depend
  // on the service under test.
  authority->cancel(cancelada, "Cancelamento por erro de digitacao");
  // Fixes the outcome of the document sent next, which makes number 72 a denied one.
  authority->outcomes({110});
  const std::string denegada = autorizar(72);
  // Number 73 is authorised with the authority's clock set 48 hours back, which puts its
  // cancellation past the deadline, code 501, in the cases below.
  authority->fixTime(horasAtras(48));
  const std::string antiga = autorizar(73);
  authority->fixTime("");
  ASSERT_EQ(authority->authorisations(chave), 1);

  auto cancelamento = [&](const std::string& k) {
    CancelamentoNFe e{k};
    // The protocol is the one the authority holds for the key, so a cancellation is right in this
    // respect and each case fails for its own reason.
    e.nProt = authority->protocolOf(k);
    return e;
  };
  auto carta = [&](const std::string& k, int seq) {
    CancelamentoNFe e{k};
    // A filled xCorrecao is what turns the event into a correction letter.
    e.xCorrecao = "Corrige o endereco do destinatario";
    e.nSeq = seq;
    return e;
  };
  auto confirmacao = [&](const std::string& autor) {
    CancelamentoNFe e{chave};
    e.confirmacao = true;
    e.cnpj = autor;
    return e;
  };
  auto assinado = [&](const CancelamentoNFe& e, const pr::Identity& quem) {
    return pr::signedBy(e.xml(), "evento", "infEvento", quem);
  };
  CancelamentoNFe daOutra = cancelamento(chave);
  // Author, signer and sender all become the other company. The certificates then agree with the
  // author, and the refusal is that the author is not the issuer of the key, 574 and not 213.
  daOutra.cnpj = "11222333000181";
  CancelamentoNFe curta = cancelamento(chave);
  // Fourteen characters, one below the minimum of 15.
  curta.xJust = "Justificativa!";
  CancelamentoNFe producao = cancelamento(chave);
  producao.tpAmb = "1";
  CancelamentoNFe anterior = cancelamento(chave);
  // The NF-e was authorised moments ago, so a date 24 hours back lies before its authorisation.
  anterior.dhEvento = horasAtras(24) + "-03:00";
  CancelamentoNFe adiante = cancelamento(chave);
  // The first 19 characters are the date and time without the offset. The same hour read at -04:00
  // is one hour later: 10:00:00-04:00 is 11:00:00-03:00.
  adiante.dhEvento = orvane::testkit::kit::nowText().substr(0, 19) + "-04:00";
  const std::string desconhecida = pr::otherNumber(chave);
  CancelamentoNFe semChave{desconhecida};
  // A protocol the authority did issue, though for another key, so that the unknown key is the
  // reason for the refusal.
  semChave.nProt = authority->protocolOf(chave);
  // The events are all signed when the table is built and then sent in its order, which the last
  // cases depend on: letter 1 is accepted and then repeated, the NF-e is cancelled, and after that
  // letter 2 is refused. Letter and cancellation both use sequence 1 and both pass, so sequences
  // are counted for each type of event.
  struct Caso {
    const char* nome;
    std::string evento;
    // The identity that connects; null stands for the issuer.
    const pr::Identity* conexao;
    int cStat;
  } casos[] = {
      {"signed by another company's certificate", assinado(cancelamento(chave), outra), nullptr, 213},
      {"sent over another company's connection", assinado(cancelamento(chave), emitente), &outra, 213},
      {"another company as its author, signer and sender", assinado(daOutra, outra), &outra, 574},
      {"a key it never authorised", assinado(semChave, emitente), nullptr, 494},
      {"a justification of fourteen characters", assinado(curta, emitente), nullptr, 493},
      {"production sent to homologation", assinado(producao, emitente), nullptr, 252},
      {"dated before the authorisation", assinado(anterior, emitente), nullptr, 579},
      {"dated an hour ahead of the authority's clock", assinado(adiante, emitente), nullptr, 578},
      {"a letter of a cancelled NF-e", assinado(carta(cancelada, 1), emitente), nullptr, 218},
      {"a cancellation of a denied NF-e", assinado(cancelamento(denegada), emitente), nullptr, 205},
      {"a cancellation past the deadline", assinado(cancelamento(antiga), emitente), nullptr, 501},
      {"a twenty-first letter", assinado(carta(chave, 21), emitente), nullptr, 594},
      {"the recipient's confirmation by the issuer", assinado(confirmacao(kCnpj), emitente), nullptr, 575},
      {"the recipient's confirmation", assinado(confirmacao("11222333000181"), outra), &outra, 135},
      {"the sound letter", assinado(carta(chave, 1), emitente), nullptr, 135},
      {"the letter again", assinado(carta(chave, 1), emitente), nullptr, 573},
      {"the sound cancellation", assinado(cancelamento(chave), emitente), nullptr, 135},
      {"a second cancellation", assinado(cancelamento(chave), emitente), nullptr, 573},
      {"a letter after the cancellation", assinado(carta(chave, 2), emitente), nullptr, 218},
  };
  for (const Caso& k : casos) EXPECT_EQ(evento(k.evento, k.conexao), k.cStat) << k.nome;
  // The codes alone do not prove the effect, so the state held by the authority is checked as
  // well: the accepted cancellation took hold and the two refused ones did not.
  EXPECT_TRUE(authority->cancelled(chave));
  EXPECT_FALSE(authority->cancelled(antiga));
  EXPECT_FALSE(authority->cancelled(denegada));
}

TEST_F(ForgedNFeTest, EachForgedVoidingGetsItsCodeForTheCertificatesTheEnvironmentAndTheNumbersUsed) {
  ASSERT_EQ(enviar(addInvoice(5).XMLAssinado()), 100);
  // A voided range from 20 to 30, next to the authorised number 5, gives the cases below something
  // to collide with.
  InutilizacaoNFe vinte;
  vinte.ini = 20;
  vinte.fin = 30;
  ASSERT_EQ(inutilizacao(pr::signedBy(vinte.xml(), "inutNFe", "infInut", emitente)), 102);
  auto faixa = [](int ini, int fin) {
    InutilizacaoNFe i;
    i.ini = ini;
    i.fin = fin;
    return i;
  };
  InutilizacaoNFe daOutra = faixa(40, 41);
  daOutra.cnpj = "11222333000181";
  InutilizacaoNFe producao = faixa(40, 41);
  producao.tpAmb = "1";
  InutilizacaoNFe curta = faixa(40, 41);
  // Fourteen characters, one too few. A voiding gets code 215 for this, where an event gets 493.
  curta.xJust = "Numero pulado!";
  auto assinado = [&](const InutilizacaoNFe& i, const pr::Identity& quem) {
    return pr::signedBy(i.xml(), "inutNFe", "infInut", quem);
  };
  // The issuer's range 40 to 41 returns in several refused cases and is approved in the last one,
  // so a refusal reserves nothing. The other company voids its own 40 to 41 in between without
  // blocking it, which shows that ranges are held for each CNPJ. The range 1 to 10 meets the
  // authorised 5, and 25 to 35 shares 25 to 30 with the voided range.
  struct Caso {
    const char* nome;
    std::string pedido;
    const pr::Identity* conexao;
    int cStat;
  } casos[] = {
      {"signed by another company's certificate", assinado(faixa(40, 41), outra), nullptr, 213},
      {"sent over another company's connection", assinado(faixa(40, 41), emitente), &outra, 213},
      {"another company's numbers, signed and sent by it", assinado(daOutra, outra), &outra, 102},
      {"the issuer's numbers sent by the other company", assinado(faixa(42, 43), outra), &outra, 213},
      {"production sent to homologation", assinado(producao, emitente), nullptr, 252},
      {"a justification of fourteen characters", assinado(curta, emitente), nullptr, 215},
      {"a range over an authorised number", assinado(faixa(1, 10), emitente), nullptr, 241},
      {"a range overlapping a voided one", assinado(faixa(25, 35), emitente), nullptr, 256},
      {"signed by a certificate that signed itself", assinado(faixa(40, 41), autoassinado), nullptr, 295},
      {"the sound voiding", assinado(faixa(40, 41), emitente), nullptr, 102},
  };
  for (const Caso& k : casos) EXPECT_EQ(inutilizacao(k.pedido, k.conexao), k.cStat) << k.nome;
}

}  // namespace
