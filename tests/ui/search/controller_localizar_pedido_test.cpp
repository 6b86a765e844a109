// The sales-order search's model on real rows: the WHERE text built per
// criterion (straight on the tables a view joins, through EXISTS over the
// order's items on the others), each view's statement running, item sums
// counted once per item, the fixed representative, collecting items by
// order and by item, and the status change refreshing once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "ui/search/controller/localizar_pedido.h"
#include "tests/support/testkit.h"

namespace {

namespace db = orvane::platform::db;
namespace ui = orvane::ui;
using ui::TLocalizarPedido;
using Visao = TLocalizarPedido::Visao;
using orvane::core::Currency;

class LocalizarPedido : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'UM')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 2, 'DOIS')");
    exec(::orvane::testkit::comEstoque("insert into produto (cdempresa, cdproduto, nmproduto, cdgrupo, qtestoque) values (1, 1, 'P1', 7, 10)"));
    exec(::orvane::testkit::comEstoque("insert into produto (cdempresa, cdproduto, nmproduto, cdgrupo, qtestoque) values (1, 2, 'P2', 8, 0)"));
    // Order 1 (customer 1): two items, one served; order 2 (customer 2): one item.
    pedido(1, 1, "100", 150);
    item(1, 11, 1, 1, 2, 2, 100);
    item(1, 12, 1, 2, 1, 0, 50);
    pedido(2, 2, "200", 30);
    item(2, 21, 2, 1, 3, 0, 30);
    // Two quotation items on order 1's first item's quotation do not multiply the sums.
    exec("insert into orcamento (cdempresa, cdorcamento, nucotacao) values (1, 5, 'COT-9')");
    exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, nuitem) values (1, 51, 5, '3')");
    exec("update itpedido set cditorcamento=51 where cditpedido=11");
  }
  void pedido(int cd, int cliente, const char* nu, double total) {
    exec("insert into pedido (cdempresa, cdpedido, cdcliente, nupedido, vltotal, dtemissao, cdstpedido) values "
         "(1, :c, :l, :n, :v, '2026-01-01', 1)",
         {{"c", cd}, {"l", cliente}, {"n", nu}, {"v", total}});
  }
  void item(int pedido, int cd, int cliente, int produto, double qt, double atendida, double total) {
    (void)cliente;
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida, vltotal, "
         "vlunitario) values (1, :i, :p, :r, :d, :q, :a, :v, 1)",
         {{"i", cd}, {"p", pedido}, {"r", produto}, {"d", std::to_string(produto)}, {"q", qt}, {"a", atendida},
          {"v", total}});
  }
  std::vector<std::int64_t> pedidos(TLocalizarPedido& l) {
    l.Localizar();
    std::vector<std::int64_t> out;
    db::Query& q = l.query();
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field("cdpedido").asInt64());
    return out;
  }
  using V = std::vector<std::int64_t>;
};

TEST_F(LocalizarPedido, NoCriterionIsRefused) {
  TLocalizarPedido l(conn);
  try {
    l.MontarCriterio(Visao::Pedido);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "É obrigatório o preenchimento de algum critério para realizar a consulta.");
  }
}

TEST_F(LocalizarPedido, EachCriterionWritesItsConditionInOrder) {
  TLocalizarPedido l(conn);
  l.painel.cdcliente = 1;
  l.painel.cdstpedido = 3;
  EXPECT_EQ(l.MontarCriterio(Visao::Pedido),
            "where pedido.cdempresa=1  and pedido.cdcliente=1 and pedido.cdstpedido=3");
  l.LimparCriterio();
  l.painel.cdproduto = 2;
  // The order view joins the items: straight on them.
  EXPECT_EQ(l.MontarCriterio(Visao::Pedido), "where pedido.cdempresa=1  and itpedido.cdproduto=2");
  l.LimparCriterio();
  l.painel.cdordproducao = 4;
  // The order view does not join the production orders: EXISTS over the items.
  const std::string w = l.MontarCriterio(Visao::Pedido);
  EXPECT_NE(w.find("exists (select 1 from itpedido xitpedido"), std::string::npos) << w;
  EXPECT_NE(w.find("xordproducao.cdordproducao=4"), std::string::npos) << w;
  // The item view joins them.
  EXPECT_EQ(l.MontarCriterio(Visao::PedidoProduto), "where pedido.cdempresa=1  and ordproducao.cdordproducao=4");
}

TEST_F(LocalizarPedido, EveryViewRunsAndTheOrderViewCountsEachItemOnce) {
  TLocalizarPedido l(conn);
  l.painel.cdcliente = 1;
  EXPECT_EQ(pedidos(l), (V{1}));
  EXPECT_EQ(l.query().field("qtitem").asDouble(), 3);
  EXPECT_EQ(l.query().field("nuitem").asInt64(), 2);
  EXPECT_EQ(l.query().field("cdorcamento").asInt64(), 5);
  l.visao = Visao::PedidoProduto;
  EXPECT_EQ(pedidos(l), (V{1, 1}));
  l.visao = Visao::Estoque;
  exec("update stpedido set boestoquedisponivel='S' where cdempresa=1 and cdstpedido=1");
  EXPECT_EQ(pedidos(l), (V{}));  // order 1's open item has no stock
  l.LimparCriterio();
  l.painel.cdcliente = 2;
  EXPECT_EQ(pedidos(l), (V{2}));
  EXPECT_EQ(l.query().field("stlogistica").asString(), "DISPONÍVEL");
  l.visao = Visao::PedidoItens;
  EXPECT_EQ(pedidos(l), (V{2}));
  EXPECT_EQ(l.itens().recordCount(), 1);
}

// Two goods receipts bought what order 1's quotation quoted: the order view
// names one of them without repeating the order or multiplying its sums.
TEST_F(LocalizarPedido, TheOrderNamesItsContactChannelAndOneReceiptOfItsQuotation) {
  exec("insert into orcamentoatravesde (cdempresa, cdorcamentoatravesde, nmorcamentoatravesde) values (1, 4, 'FONE')");
  exec("update pedido set cdorcamentoatravesde=4 where cdempresa=1 and cdpedido=1");
  for (int e : {81, 82}) {
    exec("insert into entrada (cdempresa, cdentrada, nuentrada) values (1, :e, :n)",
         {{"e", e}, {"n", "NF" + std::to_string(e)}});
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdorcamento) values (1, :e, :e, 5)", {{"e", e}});
  }
  TLocalizarPedido l(conn);
  l.painel.cdcliente = 1;
  EXPECT_EQ(pedidos(l), (V{1}));
  EXPECT_EQ(l.query().field("nmorcamentoatravesde").asString(), "FONE");
  EXPECT_EQ(l.query().field("nuentrada").asString(), "NF81");
  EXPECT_EQ(l.query().field("qtitem").asDouble(), 3);
  l.visao = Visao::PedidoProduto;
  EXPECT_EQ(pedidos(l), (V{1, 1}));
  std::vector<std::string> entradas;
  for (l.query().first(); !l.query().eof(); l.query().next())
    entradas.push_back(l.query().field("nuentrada").asString());
  std::sort(entradas.begin(), entradas.end());
  EXPECT_EQ(entradas, (std::vector<std::string>{"", "NF81"}));
}

TEST_F(LocalizarPedido, CriteriaOnUnjoinedTablesFilterThroughTheItems) {
  TLocalizarPedido l(conn);
  l.painel.cotacao = "COT";
  EXPECT_EQ(pedidos(l), (V{1}));
  l.visao = Visao::PedidoProduto;
  EXPECT_EQ(pedidos(l), (V{1}));
  l.LimparCriterio();
  l.painel.nuitem = "3";
  l.visao = Visao::Pedido;
  EXPECT_EQ(pedidos(l), (V{1}));
  l.LimparCriterio();
  l.painel.ordcompra = "X";
  exec("update itpedido set nucotacao='OCX' where cditpedido=21");
  EXPECT_EQ(pedidos(l), (V{2}));
}

TEST_F(LocalizarPedido, ThePresetRepresentantStaysAfterClearingTheCriteria) {
  TLocalizarPedido l(conn);
  l.representanteFixo = 9;
  l.painel.cdcliente = 1;
  l.LimparCriterio();
  EXPECT_EQ(l.representanteFixo, 9);
  l.painel.cdcliente = 1;
  EXPECT_EQ(l.MontarCriterio(Visao::Pedido),
            "where pedido.cdempresa=1  and pedido.cdrepresentante=9 and pedido.cdcliente=1");
  // The preset alone is a criterion: the representative's orders are listed.
  l.LimparCriterio();
  EXPECT_EQ(l.MontarCriterio(Visao::Pedido), "where pedido.cdempresa=1  and pedido.cdrepresentante=9");
  l.representanteFixo = 0;
  EXPECT_THROW(l.MontarCriterio(Visao::Pedido), orvane::core::ValidationError);
}

TEST_F(LocalizarPedido, DraggingCollectsOpenItemsAndSkipsThoseAlreadyCollected) {
  TLocalizarPedido l(conn);
  l.visao = Visao::PedidoItens;
  l.painel.emissao.inicio = "01/01/2026";
  l.Localizar();
  EXPECT_EQ(l.ColetarPedido(1), 1) << "the served item stays";
  EXPECT_EQ(l.ColetarPedido(1), 0) << "twice: nothing new";
  // Three items, the first already there: the others still come.
  EXPECT_EQ(l.ColetarItens({12, 21, 11}), 2);
  ASSERT_EQ(l.coletados().size(), 3u);
  EXPECT_EQ(l.coletados()[1].cditpedido, 21);
  EXPECT_EQ(l.coletados()[1].nupedido, "200");
}

TEST_F(LocalizarPedido, AStatusChangeOnThreeOrdersRefreshesOnce) {
  pedido(3, 1, "300", 10);
  TLocalizarPedido l(conn);
  l.painel.emissao.inicio = "01/01/2026";
  l.Localizar();
  std::vector<std::int64_t> chamados;
  l.setStatus = [&](std::int64_t cd, std::int64_t st) {
    chamados.push_back(cd);
    exec("update pedido set cdstpedido=:s where cdpedido=:c", {{"s", st}, {"c", cd}});
    return true;
  };
  EXPECT_TRUE(l.AlterarStatus({1, 2, 3}, 2));
  EXPECT_EQ(chamados, (V{1, 2, 3}));
  EXPECT_EQ(l.atualizacoes(), 1);
  // An error ends the walk: the orders changed stay, no refresh.
  l.setStatus = [&](std::int64_t cd, std::int64_t) -> bool {
    if (cd == 2) throw std::runtime_error("recusado");
    return true;
  };
  EXPECT_THROW(l.AlterarStatus({1, 2, 3}, 1), std::runtime_error);
  EXPECT_EQ(l.atualizacoes(), 1);
}

TEST_F(LocalizarPedido, TheDeliveryDateChangesOrdersAndTheirItems) {
  TLocalizarPedido l(conn);
  l.painel.cdcliente = 1;
  l.Localizar();
  EXPECT_TRUE(l.AlterarEntrega({1, 99}, orvane::core::Date::fromCivil(2026, 2, 10)));
  EXPECT_EQ(getStr("select cast(dtprventrega as varchar(10)) from pedido where cdpedido=1"), "2026-02-10");
  EXPECT_EQ(getInt("select count(*) from itpedido where cdpedido=1 and dtprventrega='2026-02-10'"), 2);
  EXPECT_EQ(l.atualizacoes(), 1);
  EXPECT_FALSE(l.AlterarEntrega({}, orvane::core::Date::fromCivil(2026, 2, 10)));
}

}  // namespace
