// The invoice totals (TSaida::Calcular and its steps): quantities and item
// totals, the item discounts, AFRMM, commission, retentions, the net value,
// the ICMS adjustment and the approximate-tax percentage.
#include <gtest/gtest.h>

#include "invoicing/invoices/orm/saida.h"
#include "tests/invoicing/fixture.h"

namespace {

using namespace orvane::invoicing;
using orvane::core::Currency;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;

class CalculoTest : public NotaFixture {
 protected:
  // An invoice of the normal regime whose type computes ICMS (nothing else).
  static void nota(TSaida& n) {
    n.cdempresa = 1;
    n.cdtpregimeicms = 1;
    n.tpsaida.boicms = "S";
    n.tpsaida.bofrete = "S";
    n.boconsumidorfinal = "N";
  }
  static TITSaida& item(TSaida& n, double qt, double unitario) {
    TITSaida* it = n.itsaida.New();
    it->cdempresa = 1;
    it->qtitem = qt;
    it->vlunitario = unitario;
    it->cdcfop = 5102;
    it->nusticms = "00";
    it->bogerafinanceiro = "S";
    return *it;
  }
};

TEST_F(CalculoTest, QuantitiesKeepFiveDecimalsAndTotalsRoundAtTheThirdDecimal) {
  TSaida n;
  nota(n);
  TITSaida& a = item(n, 2.0000049, 1);
  TITSaida& b = item(n, 1.999999, 1);
  TITSaida& c = item(n, 3, 0.3335);
  TITSaida& d = item(n, 3, 0.3355);
  TITSaida& e = item(n, 3, 0.3355);
  e.boajustetotal = "S";
  e.vltotal = C("0.99");
  n.Calcular();
  EXPECT_EQ(a.qtitem, 2);
  EXPECT_EQ(b.qtitem, 1.999999);
  EXPECT_EQ(c.vltotal, C("1.00"));
  EXPECT_EQ(d.vltotal, C("1.01"));
  EXPECT_EQ(e.vltotal, C("0.99"));
}

TEST_F(CalculoTest, ItemDiscountsMakeTheInvoiceDiscount) {
  TSaida n;
  nota(n);
  n.boitemdesconto = "S";
  n.vldesconto = C("99");
  item(n, 1, 100).vldesconto = C("1");
  item(n, 1, 100).vldesconto = C("2.5");
  n.Calcular();
  EXPECT_EQ(n.vldesconto, C("3.5"));
  EXPECT_EQ(n.vltotal, C("196.5"));
}

TEST_F(CalculoTest, AfrmmCountsUnlessTheInvoiceLeavesItOut) {
  for (const char* fora : {"S", "N"}) {
    SCOPED_TRACE(fora);
    TSaida n;
    nota(n);
    n.vafrmm = C("10");
    n.bonvafrmm = fora;
    item(n, 1, 100);
    n.Calcular();
    EXPECT_EQ(n.vltotal, std::string(fora) == "S" ? C("100") : C("110"));
  }
}

TEST_F(CalculoTest, ATypeWithoutCommissionClearsIt) {
  TSaida n;
  nota(n);
  n.prcomissao = 5;
  TITSaida& it = item(n, 1, 100);
  it.vlcomissao = C("7");
  n.Calcular();
  EXPECT_EQ(n.vlcomissao, Currency());
  EXPECT_EQ(n.prcomissao, 0);

  TSaida c;
  nota(c);
  c.tpsaida.bocomissao = "S";
  c.prcomissao = 5;
  produto(9301, "COMISSIONADO");
  TITSaida& ic = item(c, 1, 200);
  ic.cdproduto = 9301;
  ic.bocomissao = "S";
  c.Calcular();
  EXPECT_EQ(ic.vlcomissao, C("10"));  // the product has none: the invoice's 5 %
  EXPECT_EQ(c.vlcomissao, C("10"));
}

TEST_F(CalculoTest, RetentionsFollowTheirFlagsAndTheNetValueLeavesOutNonFinancialItems) {
  TSaida n;
  nota(n);
  n.tpsaida.bopis = "S";
  n.boretencaopis = "S";
  n.alpisretencao = 0.65;
  TITSaida& it = item(n, 1, 1000);
  it.nustpis = "01";
  it.alpis = 1.65;
  TITSaida& semFinanceiro = item(n, 1, 100);
  semFinanceiro.bogerafinanceiro = "N";
  semFinanceiro.nustpis = "01";
  semFinanceiro.alpis = 1.65;
  n.Calcular();
  // Both items are in the PIS base, 1100.00: 7.15 retained.
  EXPECT_EQ(n.vlbasepis, C("1100"));
  EXPECT_EQ(n.vlretencaopis, C("7.15"));
  EXPECT_EQ(n.vlretencao, C("7.15"));
  EXPECT_EQ(n.vlliquido, n.vltotal - C("7.15") - C("100"));

  TSaida r;
  nota(r);
  r.boretencaopis = "S";
  r.alpisretencao = 0.65;
  r.vlbasepis = C("1000");
  r.CalcularRetencaoValor();
  EXPECT_EQ(r.vlretencaopis, C("6.5"));
  r.boretencaopis = "N";
  r.CalcularRetencaoValor();
  EXPECT_EQ(r.vlretencaopis, Currency());
  EXPECT_EQ(r.vlretencao, Currency());
}

TEST_F(CalculoTest, IcmsAdjustmentSpreadsOverTheItems) {
  TSaida n;
  nota(n);
  n.alicmsajuste = 1;
  n.vlbaseicmsajuste = C("1000");
  for (int i = 0; i < 3; ++i) item(n, 1, 100);
  n.Calcular();
  EXPECT_EQ(n.vlicmsajuste, C("10"));
  EXPECT_EQ(n.itsaida[0].vlicmsajuste, C("3.33"));
  EXPECT_EQ(n.itsaida[1].vlicmsajuste, C("3.33"));
  EXPECT_EQ(n.itsaida[2].vlicmsajuste, C("3.34"));
  EXPECT_EQ(n.itsaida[2].boicmscreditoajuste, "S");

  // Items without value: the whole adjustment goes to the last item.
  TSaida z;
  nota(z);
  z.vlicmsajuste = C("10");
  z.boajustevlicmsajuste = "S";
  item(z, 0, 0);
  item(z, 0, 0);
  z.Calcular();
  EXPECT_EQ(z.itsaida[0].vlicmsajuste, Currency());
  EXPECT_EQ(z.itsaida[1].vlicmsajuste, C("10"));
}

TEST_F(CalculoTest, ApproximateTaxPercentageNeedsATotal) {
  TSaida n;
  nota(n);
  TITSaida& it = item(n, 1, 100);
  it.prtotaltributo = 10;
  n.Calcular();
  EXPECT_EQ(n.vltotaltributo, C("10"));
  EXPECT_DOUBLE_EQ(n.prtotaltributo, 10);

  TSaida z;
  nota(z);
  z.bodigitarvltotal = "S";
  item(z, 1, 100).prtotaltributo = 10;
  z.Calcular();
  EXPECT_EQ(z.vltotaltributo, C("10"));
  EXPECT_EQ(z.prtotaltributo, 0);
}

}  // namespace
