// The stock query screens: the WHERE texts and requests of the movement and
// product report nodes, lists of hidden tabs still restricting, the labels
// repeated by their quantities and printed from the shipped template, and the
// stock utilities run with the lists and dates they take.
#include <algorithm>
#include <QAction>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QDateEdit>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

#include "platform/report/engine.h"
#include "stock/moves/controller/consulta_movto.h"
#include "stock/moves/view/consulta_movto.h"
#include "stock/products/classe/etiqueta.h"
#include "stock/products/controller/consulta_produto_relatorio.h"
#include "stock/products/view/consulta_produto.h"
#include "tests/platform/report/reading.h"
#include "tests/stock/products/view_produto_fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "tests/ui/foto.h"
#include "ui/record/view/lista_codigos.h"

namespace orvane::stock::teste {
namespace {

namespace fs = std::filesystem;

// Drives the stock query screens and their controllers from the chosen filter to its result. A
// filter or a screen's tabs become a WHERE text, which goes into a report request, a label print
// or a stock utility. The tests read that text, the generated PDF, the changed rows or the
// messages shown. People and previewers are replaced by objects that answer or record, and these
// are put in place before the action and removed after it.
class ConsultasEstoque : public TelaProduto {
 protected:
  void SetUp() override {
    TelaProduto::SetUp();
    // The three groups form one branch, 02 over 02.01 over 02.01.001, with codes 1, 7 and 8.
    // Levels and codes differ on purpose, so a test can tell which of the two reached the SQL.
    exec("update grupo set nunivel='02' where cdempresa=1 and cdgrupo=1");
    exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel, cdgrupopai) values (1, 7, 'SUB', '02.01', 1)");
    exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel, cdgrupopai) values (1, 8, 'SUBSUB', '02.01.001', 7)");
  }
  // A filter with no list filled: company 1 and the month of March 2026. Tests add just the
  // restriction they are about.
  FiltroConsultaProduto vazio() {
    FiltroConsultaProduto f;
    f.cdempresa = 1;
    f.dti = core::Date::fromCivil(2026, 3, 1);
    f.dtf = core::Date::fromCivil(2026, 3, 31);
    return f;
  }
};

TEST_F(ConsultasEstoque, EmptyListsLeaveOnlyTheCompanyAndTheFixedParts) {
  using C = TControllerConsultaProduto;
  const FiltroConsultaProduto f = vazio();
  // Whole texts are compared, so double spaces and trailing blanks count. Dates are written month
  // first: 1 March 2026 becomes '03/01/2026'. W-inventory carries more than a condition, with
  // further parts after carriage returns, and W-totals separates its pieces with #, the last date
  // being the day before the period: 1 March gives '02/28/2026'.
  const std::pair<const char*, const char*> casos[] = {
      {"W-list", "where produto.cdempresa=1 "},
      {"W-label", "where produto.cdempresa=1 "},
      {"W-critical", "where produto.cdempresa=1 and produto.bocritico='S' "},
      {"W-validity", "where produto.cdempresa=1  and itlote.dtvalidade between '03/01/2026' and '03/31/2026'"},
      {"W-stock", "where produto.cdempresa=1 and tpproduto.boestoque='S' "},
      {"W-resale",
       "where ((produto.boauxiliar='N') or (produto.boauxiliar is null)) and produto.cdempresa=1 and "
       "tpproduto.boestoque='S' "},
      {"W-inventory",
       "where ((produto.boauxiliar='N') or (produto.boauxiliar is null)) and produto.cdempresa=1 and "
       "tpproduto.boestoque='S' \rEstoque\rCódigo"},
      {"W-consumption",
       "where produto.cdempresa=1 and tpmovto.tpmovto='S' and movto.dtemissao between '03/01/2026' and "
       "'03/31/2026' "},
      {"W-monthly",
       "where produto.cdempresa=1 and tpmovto.tpmovto = 'S' and movto.dtemissao between '03/01/2026' and "
       "'03/31/2026' "},
      {"W-moves", "where produto.cdempresa=1 and movto.dtemissao between '03/01/2026' and '03/31/2026' "},
      {"W-analytic", " and produto.cdempresa=1  and documento.dtemissao between '03/01/2026' and '03/31/2026'"},
      {"W-groupbalance", "where grupo.cdempresa=1  and documento.dtsaida between '03/01/2026' and '03/31/2026'"},
      {"W-history",
       "where p.cdempresa=1 and h.dthistorico between '03/01/2026' and '03/31/2026' and h.cdfornecedor is not null"},
      {"W-history-cliente",
       "where p.cdempresa=1 and h.dthistorico between '03/01/2026' and '03/31/2026' and h.cdcliente is not null"},
      {"W-nf-out",
       "where cfop.boestoque='S' and documento.cdempresa=1 and documento.dtsaida between '03/01/2026' and "
       "'03/31/2026' "},
      {"W-nf-in",
       "where documento.tpentsai='E' and cfop.boestoque='S' and documento.cdempresa=1 and documento.dtemissao "
       "between '03/01/2026' and '03/31/2026' "},
      {"W-totals",
       "where produto.cdempresa=1 #dtsaida between '03/01/2026' and '03/31/2026'#'03/01/2026' and "
       "'03/31/2026'#'02/28/2026'#"},
  };
  for (const auto& [nome, texto] : casos) EXPECT_EQ(C::Where(nome, f), texto) << nome;

  // The movement controller has its own filter type; its text starts with a blank before "where",
  // unlike those in the table.
  FiltroMovto m;
  m.cdempresa = 1;
  m.dti = f.dti;
  m.dtf = f.dtf;
  EXPECT_EQ(TControllerConsultaMovto::Where(m, true),
            " where movto.cdempresa=1 and movto.dtemissao between '03/01/2026' and '03/31/2026'");
}

TEST_F(ConsultasEstoque, AGroupBringsItsSubGroupsAndCodesMustBeNumbers) {
  FiltroConsultaProduto f = vazio();
  // The filter holds the group's level, not its code. Level 02.01 is code 7, and the expected list
  // is 7 followed by the branch 7 and 8, so 7 appears twice.
  f.grupo = {"02.01"};
  f.produto = {"11", "12"};
  const std::string w = TControllerConsultaProduto::Where("W-label", f);
  EXPECT_NE(w.find("produto.cdproduto in ( 11,  12)"), std::string::npos) << w;
  EXPECT_NE(w.find("produto.cdgrupo in ( 7, 7, 8)"), std::string::npos) << "with its sub-groups at any depth: " << w;
  // Codes are written into the SQL text itself, so anything that is not a number has to be refused
  // before the text is built.
  f.produto = {"11 or 1=1"};
  EXPECT_THROW(TControllerConsultaProduto::Where("W-list", f), core::ValidationError);
}

TEST_F(ConsultasEstoque, TheMovementScreenRestrictsByHiddenTabsAndPrintsBothDailyAndMonthlyAs566) {
  // Level 1 and code 3 differ: the tab below is given the level, and the WHERE must carry the
  // code.
  exec("insert into cntcusto (cdempresa, cdcntcusto, nmcntcusto, nunivel) values (1, 3, 'OFICINA', '1')");
  view::TfrmConsultaMovto t;
  t.show();
  // Both lists are filled before a node is chosen, so what they hold must outlast the changes of
  // node that follow.
  t.aba("cntcusto")->adicionar("1");
  t.aba("produto")->adicionar("11");
  ASSERT_TRUE(t.escolher({"Relatório", "028 - Analítico"}));
  uitest::fotografar(t, "consulta-movto");
  std::vector<std::pair<std::int32_t, std::string>> pedidos;
  for (const char* no : {"566 - Diário", "566 - Mensal"}) {
    ASSERT_TRUE(t.escolher({"Relatório", no}));
    EXPECT_TRUE(t.actGerar()->isEnabled());
    // The report definition is not in this database: the print form says so.
    person.clear();
    t.actGerarExecute();
    // The screen keeps only its last request, so each one is copied before the next node replaces
    // it.
    pedidos.emplace_back(t.ultimoReport(), t.ultimoWhere());
  }
  EXPECT_EQ(pedidos[0], pedidos[1]);
  EXPECT_EQ(pedidos[0].first, 566);
  // This node shows the product tab alone, which hides the cost centre tab without emptying its
  // list.
  ASSERT_TRUE(t.escolher({"Relatório", "Diário por Produto (Quebra Dia)"}));
  EXPECT_EQ(t.abasVisiveis(), std::vector<std::string>{"produto"});
  EXPECT_FALSE(t.actGerar()->isEnabled()) << "the summaries come with the reports subsystem";
  ASSERT_TRUE(t.escolher({"Relatório", "028 - Analítico"}));
  // Generated again after the detour through the other node, so the text checked below comes from
  // this request and not from 566.
  t.actGerarExecute();
  EXPECT_NE(t.ultimoWhere().find("itmovto.cdcntcusto in ( 3"), std::string::npos)
      << "the cost-centre list restricts though its tab is not shown: " << t.ultimoWhere();
  EXPECT_NE(t.ultimoWhere().find("itmovto.cdproduto in ( 11)"), std::string::npos) << t.ultimoWhere();
  // No group was chosen, so no group condition may appear.
  EXPECT_EQ(t.ultimoWhere().find("produto.cdgrupo"), std::string::npos);
}

// The person at "Gerar Etiqueta": the quantities typed, in the dialog's order.
class PessoaEtiqueta : public DialogoEtiqueta {
 public:
  // Matched to the products by position, not by code.
  std::vector<std::string> quantidades;
  LinhasEtiqueta vistas;
  bool Executar(LinhasEtiqueta& l) override {
    // Copied before the quantities are changed, so the test sees the rows as the dialog received
    // them.
    vistas = l;
    // Stops at the shorter of the two lists; rows beyond the typed quantities keep the value they
    // came with.
    for (std::size_t i = 0; i < l.qtitem.size() && i < quantidades.size(); ++i) l.qtitem[i] = quantidades[i];
    return true;
  }
};

// A previewer that keeps the report's pages as a PDF.
class PreviewPdf : public platform::report::Previewer {
 public:
  // Must be set before the report is previewed, since preview writes straight to it.
  fs::path pdf;
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    d.writePdf(pdf, {});
  }
};

TEST_F(ConsultasEstoque, LabelsRepeatEachProductByItsQuantityAndSkipZeroOrEmpty) {
  produto(11, "ARRUELA LISA");
  produto(12, "BUCHA NYLON");
  produto(13, "CHAVETA");
  // One price for all products, so counting "R$ 2,50" in the PDF shows how many labels carry a
  // price.
  exec("update produto set vlvenda=2.5 where cdempresa=1");
  // The screens print the labels through the print form.
  view::registerProductForms();
  app::registerOpener("produto", {});
  PessoaEtiqueta p;
  // In code order: product 11 gets three labels, 12 gets none for "0", and 13 gets none for the
  // empty text.
  p.quantidades = {"3", "0", ""};
  instalarDialogoEtiqueta(&p);
  PreviewPdf previa;
  previa.pdf = testkit::testDir() / "etiquetas.pdf";
  // The address of a local object is handed over, so it has to be taken back before the test ends.
  platform::report::setPreviewer(&previa);
  view::TfrmConsultaProduto t;
  t.show();
  ASSERT_TRUE(t.escolher({"Relatório", "465 - Etiqueta"}));
  EXPECT_EQ(t.abasVisiveis(), (std::vector<std::string>{"produto", "grupo"}));
  t.actGerarExecute();
  // Both replacements are removed before the checks, because a failing ASSERT leaves the test at
  // once and would keep pointers to objects that are gone.
  platform::report::setPreviewer(nullptr);
  instalarDialogoEtiqueta(nullptr);
  EXPECT_EQ(t.ultimo().sqlwhere, "where produto.cdempresa=1 ");
  EXPECT_EQ(p.vistas.codigo, (std::vector<std::string>{"11", "12", "13"})) << "in the report's order";
  ASSERT_TRUE(fs::exists(previa.pdf)) << mensagens();
  const std::string texto = testreport::pdfText(previa.pdf);
  // The text is counted over the whole PDF: 3 for the first product, 0 for the other two.
  EXPECT_EQ(testreport::count(texto, "ARRUELA LISA"), 3u) << texto;
  EXPECT_EQ(testreport::count(texto, "BUCHA NYLON"), 0u);
  EXPECT_EQ(testreport::count(texto, "CHAVETA"), 0u);
  EXPECT_EQ(testreport::count(texto, "R$ 2,50"), 3u) << texto;
}

// A report that brings no product code prints no label and says why.
TEST_F(ConsultasEstoque, ALabelReportWithoutTheProductCodeIsRefused) {
  // With a product present the query returns a row, so the refusal is due to the missing column
  // and not to an empty result.
  produto(11, "ARRUELA LISA");
  // The report's query is replaced by one that selects the name alone; the condition still takes
  // the place of :WHERE.
  exec("update report set dsrelatorio='select nmproduto from produto :WHERE' where cdreport=465");
  PessoaEtiqueta p;
  instalarDialogoEtiqueta(&p);
  std::string recusa;
  // Catches any standard exception. If none is raised the text stays empty and the comparison
  // below fails.
  try {
    ImprimirEtiqueta(465, "where produto.cdempresa=1");
  } catch (const std::exception& e) {
    recusa = e.what();
  }
  // Placed after the catch, so the dialog is taken out whether or not the print was refused.
  instalarDialogoEtiqueta(nullptr);
  EXPECT_EQ(recusa, "O relatório 465 não traz o código do produto: não é um relatório de etiquetas.");
  // Executar fills this list on entry, so an empty one proves it was not called.
  EXPECT_TRUE(p.vistas.codigo.empty()) << "the dialog was not opened";
}

// A previewer that keeps the report's first page as a picture and as a PDF.
class PreviewPagina : public platform::report::Previewer {
 public:
  fs::path pdf;
  QImage pagina;
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    d.writePdf(pdf, {});
    // Page 0 is the first page, drawn at 100 dots per inch; the pixel arithmetic in the test
    // depends on that figure.
    const std::vector<unsigned char> png = d.pagePng(0, 100);
    pagina = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
  }
};

// "Pular Etiqueta(s)" typed in the dialog: on a partly used sheet the first
// label goes to the first free position, and the used positions get nothing,
// not even their frame.
TEST_F(ConsultasEstoque, SkippedLabelsLeaveTheirPositionsBlankOnTheFirstSheet) {
  produto(11, "ARRUELA LISA");
  produto(12, "BUCHA NYLON");
  view::registerProductForms();
  app::registerOpener("produto", {});
  // Here the real label dialog is used and only its execution is replaced: the step below works
  // its controls as a person would.
  uitest::ConduzirDialogo pessoa;
  pessoa.passo = [](QDialog& d) {
    // Found by object name, so renaming the spin box in the dialog breaks this step.
    auto* pular = d.findChild<QSpinBox*>("edtpular");
    ASSERT_NE(pular, nullptr);
    // Two used positions, so the first label belongs in the third.
    pular->setValue(2);
    uitest::fotografar(d, "etiqueta", false);
    d.findChild<QPushButton*>("btnok")->click();
  };
  ui::view::setExecucaoDialogo(&pessoa);
  PreviewPagina previa;
  previa.pdf = testkit::testDir() / "etiquetas-puladas.pdf";
  platform::report::setPreviewer(&previa);
  view::TfrmConsultaProduto t;
  t.show();
  ASSERT_TRUE(t.escolher({"Relatório", "465 - Etiqueta"}));
  t.actGerarExecute();
  platform::report::setPreviewer(nullptr);
  ui::view::setExecucaoDialogo(nullptr);
  ASSERT_TRUE(fs::exists(previa.pdf)) << mensagens();
  // An image that could not be decoded is null; stop here, since the pixel count below reads it.
  ASSERT_FALSE(previa.pagina.isNull());

  // Labels 22 mm apart from the 10 mm margin, the name 1 mm into its label:
  // the first product in the third position.
  const std::string caixas = testreport::run("pdftotext -bbox '" + previa.pdf.string() + "' -");
  // Top edge of a word's first occurrence, in millimetres. It finds the word, goes back to the
  // nearest yMin before it, skips the six characters of yMin=" and converts points, 72 to the
  // inch, by 25.4 / 72. A missing word gives -1, which no expected position comes near.
  auto topo = [&caixas](const std::string& palavra) {
    const auto fim = caixas.find(">" + palavra + "</word>");
    if (fim == std::string::npos) return -1.0;
    const auto y = caixas.rfind("yMin=\"", fim);
    return std::stod(caixas.substr(y + 6)) * 25.4 / 72;
  };
  // Two skipped labels put the name at 10 + 44 + 1 = 55 mm, and the next product one label lower,
  // at 77 mm. The tolerance of 1.5 mm is far below the 22 mm pitch, so a label one position off
  // cannot pass.
  EXPECT_NEAR(topo("ARRUELA"), 10 + 2 * 22 + 1, 1.5) << caixas;
  EXPECT_NEAR(topo("BUCHA"), 10 + 3 * 22 + 1, 1.5) << caixas;

  // The page at 100 dpi: nothing drawn where the two used labels stand, the
  // frame of the first printed one at 54 mm.
  auto escuros = [&previa](double de, double ate) {
    int n = 0;
    const double px = 100 / 25.4;
    for (int y = static_cast<int>(de * px); y <= static_cast<int>(ate * px); ++y)
      for (int x = static_cast<int>(5 * px); x < static_cast<int>(105 * px); ++x)
        if (qGray(previa.pagina.pixel(x, y)) < 128) ++n;
    return n;
  };
  // From 5 to 53 mm covers both used positions and stops just short of the third one, which starts
  // at 10 + 2 * 22 = 54 mm.
  EXPECT_EQ(escuros(5, 53), 0);
  // The band from 53.5 to 54.5 mm is rows 210 to 214. More than 100 dark pixels there means a line
  // across the label, not a few stray dots.
  EXPECT_GT(escuros(53.5, 54.5), 100);
}

TEST_F(ConsultasEstoque, TheInventoryAndListNodesBuildTheirParameters) {
  using C = TControllerConsultaProduto;
  FiltroConsultaProduto f = vazio();
  f.produto = {"11"};
  const PedidoRelatorioProduto inv = C::Pedido(*C::No("576 - Inventário de Estoque sem quebra de grupo"), f);
  EXPECT_TRUE(inv.parametro);
  // The node's report number is added as one more part after a carriage return, behind the two
  // parts W-inventory already has.
  EXPECT_EQ(inv.sqlwhere, C::Where("W-inventory", f) + "\r576");
  // The start of the period travels apart from the condition, which has no date in it for this
  // node.
  EXPECT_EQ(inv.sqlwhere2, "03/01/2026");
  // With no start date this node must refuse instead of building a condition without a period.
  f.dti.reset();
  EXPECT_EQ(recusa([&] { C::Pedido(*C::No("090 - Lista Produtos não Vendidos"), f); }), "Data é um campo obrigatório.");
  // Starts again from a full filter, since the start date was just removed.
  f = vazio();
  f.grupo = {"02"};
  f.estoqueNegativo = true;
  const PedidoRelatorioProduto ficha = C::Pedido(*C::No("245 - Ficha de Movimentação"), f);
  // The request carries the group's code: level 02 is code 1.
  EXPECT_EQ(ficha.cdgrupo, "1");
  EXPECT_TRUE(ficha.bonegativo);
}

TEST_F(ConsultasEstoque, TheStockUtilitiesRunWithTheirListsAndDates) {
  using C = TControllerConsultaProduto;
  produto(11, "ARRUELA");
  // The utility has to link the existing product to this type, which the count below looks for.
  exec("insert into tpcliente (cdempresa, cdtpcliente, nmtpcliente) values (1, 4, 'ATACADO')");
  C::ExecutarFuncao(*C::No("Adicionar Tipo de Cliente ao produto"), vazio());
  EXPECT_EQ(num("select count(*) from produtotpcliente where cdempresa=1 and cdproduto=11 and cdtpcliente=4"), 1);

  FiltroConsultaProduto f = vazio();
  // Neither product nor supplier is given, and the product is the one named.
  EXPECT_EQ(recusa([&] { C::ExecutarFuncao(*C::No("Recalcular Estoque Terceiro (fornecedor)"), f); }),
            "produto é um campo obrigatório.");
  // With the product filled in, the next refusal names the customer, so the two requirements are
  // checked one after the other.
  f.produto = {"11"};
  EXPECT_EQ(recusa([&] { C::ExecutarFuncao(*C::No("Recalcular Estoque Terceiro (cliente)"), f); }),
            "cliente é um campo obrigatório.");

  // Cost centres re-applied to the purchase items of the period only.
  exec("insert into cntcusto (cdempresa, cdcntcusto, nmcntcusto, nunivel) values (1, 3, 'OFICINA', '1')");
  // The product's own cost centre is the value the utility copies to its purchase items.
  exec("update produto set cdcntcusto=3 where cdempresa=1 and cdproduto=11");
  // Two purchases of the same product, item 10 in March and item 20 in April; the filter still
  // covers March alone.
  entrada(1, core::Date::fromCivil(2026, 3, 10), {{10, 11, 1, 5}});
  entrada(2, core::Date::fromCivil(2026, 4, 10), {{20, 11, 1, 5}});
  C::ExecutarFuncao(*C::No("Aplicar Centro de Custo e Plano de Conta nas Notas de entrada e saída"), f);
  // The inner select fixes the order of the items, and coalesce turns a missing cost centre into
  // 0. Item 10 got centre 3 and item 20, outside the period, shows 0.
  EXPECT_EQ(str("select list(cditentrada || ':' || coalesce(cdcntcusto, 0), ' ') from (select * from itentrada "
                "where cdempresa=1 order by cditentrada)"),
            "10:3 20:0");
  EXPECT_EQ(ultima(), "Aplicação realizada.");
  {
    // The products are read under "Lendo Produtos", then each product's applications are shown.
    std::vector<std::string> titulos, passos;
    // Titles are kept in the order shown, so the sequence can be checked as well as the presence.
    for (const auto& p : person.progresses()) {
      titulos.push_back(p.title);
      if (p.title == "Aplicação") passos = p.texts;
    }
    const auto lendo = std::find(titulos.begin(), titulos.end(), "Lendo Produtos");
    ASSERT_NE(lendo, titulos.end());
    EXPECT_EQ(*std::next(lendo), "Aplicação");
    EXPECT_EQ(passos, std::vector<std::string>{"Centro de custo em compra"});
  }

  view::TfrmConsultaProduto t;
  t.show();
  ASSERT_TRUE(t.escolher({"Relatório", "657 - Apuração de Estoque"}));
  // Choosing a function after a report must not change the tabs: those of node 657 are still
  // expected.
  ASSERT_TRUE(t.escolher({"Função", "Adicionar Tipo de Cliente ao produto"}));
  EXPECT_EQ(t.abasVisiveis(), (std::vector<std::string>{"produto", "grupo"})) << "the report's tabs stay";
  ASSERT_TRUE(t.escolher({"Função", "Zerar Estoque"}));
  uitest::fotografar(t, "consulta-produto-zerar-estoque");
  ASSERT_TRUE(t.escolher({"Função", "Importar Inventário de Estoque"}));
  EXPECT_FALSE(t.actGerar()->isEnabled()) << "the importers come with the data import subsystem";
  // Only the heading is chosen, without a node under it, so there is nothing to run.
  ASSERT_TRUE(t.escolher({"Função"}));
  EXPECT_FALSE(t.actGerar()->isEnabled());
}

// A click on the empty area of the customers' tab closes the screen; a click
// on its list does not.
TEST_F(ConsultasEstoque, AClickOnTheEmptyCustomerTabClosesTheScreen) {
  // Created on the heap because closing destroys the screen; the QPointer turns null when that
  // happens, which is how the test sees it.
  QPointer<view::TfrmConsultaProduto> t = new view::TfrmConsultaProduto();
  // A fixed size makes the tab larger than its controls, so there is empty area to click.
  t->resize(1366, 768);
  t->show();
  ASSERT_TRUE(t->escolher({"Relatório", "354 - Histórico Estoque Cliente"}));
  QWidget* p = t->pagina("cliente");
  ASSERT_NE(p, nullptr);
  auto* abas = t->findChild<QTabWidget*>();
  ASSERT_NE(abas, nullptr);
  // The tab must be the current one to be visible and laid out before it is searched for points.
  abas->setCurrentWidget(p);
  ASSERT_TRUE(p->isVisible());
  // The value -1 means "not found yet" for both points.
  QPoint vazio(-1, -1), cheio(-1, -1);
  // Searches from the bottom up in steps of 4 pixels until it has one point over a control and one
  // over none; childAt returns null where the tab has no child.
  for (int y = p->height() - 2; y > 0 && (vazio.x() < 0 || cheio.x() < 0); y -= 4)
    for (int x = 2; x < p->width() - 2 && (vazio.x() < 0 || cheio.x() < 0); x += 4)
      (p->childAt(x, y) ? cheio : vazio) = QPoint(x, y);
  ASSERT_GE(cheio.x(), 0);
  ASSERT_GE(vazio.x(), 0) << "the tab has some empty area";
  QWidget* filho = p->childAt(cheio);
  // The click is sent straight to the child, so the point has to be translated from the tab's
  // coordinates to the child's own.
  QTest::mouseClick(filho, Qt::LeftButton, {}, filho->mapFrom(p, cheio));
  // A deferred delete waits for the event loop, which this test does not run. Without this call a
  // closed screen would still look alive and the check would prove nothing.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(t.isNull()) << "a click on a control of the tab keeps the screen";
  QTest::mouseClick(p, Qt::LeftButton, {}, vazio);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(t.isNull());
  // Frees the screen if the click did not close it; after a normal run the pointer is null and
  // delete does nothing.
  delete t.data();
}

TEST_F(ConsultasEstoque, ListsComeFromFilesAndSuppliersByTheirDocument) {
  produto(11, "ARRUELA");
  produto(12, "BUCHA");
  // The document is stored with its punctuation, while the first search below types digits only.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, nucnpj) values "
       "(1, 40, 'FORNECEDOR', 'FORNECEDOR LTDA', '11.222.333/0001-81')");
  const fs::path lista = testkit::testDir() / "produtos.txt";
  view::TfrmConsultaProduto t;
  t.show();
  // A file with one line that is not a product code adds nothing and names that line.
  const struct {
    std::string conteudo;
    std::string recusa;
  } danificados[] = {
      {"11\r\n12 or 1=1\n12\n", "Linha 2: \"12 or 1=1\" não é um código de produto."},
      {"11\n\n\n-3\n", "Linha 4: \"-3\" não é um código de produto."},
      {"0\n11\n", "Linha 1: \"0\" não é um código de produto."},
      {"1234567890\n", "Linha 1: \"1234567890\" não é um código de produto."},
      {"11\n" + std::string(40, 'X'), "Linha 2: \"" + std::string(30, 'X') + "...\" não é um código de produto."},
      {std::string(TControllerConsultaProduto::kMaxLista, '1') + "\n",
       "O arquivo passa de 1 MB: não é uma lista de códigos de produto."},
  };
  // The lists as typed, whatever node is chosen (codigos gives only the shown tabs').
  auto digitados = [&](const char* aba) {
    std::vector<std::string> v;
    for (const auto& item : t.aba(aba)->lista().itens) v.push_back(item.codigo);
    return v;
  };
  auto* botao = t.findChild<QToolButton*>("btninserirlista");
  ASSERT_NE(botao, nullptr);
  for (const auto& d : danificados) {
    SCOPED_TRACE(d.recusa);
    // Binary mode keeps the line ends exactly as written. The temporary stream is closed at the
    // end of the statement, so the file is complete before the button reads it.
    std::ofstream(lista, std::ios::binary | std::ios::trunc) << d.conteudo;
    // The answer is queued first, because the click asks for the path at once.
    person.answerPath(lista);
    botao->click();
    // rfind from position 0 tests the beginning only, so the message may go on after the expected
    // text.
    EXPECT_EQ(ultima().rfind(d.recusa, 0), 0u) << ultima();
    // Nothing may be added even when the file also has valid codes, as 11 in the first case.
    EXPECT_TRUE(digitados("produto").empty());
  }
  // Mixed line ends, a blank line, spaces around a code and a repeated 11 are all accepted and
  // give just 11 and 12.
  std::ofstream(lista, std::ios::binary | std::ios::trunc) << "11\r\n12\n\n  11 \n";
  person.answerPath(lista);
  t.InserirLista();
  EXPECT_EQ(digitados("produto"), (std::vector<std::string>{"11", "12"}));
  t.ProximoTipoFornecedor();
  EXPECT_EQ(t.tipoFornecedor(), "CNPJ");
  // Digits alone must find the supplier stored with punctuation; the second search types the
  // punctuated form, and supplier 40 is still listed once.
  t.aba("fornecedor")->edtcd()->setText("11222333000181");
  t.FornecedorDigitado();
  t.ProximoTipoFornecedor();
  t.aba("fornecedor")->edtcd()->setText("11.222.333/0001-81");
  t.FornecedorDigitado();
  EXPECT_EQ(digitados("fornecedor"), std::vector<std::string>{"40"}) << "added once";
  EXPECT_EQ(t.tipoFornecedor(), "Código");
}

}  // namespace
}  // namespace orvane::stock::teste
