// The company's CIOT settings row applied to the CIOT component.
#include <filesystem>

#include "dfe/ciot/component.h"
#include "einvoice/settings/zazi/dfe.h"
#include "tests/einvoice/issue/fixture.h"

using namespace orvane;
using namespace orvane::einvoicetest;
namespace ciot = orvane::dfe::ciot;

// Fills the CIOT row in memory, applies it to a component and checks the resulting settings, the
// secrets behind their references, a new contract and the INI text. The same row is then pointed
// at a missing folder and applied to a second component, which must be refused.
class ConfiguracaoCIOT : public IssueFixture {};

TEST_F(ConfiguracaoCIOT, TheRowGivesOperatorAccountSecretReferencesAndFolders) {
  einvoice::TDfeZazi z;
  // Loading comes first, so the values assigned below replace whatever the stored row held; they
  // are never saved.
  z.LerConfiguracao();
  const std::filesystem::path contratos = pasta / "ciot-contratos";
  // The folder must exist before the row is applied, because a missing dspath makes
  // AplicarConfiguracao throw.
  std::filesystem::create_directories(contratos);
  z.ciot.cdciotintegradora = 4;
  z.ciot.nmusuario = "transportadora";
  z.ciot.dssenha.set("senha-da-operadora");
  z.ciot.hashintegrador.set("HASH-123");
  z.ciot.bosalvarciot = "S";
  z.ciot.boemissaopath = "S";
  z.ciot.dspath = contratos.string();
  z.ciot.dsformatoalerta = "%TAG% - %MSG%";

  ciot::TZAZiCIOT comp;
  z.AplicarConfiguracao(comp);
  const auto& g = comp.Configuracoes.Geral;
  EXPECT_EQ(g.Integradora, ciot::TCIOTIntegradora::iPamcard);
  EXPECT_EQ(g.Usuario, "transportadora");
  EXPECT_TRUE(g.Salvar);
  EXPECT_EQ(g.FormatoAlerta, "%TAG% - %MSG%");
  EXPECT_EQ(g.CNPJEmitente, empresa->nucnpj);
  // The settings hold references; the secrets come from the protected columns.
  EXPECT_NE(g.Senha, "senha-da-operadora");
  EXPECT_EQ(comp.Segredo(g.Senha, "a senha"), "senha-da-operadora");
  EXPECT_EQ(comp.Segredo(g.HashIntegrador, "o hash"), "HASH-123");
  EXPECT_EQ(comp.Configuracoes.Arquivos.PathCIOT, contratos);
  EXPECT_TRUE(comp.Configuracoes.Arquivos.EmissaoPathCIOT);
  // Compares addresses: the component points at the session's mailer, although the row was applied
  // through the separate object z.
  EXPECT_EQ(comp.MAIL, &einvoice::TDfeZazi::sessao().ZAZiMail);
  // A new contract carries the account; the INI settings never hold the secret.
  auto& contrato = comp.Contratos.Add();
  EXPECT_EQ(contrato.CIOT().Integradora.Senha, "senha-da-operadora");
  dfe::TIniFile ini;
  comp.Configuracoes.GravarIni(ini);
  EXPECT_EQ(ini.toText().find("senha-da-operadora"), std::string::npos);

  EXPECT_EQ(einvoice::TDfeZazi::ObterIntegradoraCIOT(2), ciot::TCIOTIntegradora::ieFrete);
  EXPECT_EQ(einvoice::TDfeZazi::ObterIntegradoraCIOT(3), ciot::TCIOTIntegradora::iRepom);
  // An unmapped code such as 7 gives iNone instead of an exception.
  EXPECT_EQ(einvoice::TDfeZazi::ObterIntegradoraCIOT(7), ciot::TCIOTIntegradora::iNone);

  z.ciot.dspath = (pasta / "nao-existe").string();
  ciot::TZAZiCIOT outro;
  try {
    z.AplicarConfiguracao(outro);
    // Reached only when nothing was thrown; without it a missing refusal would pass unnoticed.
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Diretório " + (pasta / "nao-existe").string() + " do CIOT não existe.");
  }
}
