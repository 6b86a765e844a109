// The answer-type form offscreen over a real database copy.
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "session/view/formularios.h"
#include "masterdata/answers/view/listaresposta.h"
#include "masterdata/answers/view/tpresposta.h"
#include "masterdata/customers/view/cliente.h"
#include "tests/masterdata/view_fixture.h"

namespace {

using State = db::Dataset::State;

// Its own suite: the shared fixture lives in an anonymous namespace of each file.
class FormularioTpResposta : public FormulariosPessoa {};

// The code is entered with its text selected; code and name are pale yellow
// while in use and white when left.
void coresDoCabecalho(QWidget& form, const char* nome) {
  auto* cd = form.findChild<QLineEdit*>("edtcodigo");
  ASSERT_NE(cd, nullptr);
  cd->setText("123");
  cd->deselect();
  for (QWidget* e : {static_cast<QWidget*>(cd), form.findChild<QWidget*>(nome)}) {
    ASSERT_NE(e, nullptr);
    QFocusEvent entrada(QEvent::FocusIn), saida(QEvent::FocusOut);
    QApplication::sendEvent(e, &entrada);
    EXPECT_EQ(e->palette().color(QPalette::Base), QColor(255, 255, 147)) << e->objectName().toStdString();
    if (e == cd) {
      EXPECT_EQ(cd->selectedText().toStdString(), "123");
    }
    QApplication::sendEvent(e, &saida);
    EXPECT_EQ(e->palette().color(QPalette::Base), QColor(255, 255, 255)) << e->objectName().toStdString();
  }
  cd->clear();
}

// From the menu: a type without answers is refused; with one it is saved,
// its answer under the type's new code and company.
TEST_F(FormularioTpResposta, AnAnswerTypeNeedsItsAnswers) {
  orvane::app::view::clearFormRegistrations();
  mv::registerForms();
  const auto* r = orvane::app::view::moduleForm("acttpresposta");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<mv::TfrmTpResposta> f(dynamic_cast<mv::TfrmTpResposta*>(r->criar(nullptr)));
  ASSERT_NE(f, nullptr);
  f->show();
  ASSERT_NE(f->registro(), nullptr);
  coresDoCabecalho(*f, "nmtpresposta");
  f->acao("actnovo")->trigger();
  ASSERT_EQ(f->qry().state(), State::Insert) << ultima();
  f->qry().field("nmtpresposta").setString("CONFORMIDADE");
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "resposta é um campo obrigatório.");
  EXPECT_EQ(getInt("select count(*) from tpresposta where nmtpresposta='CONFORMIDADE'"), 0);
  db::Dataset& d = f->qrydetail();
  d.append();
  d.field("nmittpresposta").setString("CONFORME");
  d.field("bopositivo").setString("S");
  d.post();
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  const std::int64_t cd = f->qry().field("cdtpresposta").asInt64();
  EXPECT_GT(cd, 0);
  EXPECT_EQ(getInt("select count(*) from ittpresposta where cdempresa=1 and cdtpresposta=" + std::to_string(cd) +
                   " and nmittpresposta='CONFORME' and bopositivo='S'"),
            1);
}

// From the menu: a new answer list shows its code at once; it is saved with
// and without answers, the answers under its code and without a company; a
// code that is no number opens nothing.
TEST_F(FormularioTpResposta, AnAnswerListHasItsCodeAtOnce) {
  orvane::app::view::clearFormRegistrations();
  mv::registerForms();
  const auto* r = orvane::app::view::moduleForm("actlistaresposta");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<mv::TfrmListaResposta> f(dynamic_cast<mv::TfrmListaResposta*>(r->criar(nullptr)));
  ASSERT_NE(f, nullptr);
  f->show();
  coresDoCabecalho(*f, "nmlistaresposta");
  f->acao("actnovo")->trigger();
  ASSERT_EQ(f->qry().state(), State::Insert) << ultima();
  const std::int64_t cd = f->qry().field("cdlistaresposta").asInt64();
  EXPECT_GT(cd, 0) << "the generated code at once";
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "nome é um campo obrigatório.");
  f->qry().field("nmlistaresposta").setString("TAMANHOS");
  db::Dataset& d = f->qrydetail();
  d.append();
  d.field("nmitlistaresposta").setString("GRANDE");
  d.post();
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  EXPECT_EQ(f->qry().field("cdlistaresposta").asInt64(), cd);
  EXPECT_EQ(getInt("select count(*) from itlistaresposta where cdlistaresposta=" + std::to_string(cd) +
                   " and nmitlistaresposta='GRANDE'"),
            1);
  f->acao("actnovo")->trigger();
  f->qry().field("nmlistaresposta").setString("VAZIA");
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(f->qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getInt("select count(*) from listaresposta where nmlistaresposta='VAZIA'"), 1);
  // A code that is no number opens nothing.
  f->edtcodigo()->setText("ABC");
  QTest::keyClick(f->edtcodigo(), Qt::Key_Return);
  EXPECT_EQ(f->qry().field("nmlistaresposta").asString(), "VAZIA");
}

}  // namespace
