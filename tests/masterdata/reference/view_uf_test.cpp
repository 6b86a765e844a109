// The state form offscreen over a real database copy.
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "session/view/formularios.h"
#include "masterdata/customers/view/cliente.h"
#include "masterdata/reference/view/uf.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "tests/masterdata/view_fixture.h"

namespace {

using State = db::Dataset::State;

// Its own suite: the shared fixture lives in an anonymous namespace of each file.
class FormularioUF : public FormulariosPessoa {};

// From the menu: a state's rate per destination is saved with the state and
// read back; the form creates no states.
TEST_F(FormularioUF, TheStateFormSavesARatePerDestination) {
  script("UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi) VALUES (41, 'PARANA', 'PR', 19.5, 0) "
         "MATCHING (cduf);"
         "DELETE FROM uforigemdestino WHERE cduf=35;");
  ListasPrincipais listas(file);
  orvane::app::view::clearFormRegistrations();
  mv::registerForms();
  const auto* r = orvane::app::view::moduleForm("actuf");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<mv::TfrmUF> f(dynamic_cast<mv::TfrmUF*>(r->criar(nullptr)));
  ASSERT_NE(f, nullptr);
  f->show();
  ASSERT_NE(f->registro(), nullptr);
  EXPECT_FALSE(f->acao("actnovo")->isEnabled() && f->acao("actnovo")->isVisible()) << "no new states here";
  ASSERT_TRUE(f->Abrir(35)) << ultima();
  // Every edit of the header is pale yellow while it holds the focus, white after.
  for (const char* nome : {"edtcodigo", "nmuf", "sguf", "alicms", "alipi"}) {
    auto* e = f->findChild<QLineEdit*>(nome);
    ASSERT_NE(e, nullptr) << nome;
    QFocusEvent entrada(QEvent::FocusIn), saida(QEvent::FocusOut);
    QApplication::sendEvent(e, &entrada);
    EXPECT_EQ(e->palette().color(QPalette::Base), QColor(255, 255, 147)) << nome;
    QApplication::sendEvent(e, &saida);
    EXPECT_EQ(e->palette().color(QPalette::Base), QColor(255, 255, 255)) << nome;
  }
  f->acao("acteditar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Edit) << ultima();
  db::Dataset& d = f->qrydetail();
  d.append();
  d.field("cdufdestino").setInteger(41);
  d.field("alicms").setDouble(12);
  // The destination's rate reads as a rate ("12,00"), not as a bare number.
  auto* g = f->findChild<orvane::platform::widgets::DataGrid*>("grddestino");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->rows().index(0, g->model().columnOf("alicms")).data(Qt::DisplayRole).toString().toStdString(), "12,00");
  // The destination reads by its name from the shared list of states.
  EXPECT_EQ(g->rows().index(0, g->model().columnOf("cdufdestino")).data(Qt::DisplayRole).toString().toStdString(),
            "PARANA");
  // The state's own rates are typed with a comma and read back as rates.
  for (auto [campo, texto] : {std::pair{"alicms", "17,5"}, {"alipi", "2,5"}}) {
    auto* e = f->findChild<QLineEdit*>(campo);
    ASSERT_NE(e, nullptr) << campo;
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
  }
  g->setFocus();
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getInt("select count(*) from uforigemdestino where cduf=35 and cdufdestino=41 and alicms=12"), 1);
  EXPECT_EQ(getInt("select count(*) from uf where cduf=35 and alicms=17.5 and alipi=2.5"), 1);
  for (auto [campo, texto] : {std::pair{"alicms", "17,50"}, {"alipi", "2,50"}})
    EXPECT_EQ(f->findChild<QLineEdit*>(campo)->text().toStdString(), texto) << campo;
  EXPECT_EQ(d.recordCount(), 1) << "shown again after the save";
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    f->resize(1366, 768);
    QApplication::processEvents();
    f->grab().save(QString::fromUtf8(dir) + "/uf.png");
  }
}

}  // namespace
