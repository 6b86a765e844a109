// The print form: a stored master-detail definition printed to PDF and read
// back, the file names, the outputs, the preview's copies, the coded-report
// registry and the refusals that print nothing.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/report/designer/model.h"
#include "platform/report/engine.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"

namespace orvane::reports {
namespace {

using reportstest::count;
using reportstest::pdfText;
using reportstest::recusa;
using reportstest::ReportsFixture;
namespace fs = std::filesystem;

// Two commands, each ended by +===+. The first lists the customers and fills frxDBDataset1; the
// second fills frxDBDataset2 with the titles of the customer being printed, through :cdcliente.
// "campo conexao" names the column the two share.
const char* kComandos =
    "campo conexao=cdcliente\n"
    "select cdcliente, nmcliente from cliente where cdempresa=1 order by cdcliente+===+\n"
    "select cdcliente, nuduplicata, vlduplicata from duplicata where cdempresa=1 and cdcliente=:cdcliente "
    "order by cdduplicata+===+";

// The detail band runs under its master and the footer closes each customer, so SUM covers one
// customer's titles and not the whole report. The bracketed names have to match the datasets and
// columns of kComandos; a name that matches nothing is refused instead of printing blank.
const char* kModelo = R"(report name="Titulos por cliente"
band pageheader Cabecalho height=8
  text Empresa x=0 y=0 w=190 h=6 bold value="[vNMEmpresa]"
band title Titulo height=16
  text TextoTitulo x=0 y=0 w=190 h=8 size=14 value="[vTitulo]"
  text Criterio x=0 y=8 w=190 h=6 value="[vCriterio]"
band master Cliente data=frxDBDataset1 height=7
  text Nome x=0 y=0 w=120 h=7 bold value="[frxDBDataset1.CDCLIENTE] - [frxDBDataset1.NMCLIENTE]"
band header Colunas height=5
  text ColTitulo x=10 y=0 w=40 h=5 bold value="Título"
  text ColValor x=60 y=0 w=30 h=5 bold align=right value="Valor"
band detail Duplicata data=frxDBDataset2 height=5
  text Numero x=10 y=0 w=40 h=5 value="[frxDBDataset2.NUDUPLICATA]"
  text Valor x=60 y=0 w=30 h=5 align=right value="[FormatFloat('###,##0.00', frxDBDataset2.VLDUPLICATA)]"
band footer Total height=12
  text Extenso x=10 y=0 w=180 h=12 stretch value="Total: [frExtenso(SUM(frxDBDataset2.VLDUPLICATA), true, 0)]"
band pagefooter Rodape height=6
  text Paginas x=0 y=0 w=190 h=6 align=right value="[Page] de [TotalPages]"
)";

class Print : public ReportsFixture {
 protected:
  // The amounts are chosen for their sums in words. Customer 1 gets titles 1001 to 1500 at 2 each,
  // which makes 1000 and enough rows for many pages. Customer 2 gets 1.5 + 1 = 2.5, which brings
  // in the cents.
  void SetUp() override {
    ReportsFixture::SetUp();
    cliente(1, "ANA PAULA");
    cliente(2, "BRUNO");
    for (int i = 1; i <= 500; ++i) titulo(1000 + i, 1, "2");
    titulo(3001, 2, "1.5");
    titulo(3002, 2, "1");
    definir(900, kComandos, kModelo);
  }
  // A complete request for definition 900. dspath and nucodigo together decide the PDF's place,
  // pasta/titulos.pdf, while dti and dtf turn into the criterion line under the title. Tests
  // change single fields of it to reach the other cases.
  TParamReport pedido(const std::string& saida) {
    TParamReport p;
    p.inicializar();
    p.cdreport = 900;
    p.dssaida = saida;
    p.dstitulo = "Títulos em aberto";
    p.dti = core::Date::fromCivil(2024, 3, 1);
    p.dtf = core::Date::fromCivil(2024, 3, 31);
    p.dspath = pasta.string();
    p.nucodigo = "titulos";
    return p;
  }
};

TEST_F(Print, AStoredMasterDetailDefinitionPrintsToPdf) {
  ASSERT_TRUE(TfrmPrint::print(pedido("pdf")));
  const fs::path arquivo = pasta / "titulos.pdf";
  ASSERT_TRUE(fs::exists(arquivo));
  const std::string t = pdfText(arquivo);
  EXPECT_NE(t.find("Títulos em aberto"), std::string::npos);
  EXPECT_NE(t.find("Data 01/03/2024 até 31/03/2024"), std::string::npos);
  EXPECT_NE(t.find(sessao->empresa.nmempresa), std::string::npos);
  EXPECT_NE(t.find("1 - ANA PAULA"), std::string::npos);
  EXPECT_NE(t.find("2 - BRUNO"), std::string::npos);
  // Numbers DP1001 to DP1500 hold "DP1" once each and DP3001 and DP3002 do not hold it, so the
  // count is exactly the titles of the first customer: no row lost or repeated at a page break.
  EXPECT_EQ(count(t, "DP1"), 500u);
  EXPECT_NE(t.find("DP1500"), std::string::npos);
  EXPECT_NE(t.find("DP3002"), std::string::npos);
  // 500 titles of 2 add up to 1000. The second total, 2.5, also shows that the sum starts again
  // for each customer; carried over, it would be 1002.5.
  EXPECT_NE(t.find("Total: Hum mil Reais"), std::string::npos);
  EXPECT_NE(t.find("Total: Dois Reais e cinquenta Centavos"), std::string::npos)
      << "the sum of the second customer: " << t.substr(t.rfind("Total:"), 200);
  // The extracted text separates pages with form feeds. When the last page ends with one too, the
  // feeds equal the pages; otherwise the last page has none and one is added.
  const std::size_t paginas = count(t, "\f") + (t.back() == '\f' ? 0 : 1);
  // 500 detail rows of 5 mm need 2.5 m of paper, so a short document here means that rows were
  // dropped or drawn over each other.
  ASSERT_GT(paginas, 5u);
  // The total is known when the layout has ended, yet page 1 must already show it. Looking at both
  // the first and the last page catches a total that was filled in with the count reached so far.
  EXPECT_NE(t.find("1 de " + std::to_string(paginas)), std::string::npos);
  EXPECT_NE(t.find(std::to_string(paginas) + " de " + std::to_string(paginas)), std::string::npos);
  // "Título" is also the start of "Títulos em aberto", so the report title adds one to this count.
  // The bound asks for about one heading a page and leaves room for a page without one.
  EXPECT_GE(count(t, "Título"), paginas - 1) << "the column headings on every page of the titles";
  // The title band belongs to the first page, unlike the page header and the column headings,
  // which come back on later pages.
  EXPECT_EQ(count(t, "Títulos em aberto"), 1u);
}

// With nucodigo empty the name comes from sqlwhere. The cases go from a plain number to one with
// path characters, first through gerar_arquivo_relatorio and then through print, which differ in
// the folder they write to.
TEST_F(Print, FileNamesOfThePdfOutput) {
  TParamReport p = pedido("PDF");
  p.nucodigo.clear();
  p.sqlwhere = "55";
  // The file of gerar_arquivo_relatorio: only the number, the conditions and
  // the output are taken, so the folder is the temporary one.
  EXPECT_EQ(TfrmPrint::gerar_arquivo_relatorio(p), (TfrmPrint::PastaTemporaria() / "55.pdf").string());
  // The temporary folder outlives the test, unlike pasta, so each file made there is removed by
  // hand; a leftover would satisfy a later fs::exists by itself.
  fs::remove(TfrmPrint::PastaTemporaria() / "55.pdf");
  p.dssaida = "printer";
  EXPECT_NE(recusa([&] { TfrmPrint::gerar_arquivo_relatorio(p); }).find("Nenhuma impressora"), std::string::npos);
  // The same request now goes through print, which honours dspath: the file lands in pasta, not in
  // the temporary folder.
  p.dssaida = "PDF";
  TfrmPrint::print(p);
  EXPECT_TRUE(fs::exists(pasta / "55.pdf")) << "the output kind compared in lower case";
  // Without dspath, print falls back to the temporary folder. From "../../x/ 77" the slashes and
  // the pairs of dots go and the space stays, which leaves "x 77"; the name cannot lead out of the
  // folder.
  p.dspath.clear();
  p.sqlwhere = "../../x/ 77";
  TfrmPrint::print(p);
  const fs::path temp = TfrmPrint::PastaTemporaria();
  EXPECT_TRUE(fs::exists(temp / "x 77.pdf")) << "path characters and .. are dropped";
  // Reports hold customers' data, so the folder must give the group no permission at all, neither
  // to read nor to list.
  EXPECT_EQ((fs::status(temp).permissions() & fs::perms::group_all), fs::perms::none);
  fs::remove(temp / "x 77.pdf");
  // A request built from scratch, with just the number, the output and the condition, to show that
  // gerar_arquivo_relatorio needs neither title, dates nor folder.
  TParamReport g;
  g.inicializar();
  g.cdreport = 900;
  g.dssaida = "pdf";
  g.sqlwhere = "gerado";
  EXPECT_EQ(TfrmPrint::gerar_arquivo_relatorio(g), (temp / "gerado.pdf").string());
  fs::remove(temp / "gerado.pdf");
  // An empty name gets a fixed one, so that no file is called just ".pdf". In the next case the
  // slash and the colon are dropped without a replacement, so "A/B:" closes up to "AB".
  EXPECT_EQ(TfrmPrint::NomeArquivo(""), "relatorio");
  EXPECT_EQ(TfrmPrint::NomeArquivo("EMPRESA A/B: 12"), "EMPRESA AB 12");
}

// Stands in for the preview window. It keeps the page count and a copy of the options instead of
// the references it is handed, so the test can read them after print has returned.
class Capturar : public platform::report::Previewer {
 public:
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions& o) override {
    paginas = d.pageCount();
    opcoes = o;
  }
  int paginas = 0;
  platform::report::PreviewOptions opcoes;
};

TEST_F(Print, ThePreviewAndThePrinterFollowTheDefinition) {
  // The last argument is the definition's number of copies. Three differs from the usual single
  // copy, so finding it in the preview options proves that it was carried from the stored
  // definition.
  definir(901, "select nmcliente from cliente order by cdcliente",
          "band master M data=frxDBDataset1 height=5\ntext N w=50 h=5 value=\"[frxDBDataset1.NMCLIENTE]\"\n", "V", 3);
  Capturar c;
  platform::report::setPreviewer(&c);
  TfrmPrint::print(901, "");
  // The previewer is a bare pointer to a local object, so it is taken out before the object goes
  // out of scope and before the printer cases below.
  platform::report::setPreviewer(nullptr);
  EXPECT_EQ(c.paginas, 1);
  EXPECT_EQ(c.opcoes.copies, 3) << "printing from the preview prints nucopia copies";
  // frmPrint points to the form while it works. It has to be null again after print, or later code
  // would take a finished form for a running one.
  EXPECT_EQ(frmPrint, nullptr);
  // "S" prints at once: this machine has no printer, and the print form says so.
  exec("update report set boimprimirdireto='S' where cdreport=901");
  EXPECT_NE(recusa([] { TfrmPrint::print(901, ""); }).find("Nenhuma impressora"), std::string::npos);
  EXPECT_EQ(frmPrint, nullptr) << "cleared on an exception too";
  TParamReport p = pedido("printer");
  p.cdreport = 901;
  EXPECT_NE(recusa([&] { TfrmPrint::print(p); }).find("Nenhuma impressora"), std::string::npos);
}

// A report of many pages shows each page in the progress window as it is
// laid out and as it is written, and the window is closed when the file is
// there; a preview takes over from a closed window.
TEST_F(Print, ALongReportShowsItsPagesInTheProgressWindow) {
  TfrmPrint::print(pedido("pdf"));
  const fs::path arquivo = pasta / "titulos.pdf";
  ASSERT_TRUE(fs::exists(arquivo));
  const std::size_t paginas = count(pdfText(arquivo), "\f");
  ASSERT_GT(paginas, 5u);
  auto vistas = person.progresses();
  // Layout and writing share one window; a second entry would mean that the writing step opened
  // its own.
  ASSERT_EQ(vistas.size(), 1u);
  EXPECT_EQ(vistas[0].title, "Títulos em aberto");
  // Each page counts twice, once laid out and once written: a report of 10 pages needs at least 20
  // updates.
  EXPECT_GE(vistas[0].updates, static_cast<int>(2 * paginas)) << "each page laid out and each written";
  EXPECT_TRUE(vistas[0].closed);

  class Olhar : public platform::report::Previewer {
   public:
    explicit Olhar(testkit::ScriptedInteraction& p) : pessoa(p) {}
    void preview(const platform::report::Document&, const platform::report::PreviewOptions&) override {
      // Looks at the progress windows at the moment the preview is called, since by the time print
      // returns an open one could have been closed. One open window is enough to set aberta, and
      // it stays set.
      for (const auto& v : pessoa.progresses()) aberta = aberta || !v.closed;
    }
    testkit::ScriptedInteraction& pessoa;
    bool aberta = false;
  } olhar(person);
  platform::report::setPreviewer(&olhar);
  TfrmPrint::print(pedido(""));
  platform::report::setPreviewer(nullptr);
  EXPECT_FALSE(olhar.aberta) << "the progress window left over the preview";
}

TEST_F(Print, CsvOfTheReportsMainDataset) {
  // The template has no data band, so the rows of the CSV can come from nowhere but the dataset.
  // The date column shows that values are written in the Brazilian form rather than the
  // database's.
  definir(902, "select nmcliente, cast('01.03.2024' as date) as dtemissao from cliente order by cdcliente", "band title T\n");
  // The answer is queued before print runs, because the question for the path comes up in the
  // middle of it. It has no extension, and the file is expected with .csv added.
  person.answerPath(pasta / "clientes");
  TParamReport p = pedido("csv");
  p.cdreport = 902;
  TfrmPrint::print(p);
  std::ifstream in(pasta / "clientes.csv", std::ios::binary);
  const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file opens with the UTF-8 byte order mark, separates fields with semicolons and ends each
  // line, the last one included, with CRLF. In the literal, \xBF ends at the N because N is no hex
  // digit; a header starting with A to F would be taken into the escape.
  EXPECT_EQ(csv, "\xEF\xBB\xBFNMCLIENTE;DTEMISSAO\r\nANA PAULA;01/03/2024\r\nBRUNO;01/03/2024\r\n");
  EXPECT_EQ(person.messages().back().text, "Exportação concluída.");
}

// Each refusal has its own message, and the order matters: a case first mends what stopped the one
// before it, so that the next fault is the one reported. The PDF requests all point to pasta,
// which the last check wants empty.
TEST_F(Print, MissingDefinitionsBadTemplatesAndStatementsPrintNothing) {
  EXPECT_EQ(recusa([] { TfrmPrint::print(4040, ""); }),
            "Relatório não encontrado no banco de dados (Código 4040).\r\nÉ necessário atualizar o Sistema.");
  // A sound definition whose query finds no customer 99: an empty result is refused with a message
  // instead of giving an empty PDF.
  definir(903, "select nmcliente from cliente where cdcliente=99",
          "band master M data=frxDBDataset1 height=5\ntext N w=50 h=5 value=\"[frxDBDataset1.NMCLIENTE]\"\n");
  TParamReport p = pedido("pdf");
  p.cdreport = 903;
  EXPECT_EQ(recusa([&] { TfrmPrint::print(p); }), "Não existem Registros para este Relatório.");
  // The query now returns both customers, so the failures below come from the templates and no
  // longer from missing records.
  exec("update report set dsrelatorio='select nmcliente from cliente' where cdreport=903");
  // Three faults in turn: a field the query does not return, a dataset with no command behind it,
  // and a band kind that does not exist. Each message must carry the report's number and the
  // offending name, which is what a person needs to find the mistake.
  for (const std::string& modelo :
       {std::string("band master M data=frxDBDataset1\ntext N value=\"[frxDBDataset1.NMFORNECEDOR]\"\n"),
        std::string("band master M data=frxDBDataset7\n"), std::string("band mestre M\n")}) {
    exec("update report set dsscript=:s where cdreport=903", {{"s", modelo}});
    const std::string erro = recusa([&] { TfrmPrint::print(p); });
    EXPECT_NE(erro.find("relatório 903"), std::string::npos) << erro;
    EXPECT_TRUE(erro.find("NMFORNECEDOR") != std::string::npos || erro.find("frxDBDataset7") != std::string::npos ||
                erro.find("mestre") != std::string::npos)
        << erro;
  }
  // A query the database refuses is told in the person's words, not the database's.
  exec("update report set dsrelatorio='select itlote.dtvalidade from cliente :WHERE' where cdreport=903");
  EXPECT_EQ(recusa([&] { TfrmPrint::print(p); }),
            "Não foi possível montar o relatório 903: o banco de dados recusou a consulta da sua definição com o "
            "filtro desta tela. Revise a definição do relatório ou escolha outro.");
  // A stored command that is not a query is refused before it reaches the database. The count of 2
  // below proves it, since a delete that had run would leave no customers.
  exec("update report set dsrelatorio='delete from cliente', dsscript='band title T' where cdreport=903");
  EXPECT_NE(recusa([&] { TfrmPrint::print(p); }).find("só pode executar consultas"), std::string::npos);
  EXPECT_EQ(getInt("select count(*) from cliente"), 2);
  EXPECT_TRUE(fs::is_empty(pasta)) << "no file was written";
}

TEST_F(Print, CodedReportsAndTheirReworkByNumber) {
  // A coded step replaces the stored commands (which would be refused here).
  definir(9001, "delete from cliente", "band master M data=frxDBDataset1 height=5\ntext N w=50 h=5 value=\"[frxDBDataset1.X]\"\n");
  // The step takes the place of the commands: it gives the form's in-memory table a field, opens
  // it, appends one row and points dbd[0] to it, which the template reads as frxDBDataset1. The
  // fields have to be defined before the table is opened. The table belongs to the form, so the
  // pointer holds for as long as the form prints.
  TRelatoriosCodificados::registrar(9001, [](TfrmPrint& f) {
    f.fmtbl.m.defineFields({platform::db::FieldDef::text("X", 10)});
    f.fmtbl.m.open();
    f.fmtbl.m.appendValues({std::string("CODIFICADO")});
    f.dbd[0] = &f.fmtbl.m;
  });
  int retrabalhos = 0;
  // The rework is registered apart from the step and counted here, so the test can tell one run
  // from none and from two.
  TRelatoriosCodificados::registrarRetrabalho(9001, [&](TfrmPrint&) { ++retrabalhos; });
  TParamReport p = pedido("pdf");
  p.cdreport = 9001;
  TfrmPrint::print(p);
  EXPECT_NE(pdfText(pasta / "titulos.pdf").find("CODIFICADO"), std::string::npos);
  EXPECT_EQ(retrabalhos, 1);
  // A user report of the same number runs its own commands, without rework.
  exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, nmreportuser, dsrelatorio, dsscript) values "
       "(1, 9001, 1, 'MEU', 'select nmcliente as x from cliente', :s)",
       {{"s", std::string("band master M data=frxDBDataset1 height=5\ntext N w=50 h=5 value=\"[frxDBDataset1.X]\"\n")}});
  // Tabela picks the table the definition is read from. Number 9001 now exists in both, and
  // neither the coded step nor its rework may be applied to the user's report.
  p.Tabela = TipoTabela::ttReportUser;
  TfrmPrint::print(p);
  // The same file name is written again, so finding the customer here shows that the second print
  // replaced the first one's content.
  EXPECT_NE(pdfText(pasta / "titulos.pdf").find("ANA PAULA"), std::string::npos);
  EXPECT_EQ(retrabalhos, 1);
}

// The book covers March 2024. Revenue goes by the invoice's issue date and is taken once however
// many titles it has, while an invoice issued earlier but settled inside the period is listed
// apart. Each invoice below stands for one of these cases.
TEST_F(Print, Report425SumsTheBooksPeriodCountingEachInvoiceOnce) {
  // Invoices written into the book's period after it: a company that does not lock its booked months.
  exec("update empresa set bolivrofiscal='N' where cdempresa=1");
  exec("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal) values (1, 10, :i, :f)",
       {{"i", core::Date::fromCivil(2024, 3, 1)}, {"f", core::Date::fromCivil(2024, 3, 31)}});
  exec("insert into lp1aativopiscofins (cdempresa, cdlp1aativopiscofins, cdlp1a, vlpis, vlcofins) values (1, 1, 10, 3, 4)");
  // Writes one invoice numbered 100 + cd, so invoice 2 is printed as 102. It lifts the company's
  // book lock for the insert and puts it back, so the report itself runs with the lock on.
  auto saida = [&](int cd, int mes, int dia, int produto, int servico, const char* retencao, int pis) {
    const core::Date emissao = core::Date::fromCivil(2024, mes, dia);
    // Typed before the book closed the month.
    exec("update empresa set bolivrofiscal='N' where cdempresa=1");
    exec("insert into saida (cdempresa, cdsaida, nusaida, dtemissao, dtsaida, vlproduto, vlservico, boretencaopis, "
         "vlpis, vlcofins) values (1, :c, :n, :d, :d, :p, :s, :r, :v, 0)",
         {{"c", cd}, {"n", 100 + cd}, {"d", emissao}, {"p", produto}, {"s", servico},
          {"r", std::string(retencao)}, {"v", pis}});
    exec("update empresa set bolivrofiscal='S' where cdempresa=1");
  };
  auto duplicata = [&](int cd, int cdsaida, int mes, int dia) {
    // The settlement date as settlements would leave it, under the balance service's mark.
    testkit::comMarcaDeSaldos(conn, "insert into duplicata (cdempresa, cdduplicata, cdsaida, dtbaixa) values (1, :c, :s, :b)",
                              {{"c", cd}, {"s", cdsaida}, {"b", core::Date::fromCivil(2024, mes, dia)}});
  };
  saida(1, 3, 5, 100, 0, "N", 0);
  // Both titles are settled after March, in April and May, yet invoice 1 still counts towards
  // March's total, and counts 100 rather than 200.
  duplicata(1, 1, 4, 10);
  duplicata(2, 1, 5, 10);  // a second title of the same invoice
  saida(2, 3, 10, 50, 50, "S", 2);
  duplicata(3, 2, 3, 20);
  saida(3, 3, 11, 999, 0, "N", 0);  // no title: left out
  saida(4, 2, 10, 0, 0, "S", 1);
  duplicata(4, 4, 3, 15);
  // Cancelled, denied or voided: no revenue and nothing withheld, whatever its titles.
  for (int cd : {5, 6, 7, 8}) {
    // Invoices 5, 6 and 7 are issued in March and 8 in February, so the exclusion is tried on both
    // lists. The codes run from "02" for 5 to "05" for 8. If one slipped through, its 700 or its
    // number would show.
    saida(cd, cd == 8 ? 2 : 3, 12, 700, 0, "S", 9);
    duplicata(cd, cd, 3, 25);
    // saida() has just put the lock back, so it is lifted again for the change of status.
    exec("update empresa set bolivrofiscal='N' where cdempresa=1");
    exec("update saida set nustdocumento=:s where cdempresa=1 and cdsaida=:c",
         {{"s", "0" + std::to_string(cd - 3)}, {"c", cd}});
    exec("update empresa set bolivrofiscal='S' where cdempresa=1");
  }
  exec("delete from report where cdreport=425");  // the shipped layout gives way to this one
  // This layout prints the figures to be checked as plain words and numbers: the totals from
  // dataset 1, the assets' credit from 2, the invoices with tax withheld from 4 and those issued
  // before the period from 5.
  definir(425, "", R"(band title T height=40
  text Total x=0 y=0 w=190 h=6 value="Total [FormatFloat('0.00', frxDBDataset1.VLTOTAL)] PIS [FormatFloat('0.00', frxDBDataset1.VLPIS)] COFINS [FormatFloat('0.00', frxDBDataset1.VLCOFINS)]"
  text Ativo x=0 y=6 w=190 h=6 value="Ativo [frxDBDataset2.VLPIS]/[frxDBDataset2.VLCOFINS]"
band master Retido data=frxDBDataset4 height=6
  text Nota x=0 y=0 w=190 h=6 value="Retido [frxDBDataset4.NUSAIDA] [frxDBDataset4.VLPISRET]"
band master Anterior data=frxDBDataset5 height=6
  text NotaAnterior x=0 y=0 w=190 h=6 value="Anterior [frxDBDataset5.NUSAIDA]"
)");
  TParamReport p = pedido("pdf");
  p.cdreport = 425;
  // For this report the condition is just the book's code, the cdlp1a inserted above, and not a
  // WHERE clause.
  p.sqlwhere = "10";
  ASSERT_TRUE(TfrmPrint::print(p));
  const std::string t = pdfText(pasta / "titulos.pdf");
  // 100 of invoice 1 plus 50 + 50 of invoice 2 make 200. The taxes are 1.65% and 7.6% of that,
  // 3.30 and 15.20; the 2 withheld on invoice 2 is listed below and not taken off here.
  EXPECT_NE(t.find("Total 200,00 PIS 3,30 COFINS 15,20"), std::string::npos) << t;
  EXPECT_NE(t.find("Ativo 3/4"), std::string::npos) << t;
  EXPECT_NE(t.find("Retido 102 2"), std::string::npos) << t;
  EXPECT_EQ(t.find("Retido 104"), std::string::npos) << "issued before the period";
  EXPECT_NE(t.find("Anterior 104"), std::string::npos) << t;
  for (const char* fora : {"Retido 105", "Retido 106", "Retido 107", "Anterior 108"})
    EXPECT_EQ(t.find(fora), std::string::npos) << fora;
  p.sqlwhere = "99";
  EXPECT_EQ(recusa([&] { TfrmPrint::print(p); }), "Livro fiscal 99 não encontrado.");
}

}  // namespace
}  // namespace orvane::reports

namespace orvane::reports {
namespace {

// Every caption the program's printed reports show as written (no [expression])
// fits its box in its own letters: a wider one is cut at its box or drawn over
// the caption beside it.
TEST(Modelos, EveryFixedCaptionFitsItsBox) {
  namespace designer = platform::report::designer;
  // The templates are read from the source tree, so the environment has to say where it is. A
  // listed folder that does not exist makes the iterator throw, which fails the test rather than
  // skipping the folder.
  const char* fonte = std::getenv("ORVANE_SOURCE_DIR");
  ASSERT_NE(fonte, nullptr);
  std::string largos;
  bool algum = false;
  for (const char* pasta : {"reports", "fiscal", "accounting", "sped", "sales", "production", "masterdata", "purchasing",
                            "receipts", "finance", "invoicing", "services", "stock", "transport", "messaging"})
    for (const auto& e : fs::recursive_directory_iterator(fs::path(fonte) / pasta)) {
      if (e.path().extension() != ".rpt") continue;
      algum = true;
      std::ifstream in(e.path(), std::ios::binary);
      const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // A file may hold several templates, one after the other, each ended by a line "+===+".
      std::vector<designer::Model> modelos;
      std::string parte, linha;
      std::istringstream linhas(texto);
      while (std::getline(linhas, linha)) {
        // getline drops the line feed but keeps a carriage return, so files with either line
        // ending are split at the same place.
        if (linha == "+===+" || linha == "+===+\r") {
          modelos.push_back(designer::Model::parse(parte, e.path().string()));
          parte.clear();
        } else {
          parte += linha + "\n";
        }
      }
      // What follows the last separator is a template as well when it holds more than blank lines:
      // a file with a single template needs no "+===+", and a trailing line break does not become
      // an empty model.
      if (parte.find_first_not_of(" \r\n") != std::string::npos)
        modelos.push_back(designer::Model::parse(parte, e.path().string()));
      for (const designer::Model& m : modelos)
      for (const designer::Band& b : m.bands)
        for (const designer::Element* x : b.elements()) {
          // Left out are the texts whose box or letters adapt (wrap, stretch, shrink) and those
          // with an expression, whose width depends on the data.
          if (x->kind != designer::ElementKind::Text || x->wrap || x->stretch || x->shrink || x->value.empty() ||
              x->value.find('[') != std::string::npos)
            continue;
          // Letters a hundred times their size in points, so the width reads in points.
          QFont f(QString::fromStdString(x->family));
          f.setBold(x->bold);
          f.setItalic(x->italic);
          // Pixel sizes are whole numbers, so measuring at a hundred times the size keeps
          // fractions such as 7.5 (750) and makes rounding negligible. An advance of 14400 is then
          // 144 points, and 144 / 72 * 25.4 = 50.8 mm.
          f.setPixelSize(static_cast<int>(x->size * 100 + 0.5));
          const double mm = QFontMetricsF(f).horizontalAdvance(QString::fromStdString(x->value)) / 100.0 * 25.4 / 72;
          // The 0.2 mm absorb small differences in measuring. The misfits are collected instead of
          // failing one by one, so a single run lists them with the width needed and the width
          // given.
          if (mm > x->w + 0.2)
            largos += fs::relative(e.path(), fonte).string() + " " + x->name + " \"" + x->value + "\" precisa de " +
                      std::to_string(mm) + " mm e tem " + std::to_string(x->w) + "\n";
        }
    }
  // Without this check a wrong folder or extension would find no template and the test would pass
  // having measured nothing.
  EXPECT_TRUE(algum);
  EXPECT_EQ(largos, "");
}

}  // namespace
}  // namespace orvane::reports
