// The answer-type form offscreen over a real database copy.
#include <QAction>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/view/formularios.h"
#include "masterdata/answers/view/tpresposta.h"
#include "masterdata/customers/view/cliente.h"
#include "tests/masterdata/view_fixture.h"

namespace {

using State = db::Dataset::State;

// Its own suite: the shared fixture lives in an anonymous namespace of each file.
class FormularioTpResposta : public FormulariosPessoa {};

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

}  // namespace
