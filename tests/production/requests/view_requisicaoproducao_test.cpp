// "Requisição de Produção" offscreen over a real database copy: a new
// request's defaults, its items typed with their product checks, the save's
// sums and the justification of a status change, the orders of its items (one
// per unit where the product asks for it, with consecutive codes, nothing the
// second time), their deletion from the orders pane as far as their status
// lets them, the codes that open their records and the copy dated by the server.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>

#include "core/errors.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/query.h"
#include "production/requests/controller/requisicaoproducao.h"
#include "platform/widgets/datagrid.h"
#include "production/requests/view/requisicaoproducao.h"
#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"

namespace {

namespace db = orvane::platform::db;
using orvane::production::TControllerRequisicaoProducao;
using orvane::production::view::Tfrmrequisicaoproducao;
using State = db::Dataset::State;
using orvane::core::Date;

// Takes the place of the user in front of modal dialogs: each executar uses up one queued step,
// run against the dialog it is given, and hands back the result that step left. With the queue
// empty the dialog simply comes back Rejected, so a test that queues nothing answers every dialog
// with a refusal.
struct PassosRequisicao : orvane::ui::view::ExecucaoDialogo {
  std::deque<std::function<void(QDialog&)>> passos;
  int executar(QDialog& d) override {
    // Rejected is set before the step runs, so a step that never accepts reads as a cancel, while
    // a click on the OK button can still overwrite it.
    d.setResult(QDialog::Rejected);
    d.show();
    if (!passos.empty()) {
      // The step leaves the queue before it is called: if it opens a second dialog, that one takes
      // the next step and not this one again.
      auto p = std::move(passos.front());
      passos.pop_front();
      p(d);
    }
    d.hide();
    return d.result();
  }
};

// Owns the step queue and the data module that SetUp registers by address. Both are members, so
// the registrations have to be taken back in TearDown, before the fixture object is destroyed at
// the end of its test.
class TelaRequisicaoProducao : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    // The base goes first because the lines below already use its database file and its exec.
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::ui::view::setExecucaoDialogo(&passos);
    exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'UN')");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'MERCADORIA', 'S')");
    exec("insert into grupo (cdempresa, cdgrupo, nmgrupo) values (1, 1, 'GERAL')");
    // The tuples give code, name, cdtpqtitemordproducao and boativar. 500 and 502 carry 2, one
    // order per unit; 501 carries 1, one order for the whole quantity; 503 differs from 501 in
    // being inactive, which is what gets it refused as an item.
    for (const auto& [cd, nome, tipo, ativo] : {std::tuple{500, "MESA", 2, "S"}, std::tuple{501, "CADEIRA", 1, "S"},
                                                std::tuple{502, "BANCO", 2, "S"}, std::tuple{503, "ANTIGO", 1, "N"}})
      exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, bomovto, cdtpitem, cdunidade, "
           "cdtpqtitemordproducao, cdtpproduto, cdgrupo, cdorigem) values (1, :c, :n, :a, 'S', '04', 901, :t, 1, 1, "
           "'0')",
           {{"c", cd}, {"n", std::string(nome)}, {"t", tipo}, {"a", std::string(ativo)}});
    exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 3, 'SERIE')");
    // Request type 2 points to order type 3 and asks for a justification of status changes. Tests
    // that save without that dialog first set bojustificativastatus to 'N'; the one on the hidden
    // menu clears cdtpordproducao.
    exec("insert into tprequisicaoproducao (cdempresa, cdtprequisicaoproducao, nmtprequisicaoproducao, "
         "cdtpordproducao, bojustificativastatus) values (1, 2, 'FABRICA', 3, 'S')");
  }
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Finds an action by its object name and triggers it as the tool bar would. A missing action
  // fails the test, but the ASSERT returns from this helper alone, so the calling test goes on to
  // its next line.
  void acionar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  // An empty text stands for "no message yet", so the result can be compared or streamed into a
  // failure without checking the list first.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Types one item the way the grid does: the code first, which brings in the product, then the
  // quantity, then the post. The quantity reads 1 once a code is set, so qt replaces that value.
  static void item(Tfrmrequisicaoproducao& f, const char* codigo, double qt) {
    db::Query& i = f.qryitens();
    i.append();
    i.field("cddigitado").setString(codigo);
    i.field("qtitem").setDouble(qt);
    i.post();
  }
  PassosRequisicao passos;
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(TelaRequisicaoProducao, ARequestIsTypedSavedWithItsSumsAndGivesOrdersOncePerUnitWhereTheProductAsks) {
  Tfrmrequisicaoproducao form;
  form.show();
  acionar(form, "actnovo");
  db::Query& q = form.qry();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  // The type offered is the one SetUp inserted, and 1 is the status the request starts in; the
  // justification is asked for that status further down.
  EXPECT_EQ(q.field("cdtprequisicaoproducao").asInteger(), 2);
  EXPECT_EQ(q.field("cdstrequisicaoproducao").asInteger(), 1);
  EXPECT_DOUBLE_EQ(q.field("qtitem").asDouble(), 0);
  // The expected date is read from the database, so the check follows the server's clock and not
  // that of the machine running the test.
  EXPECT_EQ(q.field("dtemissao").asDate(),
            orvane::core::Date(orvane::persistence::TGetSQL::getTimeStamp("select current_timestamp from rdb$database")));
  // The forecast date is asked before anything is saved; an item needs its product.
  acionar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Data de Previsão de entrega é um campo obrigatório.");
  // The refused save leaves the row in Insert, so the same request goes on being filled in below.
  EXPECT_EQ(q.state(), State::Insert);
  // Set before the items are typed, because each new item takes its forecast from the request; the
  // first item is checked for the same 10 May.
  q.field("dtprventrega").setDate(orvane::core::Date::fromCivil(2027, 5, 10));
  form.qryitens().append();
  // Starts empty, so a post that raises nothing fails the comparison below instead of passing
  // unnoticed.
  std::string semProduto;
  try {
    form.qryitens().post();
  } catch (const orvane::core::ValidationError& e) {
    semProduto = e.what();
  }
  EXPECT_EQ(semProduto, "código do produto é um campo obrigatório.");
  // The row whose post was refused is still open and has to be dropped before item() appends the
  // next one.
  form.qryitens().cancel();
  // The quantities are chosen for what comes later: 3 + 4 + 0.5 makes the 7.5 of the saved sum,
  // and 3, 4 and 0.5 show the split per unit, the whole quantity and the rounding up of a part of
  // a unit.
  item(form, "500", 3);
  EXPECT_EQ(form.qryitens().field("nmproduto").asString(), "MESA");
  EXPECT_EQ(form.qryitens().field("dtprventrega").asDate(), orvane::core::Date::fromCivil(2027, 5, 10));
  item(form, "501", 4);
  item(form, "502", 0.5);
  form.qryitens().append();
  // Product 500 is already an item of this request, and the same code is refused on a second row
  // as soon as it is set, without waiting for the post.
  EXPECT_THROW(form.qryitens().field("cddigitado").setString("500"), orvane::core::ValidationError);
  // A product stock moves cannot take is refused.
  EXPECT_THROW(form.qryitens().field("cddigitado").setString("503"), orvane::core::ValidationError);
  EXPECT_TRUE(form.qryitens().field("cdproduto").isNull());
  EXPECT_TRUE(form.qryitens().field("cddigitado").isNull()) << "the refused code does not stay";
  form.qryitens().cancel();

  // The status a new request starts with counts as a change: the type wants
  // it justified.
  passos.passos = {[](QDialog& d) { d.reject(); }};
  // Earlier messages are dropped, so the text read next can only come from this save.
  person.clear();
  acionar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Justificativa de alteração de status é obrigatório.");
  // Refused at the justification, the request stands in Edit, where the earlier refusal for the
  // missing date left it in Insert. The second save starts from here.
  EXPECT_EQ(q.state(), State::Edit);
  passos.passos = {[](QDialog& d) {
    // The cast to a reference throws if another dialog turns up, so the step cannot type into the
    // wrong one.
    auto& j = dynamic_cast<orvane::ui::view::Tfrmdlgjustificativa&>(d);
    j.memjustificativa()->setPlainText("NOVA");
    j.btnok()->click();
  }};
  acionar(form, "actsalvar");
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  const std::int64_t cd = q.field("cdrequisicaoproducao").asInt64();
  // The database joins the three values itself, which is why the sum shows fifteen decimals.
  // Nothing is produced yet, and the text typed in the dialog is stored with the request.
  EXPECT_EQ(getStr("select qtitem || ' ' || qtproducao || ' ' || dsjustificativa from requisicaoproducao where "
                   "cdrequisicaoproducao=:c",
                   {{"c", cd}}),
            "7.500000000000000 0.000000000000000 NOVA");

  // Every item's orders: three of 1, one of 4, one of 1 for half a unit, in
  // consecutive codes; the second time nothing.
  // Under the "Ordem Produção" menu; a request typed by hand shows neither
  // the quotation's code nor the item's forecast.
  QAction* menu = form.findChild<QAction*>("actmenuordproducao");
  ASSERT_TRUE(menu && menu->menu());
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->text(), QString::fromUtf8("Ordem Produção"));
  // The whole list is compared, so an extra entry or a changed order in the menu fails as well as
  // a missing one.
  EXPECT_EQ(menu->menu()->actions(), (QList<QAction*>{form.acao("actgerarordproducao"),
                                                       form.acao("actgerarordproducaotodas")}));
  auto* itens = form.findChild<orvane::platform::widgets::DataGrid*>("grditens");
  ASSERT_NE(itens, nullptr);
  // The counterpart is the quotation test, where the same two columns are expected to show.
  for (const auto& c : itens->columns())
    if (c.field == "cdorcamento" || c.field == "dtprventrega") {
      EXPECT_FALSE(c.visible) << c.field;
    }
  ASSERT_TRUE(form.acao("actgerarordproducaotodas")->isEnabled());
  person.clear();
  // Windows opened earlier stay in the list. Counting them first makes index janelas the first
  // window of this action and back() the second.
  const std::size_t janelas = person.progresses().size();
  acionar(form, "actgerarordproducaotodas");
  EXPECT_EQ(ultima(), "Ordem de Produção gerada.");
  // Two windows: generating, a step per item and one per order; then
  // inserting, a step per order.
  ASSERT_EQ(person.progresses().size(), janelas + 2);
  const auto gerar = person.progresses()[janelas];
  EXPECT_EQ(gerar.title, "Gerar Ordem de Produção");
  // Three items give 3 + 1 + 1 = 5 orders, hence 8 steps here and 5 in the window that inserts
  // them.
  EXPECT_EQ(gerar.updates, 3 + 5);
  EXPECT_TRUE(gerar.closed);
  EXPECT_EQ(person.progresses().back().title, "Inserindo ordem de produção");
  EXPECT_EQ(person.progresses().back().updates, 5);
  EXPECT_TRUE(person.progresses().back().closed);
  // Quantities are multiplied by ten to compare them as integers: an order of 1 reads 10 and the
  // one of 4 reads 40. Product 502 reads 10 and not 5, because its half unit became an order of a
  // whole one. The inner select sorts by order code, so the text follows the order they were
  // numbered in.
  EXPECT_EQ(getStr("select list(p.cdproduto || ':' || cast(o.qtitem * 10 as integer), ' ') from (select * from "
                   "ordproducao order by cdordproducao) o join itrequisicaoproducao p on "
                   "p.cditrequisicaoproducao=o.cditrequisicaoproducao"),
            "500:10 500:10 500:10 501:40 502:10");
  // Five codes without a gap span exactly 4 from the lowest to the highest.
  EXPECT_EQ(getInt("select max(cdordproducao) - min(cdordproducao) from ordproducao"), 4);
  EXPECT_EQ(getInt("select count(distinct cdtpordproducao) from ordproducao where cdtpordproducao=3"), 1);
  person.clear();
  acionar(form, "actgerarordproducaotodas");
  EXPECT_TRUE(person.messages().empty()) << ultima();
  EXPECT_EQ(getInt("select count(*) from ordproducao"), 5);
  // Called directly, the controller returns the codes of the orders it made. The list is empty
  // here because each item already has its orders.
  EXPECT_TRUE(TControllerRequisicaoProducao::GerarOrdensProducao(static_cast<std::int32_t>(cd), 0).empty());
  // An item with orders is not deleted: they would lose their item.
  acionar(form, "acteditar");
  // Any of the three items would do, since all of them have orders by now.
  form.qryitens().first();
  person.clear();
  acionar(form, "actitensexcluir");
  EXPECT_EQ(ultima(), "Item com ordem de produção não pode ser excluído.");
  EXPECT_EQ(form.qryitens().recordCount(), 3);
  passos.passos = {};
  // The Yes is given before the cancel is triggered, ready for a question asked on the way out of
  // the edit. The emptied step queue means no step is left over for a dialog.
  person.answer(orvane::core::ButtonYes);
  acionar(form, "actcancelar");

  // A status that does not let orders be generated.
  exec("update requisicaoproducao set cdstrequisicaoproducao=2 where cdrequisicaoproducao=:c", {{"c", cd}});
  // The status was changed by SQL behind the form, so the request is opened again for the actions
  // to be worked out from the new value.
  ASSERT_TRUE(form.Abrir(cd));
  EXPECT_FALSE(form.acao("actgerarordproducao")->isEnabled());
  // A type that makes no orders hides the menu.
  exec("update tprequisicaoproducao set cdtpordproducao=null where cdempresa=1");
  ASSERT_TRUE(form.Abrir(cd));
  // The action found at the start is still the one in use: reopening the request changes its
  // visibility and does not replace it.
  EXPECT_FALSE(menu->isVisible());
}

// The print button offers the user reports of the form, by its number in the form register.
TEST_F(TelaRequisicaoProducao, ThePrintButtonOffersTheFormsUserReports) {
  {
    // The form enters the form register as it is used.
    Tfrmrequisicaoproducao primeiro;
    // This form lives in its own block and is gone before the report is inserted. The one built
    // afterwards finds both the register entry and the report when it fills its print menu.
    primeiro.show();
    acionar(primeiro, "actnovo");
    acionar(primeiro, "actcancelar");
  }
  // The name is compared in upper case, so the register may hold it in any case. The check below
  // stops the test if no entry was made, since the report needs a form number.
  const std::int64_t cdform = getInt("select min(cdform) from form where upper(nmcomponente)='FRMREQUISICAOPRODUCAO'");
  ASSERT_GT(cdform, 0);
  exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
  // The database is a copy that may already hold status 1, and a second insert would then fail on
  // the key.
  if (getInt("select count(*) from streport where cdstreport=1") == 0)
    exec("insert into streport (cdstreport, nmstreport) values (1, 'ATIVO')");
  exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
       "nusequenciamenu, boimprimir, boemail, boimprimirdireto, dsrelatorio, dsscript) values (1, 78, 1, 1, :f, "
       "'FICHA', 'FICHA DA REQUISICAO', 1, 'S', 'N', 'V', 'select * from requisicaoproducao :where', '')",
       {{"f", cdform}});
  Tfrmrequisicaoproducao form;
  form.show();
  QAction* imprimir = form.findChild<QAction*>("actimprimir");
  ASSERT_TRUE(imprimir && imprimir->menu());
  ASSERT_FALSE(imprimir->menu()->actions().isEmpty());
  // The entry is built from the report's code and its dstitulo, not from nmreportuser, which holds
  // just 'FICHA'. The new report is expected last, whatever entries come before it.
  EXPECT_EQ(imprimir->menu()->actions().back()->text().toStdString(), "78 - FICHA DA REQUISICAO");
}

TEST_F(TelaRequisicaoProducao, ACopyTakesTheServersDateAndNothingProduced) {
  // Every value that must not be copied is made to stand out: dates in 2020, and 2 of the 3 units
  // already produced.
  exec("insert into requisicaoproducao (cdempresa, cdrequisicaoproducao, cdtprequisicaoproducao, "
       "cdstrequisicaoproducao, dtemissao, dtprventrega, qtitem, qtproducao, dsobservacao) values (1, 7, 2, 1, "
       "'2020-01-02', '2020-01-05', 3, 2, 'URGENTE')");
  exec("insert into itrequisicaoproducao (cdempresa, cditrequisicaoproducao, cdrequisicaoproducao, cdproduto, "
       "cddigitado, qtitem, qtproducao) values (1, 70, 7, 500, '500', 3, 2)");
  Tfrmrequisicaoproducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(7));
  acionar(form, "actcopiar");
  const std::int64_t novo = form.qry().field("cdrequisicaoproducao").asInt64();
  // If the copy did not go through, the form would still stand on request 7, and the checks below
  // would be reading the source.
  ASSERT_NE(novo, 7) << ultima();
  // Each iif turns a date check into one letter, compared with the server's current_date in the
  // same statement. "SS" therefore means that both the issue date and the forecast are today's.
  EXPECT_EQ(getStr("select iif(dtemissao = current_date, 'S', 'N') || iif(dtprventrega = current_date, 'S', 'N') || "
                   "' ' || qtproducao || ' ' || dsobservacao from requisicaoproducao where cdrequisicaoproducao=:c",
                   {{"c", novo}}),
            "SS 0.000000000000000 URGENTE");
  // The item keeps its product and its quantity of 3, while the 2 units produced go back to zero.
  EXPECT_EQ(getStr("select cdproduto || ' ' || qtitem || ' ' || qtproducao from itrequisicaoproducao where "
                   "cdrequisicaoproducao=:c",
                   {{"c", novo}}),
            "500 3.000000000000000 0.000000000000000");
  EXPECT_EQ(form.qryitens().recordCount(), 1);
}

TEST_F(TelaRequisicaoProducao, TheChosenItemsOfAQuotationBecomeARequestSavedAndOpened) {
  // Novo saves the request itself, and with no step queued a justification dialog would come back
  // Rejected and stop that save.
  exec("update tprequisicaoproducao set bojustificativastatus='N' where cdempresa=1");
  exec("insert into orcamento (cdempresa, cdorcamento, dsobservacao) values (1, 30, 'ENTREGA PARCIAL')");
  Tfrmrequisicaoproducao form;
  form.show();
  // Item 301 brings its own forecast, 20 May; item 302 has an empty date and no typed code, to
  // show what is filled in for it. The request's own forecast is 1 June.
  ASSERT_TRUE(form.Novo(30, Date::fromCivil(2027, 6, 1), 2,
                        {{301, 500, 2, Date::fromCivil(2027, 5, 20), "500", "LADO A"}, {302, 501, 1, Date{}, "", ""}}))
      << ultima();
  ASSERT_FALSE(person.progresses().empty());
  EXPECT_EQ(person.progresses().front().updates, 2) << "a step per quotation item";
  EXPECT_TRUE(person.progresses().front().closed);
  // The items of a quotation show its code and their forecast.
  auto* itens = form.findChild<orvane::platform::widgets::DataGrid*>("grditens");
  ASSERT_NE(itens, nullptr);
  for (const auto& c : itens->columns())
    if (c.field == "cdorcamento" || c.field == "dtprventrega") {
      EXPECT_TRUE(c.visible) << c.field;
    }
  const std::int64_t cd = form.qry().field("cdrequisicaoproducao").asInt64();
  // The note is the quotation's dsobservacao, the date is the one passed to Novo, and the quantity
  // is 2 + 1.
  EXPECT_EQ(getStr("select dsobservacao || ' ' || dtprventrega || ' ' || qtitem from requisicaoproducao where "
                   "cdrequisicaoproducao=:c",
                   {{"c", cd}}),
            "ENTREGA PARCIAL 2027-06-01 3.000000000000000");
  // Item 301 keeps 20 May, while 302, which came without a date, has taken the request's 1 June.
  EXPECT_EQ(getStr("select list(cditorcamento || ':' || cdproduto || ':' || dtprventrega, ' ') from (select * from "
                   "itrequisicaoproducao where cdrequisicaoproducao=:c order by cditorcamento)",
                   {{"c", cd}}),
            "301:500:2027-05-20 302:501:2027-06-01");
  // The quotation's items stay as it gave them: none deleted, none added.
  acionar(form, "acteditar");
  person.clear();
  acionar(form, "actitensexcluir");
  EXPECT_EQ(ultima(), "Item de orçamento não pode ser excluído.");
  acionar(form, "actitensinserir");
  EXPECT_EQ(ultima(), "Requisição feita de orçamento não aceita outros itens.");
  EXPECT_EQ(form.qryitens().recordCount(), 2);
}

// An item's orders take its quantity and their materials with it: a negative
// quantity is refused as it is typed, and one stored before is refused by the
// generation, per unit or whole, before any order is made.
TEST_F(TelaRequisicaoProducao, ANegativeQuantityIsRefusedTypedAndStoredAndMakesNoOrder) {
  // The request is stored without items, so each part of the test can put in the one it needs.
  exec("insert into requisicaoproducao (cdempresa, cdrequisicaoproducao, cdtprequisicaoproducao, "
       "cdstrequisicaoproducao, dtemissao, dtprventrega, qtitem, qtproducao) values (1, 7, 2, 1, '2027-01-02', "
       "'2027-01-05', 3, 0)");
  Tfrmrequisicaoproducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(7));
  acionar(form, "acteditar");
  db::Query& i = form.qryitens();
  i.append();
  i.field("cddigitado").setString("500");
  std::string recusa;
  try {
    i.field("qtitem").setDouble(-2);
  } catch (const std::exception& e) {
    recusa = e.what();
  }
  EXPECT_EQ(recusa, "Quantidade não pode ser negativa.");
  EXPECT_EQ(i.field("qtitem").asDouble(), 1) << "the new row's quantity stays";
  // The unfinished row and then the edit itself are dropped, so the stored cases below start from
  // a request with no items.
  i.cancel();
  acionar(form, "actcancelar");
  // One product for each way of making orders: 500 would be split per unit and 501 taken whole, so
  // the refusal has to hold on both paths.
  for (const auto& [produto, caso] : {std::pair{500, "one order per unit"}, std::pair{501, "one order of it all"}}) {
    // Item 70 is inserted again on each pass, so the previous one has to go first.
    exec("delete from itrequisicaoproducao");
    // Written by SQL because the form would refuse the -3, as shown above.
    exec("insert into itrequisicaoproducao (cdempresa, cditrequisicaoproducao, cdrequisicaoproducao, cdproduto, "
         "cddigitado, qtitem, qtproducao) values (1, 70, 7, :p, :d, -3, 0)",
         {{"p", produto}, {"d", std::to_string(produto)}});
    std::string texto;
    try {
      TControllerRequisicaoProducao::GerarOrdensProducao(7, 0);
    } catch (const orvane::core::ValidationError& e) {
      texto = e.what();
    }
    // The message names the product before the reason, with a carriage return between them, so the
    // user knows which item to correct.
    EXPECT_EQ(texto, "Produto " + std::to_string(produto) + "\rQuantidade não pode ser negativa.") << caso;
    EXPECT_EQ(getInt("select count(*) from ordproducao"), 0) << caso;
  }
}

TEST_F(TelaRequisicaoProducao, AnItemsOrdersGoWhileTheRequestIsEditedAsFarAsTheirStatusLetsThem) {
  exec("update tprequisicaoproducao set bojustificativastatus='N' where cdempresa=1");
  exec("insert into orcamento (cdempresa, cdorcamento) values (1, 30)");
  // The request's item refers to quotation item 301, and through it to quotation 30. That is the
  // code the double click on cdorcamento has to open.
  exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto) values (1, 301, 30, 500)");
  exec("insert into requisicaoproducao (cdempresa, cdrequisicaoproducao, cdtprequisicaoproducao, "
       "cdstrequisicaoproducao, dtemissao, dtprventrega, qtitem, qtproducao) values (1, 7, 2, 1, '2027-01-02', "
       "'2027-01-05', 3, 0)");
  exec("insert into itrequisicaoproducao (cdempresa, cditrequisicaoproducao, cdrequisicaoproducao, cdproduto, "
       "cditorcamento, cddigitado, qtitem, qtproducao) values (1, 70, 7, 500, 301, '500', 3, 0)");
  // Three units of product 500 give three orders. Their codes are kept in the order they were
  // returned and used below to tell the concluded one from the others.
  const std::vector<std::int32_t> feitas = TControllerRequisicaoProducao::GerarOrdensProducao(7, 0);
  ASSERT_EQ(feitas.size(), 3u);
  // The first is concluded: its status keeps it.
  exec("update ordproducao set cdstordproducao=7 where cdordproducao=:o", {{"o", feitas[0]}});

  // A minimal main window for the form to live in: it reports every action as available and every
  // action as carried out, and names no current form.
  struct Janela : QWidget, orvane::app::JanelaPrincipal {
    bool acaoDisponivel(std::string_view) const override { return true; }
    bool executarAcao(std::string_view) override { return true; }
    std::string formularioAtual() const override { return {}; }
  } janela;
  std::vector<std::string> abertos;
  // The catalogue is shared by the whole process, so the openers found there are copied before
  // being replaced. An empty one stands for a type that had none.
  std::vector<std::pair<std::string, orvane::app::ActionCatalogue::Opener>> guardados;
  for (const char* t : {"produto", "orcamento", "ordproducao"}) {
    const auto* antigo = orvane::app::ActionCatalogue::instance().opener(t);
    guardados.emplace_back(t, antigo ? *antigo : orvane::app::ActionCatalogue::Opener{});
    // The replacement only notes type and code, such as "produto500". It holds a reference to the
    // local list, so it must not stay registered after this test.
    orvane::app::registerOpener(t, [&abertos, t](std::int64_t cd) { abertos.push_back(t + std::to_string(cd)); });
  }
  auto* form = new Tfrmrequisicaoproducao(&janela);
  janela.resize(1366, 768);
  janela.show();
  form->resize(1366, 768);
  form->show();
  ASSERT_TRUE(form->Abrir(7)) << ultima();
  ASSERT_EQ(form->qryordens().recordCount(), 3);
  // With ORVANE_SCREENSHOT_DIR set, the form as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    // Pending layout and paint events are handled first, or the picture could show a form not
    // fully drawn.
    QApplication::processEvents();
    janela.grab().save(QString::fromUtf8(dir) + "/requisicao-producao.png");
  }
  auto* itens = form->findChild<orvane::platform::widgets::DataGrid*>("grditens");
  auto* ordens = form->findChild<orvane::platform::widgets::DataGrid*>("grdordproducao");
  ASSERT_TRUE(itens && ordens);
  for (const auto& [g, coluna] : {std::pair{itens, "cddigitado"}, std::pair{itens, "cdorcamento"},
                                  std::pair{ordens, "cdordproducao"}}) {
    // The row comes from the grid's rows() and the column from its model, by field name, so the
    // test does not depend on the position of the columns.
    const QModelIndex i = g->rows().index(0, g->model().columnOf(coluna));
    g->view()->setCurrentIndex(i);
    // The signal is sent directly, after the current cell has been set as a real double click
    // would have left it.
    emit g->view()->doubleClicked(i);
  }
  EXPECT_EQ(abertos, (std::vector<std::string>{"produto500", "orcamento30", "ordproducao" + std::to_string(feitas[0])}));
  for (const auto& [t, o] : guardados) orvane::app::registerOpener(t, o);

  // Only while the request is edited.
  EXPECT_FALSE(form->acao("actexcluirtodasordproducao")->isEnabled());
  acionar(*form, "acteditar");
  ASSERT_TRUE(form->acao("actexcluirtodasordproducao")->isEnabled());
  // While the request is edited, a listed order's forecast is changed in the
  // pane as far as its status lets it, written at once; no order is typed there.
  exec("update stordproducao set boalterar = iif(cdstordproducao = 7, 'N', 'S')");
  // The rule was changed by SQL, and the open list has to be read again to see it.
  form->qryordens().refresh();
  const int previsao = ordens->model().columnOf("dtprventrega");
  for (const auto& [linha, edita] : {std::pair{0, false}, std::pair{1, true}}) {
    const QModelIndex i = ordens->rows().index(linha, previsao);
    ordens->view()->setCurrentIndex(i);
    ordens->view()->edit(i);
    // indexWidget returns the open editor of a cell, or null where edit() was refused.
    EXPECT_EQ(ordens->view()->indexWidget(i) != nullptr, edita) << linha;
    // Escape closes the editor without a change, so the forecast stored below comes from the
    // dataset alone.
    if (QWidget* editor = ordens->view()->indexWidget(i)) QTest::keyClick(editor, Qt::Key_Escape);
  }
  db::Query& o = form->qryordens();
  // Opening the editor may have left the list in edit state, which is cancelled before moving to
  // another order.
  if (o.editing()) o.cancel();
  ASSERT_TRUE(o.locate("cdordproducao", orvane::core::Value{std::int64_t{feitas[1]}}));
  o.edit();
  o.field("dtprventrega").setDate(Date::fromCivil(2027, 8, 9));
  o.post();
  // Read right after the post, with the request itself still unsaved. A date selected alone comes
  // back as day/month/year, unlike the year-first text the database gives when it joins values.
  EXPECT_EQ(getStr("select dtprventrega from ordproducao where cdordproducao=:o", {{"o", feitas[1]}}), "09/08/2027");
  EXPECT_THROW(o.append(), orvane::core::Abort);

  // Back to the concluded order, the one whose deletion is refused.
  form->qryordens().first();
  person.clear();
  acionar(*form, "actexcluirordproducao");
  EXPECT_EQ(ultima(), "O status da Ordem de Produção não permite excluí-la.");
  EXPECT_EQ(getInt("select count(*) from ordproducao"), 3);
  person.clear();
  acionar(*form, "actexcluirtodasordproducao");
  EXPECT_EQ(ultima(), "As ordens de produção cujo status não permite excluir ficaram.");
  // The two orders free to go are deleted and the concluded one alone remains, so a single refusal
  // does not stop the rest.
  EXPECT_EQ(getStr("select list(cdordproducao) from ordproducao"), std::to_string(feitas[0]));
  EXPECT_EQ(form->qryordens().recordCount(), 1);
  // Deleted by hand while janela, created on the stack before it, still exists.
  delete form;
}

}  // namespace
