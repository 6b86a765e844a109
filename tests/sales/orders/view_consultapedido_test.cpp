// The sales-order consultation offscreen: the WHERE texts of the condition
// sets A to H for one set of filters, the report handed to the runner, the
// monthly dashboard's month codes and the served-quantity recalculation of
// the session company from invoices that still stand.
#include "tests/sales/orders/view_pedido_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdlib>

#include "sales/orders/controller/consultapedido.h"
#include "sales/orders/controller/impressao_pedido.h"
#include "sales/orders/view/consultapedido.h"
#include "ui/record/view/lista_codigos.h"

namespace {

using orvane::core::Date;
using orvane::pedidotest::FormularioPedido;
using orvane::sales::FiltroConsultaPedido;
using orvane::sales::TControllerConsultaPedido;
using orvane::sales::view::TfrmConsultaPedido;

// Adds no rows of its own, so each test below inserts the orders, invoices or quotations it needs
// on top of what the base fixture prepares, and reads the results back with getInt, getStr and
// ultima.
class ConsultaPedido : public FormularioPedido {};

// Calls Condicao directly, without a form or a runner. One filter serves every case, so a
// difference between two expected texts comes only from the set letter and the report number.
TEST_F(ConsultaPedido, ConditionSetsAToHForOneSetOfFilters) {
  FiltroConsultaPedido f;
  f.emissaoi = Date::fromCivil(2024, 1, 1);
  f.emissaof = Date::fromCivil(2024, 1, 31);
  // Only the start of the due-date range is filled. Set E, the one set here that uses it, closes
  // the range with the same day, which is why its text reads between '02/01/2024' and
  // '02/01/2024'.
  f.vencimentoi = Date::fromCivil(2024, 2, 1);
  f.listas["cdcliente"] = {"1", "2"};
  f.listas["cdproduto"] = {"9"};
  f.listas["cdstordproducao"] = {"3"};
  // The quote inside the value must be doubled in the SQL text: D'1 becomes 'D''1'. Left single,
  // it would end the literal early.
  f.dsdesenho = "D'1";
  // Each expected piece ends in a space so that pieces can be joined in any combination. The
  // comparison is exact, so a change in spacing or in the order of the conditions fails the test.
  // Dates are written month first, so January 31 is '01/31/2024'.
  const std::string e = "where pedido.cdempresa=1 ";
  const std::string emissao = "and pedido.dtemissao between '01/01/2024' and '01/31/2024' ";
  const std::string cliente = "and pedido.cdcliente in ('1','2') ";
  const std::string produto = "and itpedido.cdproduto in ('9') ";
  const std::string desenho = "and itpedido.dsdesenho='D''1' ";
  struct Caso {
    char conjunto;
    int numero;
    std::string esperado;
  };
  // A filled filter is not applied everywhere. Within set B, report 356 takes the product list and
  // 359 leaves it out, so the number matters as well as the letter. The production-order status
  // appears in D alone, the drawing in B, C and D. Sets F, G and H put the product before the
  // customer, where A, B and C put it after.
  for (const Caso& c : std::vector<Caso>{
           {'A', 170, e + emissao + cliente + produto},
           {'B', 356, e + emissao + cliente + produto + desenho},
           {'B', 359, e + emissao + cliente + desenho},
           {'C', 520, e + emissao + cliente + produto + desenho},
           {'D', 201, e + emissao + cliente + "and ordproducao.cdstordproducao in ('3') " + desenho},
           {'E', 91,
            e + "and (pedidotpag.borecebido<>'S' OR pedidotpag.borecebido IS NULL) " + emissao +
                "and pedidotpag.dtvencimento between '02/01/2024' and '02/01/2024' " + cliente},
           {'F', 116, e + emissao + produto + cliente},
           {'G', 63, e + emissao + produto + cliente},
           {'H', 54, e + emissao + produto + cliente},
       })
    EXPECT_EQ(TControllerConsultaPedido::Condicao(c.conjunto, c.numero, f), c.esperado) << c.conjunto << c.numero;
  // Without filters only the company condition stays.
  FiltroConsultaPedido vazio;
  // Set E is not part of this check: its text above carries a condition on borecebido that none of
  // the filled filters asks for.
  EXPECT_EQ(TControllerConsultaPedido::Condicao('B', 359, vazio), e);
  EXPECT_EQ(TControllerConsultaPedido::Condicao('H', 54, vazio), e);
}

TEST_F(ConsultaPedido, GerarHandsTheNumberAndTextToTheRunnerAndTheDashboardCountsMonths) {
  orvane::reports::TParamReport pedido;
  orvane::sales::registrarExecutorRelatorio([&](const orvane::reports::TParamReport& p) {
    pedido = p;
    return true;
  });
  TfrmConsultaPedido form;
  form.show();
  ASSERT_TRUE(form.Escolher("520 - Sintético por Produto"));
  // The screen takes dates day first while the SQL has them month first: 01/09/2024 typed here
  // must come out as '09/01/2024'.
  form.data("emissaoi")->setText("01/09/2024");
  form.data("emissaof")->setText("31/10/2024");
  // The same code is added twice on purpose. The list must keep it once, giving in ('2') and not
  // in ('2','2').
  form.AdicionarCodigo("cdproduto", "2");
  form.AdicionarCodigo("cdproduto", "2");
  // Counted before the run because the log may already hold uses of this node; the check
  // afterwards is for one more, not for a fixed total. The log keeps the name in upper case,
  // accents included, so the node's own spelling would not match here.
  const std::int64_t usos = getInt("select count(*) from zvaction a join formaction f on f.cdformaction=a.cdformaction "
                                "where f.nmformaction=:n",
                                {{"n", std::string("520 - SINTÉTICO POR PRODUTO")}});
  executar(form, "actgerar");
  EXPECT_EQ(getInt("select count(*) from zvaction a join formaction f on f.cdformaction=a.cdformaction "
                "where f.nmformaction=:n",
                {{"n", std::string("520 - SINTÉTICO POR PRODUTO")}}),
            usos + 1)
      << "the use is logged with the node";
  EXPECT_EQ(pedido.cdreport, 520);
  EXPECT_EQ(pedido.sqlwhere,
            "where pedido.cdempresa=1 and pedido.dtemissao between '09/01/2024' and '10/31/2024' and itpedido.cdproduto "
            "in ('2') ");
  // The registered function refers to a local of this test, so it has to be taken out before that
  // local goes away. It also keeps later tests from reaching this runner.
  orvane::sales::registrarExecutorRelatorio(nullptr);

  // Three orders inside the range typed above: one of status 1 in September, then one of status 1
  // and one of status 2 in October. They fill three of the four month and status cells and leave
  // one empty.
  exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido, cdtppedido, dtemissao, vltotal) "
       "values (1, 1, '1', 1, 1, 1, '2024-09-10', 10)");
  exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido, cdtppedido, dtemissao, vltotal) "
       "values (1, 2, '2', 1, 1, 1, '2024-10-10', 20)");
  exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido, cdtppedido, dtemissao, vltotal) "
       "values (1, 3, '3', 1, 2, 1, '2024-10-11', 30)");
  ASSERT_TRUE(form.Escolher("Dashboard"));
  executar(form, "actgerar");
  orvane::platform::db::Dataset& m = form.meses();
  ASSERT_EQ(m.recordCount(), 2);
  // The month code is the year followed by the month without a leading zero: 2024 and 9 give
  // 20249, 2024 and 10 give 202410. Codes therefore differ in length and do not sort as dates
  // across years, so rows are looked up by code and not by position.
  ASSERT_TRUE(m.locate("cdmes", std::int64_t{20249}));
  EXPECT_EQ(m.field("nmmes").asString(), "9/2024");
  EXPECT_EQ(m.field("qt1").asInt64(), 1);
  // A month without orders of a status holds null, not zero. September has no order of status 2,
  // so code reading qt2 must be ready for null.
  EXPECT_TRUE(m.field("qt2").isNull());
  ASSERT_TRUE(m.locate("cdmes", std::int64_t{202410}));
  EXPECT_EQ(m.field("qt1").asInt64(), 1);
  EXPECT_EQ(m.field("qt2").asInt64(), 1);
  // Two rows for three orders, matching the two distinct status codes among them.
  EXPECT_EQ(form.status().recordCount(), 2);
}

TEST_F(ConsultaPedido, RecalculatingServedQuantitiesTouchesOnlyTheCompanyAndInvoicesThatStand) {
  exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido, cdtppedido, dtemissao) values "
       "(1, 1, '1', 1, 1, 1, current_date)");
  // Starts at 9, a quantity no invoice below accounts for, so the final 2 shows that the old value
  // is replaced and not added to.
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, qtatendida, cdstitpedido) values "
       "(1, 1, 1, 1, 10, 9, 1)");
  // The same item code under company 2. An update matching on cditpedido alone would change this
  // row too, so its 7 must survive.
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, qtatendida, cdstitpedido) values "
       "(2, 1, 1, 1, 10, 7, 1)");
  struct Nota {
    int cd;
    const char* situacao;
    double qt;
  };
  // The quantities are chosen so that the total tells which invoices counted: all four would give
  // 14, and only the one with situation "00" can give 2.
  for (Nota n : {Nota{1, "00", 2}, Nota{2, "02", 3}, Nota{3, "04", 4}, Nota{4, "05", 5}}) {
    exec("insert into saida (cdempresa, cdsaida, nustdocumento) values (1, :c, :s)",
         {{"c", n.cd}, {"s", std::string(n.situacao)}});
    // The one parameter :c is both the line's own code and its invoice's code, while cditpedido
    // stays 1, so all four invoices serve the same order item.
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cditpedido, qtitem) values (1, :c, :c, 1, :q)",
         {{"c", n.cd}, {"q", n.qt}});
  }
  TControllerConsultaPedido::Executar("Recalcular Pedido - Qtd Atendida");
  EXPECT_EQ(ultima(), "Finalizado.");
  EXPECT_EQ(getInt("select cast(qtatendida as integer) from itpedido where cdempresa=1"), 2);
  EXPECT_EQ(getInt("select cast(qtatendida as integer) from itpedido where cdempresa=2"), 7);
}

// The order holds no direct link to the quotation. The path runs from itpedido.cditorcamento to
// itorcamento and from there to orcamento, so all four rows are needed.
TEST_F(ConsultaPedido, TheQuotationsMainProductAndNumberGoToItsOrders) {
  exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, boativar) values (1, 1, 'C', 'S')");
  exec("insert into orcamento (cdempresa, cdorcamento, cdtporcamento, cdstorcamento, dtemissao, vltotal, vlproduto, "
       "cdproduto, cddigitado, nucotacao) values (1, 1, 1, 1, current_date, 0, 0, 2, '2', 'COT-9')");
  exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, qtitem, qtaprovado, vltotal, cdstitorcamento) "
       "values (1, 1, 1, 1, 0, 0, 1)");
  exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido, cdtppedido, dtemissao) values "
       "(1, 1, '1', 1, 1, 1, current_date)");
  // The item's own product is 1 and the quotation's is 2, so finding 2 on the order proves that
  // the value came from the quotation and not from the order's item.
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, qtatendida, cdstitpedido, "
       "cditorcamento) values (1, 1, 1, 1, 1, 0, 1, 1)");
  TControllerConsultaPedido::Executar("Atribuir produto principal do orçamento ao pedido");
  TControllerConsultaPedido::Executar("Atribuir cotação do orçamento ao pedido");
  EXPECT_EQ(getInt("select cdproduto from pedido"), 2);
  EXPECT_EQ(getStr("select nucotacaoorcamento from pedido"), "COT-9");
}

// Each report shows its own filters: its date pairs and its list tabs, the
// representative and patient lists by the company's settings unless the
// report always shows them; what a hidden list holds still applies.
TEST_F(ConsultaPedido, EachReportShowsItsOwnFilters) {
  // Both settings are switched off before the form is built. A representative or patient list in
  // the expected texts below is therefore one the report shows regardless: 170 and 358 for the
  // representative, 358 alone for the patient.
  exec("update empresa set borepresentante = 'N', bopaciente = 'N' where cdempresa = 1");
  orvane::reports::TParamReport pedido;
  orvane::sales::registrarExecutorRelatorio([&](const orvane::reports::TParamReport& p) {
    pedido = p;
    return true;
  });
  TfrmConsultaPedido form;
  form.show();
  auto* listas = form.findChild<QTabWidget*>("pgclista");
  ASSERT_NE(listas, nullptr);
  // Puts the visible filters into one comparable text: the date pairs, a bar, then the list tabs
  // in tab order. It asks isHidden and not isVisible, because a field also counts as not visible
  // when a parent is not on show. The first three letters of a tab page's object name are dropped,
  // and pages without a name are skipped.
  auto mostrados = [&] {
    std::string r;
    for (const char* d : {"emissao", "previsao", "fechamento", "previsaoitem", "vencimento"})
      if (!form.data(std::string(d) + "i")->isHidden()) r += std::string(d) + " ";
    r += "|";
    for (int i = 0; i < listas->count(); ++i)
      if (listas->isTabVisible(i) && !listas->widget(i)->objectName().isEmpty())
        r += " " + listas->widget(i)->objectName().mid(3).toStdString();
    return r;
  };
  struct Caso {
    const char* no;
    const char* filtros;
  } casos[] = {
      {"356 - Analítico", "emissao previsao fechamento | cdcliente cdstpedido cdcondpagto cdtpcobranca cdproduto"},
      {"520 - Sintético por Produto",
       "emissao previsao fechamento previsaoitem | cdcliente cdstpedido cdgrupo cdcondpagto cdtpcobranca cdproduto"},
      {"170 - Curva ABC Qtd por Cliente",
       "emissao previsao fechamento | cdcliente cdstpedido cdrepresentante cdcondpagto cdtpcobranca cdtppedido"},
      {"358 - Mensal",
       "emissao previsao fechamento | cdcliente cdstpedido cdrepresentante cdcondpagto cdtpcobranca cdtppedido "
       "cdpaciente"},
      {"005 - Estoque Pedido Carteira", "emissao previsao |"},
      {"116 - Mensal por Cliente (Quebra Mês)", "emissao previsao fechamento | cdcliente cdtppedido"},
      {"091 - Previsão de contas a receber em aberto",
       "emissao previsaoitem vencimento | cdcliente cdstpedido cdcondpagto cdtpcobranca cdtppedido"},
  };
  // The charts are a page of their own, shown by "Dashboard" alone, which
  // also hides "Vencimento" (only report 91 shows it again).
  auto* pgc = form.findChild<QTabWidget*>("pgc");
  const int painel = pgc->indexOf(form.findChild<QWidget*>("tbsDashboard"));
  ASSERT_GE(painel, 0);
  EXPECT_FALSE(pgc->isTabVisible(painel));
  // The dashboard runs before the loop so that its page is open when the first report is chosen;
  // otherwise the check that reports hide it would hold without testing anything.
  ASSERT_TRUE(form.Escolher("Dashboard"));
  form.data("emissaoi")->setText("01/09/2024");
  form.data("emissaof")->setText("30/09/2024");
  executar(form, "actgerar");
  EXPECT_TRUE(pgc->isTabVisible(painel));
  EXPECT_EQ(pgc->currentIndex(), painel);
  for (const Caso& c : casos) {
    ASSERT_TRUE(form.Escolher(c.no)) << c.no;
    EXPECT_EQ(mostrados(), c.filtros) << c.no;
    EXPECT_FALSE(pgc->isTabVisible(painel)) << c.no;
    // Changing report can hide the list tab that was current, and the selection must then move to
    // one still shown. Report 005 shows no named list, so there it has to be a tab without an
    // object name.
    EXPECT_TRUE(listas->isTabVisible(listas->currentIndex())) << c.no;
  }
  // At the common screen size no report name of the tree is cut.
  ASSERT_TRUE(form.Escolher("358 - Mensal"));
  form.resize(1366, 768);
  form.show();
  // Pending layout and resize events must be handled first, or the item rectangles below would be
  // measured for the old size.
  QApplication::processEvents();
  auto* arvore = form.findChild<QTreeWidget*>("trv");
  ASSERT_NE(arvore, nullptr);
  for (QTreeWidgetItemIterator it(arvore); *it; ++it) {
    const QRect r = arvore->visualItemRect(*it);
    // Items under a collapsed branch have an empty rectangle and nothing to measure.
    if (r.isEmpty()) continue;
    EXPECT_LE(r.left() + arvore->fontMetrics().horizontalAdvance((*it)->text(0)), arvore->viewport()->width())
        << (*it)->text(0).toStdString();
  }
  // With ORVANE_SCREENSHOT_DIR set, the screen with the most filters as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
    form.grab().save(QString::fromUtf8(dir) + "/consulta-pedido.png");
  // "Até" takes the person to the end of its range.
  auto* ate = form.findChild<QLabel*>("lblateemissao");
  ASSERT_NE(ate, nullptr);
  EXPECT_EQ(ate->buddy(), form.data("emissaof"));
  // An order type listed under a Curva ABC report keeps filtering report 356,
  // whose filters do not show the list.
  ASSERT_TRUE(form.Escolher("170 - Curva ABC Qtd por Cliente"));
  form.AdicionarCodigo("cdtppedido", "1");
  ASSERT_TRUE(form.Escolher("356 - Analítico"));
  form.data("emissaoi")->setText("01/09/2024");
  executar(form, "actgerar");
  // Looks for the one condition instead of comparing the whole text, which also carries the
  // company and the dates.
  EXPECT_NE(pedido.sqlwhere.find("pedido.cdtppedido in ('1')"), std::string::npos) << pedido.sqlwhere;
  orvane::sales::registrarExecutorRelatorio(nullptr);
}

TEST_F(ConsultaPedido, ListTabsTakeNamesAsTypedAndGroupsByTheirLevelCodes) {
  // The level code '01.02' and the group code 5 differ, so the test can tell which of them the
  // list shows and which one reaches the SQL.
  exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel) values (1, 5, 'FERRAGENS', '01.02')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 2, 'BETA COMERCIO')");
  orvane::reports::TParamReport pedido;
  orvane::sales::registrarExecutorRelatorio([&](const orvane::reports::TParamReport& p) {
    pedido = p;
    return true;
  });
  TfrmConsultaPedido form;
  form.show();
  ASSERT_TRUE(form.Escolher("520 - Sintético por Produto"));
  // A name typed is completed from the table; Enter adds its code with the name.
  auto digitar = [](QLineEdit* e, const char* texto) {
    // Real key presses are sent because setText would skip the key handling that completion and
    // Enter depend on.
    e->setFocus();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
  };
  orvane::ui::view::CriterioLista* clientes = form.lista("cdcliente");
  // Three lower-case letters must be enough to find BETA COMERCIO, so matching ignores case and
  // works from the start of the name.
  digitar(clientes->edtnm(), "bet");
  ASSERT_EQ(clientes->lista().itens.size(), 1u);
  EXPECT_EQ(clientes->lista().itens[0].codigo, "2");
  EXPECT_EQ(clientes->lsv()->topLevelItem(0)->text(1).toStdString(), "BETA COMERCIO");
  // A group is listed by its level code and filters by its group code.
  orvane::ui::view::CriterioLista* grupos = form.lista("cdgrupo");
  digitar(grupos->edtnm(), "FERR");
  ASSERT_EQ(grupos->lista().itens.size(), 1u);
  EXPECT_EQ(grupos->lista().itens[0].codigo, "01.02");
  form.data("emissaoi")->setText("01/09/2024");
  form.data("emissaof")->setText("30/09/2024");
  executar(form, "actgerar");
  // The list still holds '01.02', yet the condition has '5': the level code is translated to the
  // group code when the text is built.
  EXPECT_EQ(pedido.sqlwhere,
            "where pedido.cdempresa=1 and pedido.dtemissao between '09/01/2024' and '09/30/2024' and pedido.cdcliente "
            "in ('2') and produto.cdgrupo in ('5') ");
  orvane::sales::registrarExecutorRelatorio(nullptr);
}

}  // namespace
