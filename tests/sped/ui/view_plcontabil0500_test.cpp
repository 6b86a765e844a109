// The 0500 chart form offscreen, opened from its main-window registration: an
// account without a name is refused, a new one with two CFOP rows (one typed,
// one from the CFOP search) is saved with a generated code and both rows.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <memory>

#include "session/view/formularios.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "sped/ui/view/formularios.h"
#include "sped/ui/view/plcontabil0500.h"
#include "tests/ui/fixture.h"
#include "ui/record/view/cadastro.h"

namespace orvane::uitest {
namespace {

using State = platform::db::Dataset::State;

// The form is opened directly, so there is no dialog driver. The fixture's `busca` stands in for
// the search: codigos holds the answers to give and chamadas records the requests.
class PlanoContas0500 : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    sped::view::registerForms();
  }
  void TearDown() override {
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  persistence::Tdtmmain dtm;
};

TEST_F(PlanoContas0500, ANewAccountIsSavedWithItsCfopRows) {
  const auto* r = app::view::moduleForm("actplcontabil0500");
  ASSERT_NE(r, nullptr);
  // criar(nullptr) gives a form without a Qt parent, so the unique_ptr has to own it. The cast
  // yields null for a form of another class, which the next check catches.
  std::unique_ptr<sped::view::TfrmPlContabil0500> f(dynamic_cast<sped::view::TfrmPlContabil0500*>(r->criar(nullptr)));
  ASSERT_NE(f, nullptr);
  f->resize(1366, 768);
  f->show();
  f->acao("actnovo")->trigger();
  ASSERT_EQ(f->qry().state(), State::Insert) << ultima();
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "nome é um campo obrigatório.");
  EXPECT_EQ(getInt("select count(*) from plcontabil0500"), 0);

  // Values go straight into the dataset fields, not through the controls. The name is filled
  // first, so the next save gets past it and stops at the account's code.
  f->qry().field("nmplcontabil0500").setString("RECEITA DE VENDAS");
  f->qry().field("cdtpplcontabil0500").setString("04");
  f->qry().field("tpindcta").setString("A");
  // What register 0500 carries is asked for too: the account's code, the
  // field of "Código da Conta" (the code the files report).
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "código da conta é um campo obrigatório.");
  {
    // Since the test fills dsconta through the dataset, this makes sure that the form also has a
    // control bound to it.
    QWidget* codigo = orvane::ui::view::registro::controleDoCampo(f.get(), "dsconta");
    ASSERT_NE(codigo, nullptr);
  }
  f->qry().field("dsconta").setString("3.1.01");
  EXPECT_EQ(getInt("select count(*) from plcontabil0500"), 0);
  // The title has no code yet while the account is unsaved. After saving, the same label shows the
  // code before the name.
  EXPECT_EQ(f->findChild<QLabel*>("pnl")->text().toStdString(), "Plano Contas 0500 PIS/COFINS - RECEITA DE VENDAS");
  platform::db::Query& it = f->qryitplcontabil0500();
  it.append();
  it.field("cdcfop").setInt64(5102);
  it.post();
  // Queues the code that the search will return. The post after the action has no append before
  // it, so the action itself opens the second row and puts 6102 in it.
  busca.codigos.push_back(6102);
  f->findChild<QAction*>("actlocalizarcfop")->trigger();
  EXPECT_EQ(busca.chamadas.back(), "Localizar cfop ");
  it.post();
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) f->grab().save(QString::fromUtf8(dir) + "/plcontabil0500.png");
  f->acao("actsalvar")->trigger();
  // Back in Browse means that the save went through. If it did not, the last message shown
  // explains why.
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  const std::int64_t cd = f->qry().field("cdplcontabil0500").asInt64();
  EXPECT_GT(cd, 0) << "a code from the generator";
  EXPECT_EQ(getStr("select nmplcontabil0500 from plcontabil0500 where cdempresa=1 and cdplcontabil0500=" +
                   std::to_string(cd)),
            "RECEITA DE VENDAS");
  // The test sets no date, so "hoje" shows that the program filled dtplcontabil0500 with the
  // current day.
  EXPECT_EQ(getStr("select dsconta || '|' || cdtpplcontabil0500 || '|' || tpindcta || '|' || "
                   "iif(dtplcontabil0500 = current_date, 'hoje', 'nao') from plcontabil0500 where "
                   "cdempresa=1 and cdplcontabil0500=" + std::to_string(cd)),
            "3.1.01|04|A|hoje")
      << "the code typed in \"Código da Conta\" is the account's code";
  // Both rows were posted before the account was saved, so finding them by its code proves that
  // they carry the generated one. The inner ordering fixes the sequence of the list.
  EXPECT_EQ(getStr("select list(cdcfop, ',') from (select cdcfop from itplcontabil0500 where cdempresa=1 and "
                   "cdplcontabil0500=" +
                   std::to_string(cd) + " order by cdcfop)"),
            "5102,6102");
  EXPECT_EQ(f->findChild<QLabel*>("pnl")->text().toStdString(),
            "Plano Contas 0500 PIS/COFINS " + std::to_string(cd) + " - RECEITA DE VENDAS");
}

}  // namespace
}  // namespace orvane::uitest
