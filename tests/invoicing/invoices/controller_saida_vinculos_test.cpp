// The links of saved invoice items against a real database copy: the
// purchase link's open-quantity refusal and count, a failure inside the link
// leaving both rows as they were, re-linking giving the first purchase item
// its quantity back, unlinking by the item's current quantity, the order
// link's counters, and a new item row filled from an order item.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "invoicing/invoices/controller/saida_vinculos.h"
#include "platform/db/dataset.h"
#include "sales/orders/orm/itpedido.h"
#include "sales/orders/orm/pedido.h"
#include "tests/invoicing/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::invoicingtest {
namespace {

using invoicing::TControllerSaidaVinculos;

// The suite shares one product, one purchase and one invoice, all keyed 8801. Each test adds its
// own item rows under keys no other test uses (101, 111, 121, 231, 241 and so on), so the counters
// it reads are moved only by its own links. A new test needs keys of its own as well.
class VinculosSaida : public NotaFixture {
 protected:
  // This static function hides the one in the base class, and the test framework calls only this
  // one, so the base setup has to be called by hand and before the first insert.
  static void SetUpTestSuite() {
    NotaFixture::SetUpTestSuite();
    produto(8801, "DEVOLVIDO");
    exec("insert into entrada (cdempresa, cdentrada, nuentrada) values (1, 8801, '501')");
    exec("insert into saida (cdempresa, cdsaida, nusaida, tpentsai) values (1, 8801, 8801, 'S')");
  }
  // A purchase item of 8 with `qtsaida` returned, and an invoice item of `qt`.
  static void linhas(int cditentrada, double qtsaida, int cditsaida, double qt) {
    // The quantity still open for return is qtitem minus qtsaida, here 8 less the given figure: a
    // qtsaida of 3 leaves 5 open.
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, qtsaida) values (1, :i, 8801, "
         "8801, 8, :s)",
         {{"i", cditentrada}, {"s", qtsaida}});
    // No cditentrada is given, so the invoice item starts without a purchase link.
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem) values (1, :i, 8801, 8801, :q)",
         {{"i", cditsaida}, {"q", qt}});
  }
  // The quantity is scaled by 1000 in the query and divided back as a double, which keeps three
  // decimals through the integer cast: 0.5 is read as 500 and returned as 0.5.
  static double qtsaida(int cditentrada) {
    return static_cast<double>(num("select cast(qtsaida * 1000 as bigint) from itentrada where cditentrada=:i",
                                   {{"i", cditentrada}})) / 1000;
  }
  // A null link is read as 0, so 0 in the expectations means the item is not linked.
  static std::int64_t vinculo(int cditsaida) {
    return num("select coalesce(cditentrada, 0) from itsaida where cditsaida=:i", {{"i", cditsaida}});
  }
};

TEST_F(VinculosSaida, APurchaseLinkNeedsTheOpenReturnQuantityAndCountsTheItem) {
  // 8 bought less 4 returned leaves 4 open, one short of the 5 on the invoice item.
  linhas(101, 4, 201, 5);
  EXPECT_EQ(recusa([] { TControllerSaidaVinculos::VincularEntrada(201, 101); }),
            "A quantidade do item da nota (5) é maior do a quantidade disponível de devolução da compra (4).");
  EXPECT_EQ(qtsaida(101), 4);
  EXPECT_EQ(vinculo(201), 0);
  // The boundary case: 8 less 3 leaves exactly the 5 wanted, which is accepted and brings the
  // returned count to the full 8.
  linhas(102, 3, 202, 5);
  EXPECT_EQ(recusa([] { TControllerSaidaVinculos::VincularEntrada(202, 102); }), "");
  EXPECT_EQ(qtsaida(102), 8);
  EXPECT_EQ(vinculo(202), 102);
  // Linking also copies the purchase's number, 501 from the suite setup, onto the invoice item.
  EXPECT_EQ(num("select nuentrada from itsaida where cditsaida=202"), 501);
}

TEST_F(VinculosSaida, AFailureInTheItemUpdateLeavesBothRowsUnchanged) {
  // All 8 are open and only 2 are wanted, so the quantity check passes and the link gets as far as
  // writing the rows.
  linhas(111, 0, 211, 2);
  exec("create exception e_vinculo 'falha no item'");
  // The trigger fails the update of item 211 alone, at the moment the link writes the invoice
  // item.
  exec("create trigger t_vinculo for itsaida before update as begin if (new.cditsaida = 211) then exception "
       "e_vinculo; end");
  // The exception is caught here so that the drops below still run. If nothing is thrown the text
  // stays empty, and the search for the message then fails the test.
  const std::string erro = [] {
    try {
      TControllerSaidaVinculos::VincularEntrada(211, 111);
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string();
  }();
  // The trigger goes first because it refers to the exception, which cannot be dropped while
  // something depends on it.
  exec("drop trigger t_vinculo");
  exec("drop exception e_vinculo");
  EXPECT_NE(erro.find("falha no item"), std::string::npos) << erro;
  EXPECT_EQ(qtsaida(111), 0) << "the purchase item's count was rolled back";
  EXPECT_EQ(vinculo(211), 0);
}

TEST_F(VinculosSaida, ReLinkingGivesTheFirstPurchaseItemBackAndUnlinkingTakesTheCurrentQuantity) {
  // The count starts at 1 rather than 0, so a link that reset the counter instead of subtracting
  // would be noticed: 1 + 2 = 3, then 3 - 2 = 1.
  linhas(121, 1, 221, 2);
  // Only purchase item 122 matters here; invoice item 299 exists because the helper inserts rows
  // in pairs.
  linhas(122, 0, 299, 0);
  TControllerSaidaVinculos::VincularEntrada(221, 121);
  EXPECT_EQ(qtsaida(121), 3);
  TControllerSaidaVinculos::VincularEntrada(221, 122);
  EXPECT_EQ(qtsaida(121), 1) << "the first purchase item as before";
  EXPECT_EQ(qtsaida(122), 2);
  // The item's quantity edited after linking: the unlink takes what it has now.
  exec("update itsaida set qtitem=1.5 where cditsaida=221");
  // The count of 2 drops by 1.5, not by the 2 that was linked, so 0.5 stays on the purchase item.
  EXPECT_TRUE(TControllerSaidaVinculos::DesvincularEntrada(221));
  EXPECT_EQ(qtsaida(122), 0.5);
  EXPECT_EQ(vinculo(221), 0);
  // With no link left there is nothing to release, and the call reports that with false instead of
  // an error.
  EXPECT_FALSE(TControllerSaidaVinculos::DesvincularEntrada(221));
}

// Linking and releasing an item move the order's own served quantity, the
// quotation's invoiced quantity and both statuses as an invoice save does;
// an item linked again leaves its first order item.
TEST_F(VinculosSaida, AnOrderLinkMovesTheOrderAndItsQuotationAndTheirStatuses) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 8901, 'C')");
  exec("insert into orcamento (cdempresa, cdorcamento, cdcliente, cdstorcamento, qtfaturada) values (1, 8901, 8901, 1, 0)");
  exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, qtitem) values (1, 8911, 8901, 8801, 4)");
  for (int p : {8901, 8902}) {
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido, qtatendida) values (1, :p, :n, 8901, "
         "1, 0)",
         {{"p", p}, {"n", "P" + std::to_string(p)}});
    // The order items get keys 8911 and 8912. Only the first points at the quotation item; the
    // second has a null there, so serving it must leave the quotation's invoiced quantity alone.
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, qtatendida, cditorcamento) values "
         "(1, :i, :p, 8801, 4, 0, :o)",
         {{"i", p + 10}, {"p", p}, {"o", p == 8901 ? core::Value(std::int64_t{8911}) : core::Value()}});
  }
  // The product starts with 8 on order, the 4 of each of the two orders.
  exec(::orvane::testkit::comEstoque("update produto set qtpedido=8, qtestoque=50 where cdempresa=1 and cdproduto=8801"));
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem) values (1, 241, 8801, 8801, 4)");
  const auto pedido = [&](int p) {
    return std::to_string(num("select cast(qtatendida as integer) from pedido where cdpedido=:p", {{"p", p}})) + "/" +
           std::to_string(num("select cdstpedido from pedido where cdpedido=:p", {{"p", p}}));
  };
  const auto faturado = [&] { return num("select cast(qtfaturada as integer) from orcamento where cdorcamento=8901"); };
  struct Passo {
    std::function<bool()> acao;
    std::string primeiro, segundo;  // served/status of each order
    int orcamento;
  };
  // The steps build on each other, each starting from the rows the previous one left. The last
  // links to 8902 without unlinking first, so it must undo 8901 (4/2 back to 0/1) and bring the
  // quotation to 0.
  const std::vector<Passo> passos = {
      {[] { return TControllerSaidaVinculos::VincularPedido(241, 8901, 8901); }, "4/2", "0/1", 4},
      {[] { return TControllerSaidaVinculos::DesvincularPedido(241); }, "0/1", "0/1", 0},
      {[] { return TControllerSaidaVinculos::VincularPedido(241, 8901, 8901); }, "4/2", "0/1", 4},
      {[] { return TControllerSaidaVinculos::VincularPedido(241, 8902, 8901); }, "0/1", "4/2", 0},
  };
  for (std::size_t i = 0; i < passos.size(); ++i) {
    EXPECT_TRUE(passos[i].acao()) << i;
    EXPECT_EQ(pedido(8901), passos[i].primeiro) << i;
    EXPECT_EQ(pedido(8902), passos[i].segundo) << i;
    EXPECT_EQ(faturado(), passos[i].orcamento) << i;
    // While either order is served, 8 - 4 = 4 remain on order; with neither served it is 8 again.
    // Moving the item between orders gives 4 back and takes 4, so the figure stays at 4.
    EXPECT_EQ(num("select cast(qtpedido as integer) from produto where cdempresa=1 and cdproduto=8801"),
              passos[i].primeiro == "4/2" || passos[i].segundo == "4/2" ? 4 : 8)
        << i;
  }
}

TEST_F(VinculosSaida, AnOrderLinkCountsTheItemOnItsFirstOrderItemOfTheProduct) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 8801, 'C')");
  exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente) values (1, 8801, 'P8801', 8801)");
  // Two order items hold the same product, and the link is given only the order, so it has to
  // choose between them; 8811 is expected to take the quantity.
  for (int i : {8811, 8812})
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, qtatendida) values (1, :i, 8801, "
         "8801, 10, 0)",
         {{"i", i}});
  exec(::orvane::testkit::comEstoque("update produto set qtpedido=20, qtestoque=50 where cdempresa=1 and cdproduto=8801"));
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem) values (1, 231, 8801, 8801, 4)");
  // The third argument is the invoice's client, compared with the order's: 1 against 8801 is
  // refused, and the message names the order's client.
  EXPECT_EQ(recusa([] { TControllerSaidaVinculos::VincularPedido(231, 8801, 1); }),
            "Pedido P8801 possui o cliente 8801 diferente da nota fiscal");
  EXPECT_TRUE(TControllerSaidaVinculos::VincularPedido(231, 8801, 8801));
  EXPECT_EQ(num("select cast(qtatendida as integer) from itpedido where cditpedido=8811"), 4);
  EXPECT_EQ(num("select cast(qtatendida as integer) from itpedido where cditpedido=8812"), 0);
  // 20 on order less the 4 invoiced.
  EXPECT_EQ(num("select cast(qtpedido as integer) from produto where cdempresa=1 and cdproduto=8801"), 16);
  EXPECT_TRUE(TControllerSaidaVinculos::DesvincularPedido(231));
  EXPECT_EQ(num("select cast(qtatendida as integer) from itpedido where cditpedido=8811"), 0);
  EXPECT_EQ(num("select cast(qtpedido as integer) from produto where cdempresa=1 and cdproduto=8801"), 20);
  // An item of 12 released from an order item of 10: the order item is
  // attended 12 less, the product committed again by the 10 it holds.
  exec("update itpedido set qtatendida=12 where cditpedido=8811");
  exec("update itsaida set qtitem=12, cdpedido=8801, cditpedido=8811, nupedido='P8801' where cditsaida=231");
  // The direct updates above left the product at 20, so the release gives 20 + 10 = 30, not 32,
  // while the order item goes from 12 to 0.
  EXPECT_TRUE(TControllerSaidaVinculos::DesvincularPedido(231));
  EXPECT_EQ(num("select cast(qtatendida as integer) from itpedido where cditpedido=8811"), 0);
  EXPECT_EQ(num("select cast(qtpedido as integer) from produto where cdempresa=1 and cdproduto=8801"), 30);
  // An order number typed on the item names the order but no order item: the
  // link is cleared and no counter moves.
  exec("update itsaida set cdpedido=8801, nupedido='P8801' where cditsaida=231");
  // The result is true although no counter moves, because the typed order number was there to
  // clear. The second call below finds nothing and returns false.
  EXPECT_TRUE(TControllerSaidaVinculos::DesvincularPedido(231));
  EXPECT_EQ(num("select count(*) from itsaida where cditsaida=231 and (nupedido is not null or cdpedido is not null)"), 0);
  EXPECT_EQ(num("select cast(qtatendida as integer) from itpedido where cditpedido=8811"), 0);
  EXPECT_EQ(num("select cast(qtpedido as integer) from produto where cdempresa=1 and cdproduto=8801"), 30);
  EXPECT_FALSE(TControllerSaidaVinculos::DesvincularPedido(231));
}

TEST_F(VinculosSaida, AnOrderItemOfTenWithFourInvoicedGivesSixUnitsAndItsShareOfTheDiscount) {
  platform::db::Dataset item, cab;
  std::vector<platform::db::FieldDef> campos;
  for (const char* c : {"cditpedido", "cdpedido", "cdproduto", "cdunidadecomercial", "cdordproducao"})
    campos.push_back(platform::db::FieldDef::of(c, platform::db::FieldType::Integer));
  for (const char* c : {"qtitem", "vlunitario", "prcomissao", "alicms", "alicmsred", "prmrgvladicionadoicmssubtrib",
                        "alicmssubtrib", "alipi", "qtcomercial", "vlcomercial"})
    campos.push_back(platform::db::FieldDef::of(c, platform::db::FieldType::Double));
  for (const char* c : {"nupedido", "cddigitado", "nuplconta", "nucntcusto", "bocomissao", "nusticms"})
    campos.push_back(platform::db::FieldDef::text(c, 30));
  campos.push_back(platform::db::FieldDef::numeric("vldesconto", 4));
  item.defineFields(campos);
  cab.defineFields({platform::db::FieldDef::text("nuplconta", 30), platform::db::FieldDef::text("nucntcusto", 30)});
  item.open();
  cab.open();
  cab.append();
  // Both datasets need a current row before the call, since it writes to the item and to the
  // header.
  item.append();
  sales::TPedido p;
  p.nupedido = "77";
  sales::TITPedido o;
  o.cditpedido = 1;
  o.cdpedido = 1;
  o.cdproduto = 8801;
  o.cddigitado = "8801";
  o.qtitem = 10;
  o.qtatendida = 4;
  o.vlunitario = C("5");
  o.vldesconto = C("30");
  o.nucntcusto = "1.01";
  TControllerSaidaVinculos::PreencherItemPedido(item, o, p, cab);
  EXPECT_DOUBLE_EQ(item.field("qtitem").asDouble(), 6);
  // The discount follows the open quantity: 30 × 6 / 10 = 18.
  EXPECT_EQ(item.field("vldesconto").asCurrency(), C("18"));
  EXPECT_EQ(item.field("nupedido").asString(), "77");
  // The header row was appended with no cost centre, so this value can only have come from the
  // order item.
  EXPECT_EQ(cab.field("nucntcusto").asString(), "1.01") << "the header takes the item's cost centre";
}

}  // namespace
}  // namespace orvane::invoicingtest
