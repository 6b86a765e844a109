// The daily financial indicators on a seeded company with a second company
// beside it: a receivable settled in full, a payable settled in part, stock
// products whose latest average-cost row has or has no stock, the ratios, a
// second run, the days without payables and a reversed range.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/indicators/model/hindicadorfinanceiro.h"
#include "platform/db/connection.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace orvane::accountingtest {
namespace {

namespace db = platform::db;
using accounting::TModelHIndicadorFinanceiro;
using core::Date;

Date dia(int d) { return Date::fromCivil(2024, 3, d); }

class IndicadorFinanceiro : public ::testing::Test {
protected:
  void SetUp() override {
    s = std::make_unique<testkit::TestSession>(
        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
    // Issued on the 10th, settled in full on the 12th.
    saldos("insert into duplicata (cdempresa, cdduplicata, nuduplicata, "
           "vlduplicata, vlsaldo, dtemissao, dtbaixa) "
           "values (1, 1, '1', 1000, 0, '2024-03-10', '2024-03-12');"
           "insert into baixa (cdempresa, cdbaixa, nubaixa, cdduplicata, "
           "dtbaixa, vlbaixa) values "
           "(1, 1, '1-1', 1, '2024-03-12', 1000);"
           // The other company's receivable, open all month.
           "insert into duplicata (cdempresa, cdduplicata, nuduplicata, "
           "vlduplicata, vlsaldo, dtemissao) "
           "values (2, 2, '2', 5000, 5000, '2024-03-01');"
           // Issued on the 5th, 100.00 of it settled on the 10th.
           "insert into autpagto (cdempresa, cdautpagto, nuautpagto, "
           "vlautpagto, vlsaldo, dtemissao) "
           "values (1, 1, '1', 500, 400, '2024-03-05');"
           "insert into baixa (cdempresa, cdbaixa, nubaixa, cdautpagto, "
           "dtbaixa, vlbaixa) values "
           "(1, 2, '1-1', 1, '2024-03-10', 100)");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, "
         "boestoque) values (1, 1, 'REVENDA', 'S')");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, "
         "boestoque) values (1, 2, 'SERVICO', 'N')");
    for (int p : {1, 2, 3})
      exec("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto) "
           "values (1, :p, 'P', :t)",
           {{"p", p}, {"t", p == 3 ? 2 : 1}});
    custo(1, "2024-03-01", 10, "200");
    custo(2, "2024-03-01", 5, "70");
    custo(2, "2024-03-11", 0, "50");  // no stock from the 11th on
    custo(3, "2024-03-01", 3, "999"); // a product type without stock
  }
  void TearDown() override { s.reset(); }

  void exec(const std::string &sql, const db::Params &p = {}) {
    s->confire().execute(sql, p);
  }
  void saldos(const std::string &sql) {
    testkit::comMarcaDeSaldos(s->confire(), sql);
  }
  void custo(int produto, const std::string &data, double qt,
             const std::string &valor) {
    exec("insert into hcustomedio (cdempresa, cdproduto, dthistorico, "
         "qtestoque, vlsaldovalor) values (1, :p, '" +
             data + "', :q, " + valor + ")",
         {{"p", produto}, {"q", qt}});
  }
  bool executar(int i, int f) {
    return TModelHIndicadorFinanceiro::Executar({1, dia(i), dia(f)});
  }
  // "dd receivables payables stock quick current" of the company's rows, by
  // day.
  std::vector<std::string> linhas(std::int64_t empresa = 1) {
    std::vector<std::string> v;
    db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(
        tr,
        "select extract(day from dtsaldo), vlduplicata, vlautpagto, vlestoque, "
        "cast(prliquidezseca as numeric(18,4)), cast(prliquidezcorrente as "
        "numeric(18,4)) "
        "from hindicadorfinanceiro where cdempresa=:e order by dtsaldo");
    st.set("e", empresa);
    st.execute();
    while (st.fetch()) {
      std::string l = st.asString(0);
      for (int k = 1; k < 6; ++k)
        l += " " + (st.isNull(k) ? std::string("null") : st.asString(k));
      v.push_back(l);
    }
    tr.commit();
    return v;
  }

  std::unique_ptr<testkit::TestSession> s;
};

TEST_F(IndicadorFinanceiro, EachDayHoldsWhatWasOpenAtItsEndAndTheRatios) {
  exec("insert into hindicadorfinanceiro (cdempresa, dtsaldo, vlduplicata, "
       "vlautpagto, vlestoque) values "
       "(2, '2024-03-10', 7, 7, 7)");
  ASSERT_TRUE(executar(9, 13));
  EXPECT_EQ(s->person.messages().back().text, "Indicador gerado.");
  const std::vector<std::string> esperado = {
      "9 0 500 270 -54 0", // the payable with what was settled of it after the
                           // day
      "10 1000 400 270 182.5 250", // the receivable from its issue on
      "11 1000 400 200 200 250",   // product 2's latest row has no stock
      "12 0 400 200 -50 0",        // settled on the 12th
      "13 0 400 200 -50 0"};
  EXPECT_EQ(linhas(), esperado);
  // A second run replaces the range's rows; the other company's row stays.
  ASSERT_TRUE(executar(9, 13));
  EXPECT_EQ(linhas(), esperado);
  EXPECT_EQ(linhas(2), (std::vector<std::string>{"10 7 7 7 null null"}));
}

TEST_F(IndicadorFinanceiro,
       DaysWithoutPayablesHaveNoRatioAndAReversedRangeWritesNothing) {
  ASSERT_TRUE(executar(1, 2));
  EXPECT_EQ(linhas(), (std::vector<std::string>{"1 0 0 270 null null",
                                                "2 0 0 270 null null"}));

  s->person.clear();
  EXPECT_FALSE(executar(3, 1));
  EXPECT_TRUE(s->person.messages().empty());
  EXPECT_EQ(linhas().size(), 2u) << "nothing deleted";
}

} // namespace
} // namespace orvane::accountingtest
