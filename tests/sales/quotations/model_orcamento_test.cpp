// The quotation rules on a real database: item status changes and the ICMS
// rate change (one transaction each), the status after invoicing, the order
// check, requisitions, purchase quotations, status changes with history and
// the critical analysis, the analysis surcharge, copies, the external order
// source, the revision text and the form's field rules and pie tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "sales/orders/orm/transacao.h"
#include "sales/quotations/controller/orcamento.h"
#include "sales/quotations/model/orcamento.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace orvane::sales {
namespace {

namespace db = platform::db;
using core::Currency;

// Parses the decimal text straight to a Currency, so an expected amount such as c("125") is exact
// and never passes through a double.
Currency c(const char* s) { return Currency::parse(s); }

// Runs f and gives back the text of the core::ValidationError it throws. A call that ends normally
// gives an empty string, so comparing with a message checks the refusal and its wording at once.
// An exception of another type isn't caught here and fails the test.
template <class F>
std::string recusa(F&& f) {
  // The catch is kept to ValidationError on purpose of the check: a database error must not pass
  // for a refusal by the rules.
  try {
    f();
  } catch (const core::ValidationError& e) {
    return e.what();
  }
  return {};
}

// Shared ground for every test below: a session on its own database rows, four products, one
// quotation type, and helpers that store a quotation, read it back and pick items from it. Tests
// write the special cases with plain SQL after gravar() and then read again, because an object
// already in memory doesn't follow the tables.
class Orcamentos : public ::testing::Test {
 protected:
  void SetUp() override {
    // The session takes the name of the running test. It has to exist before the first exec(),
    // which goes through its connection.
    s = std::make_unique<testkit::TestSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 1, 'MERCADORIA', "
         "'S', 'N')");
    // Prices follow the product code: product p sells at 10·p in cash and 11·p on term, so product
    // 3 has 30 and 33. Tests that reprice rely on these figures, and on gravar() storing 10
    // whatever the product, to tell a current price from a kept one.
    for (int p = 1; p <= 4; ++p)
      exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdtpitem, vlvenda, vlprazo, "
           "vlcusto, nuclfiscal) values (1, :p, :n, 'S', 1, '00', :v, :vp, 2, '84818099')",
           {{"p", p}, {"n", "PRODUTO " + std::to_string(p)}, {"v", 10.0 * p}, {"vp", 11.0 * p}});
    // The type starts with boitemcusto and bondeclinarautomaticamente at N; tests that need them
    // switch them with an update. The two purchase types differ, 1 and 2, for the two roads by
    // which a quotation generates purchase quotations.
    exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, bocalculo, boitemcusto, "
         "bondeclinarautomaticamente, cdtppedidomaterial, cdtppedidomaterialitorcamento) values (1, 1, 'PADRAO', 'S', "
         "'N', 'N', 1, 2)");
  }
  // The analysis and justification callbacks are set by free functions and so outlive the fixture.
  // A test's lambda may hold references to its locals, as the counter in the status test does;
  // left in place, it would be called later with those locals gone. Both are cleared before the
  // session ends.
  void TearDown() override {
    setAnaliseCritica({});
    setJustificativa({});
    s.reset();
  }
  // Runs one statement on the session's connection without an explicit transaction, which is also
  // how the tests play the part of another workstation.
  void exec(const std::string& sql, const db::Params& p = {}) { s->confire().execute(sql, p); }
  // Reads the first value of a query as an integer. Decimal columns are cast to integer in the SQL
  // where a test compares them this way.
  std::int64_t num(const std::string& sql, const db::Params& p = {}) { return persistence::TGetSQL::getInt(sql, p); }
  std::string str(const std::string& sql, const db::Params& p = {}) { return persistence::TGetSQL::getStr(sql, p); }

  // A stored quotation of type 1 with items of (product, quantity, approved) at 10 each.
  std::int32_t gravar(std::vector<std::tuple<std::int32_t, double, double>> itens, std::int32_t status = 1) {
    // The quotation is built in memory, calculated and only then written, and its code is returned
    // so the test can read it back. Approved quantities are stored as given; nothing here makes an
    // order from them.
    TOrcamento o;
    o.cdempresa = 1;
    // Codes are incremented before use, so the first quotation of a test is 101 and its first item
    // 1001. Tests that insert detail rows by code count on this.
    o.cdorcamento = ++codigo;
    o.cdtporcamento = 1;
    o.cdstorcamento = status;
    o.cdcliente = 0;
    o.dtemissao = core::Date::fromCivil(2026, 12, 1);
    // Reads the type before any item is calculated, so the type's settings are already in the
    // object when Calcular() runs on it.
    o.LerTipo();
    for (auto [p, qt, apr] : itens) {
      TITOrcamento* i = o.itorcamento.New();
      i->cdempresa = 1;
      i->cditorcamento = ++item;
      i->cdorcamento = o.cdorcamento;
      i->cdproduto = p;
      i->cddigitado = std::to_string(p);
      // Items start with status 1, the open one that DeclinarItem can change; a test that wants
      // another status updates the row afterwards.
      i->cdstitorcamento = 1;
      i->qtitem = qt;
      i->qtaprovado = apr;
      i->vlunitario = c("10");
      // The item's total has to be ready before the header adds the items up: 2 units at 10 give
      // 20.
      i->Calcular();
    }
    // Header totals come from the items calculated above: quantities 2 and 1 at 10 give 30. The
    // header row is inserted first and the items after it, since they refer to its code.
    o.Calcular(false);
    o.Insert();
    o.itorcamento.InserirDireto();
    return o.cdorcamento;
  }
  TOrcamento lido(std::int32_t cd) {
    // Reads header and items from the database, then the type. The type's settings are those in
    // the table at this moment, so a test that updates tporcamento must do it before calling this,
    // or call LerTipo() again on the object.
    TOrcamento o;
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and can't be used in
    // a function that returns one.
    EXPECT_TRUE(o.Ler(cd));
    o.LerTipo();
    return o;
  }
  // The items of the list that the person chose.
  static TitorcamentoList escolhidos(const TOrcamento& o, std::vector<int> posicoes) {
    // Positions count from zero in the order of the quotation's item list. Each chosen item is
    // assigned into a new element, so a test can alter the selection, as the stale list case does,
    // without touching the quotation.
    TitorcamentoList l;
    for (int k : posicoes) *l.New() = o.itorcamento[k];
    return l;
  }

  // Owned here and released in TearDown(); num() and str() take no connection of their own and are
  // used only while it is alive.
  std::unique_ptr<testkit::TestSession> s;
  // Last codes handed out. GoogleTest builds a new fixture object for each test, so both counters
  // start again at 100 and 1000.
  std::int32_t codigo = 100;
  std::int32_t item = 1000;
};

// Follows the header status as items are declined and reopened. Both calls return whether
// something changed, and the header is checked in the table as well as in the object, since the
// step must write what it derives.
TEST_F(Orcamentos, DecliningAndReopeningItemsDeriveTheHeaderStatus) {
  // Reopening with one item approved in full and another with nothing approved: 3.
  const std::int32_t a = gravar({{1, 2, 2}, {2, 2, 0}, {3, 1, 0}});
  TOrcamento o = lido(a);
  // Position 2 is product 3, one unit with nothing approved. The other two items stay open, one
  // approved in full and one not at all, which is the mix that gives status 3.
  TitorcamentoList d = escolhidos(o, {2});
  ASSERT_TRUE(o.DeclinarItem(d));
  EXPECT_EQ(num("select cdstorcamento from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}), 3);
  EXPECT_EQ(num("select cdstitorcamento from itorcamento where cdempresa=1 and cditorcamento=:i",
                {{"i", o.itorcamento[2].cditorcamento}}),
            4);
  // The header sums the declined quantity: only the single unit of product 3 was declined, so 1 of
  // the 5 units.
  EXPECT_EQ(num("select cast(qtcancelada as integer) from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}), 1);
  EXPECT_FALSE(o.DeclinarItem(d)) << "nothing changes the second time";
  TitorcamentoList r = escolhidos(o, {2});
  // Reopening takes the same item back. The status stays 3 because the remaining mix is the same:
  // 2 units approved out of 5.
  ASSERT_TRUE(o.ReabrirItem(r));
  EXPECT_EQ(o.cdstorcamento, 3);
  EXPECT_EQ(num("select cdstorcamento from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}), 3);

  // Every item declined: 4, unless the type keeps the status.
  const std::int32_t b = gravar({{1, 1, 0}, {2, 1, 0}});
  TOrcamento ob = lido(b);
  TitorcamentoList todos = escolhidos(ob, {0, 1});
  ASSERT_TRUE(ob.DeclinarItem(todos));
  EXPECT_EQ(num("select cdstorcamento from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", b}}), 4);
  // Declined items leave the totals, so with both declined the product value and the discount fall
  // to zero. One count over both conditions checks them together.
  EXPECT_EQ(num("select count(*) from orcamento where cdempresa=1 and cdorcamento=:o and vlproduto=0 and vldesconto=0",
                {{"o", b}}),
            1);
  // Has to come before lido(k), which loads the type into the object. With the flag at S the
  // header keeps status 1 although its only item is declined.
  exec("update tporcamento set bondeclinarautomaticamente='S' where cdempresa=1 and cdtporcamento=1");
  const std::int32_t k = gravar({{1, 1, 0}});
  TOrcamento ok = lido(k);
  TitorcamentoList um = escolhidos(ok, {0});
  ASSERT_TRUE(ok.DeclinarItem(um));
  EXPECT_EQ(num("select cdstorcamento from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", k}}), 1);
}

// A selection of several rows may hold an item that went into an order: that
// one keeps its status and its share of the totals, also when the list the
// caller gives says nothing was approved.
TEST_F(Orcamentos, DecliningLeavesOutTheItemsThatWentIntoAnOrder) {
  struct Caso {
    const char* nome;
    double aprovado;        // stored approved quantity of the first item (of 2)
    std::int32_t status;    // stored status of the first item
    bool listaDesatualizada;  // the caller's copy says 0 approved, status 1
  };
  // The first three cases are ways an item shows it went into an order: some quantity approved,
  // all of it approved, or status 2 with nothing approved. The last one has the evidence only in
  // the stored row and not in the list handed over.
  for (const Caso& k : {Caso{"approved in part", 1, 1, false}, Caso{"approved in full", 2, 1, false},
                        Caso{"served", 0, 2, false}, Caso{"stale list", 2, 1, true}}) {
    SCOPED_TRACE(k.nome);
    const std::int32_t a = gravar({{1, 2, k.aprovado}, {2, 2, 0}});
    // gravar() writes status 1 for each item, so the status of the case is set here, before lido()
    // reads the quotation.
    exec("update itorcamento set cdstitorcamento=:s where cdempresa=1 and cdorcamento=:o and cdproduto=1",
         {{"s", k.status}, {"o", a}});
    TOrcamento o = lido(a);
    TitorcamentoList l = escolhidos(o, {0, 1});
    // Changes only the copies in l; the table still says 2 approved. DeclinarItem must therefore
    // judge by what is stored and not by the list it receives, or an ordered item would be
    // declined.
    if (k.listaDesatualizada) {
      l[0].qtaprovado = 0;
      l[0].cdstitorcamento = 1;
    }
    ASSERT_TRUE(o.DeclinarItem(l)) << "the open item is declined";
    // Reads both items as one text such as "1:2 2:4" in the served case: product 1 keeps the
    // status it had and product 2 is declined. The inner select orders the rows so that the text
    // comes out in product order.
    EXPECT_EQ(str("select list(cdproduto || ':' || cdstitorcamento, ' ') from (select * from itorcamento where "
                  "cdempresa=1 and cdorcamento=:o order by cdproduto)",
                  {{"o", a}}),
              std::string("1:") + std::to_string(k.status) + " 2:4");
    // Two items of 2 units at 10 made 40; the declined one takes 20 away and the kept one still
    // counts its 20.
    EXPECT_EQ(num("select cast(vlproduto as integer) from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}),
              20);
    // Status 4 belongs to a quotation with all its items declined, and here one is still standing.
    EXPECT_NE(num("select cdstorcamento from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}), 4);
    // Read again from the table, so this selection isn't the stale one. With nothing left that can
    // be declined the call returns false.
    TitorcamentoList so = escolhidos(lido(a), {0});
    EXPECT_FALSE(lido(a).DeclinarItem(so)) << "alone, it changes nothing";
  }
}

// With boitemcusto at N the call returns false and writes nothing; with S it works the price out
// again from the item's detail rows. The second half then checks that item and header were both
// written.
TEST_F(Orcamentos, TheIcmsRateChangeRepricesOnlyWhenTheTypeAsksAndWritesTogether) {
  const std::int32_t a = gravar({{1, 2, 0}, {2, 1, 0}});
  TOrcamento o = lido(a);
  TitorcamentoList l = escolhidos(o, {0, 1});
  EXPECT_FALSE(o.AlterarAlicms(l, 12)) << "boitemcusto N";
  EXPECT_EQ(num("select count(*) from itorcamento where cdempresa=1 and alicms=12"), 0);
  exec("update tporcamento set boitemcusto='S' where cdempresa=1 and cdtporcamento=1");
  // One material of 50 on the first item, the whole cost base of its new price.
  exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, qtitem, vlunitario, "
       "vltotal, vlfinal) values (1, 1, :i, 4, 1, 50, 50, 50)",
       {{"i", o.itorcamento[0].cditorcamento}});
  // Profit 50, tax type 2 and, below, company regime 3 are the settings under which the rate
  // enters the markup used in the expected value.
  exec("update itorcamento set prlucro=50, cdtpicms=2 where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  exec("update empresa set cdtpregime=3 where cdempresa=1");
  // A second reading is needed: o was loaded before the type flag, the material and the profit
  // were changed, and still holds the old values.
  TOrcamento o2 = lido(a);
  TitorcamentoList l2 = escolhidos(o2, {0});
  EXPECT_TRUE(o2.AlterarAlicms(l2, 10));
  // 50 / (100 - 50 - 10) × 100 = 125 per unit, quantity 2.
  EXPECT_EQ(persistence::TGetSQL::getCurr("select vlunitario from itorcamento where cdempresa=1 and cditorcamento=:i",
                                          {{"i", o2.itorcamento[0].cditorcamento}}),
            c("125"));
  // The repriced item gives 125 × 2 = 250; the second one wasn't chosen and stays at 1 × 10, so
  // the header has 260.
  EXPECT_EQ(persistence::TGetSQL::getCurr("select vltotal from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}),
            c("260"));
}

// The header goes back with the columns the step changed: one another
// workstation changed meanwhile, and this one did not, stays as that one left
// it; a header not read by the step is written whole.
TEST_F(Orcamentos, TheRateChangeWritesOnlyTheHeaderColumnsItChanged) {
  const std::int32_t a = gravar({{1, 2, 0}, {2, 1, 0}});
  exec("update tporcamento set boitemcusto='S' where cdempresa=1 and cdtporcamento=1");
  exec("update itorcamento set prlucro=50, cdtpicms=2 where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  exec("update empresa set cdtpregime=3 where cdempresa=1");
  // Read before the material row is inserted, so the recalculation has to fetch the details from
  // the database itself. It is also the state against which the changed header columns are told
  // apart.
  TOrcamento o = lido(a);
  exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, qtitem, vlunitario, "
       "vltotal, vlfinal) values (1, 1, :i, 4, 1, 50, 50, 50)",
       {{"i", o.itorcamento[0].cditorcamento}});
  TitorcamentoList l = escolhidos(o, {0}), lidos;
  // Works the new prices out in memory and leaves writing to GravarAlteracoes. The gap between the
  // two calls is where the other workstation's update is placed. What it reads on the way goes
  // into lidos, which the write then needs.
  ASSERT_TRUE(o.RecalcularAlicms(l, 10, lidos));
  // Touches one column the rate change leaves alone, dsreferencia, and one it recalculates,
  // vltotal. After the write the first must survive and the second must be replaced, 1 giving way
  // to 260.
  exec("update orcamento set dsreferencia='OUTRA ESTACAO', vltotal=1 where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  // Writes only the header, within a transaction that belongs to the caller: GravarCabecalho gets
  // the transaction and a time obtained through it, and the commit is made here.
  auto gravarCabecalho = [&](TOrcamento& x) {
    db::Transaction tr(s->confire());
    x.GravarCabecalho(tr, agoraEm(tr));
    tr.commit();
  };
  o.GravarAlteracoes(l, lidos);  // the rate change's own write
  EXPECT_EQ(str("select dsreferencia from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}), "OUTRA ESTACAO");
  EXPECT_EQ(persistence::TGetSQL::getCurr("select vltotal from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}),
            c("260"));
  // The write leaves its mark too: time of change and the computer of this session, even though
  // only some columns went back.
  EXPECT_EQ(num("select count(*) from orcamento where cdempresa=1 and cdorcamento=:o and tsalteracao is not null and "
                "cdcomputadora=:c",
                {{"o", a}, {"c", s->cdcomputador()}}),
            1);

  // This object comes straight from lido() and took no part in a rate change, so there is no set
  // of changed columns. Its dsreferencia is 'OUTRA ESTACAO', and writing it whole puts that text
  // back over the 'DE NOVO' stored in between.
  TOrcamento inteiro = lido(a);
  exec("update orcamento set dsreferencia='DE NOVO' where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  gravarCabecalho(inteiro);
  EXPECT_EQ(str("select dsreferencia from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}), "OUTRA ESTACAO");
}

// Many items: their details are read for the whole quotation at once, and
// each row must still reach its own item (the one not chosen gets none); the
// items go back with only their changed columns, every item stamped.
TEST_F(Orcamentos, TheIcmsRateChangeOfManyItemsRepricesEachFromItsOwnDetails) {
  // Item 12, counted from zero, is left out of the selection; it sits in the middle so that a
  // mix-up of positions would show on its neighbours.
  constexpr int kItens = 25, kFora = 12;
  // Must be taken before gravar() moves the counter. The items then have the codes primeiro to
  // primeiro + 24.
  const std::int32_t primeiro = item + 1;
  const std::int32_t a = gravar(std::vector<std::tuple<std::int32_t, double, double>>(kItens, {1, 1, 0}));
  exec("update tporcamento set boitemcusto='S' where cdempresa=1 and cdtporcamento=1");
  exec("update empresa set cdtpregime=3 where cdempresa=1");
  // Clears the change time so that a stamp found at the end can only come from the rate change.
  exec("update itorcamento set prlucro=50, cdtpicms=2, tsalteracao=null where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  // Each item gets one material with a different value, 10, 20 and so on up to 250. A row that
  // reached the wrong item would give a price that belongs to another one. The item left out has
  // its row too, worth 130.
  for (int k = 0; k < kItens; ++k) {
    const Currency v = Currency::fromUnits(10 * (k + 1));
    exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, qtitem, "
         "vlunitario, vltotal, vlfinal) values (1, :m, :i, 4, 1, :v, :v, :v)",
         {{"m", k + 1}, {"i", primeiro + k}, {"v", v}});
  }
  TOrcamento o = lido(a);
  std::vector<int> posicoes;
  for (int k = 0; k < kItens; ++k)
    if (k != kFora) posicoes.push_back(k);
  TitorcamentoList l = escolhidos(o, posicoes);
  ASSERT_TRUE(o.AlterarAlicms(l, 10));

  // The expected header total is built item by item: 25 × (325 − 13) = 7800 for the 24 chosen
  // ones, plus 10 for the other, 7810 in all.
  Currency soma = c("10");  // the item not chosen keeps its price
  for (int k = 0; k < kItens; ++k) {
    if (k == kFora) continue;
    // With profit 50 and rate 10 the divisor is 40%: a material of 10 gives 25, one of 20 gives
    // 50, and the last, 250, gives 625.
    SCOPED_TRACE(k);
    // 10·(k+1) / (100 − 50 − 10) × 100
    const Currency esperado = Currency::fromUnits(25 * (k + 1));
    EXPECT_EQ(persistence::TGetSQL::getCurr("select vlunitario from itorcamento where cdempresa=1 and cditorcamento=:i",
                                            {{"i", primeiro + k}}),
              esperado);
    soma = soma + esperado;
  }
  EXPECT_EQ(persistence::TGetSQL::getCurr("select vltotal from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}),
            soma);
  EXPECT_EQ(num("select count(*) from itorcamento where cdempresa=1 and cdorcamento=:o and alicms=10", {{"o", a}}),
            kItens - 1);
  // The item left out keeps price 10 and its old rate. Had its material of 130 been used, the
  // price would be 325.
  EXPECT_EQ(num("select count(*) from itorcamento where cdempresa=1 and cditorcamento=:i and vlunitario=10 and "
                "alicms<>10",
                {{"i", primeiro + kFora}}),
            1);
  // The stamp goes on all 25 items, also on the one that wasn't repriced.
  EXPECT_EQ(num("select count(*) from itorcamento where cdempresa=1 and cdorcamento=:o and tsalteracao is null",
                {{"o", a}}),
            0);
}

// What the rate change reads for the markup, the sums of the detail rows by
// item, equals the sums of the rows the item's lists load: every table, rows
// with empty amounts, an item without rows, items of two quotations (read by
// their codes) and many items of one quotation (read through the quotation,
// with an item of another quotation inside its range of codes).
TEST_F(Orcamentos, TheDetailSumsOfTheRateChangeAreThoseOfTheLoadedRows) {
  // Twelve items, then one, then twelve, with consecutive codes: 1001 to 1012 for a, 1013 for b
  // and 1014 to 1025 for the third. The update below moves 1011 from a to b, which leaves a with
  // 11 items and a foreign code within its range.
  const std::int32_t a = gravar(std::vector<std::tuple<std::int32_t, double, double>>(12, {1, 1, 0}));
  const std::int32_t b = gravar({{2, 1, 0}});
  const std::int32_t c2 = gravar(std::vector<std::tuple<std::int32_t, double, double>>(12, {3, 2, 0}));
  // An item of quotation b inside the range of a's codes.
  exec("update itorcamento set cdorcamento=:b where cdempresa=1 and cditorcamento=:i",
       {{"b", b}, {"i", num("select max(cditorcamento) from itorcamento where cdempresa=1 and cdorcamento=:o",
                            {{"o", a}}) - 1}});
  std::int32_t d = 0;
  // Done inside a lambda so that the statement and the read-only transaction are closed before the
  // inserts begin.
  const std::vector<std::int64_t> itens = [&] {
    std::vector<std::int64_t> v;
    db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cditorcamento from itorcamento where cdempresa=1 order by cditorcamento");
    st.execute();
    while (st.fetch()) v.push_back(st.asInt64(0));
    return v;
  }();
  for (std::size_t k = 0; k < itens.size(); ++k) {
    // Every fifth item gets no detail rows. Among the items of a these are 1005 and 1010, which
    // must still come back with sums of zero.
    if (k % 5 == 4) continue;  // no rows at all
    const std::int64_t i = itens[k];
    // A fractional quantity that differs by item, so the sums of doubles are compared on values
    // that aren't whole numbers.
    const double q = 0.1 * static_cast<double>(k + 1);
    // One, two or three rows per item, in turn, so that both single rows and real sums occur.
    for (int r = 0; r < static_cast<int>(k % 3) + 1; ++r) {
      // The amount depends on the item and on the row, which makes a row added to the wrong item,
      // or left out, change some sum.
      const Currency v = Currency::fromRaw(12345 * static_cast<std::int64_t>(k + 1) + r);
      // The second row of an item has a null value. The sum made by the database and the sum of
      // the loaded rows must treat it alike.
      exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, vlfinal) "
           "values (1, :d, :i, 4, :v)",
           {{"d", ++d}, {"i", i}, {"v", r == 1 ? db::Value(core::Null{}) : db::Value(v)}});
      exec("insert into itorcamentocusto (cdempresa, cditorcamentocusto, cditorcamento, vltotal) values (1, :d, :i, :v)",
           {{"d", d}, {"i", i}, {"v", v}});
      // Freight is twice the base value and has its null in the third row, so the columns can't be
      // swapped without a difference.
      exec("insert into itorcamentofrete (cdempresa, cditorcamentofrete, cditorcamento, vltotal) values (1, :d, :i, :v)",
           {{"d", d}, {"i", i}, {"v", r == 2 ? db::Value(core::Null{}) : db::Value(v + v)}});
      // The four sums taken from resources get different figures: the operation value, the same
      // plus one for preparation, and two unequal quantities.
      exec("insert into itorcamentorecurso (cdempresa, cditorcamentorecurso, cditorcamento, vltotaloperacao, "
           "vltotalpreparacao, qtoperacao, qtpreparacao) values (1, :d, :i, :v, :w, :q, :p)",
           {{"d", d}, {"i", i}, {"v", v}, {"w", v + Currency::fromUnits(1)}, {"q", q + r}, {"p", q / 3 + r}});
    }
  }
  struct Caso {
    const char* quais;
    std::vector<std::int32_t> orcamentos;
  };
  for (const Caso& k : {Caso{"two quotations, by code", {b, a}}, Caso{"one quotation, through it", {a}},
                        Caso{"the other one", {c2}}}) {
    SCOPED_TRACE(k.quais);
    // Owns the items for the whole case; lista below holds only borrowed pointers to them and must
    // not outlive it.
    std::vector<TOrcamento> orcamentos;
    for (std::int32_t o : k.orcamentos) orcamentos.push_back(lido(o));
    std::vector<TITOrcamento*> lista;
    for (TOrcamento& o : orcamentos)
      for (auto& i : o.itorcamento.items) lista.push_back(i.get());
    // Quotation b comes first with its two items, so the six that remain are those two and four of
    // a. The selection is then small and spans two quotations, which is the case read by item
    // codes.
    if (k.orcamentos.size() == 2) lista.resize(6);  // a few of them
    // Taken before LerDetalhes() fills the items' lists, so the figures come from the tables and
    // not from rows already in memory.
    const auto somas = [&] {
      db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
      return TitorcamentoList::LerSomasDetalhes(tr, lista);
    }();
    // Loads the detail rows into the same items; somasDetalhes() then adds them up in memory and
    // gives the figures to compare with.
    TitorcamentoList::LerDetalhes(lista);
    // One entry for each item asked for, including those without rows, so a caller can look up any
    // item it listed.
    ASSERT_EQ(somas.size(), lista.size());
    for (TITOrcamento* i : lista) {
      SCOPED_TRACE(i->cditorcamento);
      const SomasDetalhes esperado = i->somasDetalhes();
      const SomasDetalhes& lido = somas.at(i->cditorcamento);
      EXPECT_EQ(lido.vltotaloperacao, esperado.vltotaloperacao);
      EXPECT_EQ(lido.vltotalpreparacao, esperado.vltotalpreparacao);
      EXPECT_EQ(lido.qtoperacao, esperado.qtoperacao);
      EXPECT_EQ(lido.qtpreparacao, esperado.qtpreparacao);
      EXPECT_EQ(lido.vlcusto, esperado.vlcusto);
      EXPECT_EQ(lido.vlfrete, esperado.vlfrete);
      EXPECT_EQ(lido.vlmaterial, esperado.vlmaterial);
    }
    // Guards against a comparison of zeros with zeros: the first item of each case has material
    // rows, and their sum must show.
    EXPECT_FALSE(somas.at(lista.front()->cditorcamento).vlmaterial.isZero());
  }
}

// Covers a quotation's life after it is approved: the status that follows the invoiced quantity,
// and the refusal to delete it or its item while order items were made from it.
TEST_F(Orcamentos, StatusAfterInvoicingAndTheOrderCheck) {
  const std::int32_t a = gravar({{1, 4, 0}});
  // Three of the four units invoiced gives status 2; the update further down to all four gives 99.
  exec("update orcamento set qtfaturada=3 where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  TorcamentoList l;
  l.AdicionarCodigoSenaoExistir(a);
  // Adding a code that is already listed succeeds but makes no second entry, so each quotation is
  // updated once.
  EXPECT_TRUE(l.AdicionarCodigoSenaoExistir(a));
  EXPECT_EQ(l.Count(), 1);
  // A code of zero and one that isn't stored both give -1 and leave the list as it was.
  EXPECT_EQ(l.AdicionarSeNaoExistir(0), -1);
  EXPECT_EQ(l.AdicionarSeNaoExistir(999), -1);
  EXPECT_EQ(l.Count(), 1);
  l.AtualizarStatus();
  EXPECT_EQ(num("select cdstorcamento from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}), 2);
  exec("update orcamento set qtfaturada=4 where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  l.AtualizarStatus();
  EXPECT_EQ(num("select cdstorcamento from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}), 99);

  TControllerOrcamento ctl;
  ctl.Ftela.cdorcamento = a;
  // With no order item made from the quotation the check passes without a word.
  EXPECT_NO_THROW(ctl.checkExistePedido());
  const std::int64_t it = num("select cditorcamento from itorcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  // Two orders with two items each, all from the same quotation item. The messages below must
  // still name each order once, which needs the order numbers to be distinct.
  for (auto [p, nu] : {std::pair{1, "P-10"}, std::pair{2, "P-11"}}) {
    exec("insert into pedido (cdempresa, cdpedido, nupedido) values (1, :p, :n)", {{"p", p}, {"n", std::string(nu)}});
    for (int k = 0; k < 2; ++k)
      exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cditorcamento) values (1, :i, :p, :o)",
           {{"i", p * 10 + k}, {"p", p}, {"o", it}});
  }
  EXPECT_EQ(recusa([&] { ctl.checkExistePedido(); }),
            "Não é possível excluir o orçamento.\rExiste(m) o(s) pedidos(s)\rP-10\rP-11");
  // Nor does the item go alone, from the form's "Excluir" or any other road,
  // while an order item was made from it.
  const auto itens = [&] {
    return num("select count(*) from itorcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  };
  // Unlike recusa(), catches any std::exception and passes it through MensagemErro, the text a
  // person would read. That allows an error raised by the database and one raised through the
  // model to be compared with the same wording.
  const auto mensagem = [](auto&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return persistence::MensagemErro(e);
    }
    return std::string();
  };
  const std::string texto = "Não é possível excluir o item do orçamento.\rExiste(m) o(s) pedido(s)\rP-10\rP-11";
  // The first road is the model's own deletion, the second a bare delete in SQL. Both give the
  // same text, so the rule holds in the database as well and not just in the form.
  EXPECT_EQ(mensagem([&] { TOrcamento::ItemExcluir(a, static_cast<std::int32_t>(it)); }), texto);
  EXPECT_EQ(mensagem([&] { exec("delete from itorcamento where cdempresa=1 and cditorcamento=:i", {{"i", it}}); }),
            texto);
  EXPECT_EQ(itens(), 1);
  // Only the order items go; the orders themselves remain. That is enough for the item to be
  // deleted, because the link is made by itpedido.
  exec("delete from itpedido where cdempresa=1");
  TOrcamento::ItemExcluir(a, static_cast<std::int32_t>(it));
  EXPECT_EQ(itens(), 0);
}

// One SELECT of item rows gives each listed quotation its own items, and the
// customer-and-product question reads only a quotation of that customer.
TEST_F(Orcamentos, OneItemQueryFeedsEachQuotationOfTheListWithItsOwnItems) {
  const std::int32_t a = gravar({{1, 1, 0}, {2, 1, 0}});
  const std::int32_t b = gravar({{3, 1, 0}});
  // gravar() stores customer 0, so each quotation gets its own customer here, before the list is
  // read.
  exec("update orcamento set cdcliente=30 where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  exec("update orcamento set cdcliente=31 where cdempresa=1 and cdorcamento=:o", {{"o", b}});
  TorcamentoList l;
  ASSERT_TRUE(l.Ler("cdorcamento in (" + std::to_string(a) + "," + std::to_string(b) + ")"));
  // The query has no filter by quotation. The rows are shared out by the quotation code each one
  // carries, two to a and one to b.
  ASSERT_TRUE(l.LerItems("select * from itorcamento where cdempresa=1 order by cditorcamento"));
  ASSERT_EQ(l.Count(), 2);
  const TOrcamento& qa = *l.items[static_cast<std::size_t>(l.Indice(a))];
  const TOrcamento& qb = *l.items[static_cast<std::size_t>(l.Indice(b))];
  EXPECT_EQ(qa.itorcamento.items.size(), 2u);
  ASSERT_EQ(qb.itorcamento.items.size(), 1u);
  EXPECT_EQ(qb.itorcamento.items[0]->cdproduto, 3);
  // The question is about the pair: product 2 is an item of the quotation of customer 30. Product
  // 3 is also in the list, but under 31, so for 30 the answer is no.
  EXPECT_TRUE(l.ExisteClienteProduto(30, 2));
  EXPECT_FALSE(l.ExisteClienteProduto(30, 3)) << "product 3 is quoted to customer 31 only";
  EXPECT_TRUE(l.ExisteClienteProduto(31, 3));
  EXPECT_TRUE(l.Existeorcamento(31, 1));
  EXPECT_FALSE(l.Existeorcamento(31, 2));
  EXPECT_EQ(l.IndiceCliente(31), l.Indice(b));
}

// An importer's list is written whole or not at all: a quotation whose code
// is taken leaves the others of the list unwritten.
TEST_F(Orcamentos, AListIsInsertedWholeOrNotAtAll) {
  const std::int32_t existente = gravar({{1, 1, 0}});
  TorcamentoList l;
  // The free code comes first on purpose of the order: its row would already be in when the taken
  // one fails. Finding it absent afterwards shows that the whole list shares one transaction.
  for (std::int32_t cd : {existente + 100, existente}) {
    TOrcamento* o = l.New();
    o->cdempresa = 1;
    o->cdorcamento = cd;
    o->cdtporcamento = 1;
    o->cdstorcamento = 1;
    o->dtemissao = core::Date::fromCivil(2026, 12, 1);
  }
  EXPECT_ANY_THROW(l.InserirRegistro());
  EXPECT_EQ(num("select count(*) from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", existente + 100}}), 0);
  // Without the quotation whose code is taken, the same list goes in, and the row is stamped with
  // the user who inserted it.
  l.items.pop_back();
  EXPECT_TRUE(l.InserirRegistro());
  EXPECT_EQ(num("select count(*) from orcamento where cdempresa=1 and cdorcamento=:o and cdusuarioi is not null",
                {{"o", existente + 100}}),
            1);
}

// Goes from quotation item to order item to production order to its materials, and makes a
// requisition of those materials. The chain is built by hand here, one row in each table.
TEST_F(Orcamentos, RequisitionsOfTheProductionOrderMaterials) {
  const std::int32_t a = gravar({{1, 1, 0}});
  // No production order hangs on the quotation yet, so there is nothing to ask for; the answer is
  // -1 and not an exception.
  EXPECT_EQ(TModelOrcamento::GerarRequisicao(1, a), -1);
  const std::int64_t it = num("select cditorcamento from itorcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  exec("insert into pedido (cdempresa, cdpedido, nupedido) values (1, 1, '1')");
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cditorcamento) values (1, 1, 1, :o)", {{"o", it}});
  exec("insert into ordproducao (cdempresa, cdordproducao, cditpedido) values (1, 1, 1)");
  // One material with quantity 3 and, below, one with quantity 0. The first becomes a requisition
  // item; the second is left out with a message to the person.
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, qtitem, "
       "cddigitado) values (1, 1, 1, 2, 3, '2')");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, qtitem, "
       "cddigitado) values (1, 2, 1, 3, 0, '3')");
  const std::int32_t r = TModelOrcamento::GerarRequisicao(1, a);
  EXPECT_GT(r, 0);
  EXPECT_EQ(num("select count(*) from itrequisicao where cdempresa=1 and cdrequisicao=:r and qtitem=3", {{"r", r}}), 1);
  ASSERT_FALSE(s->person.messages().empty());
  EXPECT_EQ(s->person.messages().back().text, "A quantidade está zerada no produto 3.\rNão fará parte da requisição.");
  // Every material with a requisition already (or zero): refused, nothing written.
  EXPECT_EQ(recusa([&] { TModelOrcamento::GerarRequisicao(1, a); }),
            "Requisição não foi gerada.\rA quantidade está zerada nos produtos.");
  // Still the one from the first call: the refused second call left no empty requisition behind.
  EXPECT_EQ(num("select count(*) from requisicao"), 1);
}

// Two ways to a purchase quotation: from the materials registered for the products, and from the
// material rows of the quotation's items.
TEST_F(Orcamentos, PurchaseQuotationsSumTheSharedMaterials) {
  // Products 1 and 2 both use product 4 as a material (2 and 3 per unit).
  exec("insert into itprodutomaterial (cdempresa, cditprodutomaterial, cdproduto, cdprodutomaterial, qtitem) values "
       "(1, 1, 1, 4, 2)");
  exec("insert into itprodutomaterial (cdempresa, cditprodutomaterial, cdproduto, cdprodutomaterial, qtitem) values "
       "(1, 2, 2, 4, 3)");
  const std::int32_t a = gravar({{1, 5, 0}, {2, 2, 0}});
  TOrcamento o = lido(a);
  // Filled by the call with the codes of the purchase quotations made. The test takes a carriage
  // return in it as the sign of more than one.
  std::string codigos;
  TModelOrcamento::GerarCotacao(o, codigos);
  ASSERT_FALSE(codigos.empty());
  EXPECT_EQ(codigos.find('\r'), std::string::npos) << "one purchase quotation";
  EXPECT_EQ(num("select count(*) from pedidomaterial where cdempresa=1 and cdtppedidomaterial=1 and cdstpedidomaterial=1"), 1);
  // Both items need product 4: 5 units × 2 plus 2 units × 3 is 16, asked for in a single row.
  EXPECT_EQ(num("select cast(qtsolicitada as integer) from itpedidomaterial where cdempresa=1 and cdproduto=4"), 16);

  // From the items' material rows: the quantity per unit of the multiplier × K.
  const std::int64_t it = o.itorcamento[0].cditorcamento;
  // Inserted after o was read, so the call has to take the rows from the database. With 1.5 per
  // unit and 5 units of the item, 7.5 is asked for.
  exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, cddigitado, qtitem, "
       "qtpeca, vlunitario, vltotal) values (1, 1, :i, 3, '3', 1.5, 1, 7, 10.5)",
       {{"i", it}});
  const std::int32_t p = TModelOrcamento::GerarCotacaoItOrcamento(o);
  EXPECT_EQ(persistence::TGetSQL::getDouble(
                "select qtsolicitada from itpedidomaterial where cdempresa=1 and cdpedidomaterial=:p", {{"p", p}}),
            7.5);
  EXPECT_EQ(num("select cdorcamento from pedidomaterial where cdempresa=1 and cdpedidomaterial=:p", {{"p", p}}), a);
  // With bocaldeiraria at S the row's quantity is taken as it stands, 1.5, without the 5 units of
  // the item.
  exec("update tporcamento set bocaldeiraria='S' where cdempresa=1");
  // The object still holds the type as first read; without this second reading the flag set above
  // wouldn't be seen.
  o.LerTipo();
  const std::int32_t q = TModelOrcamento::GerarCotacaoItOrcamento(o);
  EXPECT_EQ(persistence::TGetSQL::getDouble(
                "select qtsolicitada from itpedidomaterial where cdempresa=1 and cdpedidomaterial=:p", {{"p", q}}),
            1.5);
}

// The change runs through two callbacks, analysis and then justification, before anything is
// written. Status and history row must then go in together or not at all.
TEST_F(Orcamentos, AStatusChangeNeedsItsAnalysisAndWritesTheHistoryWithTheStatus) {
  const std::int32_t a = gravar({{1, 1, 0}});
  // The analysis is asked for when the type and the target status both have the flag; here they do
  // for status 2.
  exec("update tporcamento set boanalisecritica='S', bojustificarmudancastatus='S' where cdempresa=1");
  exec("update storcamento set boanalisecritica='S' where cdempresa=1 and cdstorcamento=2");
  TOrcamento o = lido(a);
  int analises = 0;
  // Refuses the analysis. It receives the quotation code as text and an empty item, since the
  // change concerns the whole quotation; the counter shows it was asked once.
  setAnaliseCritica([&](const std::string& cd, const std::string& item) {
    ++analises;
    EXPECT_EQ(cd, std::to_string(a));
    EXPECT_EQ(item, "");
    return false;
  });
  // The refused analysis stops the change before the write: the status stays 1 and there is no
  // history row.
  EXPECT_FALSE(TModelOrcamento::SetStatus(o, 2));
  EXPECT_EQ(analises, 1);
  EXPECT_EQ(num("select cdstorcamento from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}), 1);
  EXPECT_EQ(num("select count(*) from hstorcamento"), 0);

  setAnaliseCritica([&](const std::string&, const std::string&) { return true; });
  // Gives the text back through its second parameter; what it puts there is what the history row
  // must hold.
  setJustificativa([](const std::string& titulo, std::string& texto) {
    EXPECT_EQ(titulo, "Justificar mudança de status");
    texto = "CLIENTE APROVOU";
    return true;
  });
  EXPECT_TRUE(TModelOrcamento::SetStatus(o, 2));
  EXPECT_EQ(num("select cdstorcamento from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}), 2);
  EXPECT_EQ(str("select dsjustificativa from hstorcamento where cdempresa=1 and cdorcamento=:o and cdstorcamento=2 and "
                "cdusuario=1 and cdcomputador=1 and tshistorico is not null",
                {{"o", a}}),
            "CLIENTE APROVOU");
  // A cancelled justification still writes the row, with an empty text.
  setJustificativa([](const std::string&, std::string&) { return false; });
  EXPECT_TRUE(TModelOrcamento::SetStatus(o, 3));
  EXPECT_EQ(num("select count(*) from hstorcamento where cdstorcamento=3 and coalesce(dsjustificativa, '')=''"), 1);

  // A history row that cannot be written leaves the status as it was.
  exec("alter table hstorcamento add constraint ck_teste check (cdstorcamento <> 4)");
  // The constraint added above lets status 4 into the quotation but not into the history. The
  // status is still 3 afterwards, so the update was undone together with the failed insert.
  EXPECT_ANY_THROW(TModelOrcamento::SetStatus(o, 4));
  EXPECT_EQ(num("select cdstorcamento from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}), 3);
}

// The surcharge is the sum of the answers of the item's analysis. It takes the place of the
// surcharge the item had, and the header total moves by the difference.
TEST_F(Orcamentos, TheAnalysisSurchargeReplacesTheItemsSurchargeUnlessRestricted) {
  const std::int32_t a = gravar({{1, 1, 0}});
  const std::int64_t it = num("select cditorcamento from itorcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  exec("update itorcamento set vlacrescimo=2 where cdempresa=1 and cditorcamento=:i", {{"i", it}});
  // Sets the header by hand to agree with the item: 10 plus the surcharge of 2.
  exec("update orcamento set vltotal=12 where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  // The analysis is tied to the item and starts with status 3, the restricted one. Its two
  // answers, 3.5 and 1.5, hang on a single analysis row below it.
  exec("insert into analisecritica (cdempresa, cdanalisecritica, cditorcamento, cdstanalisecritica) values (1, 1, :i, 3)",
       {{"i", it}});
  exec("insert into itanalisecritica (cdempresa, cditanalisecritica, cdanalisecritica) values (1, 1, 1)");
  exec("insert into itanalisecriticaresposta (cdempresa, cditanalisecriticaresposta, cditanalisecritica, vlunitario) "
       "values (1, 1, 1, 3.5)");
  exec("insert into itanalisecriticaresposta (cdempresa, cditanalisecriticaresposta, cditanalisecritica, vlunitario) "
       "values (1, 2, 1, 1.5)");
  const std::string item = std::to_string(it);
  EXPECT_TRUE(TModelOrcamento::AnaliseCriticaItemRestrita(item));
  // A restricted analysis must change nothing, so the total is still 12 after this call.
  TModelOrcamento::calcular_acrescimo_analise_critica(item);
  EXPECT_EQ(persistence::TGetSQL::getCurr("select vltotal from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}),
            c("12"));
  exec("update analisecritica set cdstanalisecritica=1");
  // Now the answers count: 3.5 + 1.5 = 5 replaces the old 2, and the total becomes 12 − 2 + 5 =
  // 15. Adding without taking the old one off would give 17.
  TModelOrcamento::calcular_acrescimo_analise_critica(item);
  EXPECT_EQ(persistence::TGetSQL::getCurr("select vlacrescimo from itorcamento where cdempresa=1 and cditorcamento=:i",
                                          {{"i", it}}),
            c("5"));
  EXPECT_EQ(persistence::TGetSQL::getCurr("select vltotal from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}),
            c("15"));
  EXPECT_TRUE(TModelOrcamento::AnaliseCriticaItemFoiFeito(item));
  // The analysis belongs to the item only, so the question for the quotation as a whole still
  // answers no.
  EXPECT_FALSE(TModelOrcamento::AnaliseCriticaFoiFeito(a));
}

// A copy starts a new life: new code, today's date, status 1, nothing approved and no discount,
// while items and their details come along.
TEST_F(Orcamentos, ACopyIsIssuedTodayWithItsValidityAndItemsUnderNewCodes) {
  const std::int32_t a = gravar({{1, 2, 2}, {2, 1, 0}});
  // Issued ten days ago and valid for twenty more, a span of 30 days. The copy keeps the span and
  // not the date, so it is valid until today plus 30.
  exec("update orcamento set dtemissao=current_date-10, dtvalidade=current_date+20, prdesconto=5, vldesconto=1 where "
       "cdempresa=1 and cdorcamento=:o",
       {{"o", a}});
  const std::int64_t it = num("select min(cditorcamento) from itorcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  exec("insert into itorcamentorecurso (cdempresa, cditorcamentorecurso, cditorcamento, cdtpequipamento, cdtpduracao, "
       "qtpreparacao, qtoperacao, vlpreparacao, vloperacao, vltotaloperacao) values (1, 1, :i, 1, 1, 1, 1, 1, 1, 1)",
       {{"i", it}});
  TModelOrcamentoCopiar copia;
  // Counted before the copy, so that only the windows opened by it are looked at.
  const std::size_t janelas = s->person.progresses().size();
  const std::int32_t n = copia.Copiar(a);
  ASSERT_NE(n, 0);
  ASSERT_NE(n, a);
  // Each item's copy is followed in its own progress window, seven steps long.
  const auto vistas = s->person.progresses();
  ASSERT_EQ(vistas.size(), janelas + 2);
  for (std::size_t k = janelas; k < vistas.size(); ++k) {
    EXPECT_EQ(vistas[k].title, "Copiar item");
    EXPECT_EQ(vistas[k].updates, 7);
    EXPECT_TRUE(vistas[k].closed);
  }
  EXPECT_EQ(num("select count(*) from orcamento where cdempresa=1 and cdorcamento=:o and dtemissao=current_date and "
                "dtvalidade=current_date+30 and cdstorcamento=1 and coalesce(prdesconto,0)=0",
                {{"o", n}}),
            1);
  EXPECT_EQ(num("select count(*) from itorcamento where cdempresa=1 and cdorcamento=:o and qtaprovado=0", {{"o", n}}), 2);
  // The resource row of the source's first item must hang on an item of the copy, which the join
  // by item code shows.
  EXPECT_EQ(num("select count(*) from itorcamentorecurso r join itorcamento i on i.cdempresa=r.cdempresa and "
                "i.cditorcamento=r.cditorcamento where i.cdorcamento=:o",
                {{"o", n}}),
            1);
  // A copy is refused when an item has no typed product code; nothing is written.
  exec("update itorcamento set cddigitado=' ' where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  TModelOrcamentoCopiar outra;
  EXPECT_EQ(recusa([&] { outra.Copiar(a); }), "Código do produto não digitado no produto \rPRODUTO 1");
  // The original and the first copy; the refused one added no header.
  EXPECT_EQ(num("select count(*) from orcamento"), 2);
}

// Imports an order from the external tables into a quotation, twice, to show that the second run
// finds its item already there.
TEST_F(Orcamentos, AnExternalOrderImportedTwiceAddsNoSecondItem) {
  exec("insert into pavo_pedidos (codigo_pedido, codigo_cliente, codigo_tipo_pedido, data_pedido) values (77, 0, 1, "
       "'2026-12-01')");
  exec("insert into pavo_pedidos_itens (codigo_pedido, item, codigo_produto, quantidade_vendida, preco_venda) values "
       "(77, 1, 3, 2, 5)");
  // Filled by hand with the values of the row inserted above; only the header is assigned from it,
  // the items are read from the table.
  TPAVO_Pedidos p;
  p.codigo_pedido = 77;
  p.codigo_tipo_pedido = 1;
  p.data_pedido = core::Date::fromCivil(2026, 12, 1);
  TOrcamento o;
  TModelOrcamento::AtribuirPedidoPavo(o, p, s->serverTimestamp());
  // An imported quotation starts with status 6, and its number is the code of the external order
  // as text.
  EXPECT_EQ(o.cdstorcamento, 6);
  EXPECT_EQ(o.nuorcamento, "77");
  // The quotation must be stored before its items are imported, as they are written under its
  // code.
  o.Insert();
  TitorcamentoList itens;
  EXPECT_TRUE(TModelOrcamento::ImportarItPedidoPavo(77, o, true, itens));
  TitorcamentoList outra;
  // Nothing new to import gives false. The list passed is a fresh one, so the item is recognised
  // by what is stored.
  EXPECT_FALSE(TModelOrcamento::ImportarItPedidoPavo(77, o, true, outra));
  EXPECT_EQ(num("select count(*) from itorcamento where cdempresa=1 and cdorcamento=:o", {{"o", o.cdorcamento}}), 1);
  // Two units at the order's own price of 5. The registered price of product 3 is 30 and isn't
  // used.
  EXPECT_EQ(persistence::TGetSQL::getCurr("select vltotal from orcamento where cdempresa=1 and cdorcamento=:o",
                                          {{"o", o.cdorcamento}}),
            c("10"));
}

// A revision keeps what was there before: the text holds the former values of the fields that
// changed, taken by comparing the screen object with the copy made earlier.
TEST_F(Orcamentos, TheRevisionTextIsJsonOfTheHeaderAndTheChangedItems) {
  const std::int32_t a = gravar({{1, 1, 0}, {2, 1, 0}, {3, 1, 0}});
  TControllerOrcamento ctl;
  ctl.Fdados = lido(a);
  ctl.Ftela = lido(a);
  // Must come before the edits below, since it sets aside the state they will be compared with.
  ctl.CopiarObjetoAuxiliar();
  // Line break, quotes and backslash in the new text, and quotes in the old one set below, would
  // break a JSON text put together without escaping.
  ctl.Ftela.dsobservacao = "linha 1\r\"aspas\" \\ fim";
  // The screen is already at revision 2, so the state being kept is stored as revision 1.
  ctl.Ftela.nurevisao = 2;
  ctl.Fauxiliar.dsobservacao = "antes \"x\"";
  ctl.Ftela.itorcamento[0].qtitem = 5;
  ctl.Ftela.itorcamento[2].dsobservacao = "novo";
  ctl.Ftela.tsalteracao = s->serverTimestamp();
  ctl.Ftela.cdusuarioa = 1;
  ctl.Ftela.cdcomputadora = 1;
  const TOrcamentorevisao r = ctl.GerarJsonRevisao();
  // Parsed from the stored row, not from the returned object. A text that isn't valid JSON throws
  // here and fails the test.
  const nlohmann::json j = nlohmann::json::parse(str(
      "select dsrevisao from orcamentorevisao where cdempresa=1 and cdorcamento=:o and nurevisao=1", {{"o", a}}));
  // The code is present although it didn't change, to tell whose values these are; a field without
  // change, such as vltotal, is left out. Numbers are written as strings.
  EXPECT_EQ(j["orcamento"]["cdorcamento"], std::to_string(a));
  EXPECT_EQ(j["orcamento"]["dsobservacao"], "antes \"x\"");
  EXPECT_FALSE(j["orcamento"].contains("vltotal"));
  ASSERT_TRUE(j["itorcamento"].is_array());
  ASSERT_EQ(j["itorcamento"].size(), 2u) << "the unchanged item leaves no entry";
  // The former quantity, 1, and not the 5 on the screen.
  EXPECT_EQ(j["itorcamento"][0]["qtitem"], "1");
  EXPECT_TRUE(j["itorcamento"][1].contains("dsobservacao"));
  EXPECT_EQ(r.nurevisao, 1);
}

// First the quantity worked out from the measures according to the unit, on a dataset in memory,
// then the tables behind the pie charts.
TEST_F(Orcamentos, FieldRulesAndPieTables) {
  db::Dataset d;
  d.defineFields({db::FieldDef::text("nmunidade", 10), db::FieldDef::of("qtlargura1", db::FieldType::Double),
                  db::FieldDef::of("qtcomprimento1", db::FieldType::Double),
                  db::FieldDef::of("qtaltura1", db::FieldType::Double), db::FieldDef::of("qtpeca", db::FieldType::Double),
                  db::FieldDef::of("qtitem", db::FieldType::Double), db::FieldDef::text("dsformula", 100)});
  d.open();
  struct Caso {
    const char* unidade;
    double qt;
    const char* formula;
  };
  // Width 2, length 3, height 5 and 4 pieces: M2 gives 2×3×4 = 24, M3 gives 2×3×5×4 = 120 and ML
  // gives 3×4 = 12. The unit is compared with its case, so "m2" calculates nothing and keeps the
  // quantity already typed.
  for (const Caso& k : {Caso{"M2", 24, "2x3"}, Caso{"m2", 7, ""}, Caso{"M3", 120, "2x3x5"}, Caso{"ML", 12, "3x4"}}) {
    SCOPED_TRACE(k.unidade);
    d.append();
    d.field("nmunidade").setString(k.unidade);
    d.field("qtlargura1").setDouble(2);
    d.field("qtcomprimento1").setDouble(3);
    d.field("qtaltura1").setDouble(5);
    d.field("qtpeca").setDouble(4);
    // The starting quantity is a result of none of the formulas, so finding 7 means the field
    // wasn't touched.
    d.field("qtitem").setDouble(7);
    TControllerComercialOrcamento::setCalculo(d);
    EXPECT_EQ(d.field("qtitem").asDouble(), k.qt);
    EXPECT_EQ(d.field("dsformula").asString(), k.formula);
    d.post();
  }
  TModelComercialOrcamento m;
  TITOrcamento i;
  i.vldespesap = c("1234.5");
  i.vllucrop = c("2");
  i.vlimpostop = c("3");
  i.vlircsllp = c("1");
  // Four values are set but regime 4 joins the last two, taxes 3 and vlircsllp 1, in one slice of
  // 4; that leaves three.
  m.Atualizar_pizza_item(i, 4);
  ASSERT_EQ(m.dcpizzaitem.recordCount(), 3) << "zero values make no slice";
  m.dcpizzaitem.first();
  EXPECT_EQ(m.dcpizzaitem.field("nome").asString(), "Despesa R$ 1.234,50");
  m.dcpizzaitem.last();
  EXPECT_EQ(m.dcpizzaitem.field("valor").asCurrency(), c("4")) << "regime 4 adds IRPJ and CSLL to the taxes";
  m.Atualizar_pizza_item(i, 3);
  m.dcpizzaitem.last();
  EXPECT_EQ(m.dcpizzaitem.field("valor").asCurrency(), c("3"));
  // None of the values set on this item feeds the table by piece, so it has no slice at all.
  m.Atualizar_pizza_peca(i);
  EXPECT_EQ(m.dcpizzapeca.recordCount(), 0);
}

// The charge type decides between the products' cash and term prices: only
// a change across cash and term reprices the items, and the new type's
// payment means comes along.
TEST_F(Orcamentos, AChargeTypeAcrossCashAndTermRepricesEveryItem) {
  // Written as update or insert because the payment means may already be in the table.
  exec("update or insert into tpag (cdtpag, nmtpag) values (15, 'BOLETO') matching (cdtpag)");
  // Type 1 is cash, boavista S; types 2 and 3 are term. Only type 2 has a payment means, so the
  // other two show what happens when there is none to bring.
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, boavista) values (1, 1, 'DINHEIRO', 'S')");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, boavista, cdtpag) values "
       "(1, 2, 'BOLETO 30', 'N', 15)");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, boavista) values (1, 3, 'BOLETO 60', 'N')");
  db::Dataset cab;
  cab.defineFields({db::FieldDef::of("cdtpcobranca", db::FieldType::Integer),
                    db::FieldDef::of("cdtpag", db::FieldType::Integer)});
  cab.open();
  cab.append();
  db::Dataset itens;
  itens.defineFields({db::FieldDef::of("cdproduto", db::FieldType::Integer),
                      db::FieldDef::numeric("vlunitario", 4)});
  itens.open();
  for (int p : {1, 2}) {
    itens.append();
    itens.field("cdproduto").setInt64(p);
    // 7 is no price of any product, so a 10, 11, 20 or 22 found later was put there by the
    // repricing.
    itens.field("vlunitario").setCurrency(c("7"));
    itens.post();
  }
  TOrcamento o;
  o.tporcamento.boitemvlunitariotpcobranca = "S";
  // The object carries the type in force before the change, here cash. It must follow each change:
  // the last case goes back to type 1 and reprices, which it could not do if 1 were still the
  // remembered one.
  o.cdtpcobranca = 1;
  struct Caso {
    int tpcobranca;
    const char* preco1;
    const char* preco2;
    std::int64_t cdtpag;
  };
  // Cash to term: the term prices (11 and 22); term to term: nothing moves;
  // back to cash: the sale prices (10 and 20).
  for (const Caso& k : {Caso{2, "11", "22", 15}, Caso{3, "11", "22", 15}, Caso{1, "10", "20", 15}}) {
    SCOPED_TRACE(k.tpcobranca);
    cab.field("cdtpcobranca").setInt64(k.tpcobranca);
    TControllerComercialOrcamento::qryCDTPCOBRANCAValidate(cab, itens, o);
    itens.first();
    EXPECT_EQ(itens.field("vlunitario").asCurrency(), c(k.preco1));
    itens.next();
    EXPECT_EQ(itens.field("vlunitario").asCurrency(), c(k.preco2));
    // Types 3 and 1 have no payment means of their own, and the 15 brought by type 2 stays.
    EXPECT_EQ(cab.field("cdtpag").asInt64(), k.cdtpag);
  }
  // A type that does not ask for it leaves the prices alone.
  o.tporcamento.boitemvlunitariotpcobranca = "N";
  cab.field("cdtpcobranca").setInt64(2);
  // From cash to term again, but with the type's flag at N the prices stay at the cash 10.
  TControllerComercialOrcamento::qryCDTPCOBRANCAValidate(cab, itens, o);
  itens.first();
  EXPECT_EQ(itens.field("vlunitario").asCurrency(), c("10"));
}

TEST_F(Orcamentos, ItemDeletionAndRecalculationWriteTheHeader) {
  const std::int32_t a = gravar({{1, 1, 0}, {2, 3, 0}});
  TOrcamento o = lido(a);
  // The items were worth 10 and 30; without the second the stored header total must be 10, without
  // any further call.
  TOrcamento::ItemExcluir(a, o.itorcamento[1].cditorcamento);
  EXPECT_EQ(num("select count(*) from itorcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}), 1);
  EXPECT_EQ(persistence::TGetSQL::getCurr("select vltotal from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}),
            c("10"));
  exec("update itorcamento set vltotal=40 where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  // Adds up the stored totals of the items. The 40 put in by hand is taken as it is; it isn't
  // worked out again from 1 unit at 10.
  TOrcamento::Recalcular(a);
  EXPECT_EQ(persistence::TGetSQL::getCurr("select vlproduto from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}),
            c("40"));
  // A quotation that doesn't exist has nothing to recalculate, and that counts as success.
  EXPECT_TRUE(TOrcamento::RecalcularDetalhamento(9999));
}

// An item row of the grid read into the screen list: a listed item takes the
// row's columns, one the list lacks is added; the other items stay as they are.
TEST_F(Orcamentos, TheItemOfTheCurrentRowIsReadAgainOrAdded) {
  const std::int32_t a = gravar({{1, 1, 0}, {2, 3, 0}, {3, 5, 0}});
  TOrcamento o = lido(a);
  const std::int32_t primeiro = o.itorcamento[0].cditorcamento, segundo = o.itorcamento[1].cditorcamento;
  // Removes the item from the list in memory; its row stays in the table and is read again further
  // down.
  o.itorcamento.excluir(segundo);
  // Changes all three rows, so an item of the list that is refreshed without being asked for would
  // show it: the third must stay at 5 and not become 15.
  exec("update itorcamento set qtitem=qtitem+10, vltotal=vltotal+100 where cdempresa=1 and cdorcamento=:o",
       {{"o", a}});
  db::Query q(s->confire());
  q.open("select * from itorcamento where cdempresa=1 and cdorcamento=" + std::to_string(a) + " order by cditorcamento");
  // Places the query on one row; AtualizarItem reads that row and doesn't walk the others.
  ASSERT_TRUE(q.locate("cditorcamento", core::Value(std::int64_t{primeiro})));
  o.itorcamento.AtualizarItem(q);
  ASSERT_EQ(o.itorcamento.Count(), 2);
  EXPECT_EQ(o.itorcamento[0].qtitem, 11);
  // The stored 10 plus the 100 added by the update.
  EXPECT_EQ(o.itorcamento[0].vltotal, c("110"));
  EXPECT_EQ(o.itorcamento[1].qtitem, 5) << "an item of another row is left alone";
  ASSERT_TRUE(q.locate("cditorcamento", core::Value(std::int64_t{segundo})));
  // The code isn't in the list any more, so the row is added at the end, with quantity 3 + 10 =
  // 13.
  o.itorcamento.AtualizarItem(q);
  ASSERT_EQ(o.itorcamento.Count(), 3);
  EXPECT_EQ(o.itorcamento[2].cditorcamento, segundo);
  EXPECT_EQ(o.itorcamento[2].cdproduto, 2);
  EXPECT_EQ(o.itorcamento[2].qtitem, 13);
}


// The process method is rebuilt from the quotation: its product takes one
// material row per item, each item's product its item's materials, resources
// and costs; the rows they had before are gone, other products keep theirs.
TEST_F(Orcamentos, TheProcessMethodOfTheProductsIsRebuiltFromTheQuotation) {
  const std::int32_t a = gravar({{1, 2, 0}, {3, 5, 0}});
  // The quotation itself now has a product, 4; its items are for products 1 and 3. The materials
  // of product 4 will be the items' products with their quantities.
  exec("update orcamento set cdproduto=4 where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  const std::int64_t it = num("select min(cditorcamento) from itorcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, cddigitado, qtitem, "
       "vlunitario, vltotal, qtpeca, alicms, borecuperaicms) values (1, 1, :i, 2, '2', 1.5, 4, 6, 3, 12, 'S')",
       {{"i", it}});
  exec("insert into itorcamentorecurso (cdempresa, cditorcamentorecurso, cditorcamento, cdtpequipamento, cdtpduracao, "
       "qtpreparacao, qtoperacao, vlpreparacao, vloperacao, vltotaloperacao, nusequencia) values (1, 1, :i, 1, 1, 2, 3, "
       "1, 1, 3, 7)",
       {{"i", it}});
  exec("insert into itorcamentocusto (cdempresa, cditorcamentocusto, cditorcamento, cdproduto, cddigitado, qtitem, "
       "vlunitario, vltotal) values (1, 1, :i, 3, '3', 4, 1, 4)",
       {{"i", it}});
  // Old material rows with quantity 9, which no new row has. Those of products 1 and 4 must
  // disappear; product 2 is only a material here, not an item, and keeps its own.
  for (int p : {1, 2, 4})
    exec("insert into itprodutomaterial (cdempresa, cditprodutomaterial, cdproduto, cdprodutomaterial, cddigitado, "
         "qtitem) values (1, :c, :p, 3, '3', 9)",
         {{"c", 900 + p}, {"p", p}});
  exec("insert into itprodutocusto (cdempresa, cditprodutocusto, cdproduto, cdprodutocusto, qtitem) values (1, 901, 1, "
       "2, 9)");

  // A quotation that isn't stored gives false.
  EXPECT_FALSE(TModelOrcamento::CreateMetodoProcesso(9999));
  ASSERT_TRUE(TModelOrcamento::CreateMetodoProcesso(a));
  EXPECT_EQ(str("select list(cdprodutomaterial || ':' || cast(qtitem as numeric(9,2)), ' ') from (select * from itprodutomaterial where "
                "cdempresa=1 and cdproduto=4 order by cdprodutomaterial)"),
            "1:2.00 3:5.00")
      << "the quotation's product: one row per item";
  // The columns are joined in one text to compare them together: piece quantity, rate and tax
  // recovery flag travel with the material. The casts fix two decimals so the text doesn't depend
  // on the column's scale.
  EXPECT_EQ(str("select cdprodutomaterial || ':' || cast(qtitem as numeric(9,2)) || ':' || cast(qtpeca as numeric(9,2)) || ':' || "
                "cast(alicms as numeric(9,2)) || ':' || borecuperaicms "
                "from itprodutomaterial where cdempresa=1 and cdproduto=1"),
            "2:1.50:3.00:12.00:S");
  EXPECT_EQ(str("select cast(qtpreparacao as numeric(9,2)) || ':' || cast(qtoperacao as numeric(9,2)) || ':' || nusequencia "
                "from itprodutorecurso where "
                "cdempresa=1 and cdproduto=1"),
            "2.00:3.00:7");
  EXPECT_EQ(str("select cdprodutocusto || ':' || cast(qtitem as numeric(9,2)) from itprodutocusto where cdempresa=1 and "
                "cdproduto=1"),
            "3:4.00");
  EXPECT_EQ(num("select count(*) from itprodutomaterial where cdempresa=1 and cdproduto=3"), 0)
      << "an item without materials leaves its product without any";
  EXPECT_EQ(num("select count(*) from itprodutomaterial where cdempresa=1 and cdproduto=2"), 1)
      << "a product of no item keeps its rows";

  // The item's own action replaces its product's method again, nothing more.
  exec("delete from itorcamentomaterial");
  // The quotation's materials were just deleted, so product 1 is rebuilt without any, while its
  // resource comes back from the item. Product 4 keeps its two rows, as they belong to the whole
  // quotation's method.
  ASSERT_TRUE(TModelItorcamento::CreateMetodoProcesso(static_cast<std::int32_t>(it)));
  EXPECT_EQ(num("select count(*) from itprodutomaterial where cdempresa=1 and cdproduto=1"), 0);
  EXPECT_EQ(num("select count(*) from itprodutorecurso where cdempresa=1 and cdproduto=1"), 1);
  EXPECT_EQ(num("select count(*) from itprodutomaterial where cdempresa=1 and cdproduto=4"), 2);
  EXPECT_FALSE(TModelItorcamento::CreateMetodoProcesso(9999));
}

// A copy whose type asks for it takes the type's tax rates and, when the
// person says so, the products' current sale prices; the copy's totals follow.
TEST_F(Orcamentos, ACopyTakesTheTypesRatesAndOnYesTheCurrentSalePrices) {
  // Two flags, one for rates and one for prices. The type also has aliss 3, but that rate doesn't
  // reach these items: the expected text ends in 0.00.
  exec("update tporcamento set bocopiaratualizarimpostos='S', bocopiaratualizarvlunitario='S', alicms=12, alpis=1.65, "
       "alcofins=7.6, alipi=5, cdtpipi=0, aliss=3 where cdempresa=1 and cdtporcamento=1");
  const std::int32_t a = gravar({{1, 2, 0}, {3, 1, 0}});
  // The answer has to be ready before Copiar(), which asks the question while it runs.
  s->person.answer(core::ButtonYes);
  TModelOrcamentoCopiar copia;
  const std::int32_t n = copia.Copiar(a);
  ASSERT_NE(n, 0);
  // Product 3 was stored at 10 and comes out at its registered price, 30; product 1 has the same
  // 10 in both. Each total follows its price, 2 × 10 and 1 × 30.
  EXPECT_EQ(str("select list(cdproduto || ':' || vlunitario || ':' || vltotal || ':' || cast(alicms as numeric(9,2)) || ':' || "
                "cast(alpis as numeric(9,2)) || ':' || cast(alcofins as numeric(9,2)) || ':' || cast(alipi as numeric(9,2)) "
                "|| ':' || cast(coalesce(aliss, 0) as numeric(9,2)), ' ') from (select * from itorcamento where "
                "cdempresa=1 and cdorcamento=:o order by cdproduto)",
                {{"o", n}}),
            "1:10.0000:20.0000:12.00:1.65:7.60:5.00:0.00 3:30.0000:30.0000:12.00:1.65:7.60:5.00:0.00");
  EXPECT_EQ(persistence::TGetSQL::getCurr("select vlproduto from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", n}}),
            c("50"));

  // Without the markup the copy keeps the source's prices when the person says No.
  exec("update tporcamento set bocalculo='N' where cdempresa=1 and cdtporcamento=1");
  s->person.answer(core::ButtonNo);
  TModelOrcamentoCopiar outra;
  const std::int32_t m = outra.Copiar(a);
  EXPECT_EQ(str("select list(vlunitario, ' ') from (select * from itorcamento where cdempresa=1 and cdorcamento=:o order "
                "by cdproduto)",
                {{"o", m}}),
            "10.0000 10.0000")
      << "No keeps the source's prices";
  // Two units and one unit at the old 10 make 30, against the 50 of the first copy.
  EXPECT_EQ(persistence::TGetSQL::getCurr("select vlproduto from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", m}}),
            c("30"));
}


// A stored quotation repriced from its details: each resource takes its
// equipment type's current prices (a second run finds nothing to change), the
// item's price follows the markup of its resources and the header the items.
TEST_F(Orcamentos, RepricingTakesTheEquipmentsCurrentPricesAndTheItemsFollow) {
  const std::int32_t a = gravar({{1, 2, 0}});
  const std::int64_t it = num("select min(cditorcamento) from itorcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}});
  // The equipment type costs 10 to prepare and 20 to operate, while the resource row below still
  // has 1 for both, with quantities 1 and 2.
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, vlpreparacao, vloperacao) values "
       "(1, 1, 'TORNO', 10, 20)");
  exec("insert into itorcamentorecurso (cdempresa, cditorcamentorecurso, cditorcamento, cdtpequipamento, cdtpduracao, "
       "qtpreparacao, qtoperacao, vlpreparacao, vloperacao, vltotalpreparacao, vltotaloperacao) values (1, 1, :i, 1, "
       "1, 1, 2, 1, 1, 1, 2)",
       {{"i", it}});
  ASSERT_TRUE(TOrcamento::RecalcularDetalhamento(a));
  // Prices are taken from the equipment type and the totals follow: 1 × 10 for preparation and 2 ×
  // 20 for operation.
  EXPECT_EQ(str("select vlpreparacao || ':' || vloperacao || ':' || vltotalpreparacao || ':' || vltotaloperacao from "
                "itorcamentorecurso where cdempresa=1 and cditorcamentorecurso=1"),
            "10.0000:20.0000:10.0000:40.0000");
  EXPECT_EQ(str("select vlunitario || ':' || vltotal from itorcamento where cdempresa=1 and cditorcamento=:i",
                {{"i", it}}),
            "50.0000:100.0000")
      << "the resources' 50 a unit, two units";
  EXPECT_EQ(persistence::TGetSQL::getCurr("select vlproduto from orcamento where cdempresa=1 and cdorcamento=:o", {{"o", a}}),
            c("100"));
  const std::string alterado =
      str("select cast(tsalteracao as varchar(30)) from itorcamentorecurso where cdempresa=1 and cditorcamentorecurso=1");
  ASSERT_FALSE(alterado.empty()) << "the changed resource was stamped";
  // Puts in a time no run could write, so that a second write would be seen even if it stored the
  // same values as before.
  exec("update itorcamentorecurso set tsalteracao=timestamp '2020-01-01 00:00:00' where cdempresa=1");
  ASSERT_TRUE(TOrcamento::RecalcularDetalhamento(a));
  EXPECT_EQ(str("select cast(tsalteracao as varchar(30)) from itorcamentorecurso where cdempresa=1 and "
                "cditorcamentorecurso=1"),
            "2020-01-01 00:00:00.0000")
      << "unchanged prices save nothing";
}

}  // namespace
}  // namespace orvane::sales

namespace orvane::sales {
namespace {

// Copying an item's detail rows builds one INSERT per row, with new codes and
// the destination item, and writes nothing until the caller runs the script;
// an item without rows reads as false and leaves the list empty.
TEST_F(Orcamentos, DetailRowsCopyIntoAScriptTheCallerRuns) {
  // Rows for item 7 are inserted directly, without a quotation or an item behind them, because the
  // lists work from the item code alone.
  exec("insert into itorcamentorecurso (cdempresa, cditorcamentorecurso, cditorcamento, cdtpequipamento, cdtpduracao, "
       "qtpreparacao, qtoperacao, vlpreparacao, vloperacao, vltotalpreparacao, vltotaloperacao, nusequencia) values "
       "(1, 1, 7, 1, 1, 1, 2, 10, 20, 10, 40, 1)");
  exec("insert into itorcamentorecurso (cdempresa, cditorcamentorecurso, cditorcamento, cdtpequipamento, cdtpduracao, "
       "qtpreparacao, qtoperacao, vlpreparacao, vloperacao, vltotalpreparacao, vltotaloperacao, nusequencia) values "
       "(1, 2, 7, 1, 1, 0.5, 3, 10, 20, 5, 60, 2)");
  exec("insert into itorcamentofrete (cdempresa, cditorcamentofrete, cditorcamento, vltotal, qtitem, vlunitario) "
       "values (1, 1, 7, 30, 1, 30)");
  persistence::TCmdSQLList script;
  TitorcamentorecursoList recursos;
  TitorcamentofreteList fretes;
  // Source item, destination item and the script that collects the statements. The lists also keep
  // what they copied, which is why their sizes can be checked before anything is run.
  recursos.Copiar(7, 8, script);
  fretes.Copiar(7, 8, script);
  ASSERT_EQ(recursos.items.size(), 2u);
  ASSERT_EQ(fretes.items.size(), 1u);
  EXPECT_EQ(num("select count(*) from itorcamentorecurso where cdempresa=1 and cditorcamento=8"), 0)
      << "nothing written before the script runs";
  // Only now are the rows of both lists written, by a single script.
  ASSERT_TRUE(script.ExecutaScript());
  EXPECT_EQ(str("select list(cast(qtoperacao as integer) || '/' || vltotaloperacao, ' ') from (select qtoperacao, vltotaloperacao from "
                "itorcamentorecurso where cdempresa=1 and cditorcamento=8 order by nusequencia)"),
            "2/40.0000 3/60.0000");
  // Two originals and two copies, none sharing a code.
  EXPECT_EQ(num("select count(distinct cditorcamentorecurso) from itorcamentorecurso where cdempresa=1"), 4)
      << "the copies have new codes";
  EXPECT_EQ(persistence::TGetSQL::getCurr("select vltotal from itorcamentofrete where cdempresa=1 and cditorcamento=8"),
            c("30"));

  TitorcamentorecursoList lidos;
  ASSERT_TRUE(lidos.LerItem(8));
  // The list adds up its own rows: 2 + 3 for the quantity and 40 + 60 for the value.
  EXPECT_EQ(lidos.qtoperacao(), 5);
  EXPECT_EQ(lidos.vltotaloperacao(), c("100"));
  EXPECT_FALSE(lidos.LerItem(99));
  EXPECT_EQ(lidos.items.size(), 0u) << "an item without rows empties the list";
}

// An item's attached files follow it into a copy: each row under a new code,
// its stored file copied to that code with the row's extension (an extension
// that is no plain word is dropped, so no stored name leaves the folder); a
// file that is missing is reported and the others still follow.
TEST_F(Orcamentos, AnItemsFilesFollowItsCopyUnderTheNewCodesAndAMissingOneIsReported) {
  // The files live in a temporary folder to which the company's path for item files is pointed, so
  // both the originals and the copies are found there.
  testkit::PastaTemporaria pasta("orcamento-arquivos-");
  exec("update empresa set dspathitorcamento=:p where cdempresa=1", {{"p", pasta.caminho().string()}});
  const auto escrever = [&](const std::string& nome, const std::string& texto) {
    std::ofstream(pasta / nome, std::ios::binary) << texto;
  };
  const auto lerArquivo = [&](const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Anexo {
    int cd;
    const char* filename;
    const char* guardado;  // the stored file, none when missing
  };
  // The second file has a row but is never written to disk. The third has an extension with path
  // separators in it, and its stored file is just the code, without extension.
  const Anexo anexos[] = {{71, "desenho.pdf", "71.pdf"}, {72, "sumiu.pdf", nullptr}, {73, "planilha.x/../../y", "73"}};
  for (const Anexo& a : anexos) {
    exec("insert into itorcamentoarquivo (cdempresa, cditorcamentoarquivo, cditorcamento, filename) values (1, :c, 7, "
         ":f)",
         {{"c", a.cd}, {"f", std::string(a.filename)}});
    // The content carries the code of the source, so a copy can be traced back to its original.
    if (a.guardado) escrever(a.guardado, "conteudo " + std::to_string(a.cd));
  }
  // Only company and code are filled; the new rows go to item 8 and into this object's own list of
  // files.
  TITOrcamento destino;
  destino.cdempresa = 1;
  destino.cditorcamento = 8;
  TModelItorcamento::CopiarArquivo(destino, 7);

  // The row of the missing file is copied as well: the failure concerns the file and not the
  // record.
  ASSERT_EQ(destino.itorcamentoarquivo.items.size(), 3u);
  ASSERT_EQ(num("select count(*) from itorcamentoarquivo where cdempresa=1 and cditorcamento=8"), 3);
  std::vector<std::string> avisos;
  for (const auto& m : s->person.messages()) avisos.push_back(m.text);
  for (const Anexo& a : anexos) {
    SCOPED_TRACE(a.filename);
    const TItorcamentoArquivo* achado = nullptr;
    // Rows are matched by file name, the one value that stays the same, since the new codes aren't
    // known beforehand.
    for (const auto& r : destino.itorcamentoarquivo.items)
      if (r->filename == a.filename) achado = r.get();
    ASSERT_NE(achado, nullptr);
    const TItorcamentoArquivo& novo = *achado;
    EXPECT_NE(novo.cditorcamentoarquivo, a.cd);
    const std::string ext = std::string(a.filename).ends_with(".pdf") ? ".pdf" : "";
    const std::filesystem::path copia = pasta / (std::to_string(novo.cditorcamentoarquivo) + ext);
    if (a.guardado) {
      EXPECT_EQ(lerArquivo(copia), "conteudo " + std::to_string(a.cd));
    } else {
      EXPECT_FALSE(std::filesystem::exists(copia));
      // Compares the whole list of messages, so the missing file must be reported once and the two
      // good copies must say nothing.
      EXPECT_EQ(avisos, std::vector<std::string>{"Erro ao copiar " + (pasta / "72.pdf").string() + " para " +
                                                 copia.string()});
    }
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta.caminho()), {}), 4)
      << "two originals and their two copies, nothing outside the folder";
}

}  // namespace
}  // namespace orvane::sales
