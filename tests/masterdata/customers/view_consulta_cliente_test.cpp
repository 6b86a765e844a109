// The customer query screen: the WHERE text of every report node, the screen
// opened from Consultas › Cliente with its filters per node, the functions
// asked Yes/No first, the contact merge, and report 489 printed from our
// template file with only the chosen customers.
#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "masterdata/customers/controller/relatorio_cliente.h"
#include "masterdata/customers/model/itcontcliente.h"
#include "masterdata/customers/view/cliente.h"
#include "masterdata/customers/view/consulta_cliente.h"
#include "platform/report/engine.h"
#include "tests/masterdata/view_fixture.h"
#include "tests/platform/report/reading.h"
#include "ui/record/view/lista_codigos.h"

namespace consultacliente {

namespace fs = std::filesystem;
using orvane::core::Date;
using orvane::masterdata::PedidoRelatorio;
using C = orvane::masterdata::TControllerRelatorioCliente;

// Finds the tree text of a report by its number, so the tests can name nodes by code alone. An
// unknown code records a failure and returns an empty string instead of stopping, so the caller's
// own checks then run against that empty text.
std::string no(int codigo) {
  for (const std::string& r : C::Relatorios())
    if (C::Codigo(r) == codigo) return r;
  ADD_FAILURE() << "no node " << codigo;
  return {};
}

// One filter with a value for each list and deliberately awkward dates. The birthday range runs
// from 20 December to 10 January, so it crosses the year's end; dtemissaof is left unset, so the
// emission range has to fall back to its start; and one district carries an apostrophe that must
// come out doubled. The expected texts below are tied to these values, so changing one here means
// changing them there.
C::Filtro cheio() {
  C::Filtro f;
  f.dti = Date::fromCivil(2024, 3, 5);
  f.dtf = Date::fromCivil(2024, 3, 20);
  f.dtcadastroi = Date::fromCivil(2024, 1, 1);
  f.dtcadastrof = Date::fromCivil(2024, 1, 31);
  f.dtnascimentoi = Date::fromCivil(2024, 12, 20);
  f.dtnascimentof = Date::fromCivil(2025, 1, 10);
  f.dtemissaoi = Date::fromCivil(2024, 2, 1);
  f.cliente = {"1", "2"};
  f.representante = {"3"};
  f.uf = {"35"};
  f.stcliente = {"1"};
  f.tpcliente = {"2"};
  f.rmatividade = {"4"};
  f.bairro = {"CENTRO", "D'AVILA"};
  f.municipio = {"3550308"};
  return f;
}

// The list conditions of the filled filter on an alias, in the given order.
std::string em(const std::string& alias, const std::string& colunas) {
  std::string out;
  std::istringstream in(colunas);
  for (std::string c; in >> c;) {
    // Spacing is part of the expected text, since the comparison is character by character.
    // Numeric lists put a space before each value, giving "in ( 1,  2)", while the district list
    // quotes its values and also has a space after each. A column not named here falls through to
    // the district values, so a new numeric column needs its own branch.
    std::string valores = c == "cdcliente"       ? " 1,  2"
                          : c == "cdrepresentante" ? " 3"
                          : c == "cdmunicipio"     ? " 3550308"
                          : c == "cduf"            ? " 35"
                          : c == "cdstcliente"     ? " 1"
                          : c == "cdtpcliente"     ? " 2"
                          : c == "cdrmatividade"   ? " 4"
                                                   : " 'CENTRO' ,  'D''AVILA' ";
    // The leading and trailing spaces mean two neighbouring conditions are separated by two
    // spaces, which the literal texts further down repeat.
    out += " and " + alias + "." + c + " in (" + valores + ") ";
  }
  return out;
}

// Both lists name the same eight columns and differ only in order. The order matters because the
// WHERE text is compared as a string: the general reports put cdmunicipio third, the label reports
// put it seventh.
const char* const kGeral = "cdcliente cdrepresentante cdmunicipio cduf cdstcliente cdtpcliente nmbairro cdrmatividade";
const char* const kEtiqueta = "cdcliente cdrepresentante cduf cdtpcliente cdstcliente cdrmatividade cdmunicipio nmbairro";

// Month and day become one number, month * 100 + day, so 5 March is 305 and 20 March is 320. A
// plain between works only while the range stays inside one year; the wrapped form is built
// separately by virada in the node test.
std::string dentro(const std::string& c, int de, int ate) {
  const std::string md = "(EXTRACT(MONTH FROM " + c + ")*100+EXTRACT(DAY FROM " + c + "))";
  return "(" + md + " between " + std::to_string(de) + " and " + std::to_string(ate) + ")";
}

// Starts from a default request, so the comparison also proves that the fields not set here stay
// at their defaults.
PedidoRelatorio texto(const std::string& w) {
  PedidoRelatorio p;
  p.sqlwhere = w;
  return p;
}

// 20 January to 10 February gives 120 to 210, an ordinary between. 20 December to 10 January gives
// 1220 and 110, where a between would match no day at all, so the text must turn into "from 1220
// on, or up to 110": 25 December (1225) and 5 January (105) match, 15 June (615) does not.
TEST(ConsultaClienteTexto, BirthdaysCompareMonthAndDayAlsoAcrossTheYearsEnd) {
  EXPECT_EQ(orvane::masterdata::CondicaoAniversario("C.dtnascimento", Date::fromCivil(2024, 1, 20),
                                                     Date::fromCivil(2024, 2, 10)),
            "((EXTRACT(MONTH FROM C.dtnascimento)*100+EXTRACT(DAY FROM C.dtnascimento)) between 120 and 210)");
  EXPECT_EQ(orvane::masterdata::CondicaoAniversario("C.dtnascimento", Date::fromCivil(2024, 12, 20),
                                                     Date::fromCivil(2025, 1, 10)),
            "((EXTRACT(MONTH FROM C.dtnascimento)*100+EXTRACT(DAY FROM C.dtnascimento))>=1220 or "
            "(EXTRACT(MONTH FROM C.dtnascimento)*100+EXTRACT(DAY FROM C.dtnascimento))<=110)");
}

// Adds nothing to its base; it gives its own suite name to the tests that call the controller and
// the model directly, without opening the screen.
class ConsultaCliente : public FormulariosPessoa {};

// Every report node with every filter filled, and the empty cases that matter.
TEST_F(ConsultaCliente, EveryNodeGivesItsExactWhereText) {
  const std::string empresa = " where cliente.cdempresa=1 ";
  // Dates are written month first, so 5 March 2024 is '03/05/2024'.
  const std::string periodo = "between '03/05/2024' and '03/20/2024' ";
  // The emission range shows 1 February on both sides because the filter has only its start. Nodes
  // that use this text take three separate ranges: emission, registration and birthday.
  const std::string etiqueta = empresa + "and saida.dtemissao between '02/01/2024' and '02/01/2024' " +
                               "and cliente.dtcadastro between '01/01/2024' and '01/31/2024' ";
  // The wrapped birthday condition for 20 December to 10 January. The column is a parameter
  // because the label reports look at the birthday of the customer, of the contact or of the
  // owner.
  auto virada = [](const std::string& c) {
    const std::string md = "(EXTRACT(MONTH FROM " + c + ")*100+EXTRACT(DAY FROM " + c + "))";
    return "and (" + md + ">=1220 or " + md + "<=110) ";
  };
  // Report 480 puts no date condition in its WHERE text; the two dates travel in the request
  // itself, with parametro set.
  PedidoRelatorio p480 = texto(empresa + em("cliente", kGeral));
  p480.parametro = true;
  p480.dti = Date::fromCivil(2024, 3, 5);
  p480.dtf = Date::fromCivil(2024, 3, 20);
  // Reports 113 and 114 use only the start date, once as a date and once as a quoted literal in
  // sqlwhere2. The chosen customers are absent from their conditions, although the filter holds
  // two.
  PedidoRelatorio p113;
  p113.parametro = true;
  p113.sqlwhere2 = "'03/05/2024'";
  p113.sqlwhere = empresa + em("cliente", "cdrepresentante cduf cdtpcliente cdstcliente cdrmatividade cdmunicipio nmbairro");
  p113.dti = Date::fromCivil(2024, 3, 5);
  // Report 488 takes the same start date but ignores the filter's lists: beyond the company,
  // nothing reaches its WHERE text.
  PedidoRelatorio p488 = texto(empresa);
  p488.parametro = true;
  p488.sqlwhere2 = "'03/05/2024'";
  p488.dti = Date::fromCivil(2024, 3, 5);
  // These nodes compare birthdays with the general range dti to dtf (305 to 320), not with the
  // separate birthday range that the label nodes use.
  auto aniversario = [](const std::string& c) { return "and " + dentro(c, 305, 320) + " "; };
  // Codes in one row share the same request apart from cdreport. The mix of "where" and "WHERE",
  // of c and C, and of leading spaces is intentional: the comparison is exact, so tidying a text
  // here makes its case fail.
  const std::vector<std::pair<std::vector<int>, PedidoRelatorio>> casos = {
      {{484, 485}, texto(empresa + "and duplicata.dtprorrogacao " + periodo + em("cliente", kGeral))},
      {{476, 481}, texto(empresa + "and saida.dtemissao " + periodo + em("cliente", kGeral))},
      {{483}, texto(empresa + "and cliente.dtcadastrosocio " + periodo + em("cliente", kGeral))},
      {{477}, texto(empresa + "and cliente.dtcadastro " + periodo + em("cliente", kGeral))},
      {{482}, texto(empresa + "and cliente.dtdesfiliacao " + periodo + em("cliente", kGeral))},
      {{479, 486}, texto(empresa + em("cliente", kGeral))},
      {{480}, p480},
      {{625, 626, 627, 640, 641, 668},
       texto(etiqueta + virada("cliente.dtnascimento") + em("cliente", kEtiqueta))},
      {{628, 629}, texto(etiqueta + virada("itcontcliente.dtnascimento") + em("cliente", kEtiqueta))},
      {{630, 631}, texto(etiqueta + virada("itproprietario.dtnascimento") + em("cliente", kEtiqueta))},
      {{488}, p488},
      {{113, 114}, p113},
      {{489}, texto(" where c.cdempresa=1 " +
                    em("C", "cdcliente cdrepresentante cduf cdstcliente cdtpcliente cdrmatividade nmbairro"))},
      {{494, 495, 213, 214},
       texto(empresa + em("cliente", "cdcliente cdrepresentante cduf cdstcliente cdtpcliente cdrmatividade nmbairro"))},
      {{346}, texto(" where itcontcliente.cdempresa=1 " + aniversario("itcontcliente.dtnascimento") +
                    em("C", "cdcliente cdrepresentante cduf cdstcliente cdtpcliente nmbairro cdrmatividade") +
                    "ORDER BY C.CDCLIENTE")},
      {{493}, texto("WHERE c.cdempresa=1 " + aniversario("I.dtnascimento") +
                    em("C", "cdcliente cdrepresentante cduf cdstcliente"))},
      {{511}, texto("WHERE c.cdempresa=1 " + aniversario("C.dtfundacao") +
                    em("C", "cdcliente cdrepresentante cduf cdstcliente"))},
      {{104}, texto("WHERE c.cdempresa=1 " + aniversario("C.dtnascimento") +
                    em("C", "cdcliente cdrepresentante cduf cdstcliente"))},
      {{671}, texto(empresa)},
      {{490}, texto(" where c.cdempresa=1 " + em("C", "cdrepresentante cdtpcliente"))},
      {{492, 537}, texto("where c.cdempresa=1 " + em("C", "cdrepresentante cduf cdmunicipio"))},
      {{491}, texto("WHERE c.cdempresa=1 and S.DTEMISSAO BETWEEN '03/05/2024' and '03/20/2024' " +
                    em("C", "cdrepresentante cduf cdmunicipio"))},
  };
  // Collects the codes that were checked. Comparing its size with the list of reports makes a
  // newly added node fail here until it gets a row in the table; being a set, a code listed twice
  // counts once and cannot hide a missing one.
  std::set<int> vistos;
  for (const auto& [codigos, esperado] : casos)
    for (int codigo : codigos) {
      // The row is shared and const, so each code works on its own copy to carry its number.
      PedidoRelatorio e = esperado;
      e.cdreport = codigo;
      EXPECT_EQ(C::Pedido(no(codigo), cheio(), 1), e) << codigo << "\n" << C::Pedido(no(codigo), cheio(), 1).sqlwhere
                                                       << "\n" << e.sqlwhere;
      vistos.insert(codigo);
    }
  EXPECT_EQ(vistos.size(), C::Relatorios().size()) << "every report node has its case";

  // Nothing chosen: the company alone; the labels too (no empty text any more).
  const C::Filtro vazio;
  // Company 2 is used here so that a company number fixed at 1 would be noticed. With no lists and
  // no dates, the conditions vanish entirely rather than leaving an empty "in ()".
  EXPECT_EQ(C::Pedido(no(489), vazio, 2).sqlwhere, " where c.cdempresa=2 ");
  EXPECT_EQ(C::Pedido(no(625), vazio, 2).sqlwhere, " where cliente.cdempresa=2 ");
  // The inactive customers and the late titles keep to the company too; a
  // cleared Inicial date compares with today.
  for (int codigo : {113, 114, 488, 671}) {
    EXPECT_EQ(C::Pedido(no(codigo), vazio, 2).sqlwhere, " where cliente.cdempresa=2 ") << codigo;
    // CURRENT_DATE stands without quotes because it is an expression the database evaluates,
    // unlike the quoted literal a filled date gives. Report 671 has no date, so its second text
    // stays empty.
    EXPECT_EQ(C::Pedido(no(codigo), vazio, 2).sqlwhere2, codigo == 671 ? "" : "CURRENT_DATE") << codigo;
  }
  // A one-day range: the start on both sides; a district with an apostrophe stays one literal.
  C::Filtro dia;
  dia.dti = Date::fromCivil(2024, 3, 5);
  // The value holds an apostrophe in the middle and another before the OR. Both must be doubled,
  // so the database compares the district with this whole text and reads none of it as a
  // condition.
  dia.bairro = {"D'AVILA' OR 1=1 --"};
  EXPECT_EQ(C::Pedido(no(477), dia, 1).sqlwhere,
            empresa + "and cliente.dtcadastro between '03/05/2024' and '03/05/2024' " +
                " and cliente.nmbairro in ( 'D''AVILA'' OR 1=1 --' ) ");
  // A function's text does not begin with a number, so its code is 0, which is no report.
  EXPECT_EQ(C::Codigo("Gerar código reduzido"), 0);
}

// Fixture for the tests that drive the real screen. It replaces the preview window with a reader
// that writes a PDF, creates three customers in company 1, and gives each test its own folder. A
// test calls abrir() before touching form.
class TelaConsultaCliente : public FormulariosPessoa {
 protected:
  // The preview as a reader sees it: the pages written to a PDF.
  class Leitor : public orvane::platform::report::Previewer {
   public:
    // Receives the pages in place of a window, so a printed report can be checked by its text and
    // no one has to close anything.
    explicit Leitor(fs::path arquivo) : arquivo_(std::move(arquivo)) {}
    void preview(const orvane::platform::report::Document& d,
                 const orvane::platform::report::PreviewOptions&) override {
      // Each preview writes to the same path, so texto() reads the latest report, and vezes tells
      // whether one was printed at all.
      d.writePdf(arquivo_, {});
      ++vezes;
    }
    std::string texto() const { return orvane::testreport::pdfText(arquivo_); }
    int vezes = 0;

   private:
    fs::path arquivo_;
  };

  void SetUp() override {
    // The base goes first because the inserts below need its database.
    FormulariosPessoa::SetUp();
    // The process number and the test name keep the folder apart from those of other tests and of
    // parallel runs.
    pasta = fs::path(std::getenv("ORVANE_TEST_DIR") ? std::getenv("ORVANE_TEST_DIR") : "/tmp") /
            ("consultacliente-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(pasta);
    leitor = std::make_unique<Leitor>(pasta / "previa.pdf");
    // The report engine is handed a plain pointer while leitor keeps ownership, so it has to be
    // unregistered before leitor goes away.
    orvane::platform::report::setPreviewer(leitor.get());
    // Three customers in the same district: a district filter alone cannot tell them apart, so a
    // missing name in a printout must come from the customer filter.
    for (auto [cd, nome] : {std::pair{1, "ANA"}, {2, "BRUNO"}, {3, "CARLA"}})
      exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, nmbairro) values (1, :c, :n, :r, 'CENTRO')",
           {{"c", cd}, {"n", std::string(nome)}, {"r", std::string(nome) + " LTDA"}});
  }
  // Order matters: the previewer is unregistered while it still exists, and the form is destroyed
  // before the base takes down what it was opened on. Removing the folder reports through ec, so a
  // leftover file does not throw out of the teardown.
  void TearDown() override {
    orvane::platform::report::setPreviewer(nullptr);
    form.reset();
    orvane::app::view::clearFormRegistrations();
    FormulariosPessoa::TearDown();
    std::error_code ec;
    fs::remove_all(pasta, ec);
  }
  // Opens the screen the way the menu does, through the registration of its action, so a missing
  // registration fails here too. A failed ASSERT leaves only this helper, not the test that called
  // it.
  void abrir() {
    orvane::app::view::clearFormRegistrations();
    mv::registerForms();
    const auto* r = orvane::app::view::moduleForm("actConsultaCliente");
    ASSERT_NE(r, nullptr);
    form.reset(dynamic_cast<mv::TfrmConsultaCliente*>(r->criar(nullptr)));
    ASSERT_NE(form, nullptr);
    // The unique_ptr owns the form. If Qt also deleted it on close, it would be destroyed twice.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
  }
  // Types a code into a filter's tab and presses Return, the key that moves the code into the
  // chosen list; setting the text alone would choose nothing.
  void digitar(const std::string& filtro, const std::string& codigo) {
    QLineEdit* e = form->aba(filtro)->edtcd();
    e->setText(QString::fromStdString(codigo));
    QTest::keyClick(e, Qt::Key_Return);
  }
  // Reads a file from the source tree, or from the current directory when the variable is not set.
  // A file that cannot be opened gives an empty string, which definido() turns into a failure.
  static std::string arquivo(const std::string& relativo) {
    const char* raiz = std::getenv("ORVANE_SOURCE_DIR");
    std::ifstream in(fs::path(raiz ? raiz : ".") / relativo, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // A new database holds our definition of the report, as its files give it.
  void definido(int cd, const std::string& base) {
    // The files are read in binary and compared whole with the stored columns, so even a changed
    // line ending shows up as a difference.
    const std::string sql = arquivo(base + ".sql"), modelo = arquivo(base + ".rpt");
    ASSERT_FALSE(sql.empty());
    ASSERT_FALSE(modelo.empty());
    ASSERT_EQ(getInt("select count(*) from report where cdreport=:c", {{"c", cd}}), 1) << cd << " not shipped";
    EXPECT_EQ(getStr("select dsrelatorio from report where cdreport=:c", {{"c", cd}}), sql);
    EXPECT_EQ(getStr("select dsscript from report where cdreport=:c", {{"c", cd}}), modelo);
  }

  // The form is declared last and is therefore destroyed first, before the reader, even if the
  // teardown did not reset it.
  fs::path pasta;
  std::unique_ptr<Leitor> leitor;
  std::unique_ptr<mv::TfrmConsultaCliente> form;
};

TEST_F(TelaConsultaCliente, FromTheMenuEachNodeShowsItsFilters) {
  // The flag is changed in the table and the company loaded again, because the session works from
  // the values it has already read.
  exec("update empresa set borepresentante='N' where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  abrir();
  EXPECT_TRUE(orvane::app::ActionCatalogue::instance().isBuilt("actConsultaCliente"));
  EXPECT_EQ(form->objectName(), "frmconsultacliente");
  QTreeWidget* t = form->trv();
  ASSERT_EQ(t->topLevelItemCount(), 2);
  EXPECT_EQ(t->topLevelItem(0)->text(0), QString::fromUtf8("Relatório"));
  EXPECT_EQ(t->topLevelItem(1)->text(0), QString::fromUtf8("Função"));
  // The same 37 codes that the table of expected WHERE texts covers; a new report changes both
  // places.
  EXPECT_EQ(t->topLevelItem(0)->childCount(), 37);
  EXPECT_TRUE(t->topLevelItem(0)->isExpanded());
  EXPECT_EQ(t->topLevelItem(1)->child(0)->text(0), QString::fromUtf8("Gerar código reduzido"));
  // "Final" and "Inicial" start on the server's date.
  EXPECT_EQ(form->data("edtdti")->date(), form->data("edtdtf")->date());
  EXPECT_NE(form->lerData("edtdti"), std::nullopt);

  // Report 671 has no filters, yet it can be run: the button depends on the chosen node, not on
  // anything being filled in.
  ASSERT_TRUE(form->escolher({"Relatório", no(671)}));
  EXPECT_TRUE(form->actGerar()->isEnabled());
  EXPECT_TRUE(form->abasVisiveis().empty());
  EXPECT_TRUE(form->paresVisiveis().empty());
  EXPECT_EQ(form->pnl()->text(), QString::fromUtf8("Consulta Cliente \\ Relatório \\ 671 - Lista de Atraso por dia de atraso"));

  // A group heading is not something to run, so the button goes off again.
  ASSERT_TRUE(form->escolher({"Relatório"}));
  EXPECT_FALSE(form->actGerar()->isEnabled());

  // The representatives' tab never shows while the company has none.
  ASSERT_TRUE(form->escolher({"Relatório", no(484)}));
  // The representatives are missing here even though this report's WHERE text can filter by them;
  // the company flag set to 'N' above hides the tab.
  EXPECT_EQ(form->abasVisiveis(), (std::vector<std::string>{"cliente", "uf", "stcliente", "tpcliente", "rmatividade",
                                                            "bairro", "municipio"}));
  EXPECT_EQ(form->paresVisiveis(), (std::vector<std::string>{"data"}));
  EXPECT_FALSE(form->data("edtdtf")->isHidden());
  // "Inicial" alone.
  ASSERT_TRUE(form->escolher({"Relatório", no(488)}));
  EXPECT_FALSE(form->data("edtdti")->isHidden());
  EXPECT_TRUE(form->data("edtdtf")->isHidden());
  EXPECT_TRUE(form->abasVisiveis().empty());
  ASSERT_TRUE(form->escolher({"Relatório", no(625)}));
  EXPECT_EQ(form->paresVisiveis(), (std::vector<std::string>{"dtemissao", "dtcadastro", "dtnascimento"}));

  // With the flag at 'S' and the company loaded again, the tab appears when the next node is
  // chosen, without opening the screen anew.
  exec("update empresa set borepresentante='S' where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  ASSERT_TRUE(form->escolher({"Relatório", no(490)}));
  EXPECT_EQ(form->abasVisiveis(), (std::vector<std::string>{"representante", "tpcliente"}));
  ASSERT_TRUE(form->escolher({"Função", "Mesclar contato repetido"}));
  EXPECT_TRUE(form->actGerar()->isEnabled());
  EXPECT_TRUE(form->abasVisiveis().empty());
}

// Report 489 from our template: two of three customers chosen (one typed twice),
// a district typed; what the reader sees holds those two only.
TEST_F(TelaConsultaCliente, ListaCadastroPrintsOnlyTheChosenCustomers) {
  // Checked first, so a wrong printout below cannot be blamed on a stored definition that differs
  // from the files.
  definido(489, "masterdata/customers/relatorios/489");
  abrir();
  ASSERT_TRUE(form->escolher({"Relatório", no(489)}));
  digitar("cliente", "1");
  digitar("cliente", "3");
  digitar("cliente", "3");
  digitar("cliente", "99");  // no such customer: not added
  EXPECT_EQ(form->filtro().cliente, (std::vector<std::string>{"1", "3"}));
  // A district is chosen by its text, so this goes through edtnm rather than the code field
  // digitar() uses.
  QLineEdit* bairro = form->aba("bairro")->edtnm();
  bairro->setText("CENTRO");
  QTest::keyClick(bairro, Qt::Key_Return);
  EXPECT_EQ(form->filtro().bairro, (std::vector<std::string>{"CENTRO"}));
  // Counted before the run, since the table may already hold rows; only the growth matters.
  const std::int64_t usos = getInt("select count(*) from zvaction");
  form->actGerar()->trigger();
  // Stops here if nothing was previewed, because the text checks below would have no PDF to read.
  // The last message shown is printed to explain why.
  ASSERT_EQ(leitor->vezes, 1) << ultima();
  EXPECT_EQ(form->ultimo().sqlwhere,
            " where c.cdempresa=1  and C.cdcliente in ( 1,  3)  and C.nmbairro in ( 'CENTRO' ) ");
  const std::string texto = leitor->texto();
  EXPECT_NE(texto.find("ANA"), std::string::npos) << texto;
  EXPECT_NE(texto.find("CARLA LTDA"), std::string::npos) << texto;
  // BRUNO is in the chosen district but not among the chosen customers, so his absence shows that
  // the two conditions are joined with "and".
  EXPECT_EQ(texto.find("BRUNO"), std::string::npos) << texto;
  EXPECT_NE(texto.find("Total de clientes: 2"), std::string::npos) << texto;
  EXPECT_GT(getInt("select count(*) from zvaction"), usos) << "the run is recorded";
  // The tree must accept another choice once the run has ended.
  EXPECT_TRUE(form->trv()->isEnabled());
}

// The functions ask first: No changes nothing; Yes runs the routine.
TEST_F(TelaConsultaCliente, TheFunctionsAskYesOrNoFirst) {
  // This customer's code is its CNPJ without punctuation, the long kind of code the reducing
  // function replaces.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, nucnpj) "
       "values (1, 11222333000181, 'DOC', 'J', '11.222.333/0001-81')");
  // The two contacts differ only in their own key, so the merge should leave one of them.
  exec("insert into itcontcliente (cdempresa, cditcontcliente, cdcliente, nmitcontcliente, nufone1, email) "
       "values (1, 1, 1, 'JOAO', '1133', 'j@x')");
  exec("insert into itcontcliente (cdempresa, cditcontcliente, cdcliente, nmitcontcliente, nufone1, email) "
       "values (1, 2, 1, 'JOAO', '1133', 'j@x')");
  abrir();
  ASSERT_TRUE(form->escolher({"Função", "Mesclar contato repetido"}));
  // The answer is set before the trigger because the question is asked and answered inside that
  // call.
  person.answer(orvane::core::ButtonNo);
  form->actGerar()->trigger();
  EXPECT_EQ(ultima(), "Confirma executar \"Mesclar contato repetido\"?");
  EXPECT_EQ(getInt("select count(*) from itcontcliente"), 2);
  person.answer(orvane::core::ButtonYes);
  form->actGerar()->trigger();
  EXPECT_EQ(getInt("select count(*) from itcontcliente"), 1);

  ASSERT_TRUE(form->escolher({"Função", "Gerar código reduzido"}));
  person.answer(orvane::core::ButtonNo);
  form->actGerar()->trigger();
  EXPECT_EQ(getInt("select count(*) from cliente where cdcliente=11222333000181"), 1);
  // Two answers for one trigger: Yes for the question, then Ok for the message that follows.
  person.answer(orvane::core::ButtonYes);
  person.answer(orvane::core::ButtonOk);
  form->actGerar()->trigger();
  EXPECT_EQ(getInt("select count(*) from cliente where cdcliente=11222333000181"), 0) << ultima();
  // The customer is still there under another code, so it was renumbered and not deleted.
  EXPECT_EQ(getInt("select count(*) from cliente where nmcliente='DOC'"), 1);
}

// The merge over the documents that point to a contact.
TEST_F(ConsultaCliente, TheMergeKeepsTheFirstOfEqualContactsOfOneCustomer) {
  for (auto [cd, nome] : {std::pair{1, "ANA"}, {2, "BRUNO"}, {3, "CARLA"}})
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, :c, :n)", {{"c", cd}, {"n", std::string(nome)}});
  // Customer 1 of another company: the same number must not bring its contacts into the merge of
  // company 1.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (2, 1, 'OUTRA')");
  // Inserts one contact. Its key comes second, after the company, then the customer it belongs to.
  auto contato = [&](int empresa, int cd, int cliente, const char* nome, const char* fone, const char* email) {
    exec("insert into itcontcliente (cdempresa, cditcontcliente, cdcliente, nmitcontcliente, nufone1, email) "
         "values (:e, :k, :c, :n, :f, :m)",
         {{"e", empresa}, {"k", cd}, {"c", cliente}, {"n", std::string(nome)}, {"f", std::string(fone)},
          {"m", std::string(email)}});
  };
  // Customer 1: three equal contacts (10, 11, 12) and one with another phone (13).
  contato(1, 10, 1, "JOAO", "1133", "j@x");
  contato(1, 11, 1, "JOAO", "1133", "j@x");
  contato(1, 12, 1, "JOAO", "1133", "j@x");
  contato(1, 13, 1, "JOAO", "9999", "j@x");
  // Customers 2 and 3: the same contact once each; customer 3 also a distinct one.
  contato(1, 20, 2, "MARIA", "1", "m@x");
  // Equal to contact 20 in name, phone and e-mail but held by another customer, so both must stay.
  contato(1, 30, 3, "MARIA", "1", "m@x");
  contato(1, 31, 3, "PEDRO", "2", "p@x");
  // Another company's equal contacts are not this run's.
  contato(2, 10, 1, "JOAO", "1133", "j@x");
  contato(2, 11, 1, "JOAO", "1133", "j@x");
  // Documents pointing to the contacts (orders and quotations exist in this database).
  for (auto [cd, contato] : {std::pair{1, 11}, {2, 12}, {3, 13}, {4, 30}})
    exec("insert into pedido (cdempresa, cdpedido, cdcliente, cditcontcliente) values (1, :p, 1, :k)",
         {{"p", cd}, {"k", contato}});
  exec("insert into orcamento (cdempresa, cdorcamento, cdcliente, cditcontcliente) values (1, 1, 1, 12)");
  // Points to a contact 11 as well, but in company 2. It must still say 11 at the end, which shows
  // that documents are redirected within one company only.
  exec("insert into pedido (cdempresa, cdpedido, cdcliente, cditcontcliente) values (2, 1, 1, 11)");

  // A company the user may not work in is refused before anything is merged.
  exec("update or insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA') matching (cdempresa)");
  try {
    orvane::masterdata::TModelItContCliente::MesclarRepetido(2);
    // Reached only if no exception came, so a silent return counts as a failure too.
    ADD_FAILURE() << "merged the contacts of a company the user may not work in";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "O usuário não tem acesso à empresa 2.");
  }
  EXPECT_EQ(getInt("select count(*) from itcontcliente where cdempresa=2"), 2);

  // Progress windows are counted from here, so earlier ones do not disturb the check.
  const int janelas = person.progressWindows();
  // The result is the number of contacts removed: 11 and 12 go into 10. Contact 13 stays because
  // its phone differs.
  EXPECT_EQ(orvane::masterdata::TModelItContCliente::MesclarRepetido(1), 2);
  // One progress window for the whole merge, a step per customer.
  ASSERT_EQ(person.progressWindows(), janelas + 1);
  EXPECT_EQ(person.progresses().back().title, "Mesclar contato repetido");
  EXPECT_EQ(person.progresses().back().texts.size(), 3u);
  // The inner select sorts first, so the list comes out in a fixed order and can be compared as
  // one text.
  EXPECT_EQ(getStr("select list(cditcontcliente, ',') from (select cditcontcliente from itcontcliente "
                   "where cdempresa=1 order by cditcontcliente)"),
            "10,13,20,30,31");
  // Orders 1 to 4 pointed to 11, 12, 13 and 30. The first two now point to the kept contact 10,
  // the others are untouched.
  EXPECT_EQ(getStr("select list(cditcontcliente, ',') from (select cditcontcliente from pedido where cdempresa=1 "
                   "order by cdpedido)"),
            "10,10,13,30");
  // Quotations are redirected as well: this one pointed to the removed contact 12.
  EXPECT_EQ(getInt("select cditcontcliente from orcamento where cdempresa=1 and cdorcamento=1"), 10);
  EXPECT_EQ(getInt("select count(*) from itcontcliente where cdempresa=2"), 2);
  EXPECT_EQ(getInt("select cditcontcliente from pedido where cdempresa=2"), 11);
  // Nothing repeated any more: a second run changes nothing.
  EXPECT_EQ(orvane::masterdata::TModelItContCliente::MesclarRepetido(1), 0);
}

}  // namespace consultacliente
