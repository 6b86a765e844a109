// The sales-order form offscreen over a real database copy: the save's
// refusals in their order with their texts (no items, delivery before
// emission, credit limit, the customer's discounts, payment lines rebuilt or
// refused, a medicine's lots), "Nº dias", a failure inside the apply leaving
// the stored order and the counters as they were, the counters against their
// recomputation, the screen by order type and the menu entry.
#include "tests/sales/orders/view_pedido_fixture.h"
#include "tests/ui/foto.h"

#include "sales/orders/controller/impressao_pedido.h"
#include "sales/orders/model/pedido.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

namespace db = orvane::platform::db;
using orvane::core::Date;
using orvane::pedidotest::FormularioPedido;
using orvane::sales::view::TfrmPedido;
using State = db::Dataset::State;

// One form runs through every refusal, so each step repairs only the cause just reported and the
// next salvar has to stop at the following check. salvar hands back the text shown, and an empty
// string means the order was saved.
TEST_F(FormularioPedido, EachRefusalOfTheSaveSpeaksInItsOrderAndKeepsTheOrderUnsaved) {
  TfrmPedido form;
  form.show();
  novo(form);
  EXPECT_EQ(salvar(form), "Preenchimento dos produtos do Pedido Venda obrigatório!");
  EXPECT_EQ(form.qry().state(), State::Insert);

  // Two units of product 1 make an order of 100, which the 90.0000 after a 10 % discount at the
  // end confirms.
  item(form, "1", 2);
  // One day before the emission date is the smallest breach; the same day, set after the refusal,
  // is accepted because only an earlier date is refused.
  form.qry().field("dtprventrega").setDate(Date::fromCivil(2025, 12, 31));
  EXPECT_EQ(salvar(form),
            "Data de previsão de entrega 31/12/2025 não pode ser menor do que a data de emissão 01/01/2026.");
  form.qry().field("dtprventrega").setDate(Date::fromCivil(2026, 1, 1));

  // The customer's agreed discount, then its maximum.
  exec("update cliente set prdescontoacordo=5, prdescontomaximo=10 where cdcliente=1");
  // 6 lies above the agreed 5 but below the maximum 10, so only the agreed discount can refuse it.
  form.qry().field("prdesconto").setDouble(6);
  EXPECT_EQ(salvar(form), "A % de desconto do pedido é maior do que a % de desconto de acordo (5) do cliente.");
  // An agreed discount of zero means there is none to respect. Left at 5, it would still apply to
  // the 11 tried next and to the 10 that has to pass.
  exec("update cliente set prdescontoacordo=0 where cdcliente=1");
  form.qry().field("prdesconto").setDouble(11);
  EXPECT_EQ(salvar(form), "A % de desconto do pedido é maior do que a % de desconto máximo (10) do cliente.");
  EXPECT_TRUE(form.qry().editing()) << "the header posted before its first item stays in edit";
  // The refused saves leave the table empty even though the header and its item are already posted
  // in the form's datasets.
  EXPECT_EQ(getInt("select count(*) from pedido"), 0);
  // A rate equal to the maximum passes: 10 is not above 10, and 100 less 10 % is stored as
  // 90.0000.
  form.qry().field("prdesconto").setDouble(10);
  EXPECT_EQ(salvar(form), "");
  EXPECT_EQ(form.qry().state(), State::Browse);
  EXPECT_EQ(getInt("select count(*) from pedido"), 1);
  EXPECT_EQ(getStr("select cast(vltotal as varchar(20)) from pedido"), "90.0000");
}

// The closing date and the header fields the order type requires refuse the
// save in their own words, before anything is written.
TEST_F(FormularioPedido, TheClosingDateAndTheFieldsTheTypeRequiresRefuseTheSave) {
  // tipo is a fragment of a SET clause pasted into the update of the order type. The row with an
  // empty one demands no field and fails by its closing date instead.
  struct Caso {
    const char* tipo;
    bool fechamento;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"", true, "Data de fechamento não pode ser menor do que a data de emissão."},
      {"botransportadoraobrigatorio='S'", false, "transportadora é um campo obrigatório."},
      {"bofrete='S', botpfreteobrigatorio='S'", false, "Tipo de frete é um campo obrigatório."},
      {"borepresentante='S', borepresentanteobrigatorio='S'", false, "Representante é um campo obrigatório."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    // The database outlives each pass of the loop, so the three obligations are switched off
    // first. Otherwise the carrier demanded by the second row would still be demanded in the third
    // and could answer in place of the freight type.
    exec("update tppedido set botransportadoraobrigatorio='N', botpfreteobrigatorio='N', "
         "borepresentanteobrigatorio='N' where cdempresa=1");
    // The type is changed before the form is built, so nothing the form reads can predate the
    // setting under test.
    if (*c.tipo) exec(std::string("update tppedido set ") + c.tipo + " where cdempresa=1");
    TfrmPedido form;
    form.show();
    novo(form);
    item(form, "1", 2);
    // The closing date falls one day before the emission date of 01/01/2026.
    if (c.fechamento) form.qry().field("dtfechamento").setDate(Date::fromCivil(2025, 12, 31));
    EXPECT_EQ(salvar(form), c.mensagem);
    EXPECT_EQ(getInt("select count(*) from pedido"), 0);
  }
}

// The price list's limits of a product: the first of its lines whose limit is
// below the item's rate refuses it, whatever a later line allows.
TEST_F(FormularioPedido, AnItemDiscountAboveTheFirstLimitOfThePriceListIsRefused) {
  exec("insert into listapreco (cdempresa, cdlistapreco, nmlistapreco) values (1, 1, 'LISTA')");
  // Product 1 has two lines in the list: 1 to 10 units with a limit of 5 %, and 11 to 100 units
  // with a limit of 10 %. The item's 8 % is above the first and below the second, so a check that
  // took the most generous limit would let it through.
  exec("insert into itlistapreco (cdempresa, cditlistapreco, cdlistapreco, cdproduto, vlvenda, prdescontomaximo, "
       "qtiteminicial, qtitemfinal) values (1, 1, 1, 1, 50, 5, 1, 10)");
  exec("insert into itlistapreco (cdempresa, cditlistapreco, cdlistapreco, cdproduto, vlvenda, prdescontomaximo, "
       "qtiteminicial, qtitemfinal) values (1, 2, 1, 1, 45, 10, 11, 100)");
  TfrmPedido form;
  form.show();
  novo(form);
  form.qry().field("cdlistapreco").setInt64(1);
  // The header is set to discounts by item before the line receives its own rate.
  form.qry().field("bodescontoitem").setString("S");
  item(form, "1", 2);
  db::Query& i = form.qryitpedido();
  i.edit();
  i.field("prdesconto").setDouble(8);
  i.post();
  // The list's minimum comes first.
  exec("update listapreco set vlminimo=1000 where cdlistapreco=1");
  // The item's 8 % is already too high at this point, so getting the text about the minimum proves
  // that the list's minimum is checked before the product limits. The beginning and the end of the
  // text are compared separately, which leaves the order's amount between them open.
  const std::string minimo = salvar(form);
  EXPECT_EQ(minimo.rfind("Valor do pedido (R$ ", 0), 0u) << minimo;
  EXPECT_NE(minimo.find(") não pode ser menor que o valor mínimo R$ 1.000,00 da lista de preço."), std::string::npos)
      << minimo;
  // A minimum of zero lifts that check, and the same unchanged order now reaches the product
  // limit.
  exec("update listapreco set vlminimo=0 where cdlistapreco=1");
  EXPECT_EQ(salvar(form),
            "Produto 1 - PRODUTO 1\restá com a % de desconto acima do desconto máximo (5)\rda lista de "
            "preco 1 - LISTA.");
  EXPECT_EQ(getInt("select count(*) from pedido"), 0);
  // The rate is brought down to exactly the first limit; 5 is not above 5, so the order is saved.
  i.edit();
  i.field("prdesconto").setDouble(5);
  i.post();
  EXPECT_EQ(salvar(form), "");
  EXPECT_EQ(getInt("select count(*) from pedido"), 1);
}

// A representative with price lists of its own sells only by them.
TEST_F(FormularioPedido, ARepresentativeSellsOnlyByItsOwnPriceLists) {
  // The representative below refers to status 1, so the status row goes in first.
  exec("insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
       "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) values "
       "(1, 1, 'ATIVO', 0, 'S', 'S', 'S', 'S', 'S', 'S', 'S')");
  exec("insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante, prcomissao) "
       "values (1, 1, 1, 'REPRESENTANTE', 2.5)");
  // Both lists sell product 1 at 50, so nothing but the representative's permission tells them
  // apart.
  for (int l : {1, 2}) {
    exec("insert into listapreco (cdempresa, cdlistapreco, nmlistapreco) values (1, " + std::to_string(l) +
         ", 'LISTA " + std::to_string(l) + "')");
    exec("insert into itlistapreco (cdempresa, cditlistapreco, cdlistapreco, cdproduto, vlvenda) values (1, " +
         std::to_string(l) + ", " + std::to_string(l) + ", 1, 50)");
  }
  // The representative is tied to list 2 alone, which makes list 1 the forbidden one.
  exec("insert into representantelistapreco (cdempresa, cdrepresentantelistapreco, cdrepresentante, cdlistapreco) "
       "values (1, 1, 1, 2)");
  TfrmPedido form;
  form.show();
  novo(form);
  form.qry().field("cdrepresentante").setInt64(1);
  form.qry().field("cdlistapreco").setInt64(1);
  item(form, "1", 2);
  EXPECT_EQ(salvar(form), "A lista preço LISTA 1 não é permitido para o representante REPRESENTANTE.");
  EXPECT_EQ(getInt("select count(*) from pedido"), 0);
  // Only the list on the header changes; the form, the item and the representative stay, so the
  // earlier refusal came from the list.
  form.qry().field("cdlistapreco").setInt64(2);
  EXPECT_EQ(salvar(form), "");
  EXPECT_EQ(getInt("select count(*) from pedido where cdlistapreco=2 and cdrepresentante=1"), 1);
}

// The limit is 1000 and 800 is already used, which leaves 200. Product 2 costs 200.01, so 800 +
// 200.01 = 1000.01 is refused; with the price at 200.00 the sum is exactly 1000.00 and the order
// is saved.
TEST_F(FormularioPedido, TheCreditLimitRefusesOneCentAboveWhatIsLeft) {
  exec("update cliente set vllimite=1000 where cdcliente=1");
  // The payment terms a new order gets here are marked for the credit limit before the form opens.
  exec("update condpagto set bolimitecredito='S' where cdcondpagto=1");
  // This open title of 800 is the used part that the refusal quotes.
  exec("insert into duplicata (cdempresa, cdduplicata, cdcliente, cdstduplicata, vlduplicata) values (1, 1, 1, 1, 800)");
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "2", 1);
  EXPECT_EQ(salvar(form),
            "Valor excede o límite de crédito do cliente disponível.\rLímite de crédito do cliente R$ 1.000,00.\r"
            "Límite usado R$ 800,00 + valor do pedido 200,01 = 1.000,01.");
  // The header is set to discounts by item before the line's price is typed over, as in the price
  // list test.
  form.qry().field("bodescontoitem").setString("S");
  form.qryitpedido().edit();
  form.qryitpedido().field("vlunitario").setCurrency(orvane::core::Currency::fromDouble(200.00));
  form.qryitpedido().post();
  EXPECT_EQ(salvar(form), "");
  EXPECT_EQ(form.qry().state(), State::Browse);
}

// The payment terms' minimum, then the customer's own list of payment terms:
// each refuses the save with its text and the order stays unsaved.
// A purchase-order number the order type keeps unique is refused when another
// order holds it, on its header or an item, also when the order saved again
// holds it itself and has the lower code.
TEST_F(FormularioPedido, AUniquePurchaseOrderNumberHeldByAnotherOrderIsRefused) {
  // Writes one order with purchase-order number OC-1 on a form of its own, with the type's
  // uniqueness switched on or off beforehand, and compares the outcome of the save with the
  // expected text.
  auto pedido = [&](bool unico, const char* esperado) {
    exec(std::string("update tppedido set boordcompraunico='") + (unico ? "S" : "N") + "' where cdempresa=1");
    TfrmPedido form;
    form.show();
    novo(form);
    form.qry().field("nucotacao").setString("OC-1");
    item(form, "1", 1);
    EXPECT_EQ(salvar(form), esperado);
  };
  pedido(true, "");
  // The order written first has the lowest code and is the one saved again below. A search that
  // took the first holder by code would meet this very order and miss the other.
  const std::int64_t primeiro = getInt("select min(cdpedido) from pedido");
  // Another order takes the number where the type did not keep it unique.
  pedido(false, "");
  // The rest makes sense only with two holders of the number, so the test stops here if the second
  // order was not stored.
  ASSERT_EQ(getInt("select count(*) from pedido where nucotacao='OC-1'"), 2);
  // The refusal must name the other order, so its number is read from the table. A check that
  // matched the saved order against itself would give a different text.
  const std::string segundo = getStr("select nupedido from pedido where cdpedido<>" + std::to_string(primeiro));
  const std::string recusa = "Número de cotação OC-1 repetido no pedido " + segundo + ".";
  // The first order saved again, the number on its header or on an item only.
  for (const char* onde : {"pedido", "itpedido"}) {
    SCOPED_TRACE(onde);
    // The second pass clears the number from the other order's header. The refusal, which still
    // has to name that order, can then come only from its item.
    if (std::string(onde) == "itpedido")
      exec("update pedido set nucotacao=null where cdpedido<>" + std::to_string(primeiro));
    // The second call of the helper left the uniqueness off, so it is switched on again before the
    // stored order is edited.
    exec("update tppedido set boordcompraunico='S' where cdempresa=1");
    TfrmPedido form;
    form.show();
    ASSERT_TRUE(form.Abrir(primeiro));
    executar(form, "acteditar");
    // If the form did not enter edit mode, the last message shown to the user is printed as the
    // reason.
    ASSERT_TRUE(form.qry().editing()) << ultima();
    EXPECT_EQ(salvar(form), recusa);
    // Drops the refused edit, so the next pass opens the stored order afresh.
    executar(form, "actcancelar");
  }
}

// The order of one product 2 is worth 200.01, below the terms' minimum of 300. Once the minimum is
// zero, the same unsaved order meets the customer's list of terms.
TEST_F(FormularioPedido, TheTermsMinimumAndTheCustomersTermsRefuseTheSave) {
  exec("update condpagto set vlminimo=300 where cdcondpagto=1");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto, bosaida) values "
       "(1, 2, 'PRAZO', 1, 'S')");
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "2", 1);
  EXPECT_EQ(salvar(form),
            "Valor do pedido (R$ 200,01) não pode ser menor que o valor mínimo R$ 300,00 da condição de pagamento.");
  exec("update condpagto set vlminimo=0 where cdcondpagto=1");
  // A single row is enough to restrict the customer: with terms 2 as the only permitted ones,
  // terms 1 of the order are refused. Before this row existed, the customer had no such
  // restriction.
  exec("insert into clientecondpagto (cdempresa, cdclientecondpagto, cdcliente, cdcondpagto) values (1, 1, 1, 2)");
  EXPECT_EQ(salvar(form), "A condição de pagamento A VISTA não é permitido para o cliente CLIENTE UM.");
  EXPECT_EQ(getInt("select count(*) from pedido"), 0);
  // Pointing that same row at terms 1 makes the order's terms permitted, and the save goes through
  // without touching the form.
  exec("update clientecondpagto set cdcondpagto=1 where cdclientecondpagto=1");
  EXPECT_EQ(salvar(form), "");
  EXPECT_EQ(getInt("select count(*) from pedido"), 1);
}

TEST_F(FormularioPedido, PaymentLinesAreRebuiltFromTheTermsUnlessTypedByHand) {
  TfrmPedido form;
  form.show();
  // The manual pass comes first and is cancelled unsaved, so the sum over the whole payment table
  // in the second pass covers a single order.
  for (const bool manual : {true, false}) {
    novo(form);
    item(form, "1", 2);
    form.qry().field("botpagmanual").setString(manual ? "S" : "N");
    db::Query& pg = form.qrypedidotpag();
    pg.append();
    pg.field("cdtpag").setInt64(1);
    pg.field("vlpedidotpag").setCurrency(orvane::core::Currency::fromDouble(90));
    pg.post();
    if (manual) {
      EXPECT_EQ(salvar(form), "Valor do Pagamento não pode ser menor do que o valor do Pedido.");
      EXPECT_TRUE(form.qry().editing());
      person.answer(orvane::core::ButtonYes);
      executar(form, "actcancelar");
    } else {
      EXPECT_EQ(salvar(form), "");
      // The stored lines are worth reading only after a completed save, so a form still in edit
      // ends the test here.
      ASSERT_EQ(form.qry().state(), State::Browse);
      EXPECT_EQ(getStr("select cast(sum(vlpedidotpag) as varchar(20)) from pedidotpag"), "100.0000");
    }
  }
}

TEST_F(FormularioPedido, AMedicineWhoseLotsDoNotAddUpIsToldAndNotSaved) {
  // The lot holds 10 units, far more than the 2 sold, so a shortage of stock cannot be what stops
  // the save.
  exec(::orvane::testkit::comEstoque("insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque) values (1, 1, 3, 'L1', 10)"));
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "1", 1);
  // Qt reports a widget as visible only when its parents are shown too, so this check and the next
  // depend on the earlier form.show().
  EXPECT_FALSE(form.findChild<QWidget*>("tbvitlotepedido")->isVisible()) << "no lots for other products";
  // The medicine becomes the current item, which brings up the lot grid; the lot appended below
  // therefore belongs to this line.
  item(form, "3", 2);
  EXPECT_TRUE(form.findChild<QWidget*>("tbvitlotepedido")->isVisible());
  db::Query& l = form.qryitlotepedido();
  l.append();
  l.field("cditlote").setInt64(1);
  l.field("nulote").setString("L1");
  // The lot covers 1.5 of the 2 units. The text must show both amounts, so the missing half unit
  // is not rounded away.
  l.field("qtitem").setDouble(1.5);
  l.post();
  EXPECT_EQ(salvar(form), "O produto 3 - REMEDIO\restá com a quantidade (2) divergente do lote (1.5).");
  EXPECT_TRUE(form.qry().editing());
  EXPECT_EQ(getInt("select count(*) from pedido"), 0);
}

// Both directions count from the emission date 01/01/2026: 30 days give 31/01/2026, and a delivery
// on 11/01/2026 gives 10 days.
TEST_F(FormularioPedido, DaysSetTheDeliveryDateAndTheDeliveryDateSetsTheDays) {
  TfrmPedido form;
  form.show();
  novo(form);
  form.qry().field("nudias").setInt64(30);
  // The value goes in through the dataset and not through the edit control, so the test calls the
  // rule itself. The same holds for the delivery date below.
  form.regras().SairNudias();
  EXPECT_EQ(form.qry().field("dtprventrega").asDate(), Date::fromCivil(2026, 1, 31));
  form.qry().field("dtprventrega").setDate(Date::fromCivil(2026, 1, 11));
  form.regras().SairEntrega();
  EXPECT_EQ(form.qry().field("nudias").asInt64(), 10);
}

TEST_F(FormularioPedido, AFailureWhileTheCountersMoveLeavesTheStoredOrderAndTheCountersAsTheyWere) {
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "1", 2);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = form.qry().field("cdpedido").asInt64();
  // The counter starts from the 2 units just saved, which is the value the failed save must leave
  // behind.
  EXPECT_EQ(contador("qtpedido", 1), 2);

  // The trigger makes any update of a product fail, so the save breaks when it moves the product's
  // counters. SET TERM changes the statement terminator meanwhile, because the semicolon inside
  // the trigger body would otherwise end the CREATE too early.
  script("create exception e_falha 'falha nos contadores';\n"
         "set term ^;\ncreate trigger tr_falha for produto before update as begin exception e_falha; end^\n"
         "set term ;^\n");
  executar(form, "acteditar");
  ASSERT_EQ(form.qry().state(), State::Edit) << ultima();
  form.qryitpedido().first();
  form.qryitpedido().edit();
  form.qryitpedido().field("qtitem").setDouble(5);
  form.qryitpedido().post();
  // The exception's text is only searched for, since the database may put its own wording around
  // it.
  EXPECT_NE(salvar(form).find("falha nos contadores"), std::string::npos);
  EXPECT_EQ(form.qry().state(), State::Edit) << "the edits stay";
  EXPECT_EQ(form.qryitpedido().field("qtitem").asDouble(), 5);
  // The form still shows 5 while the table still has 2: the item written by the failed save was
  // rolled back together with the counters, and only the user's edit survives.
  EXPECT_EQ(getInt("select cast(qtitem as integer) from itpedido where cdpedido=:c", {{"c", cd}}), 2);
  EXPECT_EQ(contador("qtpedido", 1), 2);

  // Without the trigger the same pending edit is saved again with no retyping. The counter goes
  // from 2 to 5, so the difference of 3 is applied exactly once; adding the full new quantity
  // would give 7.
  script("drop trigger tr_falha;\n");
  EXPECT_EQ(salvar(form), "");
  EXPECT_EQ(contador("qtpedido", 1), 5);
}

// The first order holds 3 of product 1 and 1 of product 2. The second starts with 4 of product 1,
// swaps that line for 2 of product 2 and is then deleted, so new, removed and added items and a
// whole deletion all move the counters. What remains is the first order, hence 3 for product 1.
TEST_F(FormularioPedido, AfterOrdersWrittenOnTheFormTheCountersEqualTheirRecomputation) {
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "1", 3);
  item(form, "2", 1);
  ASSERT_EQ(salvar(form), "");
  novo(form);
  item(form, "1", 4);
  ASSERT_EQ(salvar(form), "");
  executar(form, "acteditar");
  // Moves to the second order's only line, the 4 units of product 1, so that this is the line
  // deleted.
  form.qryitpedido().first();
  form.qryitpedido().deleteRecord();
  item(form, "2", 2);
  ASSERT_EQ(salvar(form), "");
  // The answer to the question about deleting has to be ready before the action runs.
  person.answer(orvane::core::ButtonYes);
  executar(form, "actexcluir");

  // The values reached step by step are copied before ajustarqtpedido rewrites the counters; read
  // afterwards, they would only be compared with themselves.
  const double antes[] = {contador("qtpedido", 1), contador("qtdisponivel", 1), contador("qtpedido", 2),
                          contador("qtdisponivel", 2)};
  EXPECT_EQ(antes[0], 3);
  EXPECT_EQ(getInt("select count(*) from itpedido where cdpedido=2"), 0) << "the deleted order's items go with it";
  orvane::sales::TModelPedido::ajustarqtpedido();
  EXPECT_EQ(contador("qtpedido", 1), antes[0]);
  EXPECT_EQ(contador("qtdisponivel", 1), antes[1]);
  EXPECT_EQ(contador("qtpedido", 2), antes[2]);
  EXPECT_EQ(contador("qtdisponivel", 2), antes[3]);
}

// The order type against the controls it shows: the edge cases of the
// screen configuration.
TEST_F(FormularioPedido, TheOrderTypeShowsWhatItsFlagsAndTheCompanyAllow) {
  // The company's settings are in place before the form is built: no representatives, and its own
  // title for the drawing column.
  exec("update empresa set borepresentante='N', dsitpedidodesenho='PROJETO' where cdempresa=1");
  // Type 2 asks for the species and the representative, yet has no carrier and the company uses no
  // representatives, so both must stay hidden in spite of their flags. Type 3 has the carrier and
  // no freight.
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, bopaciente, boprofissional, botransportadora, "
       "boespecie, borepresentante, bofrete, boipi) values (1, 2, 'CLINICA', 'S', 'N', 'N', 'S', 'S', 'S', 'N')");
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, botransportadora, boespecie, bofrete, boipi) values "
       "(1, 3, 'ENTREGA', 'S', 'S', 'N', 'S')");
  TfrmPedido form;
  form.show();
  auto& tela = form.tela();
  struct Caso {
    int tipo;
    const char* controle;
    bool visivel;
  };
  const Caso casos[] = {
      {2, "tbsPaciente", false},        // patient without professional keeps the tab hidden
      {2, "edtcdpaciente", true},
      {2, "lblboapto", true},           // the patient's "Situação" with its caption
      {3, "lblboapto", false},
      {2, "edtdsespecie", false},       // no carrier: no species, whatever boespecie says
      {2, "cbxcdtpespecie", false},
      {2, "cbxcdrepresentante", false},  // the company does not use representatives
      {2, "edtvlfrete", true},
      {3, "cbxcdtpespecie", true},
      {3, "edtdsespecie", false},
      {3, "edtvlfrete", false},
  };
  for (const Caso& c : casos) {
    // The types alternate on a single form, so a control shown for one type must also disappear
    // for the next: lblboapto appears under type 2 and has to go under type 3.
    form.regras().setrecord(c.tipo);
    EXPECT_EQ(tela.isVisible(c.controle), c.visivel) << "type " << c.tipo << " " << c.controle;
  }
  auto* situacao = form.findChild<QLabel*>("lblboapto");
  ASSERT_NE(situacao, nullptr);
  EXPECT_EQ(situacao->text(), QString::fromUtf8("Situação"));
  // Unlike type 2, type 5 has both the patient and the professional, the pair the patient tab
  // needs to be shown.
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, bopaciente, boprofissional) values "
       "(1, 5, 'CONSULTA', 'S', 'S')");
  form.regras().setrecord(5);
  // The page holding the patient's control is brought to the front first, otherwise the picture
  // would show whichever page was current.
  orvane::uitest::mostrarPaginaDe(form.findChild<QWidget*>("edtcdpaciente"));
  orvane::uitest::fotografar(form, "pedido-paciente");
  // Tells whether the grid column with this key is visible; a key the grid does not have also
  // counts as not visible.
  auto coluna = [&](const char* n) {
    for (const auto& col : form.tbv().columns())
      if (col.key() == n) return col.visible;
    return false;
  };
  // The column follows the type's boipi: 'N' in type 2 hides it, 'S' in type 3 shows it again.
  form.regras().setrecord(2);
  EXPECT_FALSE(coluna("alipi"));
  form.regras().setrecord(3);
  EXPECT_TRUE(coluna("alipi"));
  // Code 0 leaves the screen as it was.
  form.regras().setrecord(0);
  EXPECT_TRUE(coluna("alipi"));
  EXPECT_TRUE(tela.isVisible("cbxcdtpespecie"));
  // The company's own name of the drawing column.
  std::string titulo;
  for (const auto& col : form.tbv().columns())
    if (col.key() == "dsdesenho") titulo = col.caption;
  EXPECT_EQ(titulo, "PROJETO");
  // The totals panel shows the net weight under its caption as stored.
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, botransportadora, bopsbruto, bopsliquido) values "
       "(1, 4, 'PESADO', 'S', 'S', 'S')");
  form.regras().setrecord(4);
  EXPECT_TRUE(tela.isVisible("edtpsliquido"));
  EXPECT_EQ(tela.text("lblpsliquido"), "Peso Líqudio");
  orvane::uitest::fotografar(form, "pedido-totais");
}

// The report runner is replaced by one that records its requests, so nothing is printed or sent.
// The form's three actions fill positions 0 to 2 and the two direct calls positions 3 and 4.
TEST_F(FormularioPedido, PrintsAndEMailsHandTheirRequestToTheReportRunner) {
  exec("update cliente set email='um@cliente.test' where cdcliente=1");
  // The copy address, title and subject belong to the order type and must arrive unchanged in the
  // e-mail request; the main recipient comes from the customer.
  exec("update tppedido set boreportmodotexto2='S', boreportvenda='S', boreportorcamento='S', "
       "emailcopia='copia@loja.test', dstituloemail='Pedido', dsassuntoemail='Seu pedido' "
       "where cdtppedido=1");
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "1", 1);
  ASSERT_EQ(salvar(form), "");
  // An empty function removes the runner, and printing then ends in a message to the user.
  orvane::sales::registrarExecutorRelatorio({});
  executar(form, "actimprimirpedidovenda");
  EXPECT_EQ(ultima(), "A impressão não está disponível.");
  std::vector<orvane::reports::TParamReport> pedidos;
  // The runner keeps a copy of each request and answers true, as if the report had come out. It
  // refers to the local vector, so it must be unregistered before the test ends.
  orvane::sales::registrarExecutorRelatorio([&](const orvane::reports::TParamReport& p) {
    pedidos.push_back(p);
    return true;
  });
  executar(form, "actimprimirmodotexto2");
  executar(form, "actimprimirpedidovenda");
  executar(form, "actemailorcamento");
  // The order search's prints: one order each, the preview as chosen.
  EXPECT_TRUE(orvane::sales::ImprimirPedido(550, 7, false));
  EXPECT_TRUE(orvane::sales::ImprimirPedido(333, 7, true));
  orvane::sales::registrarExecutorRelatorio({});
  // With the runner removed again, the call returns false and adds nothing, which is why the count
  // below stays at five.
  EXPECT_FALSE(orvane::sales::ImprimirPedido(309, 7, true));
  EXPECT_EQ(ultima(), "A impressão não está disponível.");
  // The positions are read by index from here on, so a wrong count has to stop the test first.
  ASSERT_EQ(pedidos.size(), 5u);
  // Requests come in two shapes: report 550 gets a complete where clause, while 309 and 333 get
  // the bare order code in sqlwhere and the company in sqlwhere2.
  EXPECT_EQ(pedidos[3].sqlwhere, "where pedido.cdempresa=1 and pedido.cdpedido=7");
  EXPECT_FALSE(pedidos[3].bomostrarpreview);
  EXPECT_EQ(pedidos[4].cdreport, 333);
  EXPECT_EQ(pedidos[4].sqlwhere, "7");
  EXPECT_EQ(pedidos[4].sqlwhere2, "1");
  EXPECT_TRUE(pedidos[4].bomostrarpreview);
  EXPECT_EQ(pedidos[0].cdreport, 550);
  EXPECT_EQ(pedidos[0].sqlwhere, "where pedido.cdempresa=1 and pedido.cdpedido=1");
  EXPECT_EQ(pedidos[1].cdreport, 309);
  EXPECT_EQ(pedidos[1].sqlwhere, "1");
  EXPECT_EQ(pedidos[1].sqlwhere2, "1");
  // An empty dssaida marks an ordinary print; the e-mail request carries "email" there.
  EXPECT_TRUE(pedidos[1].dssaida.empty());
  EXPECT_EQ(pedidos[2].cdreport, 303);
  EXPECT_EQ(pedidos[2].dssaida, "email");
  EXPECT_EQ(pedidos[2].email, "um@cliente.test");
  EXPECT_EQ(pedidos[2].listaemail, "copia@loja.test");
  EXPECT_EQ(pedidos[2].dstitulo, "Pedido");
  EXPECT_EQ(pedidos[2].dsassunto, "Seu pedido");
}

TEST_F(FormularioPedido, DistributingIsRefusedAndCreatesNothing) {
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "1", 1);
  ASSERT_EQ(salvar(form), "");
  // The messages are counted beforehand because only the appearance of a refusal matters here, not
  // its text.
  const std::size_t antes = person.messages().size();
  executar(form, "actDistribuir");
  EXPECT_GT(person.messages().size(), antes) << "the refusal is shown";
  EXPECT_EQ(getInt("select count(*) from saida"), 0);
}

// The texts of the record bar of a form, as the person reads them.
std::vector<std::string> textosDaBarra(QWidget& form) {
  // The record bar is recognised by holding the actnovo action, since a form can have several
  // toolbars. Its texts are returned in the order of the bar; with no such bar the list is empty.
  QAction* novo = form.findChild<QAction*>("actnovo");
  for (QToolBar* t : form.findChildren<QToolBar*>()) {
    if (!t->actions().contains(novo)) continue;
    std::vector<std::string> textos;
    for (QAction* a : t->actions()) {
      // Separators and hidden actions are left out, as the person does not see them.
      if (a->isSeparator() || !a->isVisible()) continue;
      QString texto = a->text();
      // An action without a text of its own takes the one of its button, as can happen with a
      // button placed on the bar as a widget.
      if (auto* b = qobject_cast<QToolButton*>(t->widgetForAction(a)); texto.isEmpty() && b) texto = b->text();
      // The mnemonic marks are removed, so "&Novo" is read as "Novo".
      textos.push_back(texto.remove(QLatin1Char('&')).toStdString());
    }
    return textos;
  }
  return {};
}

TEST_F(FormularioPedido, TheMenuEntryAndTheOpenerReachTheForm) {
  // The registration goes beyond this test, which is why the form registrations are cleared at the
  // end.
  orvane::sales::view::registerForms();
  EXPECT_TRUE(orvane::app::ActionCatalogue::instance().isBuilt("actPedido"));
  const auto* r = orvane::app::view::moduleForm("actPedido");
  ASSERT_NE(r, nullptr);
  // The form is created without a parent, so no other widget would delete it and the unique_ptr
  // has to own it.
  std::unique_ptr<QWidget> w(r->criar(nullptr));
  EXPECT_EQ(w->objectName().toStdString(), "frmpedido");
  EXPECT_NE(orvane::app::ActionCatalogue::instance().opener("pedido"), nullptr);
  // The "Registro" menu holds the form's own record actions and "Gerar Nota",
  // so their enabling follows the record's state.
  auto* barra = w->findChild<QMenuBar*>("mnupedido");
  ASSERT_NE(barra, nullptr);
  ASSERT_EQ(barra->actions().size(), 1);
  EXPECT_EQ(barra->actions()[0]->text().toStdString(), "&Registro");
  const QList<QAction*> menu = barra->actions()[0]->menu()->actions();
  for (const char* n : {"actnovo", "acteditar", "actsalvar", "actcancelar", "actexcluir", "actGerarSaida"}) {
    // The menu must hold the very same action objects the form owns; separate actions with equal
    // texts would not be found by contains.
    QAction* a = w->findChild<QAction*>(n);
    ASSERT_NE(a, nullptr) << n;
    EXPECT_TRUE(menu.contains(a)) << n;
  }
  // The record bar in its order, "Fechar" at its end.
  EXPECT_EQ(textosDaBarra(*w), (std::vector<std::string>{"Novo", "Abrir", "Editar", "Salvar", "Cancelar", "Excluir", "Primeiro", "Anterior", "Próximo", "Último", "Copiar", "Imprimir", "email", "Gerar Nota", "Opções", "Fechar"}));
  orvane::app::view::clearFormRegistrations();
}

// The payment means on the header and on a payment line: one the revenue
// service withdrew is refused, one kept from the sales-force application only
// where the company integrates it.
// An order line's commission: a product of a commission class takes the
// commission type that class has for the order's representative at that
// type's rate (type 3 is another pair's, at 50 %); a product without a class
// its own rate when it pays commission, none when it does not.
TEST_F(FormularioPedido, ALinesCommissionTypeIsTheOneOfTheProductsClassForTheRepresentative) {
  // Representative 7 is of commission type 4 and product 1 of class 3, so the pair 3 and 4 leads
  // to type 9 at 7.5 %. Class 3 is also the code of the other type, so a lookup by code instead of
  // by pair would give 50 %. The group's class is cleared so that products 2 and 3 really have
  // none.
  script("insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
         "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) values (1, 1, 'ATIVO', 0, 'S', 'S', "
         "'S', 'S', 'S', 'S', 'S');"
         "insert into representante (cdempresa, cdrepresentante, nmrepresentante, cdstrepresentante, "
         "cdtpcomissaorepresentante, prcomissao) values (1, 7, 'REPRESENTANTE', 1, 4, 2);"
         "insert into tpcomissao (cdempresa, cdtpcomissao, nmtpcomissao, prcomissao, cdtpcomissaoproduto, "
         "cdtpcomissaorepresentante) values (1, 9, 'CLASSE 3 REP 4', 7.5, 3, 4);"
         "insert into tpcomissao (cdempresa, cdtpcomissao, nmtpcomissao, prcomissao, cdtpcomissaoproduto, "
         "cdtpcomissaorepresentante) values (1, 3, 'CLASSE 1 REP 1', 50, 1, 1);"
         "update grupo set cdtpcomissaoproduto=null where cdempresa=1 and cdgrupo=1;"
         "update produto set bocomissao='S', cdtpcomissaoproduto=3 where cdempresa=1 and cdproduto=1;"
         "update produto set bocomissao='S', prcomissao=4 where cdempresa=1 and cdproduto=2;"
         "update produto set bocomissao='N', prcomissao=6 where cdempresa=1 and cdproduto=3;");
  TfrmPedido form;
  form.show();
  novo(form);
  // The representative goes on the header before any line, because the lines look up their
  // commission by it. recusa returns the text of a refusal, empty when the value is accepted.
  ASSERT_EQ(recusa([&] { form.qry().field("cdrepresentante").setInt64(7); }), "");
  struct Caso {
    const char* produto;
    std::int64_t tipo;  // 0: none
    double taxa;
  };
  // Product 1 takes type 9 at 7.5, product 2 its own 4 without a type. Product 3 has a rate of 6
  // but pays no commission, so it gets 0.
  for (const Caso& c : {Caso{"1", 9, 7.5}, Caso{"2", 0, 4}, Caso{"3", 0, 0}}) {
    SCOPED_TRACE(c.produto);
    db::Query& i = form.qryitpedido();
    i.append();
    ASSERT_EQ(recusa([&] { i.field("cddigitado").setString(c.produto); }), "");
    // A null type is read as 0, the value that stands for none in the table of cases.
    EXPECT_EQ(i.field("cdtpcomissao").isNull() ? 0 : i.field("cdtpcomissao").asInt64(), c.tipo);
    EXPECT_DOUBLE_EQ(i.field("prcomissao").asDouble(), c.taxa);
    // The line is dropped unsaved, so the next product starts on a blank one and inherits nothing.
    i.cancel();
  }
}

TEST_F(FormularioPedido, APaymentMeansOutOfUseIsRefusedOnTheHeaderAndTheLines) {
  exec("update tpag set boativar='N' where cdtpag=2");
  exec("update tpag set boativar='S', boapp='N' where cdtpag=3");
  // The session keeps its own tpag data, which is read again after the two updates so that the
  // rules see the new flags.
  sessao->tpag.Ler("", false);
  // The names come from the table, so the expected texts do not depend on how the payment means
  // are called there.
  const std::string retirado = "Tipo de pagamento " + getStr("select nmtpag from tpag where cdtpag=2") +
                               " está desativado pela receita federal.";
  const std::string semApp = "Tipo de pagamento " + getStr("select nmtpag from tpag where cdtpag=3") +
                             " está desativado para integração com App de força de vendas.";
  // Payment means 2 is refused whether or not the company integrates the application. Payment
  // means 3 is refused only with the integration on, and the last case proves that it is accepted
  // otherwise.
  struct Caso {
    const char* integracao;
    std::int64_t cdtpag;
    std::string recusa;
  } casos[] = {{"N", 2, retirado}, {"S", 2, retirado}, {"S", 3, semApp}, {"N", 3, ""}};
  TfrmPedido form;
  form.show();
  for (const Caso& c : casos) {
    // The company's flag changes while the form stays open, so the rule has to follow the current
    // value and not one kept from when the form was built.
    exec(std::string("update empresa set boappintegracao='") + c.integracao + "' where cdempresa=1");
    novo(form);
    db::Query& q = form.qry();
    // The refusal comes as soon as the value is set, long before a save; the payment line below
    // must answer with the same text.
    EXPECT_EQ(recusa([&] { q.field("cdtpag").setInt64(c.cdtpag); }), c.recusa) << c.integracao << c.cdtpag;
    db::Query& pg = form.qrypedidotpag();
    pg.append();
    EXPECT_EQ(recusa([&] { pg.field("cdtpag").setInt64(c.cdtpag); }), c.recusa) << c.integracao << c.cdtpag;
    pg.cancel();
    // The answer is prepared in case cancelling asks for confirmation, and the order is dropped so
    // that the next case can start a new one.
    person.answer(orvane::core::ButtonYes);
    executar(form, "actcancelar");
  }
}

}  // namespace

namespace {

// Numbers typed by hand: an empty answer starts nothing, a number the company
// already has is refused, a new one is the order's. The cancel question is
// asked only of the users who asked for it.
TEST_F(FormularioPedido, HandTypedNumbersAndTheCancelQuestion) {
  exec("update empresa set bonupedido='S' where cdempresa=1");
  {
    // The block ends the form's life before the company's setting is switched back.
    TfrmPedido form;
    form.show();
    // An empty answer to the question for the number must leave the form out of insert mode.
    person.answerText("");
    executar(form, "actnovo");
    EXPECT_NE(form.qry().state(), State::Insert);

    person.answerText("77");
    novo(form);
    EXPECT_EQ(form.findChild<QLineEdit*>("edtcodigo")->text().toStdString(), "77");
    item(form, "1", 2);
    ASSERT_EQ(salvar(form), "");
    EXPECT_EQ(getStr("select nupedido from pedido"), "77");

    // The order saved above already has 77, so the repeated number is refused when the new order
    // is started, not at its save.
    person.answerText("77");
    executar(form, "actnovo");
    EXPECT_EQ(ultima(), "Número do pedido já existe.");
    EXPECT_NE(form.qry().state(), State::Insert);
    EXPECT_EQ(getInt("select count(*) from pedido"), 1);
  }
  exec("update empresa set bonupedido='N' where cdempresa=1");
  const std::int64_t usuario = orvane::persistence::session().cdusuario();
  // The session's user may have no row in the table. Without one, the update of bocancelamento
  // below would change nothing and the question would never depend on it.
  if (getInt("select count(*) from usuario where cdusuario=:u", {{"u", usuario}}) == 0)
    exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
         "(:u, 'VENDEDOR', 'x', 'A', 'VENDEDOR', current_date)",
         {{"u", usuario}});
  for (const char* pergunta : {"S", "N"}) {
    SCOPED_TRACE(pergunta);
    exec("update usuario set bocancelamento=:b where cdusuario=:u",
         {{"b", std::string(pergunta)}, {"u", usuario}});
    TfrmPedido form;
    form.show();
    novo(form);
    // The count taken here shows afterwards whether cancelling asked anything.
    const std::size_t antes = person.messages().size();
    if (*pergunta == 'S') {
      // The answer has to be set before the action, because the question is put and answered while
      // executar runs. No comes first, to prove that the order survives it.
      person.answer(orvane::core::ButtonNo);
      executar(form, "actcancelar");
      ASSERT_GT(person.messages().size(), antes);
      EXPECT_EQ(ultima(), "Deseja realmente cancelar?");
      EXPECT_EQ(form.qry().state(), State::Insert) << "No keeps the order being written";
      person.answer(orvane::core::ButtonYes);
    }
    // This cancel serves both users: the one with 'S' has Yes prepared for the question, the one
    // with 'N' must leave insert mode without being asked.
    executar(form, "actcancelar");
    if (*pergunta == 'N') {
      EXPECT_EQ(person.messages().size(), antes) << "nothing asked";
    }
    EXPECT_NE(form.qry().state(), State::Insert);
  }
}

}  // namespace
