// The average-cost rules as functions of the running values, the money
// arithmetic under them and the negative-stock report's layout.
#include <gtest/gtest.h>

#include "stock/cost/recalculo/custo_medio.h"
#include "stock/moves/orm/valores.h"

namespace orvane::stock {
namespace {

core::Currency m(const char* v) { return core::Currency::parse(v); }
// Takes quantity, cost, value, while the structure is filled as quantity, value, cost. The swap
// here lets the tests read in the same order as esperar.
SaldoCusto saldo(double n, const char* c, const char* v) { return {n, m(v), m(c)}; }

// Quantities are doubles and are compared with a small tolerance, while money has to match
// exactly. The added text shows the actual amount when a check fails.
void esperar(const SaldoCusto& s, double n, const char* c, const char* v) {
  EXPECT_DOUBLE_EQ(s.qtestoque, n);
  EXPECT_EQ(s.vlcustomedio, m(c)) << s.vlcustomedio.toString();
  EXPECT_EQ(s.vlsaldovalor, m(v)) << s.vlsaldovalor.toString();
}

// The values a rule writes on a move item.
void esperarItem(const ValorItemMovto& i, const char* unitario, const char* total, const char* saldo,
                 const char* custo) {
  EXPECT_EQ(i.vlunitario, m(unitario)) << i.vlunitario.toString();
  EXPECT_EQ(i.vltotal, m(total)) << i.vltotal.toString();
  EXPECT_EQ(i.vlsaldovalor, m(saldo)) << i.vlsaldovalor.toString();
  EXPECT_EQ(i.vlcustomedio, m(custo)) << i.vlcustomedio.toString();
}

TEST(ValoresEstoque, ProdutosEQuocientesEmQuatroCasasEmpateParaOPar) {
  EXPECT_EQ(dividir(m("0.0001"), 2), m("0"));
  EXPECT_EQ(dividir(m("0.0003"), 2), m("0.0002"));
  EXPECT_EQ(dividir(m("20"), 3), m("6.6667"));
  // Division by zero gives 0 and does not raise.
  EXPECT_EQ(dividir(m("5"), 0), m("0"));
  EXPECT_EQ(vezes(m("0.0001"), 0.5), m("0"));
  EXPECT_EQ(vezes(m("0.0003"), 0.5), m("0.0002"));
  // Rounding is not undone by multiplying back: 20 / 3 is kept as 6.6667, and three times that is
  // 20.0001.
  EXPECT_EQ(vezes(m("6.6667"), 3), m("20.0001"));
  EXPECT_DOUBLE_EQ(quatroCasas(7.123456), 7.1235);
  EXPECT_DOUBLE_EQ(quatroCasas(0.00005), 0);
  EXPECT_EQ(moedaDe(2.5), m("2.5"));
}

TEST(RegrasCustoMedio, CompraTrazCustoCheioMesmoComEstoqueNegativo) {
  SaldoCusto s = saldo(-3, "4", "0");
  // The whole 60 becomes the value of the 2 units left above zero (-3 + 5), so the cost is 60 / 2
  // = 30 and not the purchase's own 12 a unit.
  ValorItem i = regra::compra(s, 5, m("60"));
  esperar(s, 2, "30", "60");
  EXPECT_EQ(i.vlcustomedio, m("30"));
  EXPECT_EQ(i.vlsaldovalor, m("60"));
  // Still at or below zero: value 0, cost kept.
  s = saldo(-5, "4", "0");
  regra::compra(s, 2, m("10"));
  esperar(s, -3, "4", "0");
}

TEST(RegrasCustoMedio, NotaDeEntradaPeloCustoMedioOuPeloCustoDaNota) {
  SaldoCusto s = saldo(3, "6", "18");
  // With the flag off and an average cost present, the invoice's 100 is ignored: the 2 units enter
  // at 6, giving 5 x 6 = 30.
  ValorItem i = regra::notaEntrada(s, 2, m("100"), false);
  esperar(s, 5, "6", "30");
  EXPECT_EQ(i.vlsaldovalor, m("30"));
  // With the flag on, the invoice's cost joins the value: 30 + 45 = 75, over 10 units, is 7.5.
  regra::notaEntrada(s, 5, m("45"), true);  // an import or a CFOP carrying cost
  esperar(s, 10, "7.5", "75");
  // Without an average cost the invoice's own cost.
  s = saldo(2, "0", "0");
  // The 2 units already in stock had no value, so the 30 is spread over all 4 units: 30 / 4 = 7.5.
  regra::notaEntrada(s, 2, m("30"), false);
  esperar(s, 4, "7.5", "30");
}

TEST(RegrasCustoMedio, NotaDeEntradaSobreEstoqueNegativoProrrateia) {
  SaldoCusto s = saldo(-3, "0", "0");
  // Three of the 4 units only cover the shortage. The one left above zero brings its share of the
  // cost, 40 x 1 / 4 = 10. In the second case -5 + 4 stays below zero, so nothing enters the
  // value.
  ValorItem i = regra::notaEntrada(s, 4, m("40"), false);
  esperar(s, 1, "10", "10");
  EXPECT_EQ(i.vlcustomedio, m("10"));
  s = saldo(-5, "0", "0");
  regra::notaEntrada(s, 4, m("40"), true);
  esperar(s, -1, "0", "0");
}

// An item of quantity 0 over a negative stock brings nothing; over a positive
// stock its cost enters the value like any other item's.
TEST(RegrasCustoMedio, NotaDeEntradaDeQuantidadeZero) {
  SaldoCusto s = saldo(-2, "0", "0");
  regra::notaEntrada(s, 0, m("50"), true);
  esperar(s, -2, "0", "0");
  s = saldo(2, "0", "8");
  // The cost is spread over the stock already there: 8 + 50 = 58, and 58 / 2 = 29.
  ValorItem i = regra::notaEntrada(s, 0, m("50"), true);
  esperar(s, 2, "29", "58");
  EXPECT_EQ(i.vlsaldovalor, m("58"));
  EXPECT_EQ(i.vlcustomedio, m("29"));
}

TEST(RegrasCustoMedio, NotaDeSaidaAteZeroZeraValorECusto) {
  SaldoCusto s = saldo(6, "10", "60");
  ValorItem i = regra::notaSaida(s, 4);
  esperar(s, 2, "10", "20");
  EXPECT_EQ(i.vlsaldovalor, m("20"));
  // Reaching exactly zero clears the cost as well as the value. An output by movement keeps the
  // cost instead, as SaidaPorMovimentoAteZeroMantemOCusto checks.
  i = regra::notaSaida(s, 2);
  esperar(s, 0, "0", "0");
  EXPECT_EQ(i.vlcustomedio, m("0"));
}

TEST(RegrasCustoMedio, EntradaPorMovimentoComValorProprioOuPeloCusto) {
  core::Currency w;
  SaldoCusto s = saldo(-2, "0", "0");
  ValorItemMovto i = regra::movtoEntrada(s, 5, m("6"), m("30"), false, w);
  esperar(s, 3, "6", "18");  // only the three units above zero bring value
  // The last argument returns the value that really entered the stock, 3 x 6 = 18, while the item
  // keeps its full total of 30.
  EXPECT_EQ(w, m("18"));
  EXPECT_TRUE(i.atualizar);
  esperarItem(i, "6", "30", "18", "6");

  s = saldo(0, "10", "0");
  // With the flag on, the average cost replaces the values passed in: 99 and 198 give way to 10
  // and 2 x 10 = 20, on the item too.
  i = regra::movtoEntrada(s, 2, m("99"), m("198"), true, w);
  esperar(s, 2, "10", "20");
  esperarItem(i, "10", "20", "20", "10");

  s = saldo(-4, "3", "0");
  // The stock stays below zero (-4 + 1 = -3), so the entry's unit value of 5 does not touch the
  // cost of 3.
  regra::movtoEntrada(s, 1, m("5"), m("5"), false, w);
  esperar(s, -3, "3", "0");
}

TEST(RegrasCustoMedio, ProdutoAcabadoPeloCustoDosMateriais) {
  core::Currency w;
  SaldoCusto s = saldo(0, "0", "0");
  ValorItemMovto i = regra::movtoEntrada(s, 2, m("1"), m("2"), false, w);
  // Runs after movtoEntrada and takes the item and the entered value that call produced. The
  // materials' cost replaces the provisional value: the balance ends at 20, not at 2 + 20 = 22,
  // and the unit cost is 20 / 2 = 10.
  regra::movtoEntradaProducao(s, i, 2, w, m("20"));
  esperar(s, 2, "10", "20");
  esperarItem(i, "10", "20", "20", "10");
  // An output of quantity 0 divides nothing: its unit value is 0.
  i = regra::movtoEntrada(s, 0, m("0"), m("0"), false, w);
  regra::movtoEntradaProducao(s, i, 0, w, m("7"));
  EXPECT_EQ(i.vlunitario, m("0"));
  EXPECT_EQ(i.vltotal, m("7"));
  // The cost of 7 still enters the stock of 2 units: 20 + 7 = 27, and 27 / 2 = 13.5.
  esperar(s, 2, "13.5", "27");
}

TEST(RegrasCustoMedio, SaidaPorMovimentoAteZeroMantemOCusto) {
  SaldoCusto s = saldo(6, "10", "60");
  // With the flag on, the item is valued at the average cost, 6 x 10 = 60, and the amount of 1
  // passed in is not used.
  ValorItemMovto i = regra::movtoSaida(s, 6, m("1"), true);
  esperar(s, 0, "10", "0");
  EXPECT_TRUE(i.atualizar);
  esperarItem(i, "10", "60", "0", "10");

  s = saldo(5, "4", "20");
  // With the flag off, the amount passed in is the total to take out: 20 - 16 = 4. The cost stays
  // at 4 and is not worked out again from 4 / 3.
  i = regra::movtoSaida(s, 2, m("16"), false);
  EXPECT_FALSE(i.atualizar);
  esperar(s, 3, "4", "4");
  // Going below zero sets the value to 0, not to 4 - 1 = 3, and still keeps the cost.
  regra::movtoSaida(s, 8, m("1"), false);
  esperar(s, -5, "4", "0");
}

// ================================================================ report

std::string linha(const std::string& codigo, const std::string& nome, int largura, const std::string& qt,
                  const std::string& movto, const std::string& data, const std::string& qtitem) {
  // Pads on the left to a fixed width. The text must not be longer than n, because the subtraction
  // is unsigned.
  auto direita = [](const std::string& t, std::size_t n) { return std::string(n - t.size(), ' ') + t; };
  // The name's width is passed in as characters because size() counts bytes, and letters such as Ç
  // and Ã take two each in UTF-8. Padding by bytes would shift the columns.
  return direita(codigo, 10) + " " + nome + std::string(static_cast<std::size_t>(100 - largura), ' ') + " " +
         direita(qt, 14) + " " + direita(movto, 10) + " " + data + " " + direita(qtitem, 14) + "\r";
}

TEST(RelatorioEstoqueNegativo, LinhasPorProdutoDoMaiorParaOMenorCaracterPorCaracter) {
  EXPECT_EQ(RelatorioRecErro({}), "");
  const core::Date d = core::Date::fromCivil(2026, 3, 2);
  // The rows are out of order on purpose: product 30 appears twice with another between, and one
  // name has 120 characters, which the report cuts to 100.
  std::vector<TRecErro> linhas = {{11, 5, -3, d, 8, "PARAFUSO"},
                                  {12, 30, -2.5, d, 2.5, "ARRUELA ÇÃO"},
                                  {13, 12, -1, core::Date::fromCivil(2026, 3, 9), 1, std::string(120, 'X')},
                                  {14, 30, -4, d, 1.5, "ARRUELA ÇÃO"}};
  // Codes sort as numbers, 30, 12, 5; as text, 5 would come first. The two rows of product 30 keep
  // their order, and the list at the foot names each product once.
  const std::string esperado =
      "Cd Produto Nome Produto" + std::string(88, ' ') + " Qtd Estoque    Cd Movto   Dt Emissão Qt Movimentação\r" +
      linha("30", "ARRUELA ÇÃO", 11, "-2,5", "12", "02/03/2026", "2,5") +
      linha("30", "ARRUELA ÇÃO", 11, "-4", "14", "02/03/2026", "1,5") +
      linha("12", std::string(100, 'X'), 100, "-1", "13", "09/03/2026", "1") +
      linha("5", "PARAFUSO", 8, "-3", "11", "02/03/2026", "8") + "\r" + "Produto\r" + std::string(30, '-') +
      "\r30\r12\r5\r";
  EXPECT_EQ(RelatorioRecErro(linhas), esperado);
  // The first element is still product 5, so building the report leaves the caller's list in its
  // own order.
  EXPECT_EQ(linhas[0].GerarString(), linha("5", "PARAFUSO", 8, "-3", "11", "02/03/2026", "8"));
}

}  // namespace
}  // namespace orvane::stock
