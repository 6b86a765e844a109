// The rights of the user logged in, applied as forms open, offscreen over a
// real database copy: every kind of component a form has, the main window's
// table form and a search dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

#include "session/view/permissaoform.h"
#include "platform/db/query.h"
#include "platform/widgets/containers.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "persistence/orm/tabela.h"
#include "core/errors.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/view/record_form_window.h"
#include "ui/search/view/localizar.h"

namespace orvane::uitest {
namespace {

using platform::widgets::Column;
using platform::widgets::DataGrid;

const Column* colunaDe(const DataGrid& g, const std::string& chave) {
  for (const Column& c : g.columns())
    if (core::equalsIgnoreCase(c.key(), chave)) return &c;
  return nullptr;
}

// Shows a dialog without a modal loop and lets the test look at it.
class Olhar : public ui::view::ExecucaoDialogo {
 public:
  std::function<void(QDialog&)> passo;
  int executar(QDialog& d) override {
    d.show();
    if (passo) passo(d);
    d.hide();
    return QDialog::Rejected;
  }
};

class AoAbrir : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ui::view::setExecucaoDialogo(&olhar);
    for (auto [c, n] : {std::pair{1, "A VISTA"}, {2, "A PRAZO 30"}})
      exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida) values (1, :c, :n, 'S')",
           {{"c", std::int64_t{c}}, {"n", std::string(n)}});
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    SessionFixture::TearDown();
  }
  Olhar olhar;
};

// One entry "N" for each kind of component a form has: what it restricts, and
// what it leaves (a label has no "Ativar", a dataset field names no
// component on screen, another form's entry touches nothing). Columns set
// again keep what the rights took; a tree loses the node its entry names.
TEST_F(AoAbrir, AnEntryNRestrictsEachKindOfComponentOfAForm) {
  direitos({{"FRMTESTE", "ACTIMPRIMIR", "N", "S"},
            {"FRMTESTE", "ACTEXPORTAR", "S", "N"},
            {"FRMTESTE", "MNURELATORIOS", "N", "S"},
            {"FRMTESTE", "TBSFINANCEIRO", "S", "N"},
            {"FRMTESTE", "TBSOUTROS", "N", "S"},
            {"FRMTESTE", "GBXENDERECO", "S", "N"},
            {"FRMTESTE", "PNLRODAPE", "N", "S"},
            {"FRMTESTE", "LBLNOME", "N", "N"},
            {"FRMTESTE", "LBLFANTASIA", "N", "S"},
            {"FRMTESTE", "EDTNOME", "N", "S"},
            {"FRMTESTE", "BTNCONFIRMAR", "S", "N"},
            {"FRMTESTE", "NMCONDPAGTO", "S", "N"},
            {"FRMTESTE", "CDCONDPAGTO", "N", "S"},
            {"FRMTESTE", "TRV", "N", "S", "RELATÓRIO DE VENDAS"},
            {"FRMTESTE", "QRYCONDPAGTO.NMCONDPAGTO", "N", "N"},
            {"FRMOUTRO", "EDTCIDADE", "N", "N"}});
  platform::db::Query qry(conn);
  qry.open("select cdcondpagto, nmcondpagto, bosaida from condpagto where cdempresa=1");
  QWidget form;
  form.setObjectName("frmteste");
  auto* l = new QVBoxLayout(&form);
  auto acao = [&](const char* nome) {
    auto* a = new QAction(nome, &form);
    a->setObjectName(nome);
    form.addAction(a);
    return a;
  };
  QAction* imprimir = acao("actimprimir");
  QAction* exportar = acao("actexportar");
  auto* menu = new QMenu(&form);
  menu->setObjectName("mnurelatorios");
  auto* pgc = new QTabWidget(&form);
  for (const char* p : {"tbscadastro", "tbsfinanceiro", "tbsoutros"}) {
    auto* w = new QWidget(pgc);
    w->setObjectName(p);
    pgc->addTab(w, p);
  }
  l->addWidget(pgc);
  auto widget = [&](QWidget* w, const char* nome) {
    w->setObjectName(nome);
    l->addWidget(w);
    return w;
  };
  QWidget* endereco = widget(new QGroupBox("Endereço", &form), "gbxendereco");
  QWidget* rodape = widget(new QFrame(&form), "pnlrodape");
  QWidget* lblnome = widget(new QLabel("Nome", &form), "lblnome");
  QWidget* lblfantasia = widget(new QLabel("Fantasia", &form), "lblfantasia");
  QWidget* edtnome = widget(new QLineEdit(&form), "edtnome");
  QWidget* confirmar = widget(new QPushButton("Confirmar", &form), "btnconfirmar");
  QWidget* cidade = widget(new QLineEdit(&form), "edtcidade");
  auto* grade = static_cast<DataGrid*>(widget(new DataGrid(qry, &form), "grd"));
  Column cd, nm, bo;
  cd.field = "cdcondpagto";
  nm.field = "nmcondpagto";
  bo.field = "bosaida";
  grade->setColumns({cd, nm, bo});
  auto* trv = static_cast<QTreeWidget*>(widget(new QTreeWidget(&form), "trv"));
  for (const char* n : {"Relatório de Vendas", "Relatório de Compras"}) new QTreeWidgetItem(trv, QStringList{n});
  form.show();

  ui::view::registro::aplicarDireitos(&form);
  struct Caso {
    const char* entrada;
    std::function<bool()> restrito;
  };
  const Caso casos[] = {
      {"action, Ativar", [&] { return !imprimir->isEnabled() && imprimir->isVisible(); }},
      {"action, visivel", [&] { return !exportar->isVisible(); }},
      {"menu, Ativar", [&] { return !menu->menuAction()->isEnabled(); }},
      {"tab sheet, visivel", [&] { return !pgc->isTabVisible(1) && pgc->isTabEnabled(1); }},
      {"tab sheet, Ativar", [&] { return !pgc->isTabEnabled(2) && pgc->isTabVisible(2); }},
      {"group box, visivel", [&] { return endereco->isHidden(); }},
      {"panel, Ativar", [&] { return !rodape->isEnabled() && !rodape->isHidden(); }},
      {"label, visivel", [&] { return lblnome->isHidden(); }},
      {"label, Ativar not used", [&] { return lblfantasia->isEnabled() && !lblfantasia->isHidden(); }},
      {"control, Ativar", [&] { return !edtnome->isEnabled() && !edtnome->isHidden(); }},
      {"button, visivel", [&] { return confirmar->isHidden(); }},
      {"grid column, visivel", [&] { return !colunaDe(*grade, "nmcondpagto")->visible; }},
      {"grid column, Ativar", [&] { return colunaDe(*grade, "cdcondpagto")->readOnly; }},
      {"grid column without entry", [&] { return colunaDe(*grade, "bosaida")->visible; }},
      {"tree view node", [&] { return trv->topLevelItemCount() == 1 && trv->topLevelItem(0)->text(0) == "Relatório de Compras"; }},
      {"another form's entry", [&] { return cidade->isEnabled() && !cidade->isHidden(); }},
  };
  for (const Caso& c : casos) EXPECT_TRUE(c.restrito()) << c.entrada;
  grade->setColumns({cd, nm, bo});
  EXPECT_FALSE(colunaDe(*grade, "nmcondpagto")->visible) << "columns set again";
  EXPECT_TRUE(colunaDe(*grade, "cdcondpagto")->readOnly) << "columns set again";
  EXPECT_TRUE(colunaDe(*grade, "bosaida")->visible);
  EXPECT_TRUE(person.messages().empty()) << person.messages().back().text;
}

// What the rights took stays taken whatever the form's code writes later:
// an action, a menu, pages (directly on the page control, through the
// helper, by a click on the tab bar), a button and a group box. A disabled
// action runs neither from trigger nor from its shortcut, and "&Ok" of a
// search dialog closes nothing when the rights take it.
TEST_F(AoAbrir, WhatTheFormWritesLaterKeepsWhatTheRightsTook) {
  direitos({{"FRMTESTE", "ACTEXCLUIR", "N", "S"},
            {"FRMTESTE", "ACTPROCESSAR", "S", "N"},
            {"FRMTESTE", "MNUPRODUCAO", "N", "N"},
            {"FRMTESTE", "TBSFINANCEIRO", "S", "N"},
            {"FRMTESTE", "TBSOUTROS", "N", "S"},
            {"FRMTESTE", "BTNGERAR", "N", "S"},
            {"FRMTESTE", "GBXENDERECO", "S", "N"}});
  QWidget form;
  form.setObjectName("frmteste");
  auto* l = new QVBoxLayout(&form);
  int executadas = 0;
  auto acao = [&](const char* nome, const char* atalho) {
    auto* a = new QAction(nome, &form);
    a->setObjectName(nome);
    a->setShortcut(QKeySequence(QString::fromLatin1(atalho)));
    QObject::connect(a, &QAction::triggered, [&] { ++executadas; });
    form.addAction(a);
    return a;
  };
  QAction* excluir = acao("actexcluir", "Ctrl+Del");
  QAction* processar = acao("actprocessar", "Ctrl+G");
  auto* menu = new QMenu(&form);
  menu->setObjectName("mnuproducao");
  auto* pgc = new QTabWidget(&form);
  for (const char* p : {"tbscadastro", "tbsfinanceiro", "tbsoutros"}) {
    auto* w = new QWidget(pgc);
    w->setObjectName(p);
    pgc->addTab(w, p);
  }
  l->addWidget(pgc);
  auto* gerar = new QPushButton("Gerar", &form);
  gerar->setObjectName("btngerar");
  l->addWidget(gerar);
  auto* endereco = new QGroupBox("Endereço", &form);
  endereco->setObjectName("gbxendereco");
  l->addWidget(endereco);
  form.show();
  ui::view::registro::aplicarDireitos(&form);
  // An action created after the rights were applied is held as well.
  QAction* tardia = new QAction("Excluir", &form);

  auto restrito = [&] {
    std::vector<std::string> livres;
    if (excluir->isEnabled()) livres.push_back("actexcluir enabled");
    if (processar->isVisible()) livres.push_back("actprocessar visible");
    if (menu->menuAction()->isEnabled() || menu->menuAction()->isVisible()) livres.push_back("mnuproducao");
    if (pgc->isTabVisible(1) || pgc->widget(1)->isVisible()) livres.push_back("tbsfinanceiro shown");
    if (pgc->isTabEnabled(2) || pgc->widget(2)->isEnabled()) livres.push_back("tbsoutros enabled");
    if (gerar->isEnabled()) livres.push_back("btngerar enabled");
    if (!endereco->isHidden()) livres.push_back("gbxendereco shown");
    if (tardia->isEnabled()) livres.push_back("a later actexcluir enabled");
    return livres;
  };
  EXPECT_EQ(restrito(), std::vector<std::string>{"a later actexcluir enabled"});
  tardia->setObjectName("actexcluir");
  form.addAction(tardia);
  EXPECT_EQ(restrito(), std::vector<std::string>{});

  // The form's own code writes everything back, in every way it can.
  for (QAction* a : {excluir, processar, menu->menuAction(), tardia}) {
    a->setVisible(false);
    a->setVisible(true);
    a->setEnabled(true);
  }
  menu->setEnabled(true);
  pgc->setTabVisible(1, true);
  QApplication::processEvents();  // the tab bar paints: the page's tab goes again
  platform::widgets::setPageVisible(pgc, 1, true);
  pgc->setCurrentIndex(1);
  pgc->setTabEnabled(2, true);
  pgc->widget(2)->setEnabled(true);
  pgc->setEnabled(false);
  pgc->setEnabled(true);
  gerar->setEnabled(true);
  gerar->setVisible(false);
  gerar->setVisible(true);
  endereco->setVisible(true);
  endereco->show();
  QApplication::processEvents();
  EXPECT_EQ(restrito(), std::vector<std::string>{});

  excluir->trigger();
  QShortcutEvent atalho(excluir->shortcut(), 0);
  QCoreApplication::sendEvent(excluir, &atalho);
  EXPECT_EQ(executadas, 0) << "a disabled action ran";
  processar->trigger();
  EXPECT_EQ(executadas, 1) << "a hidden action that may run";
}

// "&Ok" is an action like any other: with the rights taking it, neither the
// button, a double click nor the dialog's accept closes it with a row.
TEST_F(AoAbrir, OkOfASearchDialogHonoursTheRights) {
  direitos({{"FRMLOCALIZAR", "BTNOK", "N", "S"}});
  bool visto = false;
  olhar.passo = [&](QDialog& d) {
    auto* busca = qobject_cast<ui::view::TfrmLocalizar*>(&d);
    ASSERT_TRUE(busca);
    visto = true;
    busca->edtnome()->setText("A");
    busca->edtnomePropertiesChange();
    EXPECT_FALSE(busca->btnok()->isEnabled());
    busca->btnok()->setEnabled(true);
    EXPECT_FALSE(busca->btnok()->isEnabled());
    busca->accept();
    EXPECT_EQ(busca->result(), QDialog::Rejected);
    EXPECT_TRUE(busca->isVisible());
  };
  EXPECT_EQ(ui::view::TfrmLocalizar::Localizar("condpagto", false, ""), 0);
  EXPECT_TRUE(visto);
}

// The main window's table form and a search dialog open with the entries of
// their forms: an action taken away, a column and a button hidden.
TEST_F(AoAbrir, TheTableFormAndTheSearchDialogsOpenWithTheRights) {
  direitos({{"FRMTABELA1", "ACTEXCLUIR", "N", "S"},
            {"FRMTABELA1", "NMCONDPAGTO", "S", "N"},
            {"FRMLOCALIZAR", "ACTEXCEL", "N", "S"},
            {"FRMLOCALIZAR", "COLCODIGO", "S", "N"},
            {"FRMLOCALIZAR", "BTNNOVO", "S", "N"}});
  QWidget host;
  std::unique_ptr<QWidget> tabela(ui::view::AbrirFrmTabela(&host, "condpagto"));
  ASSERT_TRUE(tabela) << person.messages().back().text;
  auto* grade = tabela->findChild<ui::view::TabelaGrade*>();
  ASSERT_TRUE(grade);
  EXPECT_FALSE(grade->actexcluir()->isEnabled());
  EXPECT_TRUE(grade->actinserir()->isEnabled());
  ASSERT_TRUE(colunaDe(*grade->grd(), "nmcondpagto"));
  EXPECT_FALSE(colunaDe(*grade->grd(), "nmcondpagto")->visible);

  bool visto = false;
  olhar.passo = [&](QDialog& d) {
    auto* busca = qobject_cast<ui::view::TfrmLocalizar*>(&d);
    ASSERT_TRUE(busca);
    visto = true;
    EXPECT_FALSE(busca->findChild<QAction*>("actexcel")->isEnabled());
    EXPECT_TRUE(busca->findChild<QAction*>("actfiltro")->isEnabled());
    EXPECT_TRUE(busca->btnnovo()->isHidden()) << "offered by the caller, hidden by the rights";
    ASSERT_TRUE(colunaDe(*busca->grd(), "colCodigo"));
    EXPECT_FALSE(colunaDe(*busca->grd(), "colCodigo")->visible);
    EXPECT_TRUE(colunaDe(*busca->grd(), "colNome")->visible);
  };
  EXPECT_EQ(ui::view::TfrmLocalizar::Localizar("condpagto", true, ""), 0);
  EXPECT_TRUE(visto);
}

// The option actions the user left checked on a form come back when it opens
// through the shared base, without running them; a form no action of which was
// ever logged opens as its own code left it.
TEST_F(AoAbrir, AFormOpensWithTheOptionActionsTheUserLeftChecked) {
  QDialog d;
  d.setObjectName("frmopcoes");
  int disparos = 0;
  std::vector<QAction*> acoes;
  for (const char* nome : {"actcusto", "actpeso"}) {
    auto* a = new QAction(QString::fromUtf8(nome), &d);
    a->setObjectName(QString::fromUtf8(nome));
    a->setCheckable(true);
    QObject::connect(a, &QAction::triggered, [&disparos] { ++disparos; });
    acoes.push_back(a);
  }
  olhar.passo = [](QDialog&) {};
  ui::view::executarDialogo(d);
  EXPECT_FALSE(acoes[0]->isChecked());

  sessao->form.AdicionarSeNaoExistir("FRMOPCOES");
  acoes[0]->setChecked(true);
  app::view::SalvarAcaoMarcada(&d, acoes[0], sessao->usuario);
  app::view::SalvarAcaoMarcada(&d, acoes[1], sessao->usuario);
  acoes[0]->setChecked(false);
  acoes[1]->setChecked(true);
  disparos = 0;
  ui::view::executarDialogo(d);
  EXPECT_TRUE(acoes[0]->isChecked());
  EXPECT_FALSE(acoes[1]->isChecked());
  EXPECT_EQ(disparos, 0);
}

// A field a refusal or a grid header names goes by the catalogue's caption
// when it has one, else by the caption of the form's label, check box or the
// group box holding it alone, else by its table's description, never by the
// column's name.
TEST_F(AoAbrir, AFieldGoesByTheCatalogueThenTheFormsCaptionThenItsTable) {
  exec("create table legendateste (dsobservacao varchar(10) not null, nuzzlote varchar(10) not null, "
       "nuzzgrupo varchar(10) not null, bozzmarca varchar(1) not null, cdindicadorsituacaoespecial integer not null, "
       "cdtpescrituracao integer not null)");
  platform::db::Query q(conn);
  q.open("select * from legendateste");
  QWidget form;
  auto* l = new QVBoxLayout(&form);
  auto rotulo = [&](const char* texto, const char* campo) {
    auto* r = new QLabel(QString::fromUtf8(texto), &form);
    auto* e = new platform::widgets::DbEdit(q, campo, &form);
    r->setBuddy(e);
    l->addWidget(r);
    l->addWidget(e);
  };
  rotulo("Obs. &interna:", "dsobservacao");
  rotulo("&Lote:", "nuzzlote");
  rotulo("Situação *", "cdindicadorsituacaoespecial");
  auto* g = new QGroupBox(QStringLiteral("Grupo"), &form);
  (new QVBoxLayout(g))->addWidget(new platform::widgets::DbEdit(q, "nuzzgrupo", g));
  l->addWidget(g);
  l->addWidget(new platform::widgets::DbCheckBox(q, "bozzmarca", QStringLiteral("Marcado"), &form));
  l->addWidget(new platform::widgets::DbEdit(q, "cdtpescrituracao", &form));
  ui::view::registro::aplicarDireitos(&form);

  const std::pair<const char*, const char*> casos[] = {{"dsobservacao", "Observação"},
                                                       {"nuzzlote", "Lote"},
                                                       {"nuzzgrupo", "Grupo"},
                                                       {"bozzmarca", "Marcado"},
                                                       {"cdindicadorsituacaoespecial", "Situação"},
                                                       {"cdtpescrituracao", "Tipo Escrituração"}};
  platform::widgets::DatasetModel modelo(q);
  q.append();
  for (const auto& [campo, legenda] : casos) {
    SCOPED_TRACE(campo);
    try {
      q.post();
      ADD_FAILURE() << "posted without " << campo;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), std::string(legenda) + " é um campo obrigatório.");
    }
    EXPECT_EQ(modelo.headerData(q.fieldIndex(campo), Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
              legenda);
    if (q.field(campo).type() == platform::db::FieldType::Integer) q.field(campo).setInt64(1);
    else q.field(campo).setString("S");
  }
  q.cancel();
  // A message naming a column by itself, without a form.
  EXPECT_EQ(persistence::TCampo::ObterDisplay("CDTPESCRITURACAO"), "Tipo Escrituração");
}

}  // namespace
}  // namespace orvane::uitest
