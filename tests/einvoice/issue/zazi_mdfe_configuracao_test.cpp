// The MDF-e component configured from the company's MDF-e row: the row saved and read
// back, then applied with the shared web-service settings and the DAMDFE's print type.
#include "dfe/mdfe/component.h"
#include "dfe/mdfe/damdfereport.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/model/instalacao.h"
#include "platform/os/settings.h"
#include "tests/einvoice/issue/fixture.h"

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

}  // namespace
}  // namespace orvane::einvoicetest
