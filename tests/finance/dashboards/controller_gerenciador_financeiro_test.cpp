// The financial dashboard's monthly charts: the month rows of a period across
// a year end, the series of two-sided charts, the per-supplier charts with one
// series per supplier with movement, and a chart built twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/dashboards/controller/gerenciador_financeiro.h"
#include "tests/finance/dashboards/fixture.h"

namespace orvane::accountingtest {
namespace {

using accounting::dashboards::GraficoMensal;
using accounting::dashboards::LinhaMensal;
using C = accounting::dashboards::TControllerGerenciadorFinanceiro;

// Writes each row as its month and then the named fields in the order asked for. A field missing
// from the row's map gives "-", which keeps "no movement" apart from an amount of zero.
std::vector<std::string> texto(const std::vector<LinhaMensal>& v, const std::vector<std::string>& campos) {
  std::vector<std::string> r;
  for (const LinhaMensal& l : v) {
    std::string s = l.data;
    for (const std::string& c : campos) {
      auto it = l.valores.find(c);
      s += " " + (it == l.valores.end() ? std::string("-") : it->second.toString());
    }
    r.push_back(s);
  }
  return r;
}

// Adds nothing to the base; it gives these tests a suite name of their own.
class GraficoMensalTeste : public PainelFixture {};

TEST_F(GraficoMensalTeste, TheMonthsOfAPeriodAcrossAYearEndInTimeOrder) {
  std::vector<std::string> r;
  // A month touched by the period gets a full row, so 15 December to 1 February gives three. The
  // keys carry the year, and 202312 sorts before 202401.
  for (const LinhaMensal& l : C::PreencherDateDataSet(core::Date::fromCivil(2023, 12, 15), dia(2, 1)))
    r.push_back(l.data + " " + std::to_string(l.chave));
  EXPECT_EQ(r, (std::vector<std::string>{"DEZ/2023 202312", "JAN/2024 202401", "FEV/2024 202402"}));
  EXPECT_EQ(C::PreencherDateDataSet(dia(1, 3), dia(1, 30)).size(), 1u);
}

TEST_F(GraficoMensalTeste, TheSeriesOfAChartFillTheirMonths) {
  // A chart takes two steps: `Montar` decides the series and `Preencher` gives the month rows with
  // their values. Both get the same period.
  const GraficoMensal g = C::Montar("Receita X Despesa por data de vencimento", dia(1, 28), dia(3, 3));
  ASSERT_EQ(g.series.size(), 2u);
  // The expense series comes first, although the title names the revenue first.
  EXPECT_EQ(g.series[0].caption + " " + g.series[0].estilo, "Despesa Despesa");
  EXPECT_EQ(g.series[1].caption + " " + g.series[1].estilo, "Receita Receita");
  // These are face values whatever the status: March has D2's 200 with 150 still open, and
  // February has the settled P2's 50 and the returned D3's 20. The 999 of the other company is
  // absent.
  EXPECT_EQ(texto(C::Preencher(g, dia(1, 28), dia(3, 3)), {"vlreceita", "vldespesa"}),
            (std::vector<std::string>{"JAN/2024 300 100", "FEV/2024 20 50", "MAR/2024 200 30"}));
  // The same chart twice.
  const GraficoMensal h = C::Montar("Receita X Despesa por data de vencimento", dia(1, 28), dia(3, 3));
  EXPECT_EQ(texto(C::Preencher(h, dia(1, 28), dia(3, 3)), {"vlreceita", "vldespesa"}),
            texto(C::Preencher(g, dia(1, 28), dia(3, 3)), {"vlreceita", "vldespesa"}));
  // A new chart in the list needs this count raised. The loop then builds and fills each one, so
  // that a statement the database rejects fails here under the chart's title.
  EXPECT_EQ(C::Itens().size(), 16u);
  for (const std::string& item : C::Itens()) EXPECT_NO_THROW(C::Preencher(C::Montar(item, dia(1, 1), dia(3, 31)), dia(1, 1), dia(3, 31))) << item;
}

TEST_F(GraficoMensalTeste, APerSupplierChartHasOneSeriesPerSupplierWithPayments) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 7, 'FORNECEDOR A')");
  // P2 becomes supplier 7's and gets a payment of 50 on 10 February. P1 and P3 stay without a
  // supplier and without payments, so they bring no series.
  testkit::comMarcaDeSaldos(s->confire(),
                            "update autpagto set cdfornecedor=7 where cdautpagto=2;"
                            "insert into baixa (cdempresa, cdbaixa, nubaixa, cdautpagto, dtbaixa, vlbaixa) values "
                            "(1, 1, '2-1', 2, '2024-02-10', 50)");
  int passos = 0;
  const GraficoMensal g = C::Montar("Pagamento Mensal por Fornecedor", dia(1, 1), dia(3, 31), [&] { ++passos; });
  ASSERT_EQ(g.series.size(), 1u);
  // One supplier has movement, so the progress callback runs once.
  EXPECT_EQ(passos, 1);
  EXPECT_EQ(g.series[0].caption, "FORNECEDOR A");
  // The supplier's code is part of the field name, which keeps the columns of several suppliers
  // apart in one row.
  EXPECT_EQ(g.campos, (std::vector<std::string>{"vldespesa7"}));
  // A month without payments has no value at all, shown as "-", and is not filled with 0.
  EXPECT_EQ(texto(C::Preencher(g, dia(1, 1), dia(3, 31)), g.campos),
            (std::vector<std::string>{"JAN/2024 -", "FEV/2024 50", "MAR/2024 -"}));
  EXPECT_TRUE(C::Montar("Recebido Mensal por Cliente", dia(1, 1), dia(3, 31)).series.empty())
      << "no movement: no series";
}

// The purchases go by entry date: a receipt issued before the period but
// entered in it brings its supplier's series; one issued in the period and
// entered after it lists the supplier with nothing to show.
TEST_F(GraficoMensalTeste, APerSupplierPurchaseChartFollowsTheEntryDate) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 8, 'FORNECEDOR B')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 9, 'FORNECEDOR C')");
  exec("insert into tpentrada (cdempresa, cdtpentrada, boautpagto) values (1, 1, 'S')");
  // `dtsaida` is the date the chart goes by: these 70 land in January, while the issue date would
  // have put them outside the period.
  exec("insert into entrada (cdempresa, cdentrada, cdtpentrada, cdfornecedor, dtemissao, dtsaida, vlliquido) "
       "values (1, 1, 1, 8, '2023-12-20', '2024-01-05', 70)");
  // Issued on 25 February but dated 2 April in `dtsaida`, so the 40 must not appear in February.
  exec("insert into entrada (cdempresa, cdentrada, cdtpentrada, cdfornecedor, dtemissao, dtsaida, vlliquido) "
       "values (1, 2, 1, 9, '2024-02-25', '2024-04-02', 40)");
  const GraficoMensal g = C::Montar("Compra Mensal por Fornecedor", dia(1, 1), dia(3, 31));
  std::vector<std::string> nomes;
  for (const auto& x : g.series) nomes.push_back(x.caption);
  EXPECT_EQ(nomes, (std::vector<std::string>{"FORNECEDOR B", "FORNECEDOR C"}));
  // The second column is supplier 9's: it has a series but no value in the three months.
  EXPECT_EQ(texto(C::Preencher(g, dia(1, 1), dia(3, 31)), g.campos),
            (std::vector<std::string>{"JAN/2024 70 -", "FEV/2024 - -", "MAR/2024 - -"}));
}

}  // namespace
}  // namespace orvane::accountingtest
