// The item taxes of a goods receipt: IPI with the special recovery and typed
// values, ICMS with the base reduction, its situation code and the rate
// difference (and the repairs' earlier rule, the XML import's reduced base,
// the item's ICMS adjustment), PIS/COFINS with "98" and the typed base taken as net, IBS/CBS
// with the rate reduction; and the header IPI leaving the special items out.
#include <functional>

#include "tests/receipts/entries/fixture.h"

namespace orvane::receiptstest {
namespace {

// One row of a test table, filled by position: label, setup, calculation, check. std::function
// lets lambdas of different types share a field. The calculation step may hold expectations of its
// own, for a returned value or a refusal that the final check cannot see on the item.
struct CasoItem {
  const char* caso;
  std::function<void(TITentrada&)> preparar;
  std::function<void(TITentrada&)> calcular;
  std::function<void(const TITentrada&)> conferir;
};

// Each case gets a fresh item, so nothing set by one reaches the next. The trace adds the case
// label to a failure, and since the checks are EXPECTs, a failed one does not stop the later
// cases.
void rodar(const std::vector<CasoItem>& casos) {
  for (const CasoItem& c : casos) {
    SCOPED_TRACE(c.caso);
    TITentrada it;
    c.preparar(it);
    c.calcular(it);
    c.conferir(it);
  }
}

TEST_F(CompraTest, Ipi) {
  // Shared starting item. Cases call it first in a comma expression and then assign their own
  // fields, so an override must come after the call or it would be overwritten.
  auto mil = [](TITentrada& it) {
    it.vltotal = C("1000");
    it.vlfrete = C("50");
    it.alipi = 10;
  };
  auto ipi = [](TITentrada& it) { it.CalcularImpostoIpiItem("S", "N"); };
  rodar({
      {"base com frete", mil, ipi,
       [](const TITentrada& it) {
         // Freight is part of the base: 1000 + 50 = 1050, and 10 % of that is 105.
         EXPECT_EQ(it.vlbaseipi, C("1050"));
         EXPECT_EQ(it.vlipi, C("105"));
       }},
      {"especial", [&](TITentrada& it) { mil(it), it.borecuperaipiespecial = "S"; }, ipi,
       [](const TITentrada& it) {
         // The special recovery takes half of the goods value with the freight left out: 1000 / 2
         // = 500, where half of 1050 would give 525.
         EXPECT_EQ(it.vlbaseipi, C("500"));
         EXPECT_EQ(it.vlipi, C("50"));
       }},
      {"base digitada", [&](TITentrada& it) { mil(it), it.bobaseipiajuste = "S", it.vlbaseipi = C("800"); }, ipi,
       [](const TITentrada& it) {
         // A typed base replaces the calculated 1050, but the tax is still worked out from it: 10
         // % of 800 is 80.
         EXPECT_EQ(it.vlbaseipi, C("800"));
         EXPECT_EQ(it.vlipi, C("80"));
       }},
      {"valor digitado", [&](TITentrada& it) { mil(it), it.boajusteipi = "S", it.vlipi = C("99"); }, ipi,
       [](const TITentrada& it) {
         // Here only the tax is typed: 99 survives in place of the calculated 105, while the base
         // is calculated as usual.
         EXPECT_EQ(it.vlbaseipi, C("1050"));
         EXPECT_EQ(it.vlipi, C("99"));
       }},
      {"tipo sem IPI", [&](TITentrada& it) { mil(it), it.vlipi = C("3"); },
       [](TITentrada& it) { it.CalcularImpostoIpiItem("N", "N"); },
       [](const TITentrada& it) {
         // With "N" as first argument the rate, base and value are cleared, including the 3 left
         // on the item, and the situation becomes "49".
         EXPECT_EQ(it.alipi, 0);
         EXPECT_TRUE(it.vlipi.isZero());
         EXPECT_TRUE(it.vlbaseipi.isZero());
         EXPECT_EQ(it.nustipi, "49");
       }},
  });
}

TEST_F(CompraTest, HeaderIpiLeavesTheSpecialRecoveryOut) {
  TEntrada e;
  e.tpentrada.boipi = "S";
  e.bofreteitem = "S";
  // Both references are used after the second item is added, so the item list must keep earlier
  // elements at the same address when it grows.
  TITentrada& a = item(e, 1, 1000);
  TITentrada& b = item(e, 1, 1000);
  a.vlfrete = C("50");
  e.vlfrete = a.vlfrete;
  a.alipi = b.alipi = 10;
  b.borecuperaipiespecial = "S";
  e.Calcular();
  // The header sums only the first item: 105 of tax on a base of 1050. The second item still gets
  // its own 50, but neither its header IPI nor its accounting value includes it.
  EXPECT_EQ(e.vlipi, C("105"));
  EXPECT_EQ(e.vlbaseipi, C("1050"));
  EXPECT_EQ(b.vlipi, C("50"));
  EXPECT_EQ(b.vlcontabil, C("1000"));
  // Two items of 1000, plus freight of 50, plus the 105 of ordinary IPI, make 2155. Adding the
  // special item's 50 would give 2205.
  EXPECT_EQ(e.vltotal, C("2155"));
}

TEST_F(CompraTest, Icms) {
  auto cem = [](TITentrada& it) {
    it.vltotal = C("100");
    it.alicms = 18;
  };
  auto icms = [](TITentrada& it) { it.CalcularImpostoIcmsItem_("S", "N", 18, "N"); };
  // Builds the check shared by both reduction cases, which differ only in the situation code. The
  // returned lambda captures the code by value because it outlives this call.
  auto reduzida = [](const char* st) {
    return [st](const TITentrada& it) {
      EXPECT_EQ(it.vlbaseicmsoriginal, C("100"));
      // A 40 % reduction splits the original 100 into 60 taxed and 40 untaxed, and 18 % of 60 is
      // 10.8. The situation becomes "20", or "70" when the item also carries ICMS-ST.
      EXPECT_EQ(it.vlbaseicms, C("60"));
      EXPECT_EQ(it.vlbaseicmsred, C("40"));
      EXPECT_EQ(it.vlicms, C("10.8"));
      EXPECT_EQ(it.nusticms, st);
      EXPECT_EQ(it.vlbaseicmsntributavel, C("40"));
    };
  };
  rodar({
      {"redução", [&](TITentrada& it) { cem(it), it.alicmsred = 40; }, icms, reduzida("20")},
      {"redução com ST", [&](TITentrada& it) { cem(it), it.alicmsred = 40, it.vlicmssubtrib = C("5"); }, icms,
       reduzida("70")},
      {"IPI na base", [&](TITentrada& it) { cem(it), it.vlipi = C("10"); },
       [](TITentrada& it) { it.CalcularImpostoIcmsItem_("S", "S", 18, "N"); },
       [](const TITentrada& it) {
         // The second argument "S" adds the item's IPI to the base: 100 + 10 = 110, and 18 % of it
         // is 19.8.
         EXPECT_EQ(it.vlbaseicms, C("110"));
         EXPECT_EQ(it.vlicms, C("19.8"));
       }},
      {"diferencial", [&](TITentrada& it) { cem(it), it.alicms = 12, it.bodiferencialaliquota = "S"; }, icms,
       [](const TITentrada& it) {
         // The item pays its own 12 %. The difference up to the 18 passed as third argument, 6
         // points on a base of 100, goes to a separate field.
         EXPECT_EQ(it.vlicms, C("12"));
         EXPECT_EQ(it.vlicmsdifaliquota, C("6"));
       }},
      {"valor digitado",
       [&](TITentrada& it) { cem(it), it.boicmsajuste = "S", it.vlbaseicms = C("80"), it.vlicms = C("5"); }, icms,
       [](const TITentrada& it) {
         // Typed figures stay as they are: 18 % of 80 would be 14.4, yet 5 is kept. The original
         // base follows the typed one, and no untaxed part is derived.
         EXPECT_EQ(it.vlbaseicmsoriginal, C("80"));
         EXPECT_EQ(it.vlicms, C("5"));
         EXPECT_TRUE(it.vlbaseicmsntributavel.isZero());
       }},
      {"tipo sem ICMS",
       [&](TITentrada& it) {
         cem(it), it.boicmsajuste = it.bobaseicmsajuste = "S", it.vlbaseicms = C("80"), it.vlicms = C("5");
       },
       [](TITentrada& it) { it.CalcularImpostoIcmsItem_("N", "N", 18, "N"); },
       [](const TITentrada& it) {
         // An entry type without ICMS overrides typing: both adjustment flags go back to "N" and
         // the typed 80 and 5 are cleared, so they cannot survive as manual values.
         EXPECT_EQ(it.boicmsajuste, "N");
         EXPECT_EQ(it.bobaseicmsajuste, "N");
         EXPECT_EQ(it.alicms, 0);
         EXPECT_TRUE(it.vlbaseicms.isZero());
         EXPECT_TRUE(it.vlicms.isZero());
       }},
  });
}

// The repairs' ICMS rule and the XML import's base share the base and the
// reduction with the rule above.
TEST_F(CompraTest, EarlierIcmsRuleAndReducedBase) {
  auto cem = [](TITentrada& it) {
    it.vltotal = C("100");
    it.alicms = 18;
    it.alicmsred = 40;
  };
  rodar({
      {"regra anterior", cem, [](TITentrada& it) { it.CalcularImpostoIcmsItem("N", "N"); },
       [](const TITentrada& it) {
         EXPECT_EQ(it.vlbaseicms, C("60"));
         EXPECT_EQ(it.vlicms, C("10.8"));
         EXPECT_EQ(it.vlbaseicmsntributavel, C("40"));
       }},
      {"regra anterior sem alíquota, valor digitado",
       [&](TITentrada& it) { cem(it), it.alicms = 0, it.boicmsajuste = "S", it.vlbaseicms = it.vlicms = C("5"); },
       [](TITentrada& it) { it.CalcularImpostoIcmsItem("N", "N"); },
       [](const TITentrada& it) {
         // With a zero rate the typed base is dropped but the typed tax of 5 remains, so base and
         // value are handled separately under this rule.
         EXPECT_TRUE(it.vlbaseicms.isZero());
         EXPECT_EQ(it.vlicms, C("5"));
       }},
      {"base reduzida", cem,
       [](TITentrada& it) { EXPECT_EQ(it.CalcularBaseICMS("N", "N"), C("60")); },
       [](const TITentrada& it) {
         // The reduced base of 60 is only returned. The call records the original base, the
         // reduced part and the situation on the item, but leaves vlbaseicms untouched at zero.
         EXPECT_EQ(it.vlbaseicmsoriginal, C("100"));
         EXPECT_EQ(it.vlbaseicmsred, C("40"));
         EXPECT_EQ(it.nusticms, "20");
         EXPECT_TRUE(it.vlbaseicms.isZero());
       }},
  });
}

TEST_F(CompraTest, ItemIcmsAdjustment) {
  // Builds a setup from base, rate, value and credit flag. The nonzero code 7 switches the
  // adjustment on; the last case sets it to 0 and expects every adjustment field to be cleared.
  auto ajuste = [](const char* base, double al, const char* valor, const char* credito) {
    return [=](TITentrada& it) {
      it.cdspedc197ajuste = 7;
      it.vlbaseicmsajuste = C(base);
      it.alicmsajuste = al;
      it.vlicmsajuste = C(valor);
      it.boicmscreditoajuste = credito;
    };
  };
  // The expected refusals: a zero base gives the first text, and a base of 100 with neither rate
  // nor value gives the second. Without a refusal, recusa returns "" and the comparison fails.
  const std::string sem = "Base do ICMS de Ajuste é um campo obrigatório.";
  const std::string semValor = "Valor do ICMS de Ajuste é um campo obrigatório.";
  rodar({
      {"calculado", ajuste("100", 12, "0", "N"), [](TITentrada& it) { it.CalcularICMSAjuste197(); },
       [](const TITentrada& it) { EXPECT_EQ(it.vlicmsajuste, C("12")); }},
      {"crédito digitado", ajuste("100", 12, "3", "S"), [](TITentrada& it) { it.CalcularICMSAjuste197(); },
       [](const TITentrada& it) { EXPECT_EQ(it.vlicmsajuste, C("3")); }},
      {"sem base", ajuste("0", 12, "0", "N"),
       [&](TITentrada& it) { EXPECT_EQ(recusa([&] { it.CalcularICMSAjuste197(); }), sem); },
       [](const TITentrada&) {}},
      {"sem alíquota nem valor", ajuste("100", 0, "0", "N"),
       [&](TITentrada& it) { EXPECT_EQ(recusa([&] { it.CalcularICMSAjuste197(); }), semValor); },
       [](const TITentrada&) {}},
      {"sem código", [&](TITentrada& it) { ajuste("100", 12, "3", "S")(it), it.cdspedc197ajuste = 0; },
       [](TITentrada& it) { it.CalcularICMSAjuste197(); },
       [](const TITentrada& it) {
         EXPECT_TRUE(it.vlbaseicmsajuste.isZero());
         EXPECT_TRUE(it.vlicmsajuste.isZero());
         EXPECT_EQ(it.alicmsajuste, 0);
         EXPECT_EQ(it.boicmscreditoajuste, "N");
       }},
  });
}

TEST_F(CompraTest, PisCofins) {
  // The 18 of ICMS matters only when bobasesemicms is "S": the base drops to 82 and the tax,
  // 1.353, rounds to 1.35. If ICMS-ST is present, its 5 is deducted instead, giving 95.
  auto cem = [](TITentrada& it) {
    it.vltotal = C("100");
    it.vlicms = C("18");
    it.alpis = 1.65;
  };
  auto pis = [](TITentrada& it) { it.CalcularPis("N", "S"); };
  auto pisDe = [](const char* base, const char* valor) {
    return [base, valor](const TITentrada& it) {
      EXPECT_EQ(it.vlbasepis, C(base));
      EXPECT_EQ(it.vlpis, C(valor));
    };
  };
  rodar({
      {"base calculada", cem, pis, pisDe("100", "1.65")},
      {"sem ICMS", [&](TITentrada& it) { cem(it), it.bobasesemicms = "S"; }, pis, pisDe("82", "1.35")},
      {"sem ICMS ST", [&](TITentrada& it) { cem(it), it.bobasesemicms = "S", it.vlicmssubtrib = C("5"); }, pis,
       pisDe("95", "1.57")},
      {"sem IPI", [&](TITentrada& it) { cem(it), it.bobasesemipi = "S", it.vlipi = C("10"); }, pis,
       pisDe("90", "1.49")},
      // A typed base is net already: calculating again does not lower it.
      {"base digitada",
       [&](TITentrada& it) { cem(it), it.bobasesemicms = "S", it.bobasepisajuste = "S", it.vlbasepis = C("90"); },
       [](TITentrada& it) { it.CalcularPis("N", "S"), it.CalcularPis("N", "S"); }, pisDe("90", "1.49")},
      {"alíquota zero", [&](TITentrada& it) { cem(it), it.alpis = 0, it.vlbasepis = it.vlpis = C("1"); }, pis,
       [](const TITentrada& it) {
         // A zero rate wipes the old base and value and fills "98" only where no situation was
         // given; the next case keeps its "70".
         EXPECT_TRUE(it.vlbasepis.isZero());
         EXPECT_TRUE(it.vlpis.isZero());
         EXPECT_EQ(it.nustpis, "98");
       }},
      {"alíquota zero, situação dada", [&](TITentrada& it) { cem(it), it.alpis = 0, it.nustpis = "70"; }, pis,
       [](const TITentrada& it) { EXPECT_EQ(it.nustpis, "70"); }},
      {"tipo sem PIS", cem, [](TITentrada& it) { it.CalcularPis("N", "N"); },
       [](const TITentrada& it) {
         // Here the rate was 1.65 beforehand, and the type without PIS resets it to zero.
         EXPECT_EQ(it.alpis, 0);
         EXPECT_EQ(it.nustpis, "98");
       }},
      {"COFINS", [&](TITentrada& it) { cem(it), it.alcofins = 7.6; },
       [](TITentrada& it) { it.CalcularCofins("N", "S"); },
       [](const TITentrada& it) {
         EXPECT_EQ(it.vlbasecofins, C("100"));
         EXPECT_EQ(it.vlcofins, C("7.6"));
       }},
      {"COFINS zero", cem, [](TITentrada& it) { it.CalcularCofins("N", "S"); },
       [](const TITentrada& it) { EXPECT_EQ(it.nustcofins, "98"); }},
  });
}

TEST_F(CompraTest, IbsCbs) {
  // The situation code is looked up in the list filled by SetUp, so a code used here must be
  // registered there.
  auto mil = [](const char* cst, double reducao) {
    return [cst, reducao](TITentrada& it) {
      it.vltotal = C("1000");
      it.nucstibscbs = cst;
      it.pcbs = 0.9;
      it.pibsuf = 0.1;
      it.predaliq = reducao;
    };
  };
  auto calc = [](TITentrada& it) { it.calcularIBSCBS(); };
  rodar({
      {"redução 60", mil("000", 60), calc,
       [](const TITentrada& it) {
         // The reduction lowers the rates and leaves the base whole: 0.9 % × 0.4 = 0.36 %, which
         // on 1000 is 3.6; likewise 0.1 % becomes 0.04 %, or 0.4.
         EXPECT_EQ(it.vbcibscbs, C("1000"));
         EXPECT_EQ(it.vcbs, C("3.6"));
         EXPECT_EQ(it.vibsuf, C("0.4"));
       }},
      {"sem redução", mil("000", 0), calc, [](const TITentrada& it) { EXPECT_EQ(it.vcbs, C("9")); }},
      {"situação que não calcula", mil("410", 60), calc,
       [](const TITentrada& it) {
         // "410" is registered as not calculating, so base and tax end at zero and the rate given
         // in the setup is cleared too.
         EXPECT_TRUE(it.vbcibscbs.isZero());
         EXPECT_TRUE(it.vcbs.isZero());
         EXPECT_EQ(it.pcbs, 0);
       }},
  });
}

}  // namespace
}  // namespace orvane::receiptstest
