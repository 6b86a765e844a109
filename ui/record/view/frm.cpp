/*
 * Small helpers that forms use to drive grids, toolbars, trees and lookups, with no state of their
 * own. Navegador builds a toolbar over a grid, and its filter and export buttons, like the one
 * AgruparNavegador adds later, end in NavigatorButtonsButtonClick with a button number. Actions
 * that can fail while moving rows, exporting or opening a table run inside acao, which takes the
 * widget the work belongs to. The connections keep plain pointers to the grid, so the grid has to
 * outlive any use of its navigator.
 */
#include "ui/record/view/frm.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>

#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "session/rotina/strings.h"
#include "core/text.h"
#include "persistence/model/main.h"
#include "platform/db/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/lista_codigos.h"
#include "ui/record/controller/form.h"
#include "ui/record/view/exportar.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;

bool AbrirRegistro(QWidget* origem, std::string_view tabela, std::int64_t codigo) {
  // Each step goes to the window of the current window's parent, so a dialog opened over another
  // dialog still reaches the main window beneath both. The climb ends at a window that has no
  // parent.
  for (QWidget* w = origem ? origem->window() : nullptr; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
    if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(w)) return app::Abrirformulario(*janela, tabela, codigo);
  // A window of its own (a dialog made without a parent): the main window's
  // form manager still brings the record's form forward, open or not.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(w)) return app::Abrirformulario(*janela, tabela, codigo);
  // Without a main window (a form on its own) only a form already open can take it.
  const app::ActionCatalogue::Opener* abrir = app::ActionCatalogue::instance().opener(core::lowerAscii(tabela));
  // The pointer is tested before it is dereferenced: a table without an opener and an opener that
  // is itself empty both end in false.
  if (!abrir || !*abrir) return false;
  (*abrir)(codigo);
  // True only says that the opener was called; the call gives back nothing that is looked at here.
  return true;
}

// Bands are numbered by first appearance among the columns, and a band that comes back later keeps
// its first number. Columns with the bands "", "Geral", "Geral", "Fiscal" give 0 for "geral" and 1
// for "FISCAL"; a column without a band takes no number.
int IndexTView(const std::string& nome, const widgets::DataGrid& tbv) {
  const std::string procurado = core::lowerAscii(nome);
  std::vector<std::string> bandas;
  for (const widgets::Column& c : tbv.columns()) {
    if (c.band.empty()) continue;
    const std::string b = core::lowerAscii(c.band);
    if (std::find(bandas.begin(), bandas.end(), b) == bandas.end()) bandas.push_back(b);
  }
  for (std::size_t i = 0; i < bandas.size(); ++i)
    if (bandas[i] == procurado) return static_cast<int>(i);
  return -1;
}

int get_index(const std::string& nome, const widgets::DataGrid& tbv) { return IndexTView(nome, tbv); }

namespace {

// Removes, children first, the rows under `pai` whose first column reads `texto`.
void excluirFilhos(QAbstractItemModel& m, const QModelIndex& pai, const QString& texto) {
  // Rows are visited from last to first, so removing one does not shift the rows still to be
  // visited.
  for (int r = m.rowCount(pai) - 1; r >= 0; --r) {
    const QModelIndex i = m.index(r, 0, pai);
    // The descent happens whether or not this node matches, so matches deep under a node that
    // stays are found too. The comparison is exact, including case.
    excluirFilhos(m, i, texto);
    if (m.data(i, Qt::DisplayRole).toString() == texto) m.removeRow(r, pai);
  }
}

}  // namespace

void ExcluirItemTreeview(QTreeView* trv, const std::string& texto) {
  if (!trv || !trv->model()) return;
  // An invalid index stands for the root of the model, so the search covers the whole tree.
  excluirFilhos(*trv->model(), QModelIndex(), QString::fromStdString(texto));
}

std::string NomeRelatorioDaConsulta(const std::string& titulo, const QModelIndex& Node) {
  std::vector<std::string> caminho;
  // Walking goes from the node up to its top ancestor, and each text is put at the front, which
  // leaves the path in top-down order. An invalid Node gives an empty path.
  for (QModelIndex i = Node; i.isValid(); i = i.parent())
    caminho.insert(caminho.begin(), i.data(Qt::DisplayRole).toString().toStdString());
  return TFrm::NomeRelatorioDaConsulta(titulo, caminho);
}

void NavigatorButtonsButtonClick(int AButtonIndex, widgets::DataGrid& grid) {
  switch (AButtonIndex) {
    case 16:
      grid.setFilterRowVisible(!grid.filterRowVisible());
      break;
    case 17:
      // Of the three buttons only the export runs inside acao, with the grid as its widget.
      acao(&grid, [&] { ExportarGradeExcelTecla(118, grid); });
      break;
    case 18:
      grid.setGroupBoxVisible(!grid.groupBoxVisible());
      break;
    default:
      break;
  }
}

std::vector<QAction*> AcoesConsulta(QWidget* form, QToolBar* barra, const std::vector<TipoConsulta>& tipos,
                                    const std::function<void(const std::string&)>& abrir) {
  auto* grupo = new QActionGroup(form);
  // One kind at most is checked, and none is at first. Clicking the checked kind again still emits
  // triggered, so `abrir` runs again for the same table; checking an action from code does not
  // emit it.
  grupo->setExclusive(true);
  std::vector<QAction*> acoes;
  for (const TipoConsulta& t : tipos) {
    QAction* a = barra->addAction(QString::fromUtf8(t.texto));
    a->setObjectName(t.acao);
    a->setCheckable(true);
    grupo->addAction(a);
    form->addAction(a);
    // The lambda owns its copy of the table name, because `t` refers to an element of the caller's
    // vector, which may be gone when the action is chosen.
    const std::string tabela = t.tabela;
    QObject::connect(a, &QAction::triggered, form, [form, abrir, tabela] { acao(form, [&] { abrir(tabela); }); });
    acoes.push_back(a);
  }
  return acoes;
}

namespace {
// The navigator goes and comes back with its grid: a form hiding a grid the
// document does not use (a medicine's lots, a fuel's origins) leaves no buttons
// of an absent list behind.
class NavegadorSegueGrade : public QObject {
 public:
  // The toolbar is the parent, so the filter dies with it and Qt drops it from the grid; tb_ is
  // therefore not used after the toolbar is gone.
  explicit NavegadorSegueGrade(QToolBar* tb) : QObject(tb), tb_(tb) {}
  bool eventFilter(QObject*, QEvent* e) override {
    // The ToParent events come when the grid itself is hidden or shown, even under a hidden page.
    // Plain Hide and Show events would also come when only a page or window around the grid
    // changes.
    if (e->type() == QEvent::HideToParent) tb_->hide();
    else if (e->type() == QEvent::ShowToParent) tb_->show();
    // The event is only watched; returning true would keep it from the grid.
    return false;
  }

 private:
  QToolBar* tb_;
};
}  // namespace

QToolBar* Navegador(widgets::DataGrid& grid, QWidget* pai, const QString& nome) {
  auto* tb = new QToolBar(pai);
  grid.installEventFilter(new NavegadorSegueGrade(tb));
  // A grid hidden before the filter was installed sends no further event, so its state is read
  // once here. isHidden() alone is also true of a new grid without a parent that was never shown;
  // the attribute tells that an explicit call hid it.
  if (grid.isHidden() && grid.testAttribute(Qt::WA_WState_ExplicitShowHide)) tb->hide();
  tb->setObjectName(nome);
  tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
  widgets::DataGrid* g = &grid;
  // Builds one movement button; `ir` is the Dataset method it calls.
  auto mover = [tb, g, nome](const char* sufixo, const char* texto, const char* dica, void (platform::db::Dataset::*ir)()) {
    QAction* a = tb->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome + sufixo);
    a->setToolTip(QString::fromUtf8(dica));
    QObject::connect(a, &QAction::triggered, tb, [tb, g, ir] {
      acao(tb->window(), [g, ir] {
        // The dataset is asked for at each click, so the button follows a grid that is given
        // another dataset later, and does nothing while there is none or it is closed.
        if (platform::db::Dataset* ds = g->dataset(); ds && ds->active()) (ds->*ir)();
      });
    });
  };
  mover("primeiro", "|<", "Primeiro", &platform::db::Dataset::first);
  mover("anterior", "<", "Anterior", &platform::db::Dataset::prior);
  mover("proximo", ">", "Próximo", &platform::db::Dataset::next);
  mover("ultimo", ">|", "Último", &platform::db::Dataset::last);
  auto* posicao = new QLabel(tb);
  posicao->setObjectName(nome + "posicao");
  posicao->setContentsMargins(6, 0, 6, 0);
  tb->addWidget(posicao);
  auto atualizar = [posicao, g] {
    const int total = g->model().rowCount();
    // currentRow() counts from 0, and a negative value counts as the first row: row 2 of 5 reads
    // "3 de 5", -1 of 5 reads "1 de 5", and an empty grid reads "0 de 0".
    const int atual = total > 0 ? std::max(0, g->model().currentRow()) + 1 : 0;
    posicao->setText(QStringLiteral("%1 de %2").arg(atual).arg(total));
  };
  // Both the cursor's movement and changes in the number of rows alter the text, so the label
  // listens to the link and to the model. With the label as context, the connections end when it
  // is destroyed.
  QObject::connect(&g->model().link(), &widgets::DatasetLink::scrolled, posicao, atualizar);
  QObject::connect(&g->model().link(), &widgets::DatasetLink::rowsChanged, posicao, atualizar);
  QObject::connect(&g->model(), &QAbstractItemModel::modelReset, posicao, atualizar);
  QObject::connect(&g->model(), &QAbstractItemModel::rowsInserted, posicao, atualizar);
  QObject::connect(&g->model(), &QAbstractItemModel::rowsRemoved, posicao, atualizar);
  // Fills the label for a grid that already has rows, before the first signal.
  atualizar();
  tb->addSeparator();
  QAction* filtrar = tb->addAction(QStringLiteral("Filtrar"));
  filtrar->setObjectName(nome + "filtrar");
  filtrar->setToolTip(QStringLiteral("Filtrar"));
  QObject::connect(filtrar, &QAction::triggered, tb, [g] { NavigatorButtonsButtonClick(16, *g); });
  QAction* exportar = tb->addAction(QStringLiteral("Exportar Excel"));
  exportar->setObjectName(nome + "exportar");
  exportar->setToolTip(QStringLiteral("Exportar Excel"));
  QObject::connect(exportar, &QAction::triggered, tb, [g] { NavigatorButtonsButtonClick(17, *g); });
  LigarExportacao(grid);
  return tb;
}

QAction* AgruparNavegador(QToolBar& navegador, widgets::DataGrid& grid) {
  QAction* agrupar = navegador.addAction(QStringLiteral("Agrupar"));
  // The name is built from the navigator's own, so the navigator must be named first, as Navegador
  // does.
  agrupar->setObjectName(navegador.objectName() + "agrupar");
  agrupar->setToolTip(QStringLiteral("Agrupar"));
  widgets::DataGrid* g = &grid;
  QObject::connect(agrupar, &QAction::triggered, &navegador, [g] { NavigatorButtonsButtonClick(18, *g); });
  return agrupar;
}

std::string ObterMultiSelect(const std::string& tbl, const widgets::DataGrid& grid, const std::string& atual) {
  platform::db::Dataset* ds = grid.dataset();
  // Without rows to read, the previous value survives; with rows but none selected, or without the
  // code field, the result is empty.
  if (!ds || !ds->active() || ds->isEmpty()) return atual;
  // A table "Cliente" is read through the field "cdcliente".
  const std::string campo = "cd" + core::lowerAscii(tbl);
  if (!ds->hasField(campo)) return {};
  // The selected rows are visited with a second cursor, so the grid's current row does not move.
  auto c = ds->cloneCursor();
  std::string out;
  for (platform::db::Bookmark b : grid.selectedBookmarks()) {
    // A bookmark the cursor cannot reach is left out, and the others still count.
    if (!c->gotoBookmark(b)) continue;
    // The break goes between codes and not after the last: 3, 7 and 12 give "3\r\n7\r\n12".
    if (!out.empty()) out += "\r\n";
    out += core::formatInt(c->field(campo).asInt64());
  }
  return out;
}

// No earlier state is kept: a call with true enables every action found, so a form's own rules
// that disable some have to be applied after it.
void mudarcontroles(QWidget* form, bool status) {
  if (!form) return;
  for (QAction* a : form->findChildren<QAction*>()) a->setEnabled(status);
  // A tree whose parent is itself an item view is not switched on its own.
  for (QTreeView* t : form->findChildren<QTreeView*>())
    if (!qobject_cast<QAbstractItemView*>(t->parentWidget())) t->setEnabled(status);
  for (QTabWidget* p : form->findChildren<QTabWidget*>()) p->setEnabled(status);
  // Panels are recognised by an object name beginning with "pnl" in any case; disabling one also
  // disables the controls inside it.
  for (QFrame* p : form->findChildren<QFrame*>())
    if (p->objectName().startsWith(QStringLiteral("pnl"), Qt::CaseInsensitive)) p->setEnabled(status);
  for (QProgressBar* g : form->findChildren<QProgressBar*>()) g->setVisible(!status);
}

void ConfigurarRDBTpPessoaPropertiesChange(int item, QWidget* gbxJuridica, QLabel* lblrzsocial, QWidget* gbxFisica) {
  if (item < 0) return;
  const bool juridica = item == 0;
  if (gbxJuridica) {
    // The group that is hidden is disabled too, and the other gets both back, so the two
    // properties stay in step.
    gbxJuridica->setVisible(juridica);
    gbxJuridica->setEnabled(juridica);
  }
  if (gbxFisica) {
    gbxFisica->setVisible(!juridica);
    gbxFisica->setEnabled(!juridica);
  }
  if (lblrzsocial)
    lblrzsocial->setText(QString::fromStdString(app::TXStr::Maiuscula(juridica ? "razão social" : "nome completo")));
}

// Can return null, so callers must test the result before using it. The list query belongs to the
// data module and is only referred to by the combo.
widgets::DbLookupCombo* CriarComboTabela(platform::db::Dataset& dataset, const std::string& field, int tag,
                                         QWidget* parent) {
  const auto l = TControllerForm::ListaDoTag(tag);
  if (!l) return nullptr;
  platform::db::Query& lista = persistence::dtmmain().RetornarDataSourceTabela(l->tabela);
  auto* c = new widgets::DbLookupCombo(dataset, field, lista, l->chave, l->lista, parent);
  c->setProperty("tag", tag);
  return c;
}

}  // namespace orvane::ui::view
