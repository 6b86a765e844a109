// The markup of a received item: the sale price from the cost and the
// percentages, the profit of a typed price, and percentages that leave
// nothing of the price refused.
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "receipts/entries/orm/itentradamarkup.h"

namespace {

using orvane::core::Currency;
using orvane::receipts::TItEntradaMarkup;

Currency C(const char* v) { return Currency::parse(v); }

// A cost of 80.00 (the unit price alone) with 6 % simplified tax, 4 %
// administrative expenses and 10 % profit.
TItEntradaMarkup oitenta() {
  TItEntradaMarkup m;
  m.vlunitario = C("80");
  m.alsimples = 6;
  m.prdespesaadministrativa = 4;
  m.prlucro = 10;
  return m;
}

TEST(MarkupEntrada, TheSalePriceLeavesTheCostAfterTaxExpensesAndProfit) {
  TItEntradaMarkup m = oitenta();
  m.calcularmarkup();
  EXPECT_EQ(m.vlcusto, C("80"));
  EXPECT_EQ(m.vlprecovenda, C("100"));
  EXPECT_EQ(m.vlsimples, C("6"));
  EXPECT_EQ(m.vlimposto, C("6"));
  EXPECT_EQ(m.vllucrobruto, C("20"));
  EXPECT_EQ(m.vldespesa, C("4"));
  EXPECT_EQ(m.vllucro, C("10"));
  EXPECT_EQ(m.vlvendaliquida, C("94"));
}

TEST(MarkupEntrada, TheCostTakesTheAdjustmentTheItemSharesAndTheExtraPercentages) {
  TItEntradaMarkup m;
  m.vlunitario = C("100");
  m.prreajuste = 10;  // 110.00
  m.prfrete = 5;      // 5.50 on the adjusted price
  m.pricmssubtrib = 1;  // 1.10
  m.vlipiitem = C("2");
  m.vlfreteitem = C("1.5");
  m.vldescontoitem = C("3");
  m.CalcularCusto();
  EXPECT_EQ(m.vlfrete, C("5.5"));
  EXPECT_EQ(m.vlicmssubtrib, C("1.1"));
  EXPECT_EQ(m.vlcustoextra, C("6.6"));
  EXPECT_EQ(m.vlcusto, C("117.1"));
}

TEST(MarkupEntrada, ATypedPriceGivesTheProfitAndStays) {
  TItEntradaMarkup m = oitenta();
  m.calcularmarkup();
  m.vlprecovenda = C("120");
  m.boprecovendadigitado = true;
  m.calcularmarkup();
  EXPECT_NEAR(m.prlucro, 100.0 - 80.0 / 120.0 * 100.0 - 6 - 4, 1e-9);
  EXPECT_NEAR(m.prlucro, 23.33, 0.01);
  EXPECT_EQ(m.vlprecovenda, C("120"));
  EXPECT_FALSE(m.boprecovendadigitado);

  // An item of no cost takes a typed price: all of it is margin, nothing is refused.
  TItEntradaMarkup gratis;
  gratis.alsimples = 6;
  gratis.prdespesaadministrativa = 4;
  gratis.vlprecovenda = C("50");
  gratis.boprecovendadigitado = true;
  gratis.calcularmarkup();
  EXPECT_NEAR(gratis.prlucro, 90, 1e-9);
  EXPECT_EQ(gratis.vlprecovenda, C("50"));
  EXPECT_EQ(gratis.vllucrobruto, C("50"));
  EXPECT_EQ(gratis.vllucro, C("45"));
}

TEST(MarkupEntrada, PercentagesThatLeaveNothingOfThePriceAreRefused) {
  for (double lucro : {90.0, 95.0}) {
    TItEntradaMarkup m = oitenta();
    m.prlucro = lucro;  // 6 + 4 + 90 = 100, and above
    try {
      m.calcularmarkup();
      ADD_FAILURE() << lucro;
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Porcentagem do markup não pode ser maior do que 100.\rFavor revisar as porcentagens do item do "
                "orçamento.");
    }
  }
}

}  // namespace
