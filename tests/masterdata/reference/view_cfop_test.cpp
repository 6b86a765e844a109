// The CFOP form offscreen over a real database copy.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QFocusEvent>
#include <QComboBox>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "session/view/formularios.h"
#include "masterdata/customers/view/cliente.h"
#include "masterdata/reference/view/cfop.h"
#include "tests/masterdata/view_fixture.h"

namespace {

using State = db::Dataset::State;

// Its own suite: the shared fixture lives in an anonymous namespace of each file.
class FormularioCfop : public FormulariosPessoa {};

// From the menu: DIFAL is saved only on interstate outputs; after the save
// the session's cached CFOP list answers with the new value.
TEST_F(FormularioCfop, TheCfopFormAllowsDifalOnlyOnInterstateOutputs) {
  // By the CFOP table, the first digit sets the kind of output: 5 inside the state, 6 to another
  // state, 7 abroad. The "matching" clause updates or inserts, so the start is the same whether or
  // not the copy has the code, and bodifal begins at "N" so that a later "S" can only come from
  // the form.
  for (int cd : {5102, 6101, 7101})
    exec("update or insert into cfop (cdcfop, nmcfop, bodifal) values (" + std::to_string(cd) + ", 'CFOP " +
         std::to_string(cd) + "', 'N') matching (cdcfop)");
  orvane::app::view::clearFormRegistrations();
  mv::registerForms();
  const auto* r = orvane::app::view::moduleForm("actCFOP");
  ASSERT_NE(r, nullptr);
  // Created without a parent, so the unique_ptr is its only owner; the cast gives null if the
  // factory makes another kind of form.
  std::unique_ptr<mv::Tfrmcfop> f(dynamic_cast<mv::Tfrmcfop*>(r->criar(nullptr)));
  ASSERT_NE(f, nullptr);
  f->show();
  ASSERT_NE(f->registro(), nullptr);
  // A refused save leaves the dataset in Edit with the "S" still typed, so each round cancels
  // before the next Abrir and then checks that the row kept its "N".
  for (int cd : {5102, 7101}) {
    ASSERT_TRUE(f->Abrir(cd)) << ultima();
    f->acao("acteditar")->trigger();
    ASSERT_EQ(f->qry().state(), State::Edit) << ultima();
    f->qry().field("bodifal").setString("S");
    f->acao("actsalvar")->trigger();
    EXPECT_EQ(ultima(), "Não é permitido Difal neste CFOP.") << cd;
    EXPECT_EQ(f->qry().state(), State::Edit) << cd;
    f->acao("actcancelar")->trigger();
    EXPECT_EQ(getStr("select bodifal from cfop where cdcfop=" + std::to_string(cd)), "N") << cd;
  }
  ASSERT_TRUE(f->Abrir(6101)) << ultima();
  f->acao("acteditar")->trigger();
  f->qry().field("bodifal").setString("S");
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select bodifal from cfop where cdcfop=6101"), "S");
  EXPECT_EQ(ultima(), "Para aplicar as alterações ao sistema é necessário fechá-lo e abrí-lo novamente.");
  QWidget* nome = f->findChild<QWidget*>("nmcfop");
  ASSERT_NE(nome, nullptr);
  // QWidget::focusWidget gives the form's own focus child even when the window is not active,
  // which is why it works offscreen.
  ASSERT_NE(f->focusWidget(), nullptr);
  EXPECT_NE(f->focusWidget(), nome) << "the focus goes on past the name";
  EXPECT_NE(f->focusWidget(), f->edtcodigo());
  // The select above proves the row; this asks the list held in memory, which a write to the table
  // does not change by itself.
  EXPECT_TRUE(sessao->cfop.bodifal(6101)) << "the cached list read again";
  // The box in use pale yellow, white when left.
  for (QWidget* e : {nome, static_cast<QWidget*>(f->edtcodigo())}) {
    // sendEvent delivers at once, so the palette can be read on the next line without any real
    // change of focus.
    QFocusEvent entrada(QEvent::FocusIn), saida(QEvent::FocusOut);
    QApplication::sendEvent(e, &entrada);
    EXPECT_EQ(e->palette().color(QPalette::Base), QColor(255, 255, 147)) << e->objectName().toStdString();
    QApplication::sendEvent(e, &saida);
    EXPECT_EQ(e->palette().color(QPalette::Base), QColor(255, 255, 255)) << e->objectName().toStdString();
  }
}

// The situation rows, keyed by the situation's own number, are chosen by the
// situation's name in both regimes; the order switch has its two rows.
TEST_F(FormularioCfop, SituationRowsShowTheSituationName) {
  // Both ICMS columns hold "00", so their two boxes must show the same text.
  exec("update or insert into cfop (cdcfop, nmcfop, nusticms, nusticmssimples, nustipisimples, bopedido) "
       "values (6101, 'CFOP 6101', '00', '00', '50', 'S') matching (cdcfop)");
  ListasPrincipais listas(file);
  orvane::app::view::clearFormRegistrations();
  mv::registerForms();
  std::unique_ptr<mv::Tfrmcfop> f(dynamic_cast<mv::Tfrmcfop*>(orvane::app::view::moduleForm("actCFOP")->criar(nullptr)));
  ASSERT_NE(f, nullptr);
  f->show();
  ASSERT_TRUE(f->Abrir(6101)) << ultima();
  const QString icms = QString::fromStdString(getStr("select nusticms || ' - ' || nmsticms from sticms where nusticms='00'"));
  const QString ipi = QString::fromStdString(getStr("select nustipi || ' - ' || nmstipi from stipi where nustipi='50'"));
  // An empty expected text would match an empty box and the comparisons below would prove nothing.
  ASSERT_FALSE(icms.isEmpty());
  for (const char* campo : {"nusticms", "nusticmssimples"}) {
    auto* c = f->findChild<QComboBox*>(campo);
    ASSERT_NE(c, nullptr) << campo;
    EXPECT_EQ(c->currentText(), icms) << campo;
  }
  auto* c = f->findChild<QComboBox*>("nustipisimples");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->currentText(), ipi);
  f->resize(1366, 768);
  foto(*f, "cfop");
  const auto areas = f->findChildren<QScrollArea*>();
  if (!areas.isEmpty() && areas.back()->widget()) foto(*areas.back()->widget(), "cfop-linhas");
  // Two boxes share this object name, and findChild would return just one of them, so both are
  // collected and checked against the "S" of the row.
  const auto pedido = f->findChildren<QCheckBox*>("bopedido");
  ASSERT_EQ(pedido.size(), 2);
  for (QCheckBox* b : pedido) EXPECT_TRUE(b->isChecked());
}

}  // namespace
