// The cash and accrual bases on a seeded company: titles for their whole value
// by their own account, their invoice's items and their receipt's
// apportionment, each title's rows carrying its own key; halves of a cent to
// the even cent; the cash basis by the extended due date; bank moves in both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/spreads/controller/baixacaixa.h"
#include "accounting/spreads/orm/baixabaixa.h"
#include "core/interaction.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace orvane::accountingtest {
namespace {

namespace db = platform::db;
using core::Date;

// Each test gets a session of its own with the same seeded company. It writes titles and their
// documents, runs a basis controller over March 2024 and compares the booked rows as text, so a
// wrong row count, order, key or cent shows up in one comparison.
class RegimesDeTitulos : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<testkit::TestSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Both accounts carry bodre 'S', so lines posted to them are booked; the last test adds an
    // account with 'N' for contrast. The level text doubles as the account's name through the
    // repeated :n.
    for (const auto& [cd, nu] : std::vector<std::pair<int, std::string>>{{10, "3.01.001"}, {13, "4.01.001"}})
      exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, bodre) values (1, :c, :n, :n, 'S')",
           {{"c", cd}, {"n", nu}});
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'CLIENTE A')");
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 1, 'FORNECEDOR A')");
  }
  void TearDown() override { s.reset(); }

  void exec(const std::string& sql, const db::Params& p = {}) { s->confire().execute(sql, p); }
  // Titles, payables and bank moves are inserted through this wrapper, while the other tables go
  // straight through exec.
  void saldos(const std::string& sql) { testkit::comMarcaDeSaldos(s->confire(), sql); }
  // Item codes are the invoice code times ten plus the item's position: invoice 1 gets 11 and 12,
  // invoice 2 gets 21 and 22. The tests name items by these codes, and an eleventh item of invoice
  // 1 would collide with 21. Values are spliced in as SQL text, so they need a decimal point.
  void nota(int cd, const std::string& liquido, const std::vector<std::string>& itens) {
    exec("insert into saida (cdempresa, cdsaida, vlliquido) values (1, " + std::to_string(cd) + ", " + liquido + ")");
    int n = 0;
    for (const std::string& v : itens)
      exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdplconta, nuplconta, vlcontabil) values (1, " +
           std::to_string(cd * 10 + ++n) + ", " + std::to_string(cd) + ", 10, '3.01.001', " + v + ")");
  }
  // The issue date is fixed at 5 March and `vencimento` goes into the extended due date, so
  // changing that argument moves a title in or out of the cash range while the accrual basis still
  // takes it.
  void duplicata(int cd, int saida, const std::string& valor, const std::string& vencimento = "2024-03-20") {
    saldos("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdsaida, vlduplicata, dtemissao, "
           "dtprorrogacao) values (1, " + std::to_string(cd) + ", 'D" + std::to_string(cd) + "', 1, " +
           std::to_string(saida) + ", " + valor + ", '2024-03-05', '" + vencimento + "')");
  }
  template <class C>
  accounting::ResultadoRegime gerar() {
    core::SilentProgress p;
    return C::Gerar(Date::fromCivil(2024, 3, 1), Date::fromCivil(2024, 3, 31), p);
  }
  // "title value" of a table's rows, in code order.
  std::vector<std::string> linhas(const std::string& tabela, const std::string& chave) {
    std::vector<std::string> v;
    db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
    // A null key reads as 0, which is how rows from another kind of source show up. The order
    // relies on the key column being named "cd" plus the table's name.
    db::Statement st(tr, "select coalesce(" + chave + ", 0), vlbaixa from " + tabela +
                             " where cdempresa=1 order by cd" + tabela);
    st.execute();
    while (st.fetch()) v.push_back(st.asString(0) + " " + st.asString(1));
    tr.commit();
    return v;
  }
  std::int64_t num(const std::string& sql) { return persistence::TGetSQL::getInt(sql); }
  std::string str(const std::string& sql) { return persistence::TGetSQL::getStr(sql); }

  std::unique_ptr<testkit::TestSession> s;
};

TEST_F(RegimesDeTitulos, EachTitleOfAnInvoiceSpreadsItsShareOverTheItems) {
  nota(1, "300", {"100", "200"});
  // Each title is half of the 300 invoice, so its items give 150 × 100 / 300 = 50 and 150 × 200 /
  // 300 = 100.
  duplicata(1, 1, "150");
  duplicata(2, 1, "150");
  // Out of the cash range by its extended due date, in the accrual range by its issue.
  nota(2, "8", {"1", "7"});
  // The items are 1/8 and 7/8 of 9873, that is 1234.125 and 8638.875. Both are ties: the first
  // goes down to 1234.12, the second up to 8638.88, and they still add up to 9873.
  duplicata(3, 2, "9873", "2024-04-10");
  gerar<accounting::TControllerBaixaCaixa>();
  gerar<accounting::TControllerBaixaCompetencia>();
  const std::vector<std::string> doMes = {"1 50", "1 100", "2 50", "2 100"};
  EXPECT_EQ(linhas("baixacaixa", "cdduplicata"), doMes);
  std::vector<std::string> competencia = doMes;
  competencia.insert(competencia.end(), {"3 1234.12", "3 8638.88"});
  EXPECT_EQ(linhas("baixacompetencia", "cdduplicata"), competencia);
  // The same title is dated by its due date here and by its issue date in the accrual text below.
  // The seeded items name no product, so both texts end after "Produto ".
  EXPECT_EQ(str("select first 1 dshistorico from baixacaixa order by cdbaixacaixa"),
            "Contas a receber D1 Vencimento 20/03/2024 Cliente CLIENTE A Produto ");
  EXPECT_EQ(str("select first 1 dshistorico from baixacompetencia order by cdbaixacompetencia"),
            "Contas a receber D1 Emissão 05/03/2024 Cliente CLIENTE A Produto ");
  // Two titles times two items make four rows, each keeping its invoice, item and client.
  EXPECT_EQ(num("select count(*) from baixacaixa where cdsaida=1 and cditsaida is not null and cdcliente=1 and "
                "dtbaixa='2024-03-20'"),
            4);
}

// The lists: a WHERE text that finds nothing; the accrual rows read into the
// cash list by a whole SELECT, every column but the key; the rows of one title.
TEST_F(RegimesDeTitulos, TheListsReadTheAccrualRowsIntoTheCashRecord) {
  nota(1, "300", {"100", "200"});
  duplicata(1, 1, "150");
  gerar<accounting::TControllerBaixaCompetencia>();
  accounting::TbaixacaixaList caixa;
  // The last argument tells a WHERE condition (false) from a complete SELECT (true).
  EXPECT_FALSE(caixa.Ler("cdduplicata=999", "", false));
  EXPECT_EQ(caixa.Count(), 0);
  ASSERT_TRUE(caixa.Ler("select * from baixacompetencia where cdempresa=1 order by cdbaixacompetencia", "", true));
  ASSERT_EQ(caixa.Count(), 2);
  // The second row comes from item 12, worth 200 of the 300, hence the value of 100 checked below.
  const accounting::TBaixaCaixa& r = caixa[1];
  // The accrual table has no column of this name, so the key stays at zero while the shared
  // columns are filled.
  EXPECT_EQ(r.cdbaixacaixa, 0);
  EXPECT_EQ(r.cdempresa, 1);
  EXPECT_EQ(r.cdplconta, 10);
  EXPECT_EQ(r.nuplconta, "3.01.001");
  EXPECT_EQ(r.cdduplicata, 1);
  EXPECT_EQ(r.cdsaida, 1);
  EXPECT_EQ(r.cditsaida, 12);
  EXPECT_EQ(r.cdcliente, 1);
  EXPECT_EQ(r.nubaixa, "D1");
  EXPECT_EQ(r.dtbaixa, Date::fromCivil(2024, 3, 5));
  EXPECT_EQ(r.vlbaixa, core::Currency::fromDouble(100));
  EXPECT_FALSE(r.dshistorico.empty());
  accounting::TBaixaCompetenciaList competencia;
  EXPECT_TRUE(competencia.Ler(1, "cdduplicata"));
  EXPECT_EQ(competencia.Count(), 2);
  EXPECT_FALSE(competencia.Ler(2, "cdduplicata"));
}

TEST_F(RegimesDeTitulos, HalvesOfACentGoToTheEvenCent) {
  nota(1, "8", {"1", "7"});
  // The eighths are now 1234.375 and 8640.625, which go to 1234.38 and 8640.62. Rounding halves up
  // would give 8640.63 and book a cent more than the title.
  duplicata(1, 1, "9875");
  gerar<accounting::TControllerBaixaCaixa>();
  EXPECT_EQ(linhas("baixacaixa", "cdduplicata"), (std::vector<std::string>{"1 1234.38", "1 8640.62"}));
}

TEST_F(RegimesDeTitulos, AReceiptsApportionmentShortOfThePayableGivesTheRestToItsLastRow) {
  exec("insert into entrada (cdempresa, cdentrada, vlliquido) values (1, 7, 100)");
  saldos("insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdentrada, vlautpagto, dtemissao, "
         "dtprorrogacao) values (1, 5, 'P5', 1, 7, 100, '2024-03-02', '2024-03-30')");
  // Three rows of 33.33 make 99.99 against a payable of 100, so the missing cent turns the last
  // one into 33.34.
  for (int i = 1; i <= 3; ++i)
    exec("insert into rateio (cdempresa, cdrateio, cdentrada, cdplconta, nuplconta, vlrateio) values (1, " +
         std::to_string(i) + ", 7, 13, '4.01.001', 33.33)");
  // A payable whose receipt does not exist gives nothing.
  saldos("insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdentrada, vlautpagto, dtemissao, "
         "dtprorrogacao) values (1, 6, 'P6', 1, 99, 50, '2024-03-02', '2024-03-30')");
  saldos("insert into movbancario (cdempresa, cdmovbancario, cdplconta, nuplconta, dtemissao, vllancamento) "
         "values (1, 40, 13, '4.01.001', '2024-03-12', 25)");
  for (auto g : {&accounting::TControllerBaixaCaixa::Gerar, &accounting::TControllerBaixaCompetencia::Gerar}) {
    core::SilentProgress p;
    g(Date::fromCivil(2024, 3, 1), Date::fromCivil(2024, 3, 31), p);
  }
  // Reading one table by the receipt and the other by the bank move shows that each row carries
  // only its own source's key: the bank move has no receipt, and the payable's rows have no bank
  // move. The 50 of P6 appears in neither.
  EXPECT_EQ(linhas("baixacaixa", "cdentrada"), (std::vector<std::string>{"7 33.33", "7 33.33", "7 33.34", "0 25"}));
  EXPECT_EQ(linhas("baixacompetencia", "cdmovbancario"),
            (std::vector<std::string>{"0 33.33", "0 33.33", "0 33.34", "40 25"}));
  // Rows apportioned through a receipt keep the supplier and the receipt but leave the payable's
  // code null.
  EXPECT_EQ(num("select count(*) from baixacaixa where cdfornecedor=1 and cdautpagto is null and cdentrada=7"), 3);
}

// A title apportioned 60 to sales and 40 to an account off the income
// statement, and an invoice whose item of 40 is on such an account: each
// title of 100 books its 60 of sales, never 100, on both bases.
TEST_F(RegimesDeTitulos, ALineOffTheIncomeStatementKeepsItsShareToItself) {
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, bodre) values (1, 14, '2.01.001', "
       "'2.01.001', 'N')");
  // With borateio 'S' and no invoice, this title is spread by its own rateio rows.
  saldos("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, borateio, vlduplicata, dtemissao, "
         "dtprorrogacao) values (1, 1, 'D1', 1, 'S', 100, '2024-03-05', '2024-03-20')");
  exec("insert into rateio (cdempresa, cdrateio, cdduplicata, cdplconta, nuplconta, vlrateio) values "
       "(1, 1, 1, 10, '3.01.001', 60)");
  exec("insert into rateio (cdempresa, cdrateio, cdduplicata, cdplconta, nuplconta, vlrateio) values "
       "(1, 2, 1, 14, '2.01.001', 40)");
  nota(2, "100", {"60", "40"});
  // The helper posts every item to account 10, so the second item of invoice 2, worth 40, is moved
  // to account 14 afterwards.
  exec("update itsaida set cdplconta=14, nuplconta='2.01.001' where cditsaida=22");
  duplicata(2, 2, "100");
  gerar<accounting::TControllerBaixaCaixa>();
  gerar<accounting::TControllerBaixaCompetencia>();
  // The 40 must still count in the base of the shares. If it were dropped first, the 60 would be
  // the whole base and take all 100.
  const std::vector<std::string> esperado = {"1 60", "2 60"};
  EXPECT_EQ(linhas("baixacaixa", "cdduplicata"), esperado);
  EXPECT_EQ(linhas("baixacompetencia", "cdduplicata"), esperado);
}

}  // namespace
}  // namespace orvane::accountingtest
