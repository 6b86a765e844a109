// "Localizar Ordem Producao" offscreen: each criterion narrows the list to its
// orders, newest first; the sales criteria and the customer column only with
// a sales-based production type; a sales-order number given by the caller
// fixes "Pedido" and a later call without one frees it; F11 in the
// requisition item's production-order cell writes the chosen order; the
// "Opções" actions over the selected orders (status, finished product into
// stock, raw material and purchased goods out of it, the material
// requisition).
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <tuple>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QMenu>

#include "persistence/model/main.h"
#include "production/orders/model/servicos.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "stock/requisitions/view/requisicao.h"
#include "tests/stock/requisitions/view_fixture.h"
#include "ui/record/classe/lista_codigos.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_ordproducao.h"

namespace orvane::stock::teste {
namespace {

using ui::view::TfrmLocalizarOrdProducao;

// Three orders of quantity 4 serve all the tests. Their issue dates rise with their codes, so
// newest first reads 103, 102, 101. Order 102 alone hangs on a sales-order item, which links it to
// number 500, customer 77 and quotation reference OC-9.
class LocalizarOrdProducao : public TelaEstoque {
 protected:
  // The rows must exist before a test creates the form, since its status list and menu are filled
  // from them. The tests that need a flag on the production type set it after this and before
  // their own form.
  void SetUp() override {
    TelaEstoque::SetUp();
    comEstoque(11, 10, "PARAFUSO");
    comEstoque(12, 10, "PORCA");
    // The statuses of this test in place of the database's own.
    exec("delete from stordproducao");
    exec("insert into stordproducao (cdstordproducao, nmstordproducao, nucor) values (1, 'ABERTA', 255)");
    exec("insert into stordproducao (cdstordproducao, nmstordproducao) values (2, 'PRODUZIDA')");
    exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 1, 'INTERNA')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 77, 'CLIENTE SETENTA')");
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente) values (1, 5, '500', 77)");
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, nucotacao, nuitem) "
         "values (1, 51, 5, 11, 'OC-9', '3')");
    ordem(101, 11, 1, core::Date::fromCivil(2025, 3, 10), "TUBO A", 0);
    ordem(102, 12, 2, core::Date::fromCivil(2025, 4, 2), "CHAPA B", 51);
    ordem(103, 11, 2, core::Date::fromCivil(2025, 4, 20), "TUBO C", 0);
    // The lookups' lists come from the main data module.
    dtm.confire.open(conn.settings());
    // The pointer is global and the module belongs to the fixture, so it is opened first,
    // published here and withdrawn in TearDown.
    persistence::setDtmmain(&dtm);
    production::instalarAcoesPesquisa();
  }
  // The search form outlives a call to LocalizarOrdProducao, so the kept instances are dropped
  // first, while the data module and the session they use still exist. The order actions are then
  // replaced by empty ones so that nothing of this test stays registered.
  void TearDown() override {
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    ui::instalarAcoesOrdProducao({});
    persistence::setDtmmain(nullptr);
    TelaEstoque::TearDown();
  }
  persistence::Tdtmmain dtm;
  // Writes an order of type 1 and quantity 4. A cditpedido of 0 is stored as null, meaning the
  // order comes from no sales-order item.
  void ordem(std::int32_t cd, std::int32_t produto, std::int32_t st, core::Date emissao, const char* formula,
             std::int32_t cditpedido) {
    exec("insert into ordproducao (cdempresa, cdordproducao, cdproduto, cddigitado, cdstordproducao, cdtpordproducao, "
         "dtemissao, qtitem, dsformula, cditpedido) values (1, :c, :p, :d, :s, 1, :e, 4, :f, :i)",
         {{"c", cd},
          {"p", produto},
          {"d", core::formatInt(produto)},
          {"s", st},
          {"e", emissao},
          {"f", std::string(formula)},
          {"i", cditpedido == 0 ? core::Value() : core::Value(cditpedido)}});
  }
  // Lists the orders in the order of the query, each code followed by "|". A query that has not
  // been run gives "(fechada)", which keeps it apart from a search that found nothing and gives an
  // empty string. The walk leaves the cursor at the end, so callers go back with first() before
  // reading fields.
  static std::string codigos(TfrmLocalizarOrdProducao& f) {
    db::Query& q = f.modeloOrdProducao().query();
    std::string s;
    if (!q.active()) return "(fechada)";
    for (q.first(); !q.eof(); q.next()) s += q.field("cdordproducao").asString() + "|";
    return s;
  }
  // findText gives -1 for a text that is not in the list, and the combo is then left without a
  // selection.
  static void escolher(QComboBox* c, const char* texto) { c->setCurrentIndex(c->findText(texto)); }
  // The search by product 11 and 12 (all three orders), the rows of `codigos` selected.
  static void selecionar(TfrmLocalizarOrdProducao& f, std::vector<std::int32_t> codigos) {
    // A single blank counts as a filled criterion, and it occurs in the formula of all three
    // orders, so the search lists them all.
    f.findChild<QLineEdit*>("edtdsformula")->setText(" ");
    f.btnFind()->click();
    db::Query& q = f.modeloOrdProducao().query();
    auto* v = f.grd()->view();
    v->clearSelection();
    // The row number advances together with the query's cursor, because the grid shows the rows in
    // the query's order. Skipping a row in one and not in the other would select the wrong order.
    int r = 0;
    for (q.first(); !q.eof(); q.next(), ++r)
      if (std::find(codigos.begin(), codigos.end(), q.field("cdordproducao").asInteger()) != codigos.end())
        v->selectionModel()->select(v->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // "type quantity date" of the moves of an order, in code order.
  std::string movimentos(std::int32_t cd) {
    // Reads the moves with its own query on the test's connection, so the form's list and its
    // cursor are not disturbed. Two moves would read like "2 4 2025-03-10|1 2 2025-03-12|", and an
    // order without moves gives an empty string.
    std::string s;
    db::Query q(conn);
    q.setSql("select m.cdtpmovto, i.qtitem, m.dtemissao from movto m join itmovto i on i.cdempresa = m.cdempresa and "
             "i.cdmovto = m.cdmovto where m.cdempresa = 1 and m.cdordproducao = :o order by m.cdmovto, i.cditmovto");
    q.setParam("o", std::int64_t{cd});
    q.open();
    for (; !q.eof(); q.next())
      s += q.field("cdtpmovto").asString() + " " + core::formatDouble(q.field("qtitem").asDouble()) + " " +
           q.field("dtemissao").asDate().dateTime().iso().substr(0, 10) + "|";
    return s;
  }
};

TEST_F(LocalizarOrdProducao, CadaCriterioFiltraAsOrdensMaisNovasPrimeiro) {
  TfrmLocalizarOrdProducao f;
  EXPECT_EQ(f.windowTitle().toStdString(), "Localizar Ordem Producao");
  // With no criterion filled the search is refused with a message instead of listing everything.
  f.btnFind()->click();
  EXPECT_NE(mensagens().find("É obrigatório o preenchimento de algum critério"), std::string::npos) << mensagens();
  struct Caso {
    const char* nome;
    std::function<void(TfrmLocalizarOrdProducao&)> preencher;
    const char* esperado;
  };
  // The typed "tubo" finds "TUBO A" and "TUBO C", so case does not count. The period of April
  // leaves out order 101, issued on 10 March. The last case shows that criteria are combined with
  // "and": product 11 alone gives two orders, with the status ABERTA just one.
  const Caso casos[] = {
      {"produto", [](auto& t) { t.template findChild<QLineEdit*>("edtcdproduto")->setText("11"); }, "103|101|"},
      {"status", [](auto& t) { escolher(t.template findChild<QComboBox*>("cbxcdstordproducao"), "PRODUZIDA"); },
       "103|102|"},
      {"formula contains", [](auto& t) { t.template findChild<QLineEdit*>("edtdsformula")->setText("tubo"); },
       "103|101|"},
      {"emission period",
       [](auto& t) {
         t.template findChild<QDateEdit*>("edtdtemissaoi")->setDate(QDate(2025, 4, 1));
         t.template findChild<QDateEdit*>("edtdtemissaof")->setDate(QDate(2025, 4, 30));
       },
       "103|102|"},
      {"product and status",
       [](auto& t) {
         t.template findChild<QLineEdit*>("edtcdproduto")->setText("11");
         escolher(t.template findChild<QComboBox*>("cbxcdstordproducao"), "ABERTA");
       },
       "101|"},
  };
  for (const Caso& c : casos) {
    // The same form serves all the cases, so what the previous one filled has to be cleared or it
    // would narrow this search too.
    f.LimparCriterio();
    c.preencher(f);
    f.btnFind()->click();
    EXPECT_EQ(codigos(f), c.esperado) << c.nome << " " << mensagens();
  }
  // The footer sums the listed quantities.
  f.LimparCriterio();
  f.findChild<QLineEdit*>("edtdsformula")->setText(" ");
  f.btnFind()->click();
  // Three orders of 4 make 12.
  EXPECT_EQ(f.grd()->footerValue("QTITEM"), core::Value(12.0));
  // The blank in the formula stays filled beside the two new criteria. It does no harm, as the
  // formula of order 101 contains one.
  f.findChild<QLineEdit*>("edtcdproduto")->setText("11");
  escolher(f.findChild<QComboBox*>("cbxcdstordproducao"), "ABERTA");
  f.btnFind()->click();
  // The product's name and the status come with the row.
  db::Query& q = f.modeloOrdProducao().query();
  // The search has left a single row, order 101, whose product is 11 and whose status is the one
  // with a colour number.
  q.first();
  EXPECT_EQ(q.field("nmproduto").asString(), "PARAFUSO");
  EXPECT_EQ(q.field("nmstordproducao").asString(), "ABERTA");
  EXPECT_EQ(q.field("nucor").asInteger(), 255);
}

TEST_F(LocalizarOrdProducao, CriteriosDeVendaSoComTipoDePedidoENumeroDoChamadorFixaPedido) {
  {
    TfrmLocalizarOrdProducao f;
    // The form is never shown here, so isVisible would be false for any field. isHidden tells
    // whether this field itself was hidden.
    EXPECT_TRUE(f.edtnupedido()->isHidden());
    EXPECT_TRUE(f.findChild<QLineEdit*>("edtcdcliente")->isHidden());
  }
  // Set once the form above is gone, so that the search opened below is built with the sales
  // criteria.
  exec("update tpordproducao set bopedido = 'S' where cdempresa = 1");
  std::vector<std::string> vistos;
  // Passos hands one step to each showing, so the first lambda plays the call with "500" and the
  // second the call without a number. The cast is to a reference and throws if another dialog
  // comes up instead.
  passos.passos = {[&](QDialog& d) {
                     auto& f = dynamic_cast<TfrmLocalizarOrdProducao&>(d);
                     EXPECT_FALSE(f.edtnupedido()->isHidden());
                     // The caller's number is shown but cannot be edited while it is fixed.
                     EXPECT_FALSE(f.edtnupedido()->isEnabled());
                     f.btnFind()->click();
                     vistos.push_back(codigos(f));
                     db::Query& q = f.modeloOrdProducao().query();
                     q.first();
                     EXPECT_EQ(q.field("nmcliente").asString(), "CLIENTE SETENTA");
                     EXPECT_EQ(q.field("nucotacao").asString(), "OC-9");
                     f.btnOk()->click();
                   },
                   [&](QDialog& d) {
                     auto& f = dynamic_cast<TfrmLocalizarOrdProducao&>(d);
                     EXPECT_TRUE(f.edtnupedido()->isEnabled());
                     // The old text is still there because the form is reused between calls. The
                     // second call frees the field without emptying it.
                     EXPECT_EQ(f.edtnupedido()->text(), "500");  // kept from before
                     f.edtnupedido()->clear();
                     // Part of the reference in lower case is enough to find "OC-9".
                     f.findChild<QLineEdit*>("edtnucotacao")->setText("oc-");
                     f.btnFind()->click();
                     vistos.push_back(codigos(f));
                     f.findChild<QLineEdit*>("edtnucotacao")->clear();
                     // Order 102 belongs to customer 77, so 78 finds nothing. The expected empty
                     // string also shows that the search did run, since the list would otherwise
                     // still hold 102.
                     f.findChild<QLineEdit*>("edtcdcliente")->setText("78");
                     f.btnFind()->click();
                     vistos.push_back(codigos(f));
                     f.reject();
                   }};
  // Confirming returns the code of the order, not the number that was searched for; cancelling
  // returns 0.
  EXPECT_EQ(ui::view::LocalizarOrdProducao("500"), 102);
  EXPECT_EQ(ui::view::LocalizarOrdProducao(""), 0);  // cancelled
  EXPECT_EQ(vistos, (std::vector<std::string>{"102|", "102|", ""}));
}

TEST_F(LocalizarOrdProducao, F11NaCelulaDaOrdemDeProducaoDaRequisicao) {
  requisicao(1, {{1, 11, 5}});
  // The order's status takes requisitions.
  exec("update stordproducao set borequisicao = 'S' where cdstordproducao = "
       "(select cdstordproducao from ordproducao where cdempresa = 1 and cdordproducao = 102)");
  auto* f = new view::Tfrmrequisicao();
  f->resize(1100, 700);
  f->show();
  ASSERT_TRUE(f->Abrir(1));
  // The chosen order is written into the item's record, so the requisition must be in editing
  // before the key is pressed.
  f->acao("acteditar")->trigger();
  ASSERT_TRUE(f->qry().editing()) << mensagens();
  platform::widgets::DataGrid& g = f->gradeItens();
  f->qryitrequisicao().first();
  // F11 acts on the current cell, so the cursor is put on the production-order column of the first
  // item.
  g.view()->setCurrentIndex(g.rows().index(0, g.model().columnOf("cdordproducao")));
  passos.passos = {[](QDialog& d) {
    auto& l = dynamic_cast<TfrmLocalizarOrdProducao&>(d);
    // "CHAPA" occurs in the formula of order 102 alone, so the row confirmed by the button is
    // known.
    l.findChild<QLineEdit*>("edtdsformula")->setText("CHAPA");
    l.btnFind()->click();
    l.btnOk()->click();
  }};
  // The key is handled before keyClick returns. The dialog opens, plays its step and closes within
  // this call, so the results can be read right after it.
  QTest::keyClick(g.view(), Qt::Key_F11);
  EXPECT_EQ(passos.mostrados, 1);
  EXPECT_EQ(f->qryitrequisicao().field("cdordproducao").asInt64(), 102) << mensagens();
  f->close();
  delete f;
}

TEST_F(LocalizarOrdProducao, StatusMudaSoAsSelecionadasQueNaoTemEListaRelida) {
  TfrmLocalizarOrdProducao f;
  // The menu is built from the status table: one action per row, named by its code, hence two
  // entries for the two statuses of SetUp.
  ASSERT_NE(f.findChild<QAction*>("actstatus2"), nullptr);
  EXPECT_EQ(f.mnustatus()->actions().size(), 2);
  selecionar(f, {101, 103});  // 101 open, 103 already produced
  f.findChild<QAction*>("actstatus2")->trigger();
  // Orders 102 and 103 had the status from the start, so the change of 101 brings the count to 3.
  EXPECT_EQ(num("select count(*) from ordproducao where cdempresa = 1 and cdstordproducao = 2"), 3) << mensagens();
  // One history row for two selected orders: 103 already had the status and was passed over, not
  // written again.
  EXPECT_EQ(num("select count(*) from hstordproducao where cdempresa = 1"), 1);
  db::Query& q = f.modeloOrdProducao().query();
  std::string st;
  for (q.first(); !q.eof(); q.next()) st += q.field("nmstordproducao").asString() + "|";
  EXPECT_EQ(st, "PRODUZIDA|PRODUZIDA|PRODUZIDA|");  // read again
}

TEST_F(LocalizarOrdProducao, EntradaDoProdutoAcabadoPelaEmissaoOuPelaDataPerguntada) {
  exec("update tpordproducao set boentradaestoque = 'S' where cdempresa = 1");
  // Order 103 has 1 of its 4 already produced, so its entry should be 3. The type's flag above is
  // what makes the action visible.
  exec("update ordproducao set qtproducao = 1 where cdempresa = 1 and cdordproducao = 103");
  TfrmLocalizarOrdProducao f;
  ASSERT_TRUE(f.actentradaestoque()->isVisible());
  ASSERT_FALSE(f.actbaixamateriaprima()->isVisible());  // no type issues raw material
  // Two orders, their own issue dates for all: no date asked.
  selecionar(f, {101, 103});
  // The answer is queued before the action asks. Yes takes the issue date of each order, which is
  // why no date dialog is shown.
  person.answer(core::ButtonYes);
  f.actentradaestoque()->trigger();
  EXPECT_EQ(passos.mostrados, 0);
  EXPECT_EQ(movimentos(101), "2 4 2025-03-10|") << mensagens();
  EXPECT_EQ(movimentos(103), "2 3 2025-04-20|");  // what was still to be produced
  // The entry is added to what was produced before: 1 plus 3 gives the full 4.
  EXPECT_EQ(num("select cast(qtproducao as integer) from ordproducao where cdempresa = 1 and cdordproducao = 103"), 4);
  // One order: no question, the date asked; a cancelled dialog writes nothing.
  selecionar(f, {102});
  // The first showing chooses a date and accepts, the second is cancelled.
  passos.passos = {[](QDialog& d) {
                     d.findChild<QDateEdit*>()->setDate(QDate(2025, 5, 6));
                     d.accept();
                   },
                   [](QDialog& d) { d.reject(); }};
  // The count of messages is kept so that the single order can be shown to ask nothing beyond the
  // date.
  const auto perguntas = person.messages().size();
  f.actentradaestoque()->trigger();
  EXPECT_EQ(person.messages().size(), perguntas);
  EXPECT_EQ(movimentos(102), "2 4 2025-05-06|") << mensagens();
  // The first entry completed the order. Putting the produced quantity back to 0 gives the second
  // attempt something to enter, so that the missing move is due to the cancelled dialog.
  exec("update ordproducao set qtproducao = 0 where cdempresa = 1 and cdordproducao = 102");
  f.actentradaestoque()->trigger();
  EXPECT_EQ(passos.mostrados, 2);
  EXPECT_EQ(movimentos(102), "2 4 2025-05-06|");
}

TEST_F(LocalizarOrdProducao, BaixaDaMateriaPrimaSoDasOrdensComMaterialAConsumir) {
  exec("update tpordproducao set bomaterialbaixarestoque = 'S' where cdempresa = 1");
  // Order 101 needs 3 and has consumed 1, so 2 are left to issue. Order 102 below has consumed its
  // 2 of 2, and 103 has no material at all.
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, qtitem, "
       "qtconsumo) values (1, 1, 101, 12, 3, 1)");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, qtitem, "
       "qtconsumo) values (1, 2, 102, 12, 2, 2)");
  TfrmLocalizarOrdProducao f;
  ASSERT_TRUE(f.actbaixamateriaprima()->isVisible());
  selecionar(f, {101, 102, 103});
  // No declines the common rule on dates, so the date is asked for an order before its material is
  // issued.
  person.answer(core::ButtonNo);
  passos.passos = {[](QDialog& d) {
    d.findChild<QDateEdit*>()->setDate(QDate(2025, 3, 12));
    d.accept();
  }};
  f.actbaixamateriaprima()->trigger();
  EXPECT_EQ(passos.mostrados, 1);  // only the order with material left to issue
  EXPECT_EQ(movimentos(101), "1 2 2025-03-12|") << mensagens();
  EXPECT_EQ(movimentos(102), "");
  // The issue of 2 is added to the 1 already consumed.
  EXPECT_EQ(num("select cast(qtconsumo as integer) from itordproducaomaterial where cdempresa = 1 and "
                "cditordproducaomaterial = 1"),
            3);
}

// The goods bought for an order leave stock once, on the server's date; a
// service bought for it moves nothing.
TEST_F(LocalizarOrdProducao, BaixaDaCompraUmaVezPorItemRecebido) {
  // This type makes product 12 the service of the test. Its receipt 42 belongs to the selected
  // order too, yet it must bring no move.
  exec("update produto set cdtpitem = '09' where cdempresa = 1 and cdproduto = 12");
  exec("insert into entrada (cdempresa, cdentrada) values (1, 40)");
  // Receipt 41 is goods and 42 the service, both for order 101; 43 is goods for order 102, which
  // is not selected. One move of 2.5 is therefore expected in all.
  for (auto [cd, produto, op] : {std::tuple{41, 11, 101}, std::tuple{42, 12, 101}, std::tuple{43, 11, 102}})
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, cdordproducao) "
         "values (1, :i, 40, :p, :d, 2.5, :o)",
         {{"i", cd}, {"p", produto}, {"d", core::formatInt(produto)}, {"o", op}});
  TfrmLocalizarOrdProducao f;
  ASSERT_TRUE(f.actbaixacompra()->isVisible());
  selecionar(f, {101});
  f.actbaixacompra()->trigger();
  f.actbaixacompra()->trigger();  // already issued: nothing more
  const std::string hoje = core::Date(persistence::session().serverTimestamp()).dateTime().iso().substr(0, 10);
  EXPECT_EQ(movimentos(101), "1 2.5 " + hoje + "|") << mensagens();
  // The move carries the code of the receipt item it issues, so a second issue of item 41 would
  // show here as 2.
  EXPECT_EQ(num("select count(*) from movto where cdempresa = 1 and cditentrada = 41"), 1);
  EXPECT_EQ(movimentos(102), "");  // not selected
}

// One requisition per order of its material lines not yet requisitioned; a
// zero line told and left out; an order without lines says nothing, one
// whose lines are all requisitioned is refused.
TEST_F(LocalizarOrdProducao, RequisicaoDasLinhasDeMaterial) {
  exec("update tpordproducao set bogerarrequisicao = 'S' where cdempresa = 1");
  // This line has all the fields filled that the requisition item has to take over: pieces,
  // formula and forecast date.
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, qtpeca, dsformula, dtpreventrega) values (1, 1, 101, 12, '12', 3, 2, 'F1', '2025-06-01')");
  // The zero line is never requisitioned, so it is still pending in the later runs and is reported
  // again there.
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem) values (1, 2, 101, 11, '11', 0)");
  TfrmLocalizarOrdProducao f;
  ASSERT_TRUE(f.actrequisicao()->isVisible());
  selecionar(f, {101, 102});
  f.actrequisicao()->trigger();
  const std::int64_t r = num("select max(cdrequisicao) from requisicao where cdempresa = 1");
  // The whole text is compared, so it also shows that order 102, which has no material yet,
  // produced no message. The zero product is told before the requisition that was made without it.
  EXPECT_EQ(mensagens(), "A quantidade está zerada no produto 11.\rNão fará parte da requisição.|Requisição " +
                             std::to_string(r) + " gerada para a Ordem de Produção 101.|");
  // The columns are joined into one text to compare the row at once. In SQL a null in any of them
  // would make the whole text null, so this also requires that each was filled.
  EXPECT_EQ(str("select i.cdproduto || '|' || cast(i.qtitem as integer) || '|' || cast(i.qtpeca as integer) || '|' || "
                "i.dsformula || '|' || i.dtprevista || '|' || i.cdordproducao || '|' || r.cdstrequisicao from "
                "itrequisicao i join requisicao r on r.cdempresa = i.cdempresa and r.cdrequisicao = i.cdrequisicao "
                "where i.cdempresa = 1"),
            "12|3|2|F1|2025-06-01|101|1");
  person.clear();
  // The line of 3 is already requisitioned and the zero one cannot be, so nothing is left to write
  // for order 101 and the refusal follows.
  selecionar(f, {101});
  f.actrequisicao()->trigger();
  EXPECT_NE(mensagens().find("Requisição não foi gerada.\rA quantidade está zerada nos produtos."), std::string::npos)
      << mensagens();
  EXPECT_EQ(num("select count(*) from requisicao where cdempresa = 1"), 1);

  // A requisition the database refuses is told as not saved, and the next order goes on.
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem) values (1, 3, 102, 12, '12', 4)");
  // The trigger rejects items of order 102 alone, which makes the database itself the source of
  // the failure.
  exec("create exception e_teste_requisicao 'recusado'");
  exec("create trigger t_teste_requisicao for itrequisicao before insert as begin "
       "if (new.cdordproducao = 102) then exception e_teste_requisicao; end");
  person.clear();
  // Both orders fail for different reasons in one run: 101 has just its zero line left, 102 is
  // rejected by the trigger. Finding both messages shows that the first failure did not stop the
  // second order from being tried.
  selecionar(f, {101, 102});
  f.actrequisicao()->trigger();
  EXPECT_NE(mensagens().find("Requisição não foi gerada.\rA quantidade está zerada nos produtos."), std::string::npos)
      << mensagens();
  EXPECT_NE(mensagens().find("Requisição não foi gerada para a Ordem de Produção 102.\nNão foi possível gravar a "
                             "requisição."),
            std::string::npos)
      << mensagens();
  EXPECT_EQ(mensagens().find("já foi gerada"), std::string::npos) << mensagens();
  // Still the requisition of the first run: the header of the rejected one must not stay behind
  // without its items.
  EXPECT_EQ(num("select count(*) from requisicao where cdempresa = 1"), 1);
}

// The buttons beside "Orçamento" and "Pedido" write the chosen quotation's
// code and the chosen order's number; leaving either with a value that does
// not exist is refused.
TEST_F(LocalizarOrdProducao, OrcamentoEPedidoPelosBotoesEConferidosAoSair) {
  exec("update tpordproducao set bopedido = 'S' where cdempresa = 1");
  exec("insert into orcamento (cdempresa, cdorcamento) values (1, 8)");
  // The registered functions stand for the search screens and answer at once with a code. For the
  // sales order that code is 5, while the field must receive its number, 500.
  ui::registrarPesquisaTabela("orcamento", [] { return std::int64_t{8}; });
  ui::registrarPesquisaTabela("pedido", [] { return std::int64_t{5}; });
  passos.passos = {[&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarOrdProducao&>(d);
    f.btnorcamento()->trigger();
    f.btnpedido()->trigger();
    EXPECT_EQ(f.edtcdorcamento()->text(), "8");
    EXPECT_EQ(f.edtnupedido()->text(), "500");
    struct Caso {
      QLineEdit* edit;
      const char* valor;
      const char* recusa;
    };
    // The wrong values come before the right ones, so the last two cases also show that a field is
    // accepted again once it is corrected.
    for (const Caso& c : {Caso{f.edtnupedido(), "501", "Código 501 inexistente na tabela Pedido"},
                          Caso{f.edtcdorcamento(), "9", "Código 9 inexistente na tabela Orçamento"},
                          Caso{f.edtcdorcamento(), "8", ""}, Caso{f.edtnupedido(), "500", ""}}) {
      // Emptied for each case, so that an empty ultima() means this value brought no message.
      person.clear();
      c.edit->setText(c.valor);
      // The event is sent straight to the field, which runs its check on leaving without a real
      // change of focus. sendEvent returns after the field has handled it, so the message can be
      // read on the next line.
      QFocusEvent saida(QEvent::FocusOut);
      QApplication::sendEvent(c.edit, &saida);
      EXPECT_EQ(ultima(), c.recusa) << c.valor;
    }
    f.reject();
  }};
  ui::view::LocalizarOrdProducao("");
  EXPECT_EQ(passos.mostrados, 1);
  // The registrations are kept outside the form and the fixture, so the test takes back its own.
  ui::removerPesquisaTabela("orcamento");
  ui::removerPesquisaTabela("pedido");
}

// Each optional part of the statement comes with its columns: the invoice of
// the order's sales-order item (two invoices, two rows; and the "Nota Fiscal"
// criterion with it), the stock moves of the order and the purchases for it.
TEST_F(LocalizarOrdProducao, ExibirTrazAsPartesOpcionaisDaConsulta) {
  saida(7001, "S", core::Date::fromCivil(2025, 4, 5), {{70011, 12, 2}}, "", 77);
  saida(7002, "S", core::Date::fromCivil(2025, 4, 9), {{70021, 12, 2}}, "", 77);
  // Ties the items of both invoices to sales-order item 51, the one order 102 was made for. This
  // is the path by which the order finds its invoices.
  exec("update itsaida set cditpedido = 51 where cdempresa = 1");
  // An entry of 4 and an exit of 1.5 are written for order 102, so the two quantity columns cannot
  // be mistaken for each other.
  movto(7101, 2, core::Date::fromCivil(2025, 4, 3), {{7101, 12, 4}}, 102);
  movto(7102, 1, core::Date::fromCivil(2025, 4, 4), {{7102, 12, 1.5}}, 102);
  exec("insert into entrada (cdempresa, cdentrada) values (1, 40)");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, vltotal, cdordproducao) "
       "values (1, 41, 40, 12, 6, 60, 102)");
  TfrmLocalizarOrdProducao f;
  auto* nota = f.findChild<QLineEdit*>("edtnusaida");
  EXPECT_TRUE(nota->isHidden());
  struct Caso {
    const char* toggle;
    const char* campo;
    const char* esperado;  // the field over the rows of order 102
  };
  // Product 12 finds order 102 alone. The invoice toggle doubles its row because two invoices join
  // to it, while moves and purchases come as one figure in a single row.
  for (const Caso& c : {Caso{"NUSAIDA", "nusaida", "7001|7002|"}, Caso{"QTENTRADAMOVTO", "qtentradamovto", "4|"},
                        Caso{"QTSAIDAMOVTO", "qtsaidamovto", "1.5|"}, Caso{"VLPRODUTOENTRADA", "vlprodutoentrada", "60|"},
                        Caso{"QTITEMENTRADA", "qtitementrada", "6|"}}) {
    QAction* a = f.toggle(c.toggle);
    ASSERT_NE(a, nullptr) << c.toggle;
    // One toggle is on at a time and is switched off again at the end of the pass, so the column
    // read must have come from that toggle.
    a->setChecked(true);
    f.LimparCriterio();
    f.findChild<QLineEdit*>("edtcdproduto")->setText("12");
    f.btnFind()->click();
    db::Query& q = f.modeloOrdProducao().query();
    std::string v;
    for (q.first(); !q.eof(); q.next()) v += core::formatDouble(q.field(c.campo).asDouble()) + "|";
    EXPECT_EQ(v, c.esperado) << c.toggle << " " << mensagens();
    a->setChecked(false);
  }
  // This toggle also belongs to the invoice part, and with it the invoice criterion appears.
  f.toggle("CDCFOP")->setChecked(true);
  EXPECT_FALSE(nota->isHidden());
  nota->setText("7002");
  f.btnFind()->click();
  // Product 12 is still filled in from the loop. Of the two invoice rows the number 7002 leaves
  // one.
  EXPECT_EQ(f.modeloOrdProducao().query().recordCount(), 1) << mensagens();
  f.toggle("CDCFOP")->setChecked(false);
  EXPECT_TRUE(nota->isHidden());
  f.btnFind()->click();  // hidden, it no longer counts
  // The count is 1 again but for another reason: without the invoice part there is one row for the
  // order itself. The missing nusaida column tells the two apart.
  EXPECT_EQ(f.modeloOrdProducao().query().recordCount(), 1);
  EXPECT_FALSE(f.modeloOrdProducao().query().hasField("nusaida"));
}

// A criteria list of production orders (the report filters' "Adicionar")
// takes the orders selected in this search, and nothing when cancelled.
TEST_F(LocalizarOrdProducao, UmaListaDeOrdensRecebeAsSelecionadas) {
  // Makes this search the one a list of production orders opens; without it AdicionarListView
  // would have no order search to run. It is removed at the end because the registration outlasts
  // the test.
  ui::view::registrarPesquisaOrdProducao();
  ui::ListaCodigos lista;
  passos.passos = {[&](QDialog& d) {
                     // Here accepting the dialog is enough: the list takes the selected rows, not
                     // just the current one.
                     selecionar(dynamic_cast<TfrmLocalizarOrdProducao&>(d), {101, 103});
                     d.accept();
                   },
                   [&](QDialog& d) {
                     selecionar(dynamic_cast<TfrmLocalizarOrdProducao&>(d), {102});
                     d.reject();
                   }};
  ui::TFrm::AdicionarListView(lista, "lsvordproducao");
  // The codes arrive in the order of the rows, newest first, and not in the order in which the
  // test named them.
  EXPECT_EQ(lista.codigos(), "103\n101");
  ui::TFrm::AdicionarListView(lista, "lsvordproducao");
  // Order 102 was selected when the dialog was cancelled, so the unchanged list shows that the
  // selection alone adds nothing.
  EXPECT_EQ(lista.codigos(), "103\n101");
  ui::removerPesquisaMultipla("ordproducao");
}

// A column shown through "Exibir" is shown again at the next opening, for that
// user; the menu holds the toggles that have an entry.
TEST_F(LocalizarOrdProducao, ExibirGuardadoPorUsuario) {
  {
    TfrmLocalizarOrdProducao f;
    EXPECT_EQ(f.mnuexibir()->actions().size(), 28);
    EXPECT_EQ(f.mnuexibir()->actions().front()->text(), "Desenho");
    EXPECT_EQ(f.mnuexibir()->actions().back()->text(), "Tipo Nota Fiscal");
    EXPECT_EQ(f.mnuexibir()->actions().at(12)->text(), "Orcamento");
    // trigger() acts like the user's click on the entry. The form is destroyed at the end of this
    // block, so the next one can know the choice only from what was stored.
    f.toggle("DSDESENHO")->trigger();
    EXPECT_TRUE(f.toggle("DSDESENHO")->isChecked());
  }
  // Both start at the opposite of what is expected, so the test fails if the step never runs.
  bool marcada = false, outra = true;
  passos.passos = {[&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarOrdProducao&>(d);
    marcada = f.toggle("DSDESENHO")->isChecked();
    // A toggle nobody touched must stay off, which shows that the choice is kept per column.
    outra = f.toggle("QTFATURADO")->isChecked();
    d.reject();
  }};
  ui::view::LocalizarOrdProducao("");
  EXPECT_TRUE(marcada);
  EXPECT_FALSE(outra);
}

}  // namespace
}  // namespace orvane::stock::teste
