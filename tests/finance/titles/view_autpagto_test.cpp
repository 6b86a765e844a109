// The payable form offscreen on a real session: the locks of a receipt's
// title and of a paid one, the due date resetting the prorogation, the save
// checks with the numbering, the delete rules, the actions that follow the
// status, the approvals signed by a second user and a title typed through
// its widgets.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/errors.h"
#include "finance/balances/model/balance_check.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/view/autpagto.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "tests/road/robo.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::finance::titulostela {
namespace {

namespace db = platform::db;
using core::Currency;

Currency reaisAp(double v) { return Currency::fromDouble(v); }

// Lets a test open the payable form on a prepared company, make titles by plain SQL, pay them
// through the balance service and read the last message shown to the user.
class TelaAutpagto : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    // The base must come first: the script needs its database and the next step its session.
    SessionFixture::SetUp();
    // Approvals are on, while accounts, cost centre and employee are off. Supplier 20 has a status
    // that accepts payables and 21 one that refuses them; receipt 8, numbered 800, serves the
    // titles that stem from a purchase.
    script(R"(
      UPDATE empresa SET boplconta='N', bocntcusto='N', boautpagtoaprovacao='S', boautpagtofuncionario='N'
        WHERE cdempresa=1;
      INSERT INTO stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo) VALUES (1, 1, 'ATIVO', 'S');
      INSERT INTO stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo) VALUES (1, 2, 'INATIVO', 'N');
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, cdstfornecedor)
        VALUES (1, 20, 'ACO FORTE', 'ACO FORTE LTDA', 'J', 1);
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, cdstfornecedor)
        VALUES (1, 21, 'PARADO', 'PARADO LTDA', 'J', 2);
      INSERT INTO entrada (cdempresa, cdentrada, nuentrada) VALUES (1, 8, 800);
    )");
    // The script changes settings in the table, so they are read again into the session the forms
    // work with.
    sessao->empresa.CarregarEmpresa(1);
  }
  void TearDown() override {
    // The signature function is installed outside the fixture and would stay in force for the next
    // test if it weren't taken away here.
    instalarAssinatura(nullptr);
    SessionFixture::TearDown();
  }
  // The two last arguments are spliced into the column list and the value list. They must name the
  // same number of entries, and each must begin with its comma. The title starts in status 1 with
  // its whole value as balance, due ten days from now.
  void autpagto(std::int32_t cd, const std::string& nu, double valor, const std::string& extra = {},
                const std::string& valores = {}) {
    exec("insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, cdfornecedor, dtemissao, dtentrada, "
         "dtvencimento, dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, vlrecebido" + extra +
             ") values (1, :c, :n, 1, 20, current_date, current_date, current_date + 10, current_date + 10, :v, :v, 0, 0" +
             valores + ")",
         {{"c", cd}, {"n", nu}, {"v", reaisAp(valor)}});
  }
  // A payment of the title through the balance service; `desconto` of it granted.
  void pagar(std::int32_t cdbaixa, std::int32_t cdautpagto, double valor, double desconto = 0) {
    TBaixa b;
    b.cdbaixa = cdbaixa;
    b.cdautpagto = cdautpagto;
    b.vlbaixa = reaisAp(valor);
    b.vldesconto = reaisAp(desconto);
    // The net amount is what really moves: a payment of 200 with a discount of 200 settles 200 and
    // moves 0.
    b.vlliquido = b.vlbaixa - b.vldesconto;
    // Taken from the database server's clock, the same source as current_date in the titles above.
    b.dtbaixa = b.dtapuracao = core::Date(persistence::session().serverTimestamp());
    // Goes through the service so that the title's settled value, balance and status are
    // recomputed with it; a bare insert would leave them as they were.
    BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); });
  }
  // Gives an empty text when nothing was shown, so a comparison fails normally instead of reading
  // the back of an empty list.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  std::unique_ptr<view::TfrmAutPagto> novoForm() {
    auto f = std::make_unique<view::TfrmAutPagto>();
    f->show();
    return f;
  }
};

TEST_F(TelaAutpagto, AReceiptsTitleKeepsItsFieldsLockedAndItsDocument) {
  // The extra column ties the title to receipt 8, and that alone makes the form treat it as a
  // purchase's title.
  autpagto(1, "800/1", 300, ", cdentrada", ", 8");
  auto f = novoForm();
  ASSERT_TRUE(f->Abrir(1));
  EXPECT_EQ(f->lbldocumento()->text(), QStringLiteral("Compra"));
  EXPECT_FALSE(f->acao("actexcluir")->isEnabled());
  EXPECT_FALSE(f->acao("actrateio")->isVisible());
  f->acao("acteditar")->trigger();
  ASSERT_TRUE(f->qry().editing());
  // The lock is checked twice: on the data field, which governs values set by code, and on the
  // widget, which governs what the user can reach.
  for (const char* c : {"dtemissao", "dtvencimento", "cdfornecedor", "vlautpagto"}) {
    EXPECT_TRUE(f->qry().field(c).def().readOnly) << c;
    EXPECT_FALSE(f->findChild<QWidget*>(c)->isEnabled()) << c;
  }
  EXPECT_FALSE(f->qry().field("dshistorico").def().readOnly);
  f->acao("actcancelar")->trigger();
  // Empties the message list, so that the text read next can only come from the deletion attempt.
  person.clear();
  // The delete action is disabled here and triggering a disabled action does nothing, so its
  // handler is called directly to reach the rule behind it.
  ui::view::acao(f.get(), [&] { f->actExcluirExecute(); });
  EXPECT_EQ(ultima(), "Não pode excluir um contas a pagar de uma compra.");
  // The read-only mark sits on the field's definition and not on the record, so it has to be
  // lifted when another record takes its place.
  f->acao("actnovo")->trigger();
  EXPECT_FALSE(f->qry().field("vlautpagto").def().readOnly) << "a new title is typed freely";
}

// The accounts and the employee show by the company's settings; hidden,
// the pairs after them close up.
TEST_F(TelaAutpagto, TheCompanysFieldsLeaveNoHoleWhenHidden) {
  autpagto(1, "1", 100);
  for (const char* valor : {"S", "N"}) {
    exec("update empresa set boplconta=:v, bocntcusto=:v, boautpagtofuncionario=:v where cdempresa=1",
         {{"v", std::string(valor)}});
    // The form follows the settings held by the session, so the update must be loaded before the
    // form is built. A new form is made in each round for the same reason.
    sessao->empresa.CarregarEmpresa(1);
    auto f = novoForm();
    ASSERT_TRUE(f->Abrir(1));
    QWidget* dados = f->findChild<QWidget*>("gbxdados");
    // Asks for visibility relative to the group box, which depends on the widget's own hidden
    // state and not on whether the window around it is showing.
    for (const char* c : {"nuplconta", "nucntcusto", "cdfuncionario", "qthora"})
      EXPECT_EQ(f->findChild<QWidget*>(c)->isVisibleTo(dados), std::string(valor) == "S") << c << " " << valor;
    EXPECT_EQ(uitest::buracoNaGrade(dados), "") << valor;
    uitest::fotografar(*f, (std::string("autpagto-dados-") + valor).c_str());
  }
}

TEST_F(TelaAutpagto, TheDueDateResetsTheProrogationAndTheSaveChecks) {
  auto f = novoForm();
  db::Query& q = f->qry();
  f->acao("actnovo")->trigger();
  // The form's own issue date serves as the base for all dates, so the test doesn't depend on a
  // second clock.
  const core::Date hoje = q.field("dtemissao").asDate();
  EXPECT_EQ(q.field("cdstautpagto").asInt64(), 1);
  // Set to a later day first. Only then does the due date set after it show that it replaces a
  // prorogation already entered, from 40 days to 20.
  q.field("dtprorrogacao").setDate(core::Date(hoje.dateTime().addDays(40)));
  q.field("dtvencimento").setDate(core::Date(hoje.dateTime().addDays(20)));
  EXPECT_EQ(q.field("dtprorrogacao").asDate(), core::Date(hoje.dateTime().addDays(20)));
  // The save stops at the first rule that fails, so each message appears after the previous fault
  // is corrected: first the supplier, then the value.
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "fornecedor é um campo obrigatório.");
  // The refusal comes when the value is set, long before the save. The first attempt checks the
  // type of the error and the second its text.
  EXPECT_THROW(q.field("cdfornecedor").setInt64(21), core::ValidationError);
  try {
    q.field("cdfornecedor").setInt64(21);
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Fornecedor está no status INATIVO\rque não permite ser inserido no Contas A Pagar.");
  }
  q.field("cdfornecedor").setInt64(20);
  EXPECT_EQ(q.field("nmfornecedor").asString(), "ACO FORTE");
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Valor Original deve ser maior zero.");
  q.field("vlautpagto").setCurrency(reaisAp(75));
  // Nothing is settled on a new title, so its balance follows the value as soon as that is
  // entered.
  EXPECT_EQ(q.field("vlsaldo").asCurrency(), reaisAp(75));
  f->acao("actsalvar")->trigger();
  ASSERT_FALSE(q.editing()) << ultima();
  // The test saves a single title, so the highest code is its own. The number was never filled in
  // and must come out equal to this code.
  const std::int64_t cd = getInt("select max(cdautpagto) from autpagto");
  EXPECT_EQ(getStr("select nuautpagto || ' ' || vlsaldo from autpagto where cdautpagto=:c", {{"c", cd}}),
            std::to_string(cd) + " 75.0000")
      << "an empty code edit gives the code as number";
}

// A title as a person types it: "Novo" on the toolbar, the history, a
// supplier whose status forbids it (refused, the history kept), the right
// one, the value, "Salvar"; the saved title stays on screen ready to settle.
TEST_F(TelaAutpagto, APersonTypesANewTitleAndSavesIt) {
  auto f = novoForm();
  f->resize(1366, 768);
  // Lets the new size take effect before the first click, so the widgets are where the click
  // expects them.
  QApplication::processEvents();
  ASSERT_TRUE(roadtest::clicarAcao(f.get(), "actnovo"));
  roadtest::digitar(roadtest::controle(f.get(), "dshistorico"), QStringLiteral("FRETE DE MARCO"));
  // The refusal is a message box over the form: the person reads it and presses Enter.
  QString recusa;
  // A modal message box runs its own event loop, so the typing call doesn't return while the box
  // is open. The timer keeps ticking inside that loop, finds the box, keeps its text and closes
  // it. It has to be started before the typing.
  QTimer leitor;
  QObject::connect(&leitor, &QTimer::timeout, [&] {
    if (QWidget* m = roadtest::mensagem()) {
      // Stopped before the key is sent, so no further tick can run while the box is closing.
      leitor.stop();
      recusa = roadtest::textoDa(m);
      roadtest::tecla(m, Qt::Key_Return);
    }
  });
  leitor.start(10);
  roadtest::digitar(roadtest::controle(f.get(), "cdfornecedor"), QStringLiteral("21"));
  // Stops the timer also when no box came up; the empty text then fails the comparison below.
  leitor.stop();
  EXPECT_EQ(recusa, QStringLiteral("Fornecedor está no status INATIVO\rque não permite ser inserido no Contas A Pagar."));
  // The refused supplier must not cost the user what was typed before it.
  EXPECT_EQ(f->qry().field("dshistorico").asString(), "FRETE DE MARCO");
  roadtest::digitar(roadtest::controle(f.get(), "cdfornecedor"), QStringLiteral("20"));
  EXPECT_EQ(f->findChild<QLineEdit*>("nmfornecedor")->text(), QStringLiteral("ACO FORTE"));
  roadtest::digitar(roadtest::controle(f.get(), "vlautpagto"), QStringLiteral("250,00"));
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
    f->grab().save(QString::fromUtf8(dir) + "/autpagto-novo.png");
  ASSERT_TRUE(roadtest::clicarAcao(f.get(), "actsalvar"));
  ASSERT_FALSE(f->qry().editing()) << ultima();
  // Read without a condition, because this is the only payable in the database.
  EXPECT_EQ(getStr("select cdfornecedor || ' ' || vlautpagto || ' ' || vlsaldo || ' ' || dshistorico from autpagto"),
            "20 250.0000 250.0000 FRETE DE MARCO");
  EXPECT_EQ(f->findChild<QLineEdit*>("vlsaldo")->text(), QStringLiteral("R$ 250,00"));
  QStringList barra;
  // The toolbar is found through an action it contains, and only visible actions are collected, so
  // the list is what the user sees, in order.
  for (QToolBar* tb : f->findChildren<QToolBar*>())
    if (tb->actions().contains(f->acao("actnovo")))
      for (QAction* a : tb->actions())
        if (a->isVisible()) barra << a->text();
  EXPECT_EQ(barra, (QStringList{"Novo", "Abrir", "Editar", "Salvar", "Cancelar", "Excluir", "Primeiro", "Anterior",
                                "Próximo", "Último", "Copiar", "Imprimir", "Baixar", "Opções", "Fechar"}));
}

// The movement box offers what takes money out of the account: movements of
// credit nature and the reserved ones stay out of it.
TEST_F(TelaAutpagto, TheMovementBoxOffersOnlyDebitMovements) {
  script(R"(
    INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 901, 4, 'PAGTO FORNECEDOR');
    INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 902, 3, 'RECEBIMENTO CLIENTE');
  )");
  // Changes a row that must already exist, to give it a text that can be searched for. If the row
  // were missing, the update would do nothing and the last check would pass without testing
  // anything.
  exec("update movimentacao set nmmovimentacao='TRANSFERENCIA SAIDA' where cdempresa=1 and cdmovimentacao=11");
  // The form reaches this data module through a global pointer, so the test opens one on its own
  // database file and registers it.
  persistence::Tdtmmain dtm;
  dtm.confire.open(testkit::settingsFor(file));
  persistence::setDtmmain(&dtm);
  // Clears the global pointer on every way out, including an early return from a failed ASSERT.
  // Declared after the module, it is destroyed before it, so the pointer never refers to a
  // destroyed object.
  struct Tirar {
    ~Tirar() { persistence::setDtmmain(nullptr); }
  } tirar;
  auto f = novoForm();
  auto* caixa = f->findChild<QComboBox*>("cdmovimentacao");
  ASSERT_NE(caixa, nullptr);
  EXPECT_GE(caixa->findText("PAGTO FORNECEDOR"), 0);
  EXPECT_EQ(caixa->findText("RECEBIMENTO CLIENTE"), -1);
  EXPECT_EQ(caixa->findText("TRANSFERENCIA SAIDA"), -1);
}

// The PIS and COFINS amounts follow whichever of base and rate was typed, to
// the fourth decimal (333.33 x 1.65% is 5.4999, not 5.50); an empty rate gives 0.
TEST_F(TelaAutpagto, PisAndCofinsFollowTheBaseAndTheRateToTheFourthDecimal) {
  auto f = novoForm();
  db::Query& q = f->qry();
  f->acao("actnovo")->trigger();
  // The rows form one chain: each sets a single field and relies on those left by the rows before,
  // so their order matters. The first gives 0 because no rate is entered yet, the second 5.4999.
  // The fourth decimal is rounded and not cut: 333.33 x 7.6 % = 25.33308 becomes 25.3331.
  const struct {
    const char* campo;
    const char* valor;
    const char* resultado;
    const char* esperado;
  } casos[] = {
      {"vlbasepis", "333,33", "vlpis", "0"},
      {"alpis", "1,65", "vlpis", "5,4999"},
      {"vlbasepis", "1000", "vlpis", "16,5"},
      {"alpis", "", "vlpis", "0"},
      {"alcofins", "7,6", "vlcofins", "0"},
      {"vlbasecofins", "333,33", "vlcofins", "25,3331"},
      {"alcofins", "3", "vlcofins", "9,9999"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " " + c.valor);
    // The text is given as a user writes it, with a decimal comma; an empty text clears the field.
    q.field(c.campo).setAsString(c.valor);
    EXPECT_EQ(q.field(c.resultado).asCurrency(), Currency::parse(c.esperado));
  }
  f->acao("actcancelar")->trigger();
}

TEST_F(TelaAutpagto, TheStatusDecidesSettlementAndApprovals) {
  // Three titles cover the states: 1 is open, 2 is paid in full and 3 has 30 of 100 paid.
  autpagto(1, "A1", 100);
  autpagto(2, "A2", 100);
  pagar(1, 2, 100);
  autpagto(3, "A3", 100);
  pagar(2, 3, 30);
  auto f = novoForm();
  ASSERT_TRUE(f->Abrir(1));
  EXPECT_TRUE(f->acao("actbaixa")->isVisible());
  EXPECT_TRUE(f->acao("actaprovar")->isVisible());
  EXPECT_FALSE(f->acao("actdesaprovar")->isVisible());
  EXPECT_TRUE(f->acao("actvisualizaraprovacao")->isVisible());
  ASSERT_TRUE(f->Abrir(2));
  EXPECT_FALSE(f->acao("actbaixa")->isVisible()) << "a paid-off title";
  EXPECT_FALSE(f->acao("actencontrocontas")->isVisible());
  // A paid-off title offers neither approval nor its withdrawal, whichever of the three kinds it
  // is.
  for (const char* a : {"actaprovar", "actaprovarfinanceiro", "actaprovarautpagto", "actdesaprovar",
                        "actdesaprovarfinanceiro", "actdesaprovarautpagto"})
    EXPECT_FALSE(f->acao(a)->isVisible()) << a;
  EXPECT_EQ(f->qrybaixa().recordCount(), 1);
  // A paid title locks what its payment rests on; it is never deleted.
  ASSERT_TRUE(f->Abrir(3));
  EXPECT_TRUE(f->acao("actbaixa")->isVisible()) << "partly paid";
  // What the payment left and moved shows as money.
  EXPECT_EQ(f->findChild<QLineEdit*>("vlsaldo")->text(), QStringLiteral("R$ 70,00"));
  EXPECT_EQ(f->findChild<QLineEdit*>("vlbaixa")->text(), QStringLiteral("R$ 30,00"));
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    f->resize(1366, 768);
    QApplication::processEvents();
    f->grab().save(QString::fromUtf8(dir) + "/autpagto-valores.png");
  }
  f->acao("acteditar")->trigger();
  ASSERT_TRUE(f->qry().editing());
  // The lock reaches further than that of a receipt's title: entry date, collection type and
  // late-payment rate are held as well.
  for (const char* c : {"dtemissao", "dtentrada", "cdtpcobranca", "dtvencimento", "cdfornecedor", "vlautpagto",
                        "prmoradiaria"})
    EXPECT_TRUE(f->qry().field(c).def().readOnly) << c;
  EXPECT_FALSE(f->acao("actbaixa")->isVisible()) << "hidden while editing";
  f->acao("actcancelar")->trigger();
  person.clear();
  ui::view::acao(f.get(), [&] { f->actExcluirExecute(); });
  EXPECT_EQ(ultima(), "Não é possível excluir contas a pagar que possui baixa.");
  // The row must still be there: a refusal that had shown its message after deleting would pass
  // the check on the text alone.
  EXPECT_EQ(getInt("select count(*) from autpagto where cdautpagto=3"), 1);
  // The payment approval signed by another user turns into its revocation.
  exec("insert into usuario (cdusuario, nmusuario, usulogin) values (7, 'MARIA', 'MARIA')");
  // Takes the place of the signing step: it names user 7 as the signer, and returning true means
  // that the signature was given.
  instalarAssinatura([](PedidoAssinatura& p) {
    p.cdusuario = 7;
    return true;
  });
  ASSERT_TRUE(f->Abrir(1));
  f->acao("actaprovar")->trigger();
  // The code stored is that of the signer given by the function above. Once it is there, approval
  // gives way to withdrawal, while the financial approval stays open as a step of its own.
  EXPECT_EQ(getInt("select cdusuarioaprovacao from autpagto where cdautpagto=1"), 7) << ultima();
  EXPECT_FALSE(f->acao("actaprovar")->isVisible());
  EXPECT_TRUE(f->acao("actdesaprovar")->isVisible());
  EXPECT_TRUE(f->acao("actaprovarfinanceiro")->isVisible());
}

// A payable whose settlement moved no money keeps its value editable, but
// never below what is settled.
TEST_F(TelaAutpagto, AFaceValueBelowWhatIsSettledIsRefused) {
  autpagto(1, "P1", 300);
  // The whole 200 is discount, so the net payment is 0. The title counts 200 as settled and 100 as
  // balance, but its value isn't locked as it is after a payment that moved money.
  pagar(1, 1, 200, 200);
  auto f = novoForm();
  ASSERT_TRUE(f->Abrir(1));
  f->acao("acteditar")->trigger();
  ASSERT_TRUE(f->qry().editing());
  try {
    f->qry().field("vlautpagto").setCurrency(reaisAp(150));
    // Reached only if the value was taken without an error; it makes the test fail instead of
    // passing in silence.
    ADD_FAILURE() << "accepted";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "O valor do contas a pagar P1 não pode ser menor do que o valor já baixado (200,00).");
  }
  // Saving after the refusal must leave the old figures, which shows that the 150 didn't stay in
  // the field.
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(getStr("select vlautpagto || ' ' || vlsaldo || ' ' || cdstautpagto from autpagto where cdautpagto=1"),
            "300.0000 100.0000 4");
  f->acao("acteditar")->trigger();
  // 250 lies above the 200 settled, so it is accepted: the balance becomes 250 - 200 = 50 and the
  // status stays 4.
  f->qry().field("vlautpagto").setCurrency(reaisAp(250));
  f->acao("actsalvar")->trigger();
  ASSERT_FALSE(f->qry().editing()) << ultima();
  EXPECT_EQ(getStr("select vlautpagto || ' ' || vlsaldo || ' ' || cdstautpagto from autpagto where cdautpagto=1"),
            "250.0000 50.0000 4");
  // Checks company 1 as a whole: a value edited in the form must leave no difference between
  // titles and settlements.
  EXPECT_TRUE(BalanceCheck::Verificar(1).empty());
}

// The settlement grid's bar: "Excluir baixa" asks before it deletes the row in
// focus and reopens the title; with no row it asks nothing. "Ajustar Baixa"
// repairs the title's summary and says so.
TEST_F(TelaAutpagto, TheSettlementBarDeletesAskingAndAdjusts) {
  autpagto(1, "A1", 100);
  pagar(1, 1, 30);
  autpagto(2, "A2", 100);
  auto f = novoForm();
  ASSERT_TRUE(f->Abrir(2));
  // Cleared after opening, so an empty list below means that the action itself asked nothing.
  person.clear();
  f->acao("actexcluirbaixa")->trigger();
  EXPECT_TRUE(person.messages().empty()) << "an empty grid asks nothing";

  ASSERT_TRUE(f->Abrir(1));
  ASSERT_EQ(f->qrybaixa().recordCount(), 1);
  // The answer must be set before the action, because the question is asked and answered while the
  // action runs.
  person.answer(core::ButtonNo);
  f->acao("actexcluirbaixa")->trigger();
  EXPECT_EQ(ultima(), "Tem certeza que deseja excluir a baixa?");
  EXPECT_EQ(getInt("select count(*) from baixa"), 1);
  person.answer(core::ButtonYes);
  f->acao("actexcluirbaixa")->trigger();
  // The second time the answer is yes, and only now is the row gone from the table.
  EXPECT_EQ(getInt("select count(*) from baixa"), 0);
  EXPECT_EQ(f->qrybaixa().recordCount(), 0) << "the title is opened again";
  // The balance is back from 70 to 100, so deleting the settlement also recomputed the title and
  // the form shows the new figure.
  EXPECT_EQ(f->findChild<QLineEdit*>("vlsaldo")->text(), QStringLiteral("R$ 100,00"));

  f->acao("actajustarbaixa")->trigger();
  EXPECT_EQ(ultima(), "Contas a Pagar ajustada.");
}

}  // namespace
}  // namespace orvane::finance::titulostela
