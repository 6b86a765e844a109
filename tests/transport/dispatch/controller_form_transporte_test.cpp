// The load dispatch form's rules without widgets: its dates, the orders typed
// by number with their products, the products typed by code, the order
// totals and the orders "Gerar todas as Notas Fiscais" takes.
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "transport/dispatch/controller/form_transporte.h"

namespace {

namespace db = orvane::platform::db;
using orvane::core::Currency;
using orvane::core::Date;
using orvane::transport::ConsultasTransporte;
using orvane::transport::TControllerFormTransporte;

// Runs the controller against real datasets and a fake surface. The controller's questions are
// collected in perguntas and answered with aceitar, so a test can check both the wording and the
// effect of either answer.
class FormTransporteTest : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // Statuses 91 and 92 differ in one flag: bogerarsaida is 'N' for 92. Its orders can go on a
    // dispatch but give no invoice.
    exec("insert into stpedido (cdempresa, cdstpedido, nmstpedido, bogerarinfo, bogerarsaida, bogerartransporte) "
         "values (1, 91, 'LIBERADO', 'S', 'S', 'S')");
    exec("insert into stpedido (cdempresa, cdstpedido, nmstpedido, bogerarinfo, bogerarsaida, bogerartransporte) "
         "values (1, 92, 'SEM NOTA', 'S', 'N', 'S')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, 1, 'CLIENTE', 'CLIENTE LTDA')");
    // Only product 10 has a supplier code, and its gross weight of 2.5 makes the weight totals
    // differ from the quantities.
    exec("insert into produto (cdempresa, cdproduto, nmproduto, cdcodfornecedor, psbruto) values "
         "(1, 10, 'CAIXA', 'FORN-10', 2.5)");
    exec("insert into produto (cdempresa, cdproduto, nmproduto, psbruto) values (1, 11, 'SACO', 1)");
    // The controller works on *c, so the queries are created first. LigarCampos comes after the
    // three datasets are open; from then on the tests rely on plain field assignments to set off
    // the rules.
    c = std::make_unique<ConsultasTransporte>();
    ctl = std::make_unique<TControllerFormTransporte>(*c, surface);
    c->qry->open();
    c->pedidos->open();
    c->itens->open();
    ctl->LigarCampos();
    // The lambda reads aceitar when a question is asked, so a test may change the answer halfway
    // through.
    ctl->confirmar = [this](const std::string& t) {
      perguntas.push_back(t);
      return aceitar;
    };
  }
  // The controller goes first because it refers to *c, and both go before the base class ends the
  // session they use.
  void TearDown() override {
    ctl.reset();
    c.reset();
    SessionFixture::TearDown();
  }
  // Order `cd` (number "P" + cd) with two items: 10 units of product 10 with a
  // discount of 10.00 and 5 of product 11, served as given.
  void pedido(int cd, double atendido10, double atendido11, int status = 91) {
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdstpedido, cdcliente) values (1, :c, :n, :s, 1)",
         {{"c", cd}, {"n", "P" + std::to_string(cd)}, {"s", status}});
    // Item codes derive from the order's code, so orders do not collide: order 2 gets items 21 and
    // 22.
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida, "
         "vlunitario, vldesconto) values (1, :i, :c, 10, '10', 10, :a, 3, 10)",
         {{"i", cd * 10 + 1}, {"c", cd}, {"a", atendido10}});
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida, "
         "vlunitario, vldesconto) values (1, :i, :c, 11, '11', 5, :a, 2, 0)",
         {{"i", cd * 10 + 2}, {"c", cd}, {"a", atendido11}});
  }
  // NovoRegistro fills in the new record, so the dataset must already be in insert when it is
  // called.
  void novo() {
    c->qry->append();
    ctl->NovoRegistro();
  }
  // Assigning the number is what makes the controller look the order up and load its items. The
  // row is left unposted, so a caller posts it before adding another.
  void linha(const std::string& numero) {
    c->pedidos->append();
    c->pedidos->field("nupedido").setString(numero);
  }
  // Returns the message of the ValidationError that f raises, or an empty string when f goes
  // through, so expecting "" means the input was accepted. Any other exception passes on and fails
  // the test.
  std::string erro(const std::function<void()>& f) {
    try {
      f();
    } catch (const orvane::core::ValidationError& e) {
      return e.what();
    }
    return {};
  }

  orvane::uitest::FakeSurface surface;
  std::unique_ptr<ConsultasTransporte> c;
  // Declared after c, so that even without TearDown it would be destroyed before the queries it
  // refers to.
  std::unique_ptr<TControllerFormTransporte> ctl;
  std::vector<std::string> perguntas;
  bool aceitar = true;
};

TEST_F(FormTransporteTest, IssueUpToTheFirstDayOfNextMonthAndDepartureNotBeforeIt) {
  novo();
  // The limit is computed from the session's server time, not from the clock of the machine
  // running the test.
  const orvane::core::CivilDateTime h = Date(sessao->serverTimestamp()).civil();
  // December has no month 13: from any day of 12/2024 the limit is 1/1/2025, while from 5/2024 it
  // is 1/6/2024.
  const Date primeiro = h.month == 12 ? Date::fromCivil(h.year + 1, 1, 1) : Date::fromCivil(h.year, h.month + 1, 1);
  db::Dataset& q = *c->qry;
  q.field("dtemissao").setDate(primeiro);
  // Departure on the very day of issue is accepted; only an earlier one is refused.
  q.field("dtsaida").setDate(primeiro);
  EXPECT_EQ(erro([&] { ctl->ConsistirTransporte(); }), "");
  const Date segundo = Date(primeiro.dateTime().addDays(1));
  // Both dates move one day past the limit, so the departure rule stays satisfied and only the
  // issue date can be refused.
  q.field("dtemissao").setDate(segundo);
  q.field("dtsaida").setDate(segundo);
  EXPECT_EQ(erro([&] { ctl->ConsistirTransporte(); }),
            "Data de Emissão inválida!\rDigite uma nota dentro do mês corrente para continuar!");
  // The issue date returns to the last accepted day, which leaves the departure, one day earlier,
  // as the only error.
  q.field("dtemissao").setDate(primeiro);
  q.field("dtsaida").setDate(Date(primeiro.dateTime().addDays(-1)));
  EXPECT_EQ(erro([&] { ctl->ConsistirTransporte(); }),
            "Data de Saída inválida!\rData de Saída não pode ser menor do que a Data de Emissão!");
}

TEST_F(FormTransporteTest, RequiredDatesAndTheCarriersStatus) {
  novo();
  db::Dataset& q = *c->qry;
  // The issue date that NovoRegistro filled in serves as a valid value for every case.
  const Date hoje = q.field("dtemissao").asDate();
  struct Caso {
    const char* vazio;
    const char* mensagem;
  } casos[] = {{"dtemissao", "data de emissao é um campo obrigatório."},
               {"dtsaida", "data de saída é um campo obrigatório."},
               {"hrsaida", "hora da saída é um campo obrigatório."}};
  for (const Caso& k : casos) {
    // All three fields are restored on each pass before one is emptied. Without this, the field
    // emptied by the previous case would still be null and its message could come first.
    q.field("dtemissao").setDate(hoje);
    q.field("dtsaida").setDate(hoje);
    q.field("hrsaida").setValue(orvane::core::Time(sessao->serverTimestamp()));
    q.field(k.vazio).setNull();
    EXPECT_EQ(erro([&] { ctl->ConsistirTransporte(); }), k.mensagem) << k.vazio;
  }
  exec("insert into sttransportadora (cdempresa, cdsttransportadora, nmsttransportadora, bogerarinfo) values "
       "(1, 1, 'ATIVA', 'S')");
  exec("insert into sttransportadora (cdempresa, cdsttransportadora, nmsttransportadora, bogerarinfo) values "
       "(1, 2, 'BLOQUEADA', 'N')");
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, cdsttransportadora) values "
       "(1, 3, 'RAPIDO', 1)");
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, cdsttransportadora) values "
       "(1, 4, 'LENTO', 2)");
  // The assignment itself raises the error; ConsistirTransporte is not needed for the carrier's
  // checks.
  EXPECT_EQ(erro([&] { q.field("cdtransportadora").setInt64(9); }), "Código 9 inexistente na tabela Transportadora");
  // Carrier 4 exists, but its status 2 has bogerarinfo 'N'.
  EXPECT_EQ(erro([&] { q.field("cdtransportadora").setInt64(4); }),
            "Transportadora está no status BLOQUEADA\rque não permite ser inserido no Transporte.");
  q.field("cdtransportadora").setInt64(3);
  // An accepted code also brings the carrier's name into the record.
  EXPECT_EQ(q.field("nmtransportadora").asString(), "RAPIDO");
}

TEST_F(FormTransporteTest, AServedOrderBringsEveryItemAPartlyServedOneItsPendingItems) {
  pedido(1, 10, 5);  // fully served
  pedido(2, 6, 5);   // 4 units of product 10 pending
  novo();
  linha("P1");
  ASSERT_EQ(perguntas.size(), 1u);
  EXPECT_EQ(perguntas[0], "Pedido P1 já foi atendido.\rDeseja inserí-lo assim mesmo?");
  db::Dataset& it = *c->itens;
  // Nothing of P1 is pending, so after the person agrees both items come, product 10 with its full
  // ordered quantity of 10.
  ASSERT_EQ(it.recordCount(), 2);
  it.first();
  EXPECT_DOUBLE_EQ(it.field("qtitem").asDouble(), 10);
  EXPECT_EQ(c->pedidos->field("rzsocial").asString(), "CLIENTE LTDA");

  c->pedidos->post();
  linha("P2");
  // Of product 10, 10 - 6 = 4 units are pending. Product 11 has 5 - 5 = 0 left and brings no row.
  ASSERT_EQ(it.recordCount(), 1);
  EXPECT_DOUBLE_EQ(it.field("qtitem").asDouble(), 4);
  // 10 units with a discount of 10.00 loaded for 4: 4.00.
  EXPECT_EQ(it.field("vldesconto").asCurrency(), Currency::fromUnits(4));
  // The item's total is gross, 4 x 3.00 = 12.00; its discount is not taken off here.
  EXPECT_EQ(it.field("vltotal").asCurrency(), Currency::fromUnits(12));
  // The weight is that of the loaded quantity: 4 x 2.5 = 10.
  EXPECT_DOUBLE_EQ(it.field("psbruto").asDouble(), 10);
  // The order row is net of the discount: 12.00 - 4.00 = 8.00.
  EXPECT_EQ(c->pedidos->field("vltotal").asCurrency(), Currency::fromUnits(8));
  // Deleting the last item zeroes the order row.
  it.deleteRecord();
  EXPECT_TRUE(c->pedidos->field("vltotal").asCurrency().isZero());
  EXPECT_DOUBLE_EQ(c->pedidos->field("psbruto").asDouble(), 0);

  // An order the person does not take stays without its data.
  aceitar = false;
  c->pedidos->post();
  linha("P1");
  EXPECT_EQ(c->pedidos->field("cdpedido").asInteger(), 0);
  // Unlike a declined order, an unknown number raises an error in the assignment.
  EXPECT_EQ(erro([&] { c->pedidos->field("nupedido").setString("P9"); }), "Código P9 inexistente na tabela Pedido");
}

TEST_F(FormTransporteTest, ASupplierCodeFindsItsProductInTheOrder) {
  pedido(2, 6, 5);
  novo();
  linha("P2");
  c->pedidos->post();
  db::Dataset& it = *c->itens;
  // The current order row is still P2, and the new item belongs to it.
  it.append();
  // The order's item was entered as '10'; FORN-10 is found only through the supplier code in the
  // product's own record.
  it.field("cddigitado").setString("FORN-10");
  EXPECT_EQ(it.field("cdproduto").asInteger(), 10);
  // The typed line is offered the pending 4 units, not the ordered 10, although the line loaded
  // with the order already carries the same 4.
  EXPECT_DOUBLE_EQ(it.field("qtitem").asDouble(), 4);
  EXPECT_EQ(it.field("vlunitario").asCurrency(), Currency::fromUnits(3));
  EXPECT_EQ(erro([&] { it.field("cddigitado").setString("XYZ"); }), "Codigo XYZ inexistente no pedido P2!");
}

TEST_F(FormTransporteTest, InvoicesAreMadeOfOrdersNotInvoicedWhoseStatusAllowsThem) {
  pedido(1, 0, 0);
  pedido(2, 0, 0, 92);  // its status gives no invoice
  pedido(3, 0, 0);      // already invoiced on this dispatch
  novo();
  for (const char* n : {"P1", "P2", "P3"}) {
    linha(n);
    c->pedidos->post();
  }
  // The dispatch is posted before its code is read, because the invoice inserted below has to
  // refer to it.
  c->qry->post();
  const std::int32_t cdtransporte = c->qry->field("cdtransporte").asInteger();
  exec("insert into saida (cdempresa, cdsaida, nusaida, cdtransporte) values (1, 700, 55, :t)", {{"t", cdtransporte}});
  // One invoice item naming order 3 is enough to make that order count as invoiced on this
  // dispatch.
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdpedido) values (1, 701, 700, 3)");
  // PedidosParaNota returns the codes of the dispatch's order rows, not those of the orders, so
  // the expected one is looked up through order 1.
  std::vector<std::int32_t> esperado;
  for (c->pedidos->first(); !c->pedidos->eof(); c->pedidos->next())
    if (c->pedidos->field("cdpedido").asInteger() == 1) esperado.push_back(c->pedidos->field("cdittransporte").asInteger());
  EXPECT_EQ(ctl->PedidosParaNota(), esperado);
  EXPECT_EQ(TControllerFormTransporte::nusaida(cdtransporte, 3), "55");
  c->pedidos->first();
  // ConsistirPedidoNota judges the current order row, so the dataset is moved to order 2 first.
  c->pedidos->locate("cdpedido", orvane::core::Value(std::int32_t{2}));
  std::string cliente;
  std::int32_t condpagto = 0;
  EXPECT_EQ(erro([&] { ctl->ConsistirPedidoNota(cliente, condpagto); }),
            "Pedido P2 não pode ser utilizado na Nota Fiscal.\rPedido se encontra no status SEM NOTA.\rDigite outro "
            "número de pedido.");
}

}  // namespace
