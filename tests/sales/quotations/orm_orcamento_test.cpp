// The quotation records: the 17-step markup checked column by column against
// values worked out by hand for each regime, the item's own taxes, the
// material final values, the apportioning over the items, the quotation
// totals and the type's ICMS rate.
#include <gtest/gtest.h>

#include <map>

#include "core/errors.h"
#include "sales/orders/orm/arredondamento.h"
#include "sales/quotations/orm/orcamento.h"
#include "tests/support/testsession.h"

namespace orvane::sales {
namespace {

using core::Currency;

// Amounts are given as decimal text, so an expectation such as 17.6471 reaches Currency without
// passing through a binary double.
Currency c(const char* s) { return Currency::parse(s); }

// Returns the message of the ValidationError thrown by f, or an empty string when f completes. A
// caller that compares with a non-empty message therefore also fails when nothing was refused.
// Exceptions of another type are not caught here and fail the test by themselves.
template <class F>
std::string recusa(F&& f) {
  try {
    f();
  } catch (const core::ValidationError& e) {
    return e.what();
  }
  return {};
}

// A column of a record as a number, whatever its kind.
double valor(const persistence::TPersistentObject& r, const std::string& coluna) {
  // The column is looked up by name in the record's own metadata, which lets the expectation
  // tables name columns as strings. A misspelt name has to be reported as a failure, because the 0
  // returned for it would match the rows that expect 0.
  const persistence::Column* col = r.meta().find(coluna);
  if (!col) ADD_FAILURE() << "no column " << coluna;
  if (!col) return 0;
  const core::Value v = col->get(r);
  // Currency, double and 32-bit integer columns are converted. A value of another kind reads as 0,
  // so this helper suits numeric columns only.
  if (auto* m = std::get_if<Currency>(&v)) return m->toDouble();
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}

// An item whose rows cost, per unit of the multiplier: resources 20 of
// operation and 10 of preparation (3 and 1 hours), other costs 5, freight 5
// and materials `material` (final value).
TITOrcamento item(double qtitem, const char* material = "60") {
  // With the default material the production cost is 60 + 30 + 5 + 5 = 100 per unit, so a
  // percentage of the cost can be read straight off the results. The quantity does not change
  // these rows; multiplying by it is left to CalcularMarkup.
  TITOrcamento i;
  i.cditorcamento = 1;
  i.cdstitorcamento = 1;
  i.qtitem = qtitem;
  TItorcamentoRecurso* r = i.itorcamentorecurso.New();
  r->vltotaloperacao = c("20");
  r->vltotalpreparacao = c("10");
  r->qtoperacao = 3;
  r->qtpreparacao = 1;
  i.itorcamentocusto.New()->vltotal = c("5");
  i.itorcamentofrete.New()->vltotal = c("5");
  // The final value is written directly, so the markup cases do not depend on setvalorfinal, which
  // has its own test below.
  i.itorcamentomaterial.New()->vlfinal = c(material);
  return i;
}

// Options for a type that does calculate: with bocalculo false CalcularMarkup would leave the item
// as it is. The remaining options keep their defaults unless a case sets them.
MarkupOpcoes opcoes(std::int32_t regime, const char* regimeTributario = "3") {
  MarkupOpcoes o;
  o.bocalculo = true;
  o.cdtpregime = regime;
  o.cdtpregimetributario = regimeTributario;
  return o;
}

// One row of the markup table. preparar receives both the item and the options by reference, since
// it replaces the options and fills in the item's rates. esperado holds the columns to compare,
// and a column left out of it is not checked.
struct CasoMarkup {
  const char* nome;
  std::function<void(TITOrcamento&, MarkupOpcoes&)> preparar;
  double qtitem;
  const char* material;
  std::map<std::string, double> esperado;
};

// The price is the production cost divided by (100 - sum of the percentages) / 100. The unit price
// is rounded to 2 decimals, while each tax or expense is taken from the unrounded price and
// rounded to 4. The line totals multiply the rounded per-unit amount by the quantity, except when
// the item is priced as one piece.
TEST(Markup, EveryPerUnitAndTotalColumnMatchesTheHandComputation) {
  const std::vector<CasoMarkup> casos = {
      {"Simples Nacional, tax-regime code 1: ICMS in the price",
       [](TITOrcamento& i, MarkupOpcoes& o) {
         // The percentages are 6 + 10 + 12 + 4 = 32, so the price is 100 / 0.68 = 147.0588, shown
         // as 147.06. ICMS is 12 % of the unrounded price, 17.6471, and twice that gives 35.2942.
         // The IPI and PIS rates set below are expected back as 0 and take no part in the sum.
         o = opcoes(1, "1");
         i.alsimples = 6;
         i.prlucro = 10;
         i.alicms = 12;
         i.cdtpicms = 2;
         i.alipi = 5;
         i.alpis = 1.65;
         i.prdespesaadministrativa = 4;
       },
       2, "60",
       {{"alipi", 0},           {"alpis", 0},
        {"vlproducaop", 100},   {"vlproducao", 200},
        {"vlmaterialp", 60},    {"vlmaterial", 120},
        {"vlrecursop", 30},     {"vlrecurso", 60},
        {"vloperacao", 40},     {"vlpreparacao", 20},
        {"qthorap", 4},         {"qthora", 8},
        {"vlcustop", 5},        {"vlcusto", 10},
        {"vlfreteitemp", 5},    {"vlfreteitem", 10},
        {"vlsimplesp", 8.8235}, {"vlsimples", 17.647},
        {"vlicmsp", 17.6471},   {"vlicms", 35.2942},
        {"vlimpostop", 26.4706}, {"vlimposto", 52.9412},
        {"vlunitario", 147.06}, {"vlvendaliquidap", 120.5894},
        {"vlvendaliquida", 241.1788}, {"vllucrobrutop", 20.5894},
        {"vllucrobruto", 41.1788}, {"vldespesaadministrativap", 5.8824},
        {"vldespesap", 5.8824}, {"vldespesa", 11.7648},
        {"vllucroircsp", 14.707}, {"vllucrop", 14.707},
        {"vllucro", 29.414},    {"vltotal", 294.12},
        {"vltotalcipi", 294.12}}},
      {"Simples Nacional, another tax-regime code: no ICMS",
       [](TITOrcamento& i, MarkupOpcoes& o) {
         // Without ICMS the sum is 6 + 10 + 4 = 20 and the price 100 / 0.8 = 125. The ICMS rates
         // and the 9.99 are filled in beforehand to show that the calculation clears them instead
         // of merely ignoring them.
         o = opcoes(2, "3");
         i.alsimples = 6;
         i.prlucro = 10;
         i.alicms = 12;
         i.alicmsred = 10;
         i.cdtpicms = 2;
         i.vlicmsp = c("9.99");
         i.prdespesaadministrativa = 4;
       },
       2, "60",
       {{"alicms", 0}, {"alicmsred", 0}, {"vlicmsp", 0}, {"vlicms", 0}, {"vlsimplesp", 7.5}, {"vlsimples", 15},
        {"vlimpostop", 7.5}, {"vlimposto", 15}, {"vlunitario", 125}, {"vlvendaliquidap", 117.5},
        {"vllucrobrutop", 17.5}, {"vldespesap", 5}, {"vllucroircsp", 12.5}, {"vllucrop", 12.5}, {"vllucro", 25},
        {"vltotal", 250}}},
      {"regime 3 goods with ICMS and IPI in the price",
       [](TITOrcamento& i, MarkupOpcoes& o) {
         // IPI enters the sum here: 1.65 + 7.6 + 1.08 + 1.2 + 10 + 18 + 10 + 2 + 3 = 54.53, and
         // 100 / 0.4547 = 219.925, shown as 219.93. The six taxes add up to 86.9364, leaving a net
         // sale of 132.9936. vltotalcipi is the total of 659.79 plus 10 %, 725.769.
         o = opcoes(3);
         o.boircsnabaterlucro = "N";
         i.alpis = 1.65;
         i.alcofins = 7.6;
         i.alcsll = 1.08;
         i.alirpj = 1.2;
         i.prlucro = 10;
         i.alicms = 18;
         i.alipi = 10;
         i.cdtpicms = 2;
         i.cdtpipi = 1;
         i.prdespesaadministrativa = 2;
         i.prdespesacomercial = 3;
       },
       3, "60",
       {{"vlproducao", 300},        {"vlicmsp", 39.5865},   {"vlicms", 118.7595},  {"vlipip", 21.9925},
        {"vlipi", 65.9775},         {"vlpisp", 3.6288},     {"vlpis", 10.8864},    {"vlcofinsp", 16.7143},
        {"vlcofins", 50.1429},      {"vlcsllp", 2.3752},    {"vlcsll", 7.1256},    {"vlirpjp", 2.6391},
        {"vlirpj", 7.9173},         {"vlimpostop", 86.9364}, {"vlimposto", 260.8092}, {"vlunitario", 219.93},
        {"vlvendaliquidap", 132.9936}, {"vlvendaliquida", 398.9808}, {"vllucrobrutop", 32.9936},
        {"vllucrobruto", 98.9808},  {"vldespesaadministrativap", 4.3986}, {"vldespesacomercialp", 6.5979},
        {"vldespesaadministrativa", 13.1958}, {"vldespesacomercial", 19.7937}, {"vldespesap", 10.9965},
        {"vldespesa", 32.9895},     {"vllucroircsp", 21.9971}, {"vllucrop", 21.9971}, {"vllucro", 65.9913},
        {"vltotal", 659.79},        {"vltotalcipi", 725.769}}},
      {"a service under regime 3",
       [](TITOrcamento& i, MarkupOpcoes& o) {
         // A service takes ISS and drops ICMS and IPI, whose rates are set below to prove that
         // they are cleared. The sum is 5 + 0.65 + 3 + 2.88 + 4.8 + 15 = 31.33, which gives 100 /
         // 0.6867 = 145.62.
         o = opcoes(3);
         o.boservico = true;
         i.aliss = 5;
         i.alpis = 0.65;
         i.alcofins = 3;
         i.alcsll = 2.88;
         i.alirpj = 4.8;
         i.prlucro = 15;
         i.alicms = 18;
         i.alipi = 10;
       },
       1, "60",
       {{"alicms", 0}, {"alipi", 0}, {"vlissp", 7.2812}, {"vliss", 7.2812}, {"vlpisp", 0.9466}, {"vlcofinsp", 4.3687},
        {"vlcsllp", 4.194}, {"vlirpjp", 6.99}, {"vlimpostop", 23.7805}, {"vlimposto", 23.7805},
        {"vlunitario", 145.62}, {"vlvendaliquidap", 121.8395}, {"vllucrobrutop", 21.8395}, {"vllucrop", 21.8395},
        {"vltotal", 145.62}, {"vltotalcipi", 145.62}}},
      {"regime 4, IRPJ and CSLL on the profit (boircsnabaterlucro S)",
       [](TITOrcamento& i, MarkupOpcoes& o) {
         // The first CSLL and IRPJ rates still count in the price: 1.65 + 7.6 + 1.08 + 1.2 + 20 =
         // 31.53 gives 146.05. The taxes, however, hold just PIS and COFINS, 13.5096. The second
         // rates then apply to the profit of 32.5404: 9 % is 2.9286 and 15 % is 4.8811, and the
         // final profit is 32.5404 - 7.8097 = 24.7307.
         o = opcoes(4);
         o.boircsnabaterlucro = "S";
         i.alpis = 1.65;
         i.alcofins = 7.6;
         i.alcsll = 1.08;
         i.alirpj = 1.2;
         i.alcsll2 = 9;
         i.alirpj2 = 15;
         i.prlucro = 20;
       },
       1, "60",
       {{"vlpisp", 2.4098}, {"vlcofinsp", 11.0998}, {"vlcsllp", 1.5773}, {"vlirpjp", 1.7526},
        {"vlimpostop", 13.5096}, {"vlunitario", 146.05}, {"vlvendaliquidap", 132.5404}, {"vllucrobrutop", 32.5404},
        {"vllucroircsp", 32.5404}, {"vlcsllp2", 2.9286}, {"vlirpjp2", 4.8811}, {"vlircsllp", 7.8097},
        {"vllucrop", 24.7307}, {"vllucro", 24.7307}, {"vlimposto", 13.5096}, {"vltotal", 146.05}}},
      {"regime 4, IRPJ and CSLL as taxes (boircsnabaterlucro N)",
       [](TITOrcamento& i, MarkupOpcoes& o) {
         // Same rates and same price as the case before, but CSLL and IRPJ now join the taxes:
         // 13.5096 + 1.5773 + 1.7526 = 16.8395. Nothing more is taken from the profit, so it stays
         // 29.2105. The second-rate columns are worked on the price here, 9 % of 146.049 being
         // 13.1444.
         o = opcoes(4);
         o.boircsnabaterlucro = "N";
         i.alpis = 1.65;
         i.alcofins = 7.6;
         i.alcsll = 1.08;
         i.alirpj = 1.2;
         i.alcsll2 = 9;
         i.alirpj2 = 15;
         i.prlucro = 20;
       },
       1, "60",
       {{"vlimpostop", 16.8395}, {"vlunitario", 146.05}, {"vlvendaliquidap", 129.2105}, {"vllucrobrutop", 29.2105},
        {"vllucroircsp", 29.2105}, {"vllucrop", 29.2105}, {"vlcsllp2", 13.1444}, {"vlirpjp2", 21.9074},
        {"vlircsllp", 3.3299}, {"vlimposto", 16.8395}, {"vltotal", 146.05}}},
      {"priced as one piece (bocaldeiraria S) at quantity 4",
       [](TITOrcamento& i, MarkupOpcoes& o) {
         // The rows describe the whole piece, so the quantity does not multiply them: 100.01 / 0.8
         // = 125.01 is already the total. The unit price is derived backwards, 125.01 / 4 = 31.25.
         // The odd cent in the material makes this division inexact, so 4 × 31.25 = 125 would not
         // give the expected total.
         o = opcoes(3);
         o.bocaldeiraria = true;
         i.prlucro = 20;
       },
       4, "60.01",
       {{"vlproducaop", 100.01}, {"vlproducao", 100.01}, {"vlmaterial", 60.01}, {"vlrecurso", 30}, {"qthora", 4},
        {"vltotal", 125.01}, {"vlunitario", 31.25}, {"vllucrobrutop", 25}, {"vllucro", 25}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Each case starts from a fresh item, so columns written by one calculation cannot leak into
    // the next. preparar runs after the item is built and before the calculation.
    TITOrcamento i = item(caso.qtitem, caso.material);
    MarkupOpcoes o;
    caso.preparar(i, o);
    i.CalcularMarkup(o);
    for (const auto& [coluna, esperado] : caso.esperado) EXPECT_NEAR(valor(i, coluna), esperado, 1e-9) << coluna;
  }
}

// A sum of 100 would divide by zero and a larger one would give a negative price, so both are
// refused. The refusal must come before any column is written, which the preset unit price of 7
// checks.
TEST(Markup, APercentageSumOf100OrMoreIsRefusedAndNothingRunsWithoutTheCalculation) {
  const std::string msg =
      "Porcentagem do markup não pode ser maior do que 100.\rFavor revisar as porcentagens do item do orçamento.";
  for (double lucro : {100.01, 100.0}) {
    SCOPED_TRACE(lucro);
    TITOrcamento i = item(1);
    i.prlucro = lucro;
    i.vlunitario = c("7");
    EXPECT_EQ(recusa([&] { i.CalcularMarkup(opcoes(3)); }), msg);
    EXPECT_EQ(i.vlunitario, c("7")) << "the item keeps the values it had";
  }
  // 99.99 still prices (factor 10000).
  TITOrcamento i = item(1);
  // The closest accepted case: 100 - 99.99 leaves 0.01 %, so the cost of 100 is multiplied by
  // 10000.
  i.prlucro = 99.99;
  i.CalcularMarkup(opcoes(3));
  EXPECT_EQ(i.vlunitario, c("1000000"));
  // Without the type's calculation nothing changes.
  TITOrcamento j = item(1);
  j.prlucro = 10;
  MarkupOpcoes o = opcoes(3);
  o.bocalculo = false;
  j.CalcularMarkup(o);
  EXPECT_TRUE(j.vlunitario.isZero());
  EXPECT_TRUE(j.vlproducaop.isZero());
}

TEST(Markup, TheDiscountTypedOnTheProductionOrPerUnitFollowsTheMultiplier) {
  TITOrcamento i = item(4);
  i.prlucro = 20;
  i.vldescontoproducao = c("40");
  MarkupOpcoes o = opcoes(3);
  // anmsender names the field the user typed, and the other discount field is derived from it.
  // Here 40 over 4 units gives 10 per unit.
  o.anmsender = "vldescontoproducao";
  i.CalcularMarkup(o);
  EXPECT_EQ(i.vldescontoitem, c("10"));
  EXPECT_EQ(i.vlunitario, c("115")) << "125 less the discount per unit";
  i.vldescontoitem = c("5");
  // With the sender switched the derivation runs the other way, 5 × 4 = 20. The 40 left in the
  // production field from the first pass has to be overwritten, not read.
  o.anmsender = "vldescontoitem";
  i.CalcularMarkup(o);
  EXPECT_EQ(i.vldescontoproducao, c("20"));
  EXPECT_EQ(i.vlunitario, c("120"));
}

TEST(ItemTaxes, CalcularReducesTheIcmsBaseAndADeclinedItemKeepsNothing) {
  TITOrcamento i;
  i.cdstitorcamento = 1;
  i.qtitem = 1;
  i.vlunitario = c("100");
  i.alicmsred = 41.176;
  i.alicms = 50;
  i.Calcular();
  // Base 100 - 41.18 (the reduction 41.176 rounded at its third decimal) = 58.82.
  EXPECT_EQ(i.vlicms, c("29.41"));
  EXPECT_EQ(i.vltotal, c("100"));
  i.almva = 40;
  i.alicmssubtrib = 60;
  i.alipi = 10;
  i.qtpeso = 8;
  i.Calcular();
  EXPECT_EQ(i.vlipi, c("10"));
  EXPECT_EQ(i.vlunitariokg, c("12.5"));
  // (58.82 + 10) × 1.4 × 60 % - 29.41 = 28.3988 -> 28.40
  EXPECT_EQ(i.vlicmssubtrib, c("28.4"));
  // Status 4 is a declined item. The amounts from the previous calculation are still in the
  // record, so Calcular must reset them.
  i.cdstitorcamento = 4;
  i.Calcular();
  for (const char* col : {"vltotal", "vlicms", "vlipi", "vliss", "vlicmssubtrib", "vlunitariokg"})
    EXPECT_EQ(valor(i, col), 0) << col;

  // The single taxes of the totals: none for a Simples Nacional company.
  TITOrcamento j;
  j.cdstitorcamento = 1;
  j.vltotal = c("100");
  j.vlfrete = c("10");
  j.alipi = 10;
  j.alicms = 18;
  // Both taxes include the freight in their base: 10 % of 110 is 11 and 18 % of 110 is 19.8. The
  // total with IPI is 110 + 11 = 121.
  j.CalcularIPI(false);
  j.CalcularICMS(false);
  j.CalcularTotalCIPI(false);
  EXPECT_EQ(j.vlipi, c("11"));
  EXPECT_EQ(j.vlicms, c("19.8"));
  EXPECT_EQ(j.vltotalcipi, c("121"));
  // The same record is used again, so a method that merely returned early would leave 11, 19.8 and
  // 121 behind.
  j.CalcularIPI(true);
  j.CalcularICMS(true);
  j.CalcularTotalCIPI(true);
  EXPECT_TRUE(j.vlipi.isZero() && j.vlicms.isZero() && j.vltotalcipi.isZero());
}

// The base is 100 + 10 + 5 = 115. Recovered ICMS takes off 18 and unrecovered IPI adds 10, giving
// 107. Regime 4 also recovers PIS and COFINS, 107 - 1.815 - 8.36 = 96.825. A factor of 0 means no
// factor, and 1.1 multiplies the result: 107 × 1.1 = 117.7.
TEST(Materials, FinalValueByRegimeAndFactor) {
  struct Caso {
    std::int32_t regime;
    double fator;
    const char* final;
    const char* recupera;  // the PIS and COFINS flags after
  };
  for (const Caso& k : {Caso{3, 0, "107", "N"}, Caso{4, 0, "96.825", "S"}, Caso{3, 1.1, "117.7", "N"},
                        Caso{4, 1.1, "106.5075", "S"}}) {
    SCOPED_TRACE(std::to_string(k.regime) + " " + std::to_string(k.fator));
    titorcamentomaterial m;
    m.vltotal = c("100");
    m.vlfrete = c("10");
    m.vldiferencial = c("5");
    m.alicms = 18;
    m.alipi = 10;
    m.alpis = 1.65;
    m.alcofins = 7.6;
    m.borecuperaicms = "S";
    m.borecuperaipi = "N";
    // The flags start as the opposite of what is expected, so the test passes only if
    // setvalorfinal sets them from the regime.
    m.borecuperapis = k.regime == 4 ? "N" : "S";
    m.borecuperacofins = k.regime == 4 ? "N" : "S";
    m.nufator = k.fator;
    m.setvalorfinal(k.regime);
    // PIS and COFINS are computed on value plus freight: 1.65 % of 110 is 1.815 and 7.6 % of 110
    // is 8.36. The 5 of vldiferencial is not in that base.
    EXPECT_EQ(m.vlpis, c("1.815"));
    EXPECT_EQ(m.vlcofins, c("8.36"));
    EXPECT_EQ(m.vlfinal, c(k.final));
    EXPECT_EQ(m.borecuperapis, k.recupera);
    EXPECT_EQ(m.borecuperacofins, k.recupera);
  }
}

// Builds a list of open items from pairs of quantity and unit price. Calcular must run on each one
// because the apportioning and the totals work from the item totals.
TitorcamentoList itens(std::vector<std::pair<double, const char*>> linhas) {
  TitorcamentoList l;
  for (auto& [qt, preco] : linhas) {
    TITOrcamento* i = l.New();
    i->cditorcamento = l.Count();
    i->cdstitorcamento = 1;
    i->qtitem = qt;
    i->vlunitario = c(preco);
    i->Calcular();
  }
  return l;
}

TEST(Apportioning, TheRemainderGoesToTheLastItemThatIsNotDeclined) {
  TitorcamentoList l = itens({{1, "10"}, {1, "10"}, {1, "10"}});
  // Each share is 10 × 10 / 30, rounded to 3.33. The last item gets what is left, 10 - 6.66 =
  // 3.34, so the shares add up exactly to the freight.
  l.RatearFrete(c("10"), l.vltotal());
  EXPECT_EQ(l[0].vlfrete, c("3.33"));
  EXPECT_EQ(l[1].vlfrete, c("3.33"));
  EXPECT_EQ(l[2].vlfrete, c("3.34"));
  // The last item declined: the second takes the remainder, the declined none.
  TitorcamentoList d = itens({{1, "10"}, {1, "10"}, {1, "10"}, {1, "10"}});
  // The item is declined after its total was calculated. The base of 30 passed next is the value
  // of the three items still open.
  d[3].cdstitorcamento = 4;
  d.RatearFrete(c("10"), c("30"));
  EXPECT_EQ(d[2].vlfrete, c("3.34"));
  EXPECT_TRUE(d[3].vlfrete.isZero());
  d.RatearAcrescimo(c("1"), "N");
  EXPECT_EQ(d[0].vlacrescimo, c("0.33"));
  EXPECT_EQ(d[2].vlacrescimo, c("0.34"));
  EXPECT_EQ(d.vlacrescimo(), c("1"));
  // The rate gives the shares, 10 % of 10 = 1, while the amount fixes the sum. The last open item
  // therefore takes 3.01 - 2 = 1.01.
  d.RatearPRDesconto(c("3.01"), 10, "N");
  EXPECT_EQ(d[0].vldesconto, c("1"));
  EXPECT_EQ(d[2].vldesconto, c("1.01"));
  EXPECT_TRUE(d[3].vldesconto.isZero());
}

TEST(Apportioning, TheDiscountApprovalIsAskedOnceAndNotAgainForAnApprovedRate) {
  testkit::TestSession s("aprovacao_orcamento");
  int perguntas = 0;
  // Stands in for the approval dialogue: it counts the questions and approves on behalf of user 7.
  setAprovadorDescontoOrcamento([&](const TITOrcamento&, double) {
    ++perguntas;
    return AprovacaoDesconto{true, 7, {}};
  });
  TitorcamentoList l = itens({{1, "100"}, {1, "100"}});
  // The maximum of 5 % is below the 10 % requested, which is what triggers the question. One
  // answer covers both items, and each records the user, the rate and the time.
  for (auto& i : l) i->prdescontomaximo = 5;
  l.RatearPRDesconto(c("20"), 10, "N");
  EXPECT_EQ(perguntas, 1);
  for (auto& i : l) {
    EXPECT_EQ(i->cdusuariodesconto, 7);
    EXPECT_EQ(i->prdescontoaprovado, 10);
    EXPECT_FALSE(i->tsdesconto.isEmpty());
  }
  l.RatearPRDesconto(c("20"), 10, "N");
  EXPECT_EQ(perguntas, 1) << "the approved rate is not exceeded";
  // Refused: the product's maximum in the message.
  setAprovadorDescontoOrcamento([&](const TITOrcamento&, double) { return AprovacaoDesconto{}; });
  // A new list is needed, as the items above already carry an approved rate of 10 and would not
  // ask again.
  TitorcamentoList r = itens({{1, "100"}});
  r[0].prdescontomaximo = 5;
  EXPECT_NE(recusa([&] { r.RatearPRDesconto(c("10"), 10, "N"); })
                .find("Valor do desconto não pode ser maior que a porcentagem de desconto permitido para o produto ("),
            std::string::npos);
  // The approver is set through a free function and outlives this test, so it is cleared to keep
  // later tests from using it.
  setAprovadorDescontoOrcamento({});
}

TEST(Approval, PartialAllServedAllDeclined) {
  // An empty list counts as both fully declined and fully served, so callers that need at least
  // one item have to check for it themselves.
  TitorcamentoList vazia;
  EXPECT_TRUE(vazia.todosDeclinado());
  EXPECT_TRUE(vazia.todosatendido());
  TitorcamentoList l = itens({{2, "1"}, {2, "1"}});
  l[0].qtaprovado = 2;
  EXPECT_TRUE(l.StatusParcial()) << "one approved in full, another with nothing";
  // A half-approved item, 1 of 2, makes the list partial even though the other is complete.
  l[1].qtaprovado = 1;
  EXPECT_TRUE(l.StatusParcial());
  l[1].qtaprovado = 2;
  EXPECT_FALSE(l.StatusParcial());
  EXPECT_TRUE(l.todosatendido());
  l[0].cdstitorcamento = l[1].cdstitorcamento = 4;
  // With nothing approved the list still counts as served, because declined items are not waited
  // for.
  l[0].qtaprovado = l[1].qtaprovado = 0;
  EXPECT_TRUE(l.todosDeclinado());
  EXPECT_TRUE(l.todosatendido()) << "every item declined";
}

TEST(Totals, CalcularSumsTheItemsAndAllDeclinedLeavesNoDiscount) {
  TOrcamento o;
  o.itorcamento = itens({{2, "50"}, {1, "100"}});
  o.vlfrete = c("10");
  o.prdesconto = 10;
  o.vldesconto = c("20");
  o.vlacrescimo = c("4");
  o.Calcular(false);
  // 2 × 50 + 1 × 100 = 200. Both items are worth 100, so each carries half of the freight. The
  // item count of 3 below adds up quantities, not rows.
  EXPECT_EQ(o.vlproduto, c("200"));
  EXPECT_EQ(o.itorcamento[0].vlfrete, c("5"));
  EXPECT_EQ(o.vldesconto, c("20"));
  EXPECT_EQ(o.vltotal, c("194")) << "200 - 20 + 10 + 4";
  EXPECT_EQ(o.qtitem, 3);
  // The freight out of the total when the type says so.
  o.tporcamento.bofretentotal = "S";
  o.Calcular(false);
  EXPECT_EQ(o.vltotal, c("184"));
  // Every item declined.
  for (auto& i : o.itorcamento) {
    // The status alone does not clear the item's amounts; its own Calcular does that before the
    // quotation is summed again. The 3 units then move from qtitem to qtcancelada.
    i->cdstitorcamento = 4;
    i->Calcular();
  }
  o.Calcular(false);
  EXPECT_TRUE(o.vlproduto.isZero());
  EXPECT_TRUE(o.vldesconto.isZero());
  EXPECT_EQ(o.prdesconto, 0);
  EXPECT_EQ(o.qtcancelada, 3);
  EXPECT_EQ(o.qtitem, 0);
}

TEST(Totals, PaymentRowsChangeAndCheck) {
  TOrcamento o;
  // The payment check applies only when the type asks for it with "S"; the last lines switch it
  // off and the same short payment passes.
  o.tporcamento.botpag = "S";
  o.vltotal = c("100");
  EXPECT_TRUE(o.CheckTpag()) << "no rows";
  TOrcamentoTPag* p = o.orcamentotpag.New();
  // Payment type 1 is cash and 2 is not. Change can be given from cash alone, so the 20 paid in
  // excess stays unexplained and the check refuses it.
  p->cdtpag = 2;
  p->vlorcamentotpag = c("120");
  EXPECT_TRUE(o.orcamentotpag.f_vltroco(o.vltotal).isZero()) << "excess without a cash row";
  EXPECT_FALSE(o.CheckTpag());
  p->cdtpag = 1;
  // The change is stored in the quotation before checking: 120 paid less 20 of change matches the
  // total of 100.
  o.vltroco = o.orcamentotpag.f_vltroco(o.vltotal);
  EXPECT_EQ(o.vltroco, c("20"));
  EXPECT_TRUE(o.CheckTpag());
  // An empty cash row first does not hide a later cash payment; the change
  // never passes the cash handed over, so a card paying above the total is
  // refused.
  p->cdtpag = 2;
  TOrcamentoTPag* vazio = o.orcamentotpag.New();
  vazio->cdtpag = 1;
  TOrcamentoTPag* dinheiro = o.orcamentotpag.New();
  dinheiro->cdtpag = 1;
  dinheiro->vlorcamentotpag = c("10");
  // 120 + 10 exceeds the total by 30, but the change is capped at the 10 received in cash. That
  // leaves 120 against 100, so the check fails.
  o.vltroco = o.orcamentotpag.f_vltroco(o.vltotal);
  EXPECT_EQ(o.vltroco, c("10"));
  EXPECT_FALSE(o.CheckTpag());
  // Now 95 + 10 exceeds the total by 5, which the cash covers.
  p->vlorcamentotpag = c("95");
  o.vltroco = o.orcamentotpag.f_vltroco(o.vltotal);
  EXPECT_EQ(o.vltroco, c("5"));
  EXPECT_TRUE(o.CheckTpag());
  // Keeps just the first row, the one p points to, so the 90 set below is the whole payment and
  // falls short of 100.
  o.orcamentotpag.items.resize(1);
  p->cdtpag = 1;
  p->vlorcamentotpag = c("90");
  EXPECT_FALSE(o.CheckTpag());
  o.tporcamento.botpag = "N";
  EXPECT_TRUE(o.CheckTpag());
}

// Fixture for the tests that read tables. Every test gets its own session, opened in SetUp and
// released with the fixture.
class OrcamentoDb : public ::testing::Test {
 protected:
  void SetUp() override { s = std::make_unique<testkit::TestSession>("orcamento_orm"); }
  void exec(const std::string& sql) { s->confire().execute(sql, {}); }
  std::unique_ptr<testkit::TestSession> s;
};

TEST_F(OrcamentoDb, ObterAlicmsReadsTheNcmDigitsAsAnInteger) {
  // The reduced rate alicmsret depends on this row: when the NCM is listed and the customer
  // accepts RET, 4 replaces 18.
  exec("insert into ncmret (cdempresa, cdncmret) values (1, 84818099)");
  TTPOrcamento t;
  t.alicms = 18;
  t.alicmsret = 4;
  EXPECT_EQ(t.ObterAlicms("84818099", "N"), 4);
  EXPECT_EQ(t.ObterAlicms("84818099", "S"), 18) << "the customer refuses RET";
  EXPECT_EQ(t.ObterAlicms("", "N"), 18);
  // The punctuated form is not stripped down to its digits, so it finds no row and the normal rate
  // stays.
  EXPECT_EQ(t.ObterAlicms("8481.80.99", "N"), 18);
  EXPECT_EQ(t.ObterAlicms("99999999999", "N"), 18) << "beyond an integer";
  // A normal rate of 0 is kept even though the NCM is listed: the reduced rate never raises it.
  t.alicms = 0;
  EXPECT_EQ(t.ObterAlicms("84818099", "N"), 0);
}

TEST_F(OrcamentoDb, StatusListAndRevisionQuestion) {
  TstorcamentoList st;
  st.Ler("", "", false);
  EXPECT_TRUE(st.bogerarinfo(1));
  EXPECT_FALSE(st.bogerarinfo(4));
  // An unknown status code is answered with false, and further down with an empty name, instead of
  // an error.
  EXPECT_FALSE(st.bogerarinfo(12345));
  EXPECT_EQ(st.nmstorcamento(99), "FATURADO");
  EXPECT_EQ(st.nmstorcamento(12345), "");
  TOrcamento o;
  // With "N" the answer is no straight away. The empty message list proves that the user was not
  // prompted.
  o.tporcamento.bonurevisao = "N";
  EXPECT_FALSE(o.GerarNumeroRevisao());
  EXPECT_TRUE(s->person.messages().empty()) << "nothing asked";
}

}  // namespace
}  // namespace orvane::sales
