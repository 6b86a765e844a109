// The import of the sales application's orders: an order becomes a sales
// order with its items, commissions and the quantities it holds; orders with
// a missing customer, representative, type or product stay pending with the
// reason; a second run imports nothing; an auxiliary product is sold as its
// main product in the auxiliary's unit; a failure in the last write leaves
// everything as it was. The orders of the external sales system and of the
// online application; the distribution into NFC-e refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/errors.h"
#include "platform/db/query.h"
#include "sales/apporders/importacao/pavo.h"
#include "sales/apporders/importacao/pedido_app.h"
#include "sales/apporders/model/pavo.h"
#include "sales/apporders/model/pedido_nuvem.h"
#include "sales/apporders/orm/pedidoapp.h"
#include "tests/sales/orders/fixture.h"

namespace {

using orvane::sales::TImportacaoPedidoApp;

// Fixture for the import of staged application orders. SetUp makes the records a valid order
// refers to, `app` and `item` write staging rows to pedidoapp and itpedidoapp, and each test then
// runs TImportacaoPedidoApp and compares pedido, itpedido, the boimportado flags and the product
// counters. The tests build their invalid orders from the same helpers by passing codes that SetUp
// does not create.
class ImportacaoPedidoApp : public orvane::salestest::PedidoFixture {
 protected:
  // The base SetUp has to run first: the two updates at the end change products 1 and 2, which are
  // not inserted here, and an update that finds no row would pass silently and leave the
  // commission figures wrong.
  void SetUp() override {
    PedidoFixture::SetUp();
    // The import looks for the status flagged boinsercaoapp='S' and gives it to the orders it
    // creates, so 7 is the status the tests expect. With the flag at 'N' the whole run is refused.
    exec("insert into stpedido (cdempresa, cdstpedido, nmstpedido, boinsercaoapp) values (1, 7, 'APP', 'S')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf) values (1, 100, 'CLIENTE', 'F', 35)");
    exec("insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante, prcomissao) "
         "values (1, 5, 1, 'REPRESENTANTE', 2)");
    // Product 2 pays its own commission of 10; product 1 takes the representative's.
    exec("update produto set bocomissao='S', prcomissao=0 where cdempresa=1 and cdproduto=1");
    exec("update produto set bocomissao='S', prcomissao=10 where cdempresa=1 and cdproduto=2");
  }
  // Stages an order header with a total of 0; its number is "APP" plus the code, so order 1 must
  // later be found as nupedido 'APP1'. Nothing checks the codes passed in, which lets a test stage
  // an order for customer 999 or representative 77.
  void app(int cd, std::int64_t cliente, int representante = 5, int tipo = 1) {
    exec("insert into pedidoapp (cdempresa, cdpedidoapp, cdcliente, cdrepresentante, cdtppedido, cdcondpagto, nupedido, "
         "vltotal, dtemissao, cdpedidonuvem) values (1, :p, :c, :r, :t, 1, :n, 0, '2026-03-10', :p)",
         {{"p", cd}, {"c", cliente}, {"r", representante}, {"t", tipo}, {"n", "APP" + std::to_string(cd)}});
  }
  // Stages one item with its total worked out from quantity and price, and with discount,
  // surcharge and freight at 0. The item codes run across orders, not per order, so `item(3, 2,
  // ...)` is the item with code 3 and belongs to order 2.
  void item(int cd, int pedido, int produto, double qt, double vlunitario) {
    exec("insert into itpedidoapp (cdempresa, cditpedidoapp, cdpedidoapp, cdproduto, cddigitado, qtitem, vlunitario, "
         "vltotal, prdesconto, pracrescimo, vlfrete) values (1, :i, :p, :pr, :pr, :q, :v, :t, 0, 0, 0)",
         {{"i", cd}, {"p", pedido}, {"pr", produto}, {"q", qt}, {"v", vlunitario}, {"t", qt * vlunitario}});
  }
};

// Order 1 is valid and each of the others breaks one reference: 2 the customer, 3 the
// representative, 4 the order type, 5 the product. Orders 3 and 4 have no items, so their reasons
// can come only from the header.
TEST_F(ImportacaoPedidoApp, UmPedidoViraPedidoDeVendaEOsInvalidosFicamPendentesComOMotivo) {
  app(1, 100);
  item(1, 1, 1, 2, 10);
  item(2, 1, 2, 3, 20);
  app(2, 999);
  item(3, 2, 1, 1, 10);
  app(3, 100, 77);
  app(4, 100, 5, 55);
  app(5, 100);
  item(4, 5, 404, 1, 1);

  // `executar` returns how many orders came in, while `pendentes` keeps those left out, here in
  // the order of their codes. The size is asserted before indexing because reading past the end of
  // the list would be undefined.
  TImportacaoPedidoApp imp;
  EXPECT_EQ(imp.executar(), 1);
  ASSERT_EQ(imp.pendentes().size(), 4u);
  EXPECT_EQ(imp.pendentes()[0].cdpedidoapp, 2);
  EXPECT_EQ(imp.pendentes()[0].motivo, "cliente 999 inexistente.");
  EXPECT_EQ(imp.pendentes()[1].motivo, "representante 77 inexistente.");
  EXPECT_EQ(imp.pendentes()[2].motivo, "tipo de pedido 55 inexistente.");
  EXPECT_EQ(imp.pendentes()[3].motivo, "produto 404 inexistente.");
  // `Resumo` is built from a count and a list alone, so it can be checked with one pending order
  // picked out of the four. Its lines are separated by a bare carriage return.
  EXPECT_EQ(TImportacaoPedidoApp::Resumo(1, {imp.pendentes()[0]}),
            "Foram importados 1 pedidos.\rPedido do app 2 não importado: cliente 999 inexistente.");

  EXPECT_EQ(num("select count(*) from pedido where cdempresa=1"), 1);
  // The new order keeps two links to its source: the application's number in nupedido and the
  // staging code in cdpedidoapp. The later tests use cdpedidoapp to prove that an order came in
  // once.
  EXPECT_EQ(num("select count(*) from pedido where cdempresa=1 and cdstpedido=7 and cdcliente=100 and "
                "cdrepresentante=5 and nupedido='APP1' and cdpedidoapp=1 and cdusuarioi=1"),
            1);
  EXPECT_EQ(num("select count(*) from itpedido where cdempresa=1 and cdstitpedido=1"), 2);
  // Commission: product 1 at the representative's 2 % of 20, product 2 at its own 10 % of 60.
  EXPECT_DOUBLE_EQ(num("select vlcomissao from itpedido where cdempresa=1 and cdproduto=1"), 0.4);
  EXPECT_DOUBLE_EQ(num("select vlcomissao from itpedido where cdempresa=1 and cdproduto=2"), 6);
  // The header's 6.4 is 0.4 + 6, the commissions of the two items.
  EXPECT_DOUBLE_EQ(num("select vlcomissao from pedido where cdempresa=1"), 6.4) << "the header sums its items";
  // The items hold their quantities while the order is open.
  EXPECT_EQ(contadores(1), (orvane::salestest::Contadores{2, 8, 0, 10}));
  // The first counter is the quantity held by orders and the second what remains of the fourth:
  // selling 3 of product 2 turns {0, 10, 0, 10} into {3, 7, 0, 10}. The first two must keep adding
  // up to 10.
  EXPECT_EQ(contadores(2), (orvane::salestest::Contadores{3, 7, 0, 10}));
  EXPECT_EQ(num("select count(*) from pedidoapp where cdempresa=1 and boimportado='S'"), 1);
  EXPECT_EQ(num("select count(*) from itpedidoapp where cdempresa=1 and boimportado='S'"), 2);

  // A second run imports nothing more; the invalid orders are still pending.
  TImportacaoPedidoApp outra;
  // A fresh object is used, so what stops order 1 from coming in twice has to be the boimportado
  // flag in the database and not anything remembered by `imp`. The unchanged counters show that
  // the quantities were not held a second time either.
  EXPECT_EQ(outra.executar(), 0);
  EXPECT_EQ(outra.pendentes().size(), 4u);
  EXPECT_EQ(num("select count(*) from pedido where cdempresa=1"), 1);
  EXPECT_EQ(contadores(1), (orvane::salestest::Contadores{2, 8, 0, 10}));

  // Once the customer exists the pending order comes in.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf) values (1, 999, 'OUTRO', 'F', 35)");
  TImportacaoPedidoApp terceira;
  // A pending order needs no reset: its flag was never set, so the next run reads it again and
  // validates it afresh. Order 2 comes in now, while 3, 4 and 5 still lack their records.
  EXPECT_EQ(terceira.executar(), 1);
  EXPECT_EQ(num("select count(*) from pedido where cdempresa=1"), 2);
}

// An item the application left with a damaged quantity, price, rate or
// freight, or an order with damaged figures of its own, keeps the whole order
// pending, naming the place; nothing of it is written.
TEST_F(ImportacaoPedidoApp, UmItemComQuantidadeOuPrecoDanificadoDeixaOPedidoPendente) {
  const double nan = std::nan("");
  // The damage goes into item 2 or into the header, while item 1 stays valid. A reason beginning
  // with "item 2: " is about the item; the same words without the prefix, as in "desconto
  // inválido.", are about the order itself.
  struct Caso {
    double qt, vlunitario;
    const char* motivo;
    // The defaults let a row name just the figure it damages: {2, 10, "...", 0, -5} has a good
    // quantity, price and discount and a surcharge of -5. As these are positional, a new member
    // belongs at the end or the rows shift their meaning.
    double prdesconto = 0, pracrescimo = 0, vlfrete = 0;
    // The order's own figures, set over the row `app` writes.
    const char* cabecalho = nullptr;
  } casos[] = {
      {0, 10, "item 2: quantidade inválida."},
      {-3, 10, "item 2: quantidade inválida."},
      {nan, 10, "item 2: quantidade inválida."},
      {1e15, 10, "item 2: quantidade inválida."},
      {2, -0.01, "item 2: preço inválido."},
      {2, 10, "item 2: desconto inválido.", 100.5},
      {2, 10, "item 2: desconto inválido.", -1},
      {2, 10, "item 2: desconto inválido.", nan},
      {2, 10, "item 2: acréscimo inválido.", 0, -5},
      {2, 10, "item 2: frete inválido.", 0, 0, -1},
      {2, 10, "data de emissão inválida.", 0, 0, 0, "dtemissao=null"},
      {2, 10, "desconto inválido.", 0, 0, 0, "prdesconto=150"},
      {2, 10, "desconto inválido.", 0, 0, 0, "vldesconto=-2"},
      {2, 10, "frete inválido.", 0, 0, 0, "vlfrete=-2"},
      {2, 10, "total inválido.", 0, 0, 0, "vltotal=-2"},
  };
  int cd = 0;
  for (const Caso& c : casos) {
    ++cd;
    // Both staging tables are emptied for each case; otherwise the previous case's order, still
    // pending, would be read again and the single pending order asserted below would become two.
    exec("delete from itpedidoapp");
    exec("delete from pedidoapp");
    app(cd, 100);
    // The update has no condition and relies on the staging table holding just this case's order.
    // It must come after `app`, which writes the row being damaged.
    if (c.cabecalho) exec(std::string("update pedidoapp set ") + c.cabecalho);
    item(1, cd, 1, 2, 10);
    // This item is written directly because `item` cannot set a discount, surcharge or freight,
    // and would multiply the damaged quantity into the total: a NaN quantity would give a NaN
    // total as well. With the total at 0, the named figure is the one under test.
    exec("insert into itpedidoapp (cdempresa, cditpedidoapp, cdpedidoapp, cdproduto, cddigitado, qtitem, vlunitario, "
         "vltotal, prdesconto, pracrescimo, vlfrete) values (1, 2, :p, 2, '2', :q, :v, 0, :d, :a, :f)",
         {{"p", cd}, {"q", c.qt}, {"v", c.vlunitario}, {"d", c.prdesconto}, {"a", c.pracrescimo}, {"f", c.vlfrete}});
    TImportacaoPedidoApp imp;
    EXPECT_EQ(imp.executar(), 0) << c.motivo;
    ASSERT_EQ(imp.pendentes().size(), 1u) << c.motivo;
    EXPECT_EQ(imp.pendentes()[0].motivo, c.motivo);
    EXPECT_EQ(num("select count(*) from pedido"), 0);
    EXPECT_EQ(num("select count(*) from itpedido"), 0);
    EXPECT_EQ(num("select count(*) from itpedidoapp where boimportado='S'"), 0);
    // Product 1 belongs to the valid item, so its untouched counters show that a good item is not
    // held when its neighbour is refused.
    EXPECT_EQ(contadores(1), (orvane::salestest::Contadores{0, 10, 0, 10}));
  }
}

// Product 3 names product 20 as its auxiliary. An order for 2 of product 20 must be stored as
// product 3, typed code '3' included, but keep unit 4, which is the unit of product 20.
TEST_F(ImportacaoPedidoApp, UmProdutoAuxiliarEVendidoComoOPrincipalNaUnidadeDoAuxiliar) {
  produto(20, "CAIXA", 0, "00");
  exec("update produto set cdunidade=4 where cdempresa=1 and cdproduto=20");
  exec("update produto set cdprodutoauxiliar=20 where cdempresa=1 and cdproduto=3");
  // Representative 0 means the order names none, and it still comes in; a code that is given but
  // not found, such as 77, leaves the order pending.
  app(1, 100, 0);
  item(1, 1, 20, 2, 5);
  TImportacaoPedidoApp imp;
  // The message shows the reason when the import fails, and checks for an empty list first because
  // a run can return 0 without any pending order.
  ASSERT_EQ(imp.executar(), 1) << (imp.pendentes().empty() ? "" : imp.pendentes()[0].motivo);
  EXPECT_EQ(num("select count(*) from itpedido where cdempresa=1 and cdproduto=3 and cddigitado='3' and cdunidade=4"),
            1);
  // The held quantity lands on the main product as the 2 that was ordered, with no conversion
  // between units.
  EXPECT_EQ(contadores(3).qtpedido, 2);
}

// Three orders pass validation and only the second item of the third names product 3, the one the
// constraint refuses. Orders 1 and 2 must vanish along with it, so the run has to be a single
// transaction and not one per order.
TEST_F(ImportacaoPedidoApp, UmaFalhaNaUltimaEscritaDeixaTudoComoEstava) {
  for (int p = 1; p <= 3; ++p) {
    app(p, 100);
    item(p * 10, p, 1, 1, 10);
    // Items get the codes 10 and 11, 20 and 21, 30 and 31. Product 3 appears only in item 31, so
    // the refusal is caused by one row out of six.
    item(p * 10 + 1, p, p == 3 ? 3 : 2, 1, 10);
  }
  // The items are written last: one of them the database refuses.
  exec("alter table itpedido add constraint ck_teste_importacao check (cdproduto is null or cdproduto<>3)");
  TImportacaoPedidoApp imp;
  // A database failure leaves `executar` as an exception; it is not turned into a pending order
  // the way a missing record is.
  EXPECT_ANY_THROW(imp.executar());
  EXPECT_EQ(num("select count(*) from pedido"), 0);
  EXPECT_EQ(num("select count(*) from itpedido"), 0);
  EXPECT_EQ(num("select count(*) from pedidoapp where boimportado='S'"), 0);
  EXPECT_EQ(num("select count(*) from itpedidoapp where boimportado='S'"), 0);
  // The counters are checked apart from the order rows because a quantity held outside the
  // transaction would survive the rollback and leave stock reserved for orders that do not exist.
  EXPECT_EQ(contadores(1), (orvane::salestest::Contadores{0, 10, 0, 10}));
  EXPECT_EQ(contadores(2), (orvane::salestest::Contadores{0, 10, 0, 10}));
}

// The staging items are flagged exactly: an order's items whose codes run on
// and those with gaps between them, an item of a pending order among them; an
// order imported before, between the pending ones, is not read again.
TEST_F(ImportacaoPedidoApp, SoOsItensImportadosFicamMarcadosEUmPedidoJaImportadoNaoVoltaAEntrar) {
  app(1, 999);  // pending until its customer exists
  item(1, 1, 1, 1, 10);
  app(2, 100);
  item(2, 2, 1, 1, 10);
  item(3, 2, 2, 1, 10);
  TImportacaoPedidoApp primeira;
  // Order 2 comes in and order 1 stays behind. The next run therefore has to read orders 1, 3, 4
  // and 5 and step over 2, which lies between them.
  ASSERT_EQ(primeira.executar(), 1);
  app(3, 100);  // items with gaps, one of another order among them
  item(10, 3, 1, 1, 10);
  item(12, 3, 2, 2, 10);
  item(14, 3, 1, 3, 10);
  app(4, 100);
  item(11, 4, 404, 1, 1);  // a product that does not exist: stays pending
  app(5, 100);
  for (int i = 20; i <= 22; ++i) item(i, 5, 2, 1, 10);
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf) values (1, 999, 'OUTRO', 'F', 35)");
  TImportacaoPedidoApp segunda;
  // The three are orders 1, 3 and 5. Order 1 comes in now because its customer has just been
  // inserted, and order 4 waits for product 404.
  EXPECT_EQ(segunda.executar(), 3);
  ASSERT_EQ(segunda.pendentes().size(), 1u);
  EXPECT_EQ(segunda.pendentes()[0].cdpedidoapp, 4);
  EXPECT_EQ(num("select count(*) from pedido where cdempresa=1 and cdpedidoapp=2"), 1) << "imported once";
  // The terms are the items of orders 1, 2, 3 and 5, nine in all; item 11 of order 4 is missing
  // from the sum.
  EXPECT_EQ(num("select count(*) from itpedido where cdempresa=1"), 1 + 2 + 3 + 3);
  std::vector<std::int64_t> marcados;
  orvane::platform::db::Query q(s->confire());
  q.open("select cditpedidoapp from itpedidoapp where cdempresa=1 and boimportado='S' order by cditpedidoapp");
  for (q.first(); !q.eof(); q.next()) marcados.push_back(q.field(0).asInt64());
  // Item 11 lies between 10 and 12 but belongs to the pending order 4. Flagging everything from
  // the lowest to the highest code of order 3 would mark it too, and the item would be lost to the
  // run that finally imports its order.
  EXPECT_EQ(marcados, (std::vector<std::int64_t>{1, 2, 3, 10, 12, 14, 20, 21, 22}));

  // Pending orders far apart (4 and 500): their items are read through the
  // staging orders, and the same rows are flagged.
  app(500, 100);
  item(30, 500, 1, 1, 10);
  item(31, 500, 2, 1, 10);
  TImportacaoPedidoApp terceira;
  EXPECT_EQ(terceira.executar(), 1);
  ASSERT_EQ(terceira.pendentes().size(), 1u);
  EXPECT_EQ(terceira.pendentes()[0].cdpedidoapp, 4);
  EXPECT_EQ(num("select count(*) from itpedido where cdempresa=1"), 1 + 2 + 3 + 3 + 2);
  // The nine items flagged before plus 30 and 31 make 11, the same as the number of rows in
  // itpedido: one flag for each item written.
  EXPECT_EQ(num("select count(*) from itpedidoapp where cdempresa=1 and boimportado='S'"), 11);
  EXPECT_EQ(num("select count(*) from itpedidoapp where cdempresa=1 and cditpedidoapp=11 and boimportado='S'"), 0);
}

// A missing status is a fault of the set-up and not of one order, so it refuses the run with an
// exception, whereas a missing customer merely leaves its order pending.
TEST_F(ImportacaoPedidoApp, SemStatusParaPedidosDoAppNadaEImportado) {
  exec("update stpedido set boinsercaoapp='N' where cdempresa=1");
  app(1, 100);
  TImportacaoPedidoApp imp;
  EXPECT_EQ(orvane::salestest::recusa([&] { imp.executar(); }),
            "Não está definido o status do pedido para importação do pedido do app para o Orvane.");
  EXPECT_EQ(num("select count(*) from pedido"), 0);
}

// The status for imported orders exists here, so the run gets past that check and an empty staging
// table simply gives 0 with no exception.
TEST_F(ImportacaoPedidoApp, SemPendentesNadaAcontece) {
  TImportacaoPedidoApp imp;
  EXPECT_EQ(imp.executar(), 0);
  EXPECT_TRUE(imp.pendentes().empty());
}

}  // namespace

// ---------------------------------------------------------------- the external sales system

namespace {

using orvane::sales::TModelPedidoPavo;

// The external orders name customer 100, representative 5, payment terms 1,
// collection kind 2 and quotation kind 1 of the company.
class PedidoPavo : public orvane::salestest::PedidoFixture {
 protected:
  // The records are those the staged external orders refer to by code. The missing-record test
  // depends on what is absent here: customer 777, representative 77 and kind 9 must not be added.
  void SetUp() override {
    PedidoFixture::SetUp();
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf) values (1, 100, 'CLIENTE', 'F', 35)");
    // The "update or insert ... matching" form keeps this from colliding with a row the base
    // fixture may already have made under the same key; a plain insert would then break the
    // primary key.
    exec("update or insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento) values (1, 1, 'BALCAO') "
         "matching (cdempresa, cdtporcamento)");
    exec("update or insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante) "
         "values (1, 5, 1, 'REPRESENTANTE') matching (cdempresa, cdrepresentante)");
    exec("update or insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 1, 'A VISTA') matching "
         "(cdempresa, cdcondpagto)");
    exec("update or insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca) values (1, 2, 'BOLETO') matching "
         "(cdempresa, cdtpcobranca)");
  }
};

// `AtribuirPedidoPavo` only fills the object in memory: the order gets a code of its own and
// status 6, and the external number 4711 goes both to nupedido as text and to cdpedidomobile as a
// number. Saving is left to the caller.
TEST_F(PedidoPavo, UmPedidoPavoViraPedidoComStatus6EONumeroDoPavo) {
  orvane::sales::TPAVO_Pedidos pavo;
  pavo.codigo_pedido = 4711;
  pavo.codigo_vendedor = 5;
  pavo.codigo_cliente = 100;
  pavo.codigo_tipo_pedido = 1;
  pavo.observacao = "ENTREGAR CEDO";
  orvane::sales::TPedido p;
  // The time is passed in instead of being read from the clock, so tsinclusao can be compared
  // exactly.
  const auto agora = orvane::core::DateTime::fromCivil(2026, 3, 10, 9);
  TModelPedidoPavo::AtribuirPedidoPavo(p, pavo, agora);
  EXPECT_GT(p.cdpedido, 0);
  EXPECT_EQ(p.cdstpedido, 6);
  EXPECT_EQ(p.nupedido, "4711");
  EXPECT_EQ(p.cdpedidomobile, 4711);
  EXPECT_EQ(p.cdrepresentante, 5);
  EXPECT_EQ(p.dsobservacao, "ENTREGAR CEDO");
  EXPECT_EQ(p.tsinclusao, agora);
  EXPECT_EQ(num("select count(*) from pedido"), 0) << "nothing is saved";
}

TEST_F(PedidoPavo, OsItensQueOPedidoNaoTemSaoAcrescentadosEGravadosComOQueRetem) {
  orvane::sales::TPedido p = novo(1, {{1, 2}});
  salvar(p, nullptr);
  // The total is read before the import so that the later check measures the increase alone: two
  // new items of 3 x 2.5 = 7.5 each add 15, whatever product 1 cost.
  const double total = num("select vltotal from pedido where cdempresa=1 and cdpedido=" + std::to_string(p.cdpedido));
  for (auto [item, produto] : {std::pair{1, 1}, {2, 2}, {3, 3}})
    exec("insert into pavo_pedidos_itens (codigo_pedido, item, codigo_produto, quantidade_vendida, preco_venda) "
         "values (9, :i, :p, 3, 2.5)",
         {{"i", item}, {"p", produto}});
  orvane::sales::TITPedidoList novos;
  ASSERT_TRUE(TModelPedidoPavo::ImportarItPedidoPavo(9, p, true, novos));
  ASSERT_EQ(novos.Count(), 2) << "product 1 is already in the order";
  EXPECT_EQ(novos[0].nuitem, "2");
  EXPECT_DOUBLE_EQ(novos[0].vltotal.toDouble(), 7.5);
  EXPECT_EQ(num("select count(*) from itpedido where cdempresa=1 and cdpedido=" + std::to_string(p.cdpedido)), 3);
  EXPECT_DOUBLE_EQ(num("select vltotal from pedido where cdempresa=1 and cdpedido=" + std::to_string(p.cdpedido)),
                   total + 15);
  EXPECT_EQ(contadores(2), (orvane::salestest::Contadores{3, 7, 0, 10}));
  EXPECT_EQ(contadores(3), (orvane::salestest::Contadores{3, 7, 0, 10}));
  // Nothing new a second time.
  orvane::sales::TITPedidoList mais;
  // The result tells whether anything was added. All three products are now in the order, so the
  // same call returns false.
  EXPECT_FALSE(TModelPedidoPavo::ImportarItPedidoPavo(9, p, true, mais));
  // A line naming no product of the company refuses the run, naming it, and adds nothing.
  exec("update or insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA') matching (cdempresa)");
  // Product 404 does exist, but in company 2. The refusal below shows that the lookup is bound to
  // the current company and not to the product code alone.
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (2, 404, 'DE OUTRA EMPRESA')");
  for (auto [item, produto] : {std::pair{4, 9}, {5, 404}})
    exec("insert into pavo_pedidos_itens (codigo_pedido, item, codigo_produto, quantidade_vendida, preco_venda) "
         "values (9, :i, :p, 1, 1)",
         {{"i", item}, {"p", produto}});
  orvane::sales::TITPedidoList recusados;
  EXPECT_EQ(orvane::salestest::recusa([&] { TModelPedidoPavo::ImportarItPedidoPavo(9, p, true, recusados); }),
            "Pedido Pavo 9, item 5: o produto 404 não existe; nada foi importado.");
  // Item 4 precedes the refused item 5 and must not be kept either: the order still has its first
  // item and the two added before.
  EXPECT_EQ(num("select count(*) from itpedido where cdempresa=1 and cdpedido=" + std::to_string(p.cdpedido)), 3);
  EXPECT_DOUBLE_EQ(num("select vltotal from pedido where cdempresa=1 and cdpedido=" + std::to_string(p.cdpedido)),
                   total + 15);
}

// The import of the external system's waiting orders: class 0 and 1 become
// sales orders holding their products, class 4 quotations, each marked
// imported; a number an order has already, another class and an order
// imported before stay as they are. Nothing waiting: nothing written.
TEST_F(PedidoPavo, AImportacaoFazPedidosEOrcamentosEDeixaEsperandoOQueJaExisteOuEDeOutraClasse) {
  // With nothing waiting the import returns false, which a caller can tell apart from a run that
  // found orders.
  EXPECT_FALSE(orvane::sales::TImportacaoPavo::Importar());
  EXPECT_EQ(num("select count(*) from pedido"), 0);
  // Stages an external order header. The class decides what it becomes, and passing 1 for
  // `importado` stages an order that an earlier run has already taken.
  auto pavo = [&](int cd, int classe, int importado = 0) {
    exec("insert into pavo_pedidos (codigo_pedido, codigo_vendedor, codigo_cliente, codigo_prazo_pagamento, "
         "codigo_forma_pagamento, codigo_tipo_pedido, data_pedido, observacao, importado, codclassificacaoped) values "
         "(:c, 5, 100, 1, 2, 1, '2026-03-10', 'DO PAVO', :i, :k)",
         {{"c", cd}, {"i", importado}, {"k", classe}});
  };
  auto item = [&](int pedido, int nuitem, int produto, double qt, double preco) {
    exec("insert into pavo_pedidos_itens (codigo_pedido, item, codigo_produto, quantidade_vendida, preco_venda) "
         "values (:c, :i, :p, :q, :v)",
         {{"c", pedido}, {"i", nuitem}, {"p", produto}, {"q", qt}, {"v", preco}});
  };
  // Order 100 has two lines, 3 x 2.5 + 1 x 4, which gives the total of 11.5 checked below.
  pavo(100, 1);
  item(100, 1, 2, 3, 2.5);
  item(100, 2, 3, 1, 4);
  pavo(101, 0);
  item(101, 1, 2, 2, 1);
  pavo(200, 4);
  item(200, 1, 1, 2, 5);
  // Class 2 is neither an order nor a quotation to the import, so 300 is skipped without an error
  // and its flag stays at 0.
  pavo(300, 2);
  item(300, 1, 1, 1, 1);
  pavo(400, 1);
  item(400, 1, 1, 1, 1);
  // An order numbered 400 is already there under an unrelated code, 9000. The import has to match
  // on the number, leave the external order 400 waiting and create no second one.
  exec("insert into pedido (cdempresa, cdpedido, nupedido, cdstpedido, cdtppedido) values (1, 9000, '400', 1, 1)");
  pavo(500, 1, 1);
  item(500, 1, 1, 1, 1);

  ASSERT_TRUE(orvane::sales::TImportacaoPavo::Importar());
  // The expected state of each external order after the run. For 500 the flag is 1 because it was
  // staged that way, so the absence of any order with that number is what proves it was skipped.
  struct Caso {
    int pavo;
    int importado;
    const char* pedidos;    // orders of that number
    const char* orcamentos; // quotations of that number
  };
  for (const Caso& c : {Caso{100, 1, "1", "0"}, Caso{101, 1, "1", "0"}, Caso{200, 1, "0", "1"}, Caso{300, 0, "0", "0"},
                        Caso{400, 0, "1", "0"}, Caso{500, 1, "0", "0"}}) {
    // The number is bound as text here because nupedido and nuorcamento hold text, while the
    // staging table is searched by its numeric code.
    const orvane::platform::db::Params n{{"n", std::to_string(c.pavo)}};
    EXPECT_EQ(num("select importado from pavo_pedidos where codigo_pedido=:c", {{"c", c.pavo}}), c.importado) << c.pavo;
    EXPECT_EQ(num("select count(*) from pedido where nupedido=:n", n), std::stod(c.pedidos)) << c.pavo;
    EXPECT_EQ(num("select count(*) from orcamento where nuorcamento=:n", n), std::stod(c.orcamentos)) << c.pavo;
  }
  const orvane::platform::db::Params cem{{"n", std::string("100")}};
  EXPECT_EQ(num("select cdstpedido from pedido where nupedido=:n", cem), 6);
  EXPECT_EQ(num("select cdpedidomobile from pedido where nupedido=:n", cem), 100);
  EXPECT_EQ(num("select cdcliente from pedido where nupedido=:n", cem), 100);
  EXPECT_DOUBLE_EQ(num("select vltotal from pedido where nupedido=:n", cem), 11.5);
  EXPECT_EQ(num("select count(*) from itpedido i join pedido p on p.cdempresa=i.cdempresa and p.cdpedido=i.cdpedido "
                "where p.nupedido=:n and i.cdstitpedido=1",
                cem),
            2);
  // Quotations get status 6 as well, but in their own column and table.
  EXPECT_EQ(num("select cdstorcamento from orcamento where nuorcamento='200'"), 6);
  EXPECT_EQ(num("select count(*) from itorcamento i join orcamento o on o.cdempresa=i.cdempresa and "
                "o.cdorcamento=i.cdorcamento where o.nuorcamento='200'"),
            1);
  // The orders hold what they sell (3 + 2 of product 2, 1 of product 3); the quotation nothing.
  EXPECT_EQ(contadores(1), (orvane::salestest::Contadores{0, 10, 0, 10}));
  // Product 2 is sold by two orders, 3 in order 100 and 2 in order 101, so the quantities held by
  // one run add up to 5. Product 1 stays at 0 although quotation 200 lists 2 of it.
  EXPECT_EQ(contadores(2), (orvane::salestest::Contadores{5, 5, 0, 10}));
  EXPECT_EQ(contadores(3), (orvane::salestest::Contadores{1, 9, 0, 10}));
  // A second run writes no second order of the same number.
  EXPECT_TRUE(orvane::sales::TImportacaoPavo::Importar()) << "300 and 400 are still waiting";
  // The three are 100, 101 and the 400 inserted by hand. The import returned true merely because
  // orders are waiting, so its result does not mean that something was written.
  EXPECT_EQ(num("select count(*) from pedido"), 3);
}

// A write that fails leaves no order, no counter moved and every flag at 0.
// An external order naming a customer, a product, a representative or a kind
// the company does not have, or left without its date, refuses the whole run, naming the order; nothing
// is written or marked.
TEST_F(PedidoPavo, UmClienteOuProdutoQueNaoExisteRecusaTudoNomeandoOPedido) {
  // A row gives the class, customer, product and expected text, and overrides a later default only
  // where that figure is the damaged one. Class 1 goes through the order path and class 4 through
  // the quotation path, so most faults are tried on both.
  struct Caso {
    int classe, cliente, produto;
    const char* texto;
    double qt = 1, preco = 1;
    // The date is a generic value and not a Date so that a case can pass an empty one, which
    // stands for an order left without its date.
    orvane::core::Value data = orvane::core::Date::fromCivil(2026, 3, 10);
    // Seller 0 is not reported as missing in the cases that leave it at the default, while 77 is:
    // 0 means that no representative is named.
    int vendedor = 0, tipo = 1;
  };
  const char* const quantidade = "Pedido Pavo 701, item 1: quantidade inválida; nada foi importado.";
  const char* const preco = "Pedido Pavo 701, item 1: preço inválido; nada foi importado.";
  const char* const data = "Pedido Pavo 701: data do pedido inválida; nada foi importado.";
  for (const Caso& c : {Caso{1, 777, 2, "Pedido Pavo 701: o cliente 777 não existe; nada foi importado."},
                        Caso{4, 100, 999, "Pedido Pavo 701: o produto 999 não existe; nada foi importado."},
                        // Quantities and prices the external system left damaged, for an order and a quotation.
                        Caso{1, 100, 2, quantidade, 0}, Caso{4, 100, 2, quantidade, -2},
                        Caso{1, 100, 2, quantidade, 1e15}, Caso{1, 100, 2, preco, 1, -1},
                        Caso{4, 100, 2, preco, 1, -0.01},
                        // An order or quotation without its date.
                        Caso{1, 100, 2, data, 1, 1, orvane::core::Value()},
                        Caso{4, 100, 2, data, 1, 1, orvane::core::Value()},
                        // A representative or a kind the company does not have.
                        Caso{1, 100, 2, "Pedido Pavo 701: o representante 77 não existe; nada foi importado.", 1, 1,
                             orvane::core::Date::fromCivil(2026, 3, 10), 77},
                        Caso{1, 100, 2, "Pedido Pavo 701: o tipo de pedido 9 não existe; nada foi importado.", 1, 1,
                             orvane::core::Date::fromCivil(2026, 3, 10), 0, 9},
                        Caso{4, 100, 2, "Pedido Pavo 701: o tipo de orçamento 9 não existe; nada foi importado.", 1,
                             1, orvane::core::Date::fromCivil(2026, 3, 10), 0, 9}}) {
    SCOPED_TRACE(c.texto);
    // Items and orders of the previous case are removed first, so that exactly two orders wait and
    // the final count of 2 unmarked rows holds for each case.
    exec("delete from pavo_pedidos_itens");
    exec("delete from pavo_pedidos");
    exec("insert into pavo_pedidos (codigo_pedido, codigo_cliente, codigo_tipo_pedido, importado, codclassificacaoped, "
       "data_pedido) "
         "values (700, 100, 1, 0, 1, '2026-03-10')");
    exec("insert into pavo_pedidos_itens (codigo_pedido, item, codigo_produto, quantidade_vendida, preco_venda) "
         "values (700, 1, 2, 1, 1)");
    exec("insert into pavo_pedidos (codigo_pedido, codigo_cliente, codigo_tipo_pedido, codigo_vendedor, importado, "
         "codclassificacaoped, data_pedido) values (701, :c, :t, :r, 0, :k, :d)",
         {{"c", c.cliente}, {"t", c.tipo}, {"r", c.vendedor}, {"k", c.classe}, {"d", c.data}});
    exec("insert into pavo_pedidos_itens (codigo_pedido, item, codigo_produto, quantidade_vendida, preco_venda) "
         "values (701, 1, :p, :q, :v)",
         {{"p", c.produto}, {"q", c.qt}, {"v", c.preco}});
    // Only a ValidationError is accepted. Another kind of exception, such as a database error
    // caused by the damaged figure, escapes and fails the test. ADD_FAILURE records the missing
    // refusal and lets the loop go on to the remaining cases.
    try {
      orvane::sales::TImportacaoPavo::Importar();
      ADD_FAILURE() << "imported";
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_STREQ(e.what(), c.texto);
    }
    EXPECT_EQ(num("select count(*) from pedido"), 0);
    EXPECT_EQ(num("select count(*) from itpedido"), 0);
    EXPECT_EQ(num("select count(*) from orcamento"), 0);
    EXPECT_EQ(num("select count(*) from pavo_pedidos where importado=0"), 2);
  }
}

// Order 1 becomes a sales order and order 2 a quotation, and the trigger refuses the quotation's
// insert. What was prepared for order 1 must go with it, so both kinds share one transaction.
TEST_F(PedidoPavo, UmaFalhaNaImportacaoNaoGravaNada) {
  exec("insert into pavo_pedidos (codigo_pedido, codigo_cliente, codigo_tipo_pedido, importado, codclassificacaoped, "
       "data_pedido) "
       "values (1, 100, 1, 0, 1, '2026-03-10')");
  exec("insert into pavo_pedidos_itens (codigo_pedido, item, codigo_produto, quantidade_vendida, preco_venda) "
       "values (1, 1, 2, 3, 2.5)");
  exec("insert into pavo_pedidos (codigo_pedido, codigo_cliente, codigo_tipo_pedido, importado, codclassificacaoped, "
       "data_pedido) "
       "values (2, 100, 1, 0, 4, '2026-03-10')");
  // The exception has to exist before the trigger, whose body names it.
  exec("create exception e_orcamento_recusado 'orcamento recusado'");
  exec("create trigger t_orcamento_recusado for orcamento before insert as begin exception e_orcamento_recusado; end");
  std::string erro;
  try {
    orvane::sales::TImportacaoPavo::Importar();
  } catch (const std::exception& e) {
    erro = e.what();
  }
  // The text is searched for and not compared whole because the database adds its own words around
  // the message. If nothing was thrown, `erro` is empty and this check fails.
  EXPECT_NE(erro.find("orcamento recusado"), std::string::npos) << erro;
  EXPECT_EQ(num("select count(*) from pedido"), 0);
  EXPECT_EQ(num("select count(*) from itpedido"), 0);
  // Order 1 would have held 3 of product 2; the counter must be back at 0 with all 10 free.
  EXPECT_EQ(contadores(2), (orvane::salestest::Contadores{0, 10, 0, 10}));
  EXPECT_EQ(num("select count(*) from pavo_pedidos where importado=0"), 2);
}

}  // namespace

// ---------------------------------------------------------------- the online sales application

namespace {

using orvane::sales::TFirebaseOrder;
using orvane::sales::TModelPedidoNuvem;
using orvane::core::Currency;

// Fixture for orders of the online application, which carry names and an outside identifier
// instead of codes: the order type is found by the name INTERNET, the representative by
// cdrepresentantenuvem and the products by their title.
class PedidoNuvem : public orvane::salestest::PedidoFixture {
 protected:
  void SetUp() override {
    PedidoFixture::SetUp();
    exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido) values (1, 8, 'INTERNET')");
    // The identifier is stored in capitals while the orders below send "abc9". The import converts
    // what it receives to capitals before searching, so a lower-case value in this column is not
    // found, as one of the refusal cases shows.
    exec("insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante, "
         "cdrepresentantenuvem) values (1, 5, 1, 'REPRESENTANTE', 'ABC9')");
    // Only product 2 is given a tax rate here: 2 units at 2.50 make 5.00, and 18 % of that is the
    // 0.90 expected on both the item and the header.
    exec("update produto set nusticms='00', alicms=18 where cdempresa=1 and cdproduto=2");
  }
  // Builds an order whose lines all cost 2.50. The total of 42.50 is deliberately not their sum,
  // so a test can tell whether a header figure came from the application or was added up from the
  // items.
  static TFirebaseOrder pedido(std::vector<std::pair<std::string, double>> itens) {
    TFirebaseOrder o;
    o.clienteid = "abc9";
    o.documentname = "DOC-77";
    o.totalPrice = Currency::parse("42,50");
    for (auto& [titulo, qt] : itens) o.itorder.push_back({qt, Currency::parse("2,50"), titulo});
    return o;
  }
  // Changes the price of the last item, so the order must have at least one. The order is taken by
  // value and returned, which lets the call wrap `pedido` inside the table of cases.
  static TFirebaseOrder comPreco(TFirebaseOrder o, const char* preco) {
    o.itorder.back().price = Currency::parse(preco);
    return o;
  }
  static TFirebaseOrder comDocumento(TFirebaseOrder o, std::string documento) {
    o.documentname = std::move(documento);
    return o;
  }
};

// The titles "produto 1" and "Produto 2" differ in case from the "PRODUTO 1" used in the refusal
// cases, and all of them find their product.
TEST_F(PedidoNuvem, UmPedidoDoAplicativoViraPedidoComSeusItensNumaTransacao) {
  orvane::sales::TPedido p;
  // The call both writes the order and fills `p`, whose new code the queries below use to find the
  // rows.
  TModelPedidoNuvem::OrderToPedido(p, pedido({{"produto 1", 3}, {"Produto 2", 2}}));
  const std::string cd = std::to_string(p.cdpedido);
  // vltotal and vlliquido take the application's 42.50 as it came, while vlproduto is added up
  // from the items: 3 x 2.50 + 2 x 2.50 = 12.50. vlicms is the 0.90 of product 2 alone.
  EXPECT_EQ(num("select count(*) from pedido where cdempresa=1 and cdpedido=" + cd +
                " and cdtppedido=8 and cdrepresentante=5 and cdstpedido=1 and nupedidonuvem='DOC-77' and "
                "vltotal=42.5 and vlliquido=42.5 and vlproduto=12.5 and vlicms=0.9 and cdtpfrete='9'"),
            1);
  EXPECT_EQ(num("select count(*) from itpedido where cdempresa=1 and cdpedido=" + cd +
                " and cdstitpedido=1 and cdproduto=1 and cddigitado='1' and qtitem=3 and vltotal=7.5"),
            1);
  EXPECT_EQ(num("select count(*) from itpedido where cdempresa=1 and cdpedido=" + cd +
                " and cdproduto=2 and alicms=18 and vlicms=0.9"),
            1);
  EXPECT_EQ(contadores(1), (orvane::salestest::Contadores{3, 7, 0, 10})) << "the open order holds its items";
  EXPECT_EQ(contadores(2), (orvane::salestest::Contadores{2, 8, 0, 10}));
}

TEST_F(PedidoNuvem, FigurasDanificadasOuTipoRepresentanteOuProdutoQueNaoExisteRecusamSemGravarNada) {
  struct Caso {
    // A change to the database made just before the case runs. The loop does not undo it, so the
    // later cases may still see it; the position of a row matters, and a new case should not count
    // on the records of SetUp being intact after one of these.
    std::function<void()> antes;
    TFirebaseOrder pedido;
    const char* mensagem;
  } casos[] = {
      {[] {}, pedido({{"PRODUTO 1", 1}, {"PRODUTO INEXISTENTE", 1}}),
       "Não está cadastrado um produto com o nome \"PRODUTO INEXISTENTE\"."},
      {[this] { exec("update representante set cdrepresentantenuvem='abc9'"); }, pedido({{"PRODUTO 1", 1}}),
       "Não está configurado um representante com o código de internet \"ABC9\"."},
      {[] {}, pedido({{"PRODUTO 1", 1}, {"PRODUTO 2", std::nan("")}}),
       "Pedido do aplicativo, item 2: quantidade inválida."},
      {[] {}, pedido({{"PRODUTO 1", -1}}), "Pedido do aplicativo, item 1: quantidade inválida."},
      {[] {}, pedido({{"PRODUTO 1", 0}}), "Pedido do aplicativo, item 1: quantidade inválida."},
      {[] {}, pedido({{"PRODUTO 1", 1e15}}), "Pedido do aplicativo, item 1: quantidade inválida."},
      {[] {}, comPreco(pedido({{"PRODUTO 1", 1}}), "-0,01"), "Pedido do aplicativo, item 1: preço inválido."},
      {[] {}, comDocumento(pedido({{"PRODUTO 1", 1}}), std::string(61, 'X')),
       "Pedido do aplicativo: o número do pedido tem mais de 60 caracteres."},
      {[this] { exec("update tppedido set nmtppedido='LOJA' where cdtppedido=8"); }, pedido({{"PRODUTO 1", 1}}),
       "Não está configurado um tipo de pedido com o nome \"INTERNET\"."},
  };
  // The first and third cases put a valid item ahead of the bad one. That nothing is stored and
  // product 1 keeps its counters shows that the order is not written item by item as it is
  // checked.
  for (auto& c : casos) {
    c.antes();
    orvane::sales::TPedido p;
    // `p` is created afresh for each case so that nothing a refused call put into it reaches the
    // next one.
    EXPECT_EQ(orvane::salestest::recusa([&] { TModelPedidoNuvem::OrderToPedido(p, c.pedido); }), c.mensagem);
    EXPECT_EQ(num("select count(*) from pedido"), 0);
    EXPECT_EQ(num("select count(*) from itpedido"), 0);
    EXPECT_EQ(contadores(1), (orvane::salestest::Contadores{0, 10, 0, 10}));
  }
}

// The order is saved first, so the refusal concerns the distribution itself and not an order that
// cannot be found. No invoice and no instalment may be left behind.
TEST_F(PedidoNuvem, ADistribuicaoEmVariasNfceERecusadaENadaCria) {
  orvane::sales::TPedido p = novo(1, {{1, 12}});
  salvar(p, nullptr);
  EXPECT_EQ(orvane::salestest::recusa([&] { TModelPedidoNuvem::DistribuirSaida(p); }),
            "Não é possível distribuir o pedido em várias NFC-e.\rCada NFC-e deve registrar uma venda real ao "
            "consumidor; fature o pedido com \"Gerar Nota\".");
  EXPECT_EQ(num("select count(*) from saida"), 0);
  EXPECT_EQ(num("select count(*) from duplicata"), 0);
}

}  // namespace
