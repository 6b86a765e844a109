// The generic table editor's grid as the field catalogue describes it, over a
// database copy with real `campo` and `tabelacampopropriedade` rows: a lookup
// column, a money column, a date column, an upper-case name and a column the
// cursor passes over.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/errors.h"
#include "persistence/model/main.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dlttabela.h"

namespace orvane::uitest {
namespace {

class GradeCatalogo : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 5, 'RAPIDO')");
    exec("insert into tptransportadoravale (cdempresa, cdtptransportadoravale, nmtptransportadoravale) "
         "values (1, 1, 'COMBUSTIVEL')");
    exec("insert into sttransportadoravale (cdsttransportadoravale, nmsttransportadoravale) values (1, 'ABERTO')");
    exec("insert into sttransportadoravale (cdsttransportadoravale, nmsttransportadoravale) values (2, 'BAIXADO')");
    exec("insert into transportadoravale (cdempresa, cdtransportadoravale, cdtransportadora, cdtptransportadoravale, "
         "cdsttransportadoravale, vlvalor, vlsaldo, dtemissao) values (1, 1, 5, 1, 2, 1234.5, 10, '2026-03-10')");
    // The catalogue: the status edits through the list of its table (920),
    // the value as money, the issue date with a date editor, the balance
    // takes no focus.
    const std::int64_t tabela = getInt("select cdtabela from tabela where nmtabela='TRANSPORTADORAVALE'");
    ASSERT_EQ(tabela, 917);
    int n = 0;
    auto propriedade = [&](const char* campoNome, int codigo, const char* valor) {
      exec("insert into tabelacampopropriedade (cdtabelacampopropriedade, cdtabela, cdcampo, cdpropriedadecampo, "
           "vlpropriedadecampo) values (:k, :t, :c, :p, :v)",
           {{"k", 9000 + ++n}, {"t", tabela}, {"c", campo(campoNome)}, {"p", codigo}, {"v", std::string(valor)}});
    };
    propriedade("cdsttransportadoravale", 5, "TcxLookupComboBoxProperties");
    propriedade("cdsttransportadoravale", 7, "920");
    propriedade("vlvalor", 5, "TcxCurrencyEditProperties");
    propriedade("vlvalor", 8, "R$ ,0.00;-R$ ,0.00");
    propriedade("dtemissao", 5, "TcxDateEditProperties");
    propriedade("vlsaldo", 1, "FALSE");
  }
  void TearDown() override {
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // The catalogue row of a field, added when the catalogue has none.
  std::int64_t campo(const std::string& nome) {
    std::int64_t cd = getInt("select cdcampo from campo where nmcampo=:n", {{"n", nome}});
    if (cd == 0) {
      cd = getInt("select coalesce(max(cdcampo), 0) + 1 from campo");
      exec("insert into campo (cdcampo, nmcampo, nmdisplay) values (:c, :n, :n)", {{"c", cd}, {"n", nome}});
    }
    return cd;
  }
  persistence::Tdtmmain dtm;
};

TEST_F(GradeCatalogo, ListsMoneyDatesAndFocusFollowTheCatalogue) {
  QWidget host;
  QWidget* f = ui::view::AbrirFrmTabela(&host, "transportadoravale");
  ASSERT_TRUE(f) << (person.messages().empty() ? "" : person.messages().back().text);
  auto* grade = f->findChild<ui::view::TabelaGrade*>();
  ASSERT_TRUE(grade);
  host.resize(1200, 500);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  platform::widgets::DataGrid& g = *grade->grd();
  const auto& m = g.model();
  const int st = m.columnOf("cdsttransportadoravale"), vl = m.columnOf("vlvalor"), dt = m.columnOf("dtemissao"),
            saldo = m.columnOf("vlsaldo");
  ASSERT_GE(st, 0);
  ASSERT_EQ(g.rows().rowCount(), 1);

  // The lookup shows the list's text and edits with a drop-down of the list.
  EXPECT_EQ(g.rows().index(0, st).data(Qt::DisplayRole).toString(), "BAIXADO");
  platform::widgets::GridView* v = g.view();
  v->setCurrentIndex(g.rows().index(0, st));
  v->edit(g.rows().index(0, st));
  auto* box = v->findChild<QComboBox*>();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->currentText(), "BAIXADO");
  box->setCurrentIndex(box->findText("ABERTO"));
  v->itemDelegate()->setModelData(box, v->model(), g.rows().index(0, st));
  v->itemDelegate()->destroyEditor(box, g.rows().index(0, st));
  EXPECT_EQ(grade->modelo().dados().field("cdsttransportadoravale").asInteger(), 1);

  // Money: its display format, and a number editor with two decimals.
  EXPECT_EQ(g.rows().index(0, vl).data(Qt::DisplayRole).toString(), "R$ 1.234,50");
  v->setCurrentIndex(g.rows().index(0, vl));
  v->edit(g.rows().index(0, vl));
  auto* money = v->findChild<QDoubleSpinBox*>();
  ASSERT_TRUE(money);
  EXPECT_EQ(money->decimals(), 2);
  EXPECT_EQ(money->prefix(), "R$ ");
  EXPECT_DOUBLE_EQ(money->value(), 1234.5);
  money->setValue(99.9);
  v->itemDelegate()->setModelData(money, v->model(), g.rows().index(0, vl));
  v->itemDelegate()->destroyEditor(money, g.rows().index(0, vl));
  EXPECT_EQ(grade->modelo().dados().field("vlvalor").asCurrency(), core::Currency::fromRaw(999000));
  EXPECT_EQ(g.rows().index(0, vl).data(Qt::DisplayRole).toString(), "R$ 99,90");

  // The date edits with a date editor.
  v->setCurrentIndex(g.rows().index(0, dt));
  v->edit(g.rows().index(0, dt));
  auto* data = v->findChild<QDateEdit*>();
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->calendarPopup());
  EXPECT_EQ(data->date(), QDate(2026, 3, 10));
  data->setDate(QDate(2026, 4, 1));
  v->itemDelegate()->setModelData(data, v->model(), g.rows().index(0, dt));
  v->itemDelegate()->destroyEditor(data, g.rows().index(0, dt));
  EXPECT_EQ(grade->modelo().dados().field("dtemissao").asDate(), core::Date::fromCivil(2026, 4, 1));

  // The name is typed in upper case.
  const int nm = m.columnOf("nmtransportadoravale");
  ASSERT_GE(nm, 0);
  v->setCurrentIndex(g.rows().index(0, nm));
  v->edit(g.rows().index(0, nm));
  QLineEdit* nome = nullptr;
  QStringList editores;
  for (QLineEdit* e : v->findChildren<QLineEdit*>()) {
    editores << e->objectName();
    if (e->objectName().compare("upper_nmtransportadoravale", Qt::CaseInsensitive) == 0) nome = e;
  }
  ASSERT_TRUE(nome) << editores.join(",").toStdString();
  nome->clear();
  QTest::keyClicks(nome, "vale diesel");
  EXPECT_EQ(nome->text(), "VALE DIESEL");
  v->itemDelegate()->setModelData(nome, v->model(), g.rows().index(0, nm));
  v->itemDelegate()->destroyEditor(nome, g.rows().index(0, nm));
  EXPECT_EQ(grade->modelo().dados().field("nmtransportadoravale").asString(), "VALE DIESEL");

  // The balance takes no focus: the cursor passes over it, and it is not edited.
  ASSERT_GE(saldo, 0);
  EXPECT_FALSE(m.column(saldo).focusable);
  EXPECT_FALSE(g.rows().flags(g.rows().index(0, saldo)) & Qt::ItemIsEditable);
  QHeaderView* h = v->horizontalHeader();
  ASSERT_EQ(h->visualIndex(saldo), h->visualIndex(vl) + 1) << "the balance sits right of the value";
  v->setCurrentIndex(g.rows().index(0, vl));
  v->setFocus();
  QTest::keyClick(v, Qt::Key_Right);
  EXPECT_EQ(v->currentIndex().column(), h->logicalIndex(h->visualIndex(saldo) + 1));
  QTest::keyClick(v, Qt::Key_Left);
  EXPECT_EQ(v->currentIndex().column(), vl);
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(g.rows().index(0, saldo)).center());
  EXPECT_NE(v->currentIndex().column(), saldo) << "a click lands beside it";
  EXPECT_EQ(v->currentIndex().row(), 0);

  // A row being typed, without its name yet, leaves no dash behind in the
  // title line.
  auto* titulo = f->findChild<QLabel*>("pnl");
  ASSERT_TRUE(titulo);
  grade->modelo().dados().cancel();
  grade->modelo().dados().append();
  QApplication::processEvents();
  EXPECT_FALSE(titulo->text().trimmed().endsWith('-')) << titulo->text().toStdString();
  grade->modelo().dados().cancel();
}

// The operations `restricaooperacaoregistro` forbids for a table are gone from
// its grid (the actions hidden, the grid's own Insert and Delete doing
// nothing); without rows every operation is there. A `nucor` column is a
// colour chosen by name: it shows the name and stores the colour's value.
TEST_F(GradeCatalogo, RestrictionsRemoveTheirOperationsAndNucorIsAColourChosenByName) {
  exec("update stcondpagto set nucor = 255");
  const std::int64_t linhas = getInt("select count(*) from stcondpagto");
  ASSERT_GT(linhas, 0);
  const std::int64_t tabela = getInt("select cdtabela from tabela where nmtabela='STCONDPAGTO'");
  ASSERT_GT(tabela, 0);
  exec("insert into restricaooperacaoregistro (cdrestricaooperacaoregistro, cdtabela, cdtpoperacaoregistro) "
       "values (1, :t, 1)", {{"t", tabela}});
  exec("insert into restricaooperacaoregistro (cdrestricaooperacaoregistro, cdtabela, cdtpoperacaoregistro) "
       "values (2, :t, 2)", {{"t", tabela}});
  {
    QWidget host;
    QWidget* f = ui::view::AbrirFrmTabela(&host, "stcondpagto");
    ASSERT_TRUE(f) << (person.messages().empty() ? "" : person.messages().back().text);
    auto* grade = f->findChild<ui::view::TabelaGrade*>();
    ASSERT_TRUE(grade);
    host.resize(1000, 400);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_FALSE(grade->actinserir()->isVisible());
    EXPECT_FALSE(grade->actexcluir()->isVisible());
    EXPECT_TRUE(grade->actgravar()->isVisible()) << "rows can still be changed";
    platform::widgets::DataGrid& g = *grade->grd();
    platform::db::Dataset& ds = grade->modelo().dados();
    platform::widgets::GridView* v = g.view();
    v->setFocus();
    v->setCurrentIndex(g.rows().index(static_cast<int>(linhas) - 1, 0));
    QTest::keyClick(v, Qt::Key_Insert);
    QTest::keyClick(v, Qt::Key_Down);
    EXPECT_EQ(g.rows().rowCount(), linhas) << "no row inserted";
    EXPECT_FALSE(ds.editing());
    ds.first();
    const std::int64_t primeira = ds.field("cdstcondpagto").asInt64();
    EXPECT_THROW(ds.deleteRecord(), core::Abort);
    EXPECT_EQ(getInt("select count(*) from stcondpagto"), linhas) << "no row deleted";

    const int cor = g.model().columnOf("nucor");
    ASSERT_GE(cor, 0);
    EXPECT_EQ(g.model().column(cor).editor, platform::widgets::Editor::Color);
    EXPECT_EQ(g.rows().index(0, cor).data(Qt::DisplayRole).toString(), "red");
    v->setCurrentIndex(g.rows().index(0, cor));
    v->edit(g.rows().index(0, cor));
    auto* box = v->findChild<QComboBox*>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentText(), "red");
    // With ORVANE_SCREENSHOT_DIR set, the grid with the colour list open as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      host.resize(1366, 768);
      host.grab().save(QString::fromUtf8(dir) + "/tabela-cor.png");
      box->showPopup();
      box->view()->window()->grab().save(QString::fromUtf8(dir) + "/tabela-cor-lista.png");
      box->hidePopup();
    }
    box->setCurrentIndex(box->findText("blue"));
    v->itemDelegate()->setModelData(box, v->model(), g.rows().index(0, cor));
    v->itemDelegate()->destroyEditor(box, g.rows().index(0, cor));
    grade->actgravar()->trigger();
    EXPECT_EQ(getInt("select nucor from stcondpagto where cdstcondpagto=:c", {{"c", primeira}}), 0xFF0000);
  }
  exec("delete from restricaooperacaoregistro");
  QWidget host;
  QWidget* f = ui::view::AbrirFrmTabela(&host, "stcondpagto");
  auto* grade = f ? f->findChild<ui::view::TabelaGrade*>() : nullptr;
  ASSERT_TRUE(grade);
  EXPECT_TRUE(grade->actinserir()->isVisible());
  EXPECT_TRUE(grade->actexcluir()->isVisible());
}

}  // namespace
}  // namespace orvane::uitest
