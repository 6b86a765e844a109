// The generate-invoice dialog offscreen over a real database copy, driven
// as a person would: a sales order whose only item waits for its production
// order, the stock rule and the square-metre pieces, the payment fields of a
// type without receivables, the direct invoice or the invoice form's new
// invoice, the rental items offered, and the direction of a return.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>

#include <deque>
#include <functional>
#include <string>

#include "fiscal/taxrules/model/listas_fiscais_sessao.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/controller/gerar_saida.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/invoices/view/dialogo_gerar_saida.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "invoicing/types/view/faturamento_tpsaida.h"
#include "masterdata/payment/view/condpagto.h"
#include "session/view/formularios.h"
#include "sales/orders/controller/documentos_pedido.h"
#include "sales/orders/controller/managerpedido.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "invoicing/invoices/controller/saida_novopedido.h"
#include "invoicing/invoices/controller/saida_novosaida.h"
#include "invoicing/invoices/controller/saida_novoordserv.h"
#include "invoicing/invoices/controller/saida_novoittransporte.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "services/orders/orm/ordserv.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "sales/orders/orm/pedido.h"
#include "stock/products/model/listas_produtos_sessao.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/road/robo.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/ui/janelas_em_passos.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"
#include "persistence/sessioncontext.h"
#include "tests/support/testkit.h"

namespace {

namespace db = orvane::platform::db;
using orvane::invoicing::TControllerGerarSaida;
using orvane::invoicing::TparamPedido;
using orvane::invoicing::view::TfrmdlgGerarSaida;

// Stands in for the modal run of a dialog: it shows the window, lets the test's step act on it and
// hides it again, so no event loop waits for a person. Tests set `passo`, call one of the
// GerarSaida entry points and look at what that returns.
class ConduzirGerarSaida : public orvane::ui::view::ExecucaoDialogo {
 public:
  // May be empty; the dialog is then shown and closed as if it had been cancelled. A step stays
  // set until it is replaced, so it serves every dialog run after it.
  std::function<void(TfrmdlgGerarSaida&)> passo;
  int executar(QDialog& d) override {
    // The result starts as Rejected, so a step that never gets the dialog accepted, or whose OK is
    // refused, ends like a cancel.
    d.setResult(QDialog::Rejected);
    d.show();
    // Pending show and layout events are handled first, so the step finds the dialog as a person
    // would see it.
    QCoreApplication::processEvents();
    // The cast is unchecked: while this runner is installed, the dialogs that run have to be the
    // generate-invoice one. Tests that open other windows over it install a different runner.
    if (passo) passo(static_cast<TfrmdlgGerarSaida&>(d));
    d.hide();
    return d.result();
  }
};

// Sets up what an invoice needs: company 1, a customer in the company's state, a goods series
// whose last number is 100, four invoice types and two products. Product 1 has a stock of 3, for
// the refusals; product 2 has 100 and is sold by the square metre. The tests add their own orders
// and choose what the dialog hands its result to through `aberturas()`.
class GerarSaida : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // Type 1 invoices orders without receivables; type 2 orders directly with
    // receivables; type 3 is an outgoing return type and 4 an incoming one.
    script(
        "insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 1, "
        "'MERCADORIA', 'S', 'N');"
        "insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar) values "
        "(1, 1, '55', 'SERIE 1', 100, 'S');"
        "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
        "boicms, bopedido, boduplicata) values (1, 1, 'VENDA', 1, 'S', 'C', 5102, 6102, 'S', 'S', 'N');"
        "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
        "boicms, bopedido, boduplicata, bogerarpedidodireto, cdcondpagto) values (1, 2, 'VENDA DIRETA', 1, 'S', 'C', "
        "5102, 6102, 'S', 'S', 'N', 'S', 0);"
        "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf) "
        "values (1, 3, 'REMESSA', 1, 'S', 'C', 5949, 6949);"
        "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf) "
        "values (1, 4, 'DEVOLUCAO', 1, 'E', 'C', 1202, 2202);"
        "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, cduf, cdmunicipio, dsnumero, nucpf, "
        "cdindiedest) values (1, 1, 'CLIENTE SP', 'CLIENTE SP', 'F', 35, 3550308, '10', '12345678909', 9);"
        "insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'M2');"
        "insert into tppedido (cdempresa, cdtppedido, nmtppedido) values (1, 1, 'BALCAO');");
    // Product 1 gets unit 1 and stock 3, product 2 gets unit 901 (M2) and stock 100. Tests of the
    // stock rule use product 1; tests about something else mostly use product 2, so that stock
    // does not get in their way.
    for (int p : {1, 2})
      ::orvane::testkit::comMarcaDeEstoque(::orvane::persistence::session().confire(), "insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdtpitem, cdorigem, cdgrupo, "
           "cdunidade, bosaida, nuclfiscal, nusticms, boicms, alicms, qtestoque, vlvenda) values (1, :c, :n, 'S', 1, "
           "'00', '0', 1, :u, 'S', '84713012', '00', 'S', 18, :e, 100)",
           {{"c", p}, {"n", "PRODUTO " + std::to_string(p)}, {"u", p == 2 ? 901 : 1}, {"e", p == 1 ? 3.0 : 100.0}});
    // The opening stock as the average-cost history has it: what a saved
    // invoice's replay starts from.
    for (int p : {1, 2})
      exec("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values "
           "(1, :c, '2000-01-01', :e, 0, 0)",
           {{"c", p}, {"e", p == 1 ? 3.0 : 100.0}});
    // The customer above is in state 35 as well, so sales to that customer take the type's
    // in-state CFOP, 5102 and not 6102.
    sessao->empresa.cduf = 35;
    sessao->empresa.cdtpregimetributario = "3";
    // These lists are read from their tables into the session. A test that changes such a table
    // afterwards has to read the list again to see the change.
    sessao->cfop.Ler("", false);
    sessao->stipi.Ler("");
    sessao->stpis.Ler("");
    sessao->stcofins.Ler("");
    orvane::fiscal::instalarListasFiscais(*sessao);
    orvane::stock::instalarListasProdutos(*sessao);
    orvane::invoicing::instalarListasNota(*sessao);
    // Runs after the three installs so that the code lists they bring to the session are loaded
    // too.
    for (const auto& c : sessao->codeLists()) c.load();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::ui::view::setExecucaoDialogo(&conduzir);
  }
  // The openings hold lambdas that capture forms and variables of the test body by reference, and
  // those are gone by now, so the set is replaced by an empty one. The dialog runner and the data
  // module are members of this fixture, so the global pointers to them are cleared before they are
  // destroyed.
  void TearDown() override {
    TControllerGerarSaida::aberturas() = TControllerGerarSaida::Aberturas();
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
    orvane::fiscal::listasFiscais().Clear();
    orvane::stock::listasProdutos().Clear();
    SessionFixture::TearDown();
  }
  // Order `cd` of customer 1 with its items: (item, product, ordered, served).
  void pedido(int cd, std::vector<std::tuple<int, int, double, double>> itens, double largura = 0,
              double comprimento = 0) {
    // The code doubles as the order's number, and the order belongs to customer 1 and order type
    // 1. A test that needs another order type setting updates type 1 itself.
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdtppedido, cdstpedido, dtemissao) values (1, "
         ":c, :n, 1, 1, 1, current_date)",
         {{"c", cd}, {"n", std::to_string(cd)}});
    // Width and length go to all items of the order alike, and 0 leaves them without measures. The
    // unit price is 10 and the line total stays at 10 whatever the quantity, so tests that check
    // totals insert their own items.
    for (auto [i, p, qt, atendida] : itens)
      exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida, "
           "vlunitario, vltotal, cdstitpedido, qtlargura, qtcomprimento) values (1, :i, :c, :p, :d, :q, :a, 10, 10, 1, "
           ":l, :m)",
           {{"i", i}, {"c", cd}, {"p", p}, {"d", std::to_string(p)}, {"q", qt}, {"a", atendida},
            {"l", largura}, {"m", comprimento}});
  }
  // Terms 1 and payment kind 3 differ from the 0 and 90 that go out for a type without
  // receivables, so a test can tell whether the dialog replaced them.
  static TparamPedido param(int cdpedido) {
    TparamPedido p;
    p.cdpedido = cdpedido;
    p.cdcliente = "1";
    p.cdcondpagto = 1;
    p.cdtpag = 3;
    return p;
  }
  // The last message told to the person, or an empty text when there was none. It is mostly
  // streamed into failed checks, where it usually holds the reason of a refusal.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Turns a refusal thrown as an exception into its text. An empty result means the call went
  // through, so comparing with "" checks for acceptance.
  static std::string refusal(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
  orvane::persistence::Tdtmmain dtm;
  ConduzirGerarSaida conduzir;
};

TEST_F(GerarSaida, AnOrderWhoseOnlyItemWaitsForItsProductionOrderIsRefusedWithItsList) {
  pedido(10, {{101, 2, 4, 0}});
  // The 'N' in bosaida marks a production situation whose goods may not leave yet, and the
  // production order below ties it to order item 101.
  exec("insert into stordproducao (cdstordproducao, nmstordproducao, bosaida) values (91, 'EM PRODUCAO', 'N')");
  exec("insert into ordproducao (cdempresa, cdordproducao, cditpedido, cdstordproducao) values (1, 1, 101, 91)");
  // This refusal is thrown to the caller instead of being told as a message, hence the call
  // through refusal(). The products follow the heading on lines of their own, separated by \r.
  EXPECT_EQ(refusal([] { TfrmdlgGerarSaida::GerarSaida_Pedido(param(10)); }),
            "Os produtos abaixo possuem ordem de produção não concluída:\rPRODUTO 2");
}

// Stock 3 against 5 open is offered as 3 and 4 is refused; in square metres
// of 2 by 3 a quantity of 12 makes 2 pieces and 4 pieces make 24.
TEST_F(GerarSaida, TheStockAndSquareMetreRulesOfAnOrderRow) {
  // Both items get pieces of 2 by 3, that is 6 square metres, though the piece arithmetic is
  // checked on product 2 alone.
  pedido(11, {{111, 1, 5, 0}, {112, 2, 6, 0}}, 2, 3);
  // The controller is used without the dialog: PrepararPedido fills its rows, and the rules act as
  // the fields of those rows change.
  TControllerGerarSaida c;
  c.PrepararPedido(param(11));
  db::Dataset& m = c.mtb();
  // Rows are found by cdittabela, the code of the order item they came from.
  ASSERT_TRUE(m.locate("cdittabela", orvane::core::Value{std::int64_t{111}}));
  EXPECT_DOUBLE_EQ(m.field("qtitem").asDouble(), 3);
  m.edit();
  // The rule acts when the field is set, before any post, so the assignment itself throws.
  EXPECT_EQ(refusal([&] { m.field("qtitem").setDouble(4); }), "Quantidade acima do estoque do produto (3).");
  // Drops the refused edit, so that the move to the next row neither posts it nor starts from a
  // row still being edited.
  m.cancel();
  ASSERT_TRUE(m.locate("cdittabela", orvane::core::Value{std::int64_t{112}}));
  m.edit();
  // Quantity and pieces drive each other. Setting 12 gives 12 / (2 * 3) = 2 pieces, and setting 4
  // pieces below gives 4 * 6 = 24. Both quantities exceed the 6 ordered and are accepted, since
  // the stock of 100 covers them.
  m.field("qtitem").setDouble(12);
  EXPECT_DOUBLE_EQ(m.field("qtpeca").asDouble(), 2);
  m.field("qtpeca").setDouble(4);
  EXPECT_DOUBLE_EQ(m.field("qtitem").asDouble(), 24);
  m.post();
}

// Two items of one product share its stock 3: 2 and 1 are offered, and the
// second cannot take 2 while the first keeps its 2; unticking the first frees it.
TEST_F(GerarSaida, ItemsOfOneProductShareItsStock) {
  pedido(13, {{131, 1, 2, 0}, {132, 1, 2, 0}});
  TControllerGerarSaida c;
  c.PrepararPedido(param(13));
  db::Dataset& m = c.mtb();
  ASSERT_TRUE(m.locate("cdittabela", orvane::core::Value{std::int64_t{131}}));
  EXPECT_DOUBLE_EQ(m.field("qtitem").asDouble(), 2);
  ASSERT_TRUE(m.locate("cdittabela", orvane::core::Value{std::int64_t{132}}));
  // Both items ask for 2. The first takes its 2 from the stock of 3, which leaves 1 for the
  // second.
  EXPECT_DOUBLE_EQ(m.field("qtitem").asDouble(), 1);
  m.edit();
  // Asking for 2 here would make 2 + 2 = 4 against a stock of 3. The message names the product's
  // whole stock, not what is left of it.
  EXPECT_EQ(refusal([&] { m.field("qtitem").setDouble(2); }), "Quantidade acima do estoque do produto (3).");
  m.cancel();
  ASSERT_TRUE(m.locate("cdittabela", orvane::core::Value{std::int64_t{131}}));
  m.edit();
  // An unticked row no longer counts against the shared stock, so after the post the second row
  // may take 2 of the 3.
  m.field("boativar").setString("N");
  m.post();
  ASSERT_TRUE(m.locate("cdittabela", orvane::core::Value{std::int64_t{132}}));
  m.edit();
  EXPECT_EQ(refusal([&] { m.field("qtitem").setDouble(2); }), "");
  m.post();
}

// The grid's navigator filters and exports; the pieces column shows, summed,
// only for an order some item of which has pieces.
TEST_F(GerarSaida, TheGridFiltersAndExportsAndShowsPiecesOnlyWhereTheOrderHasThem) {
  pedido(14, {{141, 2, 2, 0}});
  pedido(15, {{151, 2, 2, 0}});
  // Pieces are set on item 151 alone, so the two orders differ in nothing else that bears on the
  // column.
  exec("update itpedido set qtpeca = 3 where cdempresa = 1 and cditpedido = 151");
  struct Visto {
    std::vector<std::string> acoes;
    bool peca = false;
    bool somada = false;
  };
  // Opens the dialog for one order, notes its navigator actions and whether the pieces column is
  // there with a sum, and closes it without confirming, so no invoice is made.
  auto ver = [this](int cdpedido) {
    Visto v;
    conduzir.passo = [&v, cdpedido](TfrmdlgGerarSaida& d) {
      orvane::uitest::fotografar(d, ("gerar-saida-pedido" + std::to_string(cdpedido)).c_str(), false);
      if (auto* nav = d.findChild<QToolBar*>("grdnav"))
        for (QAction* a : nav->actions())
          if (!a->text().isEmpty()) v.acoes.push_back(a->text().toStdString());
      // The columns are read from the grid as built for this order, so an absent pieces column
      // leaves both flags false.
      for (const auto& c : d.grd()->columns())
        if (c.field == "qtpeca") {
          v.peca = true;
          v.somada = c.footer == orvane::platform::widgets::Summary::Sum;
        }
    };
    TfrmdlgGerarSaida::GerarSaida_Pedido(param(cdpedido));
    // The step refers to this call's `v`, so it must not stay installed after the call returns.
    conduzir.passo = nullptr;
    return v;
  };
  const Visto sem = ver(14);
  EXPECT_NE(std::find(sem.acoes.begin(), sem.acoes.end(), "Filtrar"), sem.acoes.end());
  EXPECT_NE(std::find(sem.acoes.begin(), sem.acoes.end(), "Exportar Excel"), sem.acoes.end());
  EXPECT_FALSE(sem.peca);
  const Visto com = ver(15);
  EXPECT_TRUE(com.peca);
  EXPECT_TRUE(com.somada);
}

// Order items of two order-item types: the choice of one offers its rows only;
// no choice offers them all again.
TEST_F(GerarSaida, AnOrderItemTypeChosenOffersOnlyItsRows) {
  exec("insert into tpitpedido (cdempresa, cdtpitpedido, nmtpitpedido) values (1, 1, 'MONTAGEM')");
  exec("insert into tpitpedido (cdempresa, cdtpitpedido, nmtpitpedido) values (1, 2, 'REVENDA')");
  // The quantities 1, 2 and 3 add up to 6, well within the stock of 100, so a missing row can only
  // come from the choice of type.
  pedido(13, {{131, 2, 1, 0}, {132, 2, 2, 0}, {133, 2, 3, 0}});
  exec("update itpedido set cdtpitpedido = 1 where cdempresa = 1 and cditpedido = 131");
  exec("update itpedido set cdtpitpedido = 2 where cdempresa = 1 and cditpedido in (132, 133)");
  TControllerGerarSaida c;
  c.PrepararPedido(param(13));
  // The order's items have order-item types, so the dialog is told to offer the choice.
  EXPECT_TRUE(c.estado.tipoItem);
  // Walks the dataset as the grid would, from first to eof, and so sees just the rows the current
  // choice lets through.
  auto linhas = [&c] {
    std::vector<std::int64_t> r;
    db::Dataset& m = c.mtb();
    for (m.first(); !m.eof(); m.next()) r.push_back(m.field("cdittabela").asInt64());
    return r;
  };
  c.EscolherTipoItem(2);
  EXPECT_EQ(linhas(), (std::vector<std::int64_t>{132, 133}));
  c.EscolherTipoItem(1);
  EXPECT_EQ(linhas(), (std::vector<std::int64_t>{131}));
  // Zero stands for no choice and lifts the filter; the rows left out before come back instead of
  // having been removed.
  c.EscolherTipoItem(0);
  EXPECT_EQ(linhas().size(), 3u);
}

// A type without receivables hides the payment fields and sends terms 0 and
// payment kind 90; the invoice form builds the invoice of the order with its
// items, the type's CFOP and the series number, and stores it. A type that
// generates directly gives the stored invoice's code.
TEST_F(GerarSaida, WithoutReceivablesTheFormStoresTheOrdersInvoiceAndADirectTypeStoresIt) {
  pedido(12, {{121, 2, 2, 0}});
  // The form exists before the dialog runs because the opening below captures it by reference and
  // fills it while the dialog is being confirmed.
  orvane::invoicing::view::Tfrmsaida form;
  form.show();
  orvane::sales::TPedido enviado;
  // Takes the place of the opening that hands a confirmed order to the invoice form. The payment
  // values are copied first, since the form gets the order by non-const reference and could change
  // them.
  TControllerGerarSaida::aberturas().novaVendaPedido = [&](orvane::sales::TPedido& p, std::int32_t tipo) {
    enviado.cdcondpagto = p.cdcondpagto;
    enviado.cdtpag = p.cdtpag;
    form.NovoPedido(p, tipo);
  };
  conduzir.passo = [&](TfrmdlgGerarSaida& d) {
    d.escolherTipo(1);
    // Type 1 was inserted with boduplicata 'N', which hides the payment fields and later sends 0
    // and 90 in place of the order's 1 and 3.
    EXPECT_FALSE(d.regras().estado.pagamentoVisivel);
    d.btnOkClick();
  };
  // For a type that goes through the form the call returns 0, since the form keeps the invoice. A
  // caller must not read that 0 as a failure without looking further.
  EXPECT_EQ(TfrmdlgGerarSaida::GerarSaida_Pedido(param(12)), 0) << ultima();
  EXPECT_EQ(enviado.cdcondpagto, 0);
  EXPECT_EQ(enviado.cdtpag, 90);
  db::Query& q = form.regras().qry();
  // A form that is no longer editing has stored the invoice. Had the save been refused, the record
  // would still be open and the last message would tell why.
  ASSERT_FALSE(q.editing()) << ultima();
  // The form stays on the invoice it stored, so its code is read from there for the checks in the
  // database.
  const std::int64_t cdsaida = q.field("cdsaida").asInt64();
  // Reads type 1, customer 1, the in-state CFOP 5102 and number 101, which is the series' last
  // number 100 plus one.
  EXPECT_EQ(getStr("select cdtpsaida || '|' || cdcliente || '|' || cdcfop || '|' || nusaida from saida where "
                   "cdempresa=1 and cdsaida=" + std::to_string(cdsaida)),
            "1|1|5102|101");
  EXPECT_EQ(getStr("select cditpedido || '|' || cdproduto || '|' || cdcfop || '|' || qtitem || '|' || vlunitario from "
                   "itsaida where cdempresa=1 and cdsaida=" + std::to_string(cdsaida)),
            "121|2|5102|2.000000000000000|10.00000000000000");
  EXPECT_EQ(q.field("cdtpsaida").asInt64(), 1);
  EXPECT_EQ(form.regras().qryitsaida().recordCount(), 1);

  // Storing the invoice also moves the order item's served quantity from 0 to the 2 invoiced.
  EXPECT_EQ(getInt("select count(*) from itpedido where cdempresa=1 and cditpedido=121 and qtatendida=2"), 1)
      << "the order item served";

  pedido(15, {{151, 2, 2, 0}});
  conduzir.passo = [&](TfrmdlgGerarSaida& d) {
    // Type 2 has bogerarpedidodireto 'S', so this time the call itself returns the code of the
    // stored invoice.
    d.escolherTipo(2);
    d.btnOkClick();
  };
  const std::int32_t cd = TfrmdlgGerarSaida::GerarSaida_Pedido(param(15));
  ASSERT_GT(cd, 0) << ultima();
  EXPECT_EQ(getInt("select count(*) from itsaida where cdempresa=1 and cdsaida=" + std::to_string(cd) +
                   " and cditpedido=151"),
            1);
}

// The order's invoice on the form: each item's commission computed once from
// its own rate, an order unit converted by the product's factor with the line
// total kept, and a product without a factor refusing the whole invoice.
TEST_F(GerarSaida, TheOrdersItemsKeepTheirCommissionAndUnitAndAZeroFactorStopsTheInvoice) {
  // One order unit of product 2 now stands for 12 of its own units, to be divided out of the
  // price.
  exec("update produto set prunidade=12, bodividir='S' where cdempresa=1 and cdproduto=2");
  exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdtppedido, cdstpedido, dtemissao) values "
       "(1, 20, '20', 1, 1, 1, current_date)");
  // (item, product, quantity, unit price, order unit, commission rate, discount); the discount
  // of the item in another unit stays whole, however the product converts its quantity.
  const std::tuple<int, int, double, double, int, double, double> itens[] = {
      {201, 1, 1, 100, 0, 10, 0}, {202, 1, 2, 100, 0, 5, 0}, {203, 2, 2, 120, 901, 2, 6}};
  // A unit of 0 in the table above is written as null, meaning the item is ordered in the
  // product's own unit; 901 on item 203 triggers the conversion. The line total is quantity times
  // price, 240 for item 203, and it has to survive the conversion.
  for (auto [i, p, qt, vl, un, pr, ds] : itens)
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida, "
         "vlunitario, vltotal, cdstitpedido, cdunidade, bocomissao, prcomissao, vldesconto) values (1, :i, 20, :p, :d, "
         ":q, :q, :v, :t, 1, :u, 'S', :r, :ds)",
         {{"i", i}, {"p", p}, {"d", std::to_string(p)}, {"q", qt}, {"v", vl}, {"t", qt * vl},
          {"u", un == 0 ? orvane::core::Value() : orvane::core::Value(std::int64_t{un})}, {"r", pr}, {"ds", ds}});
  // Loads order 20 from the database but replaces its items with the wanted ones, so one order
  // serves both the full invoice and the refused one. The served quantity is set to the whole
  // quantity of the item.
  auto carregar = [&](std::vector<int> itens) {
    orvane::sales::TPedido p;
    p.Select(1, 20);
    p.itpedido.Clear();
    for (int cd : itens) {
      orvane::sales::TITPedido* it = p.itpedido.New();
      it->Select(1, cd);
      it->qtatendida = it->qtitem;
    }
    p.cdcondpagto = 0;
    p.cdtpag = 90;
    return p;
  };
  orvane::invoicing::view::Tfrmsaida form;
  form.show();
  {
    orvane::sales::TPedido p = carregar({201, 202, 203});
    form.NovoPedido(p, 1);
  }
  db::Query& q = form.regras().qry();
  ASSERT_FALSE(q.editing()) << ultima();
  const std::string cdsaida = std::to_string(q.field("cdsaida").asInt64());
  // Item 201 earns 10% of 100 and item 202 earns 5% of 200, 10.00 each. Item 203 becomes 2 * 12 =
  // 24 units at 120 / 12 = 10.00, still 240 in total; its discount of 6 stays whole, and the
  // commission is 2% of 240 - 6 = 234, that is 4.68. A commission computed twice or before the
  // discount would show here.
  EXPECT_EQ(getStr("select list(cditpedido || ':' || cast(qtitem as numeric(18,2)) || ':' || "
                   "cast(vlunitario as numeric(18,2)) || ':' || cast(vlcomissao as numeric(18,2)) || ':' || "
                   "cast(coalesce(vldesconto, 0) as numeric(18,2)), ' ') from "
                   "(select * from itsaida where cdempresa=1 and cdsaida=" + cdsaida + " order by cditpedido)"),
            "201:1.00:100.00:10.00:0.00 202:2.00:100.00:10.00:0.00 203:24.00:10.00:4.68:6.00");

  // With a factor of 0 the price could not be divided, so the conversion has to refuse.
  exec("update produto set prunidade=0 where cdempresa=1 and cdproduto=2");
  const std::int64_t antes = getInt("select count(*) from saida where cdempresa=1");
  {
    orvane::sales::TPedido p = carregar({203});
    form.NovoPedido(p, 1);
  }
  // The form tells this refusal as a message and does not throw, so the call above needs no
  // wrapper.
  EXPECT_EQ(ultima(), "A porcentagem da segunda unidade está zerada.");
  EXPECT_EQ(getInt("select count(*) from saida where cdempresa=1"), antes) << "nothing stored";
}

// An order of a type that sends its NFC-e at once asks for the send right
// after the invoice is stored, and only for an NFC-e.
TEST_F(GerarSaida, AnOrderOfATypeThatSendsAtOnceSendsOnlyItsNfce) {
  // Type 5 uses a series of document model 65, the NFC-e, while type 1 stays on the model 55
  // series. That is the difference between the two cases below.
  script("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar) values (1, 2, '65', "
         "'NFCE', 0, 'S');"
         "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
         "boicms, bopedido, boduplicata) values (1, 5, 'CUPOM', 2, 'S', 'C', 5102, 6102, 'S', 'S', 'N');");
  // The setting sits on the order type, which both orders share, so the setting alone cannot
  // explain why one invoice is sent and the other is not.
  exec("update tppedido set bonfceenviarautomaticamente='S' where cdempresa=1 and cdtppedido=1");
  exec("update cliente set nucep='01001000' where cdempresa=1 and cdcliente=1");
  orvane::invoicing::view::Tfrmsaida form;
  form.show();
  for (auto [cdpedido, tipo, envia] : {std::tuple{16, 5, true}, std::tuple{17, 1, false}}) {
    SCOPED_TRACE(tipo);
    // The item's code is the order's code times 10 plus 1, 161 and 171, so the two rounds do not
    // collide.
    pedido(cdpedido, {{cdpedido * 10 + 1, 1, 1, 0}});
    exec("update pedido set cdtpfrete='9' where cdempresa=1 and cdpedido=:c", {{"c", cdpedido}});
    orvane::sales::TPedido p;
    ASSERT_TRUE(p.Select(1, cdpedido));
    p.itpedido.Clear();
    p.itpedido.New()->Select(1, cdpedido * 10 + 1);
    p.cdcondpagto = 0;
    p.cdtpag = 90;
    // Starts as the opposite of what is expected, so the check passes only if the call really
    // writes the flag, in the true case and in the false one.
    bool enviar = !envia;
    // Returns the code of the stored invoice, so 0 would mean that nothing was stored.
    EXPECT_NE(orvane::invoicing::NovaNotaDoPedido(form, p, tipo, enviar), 0) << ultima();
    EXPECT_EQ(enviar, envia);
    EXPECT_FALSE(form.regras().qry().editing()) << ultima();
  }
}

// An item the type has no CFOP for is named with the reason: with other
// items it stays out of the invoice, alone it keeps the dialog open.
TEST_F(GerarSaida, AnItemWithoutACfopOfTheTypeIsToldAndLeftOut) {
  // Product 1 is sold under ICMS substitution; the type has no CFOP for it.
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
       "cdcfopfuf, boicms, bopedido, boduplicata, bogerarpedidodireto) values (1, 5, 'VENDA 00', 1, 'S', "
       "'C', 5102, 6102, 'S', 'S', 'N', 'S')");
  // Situation '10' makes product 1 a substitution product, and type 5 above fills just the two
  // ordinary CFOPs. Product 2 keeps '00' and can still enter.
  exec("update produto set nusticms='10' where cdempresa=1 and cdproduto=1");
  pedido(13, {{131, 1, 1, 0}, {132, 2, 2, 0}});
  conduzir.passo = [&](TfrmdlgGerarSaida& d) {
    d.escolherTipo(5);
    d.btnOkClick();
  };
  const std::int32_t cd = TfrmdlgGerarSaida::GerarSaida_Pedido(param(13));
  ASSERT_GT(cd, 0) << ultima();
  // Leaving an item out is told as a message and the run goes on, unlike the case below, where no
  // item remains.
  EXPECT_EQ(ultima(),
            "Os itens abaixo ficam fora da nota fiscal:\r1 - PRODUTO 1: o tipo de nota fiscal VENDA 00 não tem CFOP "
            "para a venda dentro do estado com substituição tributária.");
  EXPECT_EQ(getStr("select list(cditpedido) from itsaida where cdempresa=1 and cdsaida=" + std::to_string(cd)), "132");

  // The order's only item left out: the dialog keeps the type and shows why.
  pedido(14, {{141, 1, 1, 0}});
  std::string recusa;
  conduzir.passo = [&](TfrmdlgGerarSaida& d) {
    d.escolherTipo(5);
    // Ok() is called on the rules and not through the button, so that the exception reaches
    // refusal() here and its text can be checked.
    recusa = refusal([&] { d.regras().Ok(); });
  };
  // The step never got the dialog accepted, so the call gives 0 as after a cancel.
  EXPECT_EQ(TfrmdlgGerarSaida::GerarSaida_Pedido(param(14)), 0);
  // rfind with position 0 matches at the start of the text only, so this checks the heading and
  // the first item and leaves the wording of the reason open.
  EXPECT_EQ(recusa.rfind("Nenhum item do pedido pode entrar nesta nota fiscal:\r1 - PRODUTO 1: ", 0), 0u) << recusa;
}

TEST_F(GerarSaida, RentalItemsOpenOrClosedAreNotOfferedAndAnOutgoingReturnTakesAnIncomingType) {
  exec("update tpsaida set bolocacao='S' where cdtpsaida=1");
  exec("insert into locacao (cdempresa, cdlocacao, cdcliente) values (1, 5, 1)");
  // The three rental items are alike except for their status, 1, 2 and 4, and each has a balance
  // of 1. That item 53 alone is offered therefore comes from the status, not from the balance.
  for (auto [i, st] : {std::pair{51, 1}, std::pair{52, 2}, std::pair{53, 4}})
    exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdstitlocacao, cddigitado, qtitem, qtsaida, "
         "qtsaldo) values (1, :i, 5, :s, 'EQ', 1, 0, 1)",
         {{"i", i}, {"s", st}});
  TControllerGerarSaida locacao;
  locacao.PrepararLocacao(5);
  ASSERT_EQ(locacao.mtb().recordCount(), 1);
  locacao.mtb().first();
  EXPECT_EQ(locacao.mtb().field("cdittabela").asInt64(), 53);

  // The invoice to be returned is an outgoing one ('S') of type 3, with 2 units of which none has
  // come back yet.
  exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, cdcliente, tpentsai, dtemissao) values "
       "(1, 7, 7, 1, 3, 1, 'S', current_date)");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, qtitem, qtentrada, vlunitario, "
       "vltotal) values (1, 71, 7, 1, '1', 2, 0, 10, 20)");
  TControllerGerarSaida devolucao;
  devolucao.PrepararDevolucaoSaida(7);
  // A return runs in the opposite direction, so an outgoing invoice asks for incoming types. Type
  // 4 is the one type of SetUp with 'E', which makes it the only choice.
  EXPECT_EQ(devolucao.filtroTipo(), "tpentsai='E'");
  const auto tipos = devolucao.Tipos();
  ASSERT_EQ(tipos.size(), 1u);
  EXPECT_EQ(tipos.front().first, 4);
  // The list already leaves type 3 out, but choosing it by code is refused as well, so the
  // direction holds however the type gets there.
  EXPECT_EQ(refusal([&] { devolucao.EscolherTipo(3); }),
            "Selecione um tipo de nota fiscal de entrada. A nota é de saída.");
  EXPECT_EQ(refusal([&] { devolucao.EscolherTipo(4); }), "");
}

// The invoice shown made again under another type and number: a new unsaved
// invoice with the same customer and items, each item's PIS rate kept where
// its situation on the new invoice takes one ("01") and emptied elsewhere
// ("07"; the shipped situation 49 takes a rate, so the form would refuse it).
TEST_F(GerarSaida, TheRecreatedInvoiceKeepsThePisRateOnlyWhereTheNewSituationTakesOne) {
  // On the old invoice both items carry PIS and COFINS situation '01' with rates of 1.65 and 7.6.
  // The rules now lead product 1 to '01' again and product 2 to '07', so any difference between
  // the new items comes from the rule and not from the invoice copied.
  scriptComEstoque(
      "insert into regrast (cdempresa, cdregrast, nmregrast) values (1, 1, 'TRIBUTADO');"
      "insert into regrast (cdempresa, cdregrast, nmregrast) values (1, 2, 'ISENTO');"
      "insert into itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, nustipi, nustpis, nustcofins) values "
      "(1, 1, 1, 5102, '00', '99', '01', '01');"
      "insert into itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, nustipi, nustpis, nustcofins) values "
      "(1, 2, 2, 5102, '00', '99', '07', '07');"
      "update tpsaida set bopis='S', bocofins='S' where cdempresa=1 and cdtpsaida=1;"
      "update produto set cdregrast=1 where cdempresa=1 and cdproduto=1;"
      "update produto set cdregrast=2 where cdempresa=1 and cdproduto=2;"
      "insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, cdcliente, tpentsai, dtemissao, cdcfop) "
      "values (1, 8, 8, 1, 1, 1, 'S', current_date, 5102);"
      "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, qtitem, vlunitario, vltotal, cdcfop, "
      "nustpis, alpis, nustcofins, alcofins, nusticms, alicms) values (1, 81, 8, 1, '1', 1, 10, 10, 5102, '01', 1.65, "
      "'01', 7.6, '00', 18);"
      "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, qtitem, vlunitario, vltotal, cdcfop, "
      "nustpis, alpis, nustcofins, alcofins, nusticms, alicms) values (1, 82, 8, 2, '2', 1, 10, 10, 5102, '01', 1.65, "
      "'01', 7.6, '00', 18);");
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=100 where cdempresa=1 and cdproduto=2"));
  orvane::invoicing::view::Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(8)) << ultima();
  // The arguments are texts: the type, the CFOP and the number of the new invoice.
  const bool novo = form.Novo("1", "5102", "900");
  // The messages are joined because a refusal may tell several, and the last one alone need not
  // hold the cause.
  std::string todas;
  for (const auto& m : person.messages()) todas += m.text + " | ";
  ASSERT_TRUE(novo) << todas;
  db::Query& q = form.regras().qry();
  // Still editing means the copy waits for the person to save it; its code already differs from
  // that of the invoice it was made from.
  EXPECT_TRUE(q.editing());
  EXPECT_NE(q.field("cdsaida").asInt64(), 8);
  EXPECT_EQ(getInt("select count(*) from saida where cdempresa=1 and nusaida=900"), 0) << "not stored";
  EXPECT_EQ(q.field("cdcliente").asInt64(), 1);
  EXPECT_EQ(q.field("nusaida").asInt64(), 900);
  db::Query& it = form.regras().qryitsaida();
  ASSERT_EQ(it.recordCount(), 2);
  // The items are looked up by product, since their codes on the new invoice are not known here.
  ASSERT_TRUE(it.locate("cdproduto", orvane::core::Value{std::int64_t{1}}));
  EXPECT_EQ(it.field("nustpis").asString(), "01");
  EXPECT_DOUBLE_EQ(it.field("alpis").asDouble(), 1.65);
  ASSERT_TRUE(it.locate("cdproduto", orvane::core::Value{std::int64_t{2}}));
  EXPECT_EQ(it.field("nustpis").asString(), "07");
  // Emptied (the computation writes an empty rate as 0).
  EXPECT_TRUE(it.field("alpis").isNull() || it.field("alpis").asDouble() == 0);
  EXPECT_TRUE(it.field("alcofins").isNull() || it.field("alcofins").asDouble() == 0);
}

// A purchase order of 1,000.00 with a discount of 50.00: invoicing its three
// items of 200.00 gives the invoice 30.00 of discount and fulfils the order;
// leaving one out leaves the order partly received. The served quantities
// move with the invoice's save, once.
TEST_F(GerarSaida, APurchaseOrderGivesItsDiscountShareAndItsStatus) {
  script(
      "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
      "boicms, boautpagto) values (1, 5, 'DEVOLUCAO COMPRA', 1, 'E', 'F', 1102, 2102, 'S', 'S');"
      "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, cduf, cdmunicipio, dsnumero, "
      "nucnpj) values (1, 1, 'FORNECEDOR SP', 'FORNECEDOR SP', 'J', 35, 3550308, '5', '11.222.333/0001-81');");
  // Orders 20 and 21 are alike, with items 201 to 203 and 211 to 213 of 1 unit at 200. The items
  // make 600 of an order total of 1000, so the discount has to be shared by value and cannot just
  // be copied.
  for (int o : {20, 21}) {
    exec("insert into ordcompra (cdempresa, cdordcompra, cdstordcompra, cdfornecedor, vltotal, vldesconto) values (1, "
         ":o, 1, 1, 1000, 50)",
         {{"o", o}});
    for (int k = 1; k <= 3; ++k)
      exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, qtatendida, "
           "vlunitario, vltotal) values (1, :i, :o, 2, '2', 1, 0, 200, 200)",
           {{"i", o * 10 + k}, {"o", o}});
  }
  orvane::invoicing::view::Tfrmsaida form;
  form.show();
  // Purchase orders are built by the same class as service orders, through an overload that takes
  // the order and the type.
  TControllerGerarSaida::aberturas().novaVendaOrdCompra = [&](orvane::purchasing::TOrdCompra& o, std::int32_t t) {
    orvane::invoicing::TControllerSaidaNovoOrdserv::Novo(form, o, t);
  };
  conduzir.passo = [&](TfrmdlgGerarSaida& d) {
    d.escolherTipo(5);
    d.btnOkClick();
  };
  // This overload takes the name of the source table and the code of the record in it, and returns
  // whether the dialog was confirmed.
  ASSERT_TRUE(TfrmdlgGerarSaida::GerarSaida("ordcompra", 20)) << ultima();
  const std::int64_t nota = getInt("select max(cdsaida) from saida where cdempresa=1 and cdfornecedor=1");
  ASSERT_GT(nota, 0) << ultima();
  // The share is 50 * 600 / 1000 = 30.00, read as 3000 hundredths so that it compares as a whole
  // number.
  EXPECT_EQ(getInt("select cast(vldesconto * 100 as integer) from saida where cdempresa=1 and cdsaida=" +
                   std::to_string(nota)),
            3000);
  // Status 2 is what an order gets once its items are all served.
  EXPECT_EQ(getInt("select cdstordcompra from ordcompra where cdempresa=1 and cdordcompra=20"), 2);
  // Three items of 1 unit give 3. If the save moved the served quantities twice, this would be 6.
  EXPECT_EQ(getInt("select cast(sum(qtatendida) as integer) from itordcompra where cdempresa=1 and cdordcompra=20"), 3);

  // The first row is unticked before OK, so two of the three items are invoiced.
  conduzir.passo = [&](TfrmdlgGerarSaida& d) {
    d.escolherTipo(5);
    db::Dataset& m = d.regras().mtb();
    m.first();
    m.edit();
    m.field("boativar").setString("N");
    m.post();
    d.btnOkClick();
  };
  ASSERT_TRUE(TfrmdlgGerarSaida::GerarSaida("ordcompra", 21)) << ultima();
  // With one item still open the order gets status 3 and not 2, and 2 units are counted as served.
  EXPECT_EQ(getInt("select cdstordcompra from ordcompra where cdempresa=1 and cdordcompra=21"), 3);
  EXPECT_EQ(getInt("select cast(sum(qtatendida) as integer) from itordcompra where cdempresa=1 and cdordcompra=21"), 2);
}

// Leaving the party edit names the party typed; a code the party's table
// does not hold (or no code at all) is refused, and OK refuses it too.
TEST_F(GerarSaida, ThePartyTypedIsNamedOrRefusedWithItsTable) {
  TControllerGerarSaida c;
  // The party's table depends on the source. Used without a dialog, the controller has to be told
  // which table to look in.
  c.estado.tabelaPessoa = "cliente";
  // Blanks around the code are dropped before the search.
  EXPECT_EQ(c.NomePessoa(" 1 "), "CLIENTE SP");
  // An empty code gives an empty name here and is not refused at this point.
  EXPECT_EQ(c.NomePessoa(""), "");
  // An unknown code, one that is not a number and a negative one get the same refusal, which
  // repeats the text as typed. So "1a" is not read as 1.
  for (const char* cd : {"99", "1a", "-1"})
    EXPECT_EQ(refusal([&] { c.NomePessoa(cd); }),
              std::string("Código ") + cd + " inexistente na tabela cliente.")
        << cd;

  // Type 5 is the one incoming type for suppliers, so for the purchase order it is the only type
  // that fits.
  script(
      "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
      "boicms, boautpagto) values (1, 5, 'DEVOLUCAO COMPRA', 1, 'E', 'F', 1102, 2102, 'S', 'S');"
      "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, cduf, cdmunicipio, dsnumero, "
      "nucnpj) values (1, 1, 'FORNECEDOR SP', 'FORNECEDOR SP', 'J', 35, 3550308, '5', '11.222.333/0001-81');"
      "insert into ordcompra (cdempresa, cdordcompra, cdstordcompra, cdfornecedor, vltotal) values (1, 20, 1, 1, 200);"
      "insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, qtatendida, "
      "vlunitario, vltotal) values (1, 201, 20, 2, '2', 1, 0, 200, 200);");
  bool aberta = false;
  // The opening merely notes that it was called; the test wants it to stay untouched.
  TControllerGerarSaida::aberturas().novaVendaOrdCompra = [&](orvane::purchasing::TOrdCompra&, std::int32_t) {
    aberta = true;
  };
  // F11 in the party edit: the supplier's search; the code chosen is named.
  orvane::uitest::ScriptedPesquisas buscas;
  // The scripted search answers with code 1, and it notes the title of each search that was
  // opened.
  buscas.codigos = {1};
  orvane::ui::setPesquisas(&buscas);
  conduzir.passo = [&](TfrmdlgGerarSaida& d) {
    auto* pessoa = d.findChild<QLineEdit*>("edtcdcliente");
    ASSERT_NE(pessoa, nullptr);
    ASSERT_TRUE(pessoa->isReadOnly()) << "the only type, of a goods series, locks the party";
    // With the edit read-only, F11 must open no search, or a locked party could be changed through
    // it.
    QTest::keyClick(pessoa, Qt::Key_F11);
    EXPECT_TRUE(buscas.chamadas.empty());
    pessoa->setReadOnly(false);  // as a consumer document's type leaves it
    pessoa->clear();
    QTest::keyClick(pessoa, Qt::Key_F11);
    EXPECT_EQ(pessoa->text(), QStringLiteral("1"));
    EXPECT_EQ(d.findChild<QLabel*>("lblrzsocial")->text(), QStringLiteral("FORNECEDOR SP"));
    d.escolherTipo(5);
    // Setting the text from code does not leave the edit, so it is OK that has to check the code.
    pessoa->setText("99");
    d.btnOkClick();
  };
  EXPECT_FALSE(TfrmdlgGerarSaida::GerarSaida("ordcompra", 20));
  // `buscas` is a local, so the global pointer is taken back before it goes out of scope.
  orvane::ui::setPesquisas(nullptr);
  // One entry proves that the F11 on the locked edit opened nothing.
  EXPECT_EQ(buscas.chamadas, (std::vector<std::string>{"Localizar fornecedor "}));
  EXPECT_FALSE(aberta);
  EXPECT_EQ(ultima(), "Código 99 inexistente na tabela fornecedor.");
}

// Invoices from dispatch items: a service-type product on a goods series is
// refused, and so is a dispatch row above the stock; in a list the first
// invoice stays saved with its order item's references and ICMS rate, the
// refused one stops the run and the next is not built; the dispatch whose
// orders are all invoiced takes status 2.
TEST_F(GerarSaida, DispatchItemsAreRefusedByItemTypeAndStockAndAListStopsAtTheFirstRefusal) {
  // Product 3 has item type '09', which belongs on service documents, while type 1 uses a goods
  // series. Order 30 holds one item for each of the three products, coded 3000 plus the product.
  script(
      "insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdtpitem, cdorigem, cdgrupo, "
      "cdunidade, bosaida, nuclfiscal, nusticms, boicms, alicms) values (1, 3, 'SERVICO', 'S', 1, '09', "
      "'0', 1, 1, 'S', '00', '00', 'S', 18);"
      "insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdtppedido, cdstpedido) values (1, 30, '30', 1, 1, "
      "1);"
      // The order's items the dispatch rows come from.
      "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cdstitpedido) values (1, 3001, 30, 1, 1);"
      "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cdstitpedido) values (1, 3002, 30, 2, 1);"
      "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cdstitpedido) values (1, 3003, 30, 3, 1);"
      "insert into transporte (cdempresa, cdtransporte, cdsttransporte) values (1, 1, 1);"
      "insert into transporte (cdempresa, cdtransporte, cdsttransporte) values (1, 2, 1);");
  // Product 1 gets a stock of 5 and product 3 gets 10, so product 3 cannot be refused for lack of
  // stock and only its item type speaks against it.
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=case cdproduto when 1 then 5 else 10 end where cdempresa=1 "
                           "and cdproduto in (1, 3)"));
  // Adds a dispatch row of order 30 and, under the same code, its single item. The item points
  // back to the order item 3000 plus the product, from which references and rate are taken later.
  auto linha = [&](int cdit, int transporte, int produto, double qt) {
    exec("insert into ittransporte (cdempresa, cdittransporte, cdtransporte, cdpedido, nupedido) values (1, :i, :t, 30, "
         "'30')",
         {{"i", cdit}, {"t", transporte}});
    exec("insert into itittransporte (cdempresa, cditittransporte, cdittransporte, cdproduto, cddigitado, qtitem, "
         "vlunitario, cditpedido) values (1, :i, :i, :p, :d, :q, 10, :o)",
         {{"i", cdit}, {"p", produto}, {"d", std::to_string(produto)}, {"q", qt}, {"o", 3000 + produto}});
  };
  linha(301, 1, 3, 1);
  linha(302, 1, 1, 6);
  orvane::invoicing::view::Tfrmsaida form;
  form.show();
  // A fixed date keeps the test independent of the day it runs.
  const orvane::core::Date hoje = orvane::core::Date::fromCivil(2026, 3, 10);
  using orvane::invoicing::TControllerSaidaNovoItTransporte;
  EXPECT_EQ(refusal([&] { TControllerSaidaNovoItTransporte::Novo(form, 301, hoje, 1); }),
            "O produto 3 SERVICO\rpossui o tipo de item 09 que não permite ser lançado em uma nota que não seja de "
            "serviço.");
  // The row asks for 6 against a stock of 5. The stock is written with a decimal comma and three
  // places.
  EXPECT_EQ(refusal([&] { TControllerSaidaNovoItTransporte::Novo(form, 302, hoje, 1); }),
            "Produto 1 - PRODUTO 1 com estoque 5,000.\rDigite um produto que tenha o estoque acima do pedido para "
            "continuar");
  // After the refusals the form must not be left in the middle of a new invoice, or the next build
  // would start from leftovers.
  EXPECT_FALSE(form.regras().fbonovo);
  // Two rows of the product, 3 each, fit the stock of 5 one by one, not together.
  exec("insert into transporte (cdempresa, cdtransporte, cdsttransporte) values (1, 9, 1)");
  linha(390, 9, 1, 3);
  exec("insert into itittransporte (cdempresa, cditittransporte, cdittransporte, cdproduto, cddigitado, qtitem, "
       "vlunitario, cditpedido) values (1, 391, 390, 1, '1', 3, 10, 3001)");
  // The rows of one product are added up before the comparison, 3 + 3 = 6 against 5, even though
  // each would pass alone.
  EXPECT_EQ(refusal([&] { TControllerSaidaNovoItTransporte::Novo(form, 390, hoje, 1); }),
            "Produto 1 - PRODUTO 1 com estoque 5,000.\rDigite um produto que tenha o estoque acima do pedido para "
            "continuar");

  // In a list each row takes its order item's references and ICMS rate; a
  // product of a commission class sold by a representative brings its
  // commission type into the invoice's commission-type rows.
  exec("update itpedido set alicms=12, nucotacao='OC-77', nuitem='3' where cdempresa=1 and cditpedido=3002");
  // Commission type 9 applies where a product of class 1 meets a representative of class 2.
  // Product 2 and the order's representative 7 are given these classes, so the invoice should
  // bring in type 9 with its rate of 4.
  script("update or insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, "
         "boalterar, boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) values (1, 71, 'ATIVO', 0, "
         "'N', 'S', 'S', 'S', 'S', 'S', 'S');"
         "insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante, "
         "cdtpcomissaorepresentante) values (1, 7, 71, 'REPRESENTANTE', 2);"
         "insert into tpcomissao (cdempresa, cdtpcomissao, nmtpcomissao, prcomissao, cdtpcomissaoproduto, "
         "cdtpcomissaorepresentante) values (1, 9, 'CLASSE 1 REP 2', 4, 1, 2);"
         "update pedido set cdrepresentante=7 where cdempresa=1 and cdpedido=30;"
         "update produto set cdtpcomissaoproduto=1 where cdempresa=1 and cdproduto=2;");
  // The middle code, 304, asks for 6 of product 1 against a stock of 5. What comes before it
  // should be stored and what comes after it should not even be started.
  linha(303, 2, 2, 1);
  linha(304, 2, 1, 6);
  linha(305, 2, 2, 1);
  EXPECT_NE(refusal([&] {
              orvane::invoicing::TConttrollerSaidaNovoItTransporteLista::Novo(form, {303, 304, 305}, hoje, 1);
            }),
            "");
  // The first invoice is saved on its own before the second is tried, so the refusal does not take
  // it back.
  EXPECT_EQ(getInt("select count(*) from saida where cdempresa=1 and cdtransporte=2"), 1) << ultima();
  EXPECT_EQ(getInt("select count(*) from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida "
                   "where s.cdtransporte=2 and i.cdproduto=2"),
            1)
      << "the third code was not built";
  // The rate 12 comes from the order item, since the product's own rate is 18.
  EXPECT_EQ(getInt("select count(*) from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida "
                   "where s.cdtransporte=2 and i.cdproduto=2 and i.alicms=12 and i.nucotacao='OC-77' and i.nuitem='3'"),
            1);
  EXPECT_EQ(getInt("select count(*) from saidatpcomissao c join saida s on s.cdempresa=c.cdempresa and "
                   "s.cdsaida=c.cdsaida where s.cdtransporte=2 and c.cdtpcomissao=9 and c.prcomissao=4"),
            1);
  // Dispatch 2 moves on although two of its rows were not invoiced: what counts is that its orders
  // have an invoice, and its one order, 30, got one from the first row.
  EXPECT_EQ(getInt("select cdsttransporte from transporte where cdempresa=1 and cdtransporte=2"), 2);
  // Both rows tried on dispatch 1 were refused, so its status is untouched.
  EXPECT_EQ(getInt("select cdsttransporte from transporte where cdempresa=1 and cdtransporte=1"), 1);
  // A dispatch code of 0 counts as not invoiced; having no orders to look at is not taken as all
  // of them being done.
  EXPECT_FALSE(orvane::invoicing::TodosPedidosTransporteComNotaFiscal(0));
}

// Each builder that fills the screen asks the product's tax rule for the
// invoice's customer. Product 2 under a type of two CFOPs: the rule's line for
// a regime the customer has not, though it carries the header's CFOP and
// comes first, is passed over for the general line. Product 4, a substitution
// product under a type with substitution CFOPs: the rule's substitution line
// and its row for the customer's state.
TEST_F(GerarSaida, EveryBuilderGivesItsItemsTheRuleLineOfTheCustomer) {
  script(
      "insert into regrast (cdempresa, cdregrast, nmregrast) values (1, 1, 'VENDA');"
      "insert into itregrast (cdempresa, cditregrast, cdregrast, cdcfop, cdtpregimeitregrast, nusticms, nustipi, "
      "nustpis, nustcofins, alicms) values (1, 11, 1, 5102, 1, '40', '99', '08', '08', 0);"
      "insert into itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, nustipi, nustpis, nustcofins, "
      "alicms) values (1, 12, 1, 5102, '00', '99', '07', '07', 12);"
      "insert into regrast (cdempresa, cdregrast, nmregrast) values (1, 2, 'SUBSTITUICAO');"
      "insert into itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, nustipi, nustpis, nustcofins) "
      "values (1, 21, 2, 5405, '60', '99', '07', '07');"
      "insert into itregrastmva (cdempresa, cditregrastmva, cditregrast, cduf, alicmssubtrib, almva, pfcpst) values "
      "(1, 211, 21, 35, 18, 40, 2);"
      "update produto set cdregrast=1 where cdempresa=1 and cdproduto=2;"
      "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
      "cdcfopdufsubtrib, cdcfopfufsubtrib, boicms, boicmssubst, bopedido, boduplicata) values (1, 8, 'VENDA ST', 1, "
      "'S', 'C', 5102, 6102, 5405, 6404, 'S', 'S', 'S', 'N');"
      "insert into transporte (cdempresa, cdtransporte, cdsttransporte) values (1, 5, 1);"
      "insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv) values (1, 1, 'CONSERTO');");
  ::orvane::testkit::comMarcaDeEstoque(
      ::orvane::persistence::session().confire(),
      "insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdtpitem, cdorigem, cdgrupo, "
      "cdunidade, bosaida, nuclfiscal, nusticms, boicms, alicms, cdmodbcsticms, qtestoque, vlvenda, cdregrast) values "
      "(1, 4, 'PRODUTO ST', 'S', 1, '00', '0', 1, 1, 'S', '84713012', '60', 'S', 18, 4, 100, 100, 2)",
      {});
  // SetUp writes the opening stock history for products 1 and 2 only, so product 4 needs its own
  // for the replay of a saved invoice.
  exec("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values "
       "(1, 4, '2000-01-01', 100, 0, 0)");
  // The session read its CFOP list in SetUp, before this change, so the list is read again right
  // after; without that, 5405 would not be known as a substitution CFOP.
  exec("update cfop set boicmssubtrib='S' where cdcfop=5405");
  sessao->cfop.Ler("", false);
  // Per product: an order to invoice, an order with its dispatch row and a
  // service order.
  for (int p : {2, 4}) {
    // Codes are built from the product so that nothing overlaps: for product 2, orders 52 and 62,
    // dispatch row 502 and service order 72. Each builder has a source of its own, because
    // invoicing one would change what the next one finds.
    pedido(50 + p, {{(50 + p) * 10 + 1, p, 1, 0}});
    pedido(60 + p, {{(60 + p) * 10 + 1, p, 1, 0}});
    // A dispatch row is sold at its order item's ICMS rate.
    exec("update itpedido set alicms=12 where cdempresa=1 and cditpedido=:i", {{"i", (60 + p) * 10 + 1}});
    exec("insert into ittransporte (cdempresa, cdittransporte, cdtransporte, cdpedido, nupedido) values (1, :t, 5, "
         ":o, :n)",
         {{"t", 500 + p}, {"o", 60 + p}, {"n", std::to_string(60 + p)}});
    exec("insert into itittransporte (cdempresa, cditittransporte, cdittransporte, cdproduto, cddigitado, qtitem, "
         "vlunitario, cditpedido) values (1, :t, :t, :p, :d, 1, 10, :i)",
         {{"t", 500 + p}, {"p", p}, {"d", std::to_string(p)}, {"i", (60 + p) * 10 + 1}});
    exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdtpordserv, cdstordserv, cdcliente) values (1, :o, "
         ":o, 1, 1, 1)",
         {{"o", 70 + p}});
    exec("insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, cddigitado, qtitem, vlunitario) values "
         "(1, :i, :o, :p, :d, 1, 10)",
         {{"i", (70 + p) * 10 + 1}, {"o", 70 + p}, {"p", p}, {"d", std::to_string(p)}});
  }
  orvane::invoicing::view::Tfrmsaida form;
  form.show();
  using Construtor = std::function<std::int64_t(int produto, int tipo)>;
  // The three ways of building an invoice are brought to one signature: product and type in, code
  // of the stored invoice out, 0 when none was made. One loop can then hold them to the same
  // expectation.
  const std::vector<std::pair<const char*, Construtor>> construtores = {
      {"sales order",
       [&](int produto, int tipo) -> std::int64_t {
         orvane::sales::TPedido p;
         if (!p.Select(1, 50 + produto)) return 0;
         p.itpedido.Clear();
         p.itpedido.New()->Select(1, (50 + produto) * 10 + 1);
         p.cdcondpagto = 0;
         p.cdtpag = 90;
         bool enviar = false;
         return orvane::invoicing::NovaNotaDoPedido(form, p, tipo, enviar);
       }},
      {"dispatch list",
       [&](int produto, int tipo) -> std::int64_t {
         // The list builder returns the codes of the invoices it made; one dispatch row went in,
         // so the first is the one wanted.
         const auto feitas = orvane::invoicing::TConttrollerSaidaNovoItTransporteLista::Novo(
             form, {500 + produto}, orvane::core::Date::fromCivil(2026, 3, 10), tipo);
         return feitas.empty() ? 0 : feitas.front();
       }},
      {"service order",
       [&](int produto, int tipo) -> std::int64_t {
         orvane::services::TOrdServ o;
         if (!o.Select(1, 70 + produto)) return 0;
         o.itordserv.Ler(70 + produto);
         // The invoice is looked up by its service order, which also shows that the link was
         // stored. The coalesce turns the null of an empty max into 0.
         orvane::invoicing::TControllerSaidaNovoOrdserv::Novo(form, o, "", 0, 0, tipo);
         return getInt("select coalesce(max(cdsaida), 0) from saida where cdempresa=1 and cdordserv=" +
                       std::to_string(70 + produto));
       }},
  };
  struct Caso {
    int produto, tipo;
    const char* item;  // CFOP, situations, ST rate and margin of the item
  };
  // Product 2 under type 1 must get situation 00 and 07 of the general line, not 40 and 08 of the
  // line for the other regime. Product 4 under type 8 must get CFOP 5405 and, from the row for
  // state 35, the substitution rate 18 and margin 40.
  for (const Caso& c : {Caso{2, 1, "5102|00|07|07|0|0"}, Caso{4, 8, "5405|60|07|07|18|40"}}) {
    for (const auto& [nome, construir] : construtores) {
      SCOPED_TRACE(std::string(nome) + " of product " + std::to_string(c.produto));
      std::int64_t nota = 0;
      // A refusal becomes a failed comparison that shows its text, and `nota` stays 0, so the next
      // check ends the test.
      EXPECT_EQ(refusal([&] { nota = construir(c.produto, c.tipo); }), "");
      ASSERT_GT(nota, 0) << ultima();
      EXPECT_EQ(getStr("select cdcfop || '|' || nusticms || '|' || nustpis || '|' || nustcofins || '|' || "
                       "cast(coalesce(alicmssubtrib, 0) as integer) || '|' || "
                       "cast(coalesce(prmrgvladicionadoicmssubtrib, 0) as integer) from itsaida where "
                       "cdempresa=1 and cdsaida=" +
                       std::to_string(nota)),
                c.item);
    }
  }
}

// A service order through the dialog: only types with receivables are
// offered, the toolbar of the selection is hidden and each item comes with
// its whole quantity; the invoice carries the order's remark (its type passes
// it on), the chosen item with its own discount, the discount and the
// receivables. A discount on a service document is confirmed first and
// declining stores nothing.
TEST_F(GerarSaida, AServiceOrderGivesItsItemsDiscountRemarkAndReceivablesByStatus) {
  // Types 6 and 7 both make receivables, 6 on the goods series and 7 on a service series of model
  // 98. The types of SetUp make none, which is why the dialog offers two. Order type 1 has
  // boobservacaosaida 'S', which lets the remark pass to the invoice.
  scriptComEstoque(
      "insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 1, 'A VISTA');"
      "insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 11, 1, 0);"
      "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
      "boicms, boduplicata) values (1, 6, 'VENDA OS', 1, 'S', 'C', 5102, 6102, 'S', 'S');"
      "insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar) values "
      "(1, 2, '98', 'SERVICO', 500, 'S');"
      "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
      "boiss, boduplicata) values (1, 7, 'SERVICO OS', 2, 'S', 'C', 5933, 6933, 'S', 'S');"
      "insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv, boobservacaosaida) values (1, 1, 'CONSERTO', 'S');");
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=100 where cdempresa=1"));
  for (auto [o, st] : {std::pair{40, 1}, std::pair{41, 2}}) {
    exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdtpordserv, cdstordserv, cdcliente, cdcondpagto, "
         "dsobservacao, vldesconto) values (1, :o, :o, 1, :s, 1, 1, 'TROCA DO MOTOR', 1)",
         {{"o", o}, {"s", st}});
    // The first item is 2 * 10 = 20 with a discount of 5%, that is 1.00. The second has no
    // discount and is the one unticked later.
    exec("insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, cddigitado, qtitem, vlunitario, "
         "vldesconto, prdesconto) values (1, :i, :o, 1, '1', 2, 10, 1, 5)",
         {{"i", o * 10 + 1}, {"o", o}});
    exec("insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, cddigitado, qtitem, vlunitario) values "
         "(1, :i, :o, 2, '2', 1, 10)",
         {{"i", o * 10 + 2}, {"o", o}});
  }
  orvane::invoicing::view::Tfrmsaida form;
  form.show();
  // Passes the arguments on in another order: the builder takes the type last, after the two
  // payment codes.
  TControllerGerarSaida::aberturas().novaVendaOrdServ = [&](orvane::services::TOrdServ& o, std::int32_t t,
                                                           const std::string& h, std::int32_t cob, std::int32_t pag) {
    orvane::invoicing::TControllerSaidaNovoOrdserv::Novo(form, o, h, cob, pag, t);
  };
  conduzir.passo = [&](TfrmdlgGerarSaida& d) {
    const auto tipos = d.regras().Tipos();
    ASSERT_EQ(tipos.size(), 2u) << "only the types with receivables";
    d.escolherTipo(6);
    // With the selection toolbar hidden, a row is still left out through its boativar field, as
    // done just below.
    EXPECT_FALSE(d.regras().estado.selecao);
    db::Dataset& m = d.regras().mtb();
    ASSERT_EQ(m.recordCount(), 2);
    ASSERT_TRUE(m.locate("cdittabela", orvane::core::Value{std::int64_t{402}}));
    m.edit();
    // Item 402 stays out, so the invoice should hold item 401 alone, with its 2 units.
    m.field("boativar").setString("N");
    m.post();
    d.btnOkClick();
  };
  ASSERT_TRUE(TfrmdlgGerarSaida::GerarSaida(40, "1", 0, 0, 0)) << ultima();
  const std::int64_t nota = getInt("select max(cdsaida) from saida where cdempresa=1 and cdordserv=40");
  ASSERT_GT(nota, 0) << ultima();
  // One condition serves the invoice, its items and its receivables, since the three tables share
  // the company and invoice columns.
  const std::string chave = " where cdempresa=1 and cdsaida=" + std::to_string(nota);
  EXPECT_EQ(getInt("select cast(vldesconto * 100 as integer) from saida" + chave), 100);
  EXPECT_EQ(getInt("select count(*) from saida" + chave + " and dsobservacao containing 'TROCA DO MOTOR'"), 1);
  EXPECT_EQ(getInt("select count(*) from itsaida" + chave), 1);
  EXPECT_EQ(getInt("select cditordserv from itsaida" + chave), 401);
  EXPECT_EQ(getInt("select cast(qtitem as integer) from itsaida" + chave), 2);
  EXPECT_EQ(getInt("select cast(vldesconto * 100 as integer) from itsaida" + chave), 100);
  // The terms have a single instalment, at 0 days, so a single receivable is made.
  EXPECT_EQ(getInt("select count(*) from duplicata" + chave), 1);

  // Order 41 goes straight to the builder with the service type 7, past the dialog, because the
  // question about the discount is asked by the builder.
  orvane::services::TOrdServ pronta;
  ASSERT_TRUE(pronta.Select(1, 41));
  pronta.itordserv.Ler(41);
  const std::int64_t antes = getInt("select count(*) from saida where cdempresa=1");
  // Messages of the first half are dropped, so that the text checked below belongs to this run.
  person.clear();
  // Declined, also the question of the invoices not sent when it comes first.
  person.answer(orvane::core::ButtonCancel);
  person.answer(orvane::core::ButtonCancel);
  // Declining gives 0 and no exception: the person's answer ends the run quietly.
  EXPECT_EQ(orvane::invoicing::TControllerSaidaNovoOrdserv::Novo(form, pronta, "", 0, 0, 7), 0);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text,
            "Não pode gerar nota de serviço com desconto.\rO valor do desconto será ignorado.");
  EXPECT_EQ(getInt("select count(*) from saida where cdempresa=1"), antes);
  // The form must be out of its new-invoice state as well, not merely have stored nothing.
  EXPECT_FALSE(form.regras().fbonovo);
}

// One dispatch item: its order's items shown read-only with the party and
// terms locked; several: only the type. Both hand the codes over with the
// type chosen; every source starts from the whole list of types.
TEST_F(GerarSaida, DispatchSourcesHandTheirItemsOverWithTheType) {
  // Dispatch item 321 points to this order. Item 322 points to order 99, which does not exist, so
  // it has nothing to invoice.
  pedido(31, {{311, 1, 2, 0}, {312, 2, 1, 0}});
  script(
      "insert into transporte (cdempresa, cdtransporte, cdsttransporte) values (1, 3, 1);"
      "insert into ittransporte (cdempresa, cdittransporte, cdtransporte, cdpedido, nupedido) values (1, 321, 3, 31, "
      "'31');"
      "insert into ittransporte (cdempresa, cdittransporte, cdtransporte, cdpedido, nupedido) values (1, 322, 3, 99, "
      "'99');");
  std::vector<std::int32_t> enviados;
  std::int32_t tipo = 0;
  // The opening keeps the codes and the type it receives; no invoice is built, so both runs can
  // use the same dispatch.
  TControllerGerarSaida::aberturas().novaVendaTransporte = [&](const std::vector<std::int32_t>& itens,
                                                              std::int32_t t, orvane::core::Date) {
    enviados = itens;
    tipo = t;
  };
  conduzir.passo = [&](TfrmdlgGerarSaida& d) {
    // A dispatch sets no condition on the type, so the four types of SetUp are all offered.
    EXPECT_EQ(d.regras().Tipos().size(), 4u);
    EXPECT_TRUE(d.regras().estado.gradeSomenteLeitura);
    EXPECT_TRUE(d.regras().estado.pessoaTravada);
    EXPECT_EQ(d.regras().mtb().recordCount(), 2);
    d.escolherTipo(1);
    d.btnOkClick();
  };
  ASSERT_TRUE(TfrmdlgGerarSaida::GerarSaida_transporte(321, "1", 0)) << ultima();
  EXPECT_EQ(enviados, (std::vector<std::int32_t>{321}));
  EXPECT_EQ(tipo, 1);
  // Taken alone, the item's order has to give rows for the grid, and without rows the call is
  // refused before the person can choose anything.
  EXPECT_EQ(refusal([] { TfrmdlgGerarSaida::GerarSaida_transporte(322, "1", 0); }),
            "Não existens itens para gerar a nota fiscal.");

  conduzir.passo = [&](TfrmdlgGerarSaida& d) {
    EXPECT_FALSE(d.regras().estado.grade);
    EXPECT_FALSE(d.regras().estado.pessoaVisivel);
    d.escolherTipo(3);
    d.btnOkClick();
  };
  // In a list no rows are shown, so 322 passes here although it was refused alone, and the codes
  // are handed over in the order given.
  ASSERT_TRUE(TfrmdlgGerarSaida::GerarSaida_transporte(std::vector<std::int32_t>{321, 322})) << ultima();
  EXPECT_EQ(enviados, (std::vector<std::int32_t>{321, 322}));
  EXPECT_EQ(tipo, 3);
}

// The order form's "Gerar Nota" and the order manager's "Gerar Nota Fiscal"
// reach this dialog once the invoice screens are registered.
TEST_F(GerarSaida, TheOrderFormAndTheManagerReachTheDialogOnceTheInvoiceScreensAreRegistered) {
  orvane::invoicing::view::registerForms();
  // The registration fills hooks that live as long as the process. They are cleared in a
  // destructor because a failed ASSERT leaves the test body at once and would skip a cleanup
  // written at its end.
  struct Limpar {
    ~Limpar() {
      orvane::sales::documentosPedido().gerarNota = nullptr;
      orvane::sales::setDialogosManagerPedido({});
    }
  } limpar;
  ASSERT_TRUE(static_cast<bool>(orvane::sales::documentosPedido().gerarNota));
  ASSERT_TRUE(static_cast<bool>(orvane::sales::dialogosManagerPedido().gerarNota));
  pedido(13, {{131, 2, 1, 0}});
  pedido(14, {{141, 2, 1, 0}});
  int mostrados = 0;
  conduzir.passo = [&](TfrmdlgGerarSaida& d) {
    ++mostrados;
    // Type 2 stores its invoice directly, so both ways can be checked in the database without an
    // invoice form.
    d.escolherTipo(2);
    d.btnOkClick();
  };
  const std::int32_t cd = orvane::sales::documentosPedido().gerarNota(param(13));
  EXPECT_GT(cd, 0) << ultima();
  // The order manager has a parameter type of its own with the same four values, so it is filled
  // by hand here instead of through param().
  orvane::sales::ParamNotaPedido m;
  m.cdpedido = 14;
  m.cdcliente = "1";
  m.cdcondpagto = 1;
  m.cdtpag = 3;
  orvane::sales::dialogosManagerPedido().gerarNota(m);
  // Counts the dialogs shown, so neither way may store an invoice without asking.
  EXPECT_EQ(mostrados, 2);
  EXPECT_EQ(getInt("select count(*) from itsaida where cdempresa=1 and cditpedido in (131, 141)"), 2) << ultima();
}

// What "Gerar Nota Fiscal" needs and is not made yet is made from the
// dialog: the invoice type (none yet) in its form in "Novo", the type's CFOPs
// (none filled) in its form on that type. The dialog stays with what was
// chosen and takes the type again.
class GerarSaidaCadastro : public GerarSaida {
 protected:
  using Janelas = orvane::uitest::JanelasEmPassos;
  // The base SetUp installs its own runner, so the one with steps has to be set after it. It is
  // needed because OK opens a second window while the first is still running, and each window
  // takes the next step of the queue.
  void SetUp() override {
    GerarSaida::SetUp();
    orvane::app::view::registerModuleForm(
        "acttpsaida", [](QWidget* o) -> QWidget* { return new orvane::invoicing::view::Tfrmtpsaida(o); });
    orvane::ui::view::setExecucaoDialogo(&janelas);
    pedido(20, {{201, 2, 1, 0}});
  }
  // In the window over the dialog: the type form, saved by its toolbar's
  // "Salvar" after `preencher`.
  std::function<void(QDialog&)> tipo(db::Dataset::State estado,
                                     std::function<void(orvane::invoicing::view::Tfrmtpsaida&)> preencher) {
    // The state and the filling function are captured by value, since the step runs long after
    // tipo() has returned.
    return [this, estado, preencher](QDialog& d) {
      auto* t = d.findChild<orvane::invoicing::view::Tfrmtpsaida*>();
      ASSERT_NE(t, nullptr);
      // Insert shows the form was opened to make a new type, Edit that it was opened on an
      // existing one.
      EXPECT_EQ(t->qry().state(), estado) << ultima();
      preencher(*t);
      auto* tb = t->findChild<QToolBar*>("tlb");
      ASSERT_NE(tb, nullptr);
      // Clicks the real button of the toolbar, so the save goes through the form's action as it
      // would for a person.
      QTest::mouseClick(tb->widgetForAction(t->acao("actsalvar")), Qt::LeftButton);
      // A successful save also closes the window as accepted, which is how the dialog below learns
      // that there is something to take.
      EXPECT_EQ(d.result(), QDialog::Accepted) << ultima();
    };
  }
  // The generate-invoice dialog's "OK".
  std::function<void(QDialog&)> ok(std::function<void(TfrmdlgGerarSaida&)> antes = {}) {
    return [antes](QDialog& d) {
      auto& g = static_cast<TfrmdlgGerarSaida&>(d);
      if (antes) antes(g);
      QTest::mouseClick(g.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    };
  }
  Janelas janelas;
};

TEST_F(GerarSaidaCadastro, NoInvoiceTypeYetOffersTheTypeFormAndTheDialogChoosesTheTypeMade) {
  exec("delete from tpsaida");
  std::int32_t escolhido = 0;
  TControllerGerarSaida::aberturas().novaVendaPedido = [&](orvane::sales::TPedido&, std::int32_t t) { escolhido = t; };
  // This step acts on the generate-invoice dialog. From within, it queues the step for the type
  // form, which has to be there before OK is clicked because the click does not return until that
  // window is closed.
  janelas.passos.push_back([this](QDialog& d) {
    auto& g = static_cast<TfrmdlgGerarSaida&>(d);
    const int tipos = g.cbxcdtpsaida()->count();
    janelas.passos.push_back(tipo(db::Dataset::State::Insert, [](orvane::invoicing::view::Tfrmtpsaida& t) {
      for (auto [c, v] : {std::pair{"nmtpsaida", "VENDA BALCAO"}, {"nmreduzido", "BALCAO"}, {"cdserie", "1"},
                          {"tpentsai", "S"}, {"tpforncliente", "C"}, {"cdcfopduf", "5102"}, {"cdcfopfuf", "6102"},
                          {"bopedido", "S"}})
        t.qry().field(c).setAsString(v);
    }));
    // Answers the offer to make a type; like the step, it must be waiting before the click.
    person.answer(orvane::core::ButtonYes);
    QTest::mouseClick(g.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    ASSERT_FALSE(person.messages().empty());
    // The first message is checked, since saving the type may add others after it.
    EXPECT_EQ(person.messages().front().text,
              "tipo é um campo obrigatório.\rAinda não há cadastro de Tipo de Nota Fiscal.\rDeseja cadastrar agora?");
    EXPECT_EQ(g.cbxcdtpsaida()->count(), tipos + 1) << "the dialog's types follow the table";
    EXPECT_EQ(g.cbxcdtpsaida()->currentText(), QStringLiteral("VENDA BALCAO"));
    // The first OK ended in making the type and did not go on to the invoice by itself. A second
    // OK, with the new type already selected, hands the order over.
    QTest::mouseClick(g.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
  });
  TfrmdlgGerarSaida::GerarSaida_Pedido(param(20));
  EXPECT_EQ(janelas.vistas, 2);
  // The new type's code is given by the program, so it is looked up by name and compared with the
  // one handed to the opening.
  const std::int64_t cd = getInt("select cdtpsaida from tpsaida where cdempresa=1 and nmtpsaida='VENDA BALCAO'");
  ASSERT_GT(cd, 0) << ultima();
  EXPECT_EQ(escolhido, cd) << ultima();
}

TEST_F(GerarSaidaCadastro, ATypeWithoutCfopsOpensInItsFormAndTheDialogGoesOnWithIt) {
  exec("update tpsaida set cdcfopduf=null, cdcfopfuf=null, nmreduzido='VENDA' where cdempresa=1 and cdtpsaida=1");
  std::int32_t escolhido = 0;
  TControllerGerarSaida::aberturas().novaVendaPedido = [&](orvane::sales::TPedido&, std::int32_t t) { escolhido = t; };
  janelas.passos.push_back([this](QDialog& d) {
    auto& g = static_cast<TfrmdlgGerarSaida&>(d);
    // The type is chosen before OK, so the refusal concerns what the type lacks and not the
    // missing choice.
    g.escolherTipo(1);
    // The window has to open on the existing type, in Edit and with code 1, not on a blank one.
    janelas.passos.push_back(tipo(db::Dataset::State::Edit, [](orvane::invoicing::view::Tfrmtpsaida& t) {
      EXPECT_EQ(t.qry().field("cdtpsaida").asInt64(), 1);
      t.qry().field("cdcfopduf").setInteger(5102);
      t.qry().field("cdcfopfuf").setInteger(6102);
    }));
    person.answer(orvane::core::ButtonYes);
    QTest::mouseClick(g.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().front().text,
              "As configurações de CFOP do tipo de nota fiscal não estão preenchidas.\rDeseja cadastrar agora?");
    // Making up for the missing CFOPs must neither close the dialog nor lose the chosen type, so
    // the next OK succeeds without choosing again.
    EXPECT_TRUE(d.isVisible()) << "the dialog stays";
    QTest::mouseClick(g.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
  });
  TfrmdlgGerarSaida::GerarSaida_Pedido(param(20));
  EXPECT_EQ(janelas.vistas, 2);
  EXPECT_EQ(getInt("select cdcfopduf from tpsaida where cdempresa=1 and cdtpsaida=1"), 5102);
  EXPECT_EQ(escolhido, 1) << ultima();
}

// An order without payment terms, invoiced with a type that makes
// receivables: the terms box is open in the dialog, its refusal offers to make
// terms, and the terms typed in their form are the invoice's.
TEST_F(GerarSaidaCadastro, AnOrderWithoutTermsTakesTheTermsMadeFromTheDialog) {
  namespace robo = orvane::roadtest;
  // Terms are asked for when the order type uses them and the invoice type makes receivables;
  // SetUp leaves both off for this pair, so both are switched on.
  exec("update tppedido set bocondpagto='S' where cdempresa=1 and cdtppedido=1");
  exec("update tpsaida set boduplicata='S' where cdempresa=1 and cdtpsaida=1");
  orvane::masterdata::view::registerPaymentForms();
  // Starts at -1, which neither the order's missing terms (0) nor a stored code can give, so an
  // opening that was never called shows up as such.
  std::int32_t condicao = -1;
  TControllerGerarSaida::aberturas().novaVendaPedido = [&](orvane::sales::TPedido& p, std::int32_t) {
    condicao = p.cdcondpagto;
  };
  janelas.passos.push_back([this](QDialog& d) {
    auto& g = static_cast<TfrmdlgGerarSaida&>(d);
    g.escolherTipo(1);
    auto* caixa = g.findChild<QComboBox*>("cbxcdcondpagto");
    ASSERT_NE(caixa, nullptr);
    EXPECT_TRUE(caixa->isVisible() && caixa->isEnabled());
    // Fills the terms form as a person would: name, one instalment row, 30 days in it, save. The
    // insert has to come before the cell is typed, since a new form has no row to type in.
    janelas.passos.push_back([this](QDialog& janela) {
      QWidget* t = janela.findChild<orvane::masterdata::view::TfrmCondPagto*>();
      ASSERT_NE(t, nullptr);
      robo::digitar(robo::filho(t, "nmcondpagto"), "30 DIAS");
      ASSERT_TRUE(robo::clicarAcao(t, "actdetailinserir"));
      ASSERT_TRUE(robo::digitarCelula(robo::filho(t, "grddetail"), "nudias", "30"));
      ASSERT_TRUE(robo::clicarAcao(t, "actsalvar")) << ultima();
      EXPECT_EQ(janela.result(), QDialog::Accepted) << ultima();
    });
    person.answer(orvane::core::ButtonYes);
    QTest::mouseClick(g.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().front().text,
              "condição de pagamento é um campo obrigatório.\rAinda não há cadastro de Condição de Pagamento.\r"
              "Deseja cadastrar agora?");
    // Back in the dialog, the box has the new terms already selected, so the second OK needs no
    // further choice.
    EXPECT_EQ(caixa->currentText(), QStringLiteral("30 DIAS"));
    QTest::mouseClick(g.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
  });
  TparamPedido p = param(20);
  // param() gives terms 1; 0 makes this an order without terms, which leaves the box open to the
  // person.
  p.cdcondpagto = 0;
  TfrmdlgGerarSaida::GerarSaida_Pedido(p);
  EXPECT_EQ(janelas.vistas, 2);
  const std::int64_t feita = getInt("select cdcondpagto from condpagto where cdempresa=1 and nmcondpagto='30 DIAS'");
  ASSERT_GT(feita, 0) << ultima();
  EXPECT_EQ(condicao, feita) << ultima();
}

}  // namespace
