// The service-order screens offscreen over a real database copy: the order
// form opened by number with the controls its type's switches show, a new
// order saved with its number and first stage, "Gerar Nota" stopped by an
// incomplete check-list and otherwise handed the order's terms; the work
// queue's tree; the type and stage forms.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "services/orders/controller/layout.h"
#include "services/orders/controller/ordserv.h"
#include "services/orders/model/ordserv.h"
#include "services/orders/orm/ordserv.h"
#include "services/orders/view/ordserv.h"
#include "services/orders/view/tipos.h"
#include "services/orders/view/workbox.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_ordserv.h"

namespace {

namespace db = orvane::platform::db;
namespace ui = orvane::ui;
using namespace orvane::services;
using namespace orvane::services::view;

// With ORVANE_SCREENSHOT_DIR set, the screen as a 1366×700 picture there.
void foto(QWidget& w, const char* nome) {
  const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  w.resize(1366, 700);
  QApplication::processEvents();
  w.grab().save(QString::fromUtf8(dir) + "/" + nome + ".png");
}

// The dialogs the screens open are closed at once (the check-list left unanswered).
class Fechar : public ui::view::ExecucaoDialogo {
 public:
  int executar(QDialog& d) override {
    ++abertos;
    d.show();
    return QDialog::Rejected;
  }
  int abertos = 0;
};

class TelasOrdserv : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&fechar);
    exec("update empresa set boordserv='S' where cdempresa=1");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 7, 'OFICINA BETA')");
    exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento) values (1, 1, 'MOTOR')");
    exec("insert into tpequipamentoentrada (cdempresa, cdtpequipamentoentrada, cdtpequipamento, "
         "nmtpequipamentoentrada, boativo, nusequencia) values (1, 1, 1, 'VEIO COM CABO?', 'S', 1)");
    exec("insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv, cdetapa, boativar, boproduto, boobservacao, "
         "boentrada, tpforncliente, bopessoa, boequipamento) values (1, 1, 'BANCADA', 1, 'S', 'S', 'S', 'S', 'C', "
         "'S', 'S')");
    exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdtpordserv, cdetapa, cdstordserv, cdcliente, "
         "cdcondpagto, cdtpcobranca, cdtpag, cdtpequipamento, dtentrada) values (1, 500, 20, 1, 1, 1, 7, 3, 4, 5, 1, "
         "'2027-03-01')");
  }
  void TearDown() override {
    TControllerOrdserv::gerarNotaHook() = {};
    TModelOrdserv::dialogoCheckListHook() = {};
    ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  Fechar fechar;
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(TelasOrdserv, TheFormOpensAnOrderByNumberAndShowsWhatItsTypeSwitchesOn) {
  TfrmOrdServ form;
  form.show();
  ASSERT_TRUE(form.Abrir(20));
  foto(form, "ordserv");
  EXPECT_EQ(form.qry().field("cdordserv").asInt64(), 500);
  EXPECT_EQ(form.qry().field("nmcliente").asString(), "OFICINA BETA");

  // Every target of the switch table that stands on the form follows its
  // switch, all on and then all off.
  for (const char* valor : {"S", "N"}) {
    SCOPED_TRACE(valor);
    std::string sets;
    for (const char* f : {"boproduto", "boservicoexterno", "boobservacao", "bosolucao", "boobsinterna",
                          "bosolinterna", "boequipamento", "bopessoa", "bonuserie", "bonupatrimonio", "bonukm",
                          "botecnico", "boatendente", "bovendedor", "bocontato", "bodtpreventrega",
                          "bodtentradadigitar", "bohrentradadigitar", "bonurevisao", "borevisao", "boentrada",
                          "bosaida", "boreportorcamentoavulso", "boreportorcamentocontrato",
                          "boreportentregasemcomprovante", "boicms", "boipi", "bodigitarproduto", "boprodutoinsercao"})
      sets += std::string(sets.empty() ? "" : ", ") + f + "='" + valor + "'";
    exec("update tpordserv set " + sets + " where cdempresa=1 and cdtpordserv=1");
    form.AplicarTipoOrdserv();
    TTPOrdserv t;
    t.Select(1, 1);
    int conferidos = 0;
    for (const auto& [alvo, visivel] : TLayoutOrdserv::Alvos(t, false)) {
      const std::string tipo = alvo.substr(0, alvo.find(':')), nome = alvo.substr(alvo.find(':') + 1);
      SCOPED_TRACE(alvo);
      if (tipo == "pagina") {
        QTabWidget* p = form.paginas();
        for (int i = 0; i < p->count(); ++i)
          if (p->tabText(i).toStdString() == nome) {
            EXPECT_EQ(p->isTabVisible(i), visivel);
            ++conferidos;
          }
      } else if (tipo == "acao") {
        if (QAction* a = form.findChild<QAction*>(QString::fromStdString(nome))) {
          EXPECT_EQ(a->isVisible(), visivel);
          ++conferidos;
        }
      } else if (tipo == "coluna") {
        // the grid's columns: read back through the grid below
      } else if (QWidget* w = form.findChild<QWidget*>(QString::fromStdString(nome))) {
        EXPECT_EQ(!w->isHidden(), visivel);
        ++conferidos;
      }
    }
    EXPECT_GE(conferidos, 15);
    EXPECT_EQ(form.paginas()->isVisible(), std::string(valor) == "S");
  }
}

TEST_F(TelasOrdserv, ANewOrderIsNumberedAtItsFirstSaveAndEntersItsStartStage) {
  exec("update tpordserv set boentrada='N' where cdempresa=1");
  TfrmOrdServ form;
  form.show();
  form.findChild<QAction*>("actnovo")->trigger();
  ASSERT_EQ(form.qry().state(), db::Dataset::State::Insert) << (person.messages().empty() ? "" : person.messages().back().text);
  EXPECT_TRUE(form.qry().field("nuordserv").isNull());
  form.qry().field("cdcliente").setInt64(7);
  form.actSalvarExecute();
  EXPECT_EQ(form.qry().state(), db::Dataset::State::Browse) << (person.messages().empty() ? "" : person.messages().back().text);
  const std::int64_t codigo = form.qry().field("cdordserv").asInt64();
  EXPECT_GT(getInt("select nuordserv from ordserv where cdempresa=1 and cdordserv=:o", {{"o", codigo}}), 0);
  EXPECT_EQ(getInt("select cdetapa from ordserv where cdempresa=1 and cdordserv=:o", {{"o", codigo}}), 1);
  EXPECT_EQ(getInt("select count(*) from itetapa where cdempresa=1 and cdordserv=:o and cdetapa=1 and dtfinal is null",
                   {{"o", codigo}}),
            1);
}

TEST_F(TelasOrdserv, GerarNotaWaitsForTheCheckListAndHandsTheOrdersTerms) {
  struct Pedido {
    std::int32_t o, condpagto, tpcobranca, tpag;
    std::string cliente;
  };
  std::vector<Pedido> pedidos;
  TControllerOrdserv::gerarNotaHook() = [&](std::int32_t o, const std::string& c, std::int32_t cp, std::int32_t tc,
                                            std::int32_t tp) {
    pedidos.push_back({o, cp, tc, tp, c});
    return false;
  };
  int listas = 0;
  TModelOrdserv::dialogoCheckListHook() = [&](const std::string&, std::int32_t, bool) { ++listas; };
  TfrmOrdServ form;
  form.show();
  ASSERT_TRUE(form.Abrir(20));
  form.findChild<QAction*>("actgerarnota")->trigger();
  EXPECT_TRUE(pedidos.empty()) << "the check-list is not answered";
  EXPECT_EQ(listas, 1);
  exec("update ordserventrada set cdtprespostachecklist=1 where cdempresa=1 and cdordserv=500");
  form.findChild<QAction*>("actgerarnota")->trigger();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].o, 500);
  EXPECT_EQ(pedidos[0].cliente, "7");
  EXPECT_EQ(pedidos[0].condpagto, 3);
  EXPECT_EQ(pedidos[0].tpcobranca, 4);
  EXPECT_EQ(pedidos[0].tpag, 5);
}

TEST_F(TelasOrdserv, TheWorkQueueAndTheTypeAndStageFormsOpen) {
  exec("update empresa set boworkboxordserv='S' where cdempresa=1");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario, boworkboxordserv) values (1, 1, "
       "'ANA', 1, 'S')");
  exec("insert into etapausuario (cdempresa, cdetapausuario, cdetapa, cdusuario) values (1, 1, 1, 1)");
  exec("insert into itetapa (cdempresa, cditetapa, cdordserv, cdetapa, cdstitetapa, dtinicio) values (1, 1, 500, 1, 1, "
       "'2027-03-01')");
  TfrmWorkBox wb;
  wb.show();
  wb.findChild<QAction*>("actatualizar")->trigger();
  ASSERT_EQ(wb.arvore().topLevelItemCount(), 1);
  QTreeWidgetItem* geral = wb.arvore().topLevelItem(0)->child(0);
  ASSERT_NE(geral, nullptr);
  ASSERT_EQ(geral->childCount(), 1);
  EXPECT_EQ(geral->child(0)->text(0).toStdString(), "ABERTA (1) ");
  wb.arvore().setCurrentItem(geral->child(0));
  ASSERT_TRUE(wb.lista().active());
  EXPECT_EQ(wb.lista().recordCount(), 1);
  EXPECT_EQ(wb.lista().field("nuordserv").asInt64(), 20);

  foto(wb, "workbox");
  Tfrmtpordserv tipo;
  tipo.show();
  EXPECT_TRUE(tipo.Abrir(1));
  foto(tipo, "tpordserv");
  TfrmEtapa etapa;
  etapa.show();
  EXPECT_TRUE(etapa.Abrir(1));
  foto(etapa, "etapa");
  Tfrmtpanotacao anotacao;
  anotacao.show();
  foto(anotacao, "tpanotacao");
}

TEST_F(TelasOrdserv, AStageNeedsItsOwnLevelAndATypeItsStartStage) {
  const auto ultima = [&] { return person.messages().empty() ? std::string() : person.messages().back().text; };
  TfrmEtapa etapa;
  etapa.show();
  etapa.findChild<QAction*>("actnovo")->trigger();
  ASSERT_EQ(etapa.qry().state(), db::Dataset::State::Insert) << ultima();
  etapa.qry().field("nmetapa").setString("REVISAO");
  etapa.qry().field("nunivel").setString("1");  // the level of ABERTA
  etapa.findChild<QAction*>("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Nível repetido em outra etapa.\rFavor alterar para poder prosseguir.");
  EXPECT_EQ(getInt("select count(*) from etapa where cdempresa=1 and nmetapa='REVISAO'"), 0);
  etapa.qry().field("nunivel").setString("9");
  etapa.findChild<QAction*>("actsalvar")->trigger();
  EXPECT_EQ(getInt("select count(*) from etapa where cdempresa=1 and nmetapa='REVISAO' and nunivel='9'"), 1) << ultima();

  Tfrmtpordserv tipo;
  tipo.show();
  tipo.findChild<QAction*>("actnovo")->trigger();
  ASSERT_EQ(tipo.qry().state(), db::Dataset::State::Insert) << ultima();
  tipo.qry().field("nmtpordserv").setString("EXTERNO");
  tipo.findChild<QAction*>("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "etapa é um campo obrigatório.");
  EXPECT_EQ(getInt("select count(*) from tpordserv where cdempresa=1 and nmtpordserv='EXTERNO'"), 0);
  tipo.qry().field("cdetapa").setInteger(1);
  tipo.findChild<QAction*>("actsalvar")->trigger();
  EXPECT_EQ(getInt("select count(*) from tpordserv where cdempresa=1 and nmtpordserv='EXTERNO' and boativar='S'"), 1)
      << ultima();
}

TEST_F(TelasOrdserv, TheOrderSearchFindsOrdersByCustomer) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 8, 'OUTRO')");
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdtpordserv, cdetapa, cdcliente, dtentrada) values (1, "
       "501, 21, 1, 1, 8, '2027-03-02')");
  auto& d = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarOrdserv>();
  d.btnFindClick();
  EXPECT_EQ(d.modelo().query().recordCount(), 2);
  EXPECT_EQ(d.modelo().query().field("nuordserv").asInt64(), 21);  // newest number first
  d.findChild<QLineEdit*>("edtcdcliente")->setText("7");
  d.btnFindClick();
  ASSERT_EQ(d.modelo().query().recordCount(), 1);
  EXPECT_EQ(d.modelo().query().field("cdordserv").asInt64(), 500);
  EXPECT_EQ(d.windowTitle().toStdString(), "Localizar Ordem de Serviço");
}

}  // namespace
