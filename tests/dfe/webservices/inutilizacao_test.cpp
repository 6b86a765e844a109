// Number voiding against the local authority: the justification, the model and the
// CNPJ checked before anything goes, the signed request approved and its processed
// voiding written, and a range voided twice.
#include <gtest/gtest.h>

#include "core/text.h"
#include "dfe/nfe/webservices/webservices.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/dfe/webservices/authority_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
namespace pd = orvane::platform::dfe;

using VoidingTest = t::AuthorityTest;

namespace {
// Bare digits, the form in which the component stores a CNPJ even when it is given with
// punctuation.
constexpr const char* kCnpj = "12345678000195";
constexpr const char* kJust15 = "Falha no sistem";  // 15 characters
}  // namespace

// The limits are counted in characters after the outer blanks are trimmed, and they hold both when
// a refusal is raised and when the component handles it and returns false. The refusals come
// first, so the single request at the end proves that none of them was sent.
TEST_F(VoidingTest, AJustificationOf14CharactersIsRefusedAnd15Pass) {
  TNFeInutilizacao& v = comp->WebServices().Inutilizacao;
  const std::string refused =
      "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 caracteres";
  try {
    // With its blanks the text has 18 characters and without them 14. The refusal therefore shows
    // that trimming comes before counting.
    comp->WebServices().Inutiliza(kCnpj, "  Falha no siste  ", 2026, 55, 1, 10, 12);
    // ADD_FAILURE records the failure without throwing, so the catch below cannot swallow it. This
    // line is reached only when the call raised nothing.
    ADD_FAILURE() << "14 characters passed";
  } catch (const EZAZiDFeException& e) {
    EXPECT_EQ(std::string(e.what()), refused);
  }
  EXPECT_TRUE(logHas("ERRO: " + refused));
  try {
    // Blanks alone get the message for a missing justification, not the one for a short text, so
    // the test for empty runs on the trimmed text and before the minimum.
    v.SetJustificativa("   ");
    ADD_FAILURE() << "an empty justification passed";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica");
  }

  try {
    // One character above the maximum of 255.
    v.SetJustificativa(std::string(256, 'x'));
    ADD_FAILURE() << "256 characters passed";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(),
                 "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no máximo 255 "
                 "caracteres");
  }

  // A handled refusal still stops the call.
  handleErrors = true;
  // These are 14 characters, but the é takes more than one byte in UTF-8. A count of bytes would
  // reach 15 and let the text pass.
  v.SetJustificativa("Falha na série");
  // With errors handled, the setter above returned normally, so the refusal has to be remembered:
  // Executar returns false and Msg keeps the text that would have been raised.
  EXPECT_FALSE(v.Executar());
  EXPECT_EQ(v.Msg, refused);
  EXPECT_FALSE(comp->WebServices().Inutiliza(kCnpj, "Falha no siste", 2026, 55, 1, 10, 12));
  EXPECT_EQ(authority->requestCount(), 0u);

  // From here a refusal is raised as an exception again.
  handleErrors = false;
  v.SetJustificativa("Falha na série 1");  // 16 characters, 18 bytes
  EXPECT_EQ(v.Justificativa(), "Falha na série 1");
  // The blanks go and exactly 15 characters are left, the shortest text that passes. The year is
  // given with four digits and goes out as 26 in the request checked below.
  ASSERT_TRUE(comp->WebServices().Inutiliza(kCnpj, std::string("  ") + kJust15 + " ", 2026, 55, 1, 10, 12));
  EXPECT_EQ(v.cStat, 102);
  EXPECT_EQ(v.Msg, "Inutilização de número homologado");
  EXPECT_EQ(v.Justificativa(), kJust15);
  auto rq = authority->requests();
  ASSERT_EQ(rq.size(), 1u);
  EXPECT_EQ(rq[0].root, "inutNFe");
  EXPECT_EQ(rq[0].action, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeInutilizacao4/nfeInutilizacaoNF");
  EXPECT_NE(rq[0].message.find("<xJust>Falha no sistem</xJust>"), std::string::npos);
  EXPECT_NE(rq[0].message.find("<ano>26</ano>"), std::string::npos);
}

TEST_F(VoidingTest, AnUnknownModelAndABadCnpjAreRefusedBeforeAnythingGoes) {
  try {
    // The year may also be given with two digits: the last call of this test passes 26 and is
    // approved. Here only the model is wrong.
    comp->WebServices().Inutiliza(kCnpj, "Numeracao pulada por falha", 26, 57, 1, 1, 2);
    ADD_FAILURE() << "model 57 went";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "Modelo Inválido: 57");
  }
  try {
    // The check digits of this CNPJ are 95, so 96 is wrong in the last one. The message quotes the
    // bare digits, which shows that the punctuation is removed before the check. This refusal is
    // caught as EZAZiNFeException, while that of the model is caught as EZAZiDFeException.
    comp->WebServices().Inutiliza("12.345.678/0001-96", "Numeracao pulada por falha", 26, 55, 1, 1, 2);
    ADD_FAILURE() << "a bad CNPJ went";
  } catch (const EZAZiNFeException& e) {
    EXPECT_STREQ(e.what(), "CNPJ: 12345678000196, inválido.");
  }
  // Counted before the valid call below, which does reach the authority.
  EXPECT_EQ(authority->requestCount(), 0u);
  EXPECT_TRUE(comp->WebServices().Inutiliza("12.345.678/0001-95", "Numeracao pulada por falha", 26, 55, 1, 1, 2))
      << "punctuation is no error";
  EXPECT_EQ(comp->WebServices().Inutilizacao.CNPJ, kCnpj);
}

TEST_F(VoidingTest, AnApprovalBecomesTheProcessedVoidingAndItsFile) {
  comp->Configuracoes.Arquivos.Salvar = true;
  comp->Configuracoes.Geral.Salvar = true;
  ASSERT_TRUE(comp->WebServices().Inutiliza(kCnpj, "Numeracao pulada por falha", 2026, 55, 3, 100, 120));
  TNFeInutilizacao& v = comp->WebServices().Inutilizacao;
  EXPECT_EQ(v.cStat, 102);
  EXPECT_FALSE(v.Protocolo.empty());
  std::string digits = pd::onlyDigits(v.ID);
  ASSERT_EQ(digits.size(), 41u) << v.ID;
  // The 41 digits are state 35, year 26, the CNPJ of 14 digits, model 55, series 003, and the
  // first and last numbers with nine digits each, 000000100 and 000000120. The padding keeps the
  // length fixed whatever the range.
  EXPECT_EQ(v.ID, std::string("ID35261234567800019555003000000100000000120"));

  const std::string& proc = v.XML_ProcInutNFe;
  // rfind with position 0 can match only at the start, so this compares the beginning of the text:
  // declaration, wrapper and request must follow one another with nothing between them.
  EXPECT_EQ(proc.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\" "
                       "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><inutNFe",
                       0),
            0u)
      << proc.substr(0, 200);
  std::size_t request = proc.find("<inutNFe"), answer = proc.find("<retInutNFe");
  ASSERT_NE(answer, std::string::npos);
  // A request that was not found would be npos, the largest value, so this comparison fails in
  // that case too.
  EXPECT_LT(request, answer) << "the signed request, then the answer";
  EXPECT_NE(proc.find("<Signature"), std::string::npos);
  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(proc);
  EXPECT_EQ(doc.root().name(), "ProcInutNFe");
  // The request is lifted out of its wrapper and verified by itself against the test CA. Placing
  // it in ProcInutNFe must therefore leave the signed content unchanged.
  pd::SignatureCheck sig = pd::verifySignature(doc.root().child("inutNFe").standaloneXml(), "infInut",
                                               t::testCertificates().caPem);
  EXPECT_TRUE(sig.valid) << sig.message;
  // The processed voiding passes its published schema, as anyone who receives it checks.
  pd::SchemaCheck esquema =
      pd::XmlSchema::load(t::schemaFolder() / "procInutNFe_v4.00.xsd")->validate(proc);
  EXPECT_TRUE(esquema.valid) << esquema.message;

  std::string name = digits + "-procInutNFe.xml";
  // The saved file must equal the text in memory byte for byte, since a rewritten document could
  // lose its signature.
  EXPECT_EQ(readSaved(name), proc);
  EXPECT_NE(v.NomeArquivo.find(name), std::string::npos) << v.NomeArquivo;
  EXPECT_FALSE(readSaved(digits + "-ped-inu.xml").empty()) << "the files are named by the digits of the Id";
  EXPECT_TRUE(logHas("Status Código: 102"));

  // The same range again: the authority has it voided already.
  try {
    comp->WebServices().Inutiliza(kCnpj, "Numeracao pulada por falha", 2026, 55, 3, 100, 120);
    ADD_FAILURE() << "a range voided twice was approved";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ");
  }
  // v refers to the component's own service object, so it shows the code of the latest call even
  // though that call ended in an exception.
  EXPECT_EQ(v.cStat, 256);
}

// The year of a voiding lies between 2006 and the authority's own year.
TEST_F(VoidingTest, AYearInTheFutureOrBefore2006IsRefusedByTheAuthority) {
  struct Caso {
    int ano;
    int cStat;
    const char* motivo;
  } casos[] = {
      {2099, 453, "Rejeição: Ano de inutilização não pode ser superior ao Ano atual"},
      {2005, 454, "Rejeição: Ano de inutilização não pode ser inferior a 2006"},
  };
  TNFeInutilizacao& v = comp->WebServices().Inutilizacao;
  for (const Caso& c : casos) {
    try {
      // The client sets no limit on the year itself. The request goes out and the refusal carries
      // the authority's own code.
      comp->WebServices().Inutiliza(kCnpj, "Numeracao pulada por falha", c.ano, 55, 4, 1, 5);
      ADD_FAILURE() << c.ano << " was approved";
    } catch (const EZAZiDFeException& e) {
      EXPECT_STREQ(e.what(), c.motivo);
    }
    EXPECT_EQ(v.cStat, c.cStat);
    // A refused voiding leaves no processed document behind, so a caller can't mistake one for an
    // approval.
    EXPECT_TRUE(v.XML_ProcInutNFe.empty());
  }
  EXPECT_TRUE(comp->WebServices().Inutiliza(kCnpj, "Numeracao pulada por falha", 2026, 55, 4, 1, 5))
      << "the refused range stays free";
}

// An approval is of the range asked for: one that names another range or series (the
// answer to another request) is refused, and nothing is kept as voided.
TEST_F(VoidingTest, AnApprovalOfAnotherRangeIsRefused) {
  comp->Configuracoes.Arquivos.Salvar = true;
  // Builds an approval that agrees with the request below in environment, state, year, CNPJ and
  // model. Only the series and the two numbers vary, so a refusal can come only from them.
  auto aprovacao = [](const std::string& serie, const std::string& ini, const std::string& fin) {
    return "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
           "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeInutilizacao4\"><retInutNFe versao=\"4.00\" "
           "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infInut Id=\"ID135260000000001\"><tpAmb>2</tpAmb><verAplic>SP"
           "</verAplic><cStat>102</cStat><xMotivo>Inutilizacao de numero homologado</xMotivo><cUF>35</cUF><ano>26</ano>"
           "<CNPJ>12345678000195</CNPJ><mod>55</mod><serie>" + serie + "</serie><nNFIni>" + ini + "</nNFIni><nNFFin>" +
           fin + "</nNFFin><dhRecbto>2026-05-05T10:00:00-03:00</dhRecbto><nProt>135260000000001</nProt></infInut>"
           "</retInutNFe></nfeResultMsg></soap:Body></soap:Envelope>";
  };
  std::string resposta;
  // The handler supplies the answer with HTTP status 200 and internal code 0, so the transport
  // counts as successful and the content alone is judged. It reads resposta by reference, which
  // lets each case change the answer before its call.
  comp->OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&, int& http,
                         int& interno, std::string& r) {
    http = 200;
    interno = 0;
    r = resposta;
  };
  const struct {
    // Each case differs from the request for series 3, numbers 100 to 120, in one field. The text
    // in diz names that field, the value received and the value asked for.
    std::string serie, ini, fin, diz;
  } casos[] = {{"3", "100", "150", "nNFFin 150, pedido 120"},
               {"3", "101", "120", "nNFIni 101, pedido 100"},
               {"4", "100", "120", "serie 4, pedido 3"}};
  for (const auto& c : casos) {
    resposta = aprovacao(c.serie, c.ini, c.fin);
    try {
      comp->WebServices().Inutiliza(kCnpj, "Numeracao pulada por falha", 2026, 55, 3, 100, 120);
      ADD_FAILURE() << "an approval of another range was taken: " << c.diz;
    } catch (const EZAZiDFeException& e) {
      EXPECT_NE(std::string(e.what()).find("outra faixa: " + c.diz), std::string::npos) << e.what();
    }
    EXPECT_TRUE(comp->WebServices().Inutilizacao.XML_ProcInutNFe.empty()) << c.diz;
  }
  // The range asked for, with its numbers written with leading zeros, is the approval.
  resposta = aprovacao("003", "000000100", "120");
  ASSERT_TRUE(comp->WebServices().Inutiliza(kCnpj, "Numeracao pulada por falha", 2026, 55, 3, 100, 120));
  EXPECT_FALSE(comp->WebServices().Inutilizacao.XML_ProcInutNFe.empty());
}
