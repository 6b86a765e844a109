/*
 * Signs NF-e and NFC-e documents, validates them against the schema, verifies the signature and
 * looks for the expected elements in the signed text. Each document starts from the common base,
 * is changed by one row of a case table or by the test itself, and then goes through signAndCheck.
 * When signing or validation throws, signAndCheck hands back an empty text, and the table loops
 * skip their content checks on it. The schema refusal test calls the note directly instead,
 * because there the exception is the expected result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/dfe/checks.h"
#include "platform/dfe/signer.h"
#include "tests/dfe/fixture_cases.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
using orvane::core::Currency;
using orvane::core::DateTime;
namespace t = orvane::testdfe;

namespace {

struct Signed {
  // Empty when signing or validation threw; the table loops take that as the sign to go on to the
  // next case.
  std::string xml;
  std::string alerts;
};

// Signs and schema-validates the document, checks the signature here and with the
// xmlsec1 command, and returns the signed text.
Signed signAndCheck(TZAZiNFe& comp, NotaFiscal& nota, const std::string& name) {
  Signed s;
  // An exception becomes a non-fatal failure, so one bad case does not stop the rows after it. The
  // note's text is printed along with the message to show what was refused.
  try {
    nota.Assinar();
    nota.Validar();
  } catch (const std::exception& e) {
    ADD_FAILURE() << name << ": " << e.what() << "\n" << nota.XMLOriginal();
    return s;
  }
  s.xml = nota.XMLAssinado();
  s.alerts = nota.Alertas();
  EXPECT_TRUE(nota.VerificarAssinatura()) << name << ": " << nota.ErroValidacao();
  // The case name goes into the folder name to keep the cases apart. The stream below is a
  // temporary, closed at the end of its statement, so the file is complete before the command
  // reads it; binary mode keeps the signed bytes as they are.
  auto file = t::scratchFolder("fixtures-" + name) / "nfe.xml";
  std::ofstream(file, std::ios::binary) << s.xml;
  std::string out;
  EXPECT_TRUE(t::xmlsecCommandVerifies(file, "infNFe", &out)) << name << ": " << out;
  // The identifier is "NFe" followed by the access key, so the key check takes the text from
  // position 3 on.
  std::string id = nota.NFe().infNFe.ID;
  EXPECT_EQ(id.substr(0, 3), "NFe") << name;
  EXPECT_TRUE(orvane::platform::dfe::validarChaveAcesso(id.substr(3))) << name << " " << id;
  return s;
}

}  // namespace

TEST(NFeFixtures, BaseNFeAndNFCeSignValidateAndVerify) {
  auto comp = t::makeComponent();
  NotaFiscal& nfe = comp->NotasFiscais.Add();
  t::fillBase(nfe.NFe(), 55);
  Signed a = signAndCheck(*comp, nfe, "base55");
  EXPECT_TRUE(t::hasElement(a.xml, "dest"));
  EXPECT_FALSE(t::hasElement(a.xml, "infNFeSupl"));

  auto compC = t::makeComponent(TpcnModeloDF::moNFCe);
  NotaFiscal& nfce = compC->NotasFiscais.Add();
  t::fillBase(nfce.NFe(), 65);
  Signed b = signAndCheck(*compC, nfce, "base65");
  EXPECT_FALSE(t::hasElement(b.xml, "dest"));
  EXPECT_TRUE(t::hasElement(b.xml, "infNFeSupl"));
  EXPECT_NE(t::tagIn(b.xml, "infNFeSupl", "qrCode").find("https://127.0.0.1/nfce/qrcode?p="), std::string::npos);
}

TEST(NFeFixtures, EveryIcmsSituationAndSimplesNacionalRowValidates) {
  auto comp = t::makeComponent();
  for (const auto& c : t::icmsCases()) {
    // One component serves the whole table; clearing leaves the new note as the only one in the
    // collection.
    comp->NotasFiscais.Clear();
    NotaFiscal& n = comp->NotasFiscais.Add();
    t::fillBase(n.NFe(), 55);
    t::applyIcmsCase(n.NFe(), c);
    Signed s = signAndCheck(*comp, n, c.name);
    if (s.xml.empty()) continue;
    EXPECT_TRUE(t::hasElement(s.xml, c.group)) << c.name << "\n" << s.xml;
  }
}

// Every value of the ICMS model filled at once: each group writes the fields its layout
// has and leaves the others out, so the document still passes the schema whatever
// values an item brings (the ones left out are named in the alerts).
TEST(NFeFixtures, EveryIcmsGroupWithEveryValueFilledValidates) {
  auto comp = t::makeComponent();
  for (const auto& c : t::icmsCases()) {
    comp->NotasFiscais.Clear();
    NotaFiscal& n = comp->NotasFiscais.Add();
    t::fillBase(n.NFe(), 55);
    t::applyIcmsCase(n.NFe(), c);
    TICMS& i = n.NFe().Det[0].Imposto.ICMS;
    // Only amounts still at zero become 1.5, so a value the case has set stays as it was. The
    // fields assigned after the loop, apart from UFST, overwrite whatever the case gave them.
    for (Currency* v : {&i.pRedBC, &i.pMVAST, &i.pRedBCST, &i.vBCST, &i.pICMSST, &i.vICMSST, &i.pBCOp,
                        &i.vBCSTRet, &i.vICMSSTRet, &i.pCredSN, &i.vCredICMSSN, &i.vBCSTDest, &i.vICMSSTDest,
                        &i.vICMSDeson, &i.vICMSOp, &i.pDif, &i.vICMSDif, &i.vBCFCP, &i.pFCP, &i.vFCP,
                        &i.vBCFCPST, &i.pFCPST, &i.vFCPST, &i.vBCFCPSTRet, &i.pFCPSTRet, &i.vFCPSTRet, &i.pST,
                        &i.pRedBCEfet, &i.vBCEfet, &i.pICMSEfet, &i.vICMSEfet, &i.vICMSSubstituto,
                        &i.vICMSSTDeson, &i.pFCPDif, &i.vFCPDif, &i.vFCPEfet, &i.adRemICMS, &i.vICMSMono,
                        &i.qBCMono, &i.adRemICMSReten, &i.vICMSMonoReten, &i.qBCMonoReten, &i.pRedAdRem,
                        &i.vICMSMonoOp, &i.vICMSMonoDif, &i.adRemICMSRet, &i.vICMSMonoRet, &i.qBCMonoRet})
      if (v->isZero()) *v = Currency::parse("1.5");
    if (i.UFST.empty()) i.UFST = "RJ";
    i.cBenefRBC = "SP123456";
    i.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiOutros;
    i.motDesICMSST = TpcnMotivoDesoneracaoICMS::mdiOutros;
    i.motRedAdRem = TmotRedAdRem::motOutros;
    i.indDeduzDeson = orvane::dfe::TIndicadorEx::tieSim;
    Signed s = signAndCheck(*comp, n, std::string("full-") + c.name);
    if (s.xml.empty()) continue;
    EXPECT_TRUE(t::hasElement(s.xml, c.group)) << c.name << "\n" << s.xml;
  }
}

TEST(NFeFixtures, SpecificProductsServicesTaxReformAndClosingGroupsValidate) {
  for (const auto& c : t::docCases()) {
    // The model is chosen when the component is made, hence a new one for each case: 65 gives an
    // NFC-e component, any other number an NF-e one.
    auto comp = t::makeComponent(c.modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
    comp->Configuracoes.RespTec.IdCSRT = 1;
    comp->Configuracoes.RespTec.CSRT = "ref:csrt";
    NotaFiscal& n = comp->NotasFiscais.Add();
    t::fillBase(n.NFe(), c.modelo);
    c.fill(n.NFe());
    Signed s = signAndCheck(*comp, n, c.name);
    if (s.xml.empty()) continue;
    // The check receives only the signed text, so this trace is what puts the case name into its
    // failures.
    SCOPED_TRACE(c.name);
    c.check(s.xml);
  }
}

TEST(NFeFixtures, SchemaCheckRefusesAnInvalidDocumentWithTheValidatorsMessage) {
  auto comp = t::makeComponent();
  NotaFiscal& n = comp->NotasFiscais.Add();
  t::fillBase(n.NFe(), 55);
  n.NFe().Ide.natOp.clear();
  // Signing stays outside the try block: an empty natOp must not stop it, only the schema check
  // that follows.
  n.Assinar();
  try {
    n.Validar();
    FAIL() << "an empty natOp passed the schema";
  } catch (const EZAZiNFeException& e) {
    std::string m = e.what();
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // message begins with that text.
    EXPECT_EQ(m.rfind("Falha na validação dos dados da nota: 1234\n", 0), 0u) << m;
    EXPECT_NE(m.find("natOp"), std::string::npos) << m;
  }
  EXPECT_NE(n.Alertas().find("B04"), std::string::npos);
  // The same check on text (the DOM is no longer the document's): the signed text kept.
  std::string text = n.XMLAssinado();
  n.SetXMLOriginal(text);
  EXPECT_THROW(n.Validar(), EZAZiNFeException);
  comp->Configuracoes.Geral.ExibirErroSchema = false;
  try {
    n.Validar();
  } catch (const EZAZiNFeException& e) {
    // With ExibirErroSchema off, the exception carries just the short text, while the complete one
    // differs from it and stays available on the note.
    EXPECT_EQ(std::string(e.what()), n.ErroValidacao());
    EXPECT_NE(n.ErroValidacaoCompleto(), n.ErroValidacao());
  }
}
