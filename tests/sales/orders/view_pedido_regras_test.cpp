// The sales-order form's field rules offscreen: the item price chain
// (multiple, price list, term price, timber dimensions, rounding of the item
// total, the product's maximum discount) and the header rules (taxes the type
// does not carry, the terms' discount, discount by value and by rate, the
// surcharge against the total, freight and IPI in the totals).
#include "tests/sales/orders/view_pedido_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/currency.h"
#include "core/errors.h"

namespace {

namespace db = orvane::platform::db;
using orvane::core::Currency;
using orvane::pedidotest::FormularioPedido;
using orvane::sales::view::TfrmPedido;

std::string moeda(const db::Dataset& d, const char* c) { return d.field(c).asCurrency().toString(); }

TEST_F(FormularioPedido, AMultipleOfTwelveStartsTheRowAndRefusesThirty) {
  exec("update produto set qtmultiplo=12 where cdproduto=1");
  TfrmPedido form;
  form.show();
  novo(form);
  db::Query& i = form.qryitpedido();
  i.append();
  i.field("cddigitado").setString("1");
  EXPECT_EQ(i.field("qtitem").asDouble(), 12);
  EXPECT_EQ(recusa([&] { i.field("qtitem").setDouble(30); }),
            "Prencher produto com quantidade de múltiplo de 12.");
  EXPECT_EQ(recusa([&] { i.field("qtitem").setDouble(36); }), "");
  i.post();
  EXPECT_EQ(moeda(i, "vltotal"), Currency::fromDouble(1800).toString());
}

// The sale unit of a row is one of its product's two units: the second one
// sells at the wholesale price, the first at the sale price; another unit,
// or a second unit without a wholesale price, is refused.
TEST_F(FormularioPedido, TheSaleUnitIsOneOfTheProductsUnitsAndSetsItsPrice) {
  for (const char* u : {"insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 97, 'CX')",
                        "insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 98, 'PCT')"})
    exec(u);
  exec("update produto set cdunidade2=97, vlatacado=42 where cdproduto=1");
  TfrmPedido form;
  form.show();
  novo(form);
  db::Query& i = form.qryitpedido();
  i.append();
  i.field("cddigitado").setString("1");
  EXPECT_EQ(i.field("nmunidade2").asString(), "CX");
  EXPECT_FALSE(i.field("nmunidade").asString().empty());
  i.field("cdunidade").setInt64(97);
  EXPECT_EQ(moeda(i, "vlunitario"), Currency::fromDouble(42).toString());
  i.field("cdunidade").setInt64(1);
  EXPECT_EQ(moeda(i, "vlunitario"), Currency::fromDouble(50).toString());
  EXPECT_EQ(recusa([&] { i.field("cdunidade").setInt64(98); }), "Unidade PCT não está assoaciado ao produto.");
  exec("update produto set vlatacado=0 where cdproduto=1");
  i.field("cdunidade").setInt64(1);
  EXPECT_EQ(recusa([&] { i.field("cdunidade").setInt64(97); }),
            "Não está definido o valor de atacado para a Unidade CX.");
}

// Where the type keeps the unit price, a new quantity checks the typed
// product again: one made auxiliary meanwhile is refused.
TEST_F(FormularioPedido, ANewQuantityChecksTheTypedProductAgainWhereThePriceIsKept) {
  TfrmPedido form;
  form.show();
  novo(form);
  db::Query& i = form.qryitpedido();
  i.append();
  i.field("cddigitado").setString("1");
  i.field("qtitem").setDouble(2);
  exec("update produto set boauxiliar='S' where cdproduto=1");
  EXPECT_EQ(recusa([&] { i.field("qtitem").setDouble(3); }).rfind("Produto auxiliar.", 0), 0u);
}

TEST_F(FormularioPedido, ThePriceListWinsEvenForAProductNotOnIt) {
  exec("update tppedido set boitemvlunitariozerado='S' where cdtppedido=1");
  exec("insert into listapreco (cdempresa, cdlistapreco, nmlistapreco) values (1, 1, 'LISTA')");
  exec("insert into itlistapreco (cdempresa, cditlistapreco, cdlistapreco, cdproduto, vlvenda) values "
       "(1, 1, 1, 2, 150)");
  TfrmPedido form;
  form.show();
  novo(form);
  form.qry().field("cdlistapreco").setInt64(1);
  item(form, "2", 1);
  EXPECT_EQ(moeda(form.qryitpedido(), "vlunitario"), Currency::fromDouble(150).toString());
  item(form, "1", 1);
  EXPECT_EQ(moeda(form.qryitpedido(), "vlunitario"), Currency().toString()) << "not on the list: the list's nothing";
}

TEST_F(FormularioPedido, OneInstalmentAtZeroDaysGivesNoTermPrice) {
  exec("update tppedido set boitemprecoprazo='S' where cdtppedido=1");
  exec("update produto set vlprazo=60 where cdproduto=1");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) values (1, 2, '30 DIAS', 1)");
  exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 2, 2, 30)");
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "1", 1);
  EXPECT_EQ(moeda(form.qryitpedido(), "vlunitario"), Currency::fromDouble(50).toString());
  form.qry().field("cdcondpagto").setInt64(2);
  item(form, "1", 1);
  EXPECT_EQ(moeda(form.qryitpedido(), "vlunitario"), Currency::fromDouble(60).toString());
}

TEST_F(FormularioPedido, ThePriceTypeRepricesEveryItemFromItsProduct) {
  exec("update produto set vlatacado=40, vlprazo=55 where cdproduto=1");
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "1", 2);
  db::Query& i = form.qryitpedido();
  EXPECT_EQ(moeda(i, "vlunitario"), Currency::fromDouble(50).toString());
  form.qry().field("cdtppreco").setInt64(2);
  i.first();
  EXPECT_EQ(moeda(i, "vlunitario"), Currency::fromDouble(40).toString());
  EXPECT_EQ(moeda(i, "vltotal"), Currency::fromDouble(80).toString()) << "the row was posted with its rules";
  form.qry().field("cdtppreco").setInt64(3);
  EXPECT_EQ(moeda(i, "vlunitario"), Currency::fromDouble(55).toString());
  // A price the item's rules refuse (zero) is refused to the person, and the
  // item keeps its price, no row left half edited.
  exec("update produto set vlatacado=0 where cdproduto=1");
  EXPECT_THROW(form.qry().field("cdtppreco").setInt64(2), orvane::core::ValidationError);
  EXPECT_FALSE(i.editing());
  EXPECT_EQ(moeda(i, "vlunitario"), Currency::fromDouble(55).toString());
  form.qry().field("cdtppreco").setNull();
  EXPECT_EQ(moeda(i, "vlunitario"), Currency::fromDouble(55).toString()) << "no type changes nothing";
}

// An order type counting pieces by the product's multiple: the pieces
// typed give the quantity (the row carries the product's multiple).
TEST_F(FormularioPedido, PiecesCountByTheProductsMultiple) {
  exec("update tppedido set boitemqtpecamultiplo='S' where cdtppedido=1");
  exec("update produto set qtmultiplo=12 where cdproduto=1");
  TfrmPedido form;
  form.show();
  novo(form);
  db::Query& i = form.qryitpedido();
  i.append();
  i.field("cddigitado").setString("1");
  EXPECT_EQ(i.field("qtmultiplo").asDouble(), 12);
  i.field("qtpeca").setDouble(3);
  EXPECT_EQ(i.field("qtitem").asDouble(), 36);
  i.post();
  EXPECT_EQ(moeda(i, "vltotal"), Currency::fromDouble(1800).toString());
}

TEST_F(FormularioPedido, TimberInSquareMetresMultipliesWidthLengthAndPieces) {
  exec("update tppedido set bomadeira='S' where cdtppedido=1");
  exec("update unidade set nmunidade='M2' where cdempresa=1 and cdunidade=1");
  TfrmPedido form;
  form.show();
  novo(form);
  db::Query& i = form.qryitpedido();
  i.append();
  i.field("cddigitado").setString("1");
  i.field("qtlargura").setDouble(0.5);
  i.field("qtcomprimento").setDouble(3);
  i.field("qtpeca").setDouble(10);
  EXPECT_EQ(i.field("qtitem").asDouble(), 15);
  EXPECT_EQ(i.field("dsformula").asString(), "0.5x3");
  i.post();
  EXPECT_EQ(moeda(i, "vltotal"), Currency::fromDouble(750).toString()) << "the total follows the quantity";
}

TEST_F(FormularioPedido, TheItemTotalRoundsToCents) {
  TfrmPedido form;
  form.show();
  novo(form);
  db::Query& i = form.qryitpedido();
  i.append();
  i.field("cddigitado").setString("1");
  i.field("qtitem").setDouble(1);
  i.field("vlunitario").setCurrency(Currency::fromDouble(0.125));
  EXPECT_EQ(moeda(i, "vltotal"), Currency::fromDouble(0.13).toString());
  i.field("vlunitario").setCurrency(Currency::fromDouble(0.0625));
  EXPECT_EQ(moeda(i, "vltotal"), Currency::fromDouble(0.06).toString());
  i.post();
}

TEST_F(FormularioPedido, ADiscountAtTheProductsMaximumGoesAboveItIsRefusedWithoutAnApprovalType) {
  exec("update tppedido set boitemdescontomaximo='S' where cdtppedido=1");
  exec("update produto set prdescontomaximo=10 where cdproduto=1");
  TfrmPedido form;
  form.show();
  novo(form);
  db::Query& i = form.qryitpedido();
  item(form, "1", 2);
  i.edit();
  const std::size_t perguntas = person.messages().size();
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(10); }), "");
  EXPECT_EQ(person.messages().size(), perguntas) << "at the maximum nothing is asked";
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(11); }),
            "Valor do desconto não pode ser maior que a porcentagem de desconto permitido para o produto (10,000 %).");

  // With a process-9 type the signature is asked; what was approved needs no
  // new one, more than it asks again.
  aprovador(9);
  assina();
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(15); }), "");
  EXPECT_EQ(i.field("cdusuariodesconto").asInt64(), 20);
  EXPECT_EQ(i.field("prdescontoaprovado").asDouble(), 15);
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(12); }), "") << "nothing asked (no signature scripted)";
  EXPECT_EQ(i.field("prdescontoaprovado").asDouble(), 15);
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(16); }),
            "Valor do desconto não pode ser maior que a porcentagem de desconto permitido para o produto (10,000 %).")
      << "asked again, and the unscripted signature is cancelled";
  assina();
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(16); }), "");
  EXPECT_EQ(i.field("prdescontoaprovado").asDouble(), 16);
  i.post();
  ASSERT_EQ(salvar(form), "");
  EXPECT_EQ(getInt("select cdusuariodesconto from itpedido"), 20);
}

// A product type on promotion: the promotion of the issue date bounds the
// discount without any approval; out of the promotion's dates the product's
// maximum and its approval apply again.
TEST_F(FormularioPedido, APromotionBoundsTheDiscountOfItsDatesWithoutApproval) {
  exec("update tppedido set boitemdescontomaximo='S' where cdtppedido=1");
  exec("update tpproduto set bodescontopromocional='S' where cdtpproduto=1");
  exec("update produto set prdescontomaximo=10 where cdproduto=1");
  exec("insert into descontopromocional (cdempresa, cddescontopromocional, cdproduto, prdesconto, dtinicio, "
       "dttermino) values (1, 1, 1, 20, '2026-01-01', '2026-01-31')");
  TfrmPedido form;
  form.show();
  novo(form);
  db::Query& i = form.qryitpedido();
  item(form, "1", 2);
  i.edit();
  const std::size_t antes = person.messages().size();
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(20); }), "");
  EXPECT_EQ(person.messages().size(), antes) << "nothing asked within the promotion";
  EXPECT_EQ(i.field("cdusuariodesconto").isNull(), true);
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(20.5); }),
            "Valor do desconto não pode ser maior que a porcentagem de desconto PROMOCIONAL permitido para o produto "
            "(20,000 %).");
  i.post();
  form.qry().field("dtemissao").setDate(Date::fromCivil(2026, 2, 1));
  i.edit();
  EXPECT_EQ(recusa([&] { i.field("prdesconto").setDouble(21); }),
            "Valor do desconto não pode ser maior que a porcentagem de desconto permitido para o produto (10,000 %).");
}

// The grade value type of a row: an unknown or emptied one is refused; a
// known one with a band for the quantity sets the unit price, one without
// leaves the price as it was.
TEST_F(FormularioPedido, TheGradeValueTypeMustExistAndItsBandPricesTheRow) {
  exec("insert into tpgradevalor (cdempresa, cdtpgradevalor, nmtpgradevalor) values (1, 1, 'VAREJO')");
  exec("insert into tpgradevalor (cdempresa, cdtpgradevalor, nmtpgradevalor) values (1, 2, 'ATACADO')");
  exec("insert into itgradevalor (cdempresa, cditgradevalor, cdproduto, cdtpgradevalor, nufaixainicial, "
       "nufaixafinal, vlgradevalor) values (1, 1, 1, 1, 1, 10, 42.5)");
  TfrmPedido form;
  form.show();
  novo(form);
  db::Query& i = form.qryitpedido();
  item(form, "1", 2);
  i.edit();
  i.field("vlunitario").setCurrency(orvane::core::Currency::fromDouble(48));
  struct Caso {
    std::optional<int> tipo;
    const char* recusa;
    double preco;
  };
  const Caso casos[] = {{99, "Código 99 inexistente na tabela Tipo Grade Valor", 48},
                        {std::nullopt, "Código  inexistente na tabela Tipo Grade Valor", 48},
                        {2, "", 48},
                        {1, "", 42.5}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo ? *c.tipo : 0);
    EXPECT_EQ(recusa([&] {
                if (c.tipo)
                  i.field("cdtpgradevalor").setInt64(*c.tipo);
                else
                  i.field("cdtpgradevalor").setNull();
              }),
              c.recusa);
    EXPECT_DOUBLE_EQ(i.field("vlunitario").asCurrency().toDouble(), c.preco);
  }
  EXPECT_DOUBLE_EQ(i.field("vltotal").asCurrency().toDouble(), 85);
}

// The customer's blocking flags on the four combo boxes, applied when the
// customer is chosen and again each time a stored order is shown.
TEST_F(FormularioPedido, TheCustomersBlockingFlagsDisableTheirComboBoxes) {
  exec("insert into listapreco (cdempresa, cdlistapreco, nmlistapreco) values (1, 1, 'LISTA')");
  exec("insert into itlistapreco (cdempresa, cditlistapreco, cdlistapreco, cdproduto, vlvenda) values "
       "(1, 1, 1, 1, 50)");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca) values (1, 1, 'CARTEIRA')");
  exec("update cliente set cdtppedido=1, cdlistapreco=1, cdcondpagto=1, cdtpcobranca=1 where cdcliente=1");
  // The type lets the unit price be typed; only a customer held to its price list forbids it.
  exec("update tppedido set boalterarvaloritem='S' where cdtppedido=1");
  auto precoFechado = [](TfrmPedido& f) {
    for (const auto& col : f.tbv().columns())
      if (col.field == "vlunitario") return col.readOnly;
    ADD_FAILURE() << "no unit-price column";
    return false;
  };
  struct Caso {
    const char* coluna;
    const char* combo;
  };
  const Caso casos[] = {{"botppedidoalterar", "cbxcdtppedido"},
                        {"bolistaprecoalterar", "cbxcdlistapreco"},
                        {"bocondpagtoalterar", "cbxcdcondpagto"},
                        {"botpcobrancaalterar", "cbxcdtpcobranca"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.coluna);
    exec("update cliente set botppedidoalterar='N', bolistaprecoalterar='N', bocondpagtoalterar='N', "
         "botpcobrancaalterar='N'");
    exec(std::string("update cliente set ") + c.coluna + "='S'");
    TfrmPedido form;
    form.show();
    novo(form);
    for (const Caso& o : casos)
      EXPECT_EQ(form.findChild<QWidget*>(o.combo)->isEnabled(), &o != &c) << o.combo << " " << ultima();
    const bool listaFechada = std::string(c.combo) == "cbxcdlistapreco";
    EXPECT_EQ(precoFechado(form), listaFechada);
    item(form, "1", 1);
    ASSERT_EQ(salvar(form), "");
    const std::int64_t cd = form.qry().field("cdpedido").asInt64();
    // A new order without a customer has none of them blocked.
    executar(form, "actnovo");
    for (const Caso& o : casos) EXPECT_TRUE(form.findChild<QWidget*>(o.combo)->isEnabled()) << o.combo;
    executar(form, "actcancelar");
    ASSERT_TRUE(form.Abrir(cd));
    executar(form, "acteditar");
    for (const Caso& o : casos)
      EXPECT_EQ(form.findChild<QWidget*>(o.combo)->isEnabled(), &o != &c) << "shown again: " << o.combo;
    EXPECT_EQ(precoFechado(form), listaFechada) << "shown again";
  }
}

// An order number is one per company: another order of the same company
// with it is refused on saving, one of another company is not.
TEST_F(FormularioPedido, AnOrderNumberUsedByAnotherOrderOfTheCompanyIsRefused) {
  exec("insert into pedido (cdempresa, cdpedido, nupedido, cdstpedido, dtemissao) values "
       "(1, 900, 'P-7', 1, '2026-01-01')");
  exec("update or insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA EMPRESA') matching (cdempresa)");
  exec("insert into pedido (cdempresa, cdpedido, nupedido, cdstpedido, dtemissao) values "
       "(2, 902, 'P-8', 1, '2026-01-01')");
  struct Caso {
    const char* numero;
    bool recusado;
  };
  for (const Caso& c : {Caso{"P-7", true}, Caso{"P-8", false}}) {
    SCOPED_TRACE(c.numero);
    TfrmPedido form;
    form.show();
    novo(form);
    item(form, "1", 1);
    form.qry().field("nupedido").setString(c.numero);
    form.findChild<QLineEdit*>("edtcodigo")->setText(QString::fromUtf8(c.numero));
    const std::string r = salvar(form);
    EXPECT_EQ(r, c.recusado ? std::string("Número do pedido '") + c.numero + "' repetido." : std::string(""));
  }
}

// A new order starts numbered "0" in the status marked new, issued today
// by the user's employee, delivered today plus its days unless the type
// keeps the date empty; an order whose items are all served opens with
// "Editar" and "Excluir" off, one with an item still open does not.
TEST_F(FormularioPedido, ANewOrderTakesItsDefaultsAndAServedOrderIsNotEditedOrDeleted) {
  exec("update stpedido set bonovo='N' where cdempresa=1 and cdstpedido=1");
  exec("insert into stpedido (cdempresa, cdstpedido, nmstpedido, bonovo) values (1, 9, 'DIGITADO', 'S')");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario) values (1, 5, 'VENDEDOR', 1)");
  exec("update tppedido set cdtpfrete='1' where cdtppedido=1");
  const std::int64_t hoje = getInt("select datediff(day from date '2000-01-01' to current_date) from rdb$database");
  auto dias = [](const db::Field& f) {
    return f.asDate().dateTime().dayNumber() - orvane::core::Date::fromCivil(2000, 1, 1).dateTime().dayNumber();
  };
  for (const bool vazio : {false, true}) {
    SCOPED_TRACE(vazio ? "delivery kept empty" : "delivery today");
    exec(std::string("update tppedido set bodtentregavazio='") + (vazio ? "S" : "N") + "' where cdtppedido=1");
    TfrmPedido form;
    form.show();
    executar(form, "actnovo");
    const db::Query& q = form.qry();
    ASSERT_EQ(q.state(), db::Dataset::State::Insert) << ultima();
    EXPECT_EQ(q.field("nupedido").asString(), "0");
    EXPECT_EQ(q.field("cdstpedido").asInt64(), 9);
    EXPECT_EQ(q.field("cdtppedidoorigem").asInt64(), 2);
    EXPECT_EQ(q.field("cdtpfrete").asString(), "1");
    EXPECT_EQ(q.field("cdfuncionario").asInt64(), 5);
    EXPECT_EQ(q.field("boapto").asString(), "I");
    EXPECT_EQ(dias(q.field("dtemissao")), hoje);
    if (vazio) EXPECT_TRUE(q.field("dtprventrega").isNull());
    else EXPECT_EQ(dias(q.field("dtprventrega")), hoje);
    executar(form, "actcancelar");
  }
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "1", 2);
  item(form, "2", 1);
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = form.qry().field("cdpedido").asInt64();
  auto acoes = [&form] {
    return std::pair{form.findChild<QAction*>("acteditar")->isEnabled(),
                     form.findChild<QAction*>("actexcluir")->isEnabled()};
  };
  exec("update itpedido set qtatendida=qtitem where cdproduto=1");
  ASSERT_TRUE(form.Abrir(cd));
  EXPECT_EQ(acoes(), std::pair(true, true)) << "one item still open";
  exec("update itpedido set qtatendida=qtitem");
  ASSERT_TRUE(form.Abrir(cd));
  EXPECT_EQ(acoes(), std::pair(false, false)) << "every item served";
}

// A customer with payment terms or collection types of its own is offered
// those only; no customer, a new order or a stored one shown offer every row
// (the outgoing terms, for payment terms).
TEST_F(FormularioPedido, ACustomersOwnTermsAndCollectionTypesAreAllItsComboBoxesOffer) {
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto, bosaida) values "
       "(1, 2, '30 DIAS', 1, 'S')");
  exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 2, 2, 30)");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto, bosaida) values "
       "(1, 3, 'COMPRA', 1, 'N')");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca) values (1, 1, 'CARTEIRA')");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca) values (1, 2, 'BOLETO')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, vllimite) values (1, 2, 'CLIENTE DOIS', 0)");
  exec("insert into clientecondpagto (cdempresa, cdclientecondpagto, cdcliente, cdcondpagto) values (1, 1, 2, 2)");
  exec("insert into clientetpcobranca (cdempresa, cdclientetpcobranca, cdcliente, cdtpcobranca) values (1, 1, 2, 2)");
  using Nomes = std::vector<std::string>;
  TfrmPedido form;
  form.show();
  auto nomes = [&form](const char* combo) {
    Nomes r;
    auto* c = form.findChild<QComboBox*>(combo);
    if (c)
      for (int i = 0; i < c->count(); ++i) r.push_back(c->itemText(i).toStdString());
    return r;
  };
  const Nomes todasCond{"30 DIAS", "A VISTA"}, todasCob{"BOLETO", "CARTEIRA"};
  auto todas = [&](const char* quando) {
    EXPECT_EQ(nomes("cbxcdcondpagto"), todasCond) << quando;
    EXPECT_EQ(nomes("cbxcdtpcobranca"), todasCob) << quando;
  };
  auto doCliente = [&](const char* quando) {
    EXPECT_EQ(nomes("cbxcdcondpagto"), Nomes{"30 DIAS"}) << quando;
    EXPECT_EQ(nomes("cbxcdtpcobranca"), Nomes{"BOLETO"}) << quando;
  };
  novo(form);
  todas("customer 1 has none of its own");
  form.qry().field("cdcliente").setInt64(2);
  doCliente("customer 2 chosen");
  form.qry().field("cdcliente").setNull();
  todas("no customer");
  form.qry().field("cdcliente").setInt64(2);
  form.qry().field("cdcondpagto").setInt64(2);
  item(form, "1", 1);
  doCliente("after an item");
  ASSERT_EQ(salvar(form), "");
  const std::int64_t cd = form.qry().field("cdpedido").asInt64();
  executar(form, "actnovo");
  todas("new order");
  executar(form, "actcancelar");
  // The customer no longer allows the stored order's terms: they still show.
  exec("update clientecondpagto set cdcondpagto=1");
  ASSERT_TRUE(form.Abrir(cd));
  todas("stored order");
  EXPECT_EQ(form.findChild<QComboBox*>("cbxcdcondpagto")->currentText().toStdString(), "30 DIAS");
}

// Only active order types are offered; entering a box reads its list again,
// so rows added meanwhile appear.
TEST_F(FormularioPedido, EnteringTheHeaderBoxesReadsTheirListsAgain) {
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, boativar) values (1, 2, 'INATIVO', 'N')");
  TfrmPedido form;
  form.show();
  novo(form);
  auto nomes = [&form](const char* combo) {
    std::vector<std::string> r;
    auto* c = form.findChild<QComboBox*>(combo);
    if (c)
      for (int i = 0; i < c->count(); ++i) r.push_back(c->itemText(i).toStdString());
    return r;
  };
  auto entrar = [&form](const char* combo) {
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(form.findChild<QComboBox*>(combo), &e);
  };
  EXPECT_EQ(nomes("cbxcdtppedido"), std::vector<std::string>{"VENDA"}) << "the inactive type is not offered";
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, boativar) values (1, 3, 'ATIVO', 'S')");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto, bosaida) values "
       "(1, 4, 'NOVA', 1, 'S')");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca) values (1, 5, 'PIX')");
  EXPECT_EQ(nomes("cbxcdcondpagto"), std::vector<std::string>{"A VISTA"}) << "not entered yet";
  entrar("cbxcdtppedido");
  EXPECT_EQ(nomes("cbxcdtppedido"), (std::vector<std::string>{"ATIVO", "VENDA"}));
  entrar("cbxcdcondpagto");
  EXPECT_EQ(nomes("cbxcdcondpagto"), (std::vector<std::string>{"A VISTA", "NOVA"}));
  entrar("cbxcdtpag");
  EXPECT_EQ(nomes("cbxcdtpcobranca"), std::vector<std::string>{"PIX"});
  EXPECT_EQ(form.qry().field("cdcondpagto").asInt64(), 1) << "the order's value stays";
}

// An overdue customer on a type that warns about it: released only by the
// signature of a process-5 approver, for that customer.
TEST_F(FormularioPedido, AnOverdueCustomerIsReleasedOnlyByAnApproversSignature) {
  exec("update tppedido set boclienteatraso='S' where cdtppedido=1");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, vllimite) values (1, 2, 'CLIENTE DOIS', 0)");
  exec("insert into duplicata (cdempresa, cdduplicata, cdcliente, cdstduplicata, vlduplicata, dtprorrogacao) values "
       "(1, 1, 1, 1, 150, current_date - 10)");
  exec("insert into duplicata (cdempresa, cdduplicata, cdcliente, cdstduplicata, vlduplicata, dtprorrogacao) values "
       "(1, 2, 2, 1, 30, current_date - 10)");
  struct Caso {
    const char* nome;
    bool tipo;
    orvane::core::Button resposta;
    bool assinado;
    bool liberado;
  };
  for (const Caso& c : {Caso{"No", true, orvane::core::ButtonNo, false, false},
                        Caso{"no process-5 type", false, orvane::core::ButtonYes, false, false},
                        Caso{"signature cancelled", true, orvane::core::ButtonYes, false, false},
                        Caso{"signed", true, orvane::core::ButtonYes, true, true}}) {
    SCOPED_TRACE(c.nome);
    exec("delete from tpaprovacaousuarios");
    exec("delete from tpaprovacao");
    if (c.tipo) aprovador(5);
    TfrmPedido form;
    form.show();
    executar(form, "actnovo");
    form.qry().field("cdtppedido").setInt64(1);
    person.clear();
    person.answer(c.resposta);
    if (c.assinado) assina();
    try {
      form.qry().field("cdcliente").setInt64(1);
    } catch (const orvane::core::Abort&) {
      EXPECT_FALSE(c.liberado) << "refused silently";
    }
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().front().text,
              "Cliente possui 150,00 em atraso!\rLiberar Pedido Venda através de assinatura digital?");
    EXPECT_EQ(form.qry().field("cdcliente").isNull(), !c.liberado);
    EXPECT_EQ(form.qry().field("cdusuariol").isNull(), !c.liberado);
    if (!c.liberado) continue;
    EXPECT_EQ(form.qry().field("cdusuariol").asInt64(), 20);
    EXPECT_FALSE(form.qry().field("tsliberado").isNull());
    // The signature covered customer 1's debt: another overdue customer on
    // the same order is asked about again, the released one is not.
    person.clear();
    person.answer(orvane::core::ButtonNo);
    try {
      form.qry().field("cdcliente").setInt64(2);
    } catch (const orvane::core::Abort&) {
    }
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().front().text,
              "Cliente possui 30,00 em atraso!\rLiberar Pedido Venda através de assinatura digital?");
    EXPECT_EQ(form.qry().field("cdcliente").asInt64(), 1) << "the refused customer leaves the released one";
    form.qry().field("cdcliente").setNull();
    person.clear();
    form.qry().field("cdcliente").setInt64(1);
    EXPECT_TRUE(person.messages().empty()) << ultima();
    EXPECT_EQ(form.qry().field("cdcliente").asInt64(), 1);
  }
}

TEST_F(FormularioPedido, ATypeWithoutICMSClearsEveryItemsRate) {
  exec("update tppedido set boicms='S' where cdtppedido=1");
  estadosDaEmpresa();
  exec("update cliente set cduf=35 where cdcliente=1");
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, bocondpagto, boativar, boicms) values "
       "(1, 2, 'SEM ICMS', 'S', 'S', 'N')");
  TfrmPedido form;
  form.show();
  novo(form);
  form.qry().field("cdtppedido").setInt64(1);
  item(form, "1", 1);
  item(form, "2", 1);
  db::Query& i = form.qryitpedido();
  for (i.first(); !i.eof(); i.next()) EXPECT_EQ(i.field("alicms").asDouble(), 18);
  form.qry().field("cdtppedido").setInt64(2);
  for (i.first(); !i.eof(); i.next()) EXPECT_TRUE(i.field("alicms").isNull() || i.field("alicms").asDouble() == 0);
}

// A typed product takes the ICMS rate of the customer's state (the product's
// own rate plays no part), then the rates and ST data of its tax rule's line
// for that state and the customer's regime: the own-state line for a customer
// in SP, the interstate line with its ST row for one in MG.
TEST_F(FormularioPedido, AnItemTakesTheRateOfTheCustomersStateAndThenItsProductsTaxRule) {
  exec("update tppedido set boicms='S' where cdtppedido=1");
  estadosDaEmpresa();
  exec("update produto set alicms=4, alipi=0 where cdproduto in (1, 2)");  // the product's own rates are not taken
  orvane::salestest::regraVendaSpMg([this](const std::string& sql) { exec(sql); });
  struct Caso {
    std::int64_t cliente;
    const char* produto;
    double alicms, alicmsred, alipi, alicmssubtrib, almva, pfcpst;
    const char* boipibcicms;
  };
  const Caso casos[] = {
      {1, "1", 18, 0, 0, 0, 0, 0, ""},    // no rule: SP's internal rate
      {2, "1", 12, 0, 0, 0, 0, 0, ""},    // no rule: the interstate rate SP to MG
      {1, "2", 17, 10, 5, 0, 0, 0, "N"},  // the rule's own-state line
      {2, "2", 7, 0, 3, 18, 40, 2, "S"},  // the interstate line and its ST row for MG
  };
  for (const Caso& c : casos) {
    TfrmPedido form;
    form.show();
    novo(form);
    form.qry().field("cdcliente").setInt64(c.cliente);
    db::Query& i = form.qryitpedido();
    i.append();
    i.field("cddigitado").setString(c.produto);
    const std::string onde = "customer " + std::to_string(c.cliente) + ", product " + c.produto;
    auto real = [&i](const char* campo) { return i.field(campo).isNull() ? 0.0 : i.field(campo).asDouble(); };
    EXPECT_DOUBLE_EQ(real("alicms"), c.alicms) << onde;
    EXPECT_DOUBLE_EQ(real("alicmsred"), c.alicmsred) << onde;
    EXPECT_DOUBLE_EQ(real("alipi"), c.alipi) << onde;
    EXPECT_DOUBLE_EQ(real("alicmssubtrib"), c.alicmssubtrib) << onde;
    EXPECT_DOUBLE_EQ(real("almva"), c.almva) << onde;
    EXPECT_DOUBLE_EQ(real("pfcpst"), c.pfcpst) << onde;
    EXPECT_EQ(i.field("boipibcicms").isNull() ? "" : i.field("boipibcicms").asString(), c.boipibcicms) << onde;
    i.cancel();
  }
}

TEST_F(FormularioPedido, TermsWithADiscountSetTheOrdersRate) {
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto, prjurosdesconto) values "
       "(1, 3, 'A VISTA -5', 1, -5)");
  exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 3, 3, 0)");
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "1", 2);
  form.qry().field("cdtpag").setInt64(1);
  form.qry().field("cdcondpagto").setInt64(3);
  EXPECT_EQ(form.qry().field("prdesconto").asDouble(), 5);
  EXPECT_EQ(form.qry().field("bodescontocondpagto").asString(), "S");
  EXPECT_TRUE(form.qry().field("bodescontoitem").isNull());
  EXPECT_EQ(moeda(form.qry(), "vldesconto"), Currency::fromDouble(5).toString());
  EXPECT_EQ(moeda(form.qrypedidotpag(), "vlpedidotpag"), Currency::fromDouble(95).toString())
      << "the payment line rebuilt for the discounted total";
  // Terms without a percentage take back the one their flag marked.
  form.qry().field("cdcondpagto").setInt64(1);
  EXPECT_EQ(form.qry().field("prdesconto").asDouble(), 0);
  EXPECT_EQ(form.qry().field("bodescontocondpagto").asString(), "N");
  // An order type without discount refuses the terms; the field keeps its value.
  exec("update tppedido set bodesconto='N' where cdtppedido=1");
  TfrmPedido outro;
  outro.show();
  novo(outro);
  item(outro, "1", 2);
  EXPECT_EQ(recusa([&] { outro.qry().field("cdcondpagto").setInt64(3); }),
            "Não pode usar esta condição de pagamento.\rEstá configurado % de desconto mas não está ativado no tipo "
            "de pedido.");
  EXPECT_EQ(outro.qry().field("cdcondpagto").asInt64(), 1);
}

// A payment means with interest or discount, in a company integrated with the
// sales-force application: the order type must carry a surcharge for the
// interest and a discount for the discount; without the integration the means
// changes neither.
TEST_F(FormularioPedido, APaymentMeansInterestOrDiscountNeedsTheOrderTypesSurchargeOrDiscount) {
  exec("insert into tpag (cdtpag, nmtpag, boativar, boapp, prjurosdesconto) values (901, 'JUROS', 'S', 'S', 3)");
  exec("insert into tpag (cdtpag, nmtpag, boativar, boapp, prjurosdesconto) values (902, 'DESCONTO', 'S', 'S', -4)");
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "1", 2);
  form.qry().field("cdtpag").setInt64(902);
  EXPECT_EQ(form.qry().field("prdesconto").asDouble(), 0) << "no integration: the means changes nothing";
  EXPECT_TRUE(form.qrypedidotpag().isEmpty()) << "no integration: the payment lines are not rebuilt";
  exec("update empresa set boappintegracao='S' where cdempresa=1");
  EXPECT_EQ(recusa([&] { form.qry().field("cdtpag").setInt64(901); }),
            "Não pode usar ese tipo de pagamento.\rEstá configurado % de acréscimo mas não está ativado no tipo de "
            "pedido.");
  form.qry().field("cdtpag").setInt64(902);
  EXPECT_EQ(form.qry().field("prdesconto").asDouble(), 4);
  EXPECT_EQ(form.qry().field("bodescontotpag").asString(), "S");
  EXPECT_EQ(moeda(form.qry(), "vldesconto"), Currency::fromDouble(4).toString());
  EXPECT_EQ(moeda(form.qrypedidotpag(), "vlpedidotpag"), Currency::fromDouble(96).toString())
      << "integrated: the lines rebuilt for the discounted total";
}

// A collection type brings its payment means and card brand; one without
// them leaves the order's. Where the order type prices by the collection
// type, moving between cash and term reprices the items already typed.
TEST_F(FormularioPedido, ACollectionTypeBringsItsPaymentMeansAndRepricesBetweenCashAndTerm) {
  exec("insert into tband (cdtband, nmtband) values (901, 'BANDEIRA')");
  exec("insert into tpag (cdtpag, nmtpag, boativar, boapp) values (911, 'CARTAO', 'S', 'S')");
  exec("insert into tpag (cdtpag, nmtpag, boativar, boapp) values (912, 'BOLETO', 'S', 'S')");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, cdtpag, cdtband, boavista) values "
       "(1, 1, 'CARTAO', 911, 901, 'S')");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, cdtpag, boavista) values "
       "(1, 2, 'BOLETO', 912, 'N')");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, boavista) values (1, 3, 'CARTEIRA', 'N')");
  exec("update produto set vlprazo=60 where cdproduto=1");
  exec("update tppedido set boitemvlunitariotpcobranca='S' where cdtppedido=1");
  TfrmPedido form;
  form.show();
  novo(form);
  db::Query& q = form.qry();
  q.field("cdtpcobranca").setInt64(1);
  EXPECT_EQ(q.field("cdtpag").asInt64(), 911);
  EXPECT_EQ(q.field("cdtband").asInt64(), 901);
  item(form, "1", 2);
  db::Query& i = form.qryitpedido();
  EXPECT_EQ(moeda(i, "vlunitario"), Currency::fromDouble(50).toString()) << "cash: the sale price";
  q.field("cdtpcobranca").setInt64(2);
  EXPECT_EQ(q.field("cdtpag").asInt64(), 912);
  EXPECT_EQ(q.field("cdtband").asInt64(), 901) << "a type without brand keeps the order's";
  i.first();
  EXPECT_EQ(moeda(i, "vlunitario"), Currency::fromDouble(60).toString()) << "term: the term price";
  EXPECT_EQ(moeda(i, "vltotal"), Currency::fromDouble(120).toString());
  i.edit();
  i.field("vlunitario").setCurrency(Currency::fromDouble(58));
  i.post();
  q.field("cdtpcobranca").setInt64(3);
  EXPECT_EQ(q.field("cdtpag").asInt64(), 912) << "a type without payment means keeps the order's";
  i.first();
  EXPECT_EQ(moeda(i, "vlunitario"), Currency::fromDouble(58).toString()) << "term to term: the prices stay";
}

// The collection type brings its payment means and card brand to the header
// and to a payment line; an order type that prices by the collection type
// reprices every item when it turns from cash to term and back.
TEST_F(FormularioPedido, TheCollectionTypeBringsItsMeansAndPricesTheItemsByCashOrTerm) {
  exec("insert into tpag (cdtpag, nmtpag, boativar) values (903, 'CARTAO', 'S')");
  exec("insert into tpag (cdtpag, nmtpag, boativar) values (904, 'DINHEIRO', 'S')");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, cdtpag, cdtband, boavista) values "
       "(1, 11, 'CARTAO A PRAZO', 903, 7, 'N')");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, cdtpag, boavista) values "
       "(1, 12, 'DINHEIRO', 904, 'S')");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, cdtpag, boavista) values "
       "(1, 13, 'DINHEIRO NO CAIXA', 904, 'S')");
  exec("update produto set vlprazo=60 where cdproduto=1");
  exec("update tppedido set boitemvlunitariotpcobranca='S' where cdtppedido=1");
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "1", 2);
  db::Query& q = form.qry();
  db::Query& i = form.qryitpedido();
  struct Caso {
    std::int64_t cdtpcobranca;
    std::int64_t cdtpag;
    double preco;
    const char* quando;
  };
  // No collection type counts as term: the first cash one reprices.
  const Caso casos[] = {{12, 904, 50, "cash: the sale price"},
                        {11, 903, 60, "term: the term price"},
                        {13, 904, 50, "cash again"},
                        {12, 904, 45, "cash to cash: the typed price stays"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.quando);
    if (c.preco == 45) {
      i.first();
      i.edit();
      i.field("vlunitario").setCurrency(Currency::fromDouble(45));
      i.post();
    }
    q.field("cdtpcobranca").setInt64(c.cdtpcobranca);
    EXPECT_EQ(q.field("cdtpag").asInt64(), c.cdtpag);
    i.first();
    EXPECT_EQ(moeda(i, "vlunitario"), Currency::fromDouble(c.preco).toString());
  }
  EXPECT_EQ(q.field("cdtband").asInt64(), 7) << "a collection type without a brand leaves the brand";
  EXPECT_EQ(moeda(i, "vltotal"), Currency::fromDouble(90).toString()) << "the rows were posted with their rules";

  db::Query& pg = form.qrypedidotpag();
  pg.append();
  EXPECT_EQ(moeda(pg, "vlpedidotpag"), Currency().toString()) << "a new line starts at zero";
  pg.field("cdtpcobranca").setInt64(12);
  EXPECT_EQ(pg.field("cdtpag").asInt64(), 904);
  pg.cancel();
}

// The header discount edits are disabled only while both the terms and the
// means set the percentage, and while the discount is typed per item (whose
// columns then show); the surcharge edits follow their own two sources.
TEST_F(FormularioPedido, TheDiscountEditsFollowWhereThePercentageCameFrom) {
  exec("update tppedido set bodesconto='S', boacrescimo='S' where cdtppedido=1");
  TfrmPedido form;
  form.show();
  novo(form);
  db::Query& q = form.qry();
  auto habilitado = [&](const char* nome) { return form.findChild<QWidget*>(nome)->isEnabled(); };
  struct Caso {
    const char *condpagto, *tpag, *item;
    bool desconto;
  };
  const Caso casos[] = {{"S", "N", "N", true}, {"N", "S", "N", true}, {"S", "S", "N", false}, {"N", "N", "S", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.condpagto) + c.tpag + c.item);
    q.field("bodescontocondpagto").setString(c.condpagto);
    q.field("bodescontotpag").setString(c.tpag);
    q.field("bodescontoitem").setString(c.item);
    EXPECT_EQ(habilitado("edtprdesconto"), c.desconto);
    EXPECT_EQ(habilitado("edtvldesconto"), c.desconto);
    EXPECT_EQ(habilitado("chkbodescontoitem"), std::string(c.condpagto) != "S" || std::string(c.tpag) != "S");
  }
  QAction* exibir = form.findChild<QAction*>("actexibirdesconto");
  ASSERT_NE(exibir, nullptr);
  EXPECT_TRUE(exibir->isChecked()) << "a discount per item shows its columns";
  q.field("boacrescimocondpagto").setString("S");
  q.field("boacrescimotpag").setString("S");
  EXPECT_FALSE(habilitado("edtpracrescimo"));
  EXPECT_FALSE(habilitado("edtvlacrescimo"));
  q.field("boacrescimotpag").setString("N");
  EXPECT_TRUE(habilitado("edtpracrescimo"));
  EXPECT_TRUE(habilitado("edtvlacrescimo"));
}

TEST_F(FormularioPedido, ADiscountByValueGivesItsRate) {
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "1", 4);  // 200.00
  form.qry().field("vldesconto").setCurrency(Currency::fromDouble(30));
  EXPECT_EQ(form.qry().field("prdesconto").asDouble(), 15);
}

TEST_F(FormularioPedido, ADiscountByRateRoundsAThirdDecimalOfFiveDown) {
  exec("update produto set vlvenda=99.99 where cdproduto=2");
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "2", 1);
  form.qry().field("prdesconto").setDouble(12.5);
  EXPECT_EQ(moeda(form.qry(), "vldesconto"), Currency::fromDouble(12.50).toString());
}

TEST_F(FormularioPedido, ASurchargeUpToTheTotalIsAcceptedAndOneCentMoreIsRefused) {
  exec("update tppedido set boacrescimo='S' where cdtppedido=1");
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "1", 2);  // 100.00
  const std::string total = moeda(form.qry(), "vltotal");
  ASSERT_EQ(total, Currency::fromDouble(100).toString());
  EXPECT_EQ(recusa([&] { form.qry().field("vlacrescimo").setCurrency(Currency::fromDouble(100.01)); }),
            "Valor de acréscimo não pode ser maior do que o valor total.");
  EXPECT_EQ(recusa([&] { form.qry().field("vlacrescimo").setCurrency(Currency::fromDouble(100)); }), "");
}

TEST_F(FormularioPedido, AnItemsIPIIsOnItsTotalAndFreight) {
  exec("update tppedido set boipi='S' where cdtppedido=1");
  exec("update produto set alipi=10 where cdproduto=1");
  TfrmPedido form;
  form.show();
  novo(form);
  form.qry().field("bofreteitem").setString("S");  // freight typed on the items
  db::Query& i = form.qryitpedido();
  i.append();
  i.field("cddigitado").setString("1");
  i.field("qtitem").setDouble(2);  // 2 x 50.00
  i.field("vlfrete").setCurrency(Currency::fromDouble(3));
  i.post();
  i.first();
  EXPECT_EQ(moeda(i, "vlipi"), Currency::fromDouble(10.30).toString());
  EXPECT_EQ(moeda(i, "vltotalcipi"), Currency::fromDouble(110.30).toString());
}

TEST_F(FormularioPedido, AnItemIsRefusedOnPostWithoutPriceOrBelowTheMinimumOrBeforeTheIssue) {
  exec("update produto set qtminimopedido=3 where cdproduto=1");
  TfrmPedido form;
  form.show();
  novo(form);
  db::Query& i = form.qryitpedido();
  i.append();
  i.field("cddigitado").setString("1");
  i.field("vlunitario").setCurrency(Currency());
  EXPECT_EQ(recusa([&] { i.post(); }), "Valor unitário não pode ser zero.\rAltere o valor para poder continuar.");
  i.field("vlunitario").setCurrency(Currency::fromDouble(50));
  i.field("qtitem").setDouble(2);
  EXPECT_EQ(recusa([&] { i.post(); }), "Quantidade abaixo da quantidade mínima para o pedido (3).");
  i.field("qtitem").setDouble(3);
  i.field("dtprventrega").setDate(orvane::core::Date::fromCivil(2025, 12, 31));
  EXPECT_EQ(recusa([&] { i.post(); }),
            "Data de previsão de entrega 31/12/2025  do produto 1 - PRODUTO 1\rnão pode ser menor do que a data de "
            "emissão 01/01/2026.");
  i.field("dtprventrega").setDate(orvane::core::Date::fromCivil(2026, 1, 1));
  EXPECT_EQ(recusa([&] { i.post(); }), "");
}

}  // namespace
