// The approval-type form offscreen: users and groups listed before the first
// save are written with the type; codes that do not exist are refused.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "purchasing/approval/view/tpaprovacao.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/road/robo.h"
#include "platform/widgets/datagrid.h"

namespace {

namespace db = orvane::platform::db;
using orvane::purchasing::view::Tfrmtpaprovacao;
using State = db::Dataset::State;

// Runs the form on a data module opened over the same database file that exec, getInt and getStr
// use, so what the form saves can be read back by SQL. The module is registered by address and has
// to be taken back before the fixture goes.
class FormularioTpAprovacao : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    // The one group that exists for certain in these tests; code 99, used for the refusals, is
    // expected to be absent.
    exec("insert into grupos (cdgrupos, nmgrupos) values (30, 'DIRETORIA')");
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // The action is looked up by object name. When it is missing the test fails, but only this
  // helper returns early.
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(FormularioTpAprovacao, AUserAndAGroupAddedBeforeTheFirstSaveAreWrittenWithTheType) {
  Tfrmtpaprovacao f;
  f.show();
  executar(f, "actnovo");
  ASSERT_EQ(f.qry().state(), State::Insert) << ultima();
  f.qry().field("nmtpaprovacao").setString("GERENCIA");
  EXPECT_EQ(f.findChild<QLabel*>("pnl")->text().toStdString(), "Tipo Aprovação - GERENCIA")
      << "the code -1 of a type not saved yet is not shown";
  f.qry().field("cdtpprocessointerno").setInt64(1);
  f.qry().field("vlfim").setDouble(5000);
  executar(f, "acttpaprovacaousuariosinserir");
  ASSERT_EQ(f.qryusuarios().state(), State::Insert) << ultima();
  // The user's row carries the same provisional code as the type. Once the save gives the type its
  // final code, the row has to follow it, which the counts by cd check at the end.
  EXPECT_EQ(f.qryusuarios().field("cdtpaprovacao").asInt64(), f.qry().field("cdtpaprovacao").asInt64());
  f.qryusuarios().field("cdusuario").setInt64(1);
  // Setting the code looks up the user and fills in the name at once, before the row is posted.
  EXPECT_FALSE(f.qryusuarios().field("nmusuario").asString().empty());
  f.qryusuarios().post();
  // Unlike the user's row, the group's row is never posted here, so the save also has to take in a
  // row still being typed.
  executar(f, "acttpaprovacaogruposinserir");
  f.qrygrupos().field("cdgrupos").setInt64(30);
  EXPECT_EQ(f.qrygrupos().field("nmgrupos").asString(), "DIRETORIA");
  EXPECT_EQ(getInt("select count(*) from tpaprovacao"), 0) << "nothing written before the save";
  executar(f, "actsalvar");
  ASSERT_EQ(f.qry().state(), State::Browse) << ultima();
  // Read only after the save, when the provisional code has been replaced by the one stored.
  const std::int64_t cd = f.qry().field("cdtpaprovacao").asInt64();
  EXPECT_EQ(getStr("select nmtpaprovacao from tpaprovacao where cdempresa=1 and cdtpaprovacao=:c", {{"c", cd}}),
            "GERENCIA");
  EXPECT_EQ(getInt("select count(*) from tpaprovacaousuarios where cdtpaprovacao=:c and cdusuario=1", {{"c", cd}}), 1);
  EXPECT_EQ(getInt("select count(*) from tpaprovacaogrupos where cdtpaprovacao=:c and cdgrupos=30", {{"c", cd}}), 1);
  EXPECT_EQ(f.findChild<QLabel*>("pnl")->text().toStdString(), "Tipo Aprovação " + std::to_string(cd) + " - GERENCIA");
  auto* fim = f.findChild<QLineEdit*>("edtvlfim");
  ASSERT_NE(fim, nullptr);
  EXPECT_TRUE(fim->text().startsWith(QStringLiteral("R$"))) << "the range is shown in reais: " << fim->text().toStdString();
}

// By hand: "Novo" on the tool bar, the name and the final value typed, the
// process chosen in its list, a user's code typed into a new row of
// "Usuários" and a group's into "Grupos", "Salvar" clicked.
TEST_F(FormularioTpAprovacao, ATypeTypedByHandWithAUserAndAGroup) {
  namespace robo = orvane::roadtest;
  Tfrmtpaprovacao f;
  f.resize(1366, 768);
  f.show();
  ASSERT_TRUE(robo::clicarAcao(&f, "actnovo"));
  // Typed in lower case on purpose: the stored name is expected as COMPRAS.
  robo::digitar(f.findChild<QLineEdit*>("edtnmtpaprovacao"), QStringLiteral("compras"));
  auto* processo = f.findChild<QComboBox*>("cbxcdtpprocessointerno");
  ASSERT_NE(processo, nullptr);
  ASSERT_GT(processo->count(), 1) << "the internal processes are listed";
  // The second entry is taken by its position, whatever process it names, which is why more than
  // one entry is required above.
  ASSERT_TRUE(robo::escolher(processo, processo->itemText(1)));
  robo::digitar(f.findChild<QLineEdit*>("edtvlfim"), QStringLiteral("5000"));
  // Each tuple gives a grid, its code column and the code to type. User 1 comes with the database
  // copy, while group 30 was inserted by SetUp.
  for (auto [grade, campo, codigo] : {std::tuple{"grdtpaprovacaousuarios", "cdusuario", "1"},
                                      std::tuple{"grdtpaprovacaogrupos", "cdgrupos", "30"}}) {
    auto* g = f.findChild<orvane::platform::widgets::DataGrid*>(grade);
    ASSERT_NE(g, nullptr) << grade;
    // The Insert key opens the new row in the grid, so this path does not go through the insert
    // actions used in the test above.
    robo::tecla(g->view(), Qt::Key_Insert);
    EXPECT_TRUE(robo::digitarCelula(g, campo, QString::fromLatin1(codigo))) << grade;
    // Lets events still queued by the typing run before the next grid takes the keyboard.
    QApplication::processEvents();
  }
  EXPECT_EQ(f.qrygrupos().field("nmgrupos").asString(), "DIRETORIA");
  orvane::uitest::fotografar(f, "tpaprovacao");
  ASSERT_TRUE(robo::clicarAcao(&f, "actsalvar"));
  ASSERT_EQ(f.qry().state(), State::Browse) << ultima();
  const std::int64_t cd = f.qry().field("cdtpaprovacao").asInt64();
  // The 5000 typed in the currency field is stored as a plain amount with two decimals.
  EXPECT_EQ(getStr("select nmtpaprovacao || '|' || vlfim from tpaprovacao where cdtpaprovacao=:c", {{"c", cd}}),
            "COMPRAS|5000.00");
  EXPECT_EQ(getInt("select count(*) from tpaprovacaousuarios where cdtpaprovacao=:c and cdusuario=1", {{"c", cd}}), 1);
  EXPECT_EQ(getInt("select count(*) from tpaprovacaogrupos where cdtpaprovacao=:c and cdgrupos=30", {{"c", cd}}), 1);
}

TEST_F(FormularioTpAprovacao, ACodeThatDoesNotExistIsRefusedAndKeepsItsRow) {
  Tfrmtpaprovacao f;
  f.show();
  executar(f, "actnovo");
  f.qry().field("nmtpaprovacao").setString("FINANCEIRO");
  f.qry().field("cdtpprocessointerno").setInt64(2);
  // Each case holds a reference to a dataset of the form, so the form must outlive the table.
  struct Caso {
    db::Query& q;
    const char* acao;
    const char* campo;
    const char* mensagem;
  } casos[] = {
      {f.qrygrupos(), "acttpaprovacaogruposinserir", "cdgrupos", "Código 99 inexistente na tabela Grupo"},
      {f.qryusuarios(), "acttpaprovacaousuariosinserir", "cdusuario", "Código 99 inexistente na tabela Usuário"},
  };
  for (Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    executar(f, c.acao);
    // Left empty if no exception comes, which then fails the comparison with the expected message.
    std::string recusa;
    try {
      c.q.field(c.campo).setInt64(99);
    } catch (const std::exception& e) {
      recusa = e.what();
    }
    EXPECT_EQ(recusa, c.mensagem);
    EXPECT_EQ(c.q.state(), State::Insert) << "the row stays for the code to be typed again";
    // The refused row is still open; dropping it lets the next case start without a half-typed row
    // behind it.
    c.q.cancel();
  }
}

}  // namespace
