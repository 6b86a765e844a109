// The MDF-e component configured from the company's MDF-e row: the row saved and read
// back, then applied with the shared web-service settings and the DAMDFE's print type;
// a manifest mailed through the company's account.
#include <filesystem>
#include <stdexcept>

#include "dfe/mdfe/component.h"
#include "dfe/mdfe/damdfereport.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/model/instalacao.h"
#include "platform/os/settings.h"
#include "printforms/mdfe/classe/damdfe_fr.h"
#include "tests/dfe/mdfe/mdfe_fixture.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::TDfeZazi;

class DAMDFEDaConfiguracao : public dfe::mdfe::TZAZiMDFeDAMDFeClass {
 public:
  std::string ClassName() const override { return "DAMDFEDaConfiguracao"; }
};

class ConfiguracaoMDFe : public IssueFixture {};

TEST_F(ConfiguracaoMDFe, TheMDFeRowConfiguresTheComponent) {
  TDfeZazi& dfe = TDfeZazi::sessao();
  dfe.LerConfiguracao();
  const auto guardado = dfe.mdfe;
  dfe.mdfe.cdversaodfmdfe = 1;
  dfe.mdfe.cdformaemissaomdfe = 2;
  dfe.mdfe.cdtpimpressaodamfe = 3;
  dfe.mdfe.bosalvar = "S";
  dfe.mdfe.bosalvarmdfe = "S";
  dfe.mdfe.bopastamensal = "S";
  dfe.mdfe.boemissaopathmdfe = "S";
  dfe.mdfe.boexibirerroschema = "N";
  dfe.mdfe.dspathmdfe = (pasta / "mdfe").string();
  dfe.mdfe.dspathevento = (pasta / "eventos-mdfe").string();
  dfe.mdfe.dspathsalvar = (pasta / "salvar-mdfe").string();
  dfe.mdfe.dsformatoalerta = "%TAG%: %MSG%";
  dfe.GravarConfiguracao();
  dfe.mdfe = {};
  dfe.LerConfiguracao();

  dfe::mdfe::TZAZiMDFe c;
  DAMDFEDaConfiguracao damdfe;
  c.SetDAMDFE(&damdfe);
  dfe.AplicarConfiguracao(c);
  const auto& cfg = c.Configuracoes;
  EXPECT_EQ(cfg.Geral.VersaoDF, dfe::mdfe::TVersaoMDFe::ve100);
  EXPECT_EQ(cfg.Geral.FormaEmissao, dfe::TZAZiTipoEmissao::teContingencia);
  EXPECT_TRUE(cfg.Geral.Salvar);
  EXPECT_FALSE(cfg.Geral.ExibirErroSchema);
  EXPECT_EQ(cfg.Geral.FormatoAlerta, "%TAG%: %MSG%");
  EXPECT_TRUE(cfg.Arquivos.Salvar);
  EXPECT_TRUE(cfg.Arquivos.SepararPorMes);
  EXPECT_TRUE(cfg.Arquivos.EmissaoPathMDFe);
  EXPECT_EQ(cfg.Arquivos.PathMDFe, pasta / "mdfe");
  EXPECT_EQ(cfg.Arquivos.PathEvento, pasta / "eventos-mdfe");
  EXPECT_EQ(cfg.Arquivos.PathSalvar, pasta / "salvar-mdfe");
  EXPECT_EQ(cfg.WebServices.Tentativas, dfe.webservice.nutentativa);
  EXPECT_EQ(cfg.WebServices.TimeOut, dfe.webservice.timeout);
  EXPECT_FALSE(cfg.WebServices.UF.empty());
  EXPECT_EQ(c.MAIL, &TDfeZazi::sessao().ZAZiMail);
  EXPECT_EQ(damdfe.TipoDAMDFe, dfe::TZAZiTipoImpressao::tiPaisagem);

  // Any version code but 1 is the layout 3.00; an emission code other than 2 is normal.
  for (int codigo : {0, 3, 300}) EXPECT_EQ(TDfeZazi::ObterTVersaoMDFe(codigo), dfe::mdfe::TVersaoMDFe::ve300);
  dfe.mdfe.cdformaemissaomdfe = 1;
  dfe.AplicarConfiguracao(c);
  EXPECT_EQ(c.Configuracoes.Geral.FormaEmissao, dfe::TZAZiTipoEmissao::teNormal);

  dfe.mdfe = guardado;
  dfe.GravarConfiguracao();
}

// The MDF-e's addresses: its own file when the installation names one, else
// the general file (which may hold every model's sections).
TEST_F(ConfiguracaoMDFe, TheMDFeReadsItsOwnAddressFileWhenOneIsNamed) {
  platform::os::SettingsStore loja(persistence::kInstallationScope);
  const std::string geral = persistence::installationSetting(einvoice::kSettingNFeArquivoServicos);
  TDfeZazi& dfe = TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe::mdfe::TZAZiMDFe c;
  for (const std::string& proprio : {std::string(), (pasta / "servicos-mdfe.ini").string()}) {
    loja.setValue(persistence::kInstallationKey, einvoice::kSettingMDFeArquivoServicos, proprio);
    dfe.AplicarConfiguracao(c);
    EXPECT_EQ(c.Configuracoes.WebServices.ArquivoServicos.string(), proprio.empty() ? geral : proprio);
  }
  loja.setValue(persistence::kInstallationKey, einvoice::kSettingMDFeArquivoServicos, "");
}

// The manifest's mail leaves through the company's SMTP account with the DAMDFE's PDF
// and the XML, the blind copy in the envelope only and the reply-to address as a
// header; the mail status shows meanwhile. The PDF is not kept, and a send the server
// refuses leaves the component idle and the PDF removed all the same.
TEST_F(ConfiguracaoMDFe, TheManifestsMailLeavesThroughTheCompanysAccount) {
  using dfe::mdfe::TStatusZAZiMDFe;
  usarSmtp(false);
  TDfeZazi& z = TDfeZazi::sessao();
  z.LerConfiguracao();
  dfe::mdfe::TZAZiMDFe c;
  auto& m = c.Manifestos.Add();
  testmdfe::fillRodo(m.MDFe());
  m.GerarXML();
  EXPECT_THROW(m.EnviarEmail("frota@cliente.test", "MDF-e", {"Segue"}), dfe::mdfe::EZAZiMDFeException);
  z.AplicarConfiguracao(c);
  const std::filesystem::path pasta = testdfe::scratchFolder("mdfe-email");
  printforms::TZAZiMDFeDAMDFEFR damdfe;
  damdfe.FastFile = printforms::ModeloDAMDFE().string();
  damdfe.PathPDF = pasta.string();
  damdfe.SetZAZiMDFe(&c);
  std::vector<TStatusZAZiMDFe> estados;
  c.OnStatusChange = [&] { estados.push_back(c.Status()); };
  m.EnviarEmail("frota@cliente.test", "MDF-e 1", {"Segue o manifesto."}, true, {}, {}, {"logistica@transportes.test"},
                false, {"arquivo@transportes.test"});
  auto mails = smtp->received();
  ASSERT_EQ(mails.size(), 1u);
  const testkit::ReceivedMail& e = mails[0];
  EXPECT_EQ(e.rcptTo, (std::vector<std::string>{"frota@cliente.test", "arquivo@transportes.test"}));
  EXPECT_EQ(e.to, std::vector<std::string>{"frota@cliente.test"});
  EXPECT_TRUE(e.cc.empty());
  EXPECT_FALSE(e.bccHeader);
  EXPECT_EQ(e.raw.find("arquivo@transportes.test"), std::string::npos);
  EXPECT_EQ(e.replyTo, std::vector<std::string>{"logistica@transportes.test"});
  EXPECT_EQ(e.subject, "MDF-e 1");
  EXPECT_NE(e.body.find("Segue o manifesto."), std::string::npos) << e.body;
  ASSERT_EQ(e.attachments.size(), 2u);
  EXPECT_EQ(e.attachments[0].bytes.rfind("%PDF", 0), 0u);
  EXPECT_EQ(e.attachments[1].filename, m.NumID() + "-mdfe.xml");
  EXPECT_EQ(e.attachments[1].bytes, m.XMLOriginal());
  const std::filesystem::path pdf = damdfe.ArquivoPDF();
  EXPECT_EQ(e.attachments[0].filename, pdf.filename().string());
  EXPECT_FALSE(std::filesystem::exists(pdf));  // not kept
  EXPECT_EQ(estados, (std::vector<TStatusZAZiMDFe>{TStatusZAZiMDFe::stMDFeEmail, TStatusZAZiMDFe::stMDFeIdle}));

  // The account's password no longer holds: refused, the component idle, the PDF removed.
  const auto senha = z.email.smtppass;
  z.email.smtppass.set("senha-antiga");
  EXPECT_THROW(m.EnviarEmail("frota@cliente.test", "MDF-e 1", {"Segue o manifesto."}, true, {}, {}, {}, false),
               std::runtime_error);
  z.email.smtppass = senha;
  EXPECT_EQ(smtp->received().size(), 1u);
  EXPECT_EQ(c.Status(), TStatusZAZiMDFe::stMDFeIdle);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  damdfe.SetZAZiMDFe(nullptr);
  std::filesystem::remove_all(pasta);
}

}  // namespace
}  // namespace orvane::einvoicetest
