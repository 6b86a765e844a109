// The DF-e settings object configuring the endorsement component from the company's
// insurance row.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "dfe/ane/component.h"
#include "dfe/ane/providers/elt.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::einvoicetest {
namespace {

namespace ane = dfe::ane;

using ConfiguracaoANe = IssueFixture;

// The settings object is edited in memory, pushed into a component by AplicarConfiguracao, and the
// component is then read back field by field. The mail step depends on that call, since it is what
// links the component to the session's mail object.
TEST_F(ConfiguracaoANe, TheInsuranceRowConfiguresTheComponent) {
  usarSmtp(false);
  einvoice::TDfeZazi& z = einvoice::TDfeZazi::sessao();
  z.LerConfiguracao();
  // sessao() hands out a reference to a shared object, so both rows are copied here and put back
  // at the end. Without that, the edits below would stay visible to whoever uses the session's
  // settings next.
  const auto guardadoCte = z.cte;
  const auto guardado = z.averbacao;
  const std::filesystem::path base = testdfe::scratchFolder("ane-configuracao");
  // The CT-e folders are checked even when an endorsement component is configured, and one that is
  // set but absent raises an error. Empty paths pass the check, so this test starts from them.
  z.cte.dspathsalvar.clear();
  z.cte.dspathcte.clear();
  z.cte.dspathinu.clear();
  z.cte.dspathevento.clear();
  z.cte.dspathcancelar.clear();
  z.averbacao.cdseguradoraaverbacao = 2;
  z.averbacao.nmusuarioatm = "transportes";
  z.averbacao.dssenhaatm.set("senha-da-seguradora");
  z.averbacao.nucodigoatm = "00042";
  z.averbacao.bosalvar = "S";
  z.averbacao.bopastamensal = "S";
  z.averbacao.dsformatoalerta = "%MSG%";
  z.averbacao.dspathsalvar = base.string();
  z.averbacao.dspathane = (base / "ane").string();

  ane::TZAZiANe c;
  z.AplicarConfiguracao(c);
  const auto& cfg = c.Configuracoes;
  // Insurer code 2 becomes segELT, and the provider follows from it. The dynamic_cast gives null
  // for any other class, so the next check pins the concrete provider type.
  EXPECT_EQ(cfg.Geral.Seguradora(), ane::TSeguradora::segELT);
  EXPECT_NE(dynamic_cast<ane::TZAZiANeProviderELT*>(c.Provider().get()), nullptr);
  EXPECT_EQ(cfg.Geral.Usuario, "transportes");
  EXPECT_EQ(cfg.Geral.CodATM, "00042");
  // The settings hold the reference; the component reads the password through it.
  EXPECT_EQ(cfg.Geral.Senha, einvoice::kReferenciaSenhaATM);
  EXPECT_EQ(c.Segredo(cfg.Geral.Senha, "a senha"), "senha-da-seguradora");
  // The expected CNPJ is queried for the session's company instead of being written out, so the
  // check holds for whichever company the fixture loads.
  EXPECT_EQ(cfg.Geral.CNPJEmitente,
            persistence::TGetSQL::getStr("select nucnpj from empresa where cdempresa = :c",
                                         {{"c", persistence::session().cdempresa()}}));
  // The single flag bosalvar turns on both Geral.Salvar and Arquivos.Salvar, while bopastamensal
  // drives SepararPorMes.
  EXPECT_TRUE(cfg.Geral.Salvar);
  EXPECT_EQ(cfg.Geral.FormatoAlerta, "%MSG%");
  EXPECT_TRUE(cfg.Arquivos.Salvar);
  EXPECT_TRUE(cfg.Arquivos.SepararPorMes);
  EXPECT_EQ(cfg.Arquivos.PathSalvar, base);
  EXPECT_EQ(cfg.Arquivos.PathANe, base / "ane");
  EXPECT_EQ(cfg.WebServices.TimeOut, z.webservice.timeout);
  // Addresses are compared, because the component must point at the session's own mail object and
  // not at a copy.
  EXPECT_EQ(c.MAIL, &einvoice::TDfeZazi::sessao().ZAZiMail);

  // The endorsed document goes out through the company's mail settings.
  ane::TDocumento& d = c.Documentos.New();
  d.Xml = "<retorno>averbado</retorno>";
  // The attachment takes its name from this Id without the "CTe" prefix, followed by "-ANe.xml".
  // Its content is d.Xml, not this CT-e.
  d.ANe.xmlDFe = "<CTe><infCTe Id=\"CTe35261212345678000195570010000000011000000010\"/></CTe>";
  d.EnviarEmail("seguro@cliente.test", "Averbação", {"Segue a averbação."});
  const auto mails = smtp->received();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].to, std::vector<std::string>{"seguro@cliente.test"});
  ASSERT_EQ(mails[0].attachments.size(), 1u);
  EXPECT_EQ(mails[0].attachments[0].filename, "35261212345678000195570010000000011000000010-ANe.xml");
  EXPECT_EQ(mails[0].attachments[0].bytes, d.Xml);
  EXPECT_EQ(c.Status(), ane::TStatusZAZiANe::stANeIdle);

  // A code outside the insurer list is none: a new component then has no provider.
  z.averbacao.cdseguradoraaverbacao = 9;
  ane::TZAZiANe sem;
  z.AplicarConfiguracao(sem);
  EXPECT_FALSE(sem.Provider());

  // The CT-e folders are checked first.
  z.cte.dspathcte = (base / "falta").string();
  // The folder "falta" is never created, so configuring must throw. The insurer code is still 9
  // here, yet the error reported is the one about the folder.
  try {
    z.AplicarConfiguracao(c);
    FAIL();
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Diretório " + (base / "falta").string() + " do CTE não existe.");
  }
  z.cte = guardadoCte;
  z.averbacao = guardado;
}

}  // namespace
}  // namespace orvane::einvoicetest
