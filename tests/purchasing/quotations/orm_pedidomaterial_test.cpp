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
  // An empty list does not count as filled, and one quantity of 0 or below is enough to spoil the
  // whole list, as {1, 0} shows.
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
  // Requests 5, 0, 3, 5 give "5\n3\n": 0 means no request and is skipped, a repeated code is
  // listed once at its first place, and each code ends with a line break, the last one too.
  EXPECT_EQ(l.ListaCdsolicitacao(), "5\n3\n");

  TPedidoMaterialFornecedorList f;
  // This code does not fit in 32 bits, so the search would miss it if the supplier code were
  // narrowed on the way. The result is a position counted from 0, or -1 when the supplier is
  // absent.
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
    // The company is not set on q, yet the row is found below under company 1.
    q.Insert();
  }
  // The three key fields are filled before Select. Item 30 has two rows, so a key without the
  // supplier could not tell 11 from 12.5.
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
  // The price is reached from the product through its item, which is why item 30 is written just
  // before. Supplier 8 holds the winner flag, so 11 is returned. The test writes no header for
  // order 3, and the lookup does not need one.
  EXPECT_EQ(orvane::purchasing::TModelItPedidoMaterial::VlUltimaCotacao(9, 1), Currency::parse("11"));
}

TEST(PedidoMaterial, TheItemsScriptHoldsTheirQuoteRowsAndARequestFindsItsQuotation) {
  orvane::testkit::TestSession s{"pedidomaterial_script"};
  TitpedidomaterialList itens;
  for (std::int32_t k : {1, 2}) {
    auto* i = itens.New();
    i->cditpedidomaterial = 40 + k;
    i->cdpedidomaterial = 4;
    i->cdproduto = 9;
    i->cdsolicitacao = 70 + k;
    for (std::int64_t f : {7, 8}) {
      auto* q = i->itpedidomaterialfornecedor.New();
      q->cditpedidomaterial = i->cditpedidomaterial;
      q->cdfornecedor = f;
    }
  }
  TPedidoMaterialFornecedorList linhas;
  linhas.New()->cdpedidomaterialfornecedor = 5;
  linhas[0].cdpedidomaterial = 4;
  orvane::persistence::TCmdSQLList script;
  itens.SQLInsert(script);
  linhas.SQLInsert(script);
  // Seven commands: two items, two quote rows for each of them, and one supplier row. The quote
  // rows come from the nested lists, without a call of their own.
  EXPECT_EQ(script.Count(), 7);
  ASSERT_TRUE(script.ExecutaScript(false, true));
  EXPECT_EQ(orvane::persistence::TGetSQL::getInt("select count(*) from itpedidomaterialfornecedor"), 4);
  // Request 72 belongs to the second item (70 + 2) and leads to quotation 4. No item has request
  // 73, and the answer is then 0.
  EXPECT_EQ(TitpedidomaterialList::existe_cotacao("cdsolicitacao", 72), 4);
  EXPECT_EQ(TitpedidomaterialList::getcdpedidomaterial("cdsolicitacao", 73), 0);
}

TEST(PedidoMaterial, QuoteRowValuesWinningPriceAndUnitPriceFormat) {
  struct Caso {
    double qtitem;
    const char* vlunitario;
    double alicms, alipi;
    const char *vlfrete, *vldesconto, *vlicmsdifaliquota;
    const char *recuperaicms, *recuperaipi;
    const char *vltotal, *vlicms, *vlipi, *vlfinal, *vlreal;
  } casos[] = {
      {2, "10", 18, 10, "5", "1", "0", "N", "N", "20", "3.6", "2", "26", "26"},
      {2, "10", 18, 10, "5", "1", "0.7", "S", "S", "20", "3.6", "2", "26", "21.1"},
      // 1 % of 0.005 and of 0.015 lies halfway: halves go to the even ten-thousandth.
      {1, "0.005", 1, 0, "0", "0", "0", "N", "N", "0.005", "0", "0", "0.005", "0.005"},
      {1, "0.015", 1, 0, "0", "0", "0", "S", "N", "0.015", "0.0002", "0", "0.015", "0.0148"},
  };
  for (const Caso& c : casos) {
    TItPedidoMaterialFornecedor q;
    q.qtitem = c.qtitem;
    q.vlunitario = Currency::parse(c.vlunitario);
    q.alicms = c.alicms;
    q.alipi = c.alipi;
    q.vlfrete = Currency::parse(c.vlfrete);
    q.vldesconto = Currency::parse(c.vldesconto);
    q.vlicmsdifaliquota = Currency::parse(c.vlicmsdifaliquota);
    q.borecuperaicms = c.recuperaicms;
    q.borecuperaipi = c.recuperaipi;
    q.Calcular();
    SCOPED_TRACE(c.vlunitario);
    EXPECT_EQ(q.vltotal, Currency::parse(c.vltotal));
    EXPECT_EQ(q.vlicms, Currency::parse(c.vlicms));
    EXPECT_EQ(q.vlipi, Currency::parse(c.vlipi));
    EXPECT_EQ(q.vlfinal, Currency::parse(c.vlfinal));
    EXPECT_EQ(q.vlreal, Currency::parse(c.vlreal));
  }

  struct Vencedor {
    std::vector<std::pair<const char*, const char*>> linhas;  // price, winner flag
    const char* preco;
  } vencedores[] = {
      {{}, "0"},
      {{{"12", "N"}, {"9", "S"}, {"7", "N"}}, "9"},
      {{{"12", "N"}, {"0", "S"}, {"7", "N"}}, "0"},  // the winner's price 0: the lowest of all, 0 included
      {{{"12", "N"}, {"8", "N"}}, "8"},
  };
  for (const Vencedor& v : vencedores) {
    orvane::purchasing::TItPedidoMaterialFornecedorList l;
    for (const auto& [preco, flag] : v.linhas) {
      TItPedidoMaterialFornecedor* q = l.New();
      q->vlunitario = Currency::parse(preco);
      q->bovencedor = flag;
    }
    // A winner with a price counts even when a loser is cheaper: 9 is returned, not 7. Without a
    // winner the lowest price is taken, 8 out of 12 and 8, and an empty list gives 0.
    EXPECT_EQ(l.VlVencedor(), Currency::parse(v.preco)) << v.linhas.size();
  }

  TItPedidoMaterialFornecedor q;
  q.cditpedidomaterial = 3;
  q.cdfornecedor = 9;
  q.vlunitario = q.vlfinal = Currency::parse("5");
  q.qtitem = 2;
  q.bovencedor = "S";
  q.alicms = 18;
  // The row stays the same record: item and supplier survive while the figures go to 0. The flags
  // become "N" rather than empty, including borecuperaipi, which was not set here.
  q.Zerar();
  EXPECT_EQ(q.cditpedidomaterial, 3);
  EXPECT_EQ(q.cdfornecedor, 9);
  EXPECT_TRUE(q.vlunitario.isZero() && q.vlfinal.isZero());
  EXPECT_EQ(q.qtitem, 0);
  EXPECT_EQ(q.alicms, 0);
  EXPECT_EQ(q.bovencedor, "N");
  EXPECT_EQ(q.borecuperaipi, "N");

  orvane::purchasing::TTpPedidoMaterial t;
  // The mask has a positive and a negative half, each with as many zeros after the point as there
  // are decimals. With 0 decimals the point itself remains.
  for (auto [casas, formato] : {std::pair{0, "R$ ,0.;-R$ ,0."}, std::pair{2, "R$ ,0.00;-R$ ,0.00"},
                                std::pair{4, "R$ ,0.0000;-R$ ,0.0000"}}) {
    t.nucasadecimalvlunitario = casas;
    EXPECT_EQ(t.nucasadecimal(), formato);
  }
}

}  // namespace
