// The fornecedor form offscreen over a real database copy.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QToolBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <tuple>

#include "core/errors.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "masterdata/suppliers/view/fornecedor.h"
#include "persistence/model/main.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "tests/masterdata/view_fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dlttabela.h"

namespace {

namespace widgets = orvane::platform::widgets;
using State = db::Dataset::State;

// Drives the supplier form through its actions, child widgets and datasets, then checks the result
// both in those datasets and by counting rows in the test's database. The base fixture brings the
// session, a state with its municipality and the dialog runner; this class adds the supplier
// status that the inserted suppliers refer to. Company switches, user rights and lookup rows are
// prepared before the form is built, and a switch changed later needs the form hidden and shown,
// or a new form. Widgets are found by object name, so a name changed in the form must change here
// too.
class FormularioFornecedor : public FormulariosPessoa {
 protected:
  // The base set-up has to run first, since the insert goes through the session it opens. Supplier
  // rows inserted directly by the tests carry this status code 4.
  void SetUp() override {
    FormulariosPessoa::SetUp();
    exec("insert into stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bonovo, boalterar, boexcluir) "
         "values (1, 4, 'NOVO', 'S', 'S', 'S')");
  }
  std::int64_t contar(const std::string& sql) { return getInt(sql); }
  // Tells three cases apart: a visible column gives its caption, a hidden one "(oculta)" and a
  // field without a column "(ausente)". A test expecting "(oculta)" therefore also proves that the
  // column exists.
  static std::string titulo(const widgets::DataGrid& g, const std::string& campo) {
    for (const auto& c : g.columns())
      if (c.field == campo) return c.visible ? c.caption : "(oculta)";
    return "(ausente)";
  }
};

// "Salvar" writes the supplier, the history row of its class change and its
// pre-selection reasons in one transaction: a reason the database refuses
// leaves nothing written, and the rows typed before the supplier had a code
// are saved under the code it gets.
// The trade name typed and left goes into an empty company name; the person
// coming into that box, by a click or by Tab, types the legal name over it,
// never after it. A company name the person typed stays as typed.
TEST_F(FormularioFornecedor, TheCompanyNameTakesTheTradeNameAndTheLegalNameTypedReplacesIt) {
  mv::TfrmFornecedor forn;
  forn.show();
  // Qt gives a widget keyboard focus only inside the active window. Stopping here when activation
  // fails keeps the later hasFocus checks from failing for a reason that has nothing to do with
  // the form.
  forn.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&forn));
  auto* nome = forn.findChild<QLineEdit*>("nmfornecedor");
  auto* rz = forn.findChild<QLineEdit*>("rzsocial");
  ASSERT_TRUE(nome && rz);
  db::Dataset& q = forn.qry();
  struct Caso {
    const char* como;
    bool clique;
  };
  // Both rounds use the same form. Each starts with a new record and ends with a cancel, so the
  // second round does not see the names typed in the first.
  for (const Caso& c : {Caso{"a click", true}, Caso{"Tab", false}}) {
    forn.acao("actnovo")->trigger();
    ASSERT_EQ(q.state(), State::Insert) << ultima();
    nome->setFocus();
    QTest::keyClicks(nome, "ACOS PAULISTA");
    if (c.clique) {
      // The click lands four pixels inside the right edge, past the end of the copied name. If the
      // form did not select the text, the cursor would stand at the end and the typing would give
      // "ACOS PAULISTAACOS PAULISTA LTDA".
      QTest::mouseClick(rz, Qt::LeftButton, Qt::NoModifier, QPoint(rz->width() - 4, rz->height() / 2));
    } else {
      // The reason is passed explicitly because setFocus without one reports a different reason,
      // and the box would not see an arrival by Tab.
      rz->setFocus(Qt::TabFocusReason);
    }
    ASSERT_TRUE(rz->hasFocus()) << c.como;
    EXPECT_EQ(q.field("rzsocial").asString(), "ACOS PAULISTA") << c.como;
    QTest::keyClicks(rz, "ACOS PAULISTA LTDA");
    // Moving the focus away makes the box hand its typed text to the dataset, which is where the
    // next lines read it.
    nome->setFocus();
    EXPECT_EQ(q.field("rzsocial").asString(), "ACOS PAULISTA LTDA") << "typed through " << c.como;
    EXPECT_EQ(q.field("nmfornecedor").asString(), "ACOS PAULISTA") << c.como;
    // Typed by the person, the company name is theirs: coming back puts the
    // cursor where the click lands, and the trade name changed leaves it.
    QTest::mouseClick(rz, Qt::LeftButton, Qt::NoModifier, QPoint(rz->width() - 4, rz->height() / 2));
    EXPECT_FALSE(rz->hasSelectedText()) << c.como;
    nome->setFocus();
    // Selecting first makes the typed keys replace the old trade name instead of adding to it.
    // Leaving the box two lines below is what could trigger the copy again, and the company name
    // must survive that.
    nome->selectAll();
    QTest::keyClicks(nome, "ACOS SP");
    rz->setFocus();
    EXPECT_EQ(q.field("rzsocial").asString(), "ACOS PAULISTA LTDA") << c.como;
    forn.acao("actcancelar")->trigger();
  }
}

// The reason of a class change comes from the dialog the electronic-invoice
// module installs; a dialog cancelled keeps the class and writes no history.
TEST_F(FormularioFornecedor, AnInstalledReasonDialogAsksTheClassChange) {
  exec("insert into clfornecedor (cdclfornecedor, nmclfornecedor, vlmaximo) values (3, 'C', 55)");
  // The reason dialog is a static hook shared by all forms of the class, and the lambda below
  // refers to locals of this test. Clearing it in a destructor also covers an ASSERT that returns
  // early. The form is declared later, so it is destroyed before the hook is cleared.
  struct Desinstalar {
    ~Desinstalar() { mv::TfrmFornecedor::motivoAlteracaoIQF() = nullptr; }
  } desinstalar;
  int chamadas = 0;
  bool confirma = false;
  // Returning false stands for a cancelled dialog and leaves the reason untouched. The flag is
  // captured by reference, so the test can switch from cancelling to confirming without installing
  // the hook again.
  mv::TfrmFornecedor::motivoAlteracaoIQF() = [&](std::string& motivo) {
    ++chamadas;
    if (confirma) motivo = "ENTREGAS NO PRAZO COMBINADO";
    return confirma;
  };
  mv::TfrmFornecedor forn;
  forn.show();
  db::Dataset& q = forn.qry();
  forn.acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  q.field("nmfornecedor").setString("COM DIALOGO");
  q.field("cduf").setInteger(35);
  q.field("cdindiedest").setInteger(9);
  q.field("cdclfornecedor").setInteger(3);
  forn.acao("actsalvar")->trigger();
  EXPECT_EQ(chamadas, 1);
  // A cancelled reason does not stop the save: the supplier is stored and the dataset returns to
  // browsing, just without the class.
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_TRUE(q.field("cdclfornecedor").isNull()) << "cancelled: the class is taken back";
  EXPECT_EQ(contar("select count(*) from hclfornecedor"), 0);
  forn.acao("acteditar")->trigger();
  ASSERT_EQ(q.state(), State::Edit) << ultima();
  // The class was stored as null after the cancel, so setting 3 again is a real change and the
  // second save asks once more, which takes the counter from 1 to 2.
  q.field("cdclfornecedor").setInteger(3);
  confirma = true;
  forn.acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(chamadas, 2);
  // Matching the text as well as the class proves that the reason written by the hook reaches the
  // history row.
  EXPECT_EQ(contar("select count(*) from hclfornecedor where cdfornecedor=" +
                   std::to_string(q.field("cdfornecedor").asInt64()) +
                   " and cdclfornecedor=3 and dsobservacao='ENTREGAS NO PRAZO COMBINADO'"),
            1);
}

// Walks one supplier through a refused save for a missing reason, a save the database rejects and
// a save that succeeds, then through an edit that removes the reason. Counts are taken between the
// steps to show what each attempt left in the tables.
TEST_F(FormularioFornecedor, TheHistoryAndTheReasonsAreSavedWithTheSupplier) {
  // The 79 given here as vlmaximo is the value the history row must later carry in vliqf.
  exec("insert into clfornecedor (cdclfornecedor, nmclfornecedor, vlmaximo) values (2, 'B', 79)");
  script("insert into preselecaofornecedor (cdempresa, cdpreselecaofornecedor, nmpreselecaofornecedor) "
         "values (1, 1, 'PRECO');"
         "insert into preselecaofornecedor (cdempresa, cdpreselecaofornecedor, nmpreselecaofornecedor) "
         "values (1, 2, 'PRAZO');");
  sessao->empresa.bofornecedorpreselecao = "S";
  ListasPrincipais listas(file);  // the lookups show names, as in the program
  mv::TfrmFornecedor forn;
  forn.show();
  foto(forn, "7-fornecedor");
  orvane::uitest::fotografar(forn, "fornecedor-1366");
  {
    // The pairs of "Outros" stand a line apart at the top of their group,
    // not spread over the height the address group beside gives it.
    forn.resize(1366, 768);
    // Lets the layout settle after the resize; positions read before the pending events run could
    // still be those of the old size.
    QApplication::processEvents();
    auto* site = forn.findChild<QWidget*>("homepage");
    auto* email = forn.findChild<QWidget*>("email");
    auto* status = forn.findChild<QWidget*>("cdstfornecedor");
    ASSERT_TRUE(site && email && status);
    // Equal tops mean both boxes share a line. The status box must start less than one and a half
    // box heights plus 8 pixels lower: with boxes 24 pixels high the limit is 44, so one line
    // apart passes and a stretched layout does not.
    EXPECT_EQ(site->y(), email->y());
    EXPECT_LT(status->y() - site->y(), site->height() * 3 / 2 + 8);
  }
  auto* iqf = forn.findChild<QTabWidget*>("pgciqf");
  ASSERT_NE(iqf, nullptr);
  EXPECT_TRUE(iqf->isTabVisible(1)) << "the reasons page of a company that pre-selects";
  db::Dataset& q = forn.qry();
  db::Dataset& motivos = forn.qryitpreselecaofornecedor();
  auto* incluir = forn.findChild<QPushButton*>("btnincluirpreselecao");
  ASSERT_NE(incluir, nullptr);
  // The usage log may already hold rows, so the later check compares a difference with this
  // starting count.
  const std::int64_t usos = contar("select count(*) from zvaction");

  // Clicked before "Novo" on purpose: the button must not open a row while there is no supplier
  // being edited to own it.
  incluir->click();
  EXPECT_EQ(motivos.state(), State::Browse) << "no reason while the supplier is not being edited";
  forn.acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  q.field("nmfornecedor").setString("COM HISTORICO");
  q.field("cduf").setInteger(35);
  q.field("cdindiedest").setInteger(9);
  q.field("cdclfornecedor").setInteger(2);
  incluir->click();
  ASSERT_EQ(motivos.state(), State::Insert);
  // First of three saves. The new reason row has no code yet, so the form refuses with its own
  // message before the question about the class change is answered.
  forn.acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Motivo Pré-Seleção é um campo obrigatório.");

  // Code 99 passes the form's check for a filled field but has no row in the reasons table, so the
  // refusal has to come from the database, after the writing has begun.
  motivos.field("cdpreselecaofornecedor").setInteger(99);  // no such reason
  EXPECT_EQ(motivos.field("nmpreselecaofornecedor").asString(), "");
  // No reason dialog is installed in this test, so the text for the class change comes from this
  // prepared answer. It is the one the history row must show after the third save.
  person.answerText("PRIMEIRA AVALIACAO");
  forn.acao("actsalvar")->trigger();
  // The supplier stays open for correction, and neither its own row nor the history row survives
  // the failed attempt. A partial write would show up in one of the two counts.
  EXPECT_NE(q.state(), State::Browse);
  EXPECT_EQ(contar("select count(*) from fornecedor where nmfornecedor='COM HISTORICO'"), 0);
  EXPECT_EQ(contar("select count(*) from hclfornecedor"), 0) << "the history row waits for the supplier";

  // The refused row is still held by the form, so its code is corrected in place instead of a new
  // row being included.
  motivos.edit();
  motivos.field("cdpreselecaofornecedor").setInteger(2);
  EXPECT_EQ(motivos.field("nmpreselecaofornecedor").asString(), "PRAZO");
  forn.acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  // One "Novo" plus three "Salvar" makes four. The refused saves count too, while the clicks on
  // the include button do not.
  EXPECT_EQ(contar("select count(*) from zvaction") - usos, 4) << "Novo and three runs of Salvar in the usage log";
  const std::int64_t cd = q.field("cdfornecedor").asInt64();
  // The row must combine data from several places: the class chosen on the form, the 79 of that
  // class, the session's user and the answered reason.
  EXPECT_EQ(contar("select count(*) from hclfornecedor where cdfornecedor=" + std::to_string(cd) +
                   " and cdclfornecedor=2 and vliqf=79 and cdusuarioi=1 and dsobservacao='PRIMEIRA AVALIACAO'"),
            1);
  EXPECT_EQ(contar("select count(*) from hclfornecedor"), 1) << "one row, not one per attempt";
  // Uses the code read after the save, as the reason row was typed before the supplier had one.
  EXPECT_EQ(contar("select count(*) from itpreselecaofornecedor where cdfornecedor=" + std::to_string(cd) +
                   " and cdpreselecaofornecedor=2"),
            1);

  // Shown again: the history names its class and the user, read only.
  db::Dataset& h = forn.qryhclfornecedor();
  ASSERT_EQ(h.recordCount(), 1);
  EXPECT_EQ(h.field("nmclfornecedor").asString(), "B");
  // Compared with the user table rather than a fixed text, so the check does not depend on how the
  // template database names its user.
  EXPECT_EQ(h.field("nmusuario").asString(), getStr("select nmusuario from usuario where cdusuario=1"));
  auto* grade = forn.findChild<widgets::DataGrid*>("grdhclfornecedor");
  ASSERT_NE(grade, nullptr);
  EXPECT_TRUE(grade->readOnly());
  EXPECT_EQ(titulo(*grade, "nmusuario"), "Alterado por");
  EXPECT_EQ(motivos.recordCount(), 1);
  // The key goes to the grid's inner view, the widget that takes the keyboard, and not to the grid
  // around it.
  QTest::keyClick(grade->view(), Qt::Key_F12);
  ASSERT_FALSE(person.shownTexts().empty()) << "F12 shows the history row's audit";
  // The main window's table of reasons opens over the new table.
  std::unique_ptr<QWidget> tabela(orvane::ui::view::AbrirFrmTabela(nullptr, "preselecaofornecedor"));
  ASSERT_NE(tabela, nullptr) << ultima();
  EXPECT_EQ(tabela->findChild<widgets::DataGrid*>()->dataset()->recordCount(), 2);

  // A removed reason goes with the next save; another supplier shows its own rows.
  forn.acao("acteditar")->trigger();
  ASSERT_EQ(q.state(), State::Edit) << ultima();
  // The click alone removes the row from the form's dataset; the count below is taken after the
  // save that carries the removal to the table. It has no filter, so the table must be empty.
  forn.findChild<QPushButton*>("btnexcluirpreselecao")->click();
  forn.acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(contar("select count(*) from itpreselecaofornecedor"), 0);
  forn.acao("actnovo")->trigger();
  EXPECT_EQ(h.recordCount(), 0) << "a new supplier starts without history";
  forn.acao("actcancelar")->trigger();

  // This second form is never shown, so the page must already be hidden once the constructor has
  // run.
  sessao->empresa.bofornecedorpreselecao = "N";
  mv::TfrmFornecedor sem;
  EXPECT_FALSE(sem.findChild<QTabWidget*>("pgciqf")->isTabVisible(1));
}

// What the company switches show, the user's rights may still hide: the
// accounting code with its caption, and the consultation page, which the
// supplier's own rules show again after a cancel.
TEST_F(FormularioFornecedor, TheUsersRightsHideWhatTheCompanySwitchesShow) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, cdstfornecedor, nmfornecedor, rzsocial, tppessoa, cdpais, "
       "cdindiedest) values (1, 50, 4, 'PAULISTA', 'PAULISTA', 'J', 1058, 9)");
  // Both switches ask for the fields to be shown, so whatever is hidden afterwards is hidden by
  // the rights set on the next lines.
  sessao->empresa.bocodigocontabil = "S";
  sessao->empresa.bofornecedorconsulta = "S";
  direitos({{"FRMFORNECEDOR", "NUCNTCONTABIL", "S", "N"}, {"FRMFORNECEDOR", "TBSCONSULTA", "S", "N"}});
  mv::TfrmFornecedor forn;
  forn.show();
  QWidget* conta = forn.findChild<QWidget*>("nucntcontabil");
  QLabel* rotulo = nullptr;
  // The caption has no name to search by; it is recognised as the label whose buddy is the field.
  for (QLabel* l : conta->parentWidget()->findChildren<QLabel*>())
    if (l->buddy() == conta) rotulo = l;
  ASSERT_NE(rotulo, nullptr);
  QTabWidget* p = forn.paginas();
  const int consulta = p->indexOf(forn.findChild<QWidget*>("tbsconsulta"));
  // Run again after each step that may recompute visibility: showing, opening a supplier,
  // cancelling and showing a second time. isHidden reports a widget hidden explicitly, so a field
  // on a page that is merely not in front does not pass by accident.
  auto ocultos = [&](const char* passo) {
    EXPECT_TRUE(conta->isHidden()) << passo;
    EXPECT_TRUE(rotulo->isHidden()) << passo;
    EXPECT_FALSE(p->isTabVisible(consulta)) << passo;
  };
  ocultos("shown");
  ASSERT_TRUE(forn.Abrir(50));
  ocultos("open");
  forn.acao("acteditar")->trigger();
  ASSERT_EQ(forn.qry().state(), State::Edit) << ultima();
  forn.acao("actcancelar")->trigger();
  ocultos("cancel");
  forn.hide();
  forn.show();
  ocultos("shown again");
  // A field without a restriction stays visible, which rules out a form that passes by hiding
  // everything.
  EXPECT_FALSE(forn.findChild<QWidget*>("nmfornecedor")->isHidden());
}

// The company settings at every showing, the phone masks and municipalities
// of the supplier's state, and a consultation with its captions and footer
// that follows the supplier shown.
TEST_F(FormularioFornecedor, TheFormFollowsTheCompanyTheStateAndTheSupplierShown) {
  // The two states differ in bodigito9, 'S' for 35 and 'N' for 31, and that drives the phone masks
  // checked below. The statements update or insert, so they work whether or not the template
  // already has the rows.
  script("UPDATE uf SET bodigito9='S' WHERE cduf=35;"
         "UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi, bodigito9) VALUES (31, 'MINAS GERAIS', 'MG', 18, 0, "
         "'N') MATCHING (cduf);"
         "UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3106200, 31, 'BELO HORIZONTE') "
         "MATCHING (cdmunicipio);");
  for (auto [cd, nome, uf] : {std::tuple{50, "PAULISTA", 35}, std::tuple{51, "MINEIRO", 31}})
    exec("insert into fornecedor (cdempresa, cdfornecedor, cdstfornecedor, nmfornecedor, rzsocial, tppessoa, cdpais, "
         "cduf, cdindiedest) values (1, :c, 4, :n, :n, 'J', 1058, :u, 9)",
         {{"c", std::int64_t{cd}}, {"n", std::string(nome)}, {"u", std::int64_t{uf}}});
  // Creates the advances table only where the database copy lacks it. Firebird keeps unquoted
  // names in upper case in its system tables, hence the upper-case name in the query.
  if (contar("select count(*) from rdb$relations where rdb$relation_name='ADNTFORNECEDOR'") == 0)
    script("CREATE TABLE adntfornecedor (cdempresa BIGINT NOT NULL, cdadntfornecedor INTEGER NOT NULL, "
           "cdfornecedor BIGINT, dtemissao DATE, dtentrada DATE, vladntfornecedor NUMERIC(18,2), "
           "vlsaldo NUMERIC(18,2), vlutilizado NUMERIC(18,2), PRIMARY KEY (cdempresa, cdadntfornecedor))");
  // Supplier 50 gets advances of 10 and 20 and supplier 51 a single one of 7, so both the row
  // count and the footer sum tell which supplier is listed.
  script("INSERT INTO adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, dtemissao, dtentrada, "
         "vladntfornecedor, vlsaldo, vlutilizado) VALUES (1, 1, 50, '2026-01-01', '2026-01-02', 10, 10, 0);"
         "INSERT INTO adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, dtemissao, dtentrada, "
         "vladntfornecedor, vlsaldo, vlutilizado) VALUES (1, 2, 50, '2026-01-05', '2026-01-06', 20, 5, 15);"
         "INSERT INTO adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, dtemissao, dtentrada, "
         "vladntfornecedor, vlsaldo, vlutilizado) VALUES (1, 3, 51, '2026-02-01', '2026-02-02', 7, 7, 0);");
  // The main data module's lookup lists, over the same database.
  ListasPrincipais listas(file);
  sessao->empresa.bocodigocontabil = "N";
  sessao->empresa.boplconta = "S";
  sessao->empresa.bofornecedorconsulta = "S";

  sessao->empresa.bocte = "N";
  sessao->empresa.bofornecedorrmatividade = "N";
  mv::TfrmFornecedor forn;
  forn.show();
  EXPECT_TRUE(forn.findChild<QWidget*>("bocteseguradora")->isHidden()) << "no CT-e, no insurer flag";
  EXPECT_EQ(orvane::uitest::buracoNaGrade(forn.findChild<QWidget*>("gbxoutros")), "")
      << "what the settings hide leaves no hole";
  EXPECT_FALSE(forn.findChild<QToolBar*>("tlbconsulta")
                   ->actions()
                   .at(7)
                   ->isVisible())
      << "no markup consultation without entry types that use markups";
  // Entering the status box reads its list again.
  auto* status = forn.findChild<QComboBox*>("cdstfornecedor");
  ASSERT_NE(status, nullptr);
  // Counted before the insert, so the one extra entry can only come from the list being read
  // again.
  const int antes = status->count();
  exec("insert into stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor) values (1, 5, 'OUTRO')");
  // Sending the event directly runs the box's focus handling at once, with no need for an active
  // window.
  QFocusEvent entrada(QEvent::FocusIn);
  QApplication::sendEvent(status, &entrada);
  EXPECT_EQ(status->count(), antes + 1);
  auto* conta = forn.findChild<QWidget*>("nucntcontabil");
  auto rotulo = [&](QWidget* w) {
    for (QLabel* l : w->parentWidget()->findChildren<QLabel*>())
      if (l->buddy() == w) return l;
    return static_cast<QLabel*>(nullptr);
  };
  ASSERT_NE(rotulo(conta), nullptr);
  EXPECT_TRUE(conta->isHidden());
  EXPECT_TRUE(rotulo(conta)->isHidden()) << "the caption goes with its field";
  EXPECT_FALSE(forn.findChild<QWidget*>("nuplconta")->isHidden());
  sessao->empresa.bocodigocontabil = "S";
  forn.hide();
  forn.show();
  EXPECT_FALSE(conta->isHidden()) << "the settings are read at every showing";

  // This is the shared lookup dataset of the main data module, not one owned by the form. The form
  // narrows it to the supplier's state, so its rows show which filter is in force.
  db::Dataset& municipios = orvane::persistence::dtmmain().RetornarDataSourceTabela("municipio");
  // Walks the rows the filter lets through and collects their states; a set with a single value
  // means the list holds one state's municipalities.
  auto estados = [&] {
    std::set<std::int64_t> s;
    for (municipios.first(); !municipios.eof(); municipios.next()) s.insert(municipios.field("cduf").asInt64());
    return s;
  };
  auto mascara = [&] { return forn.findChild<QWidget*>("nufone1")->property("mascara").toString().toStdString(); };
  ASSERT_TRUE(forn.Abrir(50));
  EXPECT_EQ(mascara(), "(99)99999-9999");
  EXPECT_EQ(estados(), std::set<std::int64_t>{35});
  ASSERT_TRUE(forn.Abrir(51));
  EXPECT_EQ(mascara(), "(99)9999-9999");
  EXPECT_EQ(forn.findChild<QLabel*>("pnlcabecalho")->text().toStdString(), "Fornecedor 51 - MINEIRO")
      << "the header names the supplier shown";
  EXPECT_EQ(estados(), std::set<std::int64_t>{31});
  ASSERT_NE(forn.fornecedor(), nullptr);
  EXPECT_EQ(forn.fornecedor()->cdfornecedor, 51);

  forn.acao("acteditar")->trigger();
  ASSERT_EQ(forn.qry().state(), State::Edit) << ultima();
  // Set through the dataset, without touching a widget, so the mask must follow the field's change
  // and not just the opening of a supplier.
  forn.qry().field("cduf").setInteger(35);
  EXPECT_EQ(mascara(), "(99)99999-9999") << "choosing the state sets the masks";
  // Typed values refused with the controller's checks; the field keeps its value.
  struct Recusa {
    const char* campo;
    std::function<void(db::Field)> valor;
    const char* mensagem;
  };
  // The birth date is tried on a supplier of type "F"; the type goes back to "J" before the CNPJ
  // is typed.
  forn.qry().field("tppessoa").setString("F");
  // The phone has too few digits for its mask, and 31/12/1899 is the last day before the accepted
  // range, which starts on 01/01/1900.
  for (const Recusa& r : {Recusa{"nufone1", [](db::Field f) { f.setString("(11)333"); },
                                 "Número do telefone preenchido incorretamente.\rFavor corrigir para continuar."},
                          Recusa{"dtnascimento", [](db::Field f) { f.setDate(orvane::core::Date::fromCivil(1899, 12, 31)); },
                                 "Data de nascimento não pode ser menor do que 01/01/1900."}}) {
    // Stays empty when nothing is thrown, so a value accepted by mistake fails the comparison with
    // the expected message.
    std::string msg;
    try {
      r.valor(forn.qry().field(r.campo));
    } catch (const orvane::core::ValidationError& e) {
      msg = e.what();
    }
    EXPECT_EQ(msg, r.mensagem);
    EXPECT_TRUE(forn.qry().field(r.campo).isNull()) << r.campo;
  }
  forn.qry().field("tppessoa").setString("J");
  // A typed postal code and a typed CNPJ go to their lookups (neither is configured here).
  auto vezes = [&](const std::string& texto) {
    return std::count_if(person.messages().begin(), person.messages().end(),
                         [&](const auto& m) { return m.text.rfind(texto, 0) == 0; });
  };
  forn.qry().field("nucep").setString("01001-000");
  EXPECT_EQ(vezes("Serviço de consulta de CEP não configurado."), 1);
  forn.qry().field("nucnpj").setString("11.222.333/0001-81");
  EXPECT_EQ(vezes("A consulta de CNPJ não está configurada."), 1);
  EXPECT_EQ(forn.qry().field("nucnpj").asString(), "11.222.333/0001-81");
  const std::size_t mensagens = person.messages().size();
  auto* plano = forn.findChild<widgets::DbButtonEdit*>("nuplconta");
  ASSERT_NE(plano, nullptr);
  plano->button()->trigger();
  EXPECT_EQ(person.messages().size(), mensagens) << "the account's ellipsis does nothing";
  EXPECT_TRUE(forn.qry().field("nuplconta").isNull());
  forn.acao("actcancelar")->trigger();
  // States 35 and 31 both have a municipality in this test, so at least two states appear once the
  // cancel lifts the filter.
  EXPECT_GE(estados().size(), 2u) << "every municipality after a cancel";

  // The advances of the supplier shown, with their captions and summed values.
  forn.findChild<QAbstractButton*>("btnadntfornecedor")->click();
  auto* grade = forn.findChild<widgets::DataGrid*>("grdconsulta");
  // Supplier 51 is still the one shown, and it has one advance.
  ASSERT_EQ(forn.qryconsulta().recordCount(), 1) << ultima();
  EXPECT_EQ(titulo(*grade, "vladntfornecedor"), "Valor");
  EXPECT_EQ(titulo(*grade, "vlutilizado"), "Utilizado");
  EXPECT_EQ(titulo(*grade, "dtentrada"), "(oculta)");
  EXPECT_NE(grade->footerText("vladntfornecedor").toStdString().find('7'), std::string::npos);
  ASSERT_TRUE(forn.Abrir(50));
  EXPECT_EQ(forn.qryconsulta().recordCount(), 2) << "the chosen consultation runs again for each supplier";
  // The footer must hold 10 + 20 = 30 after the change of supplier; the old 7 would mean the sum
  // was not taken again.
  EXPECT_NE(grade->footerText("vladntfornecedor").toStdString().find("30"), std::string::npos)
      << grade->footerText("vladntfornecedor").toStdString();
}

// "Opções > Produto" lists the products the supplier supplies with its code for
// each, the rows the product form's "Fornecedor" keeps, and a product added
// there is kept for the supplier.
TEST_F(FormularioFornecedor, TheSuppliersProductsAreTheProductsSupplierRows) {
  // Both suppliers supply product 11 under different codes, so a list that ignored the supplier
  // would also return "M-11".
  for (auto [cd, nome] : {std::pair{50, "PAULISTA"}, std::pair{51, "MINEIRO"}})
    exec("insert into fornecedor (cdempresa, cdfornecedor, cdstfornecedor, nmfornecedor, rzsocial, tppessoa) "
         "values (1, :c, 4, :n, :n, 'J')",
         {{"c", std::int64_t{cd}}, {"n", std::string(nome)}});
  exec("insert into itprodutofornecedor (cdempresa, cditprodutofornecedor, cdproduto, cdfornecedor, cdcodfornecedor) "
       "values (1, 1, 11, 50, 'F-11')");
  exec("insert into itprodutofornecedor (cdempresa, cditprodutofornecedor, cdproduto, cdfornecedor, cdcodfornecedor) "
       "values (1, 2, 11, 51, 'M-11')");
  mv::TfrmFornecedor forn;
  forn.show();
  ASSERT_TRUE(forn.Abrir(50));
  QAction* produto = forn.findChild<QAction*>("actitprodutofornecedor");
  ASSERT_NE(produto, nullptr);
  std::string codigos;
  // The dialog runner calls these steps in place of a modal loop, so they must be set before the
  // action is triggered. The cast to a reference throws if another kind of dialog opens.
  roteiro.passos = [&](QDialog& d) -> int {
    auto& g = dynamic_cast<orvane::ui::view::Tfrmdlttabela&>(d).grade();
    db::Dataset& ds = g.modelo().dados();
    for (ds.first(); !ds.eof(); ds.next()) codigos += ds.field("cdcodfornecedor").asString() + " ";
    // Just the product and the supplier's code are filled in. The supplier itself has to come from
    // the dialog, which the count for supplier 50 confirms.
    g.actinserir()->trigger();
    ds.field("cdproduto").setAsString("12");
    ds.field("cdcodfornecedor").setAsString("F-12");
    g.actgravar()->trigger();
    d.reject();
    return int(QDialog::Rejected);
  };
  produto->trigger();
  // The steps refer to a local of this test, while the runner belongs to the fixture and outlives
  // the test body.
  roteiro.passos = nullptr;
  EXPECT_EQ(codigos, "F-11 ");
  EXPECT_EQ(contar("select count(*) from itprodutofornecedor where cdempresa=1 and cdfornecedor=50 and cdproduto=12 "
                   "and cdcodfornecedor='F-12'"),
            1)
      << ultima();
}

}  // namespace
