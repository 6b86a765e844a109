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

TEST_F(CalculoTest, EveryRetentionFollowsItsFlagAndTheTaxSumTakesTheTaxValues) {
  // One flag on at a time, then all of them: the retained value, the retained
  // sum, the net values and the sum of the flagged tax values.
  struct Caso {
    const char* nome;
    const char* retido;   // the flagged retention
    const char* soma;     // fc_vlretencao
  };
  const Caso casos[] = {
      {"iss", "50", "50"},       {"inss", "11", "11"},        {"contribsocial", "10", "10"},
      {"irrf", "15", "15"},      {"cofins", "30", "76"},      {"pis", "6.5", "16.5"},
      {"todos", "122.5", "178.5"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TSaida n;
    nota(n);
    n.vltotal = C("1000");
    n.vlipi = C("40");
    n.vliss = C("50");
    n.vlinss = C("11");
    n.vlcontribsocial = C("10");
    n.vlirrf = C("15");
    n.vlcofins = C("76");
    n.vlpis = C("16.5");
    n.vlbasecofins = n.vlbasepis = C("1000");
    n.alcofinsretencao = 3;
    n.alpisretencao = 0.65;
    const std::string nome = c.nome;
    const bool todos = nome == "todos";
    auto liga = [&](const char* f) { return todos || nome == f ? "S" : "N"; };
    n.boretencaoiss = liga("iss");
    n.boretencaoinss = liga("inss");
    n.boretencaocontribsocial = liga("contribsocial");
    n.boretencaoirrf = liga("irrf");
    n.boretencaocofins = liga("cofins");
    n.boretencaopis = liga("pis");
    n.CalcularRetencaoValor();
    const Currency somaRetida = n.vlretencaoiss + n.vlretencaoinss + n.vlretencaocontribsocial + n.vlretencaoirrf +
                                n.vlretencaocofins + n.vlretencaopis;
    EXPECT_EQ(somaRetida, C(c.retido));
    EXPECT_EQ(n.vlretencao, C(c.retido));
    EXPECT_EQ(n.vlliquidosemretencao, C("1000") - C(c.retido));
    EXPECT_EQ(n.vlliquidosemipi, C("960"));
    EXPECT_EQ(n.fc_vlretencao(), C(c.soma));
  }
}

TEST_F(CalculoTest, TheInvoiceTypeSwitchesShapeTheTotals) {
  // An invoice of a service item (ISS 5 % on 1000.00) and a goods item of
  // 200.00, freight 15.00, insurance 3.00, other expenses 2.00 and import tax
  // 1.00, under the type switches of each case.
  struct Caso {
    const char* nome;
    const char* bofrete;
    const char* bocontribsocial;
    double alcontribsocial;
    const char* vltotal;
    const char* vlfrete;
    const char* vlcontribsocial;
    const char* vlbaseicms;  // the goods item's ICMS base: its value, insurance and other expenses, and freight
  };
  const Caso casos[] = {
      {"tudo ligado", "S", "S", 1.0001, "1221", "15", "10.001", "220"},  // four decimals, no cents rounding
      // The typed freight is neither in the total nor in a tax base.
      {"sem frete", "N", "S", 1, "1206", "0", "10", "205"},
      {"sem contribuição", "S", "N", 1, "1221", "15", "0", "220"},
      {"alíquota zero", "S", "S", 0, "1221", "15", "0", "220"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TSaida n;
    nota(n);
    n.tpsaida.boiss = "S";
    n.tpsaida.bofrete = c.bofrete;
    n.tpsaida.bocontribsocial = c.bocontribsocial;
    n.tpsaida.boobservacaotpsaida = "S";
    n.tpsaida.dsobservacao = "OBSERVACAO DO TIPO";
    n.tpsaida.bosumqtitem = "S";
    n.alcontribsocial = c.alcontribsocial;
    n.vlfrete = C("15");
    n.vlseguro = C("3");
    n.vloutdespesa = C("2");
    n.vlii = C("1");
    TITSaida& servico = item(n, 1, 1000);
    servico.aliss = 5;
    TITSaida& mercadoria = item(n, 2.5, 80);
    mercadoria.alicms = 12;
    n.Calcular();
    EXPECT_EQ(n.vlservico, C("1000"));
    EXPECT_EQ(n.vlproduto, C("200"));
    EXPECT_EQ(n.vliss, C("50"));
    EXPECT_EQ(n.vlfrete, C(c.vlfrete));
    EXPECT_EQ(n.vltotal, C(c.vltotal));
    EXPECT_EQ(n.vlbasecontribsocial, std::string(c.vlcontribsocial) == "0" ? Currency() : C("1000"));
    EXPECT_EQ(n.vlcontribsocial, C(c.vlcontribsocial));
    EXPECT_EQ(n.dsobservacao, "OBSERVACAO DO TIPO");
    EXPECT_EQ(n.qtvolume, 3);  // 1 + 2.5, cut to a whole number
    EXPECT_EQ(mercadoria.vlbaseicms, C(c.vlbaseicms));
  }

  // A typed observation stays; IPI and substitution totals of a type without them stay zero.
  TSaida o;
  nota(o);
  o.tpsaida.boobservacaotpsaida = "S";
  o.tpsaida.dsobservacao = "OBSERVACAO DO TIPO";
  o.dsobservacao = "DIGITADA";
  TITSaida& it = item(o, 1, 100);
  it.alipi = 10;
  it.nustipi = "50";
  // ICMS charged before (CST 60): the item carries no rate and no ICMS.
  TITSaida& st = item(o, 1, 50);
  st.nusticms = "60";
  st.alicms = 18;
  o.Calcular();
  EXPECT_EQ(st.alicms, 0);
  EXPECT_EQ(st.vlicms, Currency());
  EXPECT_EQ(o.dsobservacao, "DIGITADA");
  EXPECT_EQ(o.vlipi, Currency());
  EXPECT_EQ(o.vlbaseipi, Currency());
  EXPECT_EQ(o.vlicmssubtrib, Currency());
  EXPECT_EQ(o.vltotal, C("150"));
}

// The total less the relieved ICMS and plus the ICMS of a CFOP that adds it.
TEST_F(CalculoTest, TheTotalTakesOffTheRelievedIcmsAndAddsTheIcmsOfItsCfop) {
  struct Caso {
    const char* nome;
    const char* desonerado;
    const char* cfopSoma;
    const char* vltotal;
  };
  const Caso casos[] = {{"simples", "0", "N", "100"}, {"desonerado", "4", "N", "96"}, {"CFOP que soma", "0", "S", "112"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    flagCfop(5102, "boicmsvltotal", c.cfopSoma);
    TSaida n;
    nota(n);
    TITSaida& it = item(n, 1, 100);
    it.alicms = 12;
    it.vicmsdeson = C(c.desonerado);
    n.Calcular();
    EXPECT_EQ(it.vlicms, C("12"));
    EXPECT_EQ(n.vltotal, C(c.vltotal));
  }
  flagCfop(5102, "boicmsvltotal", "N");
}

}  // namespace
