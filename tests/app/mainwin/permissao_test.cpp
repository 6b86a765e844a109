// The user's rights on a live form, one widget of each kind the rights
// know, and the saved checked state of a form's option actions.
#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>


#include "session/classe/permissao.h"
#include "session/classe/usuarioaction.h"
#include "session/orm/usuario.h"
#include "session/view/componentes.h"
#include "session/view/permissaoform.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/script.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/gridheader.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "tests/app/mainwin/fixture.h"

using namespace orvane;
namespace db = orvane::platform::db;
namespace widgets = orvane::platform::widgets;

namespace {

// Appends one entry to the five parallel lists of the user, where the same index in each makes up
// one entry. The description matters for entries naming a tree, where it holds the text of the
// node; the other entries leave it empty.
void direito(app::TUsuario& u, const std::string& form, const std::string& componente, const std::string& ativar,
             const std::string& visivel, const std::string& desc = "") {
  u.Formulario.push_back(form);
  u.Componente.push_back(componente);
  u.comdesc.push_back(desc);
  u.Ativar.push_back(ativar);
  u.visivel.push_back(visivel);
}

// A customer form with one component of each kind the rights apply to.
struct FormCliente {
  // Builds the data first and the widgets after it, since the editors, the lookup combo and the
  // grid are bound to open datasets with their fields defined.
  FormCliente() {
    ds.defineFields({db::FieldDef::text("nmcliente", 100), db::FieldDef::of("dtcadastro", db::FieldType::Date),
                     db::FieldDef::of("cdcidade", db::FieldType::Integer),
                     db::FieldDef::numeric("vlcredito", 2), db::FieldDef::text("nucnpj", 20)});
    ds.open();
    // One posted row gives the grid's model a row 0, which coluna needs to ask whether a cell can
    // be edited.
    ds.insert();
    ds.field("nmcliente").setString("ACME");
    ds.post();
    // The lookup list stays without rows; the tests look at the combo's state and not at its
    // choices.
    cidades.defineFields({db::FieldDef::of("cdcidade", db::FieldType::Integer), db::FieldDef::text("nmcidade", 60)});
    cidades.open();

    form = std::make_unique<QWidget>();
    form->setObjectName(QStringLiteral("frmcliente"));
    auto* l = new QVBoxLayout(form.get());
    actimprimir = new QAction(QStringLiteral("Imprimir"), form.get());
    actimprimir->setObjectName(QStringLiteral("actimprimir"));
    form->addAction(actimprimir);
    mnuopcoes = new QMenu(QStringLiteral("Opções"), form.get());
    mnuopcoes->setObjectName(QStringLiteral("mnuopcoes"));
    mniexportar = mnuopcoes->addAction(QStringLiteral("Exportar"));
    mniexportar->setObjectName(QStringLiteral("mniexportar"));
    sbmrelatorios = mnuopcoes->addMenu(QStringLiteral("Relatórios"));
    sbmrelatorios->setObjectName(QStringLiteral("sbmrelatorios"));
    sbmrelatorios->addAction(QStringLiteral("Ficha"));

    // No object name is set on these four editors, yet the rights reach them as "edt" plus the
    // field name: the editor of nmcliente answers to edtnmcliente, not to edtnome. The combo below
    // is named by hand.
    edtnome = new widgets::DbEdit(ds, "nmcliente", form.get());
    edtdtcadastro = new widgets::DbDateEdit(ds, "dtcadastro", false, form.get());
    edtvlcredito = new widgets::DbNumberEdit(ds, "vlcredito", form.get());
    edtnucnpj = new widgets::DbButtonEdit(ds, "nucnpj", form.get());
    cbxcidade = new widgets::DbLookupCombo(ds, "cdcidade", cidades, "cdcidade", "nmcidade", form.get());
    cbxcidade->setObjectName(QStringLiteral("cbxcidade"));
    lblnome = new QLabel(QStringLiteral("Nome"), form.get());
    lblnome->setObjectName(QStringLiteral("lblnome"));
    btnok = new QPushButton(QStringLiteral("Ok"), form.get());
    btnok->setObjectName(QStringLiteral("btnok"));
    sbtbusca = new QToolButton(form.get());
    sbtbusca->setObjectName(QStringLiteral("sbtbusca"));
    gbxendereco = new QGroupBox(QStringLiteral("Endereço"), form.get());
    gbxendereco->setObjectName(QStringLiteral("gbxendereco"));
    pnlrodape = new QFrame(form.get());
    pnlrodape->setObjectName(QStringLiteral("pnlrodape"));
    stbstatus = new QStatusBar(form.get());
    stbstatus->setObjectName(QStringLiteral("stbstatus"));

    pgc = new QTabWidget(form.get());
    pgc->setObjectName(QStringLiteral("pgc"));
    tbsgeral = new QWidget;
    tbsgeral->setObjectName(QStringLiteral("tbsgeral"));
    tbsfinanceiro = new QWidget;
    tbsfinanceiro->setObjectName(QStringLiteral("tbsfinanceiro"));
    // The order of the pages counts: the checks address them by index, 0 for tbsgeral and 1 for
    // tbsfinanceiro.
    pgc->addTab(tbsgeral, QStringLiteral("Geral"));
    pgc->addTab(tbsfinanceiro, QStringLiteral("Financeiro"));

    // Placed on the first page, so the rights have to find it below the tab widget and not
    // directly under the form.
    grd = new widgets::DataGrid(ds, tbsgeral);
    grd->setObjectName(QStringLiteral("grd"));
    // The rights name a column by its own name and not by its field: tbvvlcredito stands for the
    // column over vlcredito. The second column is there to show that a restriction on one leaves
    // the other alone.
    widgets::Column nome, credito;
    nome.field = "nmcliente";
    nome.name = "tbvnmcliente";
    credito.field = "vlcredito";
    credito.name = "tbvvlcredito";
    grd->setColumns({nome, credito});

    trv = new QTreeWidget(form.get());
    trv->setObjectName(QStringLiteral("trv"));
    // One parent with two children. The accented node is the one the rights take off, through an
    // entry written without accents.
    auto* vendas = new QTreeWidgetItem(trv, {QStringLiteral("Vendas")});
    new QTreeWidgetItem(vendas, {QStringLiteral("Vendas por Cliente")});
    new QTreeWidgetItem(vendas, {QStringLiteral("Títulos em Aberto")});

    // The list's element type is spelled out because the pointers are of different classes and no
    // common type could be deduced. The grid is left out, as it already belongs to a page of pgc.
    for (QWidget* w : std::initializer_list<QWidget*>{edtnome, edtdtcadastro, edtvlcredito, edtnucnpj, cbxcidade,
                                                      lblnome, btnok, sbtbusca, gbxendereco, pnlrodape, pgc, trv,
                                                      stbstatus})
      l->addWidget(w);
  }

  // Answers two questions about the column named chave. With editavel true it tells whether the
  // cell in row 0 can be edited; with false, whether the header shows the column.
  bool coluna(const char* chave, bool editavel) const {
    const int c = grd->model().columnOf(chave);
    if (editavel) return grd->model().flags(grd->model().index(0, c)) & Qt::ItemIsEditable;
    return !grd->header()->isSectionHidden(c);
  }
  // Texts of the nodes left in the tree, each parent before its children, so an untouched tree
  // gives "Vendas", "Vendas por Cliente", "Títulos em Aberto".
  std::vector<std::string> nos() const {
    std::vector<std::string> out;
    for (QTreeWidgetItemIterator it(trv); *it; ++it) out.push_back((*it)->text(0).toStdString());
    return out;
  }

  // Declared before form so that they outlive it: members are destroyed in reverse order, and the
  // widgets bound to these datasets go first.
  db::Dataset ds, cidades;
  std::unique_ptr<QWidget> form;
  // These pointers own nothing. The objects belong to form through their Qt parents and go away
  // with it.
  QAction *actimprimir, *mniexportar;
  QMenu *mnuopcoes, *sbmrelatorios;
  QLineEdit *edtnome, *edtvlcredito, *edtnucnpj;
  QDateTimeEdit* edtdtcadastro;
  QComboBox* cbxcidade;
  QLabel* lblnome;
  QPushButton* btnok;
  QToolButton* sbtbusca;
  QGroupBox* gbxendereco;
  QFrame* pnlrodape;
  QStatusBar* stbstatus;
  QTabWidget* pgc;
  QWidget *tbsgeral, *tbsfinanceiro;
  widgets::DataGrid* grd;
  QTreeWidget* trv;
};

// What the person sees of one component: whether it can be used and whether it
// is shown.
struct Componente {
  // Name in lower case; the test turns it into upper case for the rights entry, which also checks
  // that the match ignores case.
  const char* nome;
  std::function<bool(const FormCliente&)> usavel;
  std::function<bool(const FormCliente&)> mostrado;
  bool ativarConta = true;  // labels only show and hide
};

// Makes the two readers for a plain widget. The getter is captured by value because the readers
// outlive this call. isVisibleTo tells whether the widget would show if the form did, so the
// answer concerns its own hiding and not whether the form is on screen.
Componente widget(const char* nome, std::function<QWidget*(const FormCliente&)> w, bool ativarConta = true) {
  return {nome, [w](const FormCliente& f) { return w(f)->isEnabled(); },
          [w](const FormCliente& f) { return w(f)->isVisibleTo(f.form.get()); }, ativarConta};
}

// Actions, submenus, pages and columns are not read as plain widgets, so each has its own readers:
// a submenu through its menuAction, the page through its tab index, the column through coluna. A
// kind added to FormCliente is tested once it has a line here.
std::vector<Componente> componentes() {
  return {
      {"actimprimir", [](const FormCliente& f) { return f.actimprimir->isEnabled(); },
       [](const FormCliente& f) { return f.actimprimir->isVisible(); }},
      {"mniexportar", [](const FormCliente& f) { return f.mniexportar->isEnabled(); },
       [](const FormCliente& f) { return f.mniexportar->isVisible(); }},
      {"sbmrelatorios", [](const FormCliente& f) { return f.sbmrelatorios->menuAction()->isEnabled(); },
       [](const FormCliente& f) { return f.sbmrelatorios->menuAction()->isVisible(); }},
      {"tbsfinanceiro", [](const FormCliente& f) { return f.pgc->isTabEnabled(1); },
       [](const FormCliente& f) { return f.pgc->isTabVisible(1); }},
      {"tbvvlcredito", [](const FormCliente& f) { return f.coluna("tbvvlcredito", true); },
       [](const FormCliente& f) { return f.coluna("tbvvlcredito", false); }},
      widget("edtnmcliente", [](const FormCliente& f) { return f.edtnome; }),
      widget("edtdtcadastro", [](const FormCliente& f) { return f.edtdtcadastro; }),
      widget("edtvlcredito", [](const FormCliente& f) { return f.edtvlcredito; }),
      widget("edtnucnpj", [](const FormCliente& f) { return f.edtnucnpj; }),
      widget("cbxcidade", [](const FormCliente& f) { return f.cbxcidade; }),
      widget("lblnome", [](const FormCliente& f) { return f.lblnome; }, false),
      widget("btnok", [](const FormCliente& f) { return f.btnok; }),
      widget("sbtbusca", [](const FormCliente& f) { return f.sbtbusca; }),
      widget("gbxendereco", [](const FormCliente& f) { return f.gbxendereco; }),
      widget("pnlrodape", [](const FormCliente& f) { return f.pnlrodape; }),
      widget("stbstatus", [](const FormCliente& f) { return f.stbstatus; }),
  };
}

TEST(DireitosNoFormulario, AnNEntryRestrictsEachKindOfComponentAsThePersonSeesIt) {
  // Four rounds, each on a new form: either flag restricting, with the rights applied before the
  // form is first shown or while it is already on screen. The first order matters because show
  // must not bring back what the rights hid.
  for (const bool antesDeMostrar : {false, true})
  for (const bool restringeAtivar : {true, false}) {
    SCOPED_TRACE(restringeAtivar ? "Ativar N" : "visivel N");
    SCOPED_TRACE(antesDeMostrar ? "before show" : "shown");
    FormCliente f;
    if (!antesDeMostrar) f.form->show();
    app::TUsuario u;
    for (const Componente& c : componentes())
      direito(u, "FRMCLIENTE", core::upperAscii(c.nome), restringeAtivar ? "N" : "S", restringeAtivar ? "S" : "N");
    // Differs from the node's text "Títulos em Aberto" in case, accents and a trailing space, and
    // must still match it.
    direito(u, "FRMCLIENTE", "TRV", restringeAtivar ? "N" : "S", restringeAtivar ? "S" : "N", "TITULOS EM ABERTO ");
    // In the round where Ativar restricts, btnok must stay shown, so the visivel "N" of this entry
    // would be noticed if it counted.
    direito(u, "frmOutro", "BTNOK", "N", "N");  // another form's entry changes nothing here
    app::view::QtFormComponents janela(f.form.get());
    app::AplicarPermissaoUsuario(janela, u);
    f.form->show();
    for (const Componente& c : componentes()) {
      if (restringeAtivar) {
        // For the label ativarConta is false, so it is expected to stay enabled; for the others
        // the entry must have disabled them. Being disabled must not hide them either, as the next
        // check says.
        EXPECT_EQ(c.usavel(f), !c.ativarConta) << c.nome;
        EXPECT_TRUE(c.mostrado(f)) << c.nome;
      } else {
        EXPECT_FALSE(c.mostrado(f)) << c.nome;
      }
    }
    // The node whose text matches the entry goes, whichever flag restricts.
    EXPECT_EQ(f.nos(), (std::vector<std::string>{"Vendas", "Vendas por Cliente"}));
    // The grid's other column and the other page are untouched.
    EXPECT_TRUE(f.coluna("tbvnmcliente", true));
    EXPECT_TRUE(f.coluna("tbvnmcliente", false));
    EXPECT_TRUE(f.pgc->isTabVisible(0));
  }
}

// Whether the rights hide one grid column: the last entry of the form naming
// the column decides; a form without components answers false.
TEST(DireitosNoFormulario, TheLastEntryNamingAColumnSaysWhetherTheRightsHideIt) {
  // Each entry here names TBVVLCREDITO with Ativar "S"; the cases vary the form, the flag and the
  // order.
  struct Caso {
    const char* nome;
    std::vector<std::pair<const char*, const char*>> entradas;  // form, visivel
    bool oculta;
  };
  // With "N" and then "S" the last entry wins and the column is not hidden; the reverse order
  // hides it. The entry for FRMOUTRO is passed over, while spaces around the form's name do not
  // matter.
  const Caso casos[] = {
      {"no entry", {}, false},
      {"hidden", {{"FRMCLIENTE", "N"}}, true},
      {"hidden, then shown", {{"FRMCLIENTE", "N"}, {"FRMCLIENTE", "S"}}, false},
      {"shown, then hidden", {{"FRMCLIENTE", "S"}, {"FRMCLIENTE", "N"}}, true},
      {"another form's entry", {{"FRMOUTRO", "N"}}, false},
      {"trimmed form name", {{" FRMCLIENTE ", "N"}}, true},
  };
  // One form serves the whole table, because each answer has to come from the user passed in, who
  // is new in each case.
  FormCliente f;
  app::view::QtFormComponents janela(f.form.get());
  for (const Caso& c : casos) {
    app::TUsuario u;
    for (const auto& [form, visivel] : c.entradas) direito(u, form, "TBVVLCREDITO", "S", visivel);
    EXPECT_EQ(app::PermissaoColunaGrade(janela, "tbvvlcredito", u), c.oculta) << c.nome;
    // No entry names this column, so the answer stays false even where the other one is hidden.
    EXPECT_FALSE(app::PermissaoColunaGrade(janela, "tbvnmcliente", u)) << c.nome;
  }
  // Same form name and same entry as in the "hidden" case, so the lack of components is what makes
  // the answer false.
  QWidget vazio;
  vazio.setObjectName(QStringLiteral("frmcliente"));
  app::view::QtFormComponents semComponentes(&vazio);
  app::TUsuario u;
  direito(u, "FRMCLIENTE", "TBVVLCREDITO", "S", "N");
  EXPECT_FALSE(app::PermissaoColunaGrade(semComponentes, "tbvvlcredito", u));
}

// Each entry naming the tree takes off at most one node of its text: with two
// nodes of one text, one restricting entry takes the first, and a second entry
// naming the tree (whatever its own text) lets the restricting one take the
// second as well.
TEST(DireitosNoFormulario, EachEntryNamingTheTreeTakesOneNodeOfItsText) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<const char*, const char*>> entradas;  // description, visivel
    std::vector<std::string> restam;
  };
  // In the second case the tree is gone through twice, once for each entry: both "Ficha" nodes are
  // taken, one at a time, and "Resumo" stays because its own entry allows it. With one entry the
  // second "Ficha" remains.
  const Caso casos[] = {
      {"one entry", {{"FICHA", "N"}}, {"Vendas", "Ficha", "Resumo"}},
      {"and another naming the tree", {{"FICHA", "N"}, {"RESUMO", "S"}}, {"Vendas", "Resumo"}},
      {"allowed", {{"FICHA", "S"}}, {"Vendas", "Ficha", "Ficha", "Resumo"}},
  };
  for (const Caso& c : casos) {
    QWidget form;
    form.setObjectName(QStringLiteral("frmconsulta"));
    auto* trv = new QTreeWidget(&form);
    trv->setObjectName(QStringLiteral("trv"));
    auto* vendas = new QTreeWidgetItem(trv, {QStringLiteral("Vendas")});
    for (const char* n : {"Ficha", "Ficha", "Resumo"}) new QTreeWidgetItem(vendas, {QString::fromUtf8(n)});
    app::TUsuario u;
    // Ativar stays "S" throughout, so visivel alone decides whether an entry restricts.
    for (const auto& [desc, visivel] : c.entradas) direito(u, "FRMCONSULTA", "TRV", "S", visivel, desc);
    app::view::QtFormComponents janela(&form);
    app::AplicarPermissaoUsuario(janela, u);
    std::vector<std::string> nos;
    for (QTreeWidgetItemIterator it(trv); *it; ++it) nos.push_back((*it)->text(0).toStdString());
    EXPECT_EQ(nos, c.restam) << c.nome;
  }
}

// The option actions of an order form: checkable actions that show or hide
// columns of its grid.
struct FormPedido {
  // The order of the names fixes the indexes the tests use: acoes[0] is actcusto, acoes[1]
  // actmargem and acoes[2] actpeso. The connected lambda holds this, so an object of this type
  // must stay where it was built.
  FormPedido() {
    form.setObjectName(QStringLiteral("frmpedido"));
    for (const char* nome : {"actcusto", "actmargem", "actpeso"}) {
      auto* a = new QAction(QString::fromUtf8(nome), &form);
      a->setObjectName(QString::fromUtf8(nome));
      a->setCheckable(true);
      QObject::connect(a, &QAction::triggered, [this] { ++disparos; });
      acoes.push_back(a);
    }
  }
  // The checked states in the order of acoes, so {true, false, false} means that actcusto alone is
  // checked.
  std::vector<bool> marcadas() const {
    std::vector<bool> out;
    for (QAction* a : acoes) out.push_back(a->isChecked());
    return out;
  }
  QWidget form;
  std::vector<QAction*> acoes;
  int disparos = 0;
};

// A logged-in session on a private copy of the template database.
class AcoesMarcadas : public mainwintest::JanelaFixture {
 protected:
  // The base set-up runs first, since the login and the connection work on what it prepares. The
  // tests count on user code 1, which they write into rows and compare with. A failed assertion
  // here keeps the test body from running.
  void SetUp() override {
    JanelaFixture::SetUp();
    entrarComo("ADMINISTRADOR", mainwintest::kSenhaAdmin);
    ASSERT_TRUE(app::ConectarSistema(*sessao, *dtm, person, telas));
    ASSERT_EQ(sessao->usuario.cdusuario, 1);
    // Saving and applying refuse a form that is not registered, so FRMPEDIDO has to be there
    // before any test uses it. The code is kept for the rows the tests insert or check.
    cdform = sessao->form.AdicionarSeNaoExistir("FRMPEDIDO");
  }
  // Saves the current checked state of one action, as a form would after the person clicks it. The
  // form name is in lower case while the registry has it in upper case.
  void salvar(FormPedido& f, const char* acao) {
    app::view::QtFormComponents c(&f.form);
    app::TControllerUsuarioAction::SalvarAction({"frmpedido", &c, acao});
  }
  std::string texto(const std::string& sql) { return persistence::TGetSQL::getStr(sql); }
  std::int32_t cdform = 0;
};

// The first form is gone before the second is built, so the states can come from nowhere but the
// database.
TEST_F(AcoesMarcadas, ApplyRestoresTheStatesSavedEarlierWithoutRunningTheActions) {
  {
    FormPedido f;
    f.acoes[0]->setChecked(true);
    salvar(f, "actcusto");
    // Saved while unchecked: the action still gets a line, with "N", which later clears a mark the
    // form's own code set.
    salvar(f, "actmargem");
    f.acoes[2]->setChecked(true);
    salvar(f, "ACTPESO");
    f.acoes[2]->setChecked(false);
    // A second save of the same action, now in lower case and unchecked, rewrites its line from
    // "S" to "N" and adds no other.
    salvar(f, "actpeso");
  }
  // One line a name, each but the last ended by a carriage return and a line
  // feed (the record mapping trims the text).
  EXPECT_EQ(count("select count(*) from usuarioaction"), 1);
  EXPECT_EQ(texto("select nmcomponente from usuarioaction"), "ACTCUSTO\r\nACTMARGEM\r\nACTPESO");
  EXPECT_EQ(texto("select bocheck from usuarioaction"), "S\r\nN\r\nN");

  // The form created again, its actions as the form's own code left them.
  FormPedido f;
  // Marks the two actions saved as "N", so applying has to uncheck them as well as check actcusto.
  f.acoes[1]->setChecked(true);
  f.acoes[2]->setChecked(true);
  app::view::QtFormComponents c(&f.form);
  app::TControllerUsuarioAction::AplicarAction({"FrmPedido", &c});
  EXPECT_EQ(f.marcadas(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(f.disparos, 0);

  // Another user has no states of their own here; a name that no action has is skipped.
  FormPedido outro;
  outro.acoes[1]->setChecked(true);
  app::view::QtFormComponents co(&outro.form);
  // The second argument is the user's code. User 2 has no row, so the mark on actmargem must stay
  // as it was; the later call without the argument uses the logged-in user.
  app::TControllerUsuarioAction::AplicarAction({"frmpedido", &co}, 2);
  EXPECT_EQ(outro.marcadas(), (std::vector<bool>{false, true, false}));
  // Puts one more line at the top of both columns, which pair up line by line. Names and states
  // must stay in step: after the unknown ACTANTIGA with "S" come ACTCUSTO "S", ACTMARGEM "N" and
  // ACTPESO "N".
  sessao->confire().execute("update usuarioaction set nmcomponente = 'ACTANTIGA' || ascii_char(13) || ascii_char(10) "
                            "|| nmcomponente, bocheck = 'S' || ascii_char(13) || ascii_char(10) || bocheck");
  app::TControllerUsuarioAction::AplicarAction({"frmpedido", &co});
  EXPECT_EQ(outro.marcadas(), (std::vector<bool>{true, false, false}));
}

TEST_F(AcoesMarcadas, SaveUpdatesEveryLineNamingTheActionAndAppendsANewOne) {
  // A stored row that names ACTCUSTO twice, with ACTPESO between, and ends its last line with a
  // line break too.
  sessao->confire().execute(
      "insert into usuarioaction (cdusuarioaction, cdusuario, cdform, nmcomponente, bocheck) values (900, 1, :f, "
      ":n, :b)",
      {{"f", cdform}, {"n", std::string("ACTCUSTO\r\nACTPESO\r\nACTCUSTO\r\n")}, {"b", std::string("N\r\nS\r\nN\r\n")}});
  FormPedido f;
  f.acoes[0]->setChecked(true);
  salvar(f, "actcusto");
  // The first and third lines went from "N" to "S"; the middle one belongs to ACTPESO and was "S"
  // already.
  EXPECT_EQ(texto("select bocheck from usuarioaction where cdusuarioaction = 900"), "S\r\nS\r\nS");
  // Not in the row yet, so a line is appended to both columns, with "N" because actmargem is
  // unchecked. The row itself is updated: the count below is still 1.
  salvar(f, "actmargem");
  EXPECT_EQ(texto("select nmcomponente from usuarioaction where cdusuarioaction = 900"),
            "ACTCUSTO\r\nACTPESO\r\nACTCUSTO\r\nACTMARGEM");
  EXPECT_EQ(texto("select bocheck from usuarioaction where cdusuarioaction = 900"), "S\r\nS\r\nS\r\nN");
  EXPECT_EQ(count("select count(*) from usuarioaction"), 1);
}

TEST_F(AcoesMarcadas, ANewFormGetsOneRowWithOneLineCodedByTheGridLayoutsGenerator) {
  FormPedido f;
  f.acoes[1]->setChecked(true);
  salvar(f, "actmargem");
  ASSERT_EQ(count("select count(*) from usuarioaction"), 1);
  EXPECT_EQ(count("select cdusuario from usuarioaction"), 1);
  EXPECT_EQ(count("select cdform from usuarioaction"), cdform);
  EXPECT_EQ(texto("select nmcomponente from usuarioaction"), "ACTMARGEM");
  EXPECT_EQ(texto("select bocheck from usuarioaction"), "S");
  // gen_id with a step of 0 reads the generator without moving it, so its value must equal the
  // code just taken. The next code generated for usuariogrid must then be greater, which shows
  // that both draw on the same generator.
  const std::string gerador = persistence::nomeGenerator(601, sessao->empresa.nucnpj);
  EXPECT_EQ(count("select cdusuarioaction from usuarioaction"),
            count("select gen_id(" + gerador + ", 0) from rdb$database"));
  // The grid layouts go on from the code it took.
  EXPECT_GT(persistence::TGerar::GerarCodigo("usuariogrid"), count("select cdusuarioaction from usuarioaction"));
}

// The same user's other workstation may store this form's row between the
// look-up and the insert (one row per user and form): the state goes into
// that row instead, with no statement error. The trigger stands for the other
// workstation, committing its row on its own just before the insert.
TEST_F(AcoesMarcadas, ARowStoredMeanwhileElsewhereTakesTheStateInstead) {
  // The test on 900 keeps the trigger from firing again for its own insert. The autonomous
  // transaction commits apart from the statement that set it off, so row 900 remains even when
  // that statement fails. SET TERM lets the body contain semicolons.
  platform::db::runScript(sessao->confire(), R"(
    SET TERM ^ ;
    CREATE TRIGGER usuarioaction_outra FOR usuarioaction BEFORE INSERT AS
    BEGIN
      IF (NEW.cdusuarioaction <> 900) THEN
        IN AUTONOMOUS TRANSACTION DO
          INSERT INTO usuarioaction (cdusuarioaction, cdusuario, cdform, nmcomponente, bocheck)
          VALUES (900, NEW.cdusuario, NEW.cdform, 'ACTPESO', 'S');
    END^
    SET TERM ; ^
  )");
  FormPedido f;
  f.acoes[0]->setChecked(true);
  salvar(f, "actcusto");
  EXPECT_TRUE(person.messages().empty());
  EXPECT_EQ(count("select count(*) from usuarioaction"), 1);
  // The state was appended to the other workstation's row, after its ACTPESO line, and the count
  // of 1 shows that no second row was stored.
  EXPECT_EQ(texto("select nmcomponente from usuarioaction where cdusuarioaction = 900"), "ACTPESO\r\nACTCUSTO");
  EXPECT_EQ(texto("select bocheck from usuarioaction where cdusuarioaction = 900"), "S\r\nS");
}

TEST_F(AcoesMarcadas, AFormNotInTheRegistryOfFormsIsRefused) {
  FormPedido f;
  f.form.setObjectName(QStringLiteral("frmnovo"));
  app::view::QtFormComponents c(&f.form);
  const std::string mensagem = "Formulário frmnovo não cadastrado.\rFavor informar a Orvane.";
  // ADD_FAILURE is reached when the call returns without throwing. Another type of exception is
  // not caught here and fails the test as well.
  try {
    app::TControllerUsuarioAction::AplicarAction({"frmnovo", &c});
    ADD_FAILURE() << "applied";
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), mensagem);
  }
  try {
    app::TControllerUsuarioAction::SalvarAction({"frmnovo", &c, "actcusto"});
    ADD_FAILURE() << "saved";
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), mensagem);
  }
  // A refusal leaves nothing behind: no saved state, and no entry for the form in the registry
  // either.
  EXPECT_EQ(count("select count(*) from usuarioaction"), 0);
  EXPECT_EQ(count("select count(*) from form where nmcomponente = 'FRMNOVO'"), 0);
}

// The one call a form makes when it is created: its rights, then its saved states.
TEST_F(AcoesMarcadas, AFormAppliesTheRightsAndTheSavedStatesInOneCall) {
  // A reference to the session's own user, so the entries added below are part of the logged-in
  // user's rights.
  app::TUsuario& u = sessao->usuario;
  direito(u, "FRMPEDIDO", "ACTPESO", "S", "N");
  {
    FormPedido f;
    f.acoes[0]->setChecked(true);
    // Takes the action itself and the user, in place of the names and wrapper that salvar passes.
    app::view::SalvarAcaoMarcada(&f.form, f.acoes[0], u);
  }
  FormPedido f;
  app::view::AplicarPermissoesFormulario(&f.form, u);
  // The mark on actcusto comes from the saved state and the hidden actpeso from the rights, so one
  // call did both. Actions without a saved line keep the state they had.
  EXPECT_EQ(f.marcadas(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(f.acoes[2]->isVisible());
  EXPECT_TRUE(f.acoes[1]->isVisible());

  // A form nobody has used yet: its rights, and no saved states to look for.
  FormPedido novo;
  // This name is not in the registry, for which AplicarAction alone throws; the call a form makes
  // when it is created has to get through and still apply the rights.
  novo.form.setObjectName(QStringLiteral("frmnovo"));
  direito(u, "FRMNOVO", "ACTMARGEM", "N", "S");
  app::view::AplicarPermissoesFormulario(&novo.form, u);
  EXPECT_FALSE(novo.acoes[1]->isEnabled());
  EXPECT_EQ(novo.marcadas(), (std::vector<bool>{false, false, false}));
}

}  // namespace
