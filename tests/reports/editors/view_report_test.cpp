// The two definition editors offscreen over a real database copy: how they
// open, their save rules, captions, copies and the template of a new row read
// back from the PDF it prints.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "session/view/formularios.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "reports/catalogue/view/consulta_consulta.h"
#include "reports/editors/view/report.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"

using namespace orvane;
using namespace orvane::reports;
namespace fs = std::filesystem;
namespace db = orvane::platform::db;

namespace {

class Editores : public reportstest::ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
    exec("insert into form (cdform, nmform, nmcomponente) values (48, 'Fornecedor', 'FRMFORNECEDOR')");
  }
  void TearDown() override {
    forms.clear();
    ReportsFixture::TearDown();
  }
  // The editor of Tabelas > "Relatório" (false) or "Relatório do Usuário" (true), shown.
  view::TfrmReportBase& abrir(bool usuario) {
    app::view::clearFormRegistrations();
    view::registerForms();
    const auto* r = app::view::moduleForm(usuario ? "actreportuser" : "actreport");
    EXPECT_NE(r, nullptr);
    auto* f = dynamic_cast<view::TfrmReportBase*>(r->criar(nullptr));
    forms.emplace_back(f);
    f->show();
    QApplication::processEvents();
    return *f;
  }
  void reportRow(int cd, const std::string& nome, const std::string& modelo = "") {
    exec("insert into report (cdreport, cdstreport, cdtpreport, nmreport, dsscript, boimprimirdireto) "
         "values (:c, 1, 1, :n, :s, 'V')",
         {{"c", cd}, {"n", nome}, {"s", modelo}});
  }
  void userRow(int cd, const std::string& nome) {
    exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
         "nusequenciamenu, boimprimir, boemail, boimprimirdireto, nucopia) values (1, :c, 1, 1, 48, :n, 'TITULO', 3, "
         "'S', 'S', 'V', 2)",
         {{"c", cd}, {"n", nome}});
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  static std::string cabecalho(view::TfrmReportBase& f) {
    return f.findChild<QLabel*>("pnlcabecalho")->text().toStdString();
  }
  static void digitar(view::TfrmReportBase& f, const char* campo, const std::string& texto) {
    f.qry().field(campo).setString(texto);
  }

  std::vector<std::unique_ptr<QWidget>> forms;
};

TEST_F(Editores, OpenReadOnlyWithTheFocusInTheCode) {
  for (bool usuario : {false, true}) {
    view::TfrmReportBase& f = abrir(usuario);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.edtcodigo()) << usuario;
    EXPECT_EQ(cabecalho(f), usuario ? "Relatório do Usuário" : "Relatório");
    const int nome = f.qry().fieldIndex(usuario ? "nmreportuser" : "nmreport");
    ASSERT_GE(nome, 0);
    EXPECT_TRUE(f.qry().fieldDef(nome).readOnly) << "nothing to edit before a row is open";
    EXPECT_TRUE(f.acao("actnovo")->isEnabled());
    EXPECT_FALSE(f.acao("actimprimir")->isEnabled()) << "Imprimir has no handler";
  }
}

// Saving needs a type; the message is each form's own and the focus goes to
// the type box; nothing is stored.
TEST_F(Editores, TheTypeIsRequired) {
  for (bool usuario : {false, true}) {
    view::TfrmReportBase& f = abrir(usuario);
    person.clear();
    f.acao("actnovo")->trigger();
    ASSERT_TRUE(f.qry().editing()) << ultima();
    const std::int64_t cd = f.qry().field(usuario ? "cdreportuser" : "cdreport").asInt64();
    digitar(f, usuario ? "nmreportuser" : "nmreport", "SEM TIPO");
    f.acao("actsalvar")->trigger();
    EXPECT_EQ(ultima(), usuario ? "tipo é um campo obrigatório." : "O campo Tipo é obrigatório.");
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "cdtpreport");
    const std::string tabela = usuario ? "reportuser" : "report";
    EXPECT_EQ(getInt("select count(*) from " + tabela + " where cd" + tabela + "=" + std::to_string(cd)), 0);
    f.acao("actcancelar")->trigger();
  }
}

// "N" and an empty print mode are stored as "V" by both editors; a new row's
// own mode is "V" and a new user report is offered in both menus.
TEST_F(Editores, PrintModesNAndEmptyAreSavedAsVideo) {
  for (bool usuario : {false, true}) {
    for (const char* modo : {"N", ""}) {
      view::TfrmReportBase& f = abrir(usuario);
      person.clear();
      f.acao("actnovo")->trigger();
      db::Dataset& q = f.qry();
      EXPECT_EQ(q.field("boimprimirdireto").asString(), "V");
      if (usuario) {
        EXPECT_EQ(q.field("boimprimir").asString(), "S");
        EXPECT_EQ(q.field("boemail").asString(), "S");
      }
      const std::string tabela = usuario ? "reportuser" : "report";
      const std::int64_t cd = q.field("cd" + tabela).asInt64();
      digitar(f, ("nm" + tabela).c_str(), "MODO");
      q.field("cdtpreport").setInteger(1);
      if (*modo) q.field("boimprimirdireto").setString(modo);
      else q.field("boimprimirdireto").setNull();
      f.acao("actsalvar")->trigger();
      EXPECT_EQ(getStr("select boimprimirdireto from " + tabela + " where cd" + tabela + "=" + std::to_string(cd)),
                "V")
          << tabela << " '" << modo << "': " << ultima();
    }
  }
}

TEST_F(Editores, CaptionsShowNumberAndName) {
  reportRow(12, "VENDAS");
  userRow(7, "VENDAS");
  for (bool usuario : {false, true}) {
    view::TfrmReportBase& f = abrir(usuario);
    ASSERT_TRUE(f.Abrir(usuario ? 7 : 12)) << ultima();
    EXPECT_EQ(cabecalho(f), usuario ? "Relatório do Usuário 7 - VENDAS" : "Relatório 12 - VENDAS");
    f.acao("acteditar")->trigger();
    digitar(f, usuario ? "nmreportuser" : "nmreport", "COMPRAS");
    EXPECT_EQ(cabecalho(f), usuario ? "Relatório do Usuário 7 - COMPRAS" : "Relatório 12 - COMPRAS");
    f.acao("actcancelar")->trigger();
  }
}

// The template of a new row prints one A4 page with the page number at the
// right of its footer.
TEST_F(Editores, ANewTemplatePrintsOneA4PageNumberedAtTheFootersRight) {
  view::TfrmReportBase& f = abrir(false);
  f.acao("actnovo")->trigger();
  db::Dataset& q = f.qry();
  const std::int32_t cd = q.field("cdreport").asInteger();
  digitar(f, "nmreport", "NOVO");
  q.field("cdtpreport").setInteger(1);
  q.field("dsrelatorio").setString("select cdempresa from empresa where cdempresa=1");
  f.acao("actsalvar")->trigger();
  ASSERT_EQ(getInt("select count(*) from report where cdreport=" + std::to_string(cd)), 1) << ultima();

  TParamReport p;
  p.inicializar();
  p.cdreport = cd;
  p.dssaida = "pdf";
  p.dspath = pasta.string();
  p.nucodigo = "novo";
  ASSERT_TRUE(TfrmPrint::print(p));
  const fs::path pdf = pasta / "novo.pdf";
  const std::string bbox = reportstest::run("pdftotext -bbox '" + pdf.string() + "' -");
  EXPECT_EQ(reportstest::count(bbox, "<page "), 1u);
  std::smatch pagina;
  ASSERT_TRUE(std::regex_search(bbox, pagina, std::regex("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"")));
  EXPECT_NEAR(std::stod(pagina[1]), 595.3, 1) << "A4";
  EXPECT_NEAR(std::stod(pagina[2]), 841.9, 1);
  std::smatch m;
  const std::regex palavra("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">1</word>");
  ASSERT_TRUE(std::regex_search(bbox, m, palavra)) << bbox;
  // 10 mm from the right edge of 595 points is 566.9; the footer's bottom edge 10 mm above the page's.
  EXPECT_GT(std::stod(m[3]), 560.0);
  EXPECT_LT(std::stod(m[3]), 567.5);
  EXPECT_GT(std::stod(m[2]), 790.0);
}

// "Copiar" gives the name followed by the new number; a user report's copy is
// offered in no menu until the person says so.
TEST_F(Editores, CopyTakesTheNewNumberAfterTheName) {
  reportRow(12, "VENDAS", "band title T height=5\n");
  userRow(7, "VENDAS");
  for (bool usuario : {false, true}) {
    view::TfrmReportBase& f = abrir(usuario);
    ASSERT_TRUE(f.Abrir(usuario ? 7 : 12));
    person.clear();
    f.acao("actcopiar")->trigger();
    ASSERT_TRUE(person.messages().empty()) << ultima();
    const std::string tabela = usuario ? "reportuser" : "report";
    const std::int64_t novo = f.qry().field("cd" + tabela).asInt64();
    ASSERT_NE(novo, usuario ? 7 : 12) << "the copy is open";
    const std::string onde = " from " + tabela + " where cd" + tabela + "=" + std::to_string(novo);
    EXPECT_EQ(getStr("select nm" + tabela + onde), "VENDAS" + std::to_string(novo));
    if (usuario) {
      EXPECT_EQ(getStr("select boimprimir" + onde), "");
      EXPECT_EQ(getStr("select boemail" + onde), "");
      EXPECT_EQ(getStr("select dstitulo" + onde), "TITULO");
      EXPECT_EQ(getInt("select nucopia" + onde), 2);
      EXPECT_EQ(getInt("select cdusuarioi" + onde), sessao->usuario.cdusuario);
    } else {
      EXPECT_EQ(getStr("select dsscript" + onde), getStr("select dsscript from report where cdreport=12"));
    }
  }
}

// The system's definitions serve every company: another user sees them
// read-only, and a save, copy or delete forced past the screen is refused.
TEST_F(Editores, OnlyTheAdministratorChangesTheSystemsDefinitions) {
  reportRow(12, "VENDAS");
  sessao->usuario.usulogin = "JOAO";
  view::TfrmReportBase& f = abrir(false);
  ASSERT_TRUE(f.Abrir(12));
  for (const char* a : {"actnovo", "acteditar", "actexcluir", "actcopiar"})
    EXPECT_FALSE(f.acao(a)->isEnabled()) << a;
  EXPECT_TRUE(f.acao("actscript")->isEnabled());
  EXPECT_NE(reportstest::recusa([&] { f.controlador().Editar(); }), "") << "the controller keeps to the screen";
  f.controlador().set_readonly_dados(false);
  f.qry().edit();
  f.qry().field("nmreport").setString("OUTRO");
  person.clear();
  ui::view::acao(&f, [&] { f.actSalvarExecute(); });
  EXPECT_NE(ultima().find("só o administrador"), std::string::npos) << ultima();
  EXPECT_EQ(getStr("select nmreport from report where cdreport=12"), "VENDAS");
  f.qry().cancel();
  const std::int64_t linhas = getInt("select count(*) from report");
  person.clear();
  ui::view::acao(&f, [&] { f.actCopiarExecute(); });
  EXPECT_NE(ultima().find("só o administrador"), std::string::npos);
  EXPECT_EQ(getInt("select count(*) from report"), linhas);

  // The company's own reports stay the company's to change.
  userRow(7, "VENDAS");
  view::TfrmReportBase& u = abrir(true);
  ASSERT_TRUE(u.Abrir(7));
  EXPECT_TRUE(u.acao("acteditar")->isEnabled());
}

// A template the engine cannot read is refused at save, naming its line, and
// the stored row keeps its template.
TEST_F(Editores, ATemplateThatDoesNotParseIsRefused) {
  reportRow(12, "VENDAS", "band title T height=5\n");
  userRow(7, "VENDAS");
  for (bool usuario : {false, true}) {
    view::TfrmReportBase& f = abrir(usuario);
    ASSERT_TRUE(f.Abrir(usuario ? 7 : 12));
    const std::string tabela = usuario ? "reportuser" : "report";
    const std::string antes = getStr("select dsscript from " + tabela + " where cd" + tabela + (usuario ? "=7" : "=12"));
    f.acao("acteditar")->trigger();
    f.qry().field("dsscript").setString("band title T height=5\n  text A x=0 y=0 w=10 h=5 value=\"[vTitulo\"\n");
    person.clear();
    f.acao("actsalvar")->trigger();
    EXPECT_NE(ultima().find("linha 2"), std::string::npos) << ultima();
    EXPECT_TRUE(f.qry().editing());
    EXPECT_EQ(getStr("select dsscript from " + tabela + " where cd" + tabela + (usuario ? "=7" : "=12")), antes);
    f.acao("actcancelar")->trigger();
  }
}

// A definition that serves two screens holds a layout for each after a
// "+===+" line: each is read on its own, the second's fault named as its.
TEST_F(Editores, EachLayoutOfASharedNumberIsChecked) {
  reportRow(12, "VENDAS", "band title T height=5\n");
  const std::string bom = "band title T height=5\n", ruim = "band title T height=5\n  text A x=0 y=0 w=10 h=5 value=\"[vTitulo\"\n";
  const std::vector<std::pair<std::string, std::string>> casos = {
      {bom + "+===+\n" + bom, ""},
      {bom + "+===+\n" + ruim, "modelo 2"},
      {ruim + "+===+\n" + bom, "linha 2"},
  };
  for (const auto& [script, erro] : casos) {
    SCOPED_TRACE(script);
    view::TfrmReportBase& f = abrir(false);
    ASSERT_TRUE(f.Abrir(12));
    f.acao("acteditar")->trigger();
    f.qry().field("dsscript").setString(script);
    person.clear();
    f.acao("actsalvar")->trigger();
    if (erro.empty()) {
      EXPECT_FALSE(f.qry().editing()) << ultima();
      EXPECT_EQ(getStr("select dsscript from report where cdreport=12"), script);
    } else {
      EXPECT_NE(ultima().find(erro), std::string::npos) << ultima();
      EXPECT_TRUE(f.qry().editing());
      f.acao("actcancelar")->trigger();
    }
  }
}

}  // namespace
