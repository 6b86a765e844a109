// The financial dashboard's data: the month and day buckets of a period, the
// expense, net and accumulated charts with the order instalments, the status
// conditions of the listings, and the combinations whose source lacks the
// column they ask for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/dashboards/classe/manager_autpagto.h"
#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "tests/finance/dashboards/fixture.h"

namespace orvane::accountingtest {
namespace {

namespace db = platform::db;
using accounting::dashboards::Faixa;
using accounting::dashboards::TGerenciador;

// An absent amount prints as "-" and a zero as "0", so the expected rows can tell a column the
// chart leaves unfilled from one that adds up to nothing.
std::string vl(const std::optional<core::Currency>& v) { return v ? v->toString() : "-"; }

// The same `g` serves a whole test and keeps what was assigned to it, so each step works with the
// fields earlier steps left behind. Moving an assignment changes the checks after it.
class Gerenciador : public PainelFixture {
 protected:
  TGerenciador g;
  void SetUp() override {
    PainelFixture::SetUp();
    // Both ends belong to the period: P1 is due on its first day and P3 on its last, and the
    // charts count their 100 and 30.
    g.dti = dia(1, 28);
    g.dtf = dia(3, 3);
  }
  // The listing's values of `coluna`, in its order.
  std::vector<std::string> listagem(const std::string& tbl, const std::string& status, const char* coluna) {
    // Only the table and the status change here; the kind of date and the period stay as the test
    // last set them.
    g.tbl = tbl;
    g.status = status;
    db::Query q(persistence::session().confire());
    g.SqlListagem().aplicar(q);
    q.open();
    std::vector<std::string> r;
    for (q.first(); !q.eof(); q.next()) r.push_back(q.field(coluna).asString());
    return r;
  }
};

TEST_F(Gerenciador, ThePeriodGivesOneBucketPerMonthOrDayKeyedInTimeOrder) {
  g.SetDataSet();
  std::vector<std::string> meses;
  // The key is year times 100 plus month, 202401 for January 2024, so it sorts by time where the
  // labels would not.
  for (const Faixa& f : g.c) meses.push_back(f.rotulo + " " + std::to_string(f.chave));
  EXPECT_EQ(meses, (std::vector<std::string>{"JAN/2024 202401", "FEV/2024 202402", "MAR/2024 202403"}));

  g.tpfaixa = "Diário";
  // By day the key gains two digits for the day, 20240128, and the one bucket holds P1's 100. The
  // same single day taken by month below still gives a whole month's bucket.
  g.dti = g.dtf = dia(1, 28);
  g.SetDataSet();
  ASSERT_EQ(g.c.size(), 1u);
  EXPECT_EQ(g.c[0].chave, 20240128);
  EXPECT_EQ(vl(g.c[0].vldespesa), "100");
  g.tpfaixa = "Mensal";
  g.SetDataSet();
  ASSERT_EQ(g.c.size(), 1u);
  EXPECT_EQ(g.c[0].rotulo, "JAN/2024");

  g.dti = dia(3, 3);
  g.dtf = dia(1, 28);
  g.SetDataSet();
  EXPECT_TRUE(g.c.empty()) << "an end before the start";
}

TEST_F(Gerenciador, TheChartKindsAddTheOrderInstalmentsOnTopOfTheTitles) {
  struct Caso {
    const char* tpgrafico;
    const char* pedidos;
    const char* saldoConta;
    std::vector<std::string> esperado;  // "despesa receita valor" per month
  };
  // February with orders is P2's 50 plus the open order's 40, hence 90; the settled order's 7
  // stays out. The net of March is 200 + 25 - 30 = 195, the 25 coming from PV1. Accumulated, 200,
  // -70 and 195 run to 200, 130 and 325, and the account balance of 1000 lifts each of them.
  for (const Caso& c : {
           // Only the open purchase order's instalment; the other company's payable is not counted.
           Caso{"Despesas", "S", "N", {"100 - 0", "90 - 0", "30 - 0"}},
           Caso{"Despesas", "N", "N", {"100 - 0", "50 - 0", "30 - 0"}},
           Caso{"Receitas X Despesas", "N", "N", {"100 300 0", "50 20 0", "30 200 0"}},
           // Only the sales order whose status leads to an invoice.
           Caso{"Saldo (Receitas - Despesas)", "S", "N", {"- - 200", "- - -70", "- - 195"}},
           Caso{"Acumulado (Receita - Despesa)", "S", "S", {"- - 1200", "- - 1130", "- - 1325"}},
           Caso{"Acumulado (Receita - Despesa)", "S", "N", {"- - 200", "- - 130", "- - 325"}},
       }) {
    g.tpgrafico = c.tpgrafico;
    g.bopedidoordcompra = c.pedidos;
    g.bosaldoconta = c.saldoConta;
    g.SetDataSet();
    std::vector<std::string> r;
    for (const Faixa& f : g.c) r.push_back(vl(f.vldespesa) + " " + vl(f.vlreceita) + " " + vl(f.valor));
    EXPECT_EQ(r, c.esperado) << c.tpgrafico << " " << c.pedidos << c.saldoConta;
  }
  // The last case ran without the account balance, so the total is 325 and not 1325.
  EXPECT_EQ(g.vlsaldoconta.toString(), "325") << "the last bucket's running total";
  g.bosaldoconta = "S";
  // The period starts on 28 January, so the balance of 27 January counts and the 5000 of 1
  // February does not.
  EXPECT_EQ(g.getSaldo().toString(), "1000") << "the last balance on or before the start";

  // Open balances instead of face values.
  g.tpgrafico = "Despesas";
  g.bopedidoordcompra = "N";
  g.tpvalor = "Saldo";
  g.SetDataSet();
  // P1 has 60 of its 100 still open and P2 is settled, so February shows 0.
  EXPECT_EQ(vl(g.c[0].vldespesa) + " " + vl(g.c[1].vldespesa), "60 0");
}

TEST_F(Gerenciador, TheListingsFilterByStatusAndSortByTheDateColumn) {
  EXPECT_EQ(listagem("autpagto", "Aberta", "nuautpagto"), (std::vector<std::string>{"P1"}));
  // "Aberta" takes in D2, which is partly paid, beside the untouched D1.
  EXPECT_EQ(listagem("duplicata", "Aberta", "nuduplicata"), (std::vector<std::string>{"D1", "D2"}));
  EXPECT_EQ(listagem("duplicata", "Todos", "nuduplicata"), (std::vector<std::string>{"D1", "D2"}))
      << "returned titles left out";
  // The due dates set the order: D3 on 15 February comes between D1 on 30 January and D2 on 1
  // March.
  EXPECT_EQ(listagem("duplicata", "Todos+Devolvida", "nuduplicata"), (std::vector<std::string>{"D1", "D3", "D2"}));
  EXPECT_EQ(listagem("duplicata", "Devolvida", "nuduplicata"), (std::vector<std::string>{"D3"}));
  EXPECT_EQ(listagem("autpagto", "Quitada", "nuautpagto"), (std::vector<std::string>{"P2"}));
  // The orders have no returned status: "Devolvida" and "Todos" apply no condition.
  EXPECT_EQ(listagem("ordcompra", "Devolvida", "cdordcompra"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(listagem("ordcompra", "Aberta", "cdordcompra"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(listagem("pedido", "Todos", "nupedido"), (std::vector<std::string>{"PV1", "PV2"}));
  g.tpdata = "Emissão";
  // By issue date P1 and P2, of 2 and 5 January, fall before the period, which leaves P3 of 7
  // February.
  EXPECT_EQ(listagem("autpagto", "Todos+Devolvida", "nuautpagto"), (std::vector<std::string>{"P3"}));
}

TEST_F(Gerenciador, ACombinationWhoseSourceLacksTheColumnIsRefused) {
  g.tpdata = "Emissão";
  g.tbl = "pedido";
  // The refusal comes while the statement is built, before a query is opened.
  EXPECT_THROW(g.SqlListagem(), core::ValidationError);
  g.tpdata = "Baixa";
  g.tbl = "ordcompra";
  EXPECT_THROW(g.SqlListagem(), core::ValidationError);
  g.bopedidoordcompra = "S";
  g.tpgrafico = "Despesas";
  EXPECT_THROW(g.SetDataSet(), core::ValidationError);
  g.tpdata = "Vencimento";
  // `bopedidoordcompra` is still "S" from the chart above, which is what brings the sales-order
  // instalments into this one.
  g.tpgrafico = "Receitas";
  g.tpvalor = "Saldo";
  EXPECT_THROW(g.SetDataSet(), core::ValidationError) << "the sales-order instalments have no open balance";
  g.tpfaixa = "Diário";
  EXPECT_NO_THROW(g.SetDataSet()) << "by day they sum their face value";
}

}  // namespace
}  // namespace orvane::accountingtest
