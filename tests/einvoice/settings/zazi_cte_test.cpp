// The DF-e settings object configuring a CT-e component from the company's CT-e row,
// and a CT-e mailed through the company's account.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/errors.h"
#include "dfe/cte/component.h"
#include "dfe/cte/dactereport.h"
#include "einvoice/settings/zazi/dfe.h"
#include "printforms/cte/classe/dacte_fr.h"
#include "tests/dfe/cte/cte_fixture.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::einvoicetest {
namespace {

namespace cte = dfe::cte;

// ClassName is the one override; the class exists so that a report can be attached and its print
// type read back.
class DacteDeConfiguracao : public cte::TZAZiDFeDACTeReport {
 public:
  std::string ClassName() const override { return "DacteDeConfiguracao"; }
};

using ConfiguracaoCTe = IssueFixture;

// Values are written into the session's CT-e settings, applied to a component with a report
// attached, and compared on the component's side. Two further calls on the same component then
// cover a code without a mapping and a missing folder.
TEST_F(ConfiguracaoCTe, TheCTeRowConfiguresTheComponent) {
  einvoice::TDfeZazi& z = einvoice::TDfeZazi::sessao();
  z.LerConfiguracao();
  const std::filesystem::path base = testdfe::scratchFolder("cte-configuracao");
  // A folder that is set has to exist when the settings are applied, so the one given as dspathcte
  // is created first.
  std::filesystem::create_directories(base / "cte");
  // The row holds numeric codes that the component receives as enum values: version 300 arrives as
  // ve300 and emission form 5 as teFSDA.
  z.cte.cdversaodfcte = 300;
  z.cte.cdformaemissaocte = 5;
  z.cte.bosalvarcte = "S";
  z.cte.bosalvar = "S";
  z.cte.boemissaopathcte = "S";
  z.cte.bosepararporcnpj = "S";
  z.cte.dspathsalvar = base.string();
  z.cte.dspathcte = (base / "cte").string();
  z.cte.dsformatoalerta = "%MSG%";

  cte::TZAZiCTe c;
  DacteDeConfiguracao dacte;
  // The report is attached before the settings are applied, because the print type is handed to
  // the report the component has at that moment.
  c.SetDACTE(&dacte);
  // The model starts as moCTeOS on purpose: finding moCTe afterwards proves that
  // AplicarConfiguracao sets it, and that it was not merely a default.
  c.Configuracoes.Geral.SetModeloDF(cte::TModeloCTe::moCTeOS);
  z.AplicarConfiguracao(c);
  const auto& cfg = c.Configuracoes;
  EXPECT_EQ(cfg.Geral.ModeloDF(), cte::TModeloCTe::moCTe);
  EXPECT_EQ(cfg.Geral.VersaoDF, cte::TVersaoCTe::ve300);
  EXPECT_EQ(cfg.Geral.FormaEmissao, dfe::TZAZiTipoEmissao::teFSDA);
  EXPECT_TRUE(cfg.Geral.Salvar);
  EXPECT_EQ(cfg.Geral.FormatoAlerta, "%MSG%");
  EXPECT_TRUE(cfg.Arquivos.Salvar);
  EXPECT_TRUE(cfg.Arquivos.EmissaoPathCTe);
  EXPECT_TRUE(cfg.Arquivos.SepararPorCNPJ);
  EXPECT_EQ(cfg.Arquivos.PathSalvar, base);
  EXPECT_EQ(cfg.Arquivos.PathCTe, base / "cte");
  // The state comes from the company's data, so the test requires only that one was filled in.
  EXPECT_FALSE(cfg.WebServices.UF.empty());
  EXPECT_EQ(c.MAIL, &einvoice::TDfeZazi::sessao().ZAZiMail);
  // The CT-e report takes its print type from the DANFE settings, through the same code
  // conversion.
  EXPECT_EQ(dacte.TipoDACTE(), einvoice::TDfeZazi::ObterTpcnTipoImpressao(z.danfe.cdtpimpressaodanfe));

  // An emission form the CT-e has no code for leaves the component's own.
  z.cte.cdformaemissaocte = 2;
  z.AplicarConfiguracao(c);
  EXPECT_EQ(c.Configuracoes.Geral.FormaEmissao, dfe::TZAZiTipoEmissao::teFSDA);

  // A folder that is set must exist.
  z.cte.dspathinu = (base / "falta").string();
  try {
    z.AplicarConfiguracao(c);
    FAIL();
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Diretório " + (base / "falta").string() + " de inutilização do CTE não existe.");
  }
  z.cte.dspathinu.clear();
  // Locals are destroyed in reverse order, so dacte goes before c. Detaching it here keeps the
  // component from holding a pointer to a report that no longer exists.
  c.SetDACTE(nullptr);
}

// The document's mail leaves through the company's SMTP account: the recipient, the
// copies and the blind copies in the envelope (the blind copies named in no header),
// the reply-to address, the DACTE's PDF and the XML attached; the PDF is deleted unless
// it is to be kept. Without the mail link the component refuses.
TEST_F(ConfiguracaoCTe, TheDocumentsMailLeavesThroughTheCompanysAccount) {
  usarSmtp(false);
  einvoice::TDfeZazi& z = einvoice::TDfeZazi::sessao();
  z.LerConfiguracao();
  const auto guardado = z.cte;
  // With the CT-e paths empty, the folder check has nothing to refuse, whatever the company's row
  // contains.
  z.cte.dspathsalvar.clear();
  z.cte.dspathcte.clear();
  z.cte.dspathinu.clear();
  z.cte.dspathevento.clear();
  z.cte.dspathcancelar.clear();
  cte::TZAZiCTe c;
  z.AplicarConfiguracao(c);
  cte::Conhecimento& d = c.Conhecimentos.Add();
  testcte::fillRoad(d.CTe());
  // The XML is generated before any mailing, since the second attachment is later compared with
  // XMLOriginal().
  d.GerarXML();
  // The link set by AplicarConfiguracao is removed only for the refusal check and put back
  // afterwards, because the real sends below need it.
  dfe::TZAZiMailLink* link = c.MAIL;
  c.MAIL = nullptr;
  try {
    d.EnviarEmail("cliente@teste.test", "CT-e", {"Segue"}, false);
    FAIL();
  } catch (const cte::EZAZiCTeException& e) {
    EXPECT_STREQ(e.what(), "Componente ZAZiMail não associado");
  }
  c.MAIL = link;

  const std::filesystem::path pasta = testdfe::scratchFolder("cte-email");
  printforms::TZAZiCTeDACTEFR dacte;
  dacte.FastFile = printforms::ModeloDACTE().string();
  dacte.PathPDF = pasta.string();
  dacte.SetZAZiCTE(&c);
  // The PDF's path is worked out in advance from PathPDF and NumID(), so the loop can check both
  // the attachment's name and whether the file is still on disk.
  const std::filesystem::path pdf = pasta / (d.NumID() + "-cte.pdf");
  // The keeping run goes first and leaves the PDF in place; the second run writes to the same path
  // and must end with no file there. received() accumulates, so it holds one message after the
  // first pass and two after the second, and back() is the current one.
  for (bool manter : {true, false}) {
    SCOPED_TRACE(manter);
    d.EnviarEmail("cliente@teste.test", "CT-e 1", {"Segue o conhecimento.", "Obrigado."}, true, {"fiscal@teste.test"},
                  {}, {"frete@transportes.test"}, manter, {"arquivo@transportes.test"});
    const auto mails = smtp->received();
    ASSERT_EQ(mails.size(), manter ? 1u : 2u);
    const testkit::ReceivedMail& m = mails.back();
    // The envelope lists the recipient, then the copy, then the blind copy. The headers are
    // checked separately, as the blind copy may appear in the envelope alone.
    EXPECT_EQ(m.rcptTo,
              (std::vector<std::string>{"cliente@teste.test", "fiscal@teste.test", "arquivo@transportes.test"}));
    EXPECT_EQ(m.to, std::vector<std::string>{"cliente@teste.test"});
    EXPECT_EQ(m.cc, std::vector<std::string>{"fiscal@teste.test"});
    EXPECT_FALSE(m.bccHeader);
    // The whole raw message is searched, so the blind address would be noticed in the body or in
    // another header too.
    EXPECT_EQ(m.raw.find("arquivo@transportes.test"), std::string::npos);
    EXPECT_EQ(m.replyTo, std::vector<std::string>{"frete@transportes.test"});
    EXPECT_EQ(m.subject, "CT-e 1");
    // The text is passed as separate lines, which reach the body joined by CRLF.
    EXPECT_NE(m.body.find("Segue o conhecimento.\r\nObrigado."), std::string::npos) << m.body;
    ASSERT_EQ(m.attachments.size(), 2u);
    EXPECT_EQ(m.attachments[0].filename, pdf.filename().string());
    // rfind with position 0 can match only at the very start, so a result of 0 means that the
    // attachment begins with the PDF signature.
    EXPECT_EQ(m.attachments[0].bytes.rfind("%PDF", 0), 0u);
    EXPECT_EQ(m.attachments[1].filename, d.NumID() + "-cte.xml");
    EXPECT_EQ(m.attachments[1].bytes, d.XMLOriginal());
    EXPECT_EQ(std::filesystem::exists(pdf), manter);
  }
  EXPECT_EQ(c.Status(), cte::TStatusZAZiCTe::stCTeIdle);
  // The report is unlinked while both objects are still alive, and the shared settings are then
  // restored.
  dacte.SetZAZiCTE(nullptr);
  z.cte = guardado;
  std::filesystem::remove_all(pasta);
}

// Only 200 and 400 select versions of their own here; the other codes tried give ve300. The match
// is exact: 401 is not taken as 400.
TEST(ConfiguracaoCTeCodigos, VersionCodes) {
  using einvoice::TDfeZazi;
  EXPECT_EQ(TDfeZazi::ObterTVersaoCTe(200), cte::TVersaoCTe::ve200);
  EXPECT_EQ(TDfeZazi::ObterTVersaoCTe(400), cte::TVersaoCTe::ve400);
  for (int codigo : {0, 300, 1, 401}) EXPECT_EQ(TDfeZazi::ObterTVersaoCTe(codigo), cte::TVersaoCTe::ve300) << codigo;
}

}  // namespace
}  // namespace orvane::einvoicetest
