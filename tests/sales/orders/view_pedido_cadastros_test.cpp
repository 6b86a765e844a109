// The sales-order form's header fields that name other records, offscreen:
// each unknown code or forbidding status refused with its text and the field
// left as it was; the patient of the customer or of one of its branches; the
// representative's commission on the items that earn one; the municipality's
// state; the purchase-order number and the account on every item; the item's
// quotation and its lots; the task notices of the order type.
#include "tests/sales/orders/view_pedido_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "accounting/accounts/model/servicos.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "invoicing/dialogs/view/profissao_setor.h"
#include "invoicing/invoices/view/dialogo_gerardevolucaosaida.h"
#include "messaging/tasks/view/aviso_tarefa.h"
#include "ui/dialogs/view/dialogo.h"

namespace {

namespace db = orvane::platform::db;
using orvane::pedidotest::FormularioPedido;
using orvane::sales::view::TfrmPedido;

// Adds to the base fixture the records the header fields look up, each kind with at least one
// usable row and, where a status can forbid, one row whose status does. Tests refer to these rows
// by their fixed codes, so changing a code or a flag here changes the messages and values they
// expect.
class CadastrosPedido : public FormularioPedido {
 protected:
  void SetUp() override {
    // The base comes first: it makes customer 1, the order type and the products that the rows
    // below and the tests build on.
    FormularioPedido::SetUp();
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo, bogerarpedido) values "
         "(1, 1, 'ATIVO', 'S', 'S')");
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo, bogerarpedido) values "
         "(1, 2, 'SUSPENSO', 'S', 'N')");
    // There is no where clause, so each customer already there becomes ATIVO. It has to run before
    // the next insert, or customer 2 would lose the SUSPENSO status that its refusal depends on.
    exec("update cliente set cdstcliente=1");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (1, 2, 'CLIENTE SUSPENSO', 2)");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (1, 5, 'MATRIZ', 1)");
    exec("insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
         "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) values "
         "(1, 1, 'ATIVO', 0, 'S', 'S', 'S', 'S', 'S', 'S', 'S')");
    // DESLIGADO differs from ATIVO in two flags, bonovo and bogerarpedido. Representative 2
    // carries this status and is the one refused on an order.
    exec("insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
         "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) values "
         "(1, 2, 'DESLIGADO', 0, 'N', 'S', 'S', 'S', 'S', 'N', 'S')");
    exec("insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante, prcomissao) "
         "values (1, 1, 1, 'REPRESENTANTE', 2.5)");
    exec("insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante, prcomissao) "
         "values (1, 2, 2, 'ANTIGO', 3)");
    exec("insert into stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo) values "
         "(1, 1, 'INATIVO', 'N')");
    exec("insert into fornecedor (cdempresa, cdfornecedor, cdstfornecedor, nmfornecedor) values "
         "(1, 2, 1, 'FORNECEDOR INATIVO')");
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 1, 'TRANSPORTES')");
    // Patient 1 of customer 1; 2 of customer 5 as a patient of its branch 1; 3 of customer 5 only.
    exec("insert into paciente (cdempresa, cdpaciente, nmpaciente, cdcliente) values (1, 1, 'ANA', 1)");
    // Its cdcliente is 5 and its cdclientefilial is 1, so an order for customer 1 can accept it
    // only through the branch column.
    exec("insert into paciente (cdempresa, cdpaciente, nmpaciente, cdcliente, cdclientefilial) values "
         "(1, 2, 'BRUNO', 5, 1)");
    exec("insert into paciente (cdempresa, cdpaciente, nmpaciente, cdcliente) values (1, 3, 'CARLA', 5)");
    exec("insert into profissional (cdempresa, cdprofissional, nmprofissional) values (1, 1, 'DRA. MARIA')");
  }
};

// Every refusal leaves the field as it was (empty here) and names what it met.
TEST_F(CadastrosPedido, UnknownCodesAndForbiddingStatusesAreRefusedWithTheirText) {
  struct Caso {
    const char* campo;
    std::int64_t codigo;
    const char* mensagem;
  };
  // The texts are compared whole, including the \r between lines and the small differences in
  // wording from field to field. All rows run on the same open order, so a refused value that
  // stayed in its field would also disturb the rows after it.
  const Caso casos[] = {
      {"cdrepresentante", 99, "Código 99 inexistente na tabela representante"},
      {"cdrepresentante", 2, "Representante está no status DESLIGADO\rque não permite ser inserido no Pedido Venda."},
      {"cdtransportadora", 99, "Código 99 inexistente na tabela transportadora"},
      {"cdfornecedor", 99, "Código 99 inexistente na tabela fornecedor"},
      {"cdfornecedor", 2, "fornecedor está no status INATIVO\rque não permite ser inserido no Pedido Venda."},
      {"cdpaciente", 99, "Código 99 inexistente na tabela paciente"},
      {"cdpaciente", 3, "Paciente não pertence ao cliente."},
      {"cdprofissional", 99, "Código 99 inexistente na tabela profissional"},
      {"cdprofissionalcoordenador", 99, "Código 99 inexistente na tabela profissional"},
      {"cdcliente", 2, "Cliente está no status SUSPENSO\rque não permite ser inserido na Pedido Venda."},
  };
  TfrmPedido form;
  form.show();
  executar(form, "actnovo");
  // With no customer, the patient rows would meet the request to fill in the customer first. It
  // also gives the last row something to keep: cdcliente holds 1 when code 2 is refused, and must
  // still hold 1 afterwards.
  form.qry().field("cdcliente").setInt64(1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(c.codigo));
    // Null is turned into an empty string before and after the attempt, so an unset field can be
    // compared like a filled one.
    const std::string antes = form.qry().field(c.campo).isNull() ? "" : form.qry().field(c.campo).asString();
    EXPECT_EQ(recusa([&] { form.qry().field(c.campo).setInt64(c.codigo); }), c.mensagem);
    EXPECT_EQ(form.qry().field(c.campo).isNull() ? "" : form.qry().field(c.campo).asString(), antes);
  }
}

TEST_F(CadastrosPedido, APatientBelongsToTheCustomerOrToItsBranchAndWaitsForTheCustomer) {
  TfrmPedido form;
  form.show();
  executar(form, "actnovo");
  // The refusal must leave both the code and the name null, since the name is filled from the code
  // and must not show a patient the order did not take.
  EXPECT_EQ(recusa([&] { form.qry().field("cdpaciente").setInt64(1); }),
            "Favor preencher o cliente antes de informar o paciente.");
  EXPECT_TRUE(form.qry().field("cdpaciente").isNull());
  EXPECT_TRUE(form.qry().field("nmpaciente").isNull());
  form.qry().field("cdcliente").setInt64(1);
  // Patient 2 is accepted here though its own customer is 5. Patient 1, set next, replaces the
  // name as well as the code, so no value from the first choice remains.
  form.qry().field("cdpaciente").setInt64(2);
  EXPECT_EQ(form.qry().field("nmpaciente").asString(), "BRUNO") << "a patient of a branch of customer 1";
  form.qry().field("cdpaciente").setInt64(1);
  EXPECT_EQ(form.qry().field("nmpaciente").asString(), "ANA");
  form.qry().field("cdprofissional").setInt64(1);
  form.qry().field("cdprofissionalcoordenador").setInt64(1);
  EXPECT_EQ(form.qry().field("nmprofissional").asString(), "DRA. MARIA");
  EXPECT_EQ(form.qry().field("nmprofissionalcoordenador").asString(), "DRA. MARIA");
  // Clearing a code must clear the name it brought, or the order would show a professional it no
  // longer has.
  form.qry().field("cdprofissional").setNull();
  EXPECT_TRUE(form.qry().field("nmprofissional").isNull());
}

// A representative with commission 2.5 sets it on the header and on the items
// that earn commission; the others keep theirs. The carrier brings its name,
// the municipality its state.
// While an order is written the representative box lists only those whose
// status gives documents; browsing, every representative.
TEST_F(CadastrosPedido, TheRepresentativeBoxListsOnlyThoseWhoseStatusGivesDocumentsWhileWriting) {
  // Every flag of this status is N, so its representative is left out whichever flag the list goes
  // by. The test therefore does not tell which flag that is.
  exec("insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
       "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) values "
       "(1, 3, 'BLOQUEADO', 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N')");
  exec("insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante, prcomissao) "
       "values (1, 3, 3, 'BLOQUEADO', 1)");
  TfrmPedido form;
  form.show();
  auto* caixa = form.findChild<QComboBox*>("cbxcdrepresentante");
  ASSERT_NE(caixa, nullptr);
  // Reads the box anew at each call, so the same lambda gives the list before, during and after
  // writing. Rows with empty text are skipped and do not count as representatives.
  auto lista = [caixa] {
    std::vector<std::string> nomes;
    for (int i = 0; i < caixa->count(); ++i)
      if (!caixa->itemText(i).isEmpty()) nomes.push_back(caixa->itemText(i).toStdString());
    return nomes;
  };
  const std::vector<std::string> todos = lista();
  EXPECT_NE(std::find(todos.begin(), todos.end(), "BLOQUEADO"), todos.end());
  novo(form);
  // REPRESENTANTE must still be listed: without that check, a box emptied by mistake would pass
  // the test for BLOQUEADO.
  const std::vector<std::string> escrevendo = lista();
  EXPECT_EQ(std::find(escrevendo.begin(), escrevendo.end(), "BLOQUEADO"), escrevendo.end());
  EXPECT_NE(std::find(escrevendo.begin(), escrevendo.end(), "REPRESENTANTE"), escrevendo.end());
  // The answer is given before the action runs, because a question asked during the cancel is
  // answered inside executar.
  person.answer(orvane::core::ButtonYes);
  executar(form, "actcancelar");
  const std::vector<std::string> depois = lista();
  EXPECT_NE(std::find(depois.begin(), depois.end(), "BLOQUEADO"), depois.end());
}

TEST_F(CadastrosPedido, TheRepresentativesCommissionGoesToTheItemsThatEarnOne) {
  // The order type is changed before the form opens, so the order starts with commission and
  // representative already in use.
  exec("update tppedido set bocomissao='S', borepresentante='S'");
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "1", 2);
  item(form, "2", 1);
  db::Query& i = form.qryitpedido();
  // The two items get opposite flags by hand, so the result does not rest on what their products
  // bring: item 1 earns commission, item 2 does not.
  i.first();
  i.edit();
  i.field("bocomissao").setString("S");
  i.post();
  i.next();
  i.edit();
  i.field("bocomissao").setString("N");
  i.post();
  // One code moves the rate through three places: the representative's 2.5 goes to the header's
  // prcomissao and from there to item 1.
  form.qry().field("cdrepresentante").setInt64(1);
  EXPECT_DOUBLE_EQ(form.qry().field("prcomissao").asDouble(), 2.5);
  i.first();
  EXPECT_DOUBLE_EQ(i.field("prcomissao").asDouble(), 2.5);
  i.next();
  i.edit();
  // A rate of 7 matches neither the representative's 2.5 nor the 3 typed next, so any overwriting
  // of item 2 would show.
  i.field("prcomissao").setDouble(7);
  i.post();
  // Typing the header's rate directly must reach the items too, without a new representative: item
  // 1 goes from 2.5 to 3 and item 2 stays at 7.
  form.qry().field("prcomissao").setDouble(3);
  i.first();
  EXPECT_DOUBLE_EQ(i.field("prcomissao").asDouble(), 3);
  i.next();
  EXPECT_DOUBLE_EQ(i.field("prcomissao").asDouble(), 7) << "an item without commission keeps its rate";
  {
    // The items' rates read as money ("3,00", not "3").
    orvane::platform::widgets::DataGrid& g = form.tbv();
    const int c = g.model().columnOf("prcomissao");
    // A missing column would give an invalid model index, whose data is empty, and the comparisons
    // below would fail without saying why.
    ASSERT_GE(c, 0);
    EXPECT_EQ(g.rows().index(0, c).data(Qt::DisplayRole).toString().toStdString(), "3,00");
    EXPECT_EQ(g.rows().index(1, c).data(Qt::DisplayRole).toString().toStdString(), "7,00");
  }

  form.qry().field("cdtransportadora").setInt64(1);
  EXPECT_EQ(form.qry().field("nmtransportadora").asString(), "TRANSPORTES");
  // The expected state, 35, is the first two digits of 3550308. Clearing the municipality has to
  // clear the state with it.
  form.qry().field("cdmunicipio").setInt64(3550308);
  EXPECT_EQ(form.qry().field("cduf").asInt64(), 35);
  form.qry().field("cdmunicipio").setNull();
  EXPECT_TRUE(form.qry().field("cduf").isNull());
}

// The header's purchase-order number and account go to every item; clearing
// the number clears it on every item.
TEST_F(CadastrosPedido, TheHeadersPurchaseOrderAndAccountGoToEveryItem) {
  // The tests here that use account numbers install the accounting services before they create the
  // form.
  orvane::accounting::instalarServicos();
  // The code 7 and the number 1.01 are different values, so a check on cdplconta cannot pass by
  // finding the typed number copied over.
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) values (1, 7, '1.01', 'VENDAS', 1)");
  TfrmPedido form;
  form.show();
  novo(form);
  item(form, "1", 1);
  item(form, "2", 1);
  db::Query& i = form.qryitpedido();
  // Both items already exist when the header is typed, so this covers the header writing to
  // existing rows, not the defaults of a new one.
  form.qry().field("nucotacao").setString("OC-9");
  form.qry().field("nuplconta").setString("1.01");
  EXPECT_EQ(form.qry().field("cdplconta").asInt64(), 7);
  // The two items added above give this loop rows to compare; on an empty set it would pass
  // without checking anything.
  for (i.first(); !i.eof(); i.next()) {
    EXPECT_EQ(i.field("nucotacao").asString(), "OC-9");
    EXPECT_EQ(i.field("cdplconta").asInt64(), 7);
  }
  form.qry().field("nucotacao").setNull();
  for (i.first(); !i.eof(); i.next()) EXPECT_TRUE(i.field("nucotacao").isNull());
}

// A new row takes the type's account entry and cost centre, each code with
// its number.
TEST_F(CadastrosPedido, ANewRowTakesTheTypesAccountAndCostCentreCodes) {
  orvane::accounting::instalarServicos();
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) values (1, 8, '1.02', 'SERVICOS', 1)");
  // The type holds the account both as code 8 and as number 1.02, and the new row is expected to
  // have the two together.
  exec("update tppedido set cdplconta=8, nuplconta='1.02' where cdempresa=1 and cdtppedido=1");
  TfrmPedido form;
  form.show();
  novo(form);
  form.qry().field("cdtppedido").setInt64(1);
  db::Query& i = form.qryitpedido();
  // No product is typed: the account must be there as soon as the row is appended, so it can come
  // only from the order's own data.
  i.append();
  EXPECT_EQ(i.field("nuplconta").asString(), "1.02");
  EXPECT_EQ(i.field("cdplconta").asInt64(), 8);
}

// Where the type and the company keep accounts per item, a product typed
// brings its own sales account, and a product without one the header's.
TEST_F(CadastrosPedido, AnItemTakesItsProductsSalesAccountElseTheHeaders) {
  orvane::accounting::instalarServicos();
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) values (1, 7, '1.01', 'VENDAS', 1)");
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) values (1, 8, '1.02', 'SERVICOS', 1)");
  // The company and the type each have their own switch for accounts per item, and both are turned
  // on here.
  exec("update empresa set boplconta='S' where cdempresa=1");
  exec("update tppedido set boplconta='S' where cdempresa=1 and cdtppedido=1");
  exec("update produto set cdplcontasaida=8, nuplcontasaida='1.02' where cdproduto=2");
  TfrmPedido form;
  form.show();
  novo(form);
  form.qry().field("cdtppedido").setInt64(1);
  // The header's account is set before any item exists. Set later it could be written over
  // existing rows, as in the purchase-order test, and it would be unclear which rule gave each
  // item its account.
  form.qry().field("nuplconta").setString("1.01");
  item(form, "1", 1);
  item(form, "2", 1);
  db::Query& i = form.qryitpedido();
  i.first();
  EXPECT_EQ(i.field("cdplconta").asInt64(), 7) << "no account of its own: the header's";
  i.last();
  EXPECT_EQ(i.field("cdplconta").asInt64(), 8) << "the product's sales account";
}

// An order type that requires both per item: every item is checked for its
// account before any for its cost centre.
TEST_F(CadastrosPedido, EveryItemNeedsItsAccountBeforeAnyItsCostCentre) {
  orvane::accounting::instalarServicos();
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) values (1, 7, '1.01', 'VENDAS', 1)");
  exec("update empresa set boplconta='S', bocntcusto='S' where cdempresa=1");
  exec("update tppedido set boplconta='S', boplcontaobrigatorio='S', bocntcusto='S', bocntcustoobrigatorio='S' "
       "where cdempresa=1 and cdtppedido=1");
  TfrmPedido form;
  form.show();
  novo(form);
  form.qry().field("cdtppedido").setInt64(1);
  item(form, "1", 1);
  item(form, "2", 1);
  db::Query& i = form.qryitpedido();
  // Only item 1 gets an account, and neither item has a cost centre. The first save could thus
  // stop at item 1's cost centre or at item 2's account, and the message shows which check comes
  // first.
  i.first();
  i.edit();
  i.field("nuplconta").setString("1.01");
  i.post();
  EXPECT_EQ(salvar(form), "Plano de contas não preenchido no item 2 - PRODUTO 2.");
  i.last();
  i.edit();
  // With both accounts filled, the next save gets as far as the cost centres and starts again from
  // item 1.
  i.field("nuplconta").setString("1.01");
  i.post();
  EXPECT_EQ(salvar(form), "Centro de Custo não preenchido no item 1 - PRODUTO 1.");
  // Both refusals come before anything is stored, so the table still has no order.
  EXPECT_EQ(getInt("select count(*) from pedido"), 0);
}

TEST_F(CadastrosPedido, AnItemsQuotationMustHoldItsProductAndItsLotsAreCheckedOncePerItem) {
  exec("insert into orcamento (cdempresa, cdorcamento, cdcliente) values (1, 15, 1)");
  exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem) values "
       "(1, 150, 15, 1, '1', 5)");
  exec(::orvane::testkit::comEstoque("insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque) values (1, 1, 3, 'L1', 3)"));
  TfrmPedido form;
  form.show();
  novo(form);
  db::Query& i = form.qryitpedido();
  i.append();
  // The three refusals are met in turn on one unposted row: no product yet, a quotation that does
  // not exist, then one that exists without product 2. None of them ends the edit, so the row can
  // still be corrected and posted.
  EXPECT_EQ(recusa([&] { i.field("cdorcamento").setInt64(15); }),
            "Favor informar o produto antes de informar o orçamento.");
  i.field("cddigitado").setString("2");
  EXPECT_EQ(recusa([&] { i.field("cdorcamento").setInt64(77); }), "Código 77do orçamento inexistente.");
  EXPECT_EQ(recusa([&] { i.field("cdorcamento").setInt64(15); }), "Produto 2 não existe no orçamento 15.");
  i.field("cddigitado").setString("1");
  i.field("cdorcamento").setInt64(15);
  // Choosing the quotation also finds the line that holds the product, 150, which ties the order
  // item to that line.
  EXPECT_EQ(i.field("cditorcamento").asInt64(), 150);
  i.post();

  item(form, "3", 2);
  // The lot grid offers the product's lots that have stock.
  exec(::orvane::testkit::comEstoque("insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque) values (1, 2, 3, 'L0', 0)"));
  // The cursor leaves the item and returns after L0 was added, ending on product 3, whose lots the
  // grid must offer.
  i.first();
  i.last();
  auto* grade = form.findChild<orvane::platform::widgets::DataGrid*>("tbvitlotepedido");
  ASSERT_NE(grade, nullptr);
  EXPECT_TRUE(grade->isVisibleTo(&form));
  const auto& colunas = grade->columns();
  ASSERT_FALSE(colunas.empty());
  EXPECT_EQ(colunas.front().caption, "Número Lote");
  std::vector<std::string> oferecidos;
  for (const auto& [codigo, texto] : orvane::platform::widgets::lookupItems(colunas.front())) oferecidos.push_back(texto);
  // L0 belongs to the same product but has stock 0, so only L1, with 3, is offered.
  EXPECT_EQ(oferecidos, std::vector<std::string>{"L1"});
  // With ORVANE_SCREENSHOT_DIR set, the order with a medicine's lot grid as a picture.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form.resize(1366, 768);
    QCoreApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/pedido-lotes.png");
  }
  db::Query& l = form.qryitlotepedido();
  l.append();
  l.field("qtitem").setDouble(1);
  EXPECT_EQ(recusa([&] { l.post(); }), "Nº Lote é um campo obrigatório");
  EXPECT_EQ(recusa([&] { l.field("nulote").setString("L9"); }), "Nº Lote inexistente para o produto 3.");
  // The typed number is resolved to the lot's code, 1, as the field is set, before the row is
  // posted.
  l.field("nulote").setString("L1");
  EXPECT_EQ(l.field("cditlote").asInt64(), 1);
  l.post();
  l.append();
  l.field("qtitem").setDouble(1);
  EXPECT_EQ(recusa([&] { l.field("nulote").setString("L1"); }), "Nº Lote duplicado.");
  // Drops the second row, whose lot was refused as a duplicate, so that the edit below works on
  // the one posted row.
  l.cancel();
  l.first();
  l.edit();
  // The lot has 3 in stock, so 4 is refused as soon as it is typed, without waiting for the post.
  // The number in the message is the stock, not the quantity asked for.
  EXPECT_EQ(recusa([&] { l.field("qtitem").setDouble(4); }), "A quantidade do Lote (3) é insuficiente.");
  l.cancel();
}

// The person in "Alterar profissão e setor": picks the rows named, then "&Ok".
struct ProfissaoSetor : orvane::ui::view::ExecucaoDialogo {
  QString profissao, setor;
  // Counts how often the dialog was run, which lets a test tell that a repeated save asked for the
  // choice again.
  int vezes = 0;
  // Stands in for the modal run: the dialog is shown and worked on directly, so no event loop
  // waits for a person. The result starts as Rejected and is returned as it stands after the Ok
  // handler, so an Ok that does not accept counts as a refusal.
  int executar(QDialog& d) override {
    ++vezes;
    d.setResult(QDialog::Rejected);
    d.show();
    QCoreApplication::processEvents();
    // The cast is unchecked, so this person may be installed only while the profession and sector
    // dialog is the one that opens.
    auto& dlg = static_cast<orvane::invoicing::view::Tfrmdglgerardevolucaosaida&>(d);
    for (auto [caixa, texto] : {std::pair{"cbxcdprofissao", profissao}, std::pair{"cbxcdsetor", setor}}) {
      // A box that is not found is skipped. A text missing from the list gives index -1, which
      // leaves the box with no selection.
      auto* c = dlg.findChild<QComboBox*>(caixa);
      if (c) c->setCurrentIndex(c->findText(texto));
    }
    dlg.btnOkClick();
    d.hide();
    return d.result();
  }
};

// The patient's dismissal (asked), status, profession and sector (chosen) are
// written in the save's own transaction: a failure there leaves the order
// unsaved and the patient as it was; the next save writes them.
TEST_F(CadastrosPedido, TheSaveWritesThePatientsDismissalAndProfessionWithTheOrder) {
  orvane::invoicing::view::registrarDialogosPedido();
  ProfissaoSetor pessoa;
  pessoa.profissao = "SOLDADOR";
  pessoa.setor = "SOLDA";
  // The form code keeps a plain pointer to this local object, so it is reset to null before the
  // test ends.
  orvane::ui::view::setExecucaoDialogo(&pessoa);
  exec("insert into profissao (cdempresa, cdprofissao, nmprofissao) values (1, 4, 'SOLDADOR')");
  // A second profession makes the choice count: the patient must end with 4, the one named, and
  // not just with the only row there is.
  exec("insert into profissao (cdempresa, cdprofissao, nmprofissao) values (1, 5, 'PINTOR')");
  exec("insert into setor (cdempresa, cdsetor, nmsetor) values (1, 6, 'SOLDA')");
  exec("insert into stpaciente (cdempresa, cdstpaciente, nmstpaciente) values (1, 3, 'DEMITIDO')");
  exec("update tppedido set bopaciente='S', bopacientedtdemissao='S', cdstpaciente=3, bopacientealterarprofissao='S'");
  // The trigger makes any update of a patient fail, which breaks the save at the patient's write.
  // The set term lines change the terminator so that the semicolon inside the trigger body does
  // not end the statement early.
  script("create exception e_paciente 'falha no paciente';\n"
         "set term ^;\ncreate trigger tr_paciente for paciente before update as begin exception e_paciente; end^\n"
         "set term ;^\n");
  TfrmPedido form;
  form.show();
  novo(form);
  form.qry().field("cdpaciente").setInt64(1);
  item(form, "1", 2);
  person.answer(orvane::core::ButtonYes);
  // Only part of the text is looked for, because the database puts its own words around the
  // exception's message. That error is the last message, so the question asked before it is the
  // one next to last.
  EXPECT_NE(salvar(form).find("falha no paciente"), std::string::npos);
  EXPECT_EQ(person.messages().at(person.messages().size() - 2).text,
            "Preencher a data de demissão do paciente com a data de emissão do Pedido?");
  EXPECT_TRUE(form.qry().editing()) << "the edits stay";
  // The order, its counter and the patient are all checked, since the failure has to undo every
  // one of them and not just the statement that failed.
  EXPECT_EQ(getInt("select count(*) from pedido"), 0);
  EXPECT_EQ(contador("qtpedido", 1), 0);
  EXPECT_EQ(getInt("select count(*) from paciente where cdpaciente=1 and cdstpaciente is null and cdprofissao is null"),
            1);

  script("drop trigger tr_paciente;\n");
  // The first Yes was used up by the failed save, and the question comes again, so it needs a new
  // answer.
  person.answer(orvane::core::ButtonYes);
  EXPECT_EQ(salvar(form), "Preencher a data de demissão do paciente com a data de emissão do Pedido?")
      << "asked again, nothing else said";
  EXPECT_FALSE(form.qry().editing());
  EXPECT_EQ(pessoa.vezes, 2);
  // The dismissal date is the order's issue date, the status comes from the type, and 4 and 6 are
  // the codes behind the names picked in the dialog.
  EXPECT_EQ(getInt("select count(*) from paciente where cdpaciente=1 and dtdemissao='2026-01-01' and cdstpaciente=3 "
                   "and cdprofissao=4 and cdsetor=6"),
            1);
  orvane::ui::view::setExecucaoDialogo(nullptr);
}

// The type's task notices as the customer is chosen: one reminder per notice
// of the event (a new order 1, a changed one 2), each with the customer's
// tasks of its type, concluded ones too; no tasks, no reminder.
TEST_F(CadastrosPedido, TheTypesTaskNoticesRemindTheCustomersTasksOfEachType) {
  orvane::messaging::view::registrarAvisoTarefa();
  // Notes the task codes each reminder holds, one list per reminder in the order they open, and
  // accepts without showing the window.
  struct Avisos : orvane::ui::view::ExecucaoDialogo {
    std::vector<std::vector<std::int64_t>> vistos;
    int executar(QDialog& d) override {
      auto& a = static_cast<orvane::messaging::view::Tfrmdlgavisotarefa&>(d);
      std::vector<std::int64_t> t;
      for (a.qry().first(); !a.qry().eof(); a.qry().next()) t.push_back(a.qry().field("cdtarefa").asInt64());
      vistos.push_back(t);
      return QDialog::Accepted;
    }
  } avisos;
  orvane::ui::view::setExecucaoDialogo(&avisos);
  exec("insert into tptarefa (cdempresa, cdtptarefa, nmtptarefa) values (1, 5, 'VISITA')");
  exec("insert into tptarefa (cdempresa, cdtptarefa, nmtptarefa) values (1, 6, 'COBRANCA')");
  exec("insert into tarefa (cdempresa, cdtarefa, nmtarefa, cdsttarefa, cdtptarefa, cdcliente) values "
       "(1, 1, 'VISITA FEITA', 2, 5, 1)");
  exec("insert into tarefa (cdempresa, cdtarefa, nmtarefa, cdsttarefa, cdtptarefa, cdcliente) values "
       "(1, 2, 'COBRAR', 1, 6, 1)");
  exec("insert into tarefa (cdempresa, cdtarefa, nmtarefa, cdsttarefa, cdtptarefa, cdcliente) values "
       "(1, 3, 'VISITAR MATRIZ', 1, 5, 5)");
  // Each tuple is code, event and task type: a new order looks for types 5 and 6, a changed one
  // for type 6 only.
  for (auto [cd, evento, tipo] : {std::tuple{1, 1, 5}, std::tuple{2, 1, 6}, std::tuple{3, 2, 6}})
    exec("insert into tppedidotarefa (cdempresa, cdtppedidotarefa, cdtppedido, cdeventoregistro, cdtptarefa) values "
         "(1, :c, 1, :e, :t)",
         {{"c", cd}, {"e", evento}, {"t", tipo}});
  exec("update tppedido set boavisotarefa='S'");
  TfrmPedido form;
  form.show();
  novo(form);
  ASSERT_EQ(avisos.vistos.size(), 2u) << ultima();
  EXPECT_EQ(avisos.vistos[0], std::vector<std::int64_t>{1}) << "the concluded task too";
  EXPECT_EQ(avisos.vistos[1], std::vector<std::int64_t>{2});
  item(form, "1", 1);
  ASSERT_EQ(salvar(form), "");
  executar(form, "acteditar");
  // The order is now being changed, so only notice 3 applies. It looks for type 6, and customer 5
  // has just task 3, of type 5, so the count stays at two.
  form.qry().field("cdcliente").setInt64(5);
  EXPECT_EQ(avisos.vistos.size(), 2u) << "a change looks for collection tasks, which the customer has none of";
  exec("update tppedidotarefa set cdtptarefa=5 where cdtppedidotarefa=3");
  // Going through customer 1 makes 5 a change again. With notice 3 now on type 5, customer 1
  // brings the third reminder, with task 1, and customer 5 the fourth, with task 3.
  form.qry().field("cdcliente").setInt64(1);
  form.qry().field("cdcliente").setInt64(5);
  ASSERT_EQ(avisos.vistos.size(), 4u);
  EXPECT_EQ(avisos.vistos[3], std::vector<std::int64_t>{3});
  orvane::ui::view::setExecucaoDialogo(nullptr);
}

}  // namespace
