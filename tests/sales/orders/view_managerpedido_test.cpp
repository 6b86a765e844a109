// The sales-order manager offscreen: the emission pair the screen opens with,
// nothing listed until a list is chosen, a quotation without items listed
// once, an open-ended period, the items of the current order and the
// records a double-click opens.
#include "tests/sales/orders/view_pedido_fixture.h"

#include <QDialog>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLineEdit>

#include <cstdlib>
#include <map>
#include <vector>
#include <utility>

#include "session/rotina/datahora.h"
#include "finance/titles/receivables/view/duplicatacliente.h"
#include "masterdata/customers/view/dialogos_cliente.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/gridmodel.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "sales/orders/controller/managerpedido.h"
#include "sales/orders/view/managerpedido.h"

namespace {

using orvane::pedidotest::FormularioPedido;
using orvane::sales::ListaManagerPedido;
using orvane::sales::view::Tfrmmanagerpedido;

// Shared data for these tests. Quotation 1 has no items and no forecast date; quotation 2 has two
// items and a forecast ten days ahead. Order 7 is issued today and its one item points at a
// quotation item of quotation 2. Order 8 is 200 days old and has no items. The counts and codes
// the tests expect come from these rows, so a row added here changes them.
class ManagerPedido : public FormularioPedido {
 protected:
  void SetUp() override {
    FormularioPedido::SetUp();
    exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, boativar) values (1, 1, 'COMERCIAL', 'S')");
    exec("insert into orcamento (cdempresa, cdorcamento, cdtporcamento, cdstorcamento, cdcliente, dtemissao, vltotal, "
         "vlproduto) values (1, 1, 1, 1, 1, current_date, 0, 0)");
    exec("insert into orcamento (cdempresa, cdorcamento, cdtporcamento, cdstorcamento, cdcliente, dtemissao, vltotal, "
         "vlproduto, dtprventrega) values (1, 2, 1, 1, 1, current_date, 30, 30, current_date + 10)");
    // Two items of quantity 2 each, so quotation 2 sums to 4; the approved quantity of 1 does not
    // enter that sum.
    for (int i : {1, 2})
      exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, qtaprovado, "
           "vlunitario, vltotal, cdstitorcamento) values (1, :i, 2, 1, '1', 2, 1, 7.5, 15, 1)",
           {{"i", i}});
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido, cdtppedido, dtemissao, vltotal) "
         "values (1, 7, '70', 1, 1, 1, current_date, 15)");
    // The quotation item code 1 is the only tie between order 7 and quotation 2, since the order
    // row itself names no quotation. Item code 1 is also what the production order is later hung
    // on.
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida, "
         "cdstitpedido, cditorcamento, vltotal) values (1, 1, 7, 1, '1', 2, 0, 1, 1, 15)");
    // At 200 days old this order falls outside the ninety days the screen opens with, so it is
    // listed only once the dates are cleared or its issue date is moved.
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido, cdtppedido, dtemissao, vltotal) "
         "values (1, 8, '80', 1, 1, 1, current_date - 200, 9)");
  }
};

// One form goes through all the lists in turn, and the dates typed or cleared in one step still
// hold in the next, so the order of the steps matters.
TEST_F(ManagerPedido, OpensWithTheLastNinetyDaysAndListsNothingUntilAListIsChosen) {
  Tfrmmanagerpedido form;
  form.show();
  const orvane::core::Date hoje = orvane::app::TXDataHora::DtBanco();
  const orvane::sales::PeriodoManagerPedido p = form.periodo();
  EXPECT_EQ(p.emissaoFim, hoje);
  EXPECT_EQ(p.emissaoInicio, orvane::core::Date(hoje.dateTime().addDays(-90)));
  EXPECT_TRUE(p.previsaoInicio.isEmpty());
  EXPECT_FALSE(form.lista().active());

  executar(form, "actorcamento");
  ASSERT_EQ(form.lista().recordCount(), 2) << "the quotation without items is listed once";
  form.lista().first();
  // Keyed by quotation code, with -1 standing for a null sum. A quotation that was not listed
  // would read as 0 and fail both expectations, so a null, a zero and a missing row stay apart.
  std::map<std::int64_t, double> quantidade;
  for (form.lista().first(); !form.lista().eof(); form.lista().next())
    quantidade[form.lista().field("cdorcamento").asInt64()] =
        form.lista().field("qtitem").isNull() ? -1 : form.lista().field("qtitem").asDouble();
  EXPECT_EQ(quantidade[1], -1) << "no items: an empty sum";
  EXPECT_EQ(quantidade[2], 4);

  // An open-ended forecast period: from its start on.
  form.edtdtprventregai()->setText("01/01/2000");
  // The emission dates still hold their opening values. Quotation 2 passes both periods, being
  // issued today with a forecast ten days on; quotation 1 has no forecast date to compare and
  // drops out.
  executar(form, "actorcamento");
  EXPECT_EQ(form.lista().recordCount(), 1) << "rows without a forecast date are not listed";

  // Without dates every order of the company is listed, with its items.
  for (QLineEdit* e : {form.edtdtemissaoi(), form.edtdtemissaof(), form.edtdtprventregai()}) e->clear();
  // Order 8 comes in only because the emission dates are now empty; with the ninety days still set
  // the list would hold order 7 alone.
  executar(form, "actpedido");
  ASSERT_EQ(form.lista().recordCount(), 2);
  ASSERT_TRUE(form.lista().locate("cdpedido", std::int64_t{7}));
  // The items follow the current row of the list: moving to order 7 is enough to show its single
  // item, with no further action run.
  EXPECT_EQ(form.itens().recordCount(), 1);
  EXPECT_EQ(form.lista().field("cdorcamento").asInt64(), 2) << "the order's quotation";
  // The pair gives the table and the code that a column leads to on the current row; an empty
  // table name means that nothing opens.
  EXPECT_EQ(form.abrirEm("nupedido", false), (std::pair<std::string, std::int64_t>{"pedido", 7}));
  EXPECT_EQ(form.abrirEm("cdorcamento", true), (std::pair<std::string, std::int64_t>{"orcamento", 2}));
  EXPECT_EQ(form.abrirEm("nmcliente", false).first, "");
  // Order 8 has no items, hence no quotation item through which a quotation could be reached.
  ASSERT_TRUE(form.lista().locate("cdpedido", std::int64_t{8}));
  EXPECT_EQ(form.abrirEm("cddigitado", false).first, "") << "no quotation behind the order: nothing opens";

  executar(form, "actordproducao");
  EXPECT_FALSE(form.gradeItens().isVisible());
  // A resource line of a production order of order 7's item, with its
  // planned span and executed hours.
  exec("insert into ordproducao (cdempresa, cdordproducao, cditpedido, cdproduto, cdstordproducao, qtitem) values "
       "(1, 5, 1, 1, 1, 2)");
  // The preparation of 0.5 and the operation of 2 are chosen so that their sum differs from the
  // production order's own quantity of 2.
  exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, qtpreparacao, qtoperacao, "
       "qtduracao, dtinicioprevista, hrinicioprevista, dtterminoprevista, hrterminoprevista) values "
       "(1, 1, 5, 0.5, 2, 1.25, '2026-03-02', '08:00', '2026-03-03', '17:30')");
  executar(form, "actrecurso");
  ASSERT_EQ(form.lista().recordCount(), 1);
  // 0.5 of preparation plus 2 of operation gives the 2.5 listed as quantity; the executed 1.25
  // stays in a column of its own.
  EXPECT_DOUBLE_EQ(form.lista().field("qtitem").asDouble(), 2.5);
  EXPECT_DOUBLE_EQ(form.lista().field("qtduracao").asDouble(), 1.25);
  EXPECT_EQ(form.lista().field("dtinicioprevista").asDate(), orvane::core::Date::fromCivil(2026, 3, 2));
  EXPECT_EQ(form.lista().field("dtterminoprevista").asDate(), orvane::core::Date::fromCivil(2026, 3, 3));
  EXPECT_EQ(form.lista().field("hrterminoprevista").asTime(), orvane::core::Time::fromCivil(17, 30, 0));
}

// The orders list draws the codes that open a record as links, a status in
// its own colour and bold (colour "1" leaves it plain) and the payment terms
// in theirs; the items' purchase-order and item-number columns appear only
// when some order type of the company uses them.
TEST_F(ManagerPedido, ColoursLinksAndTheItemColumnsTheOrderTypesUse) {
  // The colour number keeps red in its lowest byte: 255 is pure red, and 32768 (128 times 256),
  // used for the payment terms below, is a green of 128. Read the other way round, 255 would be
  // blue.
  exec("update stpedido set nucor='255' where cdstpedido=1");
  exec("insert into stpedido (cdempresa, cdstpedido, nmstpedido, nucor) values (1, 90, 'SEM COR', '1')");
  exec("update condpagto set nucor='32768' where cdcondpagto=1");
  exec("update pedido set cdcondpagto=1 where cdpedido=7");
  // Moved to today because this test leaves the opening ninety days in place; otherwise order 80
  // would not be listed and its row could not be found.
  exec("update pedido set cdstpedido=90, dtemissao=current_date where cdpedido=8");
  exec("update tppedido set bonuitem='S' where cdtppedido=1");
  Tfrmmanagerpedido form;
  form.show();
  executar(form, "actpedido");
  orvane::platform::widgets::DataGrid& g = form.grade();
  int linha = 0;
  // Looks through the rows as displayed, because a row's position depends on the grid's order and
  // grouping. When the number is absent it records a failure and returns row 0, so the test goes
  // on to its other checks.
  auto deNumero = [&g](const char* nupedido) {
    for (int r = 0; r < g.rows().rowCount(); ++r)
      if (g.rows().index(r, g.model().columnOf("nupedido")).data().toString() == nupedido) return r;
    ADD_FAILURE() << "no order " << nupedido;
    return 0;
  };
  // Reads the row number by reference: setting it anew points this helper, and the colour and bold
  // helpers built on it, at another order.
  auto celula = [&](const char* campo) { return g.rows().index(linha, g.model().columnOf(campo)); };
  // A cell that gives no text colour counts as black, so black below means that the cell is left
  // unmarked.
  auto cor = [&](const char* campo) {
    const QVariant v = celula(campo).data(Qt::ForegroundRole);
    return v.isValid() ? v.value<QBrush>().color() : QColor(0, 0, 0);
  };
  auto negrito = [&](const char* campo) { return celula(campo).data(Qt::FontRole).value<QFont>().bold(); };
  linha = deNumero("70");
  EXPECT_EQ(cor("nmstpedido"), QColor(255, 0, 0));
  EXPECT_TRUE(negrito("nmstpedido"));
  EXPECT_EQ(cor("nmcondpagto"), QColor(0, 128, 0));
  EXPECT_FALSE(negrito("nmcondpagto"));
  EXPECT_EQ(cor("nupedido"), QColor(0, 0, 255));
  EXPECT_TRUE(celula("nupedido").data(Qt::FontRole).value<QFont>().underline());
  EXPECT_EQ(cor("nmcliente"), QColor(0, 0, 0));
  linha = deNumero("80");
  EXPECT_EQ(cor("nmstpedido"), QColor(0, 0, 0)) << "colour 1 leaves the status plain";
  EXPECT_FALSE(negrito("nmstpedido"));
  // Grouped, each group's footer sums its orders' totals.
  g.groupBy("nmcliente");
  g.rows().expandAll(true);
  QString rodape;
  // Both orders belong to the same customer, so there is one group, and its footer is the text
  // kept: 15 + 9 = 24,00.
  for (int r = 0; r < g.rows().rowCount(); ++r)
    if (g.rows().rowKind(r) == orvane::platform::widgets::GridModel::RowKind::GroupFooter)
      rodape = g.rows().index(r, g.model().columnOf("vltotal")).data().toString();
  EXPECT_TRUE(rodape.contains("24,00")) << rodape.toStdString();
  // The totals' cells go without the currency sign, their sums with it.
  EXPECT_TRUE(rodape.contains("R$")) << rodape.toStdString();
  g.clearGrouping();
  // The row is looked up again because the positions found before the grouping need not hold after
  // it.
  linha = deNumero("80");
  EXPECT_FALSE(celula("vltotal").data().toString().contains("R$")) << celula("vltotal").data().toString().toStdString();
  g.groupBy("nmcliente");
  g.clearGrouping();
  // With ORVANE_SCREENSHOT_DIR set, the orders list as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form.resize(1366, 768);
    QApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/manager-pedido.png");
  }
  // Each flag starts as the opposite of what is expected, so a column missing from the grid fails
  // the test instead of passing unnoticed.
  bool nuitem = false, nucotacao = true;
  for (const auto& c : form.gradeItens().columns()) {
    if (c.field == "nuitem") nuitem = c.visible;
    if (c.field == "nucotacao") nucotacao = c.visible;
  }
  EXPECT_TRUE(nuitem);
  EXPECT_FALSE(nucotacao);
}

// The user's layout of the orders view is applied when the list is shown,
// but a company without representatives keeps their columns hidden.
TEST_F(ManagerPedido, TheUsersLayoutIsAppliedUnderTheCompanysRules) {
  exec("update empresa set borepresentante='N' where cdempresa=1");
  if (getInt("select count(*) from form where nmcomponente='FRMMANAGERPEDIDO'") == 0)
    exec("insert into form (cdform, nmform, nmcomponente) values (923, 'FRMMANAGERPEDIDO', 'FRMMANAGERPEDIDO')");
  // The columns are copied out so that they outlive the first form, which is closed before the
  // changed layout is saved.
  std::vector<orvane::platform::widgets::Column> colunas;
  {
    Tfrmmanagerpedido f;
    f.show();
    executar(f, "actpedido");
    colunas = f.grade().columns();
  }
  // One change the company's rule must override, showing the representative, and one it must leave
  // alone, hiding the closing date.
  for (auto& c : colunas) {
    if (c.field == "nmrepresentante") c.visible = true;
    if (c.field == "dtfechamento") c.visible = false;
  }
  // Saved under the session's user, the form and the orders view; the second form, created
  // afterwards, has to find it by that same key.
  orvane::ui::TControllerCxGrid().save({sessao->usuario.cdusuario, "frmmanagerpedido", "tbvpedido"},
                                       orvane::platform::widgets::layoutOf(colunas));
  Tfrmmanagerpedido form;
  form.show();
  executar(form, "actpedido");
  std::map<std::string, bool> visivel;
  for (const auto& c : form.grade().columns()) visivel[c.field] = c.visible;
  EXPECT_FALSE(visivel["dtfechamento"]) << "as the user left it";
  EXPECT_FALSE(visivel["nmrepresentante"]) << "the company has no representatives";
  exec("delete from usuariogrid");
}

TEST_F(ManagerPedido, TheDateConditionsPerPeriod) {
  struct Caso {
    orvane::core::Date ei, ef, pi, pf;
    const char* esperado;
  };
  using orvane::core::Date;
  const Date a = Date::fromCivil(2026, 1, 2), b = Date::fromCivil(2026, 3, 4);
  // An empty date adds no condition, two dates give a between, and a start alone gives an open
  // comparison. Dates are written month first: 2 January 2026 becomes '01/02/2026'. The company
  // condition stands in every case.
  for (const Caso& c : {Caso{Date(), Date(), Date(), Date(), ""},
                        Caso{a, b, Date(), Date(), " and t.dtemissao between '01/02/2026' and '03/04/2026'"},
                        Caso{a, Date(), Date(), Date(), " and t.dtemissao>='01/02/2026'"},
                        Caso{Date(), Date(), a, b, " and t.dtprventrega between '01/02/2026' and '03/04/2026'"}}) {
    // Filled by position: emission start and end, then forecast start and end.
    orvane::sales::PeriodoManagerPedido p{c.ei, c.ef, c.pi, c.pf};
    EXPECT_EQ(orvane::sales::TControllerManagerPedido::Condicao("t", p),
              std::string(" where t.cdempresa=1") + c.esperado);
  }
}

// The dialogs the manager's tool bar opens, as the running program installs them.
class Dialogos : public orvane::ui::view::ExecucaoDialogo {
 public:
  std::vector<std::string> nomes;
  // Stays at -1 until the titles dialog is run, which tells a dialog that never came from one with
  // no rows.
  int linhas = -1;
  std::string soma;
  // Stands in for showing the dialog: it notes the name and accepts at once, so no test waits for
  // a person. The row count and the footer text are copied during the call, while the dialog is
  // certain to exist.
  int executar(QDialog& d) override {
    nomes.push_back(d.objectName().toStdString());
    if (auto* r = dynamic_cast<orvane::finance::view::Tfrmdlgduplicatacliente*>(&d)) {
      linhas = r->qry().recordCount();
      soma = r->grd().footerText("vlduplicata").toStdString();
    }
    return QDialog::Accepted;
  }
};

TEST_F(ManagerPedido, TheToolBarsDialogsReadTheCurrentRowAndWaitForTheirScreens) {
  // Customer 1 gets one open title of 100 and one settled title of 50.5; customer 2's title of 70
  // is there to be left out.
  exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, vlduplicata, vlsaldo, cdstduplicata) "
       "values (1, 1, '1/1', 1, 100, 100, 1)");
  exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, vlduplicata, vlsaldo, cdstduplicata) "
       "values (1, 2, '1/2', 1, 50.5, 0, 2)");
  exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, vlduplicata, vlsaldo) "
       "values (1, 3, '9/1', 2, 70, 70)");
  exec("update pedido set cdcondpagto=1, cdtpag=3 where cdpedido=7");
  {
    // Without the screens that own them the three actions stay disabled.
    orvane::sales::setDialogosManagerPedido({});
    Tfrmmanagerpedido form;
    form.show();
    for (const char* a : {"actgerarsaida", "actestatisica", "actduplicata"})
      EXPECT_FALSE(form.findChild<QAction*>(a)->isEnabled()) << a;
  }
  // The first handler below writes into this local by reference, so the handlers have to be
  // removed before the test returns.
  orvane::sales::ParamNotaPedido pedido;
  orvane::sales::setDialogosManagerPedido(
      {[&pedido](const orvane::sales::ParamNotaPedido& p) { pedido = p; },
       [](std::int64_t c) { orvane::masterdata::view::dlgclientefinanceiro(c); },
       [](const std::string& e, const std::string& c) { orvane::finance::view::MostrarDuplicataCliente(e, c); }});
  Dialogos dialogos;
  orvane::ui::view::setExecucaoDialogo(&dialogos);
  Tfrmmanagerpedido form;
  form.show();
  // Nothing listed yet: nothing opens.
  executar(form, "actduplicata");
  // The handler is installed by now, so it is the lack of a current row that keeps the dialog from
  // opening.
  EXPECT_TRUE(dialogos.nomes.empty());
  for (QLineEdit* e : {form.edtdtemissaoi(), form.edtdtemissaof()}) e->clear();
  executar(form, "actpedido");
  ASSERT_TRUE(form.lista().locate("cdpedido", std::int64_t{7}));
  executar(form, "actgerarsaida");
  EXPECT_EQ(pedido.cdpedido, 7);
  EXPECT_EQ(pedido.cdcliente, "1");
  EXPECT_EQ(pedido.cdcondpagto, 1);
  EXPECT_EQ(pedido.cdtpag, 3);
  executar(form, "actestatisica");
  executar(form, "actduplicata");
  // Only two names, in the order run: the invoice action handed its data to the handler and ran no
  // dialog.
  EXPECT_EQ(dialogos.nomes, (std::vector<std::string>{"frmdlgclientefinanceiro", "frmdlgduplicatacliente"}));
  EXPECT_EQ(dialogos.linhas, 2) << "every title of the customer, settled or not, and no other customer's";
  // 100 + 50.50 = 150,50; with the other customer's title it would be 220,50.
  EXPECT_EQ(dialogos.soma, "R$ 150,50");
  // The invoice is only for an order row.
  pedido = {};
  // The parameters were emptied just before, so an order code still at 0 shows that the handler
  // was not called for a quotation row.
  executar(form, "actorcamento");
  executar(form, "actgerarsaida");
  EXPECT_EQ(pedido.cdpedido, 0);
  // The dialog runner and the handlers refer to locals of this test, so both are taken out before
  // those locals are destroyed.
  orvane::ui::view::setExecucaoDialogo(nullptr);
  orvane::sales::setDialogosManagerPedido({});
}

}  // namespace
