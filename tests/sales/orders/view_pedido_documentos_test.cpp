// What the sales-order form makes of a stored order, offscreen: the invoice
// request with the refusals before it, the production orders of the items
// with their statuses, the requisition of their materials, the stock entry of
// a finished product, the order's status menu, attached files, the delivery
// address, the customer's new contact, the Pavo items and the column toggles
// with the colour marks of stock.
#include "tests/sales/orders/view_pedido_fixture.h"
#include "persistence/sessioncontext.h"
#include "tests/support/testkit.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QBrush>
#include <QColor>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>
#include <unistd.h>
#include <fstream>

#include "session/classe/cep.h"
#include "persistence/model/instalacao.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "sales/orders/controller/documentos_pedido.h"
#include "messaging/email/classe/formatar_email.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/smtp_server.h"
#include "ui/search/view/localizar_pedido.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/gridmodel.h"
#include "ui/dialogs/view/novo_tabela.h"

namespace {

namespace db = orvane::platform::db;
using orvane::pedidotest::FormularioPedido;
using orvane::sales::view::TfrmPedido;

// The person in the dialogs the form opens: `passo` acts on the dialog.
struct Roteiro : orvane::ui::view::ExecucaoDialogo {
  // Answers each dialog with the code the person's click would give. Left empty, a dialog is
  // simply rejected. The tests assign lambdas that capture their own locals by reference, so it
  // must not run once the test body has ended.
  std::function<int(QDialog&)> passo;
  std::vector<std::string> abertos;
  // Takes the place of a modal loop: the dialog is shown without blocking, `passo` acts on it in
  // the same call, and what `passo` returns is handed to the form as the dialog's result.
  int executar(QDialog& d) override {
    abertos.push_back(d.metaObject()->className());
    // A `passo` that presses the dialog's own button ends with `return d.result()`. Starting from
    // Rejected means that a dialog which refuses to close is reported as rejected and not with a
    // result left from before.
    d.setResult(QDialog::Rejected);
    d.show();
    // The show and layout events are handled here, since no event loop runs between showing the
    // dialog and acting on it.
    QCoreApplication::processEvents();
    const int r = passo ? passo(d) : QDialog::Rejected;
    d.hide();
    return r;
  }
};

// Fixture for the form with scripted dialogs. The helpers build on the base fixture's `novo`,
// `item` and `salvar`, and change the database directly with `exec`. A form that is already open
// holds the rows it read, so the tests call `Abrir` again after changing the order, its items or
// its type in SQL.
class DocumentosPedido : public FormularioPedido {
 protected:
  // The base fixture is set up first. From then on the dialog hook holds a plain pointer to a
  // member of this fixture, which is why TearDown has to clear it before the fixture is destroyed.
  void SetUp() override {
    FormularioPedido::SetUp();
    orvane::ui::view::setExecucaoDialogo(&roteiro);
  }
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    // The handlers live in an object shared by the whole process. A test may have installed a
    // lambda that refers to its own locals, which are gone by now, so the handlers are reset to
    // empty before the next test.
    orvane::sales::documentosPedido() = {};
    FormularioPedido::TearDown();
  }
  // A stored order of customer 1 with the items (product, quantity); its code.
  std::int64_t gravado(TfrmPedido& f, std::vector<std::pair<const char*, double>> itens) {
    // `salvar` returns the message the person would see, so an empty string means the order was
    // accepted. A failed check is recorded with EXPECT because a function that returns a value
    // cannot use ASSERT. The form is left open on the stored order.
    novo(f);
    for (auto [p, q] : itens) item(f, p, q);
    EXPECT_EQ(salvar(f), "");
    return f.qry().field("cdpedido").asInt64();
  }
  // Production: status 3 is new, type 1 makes orders, product 1 one per unit.
  void producao() {
    // The statuses of this test in place of the database's own.
    exec("delete from stordproducao");
    // Status 3 carries the mark of a new order, and the tests below find fresh production orders
    // in it. Code that builds the form must run after these inserts, because the form offers one
    // action per status, named by its code.
    exec("insert into stordproducao (cdstordproducao, nmstordproducao, bonovo) values (3, 'ABERTA', 'S')");
    exec("insert into stordproducao (cdstordproducao, nmstordproducao, bonovo) values (7, 'CONCLUIDA', 'N')");
    exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 1, 'PRODUCAO')");
    // Production needs three consents: the order type, the order's status and a production type to
    // use. Taking away one of them is how the tests below get their refusals and hidden entries.
    exec("update tppedido set boordproducao='S', cdtpordproducao=1");
    exec("update stpedido set bogerarordproducao='S' where cdstpedido=1");
    // Value 2 makes one production order per unit, so a quantity of 3 gives three orders. Tests
    // that need a single order for the whole quantity set it to 1 after calling this, and then an
    // item of 10 gives one order of 10.
    exec("update produto set cdtpqtitemordproducao=2 where cdproduto=1");
  }
  // Reads the action's own visible flag, which does not depend on a menu being open. The action
  // must exist under that name, since the pointer is used without a check.
  bool visivel(TfrmPedido& f, const char* acao) { return f.findChild<QAction*>(acao)->isVisible(); }
  // GoogleTest builds a new fixture for each test, so `passo` starts empty and no script carries
  // over from one test to the next.
  Roteiro roteiro;
};

// Each refusal of "Gerar Nota" comes before the dialog, in order; then the
// request carries the order's customer, terms and the type's invoice type.
TEST_F(DocumentosPedido, TheInvoiceIsAskedOfTheInvoiceScreensAfterTheOrdersChecks) {
  exec("update tppedido set cdtpsaida=6 where cdtppedido=1");
  TfrmPedido form;
  form.show();
  const std::int64_t cd = gravado(form, {{"1", 2}});
  EXPECT_FALSE(form.findChild<QAction*>("actGerarSaida")->isEnabled()) << "nothing installed the dialog";

  std::vector<orvane::sales::TparamPedido> pedidos;
  // Stands in for the invoice screen: it records the request and returns 0. The copies in
  // `pedidos` let the test check both that the refusals sent nothing and what the accepted request
  // carried.
  orvane::sales::documentosPedido().gerarNota = [&](const orvane::sales::TparamPedido& p) {
    pedidos.push_back(p);
    return 0;
  };
  // The handler was installed after the form had already settled its actions, so the order is
  // opened again before the action is expected to be enabled.
  ASSERT_TRUE(form.Abrir(cd));
  EXPECT_TRUE(form.findChild<QAction*>("actGerarSaida")->isEnabled());
  executar(form, "acteditar");
  EXPECT_FALSE(form.findChild<QAction*>("actGerarSaida")->isEnabled()) << "not while the order is edited";
  executar(form, "actcancelar");
  EXPECT_TRUE(form.findChild<QAction*>("actGerarSaida")->isEnabled()) << ultima();

  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo, bogerarsaida) values "
       "(1, 5, 'SEM NOTA', 'S', 'N')");
  exec("update cliente set cdstcliente=5");
  // The rule is called directly, not through its action, so that `recusa` can return the refusal's
  // text. The form was not reopened after the customer's status changed, so this check reads the
  // customer from the database when it is called.
  EXPECT_EQ(recusa([&] { form.regras().GerarNota(); }),
            "Cliente está no status SEM NOTA\rque não permite gerar nota fiscal.");
  // Each refusal hides the ones after it. The cause of the first is removed here so that the next
  // call gets as far as the stock check.
  exec("update cliente set cdstcliente=null");
  // Product 1 is the order's only item, so taking its stock to zero leaves the order with nothing
  // to invoice.
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=0 where cdproduto=1"));
  EXPECT_EQ(recusa([&] { form.regras().GerarNota(); }), "Todos os itens estão sem estoques.");
  // Stock is still zero at this point. This company setting switches the stock check off, which
  // lets the call reach the check for cancelled items.
  exec("update empresa set bopedidoncheckestoque='S'");
  exec("update itpedido set cdstitpedido=4");
  ASSERT_TRUE(form.Abrir(cd));
  EXPECT_EQ(recusa([&] { form.regras().GerarNota(); }), "Todos os itens estão cancelados.");
  exec("update itpedido set cdstitpedido=1");
  // The items are valid again and the stock check stays off, so the missing payment terms are the
  // only thing left to refuse.
  exec("update pedido set cdcondpagto=null");
  ASSERT_TRUE(form.Abrir(cd));
  EXPECT_EQ(recusa([&] { form.regras().GerarNota(); }), "condição de pagamento é um campo obrigatório.");
  // Four refusals have been raised by now and none of them may have reached the handler.
  EXPECT_TRUE(pedidos.empty());

  // The type of payment is 3 and the invoice type 6, different from each other and from the
  // payment terms 1, so values put in each other's place would show up in the checks below.
  exec("update pedido set cdcondpagto=1, cdtpag=3");
  ASSERT_TRUE(form.Abrir(cd));
  executar(form, "actGerarSaida");
  ASSERT_EQ(pedidos.size(), 1u) << ultima();
  EXPECT_EQ(pedidos[0].cdpedido, cd);
  EXPECT_EQ(pedidos[0].cdcliente, "1");
  EXPECT_EQ(pedidos[0].cdcondpagto, 1);
  EXPECT_EQ(pedidos[0].cdtpag, 3);
  EXPECT_EQ(pedidos[0].cdtpsaida, 6);
}

// "Gerar todas as ordens de produção" walks the rows in grid order: a refused
// row keeps the orders made for the rows before it; a second run makes none.
TEST_F(DocumentosPedido, ProductionOrdersAreMadeRowByRowAndOncePerItem) {
  producao();
  TfrmPedido form;
  form.show();
  gravado(form, {{"1", 3}, {"2", 1}});
  EXPECT_TRUE(visivel(form, "actordproducaogerartodas"));
  // The order type now demands a purchase order number on the item. Just the first row gets one,
  // so the walk succeeds on product 1 and stops at product 2.
  exec("update tppedido set bocotacaogerarordproducao='S'");
  exec("update itpedido set nucotacao='OC1' where cdproduto=1");
  ASSERT_TRUE(form.Abrir(form.qry().field("cdpedido").asInt64()));
  executar(form, "actordproducaogerartodas");
  EXPECT_EQ(ultima(), "O número da ordem de compra é obrigatório para gerar a ordem de produção.\rFavor preencher no "
                      "item do pedido no produto 2.");
  // The three orders of the first row survive the refusal of the second, so the walk is not undone
  // as a whole when a later row fails.
  EXPECT_EQ(getInt("select count(*) from ordproducao where cdproduto=1"), 3) << "one per unit of the first row";
  EXPECT_EQ(getInt("select count(*) from ordproducao where cdproduto=2"), 0);
  exec("update itpedido set nucotacao='OC2' where cdproduto=2");
  ASSERT_TRUE(form.Abrir(form.qry().field("cdpedido").asInt64()));
  executar(form, "actordproducaogerartodas");
  // Three orders kept from the first run and one for the single unit of product 2. Had the second
  // run made the first row's orders again, there would be seven.
  EXPECT_EQ(getInt("select count(*) from ordproducao"), 4) << ultima();
  EXPECT_EQ(form.qryitpedido().field("cdordproducao").isNull(), false) << "the row shows its first order";

  // Without a type of production order nothing is made.
  exec("update tppedido set cdtpordproducao=null");
  ASSERT_TRUE(form.Abrir(form.qry().field("cdpedido").asInt64()));
  executar(form, "actordproducaogerar");
  EXPECT_EQ(ultima(), "Não está configurado o tipo de ordem de produção no tipo de pedido.");
  // A status that makes none hides both entries.
  exec("update stpedido set bogerarordproducao='N' where cdstpedido=1");
  ASSERT_TRUE(form.Abrir(form.qry().field("cdpedido").asInt64()));
  EXPECT_FALSE(visivel(form, "actordproducaogerar"));
  EXPECT_FALSE(visivel(form, "actordproducaogerartodas"));
}

// The statuses of the selected rows' production orders; a row without one
// stops the walk with its name. The requisition of materials once.
TEST_F(DocumentosPedido, ProductionOrderStatusesAndTheMaterialsRequisition) {
  producao();
  // Overrides the one-per-unit setting of `producao()`, so the first item has exactly one order
  // and the queries below can read it without a filter.
  exec("update produto set cdtpqtitemordproducao=1 where cdproduto=1");
  TfrmPedido form;
  form.show();
  const std::int64_t cd = gravado(form, {{"1", 1}, {"2", 1}});
  // "Gerar" works on the current row, so the cursor is placed first. The second item is
  // deliberately left without an order, which is what the refusal for PRODUTO 2 depends on.
  form.qryitpedido().first();
  executar(form, "actordproducaogerar");
  const std::int64_t op = getInt("select cdordproducao from ordproducao");
  ASSERT_GT(op, 0) << ultima();
  form.qryitpedido().first();
  // The action's name ends in the code of the status it sets. The change must reach the production
  // order and also leave a row in its status history.
  executar(form, "actmudarstordproducao7");
  EXPECT_EQ(getInt("select cdstordproducao from ordproducao"), 7) << ultima();
  EXPECT_EQ(getInt("select count(*) from hstordproducao where cdordproducao=:o and cdstordproducao=7", {{"o", op}}), 1);
  form.qryitpedido().last();
  executar(form, "actmudarstordproducao3");
  EXPECT_EQ(ultima(), "O produto PRODUTO 2 não tem uma ordem de produção gerada.");

  executar(form, "actgerarrim");
  EXPECT_EQ(ultima(), "Não existe matéria-prima para gerar Requisição.");
  // Pieces, unit weight and formula are given values that are neither zero nor empty, so that the
  // check on the requisition's item can tell a field that was left out from one that was copied.
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, qtpeca, qtpesounitario, dsformula) values (1, 1, :o, 3, '3', 2, 4, 1.5, 'A*B')",
       {{"o", op}});
  executar(form, "actgerarrim");
  const std::int64_t req = getInt("select cdrequisicao from requisicao");
  EXPECT_EQ(ultima(), "Requisição " + std::to_string(req) + " gerada.");
  EXPECT_EQ(getInt("select count(*) from itrequisicao where cdordproducao=:o", {{"o", op}}), 1);
  // Quantities only: pieces, unit weight and formula stay on the material.
  EXPECT_EQ(getInt("select count(*) from itrequisicao where cdordproducao=:o and qtitem=2 and coalesce(qtpeca,0)=0 "
                   "and coalesce(qtpesounitario,0)=0 and coalesce(dsformula,'')=''",
                   {{"o", op}}),
            1);
  // The second request finds the requisition already made and is refused, so the count stays at
  // one and the materials are not requested twice.
  executar(form, "actgerarrim");
  EXPECT_EQ(ultima(), "Requisição já foi gerada.");
  EXPECT_EQ(getInt("select count(*) from requisicao"), 1);
  (void)cd;
}

// The production-order type's statuses, reached from the item's "Alterar
// Status Ord Produção": entering the stock-entry status brings what is left to
// make into stock with the status (a product that takes no stock moves keeps
// the order as it was); entering the e-mail status sends the type's event,
// silently to the local SMTP server or through the composer, its query
// reading the order in its new status.
TEST_F(DocumentosPedido, TheProductionOrderTypesStatusesEnterTheProductInStockAndSendTheEventsEmail) {
  producao();
  exec("insert into stordproducao (cdstordproducao, nmstordproducao, bonovo) values (9, 'PRODUZIDA', 'N')");
  // The product starts out refusing stock moves, so the first attempt at status 9 has to fail. A
  // single order for the whole quantity keeps the arithmetic to one row.
  exec("update produto set cdtpqtitemordproducao=1, bomovto='N' where cdproduto=1");
  orvane::stock::listasProdutos().tpitem.Ler("", "cdtpitem", false);
  // The type gives two statuses a meaning: entering 9 makes the stock entry, and entering 7 sends
  // event 1. The test moves the order through them separately so that each effect is seen without
  // the other.
  exec("update tpordproducao set cdstordproducaogerarestoque=9, cdstordproducaoeventoemail=7, "
       "cdeventoemailstordproducao=1");
  // The marks in angle brackets are filled from the columns of the event's query, which is given
  // the company and the production order as parameters. The title becomes the subject of the mail
  // and `dsassunto` its body.
  exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail, dsdestinatario, emailcopia, dstitulo, "
       "dsassunto, dssql, boenviarsilenciosamente) values (1, 1, 'OP CONCLUIDA', 'pcp@cliente.test', "
       "'copia@cliente.test', 'Ordem <CDORDPRODUCAO>', 'A ordem <CDORDPRODUCAO> está <NMSTORDPRODUCAO>.', "
       "'SELECT O.CDORDPRODUCAO, S.NMSTORDPRODUCAO FROM ORDPRODUCAO O JOIN STORDPRODUCAO S ON "
       "S.CDSTORDPRODUCAO=O.CDSTORDPRODUCAO WHERE O.CDEMPRESA=:CDEMPRESA AND O.CDORDPRODUCAO=:CDORDPRODUCAO', 'S')");
  const std::filesystem::path dir = orvane::testkit::testDir() / ("pedidoemail-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The configuration directory is redirected before the setting is written, so the value lands in
  // this test's folder. The folder's name carries the process number, which keeps runs at the same
  // time apart.
  orvane::platform::os::setConfigDir(dir);
  // The local server's certificate comes from the test's own certificate authority. Without this
  // entry the client has no ground for accepting it when the connection turns to TLS.
  orvane::platform::os::SettingsStore(orvane::persistence::kInstallationScope)
      .setValue(orvane::persistence::kInstallationKey, "EmailCertificadosConfiaveis",
                orvane::nettest::pki().caCert.string());
  orvane::testkit::SmtpServerOptions o;
  o.mode = orvane::testkit::SmtpServerOptions::Mode::StartTls;
  o.cert = orvane::nettest::pki().serverCert;
  o.key = orvane::nettest::pki().serverKey;
  orvane::testkit::SmtpServer smtp(o);
  // The port is the one the local server is listening on, so the server has to be built before
  // this update. SSL off and TLS on match the server's StartTls mode.
  exec("update empresa set tpenvioemail='Z', emailsmtp='127.0.0.1', emailporta=:p, boemailssl='N', boemailtls='S' "
       "where cdempresa=1",
       {{"p", smtp.port()}});
  sessao->usuario.email_.SmtpUser = "vendas@orvane.test";
  sessao->usuario.email_.SmtpPass = "Senha-SMTP-7";

  TfrmPedido form;
  form.show();
  gravado(form, {{"1", 10}});
  executar(form, "actordproducaogerar");
  const std::int64_t op = getInt("select cdordproducao from ordproducao");
  ASSERT_GT(op, 0) << ultima();
  // Four of the ten units count as made already, so a correct entry brings in 6 and not 10.
  exec("update ordproducao set qtproducao=4");
  const double antes = contador("qtestoque", 1);

  // A product that takes no stock moves: nothing changes.
  form.qryitpedido().first();
  // The stock entry is refused, and the status change must fall with it: the order stays in status
  // 3, with no history row and no movement.
  executar(form, "actmudarstordproducao9");
  EXPECT_NE(ultima().find("não ser usado na movimentação de estoque"), std::string::npos) << ultima();
  EXPECT_EQ(getInt("select cdstordproducao from ordproducao"), 3);
  EXPECT_EQ(getInt("select count(*) from hstordproducao where cdstordproducao=9"), 0);
  EXPECT_EQ(getInt("select count(*) from movto"), 0);

  exec("update produto set bomovto='S' where cdproduto=1");
  form.qryitpedido().first();
  executar(form, "actmudarstordproducao9");
  // The entry takes 10 - 4 = 6 units at no value, the order's made quantity rises to 10, and the
  // stock grows by those same 6.
  EXPECT_EQ(getInt("select cdstordproducao from ordproducao"), 9) << ultima();
  EXPECT_EQ(getInt("select count(*) from movto where cdtpmovto=2 and cdordproducao=:o", {{"o", op}}), 1);
  EXPECT_EQ(getInt("select cast(qtitem as integer) from itmovto"), 6) << "10 to make, 4 made";
  EXPECT_EQ(getInt("select cast(vltotal * 100 as integer) from itmovto"), 0);
  EXPECT_EQ(getInt("select cast(qtproducao as integer) from ordproducao"), 10);
  EXPECT_EQ(contador("qtestoque", 1), antes + 6);
  EXPECT_TRUE(smtp.received().empty()) << "not the e-mail status";

  // The e-mail status, silently.
  form.qryitpedido().first();
  executar(form, "actmudarstordproducao7");
  EXPECT_EQ(getInt("select cdstordproducao from ordproducao"), 7) << ultima();
  // The messages are read without waiting, so a silent send has to be finished by the time the
  // action returns.
  const auto mails = smtp.received();
  ASSERT_EQ(mails.size(), 1u) << ultima();
  EXPECT_EQ(mails[0].login, "vendas@orvane.test");
  EXPECT_EQ(mails[0].to, std::vector<std::string>{"pcp@cliente.test"});
  EXPECT_EQ(mails[0].cc, std::vector<std::string>{"copia@cliente.test"});
  EXPECT_EQ(mails[0].subject, "Ordem " + std::to_string(op));
  EXPECT_EQ(mails[0].bodyType, "text/html");
  // The status name in the body comes from the event's query. Finding CONCLUIDA there shows that
  // the query ran after the new status had been written.
  EXPECT_NE(mails[0].body.find("A ordem " + std::to_string(op) + " está CONCLUIDA."), std::string::npos)
      << mails[0].body;
  EXPECT_EQ(getInt("select count(*) from logemail where dstitulo=:t", {{"t", "Ordem " + std::to_string(op)}}), 1);

  // Not silently: the composer shows it; a query that fails is told with the
  // event and the type, the status kept.
  std::vector<orvane::messaging::TPFormatarEmail> compostos;
  // The composer hook is also shared by the whole process, and this lambda writes to a local
  // vector, so it is removed before the test ends.
  orvane::messaging::instalarComposerEmail([&](const orvane::messaging::TPFormatarEmail& p) {
    compostos.push_back(p);
    return true;
  });
  exec("update eventoemail set boenviarsilenciosamente='N'");
  // The order already stands in status 7. It is put back to 3 so that the next action enters 7
  // anew and sets off the event.
  exec("update ordproducao set cdstordproducao=3");
  form.qryitpedido().first();
  executar(form, "actmudarstordproducao7");
  ASSERT_EQ(compostos.size(), 1u) << ultima();
  EXPECT_EQ(compostos[0].dstitulo, "Ordem " + std::to_string(op));
  EXPECT_EQ(compostos[0].email, "pcp@cliente.test");
  EXPECT_EQ(compostos[0].listaemail, "copia@cliente.test");
  EXPECT_NE(compostos[0].dsassunto.find("CONCLUIDA"), std::string::npos);
  exec("update eventoemail set dssql='select nada from tabela_nenhuma'");
  exec("update ordproducao set cdstordproducao=3");
  form.qryitpedido().first();
  executar(form, "actmudarstordproducao7");
  // `rfind` with position 0 matches at the start of the string and nowhere else, so this checks a
  // prefix. The message must begin with the event, the type and the query, while whatever follows
  // them is left open.
  EXPECT_EQ(ultima().rfind("Envio de email na mudança de status da ordem de produção\rErro na instrução sql do evento "
                           "de email 1 - OP CONCLUIDA\rque está configurado no tipo de ordem de produção 1 - PRODUCAO\r"
                           "select nada from tabela_nenhuma",
                           0),
            0u)
      << ultima();
  // A failing e-mail query does not undo the status, unlike the refused stock entry above, which
  // left the order where it was.
  EXPECT_EQ(getInt("select cdstordproducao from ordproducao"), 7);
  EXPECT_EQ(compostos.size(), 1u);
  EXPECT_EQ(smtp.received().size(), 1u);
  orvane::messaging::instalarComposerEmail(nullptr);
  orvane::platform::os::setConfigDir({});
  std::filesystem::remove_all(dir);
}

// A stored item's new quantity and product follow into its production order
// with the save: the lines matching the quotation item's (per unit) are
// rescaled and the order's figures recomputed; a line the quotation lacks
// keeps its hours. An item made one unit at a time keeps its orders.
TEST_F(DocumentosPedido, AChangedItemsQuantityAndProductFollowIntoItsProductionOrder) {
  producao();
  // One order for the whole quantity: rescaling applies to this kind, while orders made per unit
  // keep their quantities, as the end of the test shows.
  exec("update produto set cdtpqtitemordproducao=1 where cdproduto=1");
  TfrmPedido form;
  form.show();
  const std::int64_t cd = gravado(form, {{"1", 2}, {"2", 2}});
  form.qryitpedido().first();
  executar(form, "actordproducaogerar");
  const std::int64_t op = getInt("select cdordproducao from ordproducao");
  ASSERT_GT(op, 0) << ultima();
  const db::Params o{{"o", op}};
  // The line stands for an order of 2 units: 4 of the material, 2 pieces, and 4 x 2.5 = 10 in
  // value. The quotation gives 2 and 1 per unit, so it agrees with this line before the change.
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, qtpeca, vlunitario, vltotal, vlfinal) values (1, 1, :o, 3, '3', 4, 2, 2.5, 10, 10)",
       o);
  // Two steps. The first uses equipment 1, which the quotation has as well, so its hours will
  // follow the quantity. The second uses equipment 2, which the quotation lacks, so its 3 hours
  // have to stay.
  for (const char* passo : {"(1, 1, :o, 1, 1, 1, 2, 20, 10, 20, 20, 40, 2)", "(1, 2, :o, 2, 2, 0, 3, 0, 10, 0, 30, 30, 1)"})
    exec(std::string("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, "
                     "cdtpequipamento, nusequencia, qtpreparacao, qtoperacao, vlpreparacao, vloperacao, "
                     "vltotalpreparacao, vltotaloperacao, vltotal, cdstitordproducaorecurso) values ") +
             passo,
         o);
  exec("insert into itordproducaocusto (cdempresa, cditordproducaocusto, cdordproducao, cdproduto, cddigitado, "
       "qtitem, vlunitario, vltotal, qtdias) values (1, 1, :o, 2, '2', 2, 3, 6, 0)",
       o);
  // The quotation item's lines, per unit.
  exec("insert into itorcamentomaterial (cdempresa, cditorcamentomaterial, cditorcamento, cdproduto, qtitem, qtpeca) "
       "values (1, 1, 50, 3, 2, 1)");
  exec("insert into itorcamentorecurso (cdempresa, cditorcamentorecurso, cditorcamento, cdtpequipamento, nusequencia, "
       "qtpreparacao, qtoperacao) values (1, 1, 50, 1, 1, 0.5, 1)");
  exec("insert into itorcamentocusto (cdempresa, cditorcamentocusto, cditorcamento, cdproduto, qtitem, qtdias) "
       "values (1, 1, 50, 2, 1, 0)");
  // Item 50 of the quotation is tied to the order's first item here. This link is how the save
  // finds the quantities per unit, and the order is reopened so that the form's row holds it.
  exec("update itpedido set cditorcamento=50 where cdpedido=:c and cdproduto=1", {{"c", cd}});
  ASSERT_TRUE(form.Abrir(cd));
  // The quantity of a row with a production order takes no cursor unless the
  // type lets it change; the row without one is typed as ever.
  auto qtdFocavel = [&form] {
    // The flag belongs to the grid's column, not to a row, so the form has to set it again each
    // time the cursor moves. A missing column also gives false, which the later checks for true
    // would reveal.
    for (const auto& c : form.tbv().columns())
      if (c.field == "qtitem") return c.focusable;
    return false;
  };
  form.qryitpedido().first();
  EXPECT_FALSE(qtdFocavel());
  form.qryitpedido().last();
  EXPECT_TRUE(qtdFocavel());
  exec("update tppedido set boordproducaoqtitem='S'");
  ASSERT_TRUE(form.Abrir(cd));
  form.qryitpedido().first();
  EXPECT_TRUE(qtdFocavel());

  // The order goes into edit before its item does, the item row is posted, and the save then
  // carries the new quantity to the production order.
  executar(form, "acteditar");
  form.qryitpedido().first();
  form.qryitpedido().edit();
  form.qryitpedido().field("qtitem").setDouble(5);
  form.qryitpedido().post();
  ASSERT_EQ(salvar(form), "");
  // Amounts are multiplied by 100 and cast to integer in the query, so two decimals are compared
  // exactly: 500 stands for 5.00.
  EXPECT_EQ(getInt("select cast(qtitem * 100 as integer) from ordproducao"), 500);
  EXPECT_EQ(getInt("select cast(qtitem * 100 as integer) from itordproducaomaterial"), 1000) << "2 per unit";
  EXPECT_EQ(getInt("select cast(qtpeca * 100 as integer) from itordproducaomaterial"), 500);
  // The unit price stays at 2.5 and the total follows the quantity: 2 x 5 = 10 of the material,
  // and 10 x 2.5 = 25.00.
  EXPECT_EQ(getInt("select cast(vltotal * 100 as integer) from itordproducaomaterial"), 2500);
  EXPECT_EQ(getInt("select cast(vlfinal * 100 as integer) from itordproducaomaterial"), 2500);
  EXPECT_EQ(getInt("select cast(qtpreparacao * 100 as integer) from itordproducaorecurso where cdtpequipamento=1"),
            250);
  EXPECT_EQ(getInt("select cast(qtoperacao * 100 as integer) from itordproducaorecurso where cdtpequipamento=1"), 500);
  // Preparation is 0.5 x 5 = 2.5 hours at 20, which is 50, and operation is 1 x 5 = 5 hours at 10,
  // another 50. Together they give 100.00.
  EXPECT_EQ(getInt("select cast(vltotal * 100 as integer) from itordproducaorecurso where cdtpequipamento=1"), 10000);
  EXPECT_EQ(getInt("select cast(qtoperacao * 100 as integer) from itordproducaorecurso where cdtpequipamento=2"), 300)
      << "not in the quotation";
  EXPECT_EQ(getInt("select cast(qtitem * 100 as integer) from itordproducaocusto"), 500);
  // The cost line is one per unit in the quotation, so 5 units at 3 make 15.00.
  EXPECT_EQ(getInt("select cast(vltotal * 100 as integer) from itordproducaocusto"), 1500);
  // Hours 2.5 + 5 + 3 per unit; per unit 25 of material, 100 + 30 of the
  // steps and 15 of costs, times 5.
  EXPECT_EQ(getInt("select cast(qthrorcada * 100 as integer) from ordproducao"), 1050);
  // 25 + 130 + 15 = 170.00 is the figure for one unit, and the next check expects it times the
  // quantity: 170 x 5 = 850.00.
  EXPECT_EQ(getInt("select cast(vlproducaop * 100 as integer) from ordproducao"), 17000);
  EXPECT_EQ(getInt("select cast(vlproducao * 100 as integer) from ordproducao"), 85000);

  executar(form, "acteditar");
  form.qryitpedido().first();
  form.qryitpedido().edit();
  // The typed code is what changes the product. After the save the production order must show both
  // the new product and the new typed code.
  form.qryitpedido().field("cddigitado").setString("2");
  form.qryitpedido().post();
  ASSERT_EQ(salvar(form), "");
  EXPECT_EQ(getInt("select cdproduto from ordproducao"), 2) << ultima();
  EXPECT_EQ(getInt("select cast(cddigitado as integer) from ordproducao"), 2);

  // One order per unit: the orders keep their quantities.
  exec("update produto set cdtpqtitemordproducao=2 where cdproduto=2");
  form.qryitpedido().last();
  executar(form, "actordproducaogerar");
  // Both items now hold product 2. The first keeps its single order and the last, with a quantity
  // of 2, gets one order per unit, so there are 1 + 2 = 3.
  ASSERT_EQ(getInt("select count(*) from ordproducao where cdproduto=2"), 3) << ultima();
  executar(form, "acteditar");
  form.qryitpedido().last();
  form.qryitpedido().edit();
  form.qryitpedido().field("qtitem").setDouble(4);
  form.qryitpedido().post();
  ASSERT_EQ(salvar(form), "");
  // The subquery finds the first item through its order and leaves it out. The last item went from
  // 2 to 4, but its two orders of one unit still add up to 2.00.
  EXPECT_EQ(getInt("select cast(sum(qtitem) * 100 as integer) from ordproducao where cditpedido<>(select "
                   "cditpedido from ordproducao where cdordproducao=:o)",
                   o),
            200);
}

// Once the item's production order has entered its product in stock, the
// item keeps its product; typing the same product again is no change.
TEST_F(DocumentosPedido, AnItemWhoseProductionOrderEnteredStockKeepsItsProduct) {
  producao();
  exec("update produto set cdtpqtitemordproducao=1 where cdproduto=1");
  TfrmPedido form;
  form.show();
  gravado(form, {{"1", 2}});
  form.qryitpedido().first();
  executar(form, "actordproducaogerar");
  const std::int64_t op = getInt("select cdordproducao from ordproducao");
  ASSERT_GT(op, 0) << ultima();
  executar(form, "acteditar");
  db::Query& i = form.qryitpedido();
  i.first();
  i.edit();
  // Before any movement exists the product may be changed and put back freely. This is the
  // baseline for the refusal below.
  i.field("cddigitado").setString("2");
  i.field("cddigitado").setString("1");
  i.post();
  // A movement of type 1 tied to the production order is an issue, not an entry. The product can
  // still be changed while it is the only movement.
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao, cdordproducao) values (1, 900, 1, "
       "'2026-01-02', :o)",
       {{"o", op}});
  i.edit();
  i.field("cddigitado").setString("2");
  i.field("cddigitado").setString("1");
  // The same movement becomes an entry, so the type is the one thing that differs between the
  // change that was accepted and the one refused next.
  exec("update movto set cdtpmovto=2 where cdmovto=900");
  // The refusal comes when the field is set, not at the post, so the person hears of it while
  // still in the cell.
  EXPECT_EQ(recusa([&] { i.field("cddigitado").setString("2"); }),
            "Não pode alterar o produto do item do pedido\rporque a ordem de produção " + std::to_string(op) +
                " possui entrada de estoque.")
      << "an issue of the order was no entry";
  // Typing the product the item already has is accepted despite the entry, and the row can then be
  // posted and saved.
  i.field("cddigitado").setString("1");
  i.post();
  ASSERT_EQ(salvar(form), "");
  EXPECT_EQ(getInt("select cdproduto from ordproducao"), 1);
}

// The stock entry offers what the first production order still has to make
// (never below 0) and enters what the person confirms.
TEST_F(DocumentosPedido, TheFinishedProductEntersStockFromTheItemsProductionOrder) {
  producao();
  exec("update produto set cdtpqtitemordproducao=1, bomovto='S' where cdproduto=1");
  orvane::stock::listasProdutos().tpitem.Ler("", "cdtpitem", false);
  TfrmPedido form;
  form.show();
  gravado(form, {{"1", 10}});
  executar(form, "actordproducaogerar");
  exec("update ordproducao set qtproducao=12");
  ASSERT_TRUE(form.Abrir(form.qry().field("cdpedido").asInt64()));
  // No offer can be negative, so -1 marks a dialog that never opened. Without it the check for 0
  // below could pass with nothing shown.
  double oferecido = -1;
  roteiro.passo = [&](QDialog& d) {
    // The cast is not checked at run time: the script relies on this action opening just the stock
    // dialog.
    oferecido = static_cast<orvane::ui::view::Tfrmdlgdatabalanco&>(d).edtqtitem()->value();
    return QDialog::Rejected;
  };
  executar(form, "actGerarEntradaProdutoAcabado");
  // 10 - 12 would be -2, and the dialog offers 0 in its place. Since the script rejects the
  // dialog, no movement is written.
  EXPECT_EQ(oferecido, 0) << "10 to make, 12 made";
  EXPECT_EQ(getInt("select count(*) from movto"), 0);

  exec("update ordproducao set qtproducao=4");
  const double antes = contador("qtestoque", 1);
  roteiro.passo = [&](QDialog& d) {
    auto& dlg = static_cast<orvane::ui::view::Tfrmdlgdatabalanco&>(d);
    oferecido = dlg.edtqtitem()->value();
    dlg.edtvalor()->setValue(2.5);
    // Confirming through the dialog's own button runs its checks. If it refused to close,
    // `d.result()` would still be Rejected and no entry would follow.
    dlg.btnokClick();
    return d.result();
  };
  executar(form, "actGerarEntradaProdutoAcabado");
  EXPECT_EQ(oferecido, 6);
  EXPECT_EQ(ultima(), "Entrada de Estoque de Produto realizado.");
  EXPECT_EQ(getInt("select count(*) from movto where cdtpmovto=2 and cdordproducao is not null"), 1);
  // The value typed is a unit price: 6 x 2.5 = 15.00. The made quantity then reaches 4 + 6 = 10,
  // all that was ordered.
  EXPECT_EQ(getInt("select cast(vltotal * 100 as integer) from itmovto"), 1500);
  EXPECT_EQ(getInt("select cast(qtproducao as integer) from ordproducao"), 10);
  EXPECT_EQ(contador("qtestoque", 1), antes + 6);
}

// The "Status" menu lists the statuses shown, in their order, and moves the order.
TEST_F(DocumentosPedido, TheStatusMenuMovesTheOrder) {
  // The order numbers run against the codes: status 3 has 5 and status 1 has 10. A menu sorted by
  // code would therefore put the wrong entry first.
  exec("update stpedido set boexibir='S', nuordem=10 where cdstpedido=1");
  exec("update stpedido set boexibir='S', nuordem=5 where cdstpedido=3");
  TfrmPedido form;
  form.show();
  const std::int64_t cd = gravado(form, {{"1", 1}});
  QMenu* menu = form.findChild<QMenu*>("mnustatus");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[0]->text().toStdString(), "PARCIAL");
  menu->actions()[0]->trigger();
  EXPECT_EQ(getInt("select cdstpedido from pedido where cdpedido=:c", {{"c", cd}}), 3) << ultima();
  // The form was not opened again by the test, so the action itself has to read the order back
  // after changing its status.
  EXPECT_EQ(form.qry().field("cdstpedido").asInt64(), 3) << "shown again";
}

// "Arquivo(s)" keeps the order's files; the delivery address comes from one
// of the customer's; a new contact becomes the order's.
TEST_F(DocumentosPedido, FilesDeliveryAddressAndANewContactOfTheCustomer) {
  const std::filesystem::path pasta = orvane::testkit::testDir() / ("pedidoarquivo-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  exec("update empresa set dspathpedido=:p", {{"p", pasta.string()}});
  const std::filesystem::path arquivo = pasta / "desenho.txt";
  // The temporary stream is destroyed at the end of the statement, which writes and closes the
  // file before the dialog is asked to add it.
  std::ofstream(arquivo) << "desenho";
  TfrmPedido form;
  form.show();
  const std::int64_t cd = gravado(form, {{"1", 1}});
  roteiro.passo = [&](QDialog& d) {
    EXPECT_EQ(static_cast<orvane::ui::view::Tfrmdlgarquivo&>(d).modelo().Adicionar({arquivo}), 1);
    return QDialog::Accepted;
  };
  executar(form, "actarquivo");
  EXPECT_EQ(getInt("select count(*) from pedidoarquivo where cdpedido=:c and filename='desenho.txt'", {{"c", cd}}), 1)
      << ultima();

  exec("insert into clienteentrega (cdempresa, cdclienteentrega, cdcliente, dsendereco, dsnumero, nmbairro, nucep, "
       "cdmunicipio, cduf) values (1, 9, 1, 'RUA DA ENTREGA', '55', 'CENTRO', '01001-000', 3550308, 35)");
  roteiro.passo = [](QDialog& d) {
    d.accept();
    return QDialog::Accepted;
  };
  // The argument is the key of the address inserted above. The order was stored and not being
  // edited, so the call must put it in edit before it fills the fields.
  form.regras().AtribuirEnderecoEntrega(9);
  EXPECT_TRUE(form.qry().editing());
  EXPECT_EQ(form.qry().field("dsendereco").asString(), "RUA DA ENTREGA");
  EXPECT_EQ(form.qry().field("cdmunicipio").asInt64(), 3550308);

  // The callback would have had an answer, so the refusal can come only from the empty customer.
  // The order is still in edit from the address, which is what lets the field be cleared.
  EXPECT_EQ(recusa([&] {
              form.qry().field("cdcliente").setNull();
              form.regras().InserirContato([](const std::string&) { return std::string("1"); });
            }),
            "Preencha o cliente antes de inserir um contato.");
  form.qry().field("cdcliente").setInt64(1);
  roteiro.passo = [](QDialog& d) {
    auto& dlg = static_cast<orvane::ui::view::TfrmNovoTabela&>(d);
    dlg.edtNome()->setText(QStringLiteral("JOANA"));
    // `setText` clears the modified flag of a QLineEdit, whereas typing sets it. It is set by hand
    // so that the dialog sees the text as typed by a person.
    dlg.edtNome()->setModified(true);
    dlg.edtemail()->setText(QStringLiteral("joana@cliente.test"));
    dlg.edtemail()->setModified(true);
    dlg.actSalvar1Execute();
    return d.result();
  };
  executar(form, "actinserircontato");
  const std::int64_t contato = getInt("select cditcontcliente from itcontcliente where nmitcontcliente='JOANA'");
  ASSERT_GT(contato, 0) << ultima();
  // The new contact must be in two places: as the order's contact, and as a row of the form's own
  // list of the customer's contacts, which has to be read again to contain it.
  EXPECT_EQ(form.qry().field("cditcontcliente").asInt64(), contato);
  EXPECT_TRUE(form.qryitcontcliente().locate("cditcontcliente", orvane::core::Value{contato}));
  std::filesystem::remove_all(pasta);
}

// "Buscar endereço CEP no Site dos Correios": the postal code's address in
// the order's delivery address, the order put in edit; an unknown code keeps it.
TEST_F(DocumentosPedido, ThePostalCodeFillsTheDeliveryAddress) {
  // Stands in for the first postal code service. It knows a single address, asked for with the
  // digits alone: 01001-000 arrives as 01001000. Other codes get its "not found" answer, which
  // comes with status 200 and not as an HTTP error.
  orvane::nettest::LocalServer via{[](const orvane::nettest::ReceivedRequest& rq) {
    if (rq.target == "/ws/01001000/json/")
      return orvane::nettest::respond(200,
                                      R"({"cep": "01001-000", "logradouro": "Praça da Sé", "complemento": "lado ímpar", )"
                                      R"("bairro": "Sé", "localidade": "São Paulo", "uf": "SP", "ibge": "3550308"})",
                                      {{"Content-Type", "application/json; charset=utf-8"}});
    return orvane::nettest::respond(200, R"({"erro": true})", {{"Content-Type", "application/json"}});
  }};
  // The second service knows no code at all, so an address that turns up can only have come from
  // the first.
  orvane::nettest::LocalServer open{[](const orvane::nettest::ReceivedRequest&) {
    return orvane::nettest::respond(404, R"({"error":"CEP not found"})", {{"Content-Type", "application/json"}});
  }};
  const std::filesystem::path dir = orvane::testkit::testDir() / ("pedidocep-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  orvane::platform::os::setConfigDir(dir);
  {
    orvane::platform::os::SettingsStore store(orvane::persistence::kInstallationScope);
    // Both services are pointed at the local servers before the form is used, so the lookups
    // depend on neither the network nor the real services.
    store.setValue(orvane::persistence::kInstallationKey, orvane::app::kSettingCepViaCep, via.url("/ws/"));
    store.setValue(orvane::persistence::kInstallationKey, orvane::app::kSettingCepOpenCep, open.url("/v1/"));
  }
  TfrmPedido form;
  form.show();
  const std::int64_t cd = gravado(form, {{"1", 1}});
  // Neither service knows this code. The old street is set along with it so that the test can see
  // it was not blanked by the failed lookup.
  exec("update pedido set nucep='99999-999', dsendereco='RUA VELHA' where cdpedido=:c", {{"c", cd}});
  ASSERT_TRUE(form.Abrir(cd));
  executar(form, "actenderecocep");
  EXPECT_EQ(form.qry().field("dsendereco").asString(), "RUA VELHA") << ultima();
  executar(form, "actcancelar");
  exec("update pedido set nucep='01001-000' where cdpedido=:c", {{"c", cd}});
  ASSERT_TRUE(form.Abrir(cd));
  executar(form, "actenderecocep");
  EXPECT_TRUE(form.qry().editing()) << ultima();
  // The service answers "Praça da Sé". The form stores it in capitals and without accents, and the
  // district goes from "Sé" to "SE" in the same way.
  EXPECT_EQ(form.qry().field("dsendereco").asString(), "PRACA DA SE");
  EXPECT_EQ(form.qry().field("nmbairro").asString(), "SE");
  EXPECT_EQ(form.qry().field("cdmunicipio").asInt64(), 3550308);
  EXPECT_EQ(form.qry().field("cduf").asInt64(), 35);
  orvane::platform::os::setConfigDir({});
  std::filesystem::remove_all(dir);
}

// The Pavo order is the order's mobile code (else its number); its products
// the order lacks are added; a Pavo order of another customer is refused.
TEST_F(DocumentosPedido, PavoItemsComeFromTheOrdersMobileCodeOnlyForItsCustomer) {
  TfrmPedido form;
  form.show();
  const std::int64_t cd = gravado(form, {{"1", 1}});
  exec("insert into pavo_pedidos (codigo_pedido, codigo_cliente) values (700, 1)");
  exec("insert into pavo_pedidos (codigo_pedido, codigo_cliente) values (800, 2)");
  // Order 700 brings products 1 and 2, while 800, the other customer's, brings product 2. The
  // order under test already has product 1.
  for (auto [pedido, item, produto] : {std::tuple{700, 1, 1}, std::tuple{700, 2, 2}, std::tuple{800, 1, 2}})
    exec("insert into pavo_pedidos_itens (codigo_pedido, item, codigo_produto, quantidade_vendida, preco_venda) "
         "values (:p, :i, :r, 2, 10)",
         {{"p", pedido}, {"i", item}, {"r", produto}});
  exec("update pedido set cdpedidomobile=800 where cdpedido=:c", {{"c", cd}});
  ASSERT_TRUE(form.Abrir(cd));
  executar(form, "actimportaritpedidopavo");
  EXPECT_EQ(ultima(), "O pedido 800 da PAVO é de outro cliente.");
  exec("update pedido set cdpedidomobile=700 where cdpedido=:c", {{"c", cd}});
  ASSERT_TRUE(form.Abrir(cd));
  executar(form, "actimportaritpedidopavo");
  // Of the two products in 700 only product 2 is added, so the order ends with 1 + 1 = 2 items.
  // The refused import of 800 added none.
  EXPECT_EQ(getInt("select count(*) from itpedido where cdpedido=:c", {{"c", cd}}), 2) << "product 1 was there";
  EXPECT_EQ(form.qryitpedido().recordCount(), 2) << "shown again";
}

// Every "Exibir" toggle shows exactly its columns; the product name and the
// stock columns take the colour of the stock against what is left to serve.
TEST_F(DocumentosPedido, EachToggleShowsItsColumnsAndStockIsColoured) {
  TfrmPedido form;
  form.show();
  gravado(form, {{"1", 10}});
  auto visiveis = [&] {
    std::set<std::string> v;
    for (const auto& c : form.tbv().columns())
      if (c.visible) v.insert(c.key());
    return v;
  };
  const std::set<std::string> base = visiveis();
  int alternancias = 0;
  // A toggle is recognised by its "coluna" property, a list of column keys separated by
  // semicolons. Actions without the property give an empty string and are passed over.
  for (QAction* a : form.findChildren<QAction*>()) {
    const std::string colunas = a->property("coluna").toString().toStdString();
    if (colunas.empty()) continue;
    ++alternancias;
    SCOPED_TRACE(a->objectName().toStdString());
    a->trigger();
    std::set<std::string> mais = visiveis();
    std::string esperadas;
    // Collects the columns that appeared with this toggle. They come out of a set, hence in sorted
    // order, which is why the toggle's own list is sorted before the two are compared.
    for (const std::string& c : mais)
      if (!base.count(c)) esperadas += (esperadas.empty() ? "" : ";") + c;
    std::string pedidas = colunas;
    std::vector<std::string> lista;
    std::string c;
    // The semicolon added at the end closes the last key, and empty pieces are dropped. A property
    // of "b;a" gives b and a, and becomes "a;b" after sorting.
    for (char ch : pedidas + ";")
      if (ch == ';') {
        if (!c.empty()) lista.push_back(c);
        c.clear();
      } else {
        c += ch;
      }
    std::sort(lista.begin(), lista.end());
    std::string ordenadas;
    for (const std::string& x : lista) ordenadas += (ordenadas.empty() ? "" : ";") + x;
    EXPECT_EQ(esperadas, ordenadas);
    // The second press must bring back exactly the starting columns. It also gives the next toggle
    // the same start, so differences do not pile up across the loop.
    a->trigger();
    EXPECT_EQ(visiveis(), base);
  }
  // Keeps the loop from passing without having tested anything, for instance if the property were
  // renamed. The number has to be changed along with the toggles of the form.
  EXPECT_EQ(alternancias, 29);

  // Reads the text colour of a cell in the first row. A cell without a colour of its own counts as
  // black, the colour the third case expects for the name.
  auto cor = [&](const char* campo) {
    const QVariant v = form.tbv().rows().index(0, form.tbv().model().columnOf(campo)).data(Qt::ForegroundRole);
    return v.isValid() ? v.value<QBrush>().color() : QColor(0, 0, 0);
  };
  struct Caso {
    double estoque, atendida;
    QColor nome, estoqueCor;
  };
  // The item's quantity is 10. With stock 5 and 2 served, 8 are left and the name turns purple;
  // with stock 8 the same 8 are covered and it stays black. At zero or below the name is green.
  // The stock figure is judged by itself: red below zero, green at zero, blue above.
  for (const Caso& k : {Caso{0, 0, QColor(0, 128, 0), QColor(0, 128, 0)},
                        Caso{5, 2, QColor(128, 0, 128), QColor(0, 0, 255)},
                        Caso{8, 2, QColor(0, 0, 0), QColor(0, 0, 255)},
                        Caso{-1, 0, QColor(0, 128, 0), QColor(255, 0, 0)}}) {
    ::orvane::testkit::comMarcaDeEstoque(::orvane::persistence::session().confire(), "update produto set qtestoque=:e where cdproduto=1", {{"e", k.estoque}});
    exec("update itpedido set qtatendida=:a", {{"a", k.atendida}});
    ASSERT_TRUE(form.Abrir(form.qry().field("cdpedido").asInt64()));
    EXPECT_EQ(cor("nmproduto"), k.nome) << k.estoque;
    EXPECT_EQ(cor("qtestoque"), k.estoqueCor) << k.estoque;
  }
}

// The print and e-mail drop-downs end with the form's user reports; "503 -
// Ordem Produção" shows only with the production-order sub-page; the term
// total follows the term price with the item's discount and surcharge.
TEST_F(DocumentosPedido, UserReportsTheProductionOrderPrintAndTheTermTotal) {
  exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
  // The status may already be in the test database, so it is inserted only when absent.
  if (getInt("select count(*) from streport where cdstreport=1") == 0)
    exec("insert into streport (cdstreport, nmstreport) values (1, 'ATIVO')");
  {
    // The form enters the form register as it is used; its reports go by that number.
    TfrmPedido primeiro;
    primeiro.show();
    // Starting and cancelling an order uses the form without storing anything. The block then
    // destroys it, since a new form is wanted once the report exists.
    executar(primeiro, "actnovo");
    executar(primeiro, "actcancelar");
  }
  // The name is compared in capitals so that the case it was registered in does not matter. The
  // report below is tied to this number, so the test stops if none was found.
  const std::int64_t cdform = getInt("select min(cdform) from form where upper(nmcomponente)='FRMPEDIDO'");
  ASSERT_GT(cdform, 0);
  exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
       "nusequenciamenu, boimprimir, boemail, boimprimirdireto, dsrelatorio, dsscript) values (1, 77, 1, 1, :f, "
       "'FICHA', 'FICHA DO PEDIDO', 1, 'S', 'S', 'V', 'select * from pedido :where', '')",
       {{"f", cdform}});
  exec("update tppedido set boreportordemproducao='S', boordproducao='S'");
  exec("update produto set vlprazo=60 where cdproduto=1");
  TfrmPedido form;
  form.show();
  gravado(form, {{"1", 2}});
  // Reduces a drop-down to its captions, with separators as "-", so that both the entries and
  // their grouping can be compared as text.
  auto legendas = [&](const char* acao) {
    std::vector<std::string> t;
    for (QAction* a : form.findChild<QAction*>(acao)->menu()->actions())
      t.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return t;
  };
  const std::vector<std::string> imprimir = legendas("actimprimir");
  ASSERT_FALSE(imprimir.empty());
  EXPECT_EQ(imprimir.back(), "77 - FICHA DO PEDIDO");
  EXPECT_EQ(imprimir[imprimir.size() - 2], "-");
  EXPECT_EQ(legendas("actemail").back(), "77 - FICHA DO PEDIDO");
  // The order search's print drop-down ends with them too.
  orvane::sales::view::registerForms();
  // Instances of the search form outlive the call that asks for them. They are dropped first so
  // that this one is built with the report already stored, and again afterwards so that none is
  // left for later tests.
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
  auto& busca = orvane::ui::view::TfrmLocalizarBase::Instancia<orvane::ui::view::TfrmLocalizarPedido>();
  QMenu* impressao = busca.findChild<QMenu*>("pumimprimir");
  ASSERT_NE(impressao, nullptr);
  EXPECT_EQ(impressao->actions().back()->text().toStdString(), "77 - FICHA DO PEDIDO");
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();

  EXPECT_FALSE(visivel(form, "actimprimirordemproducao")) << "the sub-page is hidden";
  executar(form, "actexibirordproducao");
  EXPECT_TRUE(visivel(form, "actimprimirordemproducao"));
  executar(form, "actexibirordproducao");
  EXPECT_FALSE(visivel(form, "actimprimirordemproducao"));
  // A toggle left pressed shows nothing under an order type without
  // production orders, and the sub-page again once the type has them.
  executar(form, "actexibirordproducao");
  exec("update tppedido set boordproducao='N'");
  ASSERT_TRUE(form.Abrir(form.qry().field("cdpedido").asInt64()));
  EXPECT_FALSE(visivel(form, "actimprimirordemproducao"));
  exec("update tppedido set boordproducao='S'");
  ASSERT_TRUE(form.Abrir(form.qry().field("cdpedido").asInt64()));
  EXPECT_TRUE(visivel(form, "actimprimirordemproducao"));
  executar(form, "actexibirordproducao");

  // The same query object serves the form across `Abrir`, so this reference can be read again
  // after the order is reopened.
  db::Query& i = form.qryitpedido();
  // The term price of 60 was set before the item was entered, and 2 units make 120.
  EXPECT_DOUBLE_EQ(i.field("vltotalprazo").asDouble(), 120);
  exec("update itpedido set prdesconto=10, pracrescimo=5");
  ASSERT_TRUE(form.Abrir(form.qry().field("cdpedido").asInt64()));
  // Both percentages are taken on the 120: 10% is 12 and 5% is 6. Applying the surcharge after the
  // discount would give 113.40 instead.
  EXPECT_DOUBLE_EQ(i.field("vltotalprazo").asDouble(), 114) << "120 - 12 + 6";
}

}  // namespace
