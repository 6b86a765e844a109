// The usage log of executed actions.
#include "session/classe/controllermain.h"

#include "session/classe/zvversao.h"
#include "tests/app/startup/fixture.h"

using namespace orvane;
using app::TControllerMain;

namespace {

// Counts restarts in place of the session's idle timer, so the test can see that each logged
// action also restarts the idle countdown. The other overrides return fixed values.
struct CountingTimer : app::IdleTimer {
  int restarts = 0;
  void configure(bool, std::int64_t) override {}
  void restart() override { ++restarts; }
  bool enabled() const override { return true; }
  std::int64_t intervalMs() const override { return 0; }
};

class UsageFixture : public startuptest::SessionFixture {};

TEST_F(UsageFixture, EachActionIsOneRowAndEachNameOneRegistryRow) {
  CountingTimer timer;
  sessao->setIdleTimer(&timer);
  sessao->usuario.cdusuario = 1;
  sessao->cdcomputadorValue = 2;
  sessao->empresa.cdempresa = 1;
  // A form registered by an earlier run is found by its name.
  exec("insert into form (cdform, nmform, nmcomponente) values (77, 'FRMCLIENTE', 'FRMCLIENTE')");

  // The first two calls differ only in letter case and both land on form 77. FRMPEDIDO has no row
  // yet, so the third call has to register it.
  TControllerMain::LogSiteAction("frmCliente", "actSalvar");
  TControllerMain::LogSiteAction("FRMCLIENTE", "ACTSALVAR");
  TControllerMain::LogSiteAction("frmPedido", "actSalvar");
  EXPECT_EQ(timer.restarts, 3);
  EXPECT_EQ(count("select count(*) from zvaction"), 3);
  EXPECT_EQ(count("select count(*) from zvaction where cdform = 77 and cdempresa = 1 and cdusuario = 1 and "
                  "cdcomputador = 2"),
            2);
  // Two forms are the inserted one plus the one for frmPedido; the action name, used from both
  // forms, still takes a single row.
  EXPECT_EQ(count("select count(*) from form"), 2);
  EXPECT_EQ(count("select count(*) from formaction"), 1);
  EXPECT_EQ(count("select count(*) from versao"), 1);
  EXPECT_EQ(persistence::TGetSQL::getStr("select nmversao from versao"), app::TControllerZVVersao::NuVersao());
  EXPECT_EQ(count("select count(distinct cdversao) from zvaction"), 1);
  // The lookup itself is case-sensitive, so a caller has to pass the stored upper-case spelling.
  EXPECT_EQ(sessao->form.codigodoComponente("FRMCLIENTE"), 77);
  EXPECT_EQ(sessao->form.codigodoComponente("frmCliente"), -1);

  // Another session (a later run) reuses every registry row.
  sessao.reset();
  // A new session cannot lean on what the first one held in memory: frmPedido must be found again
  // in the database, so forms stay at 2 while zvaction goes from 3 to 4.
  sessao = std::make_unique<app::TSessao>(conn, web, startuptest::kChave, person);
  sessao->Tabela.Ler("", false);
  TControllerMain::LogSiteAction("frmPedido", "actSalvar");
  EXPECT_EQ(count("select count(*) from form"), 2);
  EXPECT_EQ(count("select count(*) from versao"), 1);
  EXPECT_EQ(count("select count(*) from zvaction"), 4);
}

TEST(RecordFormActions, AreToldApartInAnyCase) {
  // Only case is ignored, not spelling: actPrimmeiro, with a double m, is in the set and
  // actprimeiro is not.
  for (const char* a : {"actsalvar", "ACTSALVAR", "actPrimmeiro", "actanterior", "actExcluir"})
    EXPECT_TRUE(TControllerMain::ignoraraction(a)) << a;
  for (const char* a : {"actprimeiro", "actImprimir", ""}) EXPECT_FALSE(TControllerMain::ignoraraction(a)) << a;
}

TEST_F(UsageFixture, TheLogoffClearsTheSessionUser) {
  // Loads a real row so that there is a login to clear; the two rights pushed next exist in memory
  // only.
  sessao->usuario.Select(std::int64_t{1});
  sessao->usuario.Formulario.push_back("F");
  sessao->usuario.Componente.push_back("C");
  TControllerMain::EfeturarLogoffSessao();
  EXPECT_EQ(sessao->usuario.cdusuario, 0);
  EXPECT_TRUE(sessao->usuario.usulogin.empty());
  EXPECT_TRUE(sessao->usuario.Formulario.empty());
}

}  // namespace
