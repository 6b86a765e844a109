// The rental and equipment searches offscreen, with rental's registrations:
// the item view with no criterion refused; "Mudar Status" refused for items of
// two statuses and done for items of one; the equipment balance colours; and
// "&Novo" of the equipment search choosing the equipment the quick form saved,
// though no row of the grid shows it.
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "services/equipment/view/novo_equipamento.h"
#include "services/rental/view/registro.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/mudar_etapa.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_equipamento.h"
#include "ui/search/view/localizar_locacao.h"

namespace {

namespace db = orvane::platform::db;
namespace ui = orvane::ui;

// Stands in for the dialog's own modal loop: it shows the dialog and hands it to passos, whose
// result becomes the dialog's answer. A dialog opened from inside a step comes back through here,
// so one script has to tell by type which dialog it was given.
class RoteiroBusca : public ui::view::ExecucaoDialogo {
 public:
  // With no script set, a dialog is answered as rejected.
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

class BuscasLocacao : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&roteiro);
    orvane::services::view::registerForms();
    exec("update empresa set bolocacao = 'S' where cdempresa = 1");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'CONSTRUTORA ALFA')");
    exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, bonuserie, bopertenceempresa) values "
         "(1, 1, 'BETONEIRA', 'S', 'S')");
    // One equipment for each balance case: 3, 0 and -1. Their serials run from B-1 to B-3, so the
    // typed "b-" is expected to find all three.
    for (auto [cd, saldo] : {std::pair{1, 3}, {2, 0}, {3, -1}})
      exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento, nuserie, "
           "bopertenceempresa, qtitem, qtsaldo) values (1, " + std::to_string(cd) + ", 'BETONEIRA', 1, 'B-" +
           std::to_string(cd) + "', 'S', 3, " + std::to_string(saldo) + ")");
    exec("insert into locacao (cdempresa, cdlocacao, cdcliente, dtemissao, vltotal) values (1, 7, 1, '2026-12-01', 300)");
    int i = 0;
    // Items 1 and 2 get status 1 and item 3 gets status 4, all in rental 7: the three together are
    // mixed, the first two alone are not.
    for (int status : {1, 1, 4})
      exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdstitlocacao, qtitem, qtsaldo) values (1, " +
           std::to_string(++i) + ", 7, " + std::to_string(status) + ", 1, 0)");
  }
  // The kept search instances go first, while the data module and the script they may use still
  // exist. Both are members of this fixture, so the global pointers to them are cleared before the
  // fixture is destroyed.
  void TearDown() override {
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // The last message shown, or an empty text when there was none. It is also streamed into
  // failures, so a refused step tells its reason.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  RoteiroBusca roteiro;
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(BuscasLocacao, ItemsOfOneStatusChangeTogetherAndOfTwoAreRefused) {
  // Runs twice, nested: once for the search and again for the status dialog that
  // actMudarStatusExecute opens. The cast recognises the second, fills it in and confirms it
  // before the outer call goes on.
  roteiro.passos = [&](QDialog& d) {
    if (auto* m = qobject_cast<ui::view::Tfrmmudaretapa*>(&d)) {
      m->cbx()->setCurrentIndex(m->cbx()->findText("Manual"));
      m->memdsjutificativa()->setPlainText("conferido");
      m->btnok()->click();
      return d.result();
    }
    auto& f = dynamic_cast<ui::view::TfrmLocalizarLocacao&>(d);
    f.escolherItens(true);
    f.btnFindClick();
    EXPECT_EQ(ultima(), "É obrigatório o preenchimento de algum critério para realizar a consulta.");
    d.findChild<QLineEdit*>("edtcdcliente")->setText("1");
    f.btnFindClick();
    auto& q = f.modelo().query();
    EXPECT_EQ(q.recordCount(), 3) << ultima();
    auto* grade = f.gradeItens();
    auto* v = grade->view();
    v->selectAll();
    f.actMudarStatusExecute();
    EXPECT_EQ(ultima(), "Selecione somente Locação com o mesmo status.");
    // The refusal must also leave the rows alone: status 3, which "Manual" gives further down, is
    // still on no item.
    EXPECT_EQ(getInt("select count(*) from itlocacao where cdempresa = 1 and cdstitlocacao = 3"), 0);
    // The two open items alone.
    v->clearSelection();
    // The query's order is not assumed to be the grid's, so each record's row is looked up through
    // its bookmark. Select without Clear adds to the selection, which keeps both rows chosen.
    for (q.first(); !q.eof(); q.next())
      if (q.field("cdstitlocacao").asInt64() == 1)
        v->selectionModel()->select(v->model()->index(grade->model().rowOf(q.bookmark()), 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.actMudarStatusExecute();
    EXPECT_EQ(getInt("select count(*) from itlocacao where cdempresa = 1 and cdstitlocacao = 3"), 2) << ultima();
    // The other return gives an int and a lambda must deduce one type, so the enumerator is turned
    // into an int here.
    return int{QDialog::Rejected};
  };
  ui::view::LocalizarLocacao();
  // A caller that fixes another customer is shown that customer by name and is
  // not offered the rentals found for the first one.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 2, 'BETA OBRAS')");
  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarLocacao&>(d);
    EXPECT_FALSE(d.findChild<QLineEdit*>("edtcdcliente")->isEnabled());
    EXPECT_EQ(d.findChild<QLabel*>("lblnmcliente")->text(), QStringLiteral("BETA OBRAS"));
    EXPECT_FALSE(f.modelo().query().active());
    EXPECT_FALSE(f.btnOk()->isEnabled());
    return int{QDialog::Rejected};
  };
  // A rejected search chooses no rental and returns 0.
  EXPECT_EQ(ui::view::LocalizarLocacao(2), 0);
}

TEST_F(BuscasLocacao, TheEquipmentBalanceColoursAndNovoChoosesTheNewEquipment) {
  roteiro.passos = [&](QDialog& d) {
    // The quick form is a child widget of the dialog that shows it, so it is searched for inside d
    // instead of casting d. When the search itself is first shown there is none, and the steps
    // below run.
    if (auto* novo = d.findChild<orvane::services::view::TfrmNovoEquipamento*>()) {
      EXPECT_EQ(novo->qry().field("cdtpequipamento").asInt64(), 1) << "the type chosen in the search";
      novo->qry().field("nuserie").setString("B-9");
      novo->findChild<QAction*>("actsalvar")->trigger();
      // Saving must close the quick form as accepted by itself; the script never accepts it.
      EXPECT_EQ(d.result(), QDialog::Accepted) << ultima();
      return d.result();
    }
    auto& f = dynamic_cast<ui::view::TfrmLocalizarEquipamento&>(d);
    // Ctrl+L empties the first quantity.
    auto* qtd = d.findChild<QDoubleSpinBox*>("edtqtitemi");
    // ASSERT_NE returns nothing and cannot be used in a lambda that returns an int, hence
    // EXPECT_NE followed by a test of the pointer.
    EXPECT_NE(qtd, nullptr);
    if (qtd) {
      qtd->setValue(5);
      // A widget receives the keyboard focus only in the active window, so the window is activated
      // before setFocus and the key press.
      QApplication::setActiveWindow(&d);
      qtd->setFocus();
      QTest::keyClick(qtd, Qt::Key_L, Qt::ControlModifier);
      EXPECT_EQ(qtd->value(), 0);
    }
    d.findChild<QLineEdit*>("edtnuserie")->setText("b-");
    f.btnFindClick();
    auto& q = f.modelo().query();
    EXPECT_EQ(q.recordCount(), 3) << ultima();
    // 3 blue and bold, 0 red and bold, -1 plain.
    auto& modelo = f.grd()->model();
    // A missing column gives a negative index; the loop condition then skips the style checks
    // after this one failure.
    const int coluna = modelo.columnOf("QTSALDO");
    EXPECT_GE(coluna, 0);
    for (q.first(); coluna >= 0 && !q.eof(); q.next()) {
      const double saldo = q.field("qtsaldo").asDouble();
      SCOPED_TRACE(saldo);
      const auto estilo = modelo.cellStyle(modelo.rowOf(q.bookmark()), coluna);
      if (saldo > 0) {
        // The colour value keeps blue in its high byte and red in its low one: 0xFF0000 is blue
        // here and 0x0000FF red.
        EXPECT_EQ(estilo.color, std::optional<unsigned>{0xFF0000u});
      }
      if (saldo == 0) {
        EXPECT_EQ(estilo.color, std::optional<unsigned>{0x0000FFu});
      }
      // 3 and 0 are bold and -1 is not. For -1 the colour is left unchecked.
      EXPECT_EQ(estilo.bold, saldo >= 0);
    }
    // "&Novo" with the type chosen in the search.
    auto* tipo = d.findChild<QComboBox*>("cbxcdtpequipamento");
    tipo->setCurrentIndex(tipo->findData(QVariant::fromValue<qlonglong>(1)));
    // Opens the quick form, so this script is entered again and saves B-9 before the call returns.
    // The search's own result is then whatever "&Novo" left in it.
    f.btnNovoClick();
    return d.result();
  };
  const std::string escolhidos = ui::view::LocalizarEquipamentosTexto("", true, false);
  // The fixture used codes 1 to 3, so a highest code above 3 is the row just saved. The search
  // must return that code alone, with no other equipment beside it.
  const std::int64_t novo = getInt("select max(cdequipamento) from equipamento where cdempresa = 1");
  EXPECT_GT(novo, 3);
  EXPECT_EQ(escolhidos, std::to_string(novo));
}

}  // namespace
