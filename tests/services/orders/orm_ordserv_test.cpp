// The figures of a service order: the order discount shared over the items,
// the per-item discount rate, the line taxes and the totals.
#include "services/orders/orm/ordserv.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "services/orders/controller/ordserv.h"
#include "tests/services/orders/fixture.h"

namespace {

using namespace orvane::services;
using namespace orvane::testkit::ordserv;
namespace core = orvane::core;

core::Currency c(const char* v) { return core::Currency::parse(v); }

class FigurasOrdserv : public Base {
 protected:
  static void SetUpTestSuite() { abrir("FigurasOrdserv"); }
  // An item of product 1 (goods) or 2 (a service) worth `vltotal`.
  static TItOrdserv& item(TOrdServ& o, std::int32_t produto, const char* vltotal) {
    TItOrdserv& it = *o.itordserv.New();
    it.cdempresa = 1;
    it.cdproduto = produto;
    it.qtitem = 1;
    it.vlunitario = c(vltotal);
    it.vltotal = c(vltotal);
    return it;
  }
};

TEST_F(FigurasOrdserv, TheOrderDiscountIsSharedOverTheProductsAndTheLastItemTakesTheDifference) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<int, const char*>> itens;  // product, total
    double pr;
    const char* vl;
    std::vector<const char*> esperado;  // each item's discount
    const char* total;
  };
  const Caso casos[] = {
      {"two goods", {{1, "33.33"}, {1, "33.33"}}, 10, "6.67", {"3.33", "3.34"}, "59.99"},
      {"the service keeps nothing, the last item (a service) takes the cent",
       {{1, "33.33"}, {1, "33.33"}, {2, "50"}},
       10,
       "6.67",
       {"3.33", "3.33", "0.01"},
       "109.99"},
      {"no rate and no value", {{1, "10"}, {2, "5"}}, 0, "0", {"0", "0"}, "15"},
      {"an item of no value last: the cent goes to the last one with a total",
       {{1, "33.33"}, {1, "33.33"}, {1, "0"}},
       10,
       "6.67",
       {"3.33", "3.34", "0"},
       "59.99"},
      {"a half cent goes to the even cent", {{1, "0.25"}}, 10, "0.02", {"0.02"}, "0.23"},
      // An order value that is no longer its rate of the products goes from the last
      // item up, no discount below nothing nor above its item's total.
      {"less than the rate gives: the last item down to nothing, the rest from the one before",
       {{1, "1900"}, {1, "100"}},
       10,
       "100",
       {"100", "0"},
       "1900"},
      {"more than the rate gives: the last item up to its total, the rest on the one before",
       {{1, "100"}, {2, "50"}},
       10,
       "80",
       {"30", "50"},
       "70"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    TOrdServ o;
    o.boitemdesconto = "N";
    o.prdesconto = k.pr;
    o.vldesconto = c(k.vl);
    for (auto [p, v] : k.itens) item(o, p, v);
    o.Calcular();
    for (std::size_t i = 0; i < k.esperado.size(); ++i) EXPECT_EQ(o.itordserv[i].vldesconto, c(k.esperado[i])) << i;
    EXPECT_EQ(o.vldesconto, c(k.vl));
    EXPECT_EQ(o.vltotal, c(k.total));
  }
}

TEST_F(FigurasOrdserv, ASplitThatCannotGiveTheDiscountIsRefused) {
  for (auto [nome, produto, pr] : {std::tuple{"a value without a rate", 1, 0.0}, {"services only", 2, 10.0}}) {
    SCOPED_TRACE(nome);
    TOrdServ o;
    o.prdesconto = pr;
    o.vldesconto = c("5");
    item(o, produto, "50");
    try {
      o.Calcular();
      ADD_FAILURE() << "accepted";
    } catch (const core::ValidationError& e) {
      EXPECT_STREQ(e.what(), "Não foi possível ratear o desconto.");
    }
  }
  // A value above all the items is refused, the items keeping their split.
  TOrdServ o;
  o.prdesconto = 10;
  o.vldesconto = c("80");
  item(o, 1, "50");
  EXPECT_THROW(o.Calcular(), core::ValidationError);
  EXPECT_EQ(o.itordserv[0].vldesconto, c("5"));
}

TEST_F(FigurasOrdserv, TotalsSplitProductsServicesAndOutsideServices) {
  TOrdServ o;
  o.boitemdesconto = "S";
  o.vlproduto = c("100");  // as loaded: the rate is taken against it
  TItOrdserv& peca = item(o, 1, "100");
  peca.vlipi = c("5");
  peca.qtitem = 2;
  peca.vldesconto = c("10");
  item(o, 2, "40").vldesconto = c("2");
  TItordservexterno& fora = *o.itordservexterno.New();
  fora.vltotal = c("30");
  o.Calcular();
  EXPECT_EQ(o.vldesconto, c("12"));
  EXPECT_DOUBLE_EQ(o.prdesconto, 12);
  EXPECT_EQ(o.vlproduto, c("105"));
  EXPECT_EQ(o.vlservico, c("40"));
  EXPECT_EQ(o.vlservicoterceiro, c("30"));
  EXPECT_DOUBLE_EQ(o.qtitem, 2);
  EXPECT_EQ(o.vltotal, c("163"));
  o.Calcular();  // the second run takes the product value just computed
  EXPECT_DOUBLE_EQ(o.prdesconto, 12.0 / 105 * 100);

  // A discount typed per item over no product value is refused; none gives 0 %.
  TOrdServ vazio;
  vazio.boitemdesconto = "S";
  item(vazio, 2, "40").vldesconto = c("1");
  EXPECT_THROW(vazio.Calcular(), core::ValidationError);
  vazio.itordserv[0].vldesconto = {};
  vazio.Calcular();
  EXPECT_DOUBLE_EQ(vazio.prdesconto, 0);
}

TEST_F(FigurasOrdserv, LineTaxesAndTheOrderRateRoundAsTheFormShowsThem) {
  TItOrdserv it;
  it.qtitem = 2;
  it.vlunitario = c("1.25");
  it.alipi = 1;
  it.alicms = 18;
  TControllerOrdserv::CalcularItem(it);
  EXPECT_EQ(it.vltotal, c("2.5"));
  EXPECT_EQ(it.vlipi, c("0.03"));  // 0.025 rounds up
  EXPECT_EQ(it.vlicms, c("0.45"));
  EXPECT_EQ(TControllerOrdserv::DescontoDoPercentual(10, c("0.25")), c("0.02"));  // 0.025 rounds down
  EXPECT_EQ(TControllerOrdserv::DescontoDoPercentual(10, c("0.26")), c("0.03"));
}

TEST_F(FigurasOrdserv, AListOfOrdersTakesEachStoredOrderOnce) {
  etapa(9100, "ENTRADA", 1);
  ordem(9100, 9100);
  ordem(9101, 9100, 0, 0, 77);
  TordservList lista;
  EXPECT_EQ(lista.AdicionarSeNaoExistir(9100), 0);
  EXPECT_EQ(lista.AdicionarSeNaoExistir(9101), 1);
  EXPECT_EQ(lista.AdicionarSeNaoExistir(9100), 0);
  EXPECT_EQ(lista.AdicionarSeNaoExistir(9999), -1) << "an order not stored";
  ASSERT_EQ(lista.Count(), 2);
  EXPECT_EQ(lista[1].nuordserv, 77);
  EXPECT_EQ(lista.indice(9101), 1);
  EXPECT_EQ(lista.indice(9101, 2), -1) << "another company's order of the same code";
}

}  // namespace
