// The DF-e settings object configuring a CT-e component from the company's CT-e row.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "dfe/cte/component.h"
#include "dfe/cte/dactereport.h"
#include "einvoice/settings/zazi/dfe.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::einvoicetest {
namespace {

namespace cte = dfe::cte;

class DacteDeConfiguracao : public cte::TZAZiDFeDACTeReport {
 public:
  std::string ClassName() const override { return "DacteDeConfiguracao"; }
};

using ConfiguracaoCTe = IssueFixture;

TEST_F(ConfiguracaoCTe, TheCTeRowConfiguresTheComponent) {
  einvoice::TDfeZazi& z = einvoice::TDfeZazi::sessao();
  z.LerConfiguracao();
  const std::filesystem::path base = testdfe::scratchFolder("cte-configuracao");
  std::filesystem::create_directories(base / "cte");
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
  c.SetDACTE(&dacte);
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
  EXPECT_FALSE(cfg.WebServices.UF.empty());
  EXPECT_EQ(c.MAIL, &einvoice::TDfeZazi::sessao().ZAZiMail);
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
  c.SetDACTE(nullptr);
}

TEST(ConfiguracaoCTeCodigos, VersionCodes) {
  using einvoice::TDfeZazi;
  EXPECT_EQ(TDfeZazi::ObterTVersaoCTe(200), cte::TVersaoCTe::ve200);
  EXPECT_EQ(TDfeZazi::ObterTVersaoCTe(400), cte::TVersaoCTe::ve400);
  for (int codigo : {0, 300, 1, 401}) EXPECT_EQ(TDfeZazi::ObterTVersaoCTe(codigo), cte::TVersaoCTe::ve300) << codigo;
}

}  // namespace
}  // namespace orvane::einvoicetest
