// The report menus of the record forms offscreen: the drop-downs the builders
// fill, the conditions their clicks print with (read back from the page the
// preview gets), and the user reports of the supplier and customer forms.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <memory>

#include "session/view/formularios.h"
#include "masterdata/customers/view/cliente.h"
#include "masterdata/representatives/view/representante.h"
#include "masterdata/suppliers/view/fornecedor.h"
#include "messaging/email/classe/formatar_email.h"
#include "platform/db/query.h"
#include "platform/report/engine.h"
#include "platform/widgets/datagrid.h"
#include "reports/catalogue/view/consulta_consulta.h"
#include "reports/editors/view/report.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/layout/classe/impressao_matricial.h"
#include "reports/menu/view/menu_relat.h"
#include "tests/reports/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"

using namespace orvane;
using namespace orvane::reports;
using reports::view::TDTModuleMenuRelat;
namespace fs = std::filesystem;
namespace db = orvane::platform::db;

namespace {

// The pages the preview gets, as text.
class Pagina : public platform::report::Previewer {
 public:
  // Only keeps the path; the file appears with the first preview.
  explicit Pagina(fs::path pdf) : pdf_(std::move(pdf)) {}
  // Takes the place of the preview window. Each call writes to the same path, so texto gives the
  // latest print only, and vezes tells whether a click printed at all.
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    d.writePdf(pdf_, {});
    ++vezes;
  }
  // Has something to read only after a preview, so the tests assert vezes before they look at the
  // text.
  std::string texto() const { return reportstest::pdfText(pdf_); }
  int vezes = 0;

 private:
  fs::path pdf_;
};

// The smallest model that shows what a click passed on: the condition, the company and the record
// code, parted by bars. The band runs once per data row, so a query with no rows would hide them.
const char* const kMostraCondicao = R"(band master M data=frxDBDataset1 height=6
  text W x=0 y=0 w=190 h=6 value="[vWhere]|[vcdempresa]|[vcodigo]"
)";

// Fixture for the drop-down menus. A test inserts user reports with usuario, makes a form and a
// button, lets a builder fill the button's menu and triggers an entry. The outcome is read from
// pagina when the entry prints, or from the last message when it refuses.
class Menus : public reportstest::ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    // usuario gives its reports type 1, and most of them form 90, so both rows are written first.
    exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
    exec("insert into form (cdform, nmform, nmcomponente) values (90, 'Teste', 'FRMTESTE')");
    // The previewer is a global pointer to a member of this fixture. TearDown has to withdraw it
    // before the fixture is destroyed.
    platform::report::setPreviewer(&pagina);
  }
  void TearDown() override {
    platform::report::setPreviewer(nullptr);
    // Forms go first, and their actions and menus with them, while the base fixture is still up.
    widgets.clear();
    ReportsFixture::TearDown();
  }
  // Inserts one user report, by default active, printable and of company 1. The title serves as
  // its name too. The e-mail flag is always 'S', so passing "N" for imprimir gives a report
  // offered by e-mail only. Empty options are stored as null, not as an empty text.
  void usuario(int cd, int form, const std::string& titulo, int sequencia, const std::string& sql = "",
               const std::string& modelo = kMostraCondicao, const std::string& opcoes = "",
               const std::string& imprimir = "S", int status = 1, std::int64_t empresa = 1) {
    exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
         "nusequenciamenu, boimprimir, boemail, boimprimirdireto, dsrelatorio, dsscript, dsopcoes) values (:e, :c, "
         ":s, 1, :f, :t, :t, :q, :i, 'S', 'V', :r, :m, :o)",
         {{"e", empresa}, {"c", cd}, {"s", status}, {"f", form}, {"t", titulo}, {"q", sequencia}, {"i", imprimir},
          {"r", sql}, {"m", modelo}, {"o", opcoes.empty() ? core::Value(core::Null{}) : core::Value(opcoes)}});
  }
  // A form with a print button, kept until the test ends.
  QWidget* form() {
    // The vector owns the form and the caller gets a plain pointer. It stays valid when the vector
    // grows, since only the unique_ptr moves, and ends in TearDown.
    widgets.push_back(std::make_unique<QWidget>());
    widgets.back()->setObjectName("frmteste");
    return widgets.back().get();
  }
  // The action is a child of the form and is deleted with it. Several buttons on one form share
  // the same object name, so the tests keep the pointer instead of searching for it.
  QAction* botao(QWidget* f) {
    auto* a = new QAction("Imprimir", f);
    a->setObjectName("actimprimir");
    return a;
  }
  // Lists the menu in its order, with "-" for a separator. The button must already have a menu,
  // which the builders give it.
  static std::vector<std::string> legendas(QAction* b) {
    std::vector<std::string> out;
    for (QAction* a : b->menu()->actions()) out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return out;
  }
  // Finds an entry by the report number kept in its "codigo" property, so the caption does not
  // matter. An entry without that property counts as number 0. A number the menu lacks gives
  // nullptr.
  static QAction* entrada(QAction* b, int codigo) {
    for (QAction* a : b->menu()->actions())
      if (!a->isSeparator() && a->property("codigo").toInt() == codigo) return a;
    return nullptr;
  }
  // The last message shown, or an empty text. It is also the explanation printed when an expected
  // preview did not happen.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }

  // Initialised when the fixture is constructed, before SetUp runs, so pasta must already have its
  // value by then.
  Pagina pagina{pasta / "pagina.pdf"};
  std::vector<std::unique_ptr<QWidget>> widgets;
};

// The active print reports of the company and form, by menu order and then
// number, after one separator; none gives the separator alone.
TEST_F(Menus, DropDownsHoldTheFormsReportsInMenuOrder) {
  QWidget* f = form();
  QAction* vazio = botao(f);
  TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", vazio, 90, "pedido", nullptr);
  EXPECT_EQ(legendas(vazio), std::vector<std::string>{"-"});

  // Inserted in reverse on purpose: 11 and 12 share menu position 1 and are ordered by number,
  // while 31 comes last because of position 2.
  usuario(31, 90, "TERCEIRO", 2);
  usuario(12, 90, "SEGUNDO", 1);
  usuario(11, 90, "PRIMEIRO", 1);
  // The four reports that must stay out have position 0, so one that slipped through would head
  // the list. They differ from the valid ones in one thing each: status, print flag, form or
  // company.
  usuario(13, 90, "INATIVO", 0, "", kMostraCondicao, "", "S", 2);
  usuario(14, 90, "SO EMAIL", 0, "", kMostraCondicao, "", "N");
  exec("insert into form (cdform, nmform, nmcomponente) values (91, 'Outro', 'FRMOUTRO')");
  usuario(15, 91, "OUTRO FORM", 0);
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  usuario(16, 90, "OUTRA EMPRESA", 0, "", kMostraCondicao, "", "S", 1, 2);
  QAction* b = botao(f);
  TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", b, 90, "pedido", nullptr);
  EXPECT_EQ(legendas(b), (std::vector<std::string>{"-", "11 - PRIMEIRO", "12 - SEGUNDO", "31 - TERCEIRO"}));
  QAction* e = botao(f);
  TDTModuleMenuRelat::AdicionarRelatoriosUsuarioEmail("email", e, 90, "pedido", nullptr);
  // The separator plus 11, 12, 31 and 14.
  EXPECT_EQ(legendas(e).size(), 5u) << "the e-mail reports include the one offered by e-mail only";
  // The first argument of the builder travels in the entry and tells the click where the output
  // goes.
  EXPECT_EQ(entrada(e, 14)->property("dssaida").toString().toStdString(), "email");
  EXPECT_EQ(TMenuRelat::CodigoFormulario("frmteste"), 90) << "the form row found by its component name";
}

// "[dataset]" names the form's data component: the form builder refuses a
// name the form lacks, the dataset builder leaves the entry without data and
// its click says what to configure.
TEST_F(Menus, ADataComponentTheFormLacksIsNamedExactly) {
  usuario(21, 90, "DETALHE", 1, "", kMostraCondicao, "[dataset]\r\nQryDetalhe");
  // The message gives the component name in small letters, although the options write QryDetalhe.
  const std::string mensagem =
      "Ao configurar os relatórios de usuario\rnão foi encontrado o componente de acesso a dados qrydetalhe.\r"
      "Favor alterar na aba Parâmetro do relatório 21.";
  QWidget* f = form();
  // This builder stops while the menu is being filled, before any click.
  EXPECT_EQ(reportstest::recusa([&] { TDTModuleMenuRelat::AdicionarRelatoriosUsuarioForm("", botao(f), 90, "pedido", f); }),
            mensagem);
  QAction* b = botao(f);
  TDTModuleMenuRelat::AdicionarRelatoriosUsuarioDataset("", b, 90, "pedido", f);
  // The entry must exist although its data is missing: here the refusal comes with the click, and
  // nothing is printed.
  ASSERT_NE(entrada(b, 21), nullptr);
  person.clear();
  entrada(b, 21)->trigger();
  EXPECT_EQ(ultima(), mensagem);
  EXPECT_EQ(pagina.vezes, 0);

  // Purchase orders wait for their approval print: their entries refuse.
  QAction* compra = botao(f);
  // The table name ordcompra makes the difference. The report still lacks its data component, yet
  // the click answers with the approval message instead of the one above.
  TDTModuleMenuRelat::AdicionarRelatoriosUsuarioDataset("", compra, 90, "ordcompra", f);
  person.clear();
  entrada(compra, 21)->trigger();
  EXPECT_NE(ultima().find("aprovação de compras"), std::string::npos) << ultima();

  // Named, the component feeds the entry.
  db::Dataset detalhe;
  // The name is registered in capitals and still matches the QryDetalhe of the options. Only the
  // dataset's address is passed on to the entry, so the dataset has to live as long as the entry
  // can be used.
  TDTModuleMenuRelat::NomearDados(f, "QRYDETALHE", detalhe);
  QAction* c = botao(f);
  TDTModuleMenuRelat::AdicionarRelatoriosUsuarioForm("", c, 90, "pedido", f);
  // The property holds the address as an integer, so it is cast back to compare it with the
  // dataset itself.
  EXPECT_EQ(reinterpret_cast<db::Dataset*>(entrada(c, 21)->property("dados").value<quintptr>()), &detalhe);
}

// The record shown: its key fields with the entry's table, the company and
// record codes found among them.
TEST_F(Menus, TheRowShownGivesTheConditionFromItsKey) {
  exec("insert into pedido (cdempresa, cdpedido) values (1, 55)");
  usuario(41, 90, "PEDIDO", 1, "select cdpedido from pedido :where");
  db::Query q(conn);
  // The query brings all columns of the order, but only the key columns may reach the condition.
  q.setSql("select * from pedido where cdempresa=1 and cdpedido=55");
  q.setUpdateTable("pedido");
  q.open();
  QWidget* f = form();
  QAction* b = botao(f);
  TDTModuleMenuRelat::AdicionarRelatoriosUsuarioQuery("", b, 90, "pedido", &q);
  person.clear();
  entrada(b, 41)->trigger();
  ASSERT_EQ(pagina.vezes, 1) << ultima();
  // After the condition come the company, 1, and the record code, 55, as the model prints them
  // between bars.
  EXPECT_NE(pagina.texto().find("where pedido.cdempresa = 1 and pedido.cdpedido = 55|1|55"), std::string::npos)
      << pagina.texto();

  // Parameter lines take their values from the row instead, texts quoted.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 7, 'O''Brien')");
  // With [parametro] the lines listed decide the condition, in their order and joined by "and".
  // The key is not added: the company does not appear in the result.
  usuario(42, 90, "CLIENTE", 2, "select nmcliente from cliente :where", kMostraCondicao,
          "[parametro]\r\ncliente.nmcliente\r\ncliente.cdcliente");
  db::Query c(conn);
  // The name holds an apostrophe, which must be doubled again inside the literal, while the number
  // stays bare.
  c.open("select cdcliente, nmcliente from cliente where cdcliente=7");
  EXPECT_EQ(TMenuRelat::CondicaoLinha(42, c, "cliente").where,
            "where cliente.nmcliente='O''Brien' and cliente.cdcliente=7");
}

// The rows chosen in a grid: one parenthesis per row joined by OR; a parameter
// without a column and a report without parameters are refused.
TEST_F(Menus, TheRowsChosenInAGridGiveOneConditionEach) {
  // Invoice 12 is never selected, so a condition that took the whole grid would show it.
  for (int cd : {10, 11, 12}) exec("insert into saida (cdempresa, cdsaida) values (1, :c)", {{"c", cd}});
  // One report for each outcome: 51 names a column the grid has, 52 has no parameters, and 53
  // names a column the grid's query does not return.
  usuario(51, 90, "NOTAS", 1, "select cdsaida from saida :where", kMostraCondicao, "[parametro]\r\nsaida.cdsaida");
  usuario(52, 90, "SEM PARAMETRO", 2, "select cdsaida from saida :where");
  usuario(53, 90, "OUTRA COLUNA", 3, "select cdsaida from saida :where", kMostraCondicao,
          "[parametro]\r\nsaida.nusaida");
  db::Query q(conn);
  q.open("select cdsaida from saida where cdempresa=1 order by cdsaida");
  QWidget* f = form();
  auto* grade = new platform::widgets::DataGrid(q, f);
  grade->setColumns({ui::view::registro::coluna("cdsaida", "Código")});
  grade->setMultiSelect(true);
  grade->show();
  // Lets the grid handle its pending events before rows are chosen in it.
  QApplication::processEvents();
  QAction* b = botao(f);
  TDTModuleMenuRelat::AdicionarRelatoriosUsuarioGrade("", b, 90, "saida", grade);
  grade->view()->selectRow(0);
  // Select without Clear adds the second row to the first, and Rows extends it from one cell to
  // the whole row.
  grade->view()->selectionModel()->select(grade->view()->model()->index(1, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
  // Both rows must really be chosen before the click, or a wrong condition below would be blamed
  // on the menu.
  ASSERT_EQ(grade->selectedBookmarks().size(), 2u);
  person.clear();
  entrada(b, 51)->trigger();
  ASSERT_EQ(pagina.vezes, 1) << ultima();
  // One line per row the condition selects.
  EXPECT_EQ(reportstest::count(pagina.texto(), "where (saida.cdsaida=10) OR (saida.cdsaida=11)|"), 4u)
      << pagina.texto();
  // Neither this entry nor the next one prints, so the preview count is still 1 at the end.
  entrada(b, 52)->trigger();
  EXPECT_EQ(ultima(), "Não está definido parâmetro(s) para o relatório.");
  entrada(b, 53)->trigger();
  EXPECT_EQ(ultima(), "Parâmetro nusaida não encontrado na grade para o relatório.");
  EXPECT_EQ(pagina.vezes, 1);
}

// Adds the real record forms to the menu fixture. abrir creates a form through its registered
// action, and its print menu is then compared and used like the hand-made ones.
class MenusDosFormularios : public Menus {
 protected:
  void SetUp() override {
    Menus::SetUp();
    // Dialogs run through this object and return at once. A modal dialog would otherwise wait for
    // a person who is not there.
    ui::view::setExecucaoDialogo(&roteiro);
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bonovo, boalterar, boexcluir) "
         "values (1, 1, 'ATIVO', 'S', 'S', 'S')");
    // Two suppliers, so that a print that ignores the condition gives itself away by showing
    // OUTRO.
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) values (1, 55, 'ACME', 'ACME SA')");
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) values (1, 56, 'OUTRO', 'OUTRO SA')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, cdstcliente) values (1, 8, 'BETA', "
         "'BETA LTDA', 1)");
    // The forms' rows, as their first use writes them.
    exec("insert into form (cdform, nmform, nmcomponente) values (48, 'FRMFORNECEDOR', 'FRMFORNECEDOR')");
    exec("insert into form (cdform, nmform, nmcomponente) values (3, 'FRMCLIENTE', 'FRMCLIENTE')");
  }
  void TearDown() override {
    // roteiro is a member of the fixture, so the pointer to it is withdrawn before it is
    // destroyed.
    ui::view::setExecucaoDialogo(nullptr);
    Menus::TearDown();
  }
  // Opens the form registered for an action as the class F, which must be the class that action
  // creates. Registrations are cleared first, so a test can call this more than once without
  // registering twice. The form belongs to widgets, and the reference is good until TearDown.
  template <class F>
  F& abrir(const char* acao) {
    app::view::clearFormRegistrations();
    masterdata::view::registerForms();
    reports::view::registerForms();
    auto* f = dynamic_cast<F*>(app::view::moduleForm(acao)->criar(nullptr));
    widgets.emplace_back(f);
    f->show();
    QApplication::processEvents();
    return *f;
  }
  struct Nenhum : ui::view::ExecucaoDialogo {
    // 0 is the result of a rejected dialog, so whatever a form asks is answered as cancelled.
    int executar(QDialog&) override { return 0; }
  } roteiro;
};

// A user report made in the editor for the supplier form is in the supplier's
// print menu after its own prints, and prints the supplier shown.
TEST_F(MenusDosFormularios, AUserReportMadeInTheEditorPrintsTheOpenSupplier) {
  const std::int32_t cdform = TMenuRelat::CodigoFormulario("frmfornecedor");
  auto& editor = abrir<view::TfrmReportUser>("actreportuser");
  editor.acao("actnovo")->trigger();
  db::Dataset& r = editor.qry();
  // The new record already carries its number before it is saved. It is kept here to find the row
  // and the menu entry later.
  const std::int32_t cd = r.field("cdreportuser").asInteger();
  r.field("nmreportuser").setString("FICHA");
  r.field("dstitulo").setString("FICHA DO FORNECEDOR");
  r.field("cdtpreport").setInteger(1);
  r.field("cdstreport").setInteger(1);
  r.field("cdform").setInteger(cdform);
  r.field("dsrelatorio").setString("select cdfornecedor, nmfornecedor, rzsocial from fornecedor :where");
  // The code appears twice in this line, once from the data row and once from vcodigo, so the page
  // shows whether both came from the same supplier.
  r.field("dsscript").setString(
      "band master F data=frxDBDataset1 height=6\n"
      "  text N x=0 y=0 w=190 h=6 value=\"Ficha [frxDBDataset1.CDFORNECEDOR] [frxDBDataset1.RZSOCIAL] [vcodigo]\"\n");
  editor.acao("actsalvar")->trigger();
  // Confirms that the save reached the table; otherwise the menu check below would fail for a less
  // obvious reason.
  ASSERT_EQ(getInt("select count(*) from reportuser where cdreportuser=" + std::to_string(cd)), 1) << ultima();

  // Opened after the save, because the print menu is made from the reports stored by then.
  auto& f = abrir<masterdata::view::TfrmFornecedor>("actFornecedor");
  QAction* imprimir = f.acao("actimprimir");
  ASSERT_NE(imprimir, nullptr);
  EXPECT_EQ(imprimir->shortcut(), QKeySequence("Ctrl+I"));
  EXPECT_EQ(legendas(imprimir), (std::vector<std::string>{"Cadastro", "Histórico de Classificações", "Contato", "-",
                                                          std::to_string(cd) + " - FICHA DO FORNECEDOR"}));
  // A supplier has to be shown before the click, as the print takes its condition from the record
  // on the form.
  ASSERT_TRUE(f.Abrir(55));
  person.clear();
  entrada(imprimir, cd)->trigger();
  ASSERT_EQ(pagina.vezes, 1) << ultima();
  const std::string t = pagina.texto();
  // The first 55 is the cdfornecedor of the row and the last one is vcodigo.
  EXPECT_NE(t.find("Ficha 55 ACME SA 55"), std::string::npos) << t;
  EXPECT_EQ(t.find("OUTRO"), std::string::npos);

  // Its own prints read the shipped definitions, for the supplier shown.
  exec("insert into clfornecedor (cdclfornecedor, nmclfornecedor) values (1, 'CLASSE A')");
  // Supplier 55 gets a classification and a contact, and so does 56. The rows of 56 are there to
  // be left out.
  exec("insert into hclfornecedor (cdempresa, cdhclfornecedor, cdclfornecedor, cdfornecedor, tsavaliacao, vliqf) "
       "values (1, 1, 1, 55, '2024-05-02 10:00:00', 9.5)");
  exec("insert into hclfornecedor (cdempresa, cdhclfornecedor, cdclfornecedor, cdfornecedor, tsavaliacao, vliqf) "
       "values (1, 2, 1, 56, '2024-05-03 10:00:00', 3)");
  exec("insert into itcontfornecedor (cdempresa, cditcontfornecedor, cdfornecedor, nmitcontfornecedor, email) "
       "values (1, 1, 55, 'MARIA', 'maria@acme.com.br')");
  exec("insert into itcontfornecedor (cdempresa, cditcontfornecedor, cdfornecedor, nmitcontfornecedor) "
       "values (1, 2, 56, 'JOSE')");
  // The number is the position in the menu, which the list of captions above has already fixed;
  // the text is something only the right print for supplier 55 would show.
  const std::pair<int, const char*> proprios[] = {{0, "Fornecedor 55 - ACME"}, {1, "9,50"}, {2, "maria@acme.com.br"}};
  for (const auto& [i, esperado] : proprios) {
    // Counting from the value before the click proves that this click printed, and not that an
    // earlier page is being read again.
    const int antes = pagina.vezes;
    imprimir->menu()->actions()[i]->trigger();
    ASSERT_EQ(pagina.vezes, antes + 1) << i << ": " << ultima();
    EXPECT_NE(pagina.texto().find(esperado), std::string::npos) << pagina.texto();
    EXPECT_EQ(pagina.texto().find("OUTRO"), std::string::npos) << pagina.texto();
    EXPECT_EQ(pagina.texto().find("JOSE"), std::string::npos);
  }
}

TEST_F(MenusDosFormularios, TheCustomerFormsPrintMenu) {
  const std::int32_t cdform = TMenuRelat::CodigoFormulario("frmcliente");
  // The user report is stored before the form is opened, so that it is there when the menu is
  // built. Its model prints only the customer's name.
  usuario(61, cdform, "ETIQUETA", 1, "select nmcliente from cliente :where",
          "band master C data=frxDBDataset1 height=6\n  text N x=0 y=0 w=90 h=6 value=\"[frxDBDataset1.NMCLIENTE]\"\n");
  auto& f = abrir<masterdata::view::TfrmCliente>("actCliente");
  QAction* imprimir = f.acao("actimprimir");
  ASSERT_NE(imprimir, nullptr);
  EXPECT_EQ(legendas(imprimir),
            (std::vector<std::string>{"Cadastro (Laser)", "Ficha Saldo de Adiantamento", "-", "61 - ETIQUETA"}));
  ASSERT_TRUE(f.controlador().RegistroAbrir(8));
  // The first entry is Cadastro (Laser), one of the form's own prints.
  imprimir->menu()->actions().front()->trigger();
  ASSERT_EQ(pagina.vezes, 1) << ultima();
  EXPECT_NE(pagina.texto().find("Cliente 8 - BETA"), std::string::npos) << pagina.texto();
  entrada(imprimir, 61)->trigger();
  ASSERT_EQ(pagina.vezes, 2) << ultima();
  EXPECT_NE(pagina.texto().find("BETA"), std::string::npos);

  // The representative's print menu takes its user reports the same way.
  exec("insert into form (cdform, nmform, nmcomponente) values (42, 'FRMREPRESENTANTE', 'FRMREPRESENTANTE')");
  usuario(62, 42, "METAS", 1);
  auto& r = abrir<masterdata::view::TfrmRepresentante>("actRepresentante");
  // No record is opened here: the menu is complete as soon as the form exists.
  EXPECT_EQ(legendas(r.acao("actimprimir")), (std::vector<std::string>{"Cadastro", "Contato", "-", "62 - METAS"}));
}

}  // namespace

namespace {

// An e-mail event of the form's menu: the composer gets the event's subject
// and body filled from the current row (a body line holding "sql1." fields
// expanded by the event's script), its copies, and no recipient.
TEST_F(Menus, AnEventEntryOpensTheComposerWithItsTemplateFilled) {
  // dsassunto holds the body, while dstitulo is the subject. The script's condition is true only
  // for the current order: 1234 - 1233 = 1, so :cdpedido must have come from the row for ACME to
  // appear.
  exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail, cdform, dstitulo, dsassunto, dssql, "
       "emailcopia) values (1, 5, 'PEDIDO', 90, 'Pedido <cdpedido>', :a, :s, 'copia@orvane.test')",
       {{"a", std::string("Itens do <CDPEDIDO>:\n+sql1.nmcliente(8,e)\nfim")},
        {"s", std::string("select 'ACME' as nmcliente from rdb$database where 1=:cdpedido-1233")}});
  db::Dataset pedido;
  // The field is in capitals, while the template writes both <cdpedido> and <CDPEDIDO>; either is
  // filled.
  pedido.defineFields({db::FieldDef::of("CDPEDIDO", db::FieldType::Integer)});
  pedido.open();
  pedido.append();
  pedido["CDPEDIDO"].setInteger(1234);
  pedido.post();
  // Installs the layout engine for events, which expands the body line with the sql1. field.
  reports::instalarMotorLayoutEventos();
  messaging::TPFormatarEmail recebido;
  // Stands in for the composer and copies what it is given. It holds a reference to the local
  // recebido, so it has to be removed before the test returns.
  messaging::instalarComposerEmail([&](const messaging::TPFormatarEmail& p) {
    recebido = p;
    return true;
  });
  QWidget* f = form();
  QAction* b = botao(f);
  TDTModuleMenuRelat::AdicionarEventosEmail("email", b, 90, "eventoemail", &pedido);
  ASSERT_NE(entrada(b, 5), nullptr);
  entrada(b, 5)->trigger();
  EXPECT_EQ(recebido.dstitulo, "Pedido 1234");
  // The 28 characters are 14 for the first line, 2 for its break, 8 for ACME padded to its width,
  // 2 for the next break and the first 2 of "fim".
  EXPECT_EQ(recebido.dsassunto.substr(0, 28), "Itens do 1234:\r\nACME    \r\nfi");
  EXPECT_EQ(recebido.listaemail, "copia@orvane.test");
  EXPECT_TRUE(recebido.email.empty());
  // An event goes to the composer alone; no page is previewed.
  EXPECT_EQ(pagina.vezes, 0);
  messaging::instalarComposerEmail({});
}

}  // namespace
