// What the production-order form tells on its save: entering a stage sends
// the stage's message to its users, and a stage kept tells nobody again.
#include <QComboBox>

#include <gtest/gtest.h>

#include "reports/layout/classe/impressao_matricial.h"
#include "tests/production/orders/tela_ordproducao.h"

namespace orvane::production::telatest {
namespace {

class TelaOrdProducaoEtapa : public TelaOrdProducao {
 protected:
  void SetUp() override {
    TelaOrdProducao::SetUp();
    // The layout engine of the event scripts, as the program installs it.
    orvane::reports::instalarMotorLayoutEventos();
    exec("update tpordproducao set boetapa='S' where cdempresa=1 and cdtpordproducao=3");
    exec("insert into usuario (cdusuario, usulogin, nmusuario) values (2, 'ANA', 'ANA')");
    exec("insert into usuario (cdusuario, usulogin, nmusuario) values (3, 'BETO', 'BETO')");
    exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail, dstitulo, dssql) values (1, 6, 'ETAPA', "
         "'ORDEM NA ETAPA', :s)",
         {{"s", std::string("[SQL1]\nselect 'Ordem ' || cdordproducao as texto from ordproducao where 1=1 and "
                            ":where\n[LAYOUT]\n[DETALHE]\n+SQL1.texto(12,e)\n")}});
    for (int e : {8, 9})
      exec("insert into etapa (cdempresa, cdetapa, nmetapa, nuordem, cdeventoemailmensagem) values (1, :e, :n, :e, 6)",
           {{"e", e}, {"n", std::string(e == 8 ? "CORTE" : "SOLDA")}});
    exec("insert into etapausuario (cdempresa, cdetapausuario, cdetapa, cdusuario) values (1, 12, 9, 2)");
    exec("insert into etapausuario (cdempresa, cdetapausuario, cdetapa, cdusuario) values (1, 13, 9, 3)");
  }
  std::int64_t mensagens() { return getInt("select count(*) from mensagem where nmmensagem='ORDEM NA ETAPA'"); }
  void salvarNaEtapa(TfrmOrdProducao& form, const char* etapa) {
    acionar(form, "acteditar");
    auto* cbx = form.findChild<QComboBox*>("cbxcdetapa");
    ASSERT_NE(cbx, nullptr);
    const int i = cbx->findText(QString::fromUtf8(etapa));
    ASSERT_GE(i, 0) << etapa;
    // Chosen as a person does.
    cbx->setCurrentIndex(i);
    emit cbx->activated(i);
    acionar(form, "actsalvar");
    ASSERT_EQ(form.qry().state(), db::Dataset::State::Browse)
        << (person.messages().empty() ? "" : person.messages().back().text);
  }
};

// The stage chosen on the form reaches its two users as one message with a
// delivery for each; saving again in the same stage sends nothing, and a
// stage without users sends nothing either.
TEST_F(TelaOrdProducaoEtapa, EnteringAStageMessagesItsUsersOnce) {
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  salvarNaEtapa(form, "SOLDA");
  EXPECT_EQ(getInt("select cdetapa from ordproducao where cdordproducao=40"), 9);
  EXPECT_EQ(mensagens(), 1) << (person.messages().empty() ? "" : person.messages().back().text);
  EXPECT_EQ(getInt("select count(*) from link where cdusuario in (2, 3)"), 2);
  salvarNaEtapa(form, "SOLDA");
  EXPECT_EQ(mensagens(), 1) << "the stage is kept";
  salvarNaEtapa(form, "CORTE");
  EXPECT_EQ(getInt("select cdetapa from ordproducao where cdordproducao=40"), 8);
  EXPECT_EQ(mensagens(), 1) << "a stage without users";
}

}  // namespace
}  // namespace orvane::production::telatest
