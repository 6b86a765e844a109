// The material order's records: which items count as filled, the requests
// its items came from, the supplier rows, and quote rows keyed by item and
// supplier.
#include <gtest/gtest.h>

#include <vector>

#include "purchasing/quotations/orm/pedidomaterial.h"
#include "tests/support/testsession.h"

namespace {

using orvane::core::Currency;
using orvane::purchasing::TItPedidoMaterialFornecedor;
using orvane::purchasing::TitpedidomaterialList;
using orvane::purchasing::TPedidoMaterialFornecedorList;

TEST(PedidoMaterial, FilledQuantitiesRequestsAndSupplierRows) {
  struct Caso {
    std::vector<double> quantidades;
    bool preenchida;
  } casos[] = {{{}, false}, {{1, 2}, true}, {{1, 0}, false}, {{-1}, false}};
  for (const Caso& c : casos) {
    TitpedidomaterialList l;
    for (double q : c.quantidades) l.New()->qtsolicitada = q;
    EXPECT_EQ(l.QuantidadePreenchida(), c.preenchida) << c.quantidades.size();
  }
  TitpedidomaterialList l;
  for (int s : {5, 0, 3, 5}) l.New()->cdsolicitacao = s;
  EXPECT_EQ(l.ListaCdsolicitacao(), "5\n3\n");

  TPedidoMaterialFornecedorList f;
  f.New()->cdfornecedor = 4000000001LL;
  f.New()->cdfornecedor = 2;
  EXPECT_EQ(f.IndiceFornecedor(2), 1);
  EXPECT_EQ(f.IndiceFornecedor(4000000001LL), 0);
  EXPECT_EQ(f.IndiceFornecedor(1), -1);
}

TEST(PedidoMaterial, AQuoteRowIsKeyedByItemAndSupplier) {
  orvane::testkit::TestSession s{"pedidomaterial"};
  for (std::int64_t fornecedor : {7, 8}) {
    TItPedidoMaterialFornecedor q;
    q.cditpedidomaterial = 30;
    q.cdfornecedor = fornecedor;
    q.vlunitario = Currency::parse(fornecedor == 7 ? "12.5" : "11");
    q.bovencedor = fornecedor == 8 ? "S" : "N";
    q.Insert();
  }
  TItPedidoMaterialFornecedor lida;
  lida.cdempresa = 1;
  lida.cditpedidomaterial = 30;
  lida.cdfornecedor = 8;
  ASSERT_TRUE(lida.Select());
  EXPECT_EQ(lida.vlunitario, Currency::parse("11"));
  EXPECT_EQ(lida.bovencedor, "S");
  // The product's last quotation with a winner gives the winner's price.
  s.confire().execute(
      "insert into itpedidomaterial (cdempresa, cditpedidomaterial, cdpedidomaterial, cdproduto) values (1, 30, 3, 9)");
  EXPECT_EQ(orvane::purchasing::TModelItPedidoMaterial::VlUltimaCotacao(9, 1), Currency::parse("11"));
}

}  // namespace
