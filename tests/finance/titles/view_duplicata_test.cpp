// The receivable form offscreen on a real session: the new title's defaults,
// the save checks in their order with the credit limit's three modes, the
// slip and collection locks, the delete rules, the "Nosso Número" mode, the
// locks of a settled title and the totals written with the row.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "session/classe/assinatura.h"
#include "core/errors.h"
#include "finance/balances/model/balance_check.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "persistence/sessioncontext.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/receivables/view/duplicata.h"
#include "platform/db/query.h"
#include "tests/road/robo.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::finance::titulostela {
namespace {

namespace db = platform::db;
using core::Currency;

// Expected amounts are built as Currency too, so the tests compare money with money and not with
// binary fractions such as 333.33.
Currency reais(double v) { return Currency::fromDouble(v); }

// The texts a person reads in the boxes named `nomes` of `w`.
std::vector<std::string> textosDe(QWidget& w, std::initializer_list<const char*> nomes) {
  // Texts come back in the order of `nomes`. A box that isn't found yields "(sem <name>)" in its
  // place, so the vector comparison fails and names the missing box instead of the test crashing
  // on a null pointer.
  std::vector<std::string> r;
  for (const char* n : nomes) {
    auto* e = w.findChild<QLineEdit*>(QString::fromLatin1(n));
    r.push_back(e ? e->text().toStdString() : std::string("(sem ") + n + ")");
  }
  return r;
}

// Common ground of the form tests: company 1 with its optional blocks off, customer 10 with a
// limit of 1,000 and a status that accepts receivables, and customer 11 whose status 2 refuses
// them. Titles are not created here; each test adds its own through duplicata() or types them in
// the form.
class TelaDuplicata : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // The credit limit check starts off, so titles of any value can be saved until a test turns it
    // on through empresa(). The rates 3 and 2 and the term of 0 days are the defaults a new title
    // is later compared with.
    script(R"(
      UPDATE empresa SET boplconta='N', bocntcusto='N', borepresentante='N', boduplicatalimitecredito='N',
        nudiasvencimentoduplicata=0, prmoradiaria=3, prmulta=2 WHERE cdempresa=1;
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, vllimite, cdstcliente)
        VALUES (1, 10, 'COMERCIO ACAO', 'COMERCIO ACAO LTDA', 'J', 1000, 1);
      INSERT INTO stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo) VALUES (1, 1, 'ATIVO', 'S');
      INSERT INTO stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo) VALUES (1, 2, 'BLOQUEADO', 'N');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, cdstcliente)
        VALUES (1, 11, 'BLOQUEADA', 'BLOQUEADA LTDA', 'J', 2);
    )");
    // The script changes the company by SQL, behind the session's company object, so the object is
    // loaded after it. Loaded earlier, it would hold the settings from before the UPDATE.
    sessao->empresa.CarregarEmpresa(1);
  }
  void TearDown() override {
    // The signature handler of the credit limit test is a lambda holding references to that test's
    // locals. It is taken out here, which also covers a test that ended early on a failed
    // assertion, so that no later save calls into variables that are gone.
    instalarAssinatura(nullptr);
    SessionFixture::TearDown();
  }
  // `set` goes into the statement as it stands, so text values need their own quotes, as in
  // "borepresentante='S'". Call it before novoForm(), as the tests do, so that the form is built
  // under the new settings.
  void empresa(const std::string& set) {
    exec("update empresa set " + set + " where cdempresa=1");
    sessao->empresa.CarregarEmpresa(1);
  }
  // Inserts an open title of customer 10 straight into the table: the balance equals the value,
  // nothing is settled, and it falls due in ten days. `extra` and `valores` extend the column list
  // and the value list, so both begin with a comma and must match one to one: ", cdsaida" goes
  // with ", 5".
  void duplicata(std::int32_t cd, const std::string& nu, double valor, const std::string& extra = {},
                 const std::string& valores = {}) {
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao, "
         "dtentrada, dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa" + extra +
             ") values (1, :c, :n, 1, 1, 10, current_date, current_date, current_date + 10, current_date + 10, :v, :v, 0" +
             valores + ")",
         {{"c", cd}, {"n", nu}, {"v", reais(valor)}});
  }
  // A settlement of the title, through the balance service.
  void baixa(std::int32_t cdbaixa, std::int32_t cdduplicata, double valor) {
    // The settlement is not inserted by SQL, because the title's settled amount, balance and
    // status have to move with it. Settling 100 of a title of 100 this way leaves it with status
    // 2, on which the settled-title test relies.
    TBaixa b;
    b.cdbaixa = cdbaixa;
    b.cdduplicata = cdduplicata;
    b.vlbaixa = b.vlliquido = reais(valor);
    // The date comes from the server's clock, the same one that current_date uses for the titles,
    // so the two agree whatever the clock of the test machine says.
    b.dtbaixa = b.dtapuracao = core::Date(persistence::session().serverTimestamp());
    BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); });
  }
  // Gives an empty string when nothing was said, so it can be appended to any failure text without
  // calling back() on an empty list.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // The caller owns the form, which therefore goes away at the end of the test body, before
  // TearDown dismantles the session. It is shown because clicks and typed keys need a visible
  // window.
  std::unique_ptr<view::TfrmDuplicata> novoForm() {
    auto f = std::make_unique<view::TfrmDuplicata>();
    f->show();
    return f;
  }
  // A new title of customer 10 of `valor`, typed as the person types it.
  void digitarNovo(view::TfrmDuplicata& f, double valor) {
    f.acao("actnovo")->trigger();
    // A fatal assertion leaves this helper but not the test that called it: the caller goes on and
    // fails again at its own checks.
    ASSERT_EQ(f.qry().state(), db::Dataset::State::Insert);
    f.qry().field("cdcliente").setInt64(10);
    f.qry().field("vlduplicata").setCurrency(reais(valor));
  }
};

TEST_F(TelaDuplicata, ANewTitleTakesTheCompanysRatesAndTerm) {
  empresa("nudiasvencimentoduplicata=30");
  auto f = novoForm();
  f->acao("actnovo")->trigger();
  db::Query& q = f->qry();
  // Today is read from the record itself, and the other dates are compared with it. With a term of
  // 30 days, both the due date and the prorogation must be exactly 30 days after the entry date.
  const core::Date hoje = q.field("dtentrada").asDate();
  EXPECT_EQ(q.field("dtemissao").asDate(), hoje);
  EXPECT_EQ(q.field("dtvencimento").asDate(), core::Date(hoje.dateTime().addDays(30)));
  EXPECT_EQ(q.field("dtprorrogacao").asDate(), core::Date(hoje.dateTime().addDays(30))) << "follows the due date";
  EXPECT_EQ(q.field("cdstduplicata").asInt64(), 1);
  EXPECT_EQ(q.field("cdtpduplicata").asInt64(), 1);
  EXPECT_DOUBLE_EQ(q.field("prmoradiaria").asDouble(), 3);
  EXPECT_DOUBLE_EQ(q.field("prmulta").asDouble(), 2);
  EXPECT_EQ(q.field("vlduplicata").asCurrency(), Currency());
  // The rates and amounts read as money, not as bare numbers.
  q.field("vlduplicata").setCurrency(reais(1234.5));
  // On a title still being inserted the balance box follows the value at once, hence 1.234,50 in
  // both. A stored title behaves differently: its balance waits for the save, as the slip and
  // collection test shows.
  EXPECT_EQ(textosDe(*f, {"vlduplicata", "prmoradiaria", "prmulta", "vlsaldo"}),
            (std::vector<std::string>{"1.234,50", "3,00", "2,00", "1.234,50"}));
}

// A title as a person types it: "Novo" on the toolbar, the history, a
// customer whose status forbids it (its box read and closed, the history
// kept), the right one, the value, "Salvar"; the saved title stays on screen
// with its balance, ready to settle.
TEST_F(TelaDuplicata, APersonTypesANewTitleAndSavesIt) {
  auto f = novoForm();
  f->resize(1366, 768);
  QApplication::processEvents();
  ASSERT_TRUE(roadtest::clicarAcao(f.get(), "actnovo"));
  roadtest::digitar(roadtest::controle(f.get(), "dshistorico"), QStringLiteral("VENDA BALCAO"));
  QString recusa;
  // The refusal box appears while digitar() is still running, so the test can't read it on the
  // next line. This timer looks for the box every 10 ms, keeps its text and closes it with Return,
  // which lets digitar() come back.
  QTimer leitor;
  QObject::connect(&leitor, &QTimer::timeout, [&] {
    if (QWidget* m = roadtest::mensagem()) {
      // Stopped before the key is sent, so a tick that falls while Return is being handled can't
      // treat the same box twice.
      leitor.stop();
      recusa = roadtest::textoDa(m);
      roadtest::tecla(m, Qt::Key_Return);
    }
  });
  leitor.start(10);
  roadtest::digitar(roadtest::controle(f.get(), "cdcliente"), QStringLiteral("11"));
  // Also stopped when no box came up. Otherwise it would go on answering the messages of later
  // steps; `recusa` then stays empty and the next expectation fails.
  leitor.stop();
  EXPECT_EQ(recusa, QStringLiteral("Cliente está no status BLOQUEADO\rque não permite ser inserido no Contas a Receber."));
  EXPECT_EQ(f->qry().field("dshistorico").asString(), "VENDA BALCAO");
  roadtest::digitar(roadtest::controle(f.get(), "cdcliente"), QStringLiteral("10"));
  roadtest::digitar(roadtest::controle(f.get(), "vlduplicata"), QStringLiteral("1000,00"));
  uitest::fotografar(*f, "duplicata-novo");
  ASSERT_TRUE(roadtest::clicarAcao(f.get(), "actsalvar"));
  ASSERT_FALSE(f->qry().editing()) << ultima();
  EXPECT_EQ(getStr("select cdcliente || ' ' || vlduplicata || ' ' || vlsaldo || ' ' || dshistorico from duplicata"),
            "10 1000.0000 1000.0000 VENDA BALCAO");
  EXPECT_EQ(textosDe(*f, {"vlsaldo"}), (std::vector<std::string>{"1.000,00"}));
  EXPECT_TRUE(f->acao("actbaixa")->isVisible());
  // The settling user's name is read whole, and the remarks box says what it holds.
  auto* usuario = f->findChild<QLineEdit*>("nmusuario");
  ASSERT_NE(usuario, nullptr);
  // The comparison is strict: the box must be wider than the bare text, because its frame and
  // margins take some of the width.
  EXPECT_GT(usuario->width(), usuario->fontMetrics().horizontalAdvance(QStringLiteral("ADMINISTRADOR")));
  QWidget* observacao = roadtest::controle(f.get(), "dsobservacao");
  bool rotulada = false;
  // The label is found through its buddy, so this checks that the caption belongs to the remarks
  // box and not merely that the text occurs somewhere. With no remarks box the result stays false.
  for (QLabel* l : f->findChildren<QLabel*>()) rotulada |= observacao && l->buddy() == observacao && l->text() == "Observação";
  EXPECT_TRUE(rotulada);
  uitest::fotografar(*f, "duplicata-salvo");
  // Account, cost centre and representative hidden by the settings leave no hole.
  EXPECT_EQ(uitest::buracoNaGrade(f->findChild<QWidget*>("gbxdados")), "");
  if (std::getenv("ORVANE_SCREENSHOT_DIR")) {
    ASSERT_TRUE(roadtest::clicarAba(f.get(), QStringLiteral("Boleto")));
    uitest::fotografar(*f, "duplicata-boleto");
    ASSERT_TRUE(roadtest::clicarAba(f.get(), QStringLiteral("Consulta")));
    uitest::fotografar(*f, "duplicata-consulta");
  }
}

// A PIS or COFINS rate or base typed on the title gives its amount, to the
// fourth decimal (333.33 x 1.65% is 5.4999, not 5.50); an empty rate gives 0.
TEST_F(TelaDuplicata, PisAndCofinsRatesGiveTheAmountToTheFourthDecimal) {
  auto f = novoForm();
  digitarNovo(*f, 333.33);
  db::Query& q = f->qry();
  q.field("vlbasepis").setCurrency(reais(333.33));
  q.field("vlbasecofins").setCurrency(reais(333.33));
  // The cases run in order on one record, and each builds on the last. With the base at 333.33,
  // 1.65% gives 5.499945, kept as 5.4999; a base of 1,000 gives 16.5; back at 333.33 it is 5.4999
  // again. For COFINS, 7.6% of 333.33 is 25.33308, kept as 25.3331, and 3% is 9.9999. Changing
  // either the rate or the base must recalculate the amount.
  const struct {
    const char* campo;
    const char* valor;
    const char* resultado;
    const char* esperado;
  } casos[] = {
      {"alpis", "1,65", "vlpis", "5,4999"},
      {"vlbasepis", "1000", "vlpis", "16,5"},
      {"vlbasepis", "333,33", "vlpis", "5,4999"},
      {"alpis", "", "vlpis", "0"},
      {"alcofins", "7,6", "vlcofins", "25,3331"},
      {"alcofins", "3", "vlcofins", "9,9999"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " " + c.valor);
    q.field(c.campo).setAsString(c.valor);
    EXPECT_EQ(q.field(c.resultado).asCurrency(), Currency::parse(c.esperado));
  }
  // The F100 boxes read as money; PIS and COFINS to the fourth decimal they are worked out to.
  EXPECT_EQ(textosDe(*f, {"alpis", "vlbasepis", "vlpis", "alcofins", "vlcofins"}),
            (std::vector<std::string>{"", "333,33", "0,0000", "3,00", "9,9999"}));
  f->acao("actcancelar")->trigger();
}

TEST_F(TelaDuplicata, TheSaveChecksRefuseInTheirOrder) {
  auto f = novoForm();
  db::Query& q = f->qry();
  f->acao("actnovo")->trigger();
  const core::Date hoje = q.field("dtemissao").asDate();
  // The title starts with everything wrong at once: both dates before the issue, no value, no
  // customer. Each case below mends just what the previous message complained of, so the next
  // message shows which check comes next.
  q.field("dtvencimento").setDate(core::Date(hoje.dateTime().addDays(-1)));
  q.field("dtprorrogacao").setDate(core::Date(hoje.dateTime().addDays(-2)));
  struct Caso {
    std::function<void()> corrigir;
    std::string mensagem;
  };
  // Moving the due date takes the prorogation along with it. That is why the second case puts the
  // prorogation back to two days before the issue: left alone it would become today and pass. In
  // the third case the prorogation of +3 days is after the issue but before the due date of +5, so
  // the other date rule answers.
  const Caso casos[] = {
      {[] {}, "Data de vencimento deve ser maior ou igual a data de emissão."},
      {[&] { q.field("dtvencimento").setDate(hoje); q.field("dtprorrogacao").setDate(core::Date(hoje.dateTime().addDays(-2))); },
       "Data de prorrogação deve ser maior ou igual a data de emissão."},
      {[&] { q.field("dtvencimento").setDate(core::Date(hoje.dateTime().addDays(5)));
             q.field("dtprorrogacao").setDate(core::Date(hoje.dateTime().addDays(3))); },
       "Data de prorrogacao deve ser maior ou igual a data de vencimento."},
      {[&] { q.field("dtprorrogacao").setDate(core::Date(hoje.dateTime().addDays(5))); }, "Valor Original deve ser maior zero."},
      {[&] { q.field("vlduplicata").setCurrency(reais(50)); }, "cliente é um campo obrigatório."},
  };
  for (const Caso& c : casos) {
    c.corrigir();
    f->acao("actsalvar")->trigger();
    EXPECT_EQ(ultima(), c.mensagem);
    // A refused save must leave the record in insertion with what was typed, since the next case
    // corrects that same record.
    EXPECT_EQ(q.state(), db::Dataset::State::Insert) << c.mensagem;
  }
  EXPECT_EQ(getInt("select count(*) from duplicata"), 0);
  // A customer whose status forbids receivables is refused as it is typed.
  try {
    // The exception comes from the assignment itself, not from the save. ADD_FAILURE does not end
    // the test, so the remaining checks still run if the customer is wrongly taken.
    q.field("cdcliente").setInt64(11);
    ADD_FAILURE() << "a blocked customer";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Cliente está no status BLOQUEADO\rque não permite ser inserido no Contas a Receber.");
  }
  EXPECT_THROW(q.field("cdcliente").setInt64(99), core::ValidationError);
  q.field("cdcliente").setInt64(10);
  EXPECT_EQ(q.field("nmcliente").asString(), "COMERCIO ACAO");
  f->acao("actsalvar")->trigger();
  ASSERT_FALSE(q.editing()) << ultima();
  // The table was empty until this save, so the highest code is that of the new title. No number
  // was typed, and the number stored must equal this code.
  const std::int64_t cd = getInt("select max(cdduplicata) from duplicata");
  EXPECT_EQ(getStr("select nuduplicata || ' ' || vlsaldo || ' ' || cdstduplicata from duplicata where cdduplicata=:c",
                   {{"c", cd}}),
            std::to_string(cd) + " 50.0000 1")
      << "an empty number takes the code";
}

TEST_F(TelaDuplicata, TheCreditLimitByTheCompanysMode) {
  duplicata(1, "D1", 800);
  // Tries one new title under the given mode and tells whether it was saved, judged by the record
  // having left editing. A refused title is cancelled so the form can close. Messages are cleared
  // after typing, so those left belong to the save. Saved titles add to the open balance of the
  // next try: 800, then 1,000 after the 200, then 1,500 after the 500.
  auto salvarNovo = [&](int modo, double valor) {
    empresa("boduplicatalimitecredito='S', cdduplicatalimitecredito=" + std::to_string(modo));
    auto f = novoForm();
    digitarNovo(*f, valor);
    person.clear();
    f->acao("actsalvar")->trigger();
    const bool gravou = !f->qry().editing();
    if (!gravou) f->acao("actcancelar")->trigger();
    return gravou;
  };
  // Mode 2: 800 open plus 300 passes the limit of 1,000 and stops; 200 fits.
  EXPECT_FALSE(salvarNovo(2, 300));
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].kind, core::MessageKind::Warning);
  EXPECT_EQ(person.messages()[0].text,
            "O valor do contas a receber (300,00)\rmais o saldo em aberto (800,00)\rexcede o valor de limite de crédito "
            "(1.000,00).\rDiminua o valor do Contas a Receber para continuar.");
  // 800 plus 200 is exactly the limit of 1,000, and that still passes without a word: the limit
  // has to be exceeded, not just reached.
  EXPECT_TRUE(salvarNovo(2, 200));
  EXPECT_TRUE(person.messages().empty());
  // Mode 1 tells and saves.
  EXPECT_TRUE(salvarNovo(1, 500));
  ASSERT_EQ(person.messages().size(), 1u);
  // A result of 0 from rfind with position 0 means that the message starts with this text; how it
  // goes on is left unchecked.
  EXPECT_EQ(person.messages()[0].text.rfind("O valor do Contas a Receber (500,00)\rmais o saldo em aberto (1.000,00)", 0), 0u);
  // Mode 3 asks a signature; refused, nothing is saved; signed, the signer is kept.
  const std::int64_t antes = getInt("select count(*) from duplicata");
  std::vector<std::string> pedidos;
  bool assina = false;
  // `assina` is captured by reference, so setting it to true later changes the answer of the
  // handler already installed. Returning false refuses the signature; returning true must come
  // with the signer's code, which the saved title is then checked for.
  instalarAssinatura([&](PedidoAssinatura& p) {
    pedidos.push_back(p.texto);
    if (!assina) return false;
    p.cdusuario = 1;
    return true;
  });
  EXPECT_FALSE(salvarNovo(3, 100));
  EXPECT_EQ(getInt("select count(*) from duplicata"), antes);
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0], "Liberar o valor 100,00\rPara o cliente 10 - COMERCIO ACAO\rcom o valor em aberto de 1.500,00.");
  assina = true;
  EXPECT_TRUE(salvarNovo(3, 100));
  EXPECT_EQ(getStr("select cdusuariol || ' ' || cdcomputadorl || ' ' || iif(tsliberado is null, 'sem', 'com') from "
                   "duplicata where cdduplicata=(select max(cdduplicata) from duplicata)"),
            "1 1 com");
}

TEST_F(TelaDuplicata, ASlipOrACollectionLocksItsFields) {
  exec("insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta) values (1, 1, 1, 1, 'BANCO')");
  exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto) values (1, 1, 1, 'BOLETO')");
  // The two titles are locked by different things: D1 by a slip number already given, D2 by its
  // row in collection 7. D2 has no slip number, so its value and due date can still change, and
  // just its slip setting is refused.
  duplicata(1, "D1", 100, ", cdsetboleto, nunossonumero", ", 1, '40917'");
  duplicata(2, "D2", 100);
  exec("insert into cobranca (cdempresa, cdcobranca, cdsetboleto, cdtpremessa) values (1, 7, 1, 1)");
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata, nuduplicata) values (1, 1, 7, 2, 'D2')");
  auto f = novoForm();
  db::Query& q = f->qry();
  ASSERT_TRUE(f->Abrir(1));
  f->acao("acteditar")->trigger();
  ASSERT_TRUE(q.editing());
  try {
    q.field("vlduplicata").setCurrency(reais(90));
    FAIL();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Não é possível alterar o valor do contas a receber D1 que já foi impresso boleto.");
  }
  try {
    // The issue date is a valid due date by the save checks, so the refusal can come from nothing
    // but the slip.
    q.field("dtvencimento").setDate(q.field("dtemissao").asDate());
    FAIL();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Não é possível alterar a data de vencimento do contas a receber D1 que já foi impresso boleto.");
  }
  f->acao("actcancelar")->trigger();
  ASSERT_TRUE(f->Abrir(2));
  f->acao("acteditar")->trigger();
  q.field("vlduplicata").setCurrency(reais(150));
  EXPECT_EQ(q.field("vlsaldo").asCurrency(), reais(100)) << "a stored title's balance is written with the save";
  try {
    q.field("cdsetboleto").setInt64(1);
    FAIL();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Não pode alterar informações do boleto porque já faz parte da cobranca 7.");
  }
  const core::Date due = q.field("dtvencimento").asDate();
  q.field("dtvencimento").setDate(core::Date(due.dateTime().addDays(5)));
  EXPECT_EQ(q.field("dtprorrogacao").asDate(), core::Date(due.dateTime().addDays(5)));
  f->acao("actsalvar")->trigger();
  ASSERT_FALSE(q.editing()) << ultima();
  EXPECT_EQ(getStr("select vlduplicata || ' ' || vlsaldo from duplicata where cdduplicata=2"), "150.0000 150.0000");
}

TEST_F(TelaDuplicata, TheDeleteRules) {
  exec("insert into saida (cdempresa, cdsaida, nusaida, nustdocumento) values (1, 5, 500, '00')");
  exec("insert into saida (cdempresa, cdsaida, nusaida, nustdocumento) values (1, 6, 600, '04')");
  exec("insert into cte (cdempresa, cdcte, nucte) values (1, 3, 300)");
  exec("insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta) values (1, 1, 1, 1, 'BANCO')");
  exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto) values (1, 1, 1, 'BOLETO')");
  // Titles 2 and 3 hang on invoice 6, whose document status lets them be deleted, and title 1 on
  // invoice 5, whose status does not. Title 3 is therefore stopped by its collection and not by
  // its invoice, so each refusal below has a single cause.
  duplicata(1, "NF500", 100, ", cdsaida", ", 5");
  duplicata(2, "NF600A", 100, ", cdsaida", ", 6");
  duplicata(3, "NF600B", 100, ", cdsaida", ", 6");
  duplicata(4, "CT300", 100, ", cdcte", ", 3");
  duplicata(5, "M5", 100);
  baixa(1, 5, 40);
  exec("insert into cobranca (cdempresa, cdcobranca, cdsetboleto, cdtpremessa) values (1, 7, 1, 1)");
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata, nuduplicata) values (1, 1, 7, 3, 'NF600B')");
  auto f = novoForm();
  const std::pair<std::int32_t, std::string> recusas[] = {
      {1, "Não pode excluir um contas a receber de uma nota fiscal."},
      {4, "Não pode excluir um contas a receber de um CTE."},
      {3, "Não pode excluir contas a receber que faz parte da cobrança 7."},
      {5, "Não é possível excluir contas a receber que possui baixa."},
  };
  for (const auto& [cd, texto] : recusas) {
    ASSERT_TRUE(f->Abrir(cd));
    person.clear();
    // The method is called directly because the toolbar action is disabled for an invoice's title,
    // and Qt ignores trigger() on a disabled action. Through the action, the rule inside the
    // method would go untested.
    ui::view::acao(f.get(), [&] { f->actExcluirExecute(); });
    EXPECT_EQ(ultima(), texto);
    EXPECT_EQ(getInt("select count(*) from duplicata where cdduplicata=:c", {{"c", cd}}), 1);
  }
  // The action itself: off for an invoice's title, on for a denied invoice's.
  ASSERT_TRUE(f->Abrir(1));
  EXPECT_FALSE(f->acao("actexcluir")->isEnabled());
  ASSERT_TRUE(f->Abrir(2));
  ASSERT_TRUE(f->acao("actexcluir")->isEnabled());
  person.clear();
  // The answer has to be waiting before the action is triggered, as the question is asked while
  // trigger() runs.
  person.answer(core::ButtonYes);
  f->acao("actexcluir")->trigger();
  EXPECT_EQ(getInt("select count(*) from duplicata where cdduplicata=2"), 0) << ultima();
}

// With representatives the caption "Representante" stands with the choice and
// the commission on a title of its own, with the representative's name on an
// invoice's title, and alone on a CT-e's; the boxes close up around it.
TEST_F(TelaDuplicata, TheRepresentativeShowsByTheTitlesOrigin) {
  exec("insert into saida (cdempresa, cdsaida, nusaida, nustdocumento) values (1, 5, 500, '00')");
  exec("insert into cte (cdempresa, cdcte, nucte) values (1, 3, 300)");
  duplicata(1, "M1", 100);
  duplicata(2, "NF500", 100, ", cdsaida", ", 5");
  duplicata(3, "CT300", 100, ", cdcte", ", 3");
  // Titles 1, 2 and 3 are a title of its own, an invoice's and a CT-e's. The last case repeats
  // title 1 with the company's setting off, where all four widgets must disappear.
  struct Caso {
    const char* empresa;
    std::int32_t titulo;
    bool rotulo, escolha, nome, comissao;
  } casos[] = {
      {"S", 1, true, true, false, true},
      {"S", 2, true, false, true, false},
      {"S", 3, true, false, false, false},
      {"N", 1, false, false, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.empresa) + " " + std::to_string(c.titulo));
    empresa(std::string("borepresentante='") + c.empresa + "'");
    auto f = novoForm();
    f->resize(1366, 768);
    ASSERT_TRUE(f->Abrir(c.titulo));
    QApplication::processEvents();
    QWidget* dados = f->findChild<QWidget*>("gbxdados");
    auto visivel = [&](const char* nome) {
      QWidget* w = f->findChild<QWidget*>(QString::fromLatin1(nome));
      // Visibility is asked relative to the group box, so the answer doesn't depend on whether the
      // group itself is on screen. The width check rejects a widget that counts as visible but was
      // squeezed to nothing.
      return w && w->isVisibleTo(dados) && w->width() > 0;
    };
    EXPECT_EQ(visivel("lblrepresentante"), c.rotulo);
    EXPECT_EQ(visivel("cdrepresentante"), c.escolha);
    EXPECT_EQ(visivel("nmrepresentante"), c.nome);
    EXPECT_EQ(visivel("vlcomissao"), c.comissao);
    EXPECT_EQ(uitest::buracoNaGrade(dados), "");
    if (c.titulo == 2) uitest::fotografar(*f, "duplicata-nota-representante");
  }
}

TEST_F(TelaDuplicata, TheNossoNumeroModeOpensByTheSlipNumber) {
  duplicata(1, "D1", 100, ", nunossonumero, nunossonumerodigitoverificador", ", '40917', '3'");
  duplicata(2, "D2", 100);
  auto f = novoForm();
  ASSERT_TRUE(f->Abrir(2));
  QLineEdit* e = f->edtcodigo();
  QTest::keyClick(e, Qt::Key_F8);
  EXPECT_EQ(f->lblcodigo()->text(), QStringLiteral("Nosso Número"));
  e->setText("99999");
  QTest::keyClick(e, Qt::Key_Return);
  // A failed search must leave everything in place: title 2 stays loaded, the edit goes back to
  // its number D2, and the slip number mode remains on for another try. A successful one, below,
  // returns to the code mode.
  EXPECT_EQ(ultima(), "Código 0 inexistente na tabela CONTAS A RECEBER");
  EXPECT_EQ(f->qry().field("cdduplicata").asInt64(), 2) << "the title shown stays";
  EXPECT_EQ(e->text(), QStringLiteral("D2"));
  EXPECT_EQ(f->lblcodigo()->text(), QStringLiteral("Nosso Número"));
  // The check digit is stored in a column of its own, '3' beside '40917', but is typed and shown
  // joined to the number by a hyphen.
  e->setText("40917-3");
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_EQ(f->qry().field("cdduplicata").asInt64(), 1);
  EXPECT_EQ(f->qry().field("nossonumero").asString(), "40917-3");
  EXPECT_EQ(f->lblcodigo()->text(), QStringLiteral("Código"));
  EXPECT_EQ(e->text(), QStringLiteral("D1"));
}

TEST_F(TelaDuplicata, ASettledTitleIsReadOnlyAndOffersNoSettlement) {
  duplicata(1, "D1", 100);
  duplicata(2, "D2", 100);
  baixa(1, 2, 100);
  auto f = novoForm();
  ASSERT_TRUE(f->Abrir(1));
  EXPECT_TRUE(f->acao("actbaixa")->isVisible());
  ASSERT_TRUE(f->Abrir(2));
  EXPECT_FALSE(f->acao("actbaixa")->isVisible());
  EXPECT_FALSE(f->acao("actencontrocontas")->isVisible());
  EXPECT_FALSE(f->acao("acteditar")->isEnabled()) << "status 2 does not allow changes";
  EXPECT_EQ(f->consulta(), TControllerFrmDuplicata::Consulta::Baixa) << "a settled title shows its settlements";
  EXPECT_EQ(f->qryconsulta().recordCount(), 1);
  // Where the installation lets settled titles be edited, the fields the
  // settlement rests on stay read-only until the edit ends.
  exec("update stduplicata set boalterar='S' where cdstduplicata=2");
  ASSERT_TRUE(f->Abrir(2));
  f->acao("acteditar")->trigger();
  ASSERT_TRUE(f->qry().editing());
  for (const char* c : {"dtemissao", "dtvencimento", "dtprorrogacao", "cdcliente", "vlduplicata", "prmoradiaria", "prmulta"})
    EXPECT_TRUE(f->qry().field(c).def().readOnly) << c;
  EXPECT_FALSE(f->qry().field("dshistorico").def().readOnly);
  f->qry().field("dshistorico").setString("CORRIGIDO");
  f->acao("actsalvar")->trigger();
  ASSERT_FALSE(f->qry().editing()) << ultima();
  // The locks must be lifted by a cancelled edit as well as by a saved one, or the next new title
  // would have fields nobody can fill in. The edit above ended with a save, this one ends with a
  // cancel.
  f->acao("acteditar")->trigger();
  f->acao("actcancelar")->trigger();
  f->acao("actnovo")->trigger();
  EXPECT_FALSE(f->qry().field("vlduplicata").def().readOnly) << "given back";
  EXPECT_EQ(getStr("select dshistorico from duplicata where cdduplicata=2"), "CORRIGIDO");
}

TEST_F(TelaDuplicata, TheSaveWritesTheTotalsWithTheRow) {
  duplicata(1, "D1", 100);
  baixa(1, 1, 40);
  auto f = novoForm();
  ASSERT_TRUE(f->Abrir(1));
  f->acao("acteditar")->trigger();
  // The balance is worked out from the new value and the 40 already settled: 120 less 40 leaves
  // 80, and the title keeps status 4.
  f->qry().field("vlduplicata").setCurrency(reais(120));
  f->acao("actsalvar")->trigger();
  ASSERT_FALSE(f->qry().editing()) << ultima();
  EXPECT_EQ(getStr("select vlduplicata || ' ' || vlbaixa || ' ' || vlsaldo || ' ' || cdstduplicata from duplicata where "
                   "cdduplicata=1"),
            "120.0000 40.0000 80.0000 4");
  EXPECT_TRUE(BalanceCheck::Verificar(1).empty());
}

// The face value cannot go below what the settlements hold: refused as it is
// typed, with the settled amount, and nothing written.
TEST_F(TelaDuplicata, AFaceValueBelowWhatIsSettledIsRefused) {
  duplicata(1, "D1", 300);
  baixa(1, 1, 200);
  auto f = novoForm();
  ASSERT_TRUE(f->Abrir(1));
  f->acao("acteditar")->trigger();
  ASSERT_TRUE(f->qry().editing());
  try {
    f->qry().field("vlduplicata").setCurrency(reais(150));
    ADD_FAILURE() << "accepted";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "O valor do contas a receber D1 não pode ser menor do que o valor já baixado (200,00).");
  }
  // After the refusal the field must hold the old value again, so this save writes the row as it
  // was: 300, with 200 settled and 100 open.
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(getStr("select vlduplicata || ' ' || vlbaixa || ' ' || vlsaldo || ' ' || cdstduplicata from duplicata where "
                   "cdduplicata=1"),
            "300.0000 200.0000 100.0000 4");
  // Down to exactly what is settled: settled.
  f->acao("acteditar")->trigger();
  f->qry().field("vlduplicata").setCurrency(reais(200));
  f->acao("actsalvar")->trigger();
  ASSERT_FALSE(f->qry().editing()) << ultima();
  EXPECT_EQ(getStr("select vlsaldo || ' ' || cdstduplicata from duplicata where cdduplicata=1"), "0.0000 2");
  EXPECT_TRUE(BalanceCheck::Verificar(1).empty());
}

}  // namespace
}  // namespace orvane::finance::titulostela
