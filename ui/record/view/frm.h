#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QString;
class QToolBar;
class QModelIndex;
class QTreeView;
class QWidget;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
class DbLookupCombo;
}

// Screen helpers shared by the forms and search dialogs.
namespace orvane::ui::view {

// The grid navigator's own buttons: 16 shows or hides the filter row, 17
// exports the grid, 18 shows or hides the group-by box; others do nothing.
void NavigatorButtonsButtonClick(int AButtonIndex, platform::widgets::DataGrid& grid);
// The "cd" + table values of the selected rows, one per line (lines end in CR
// LF, as texts of lists do); `atual` is kept when the grid has no rows.
// The navigator of a grid, to place under it: first, previous, next and last
// row, the position "[RecordIndex] de [RecordCount]", and the buttons
// "Filtrar" (the filter row on and off) and "Exportar Excel" (as F7 does on
// the grid, which it also connects). Its actions are named `nome` + "primeiro",
// "anterior", "proximo", "ultimo", "filtrar", "exportar"; the label `nome` +
// "posicao". Forms may add their own actions to it.
QToolBar* Navegador(platform::widgets::DataGrid& grid, QWidget* pai, const QString& nome);
// Adds to a navigator the button "Agrupar" that shows and hides the grid's
// group-by box (navigator button 18); its action is named after the
// navigator + "agrupar".
QAction* AgruparNavegador(QToolBar& navegador, platform::widgets::DataGrid& grid);
// One kind of document a form's "Consulta" page lists: its action's name,
// caption and the table the page then reads.
struct TipoConsulta {
  const char* acao;
  const char* texto;
  const char* tabela;
};
// The kinds as checkable actions of `barra`, one checked at a time, each also
// an action of `form` (for its shortcuts and rights); choosing one calls
// `abrir` with its table inside the form's error handling. The actions, in
// the order given.
std::vector<QAction*> AcoesConsulta(QWidget* form, QToolBar* barra, const std::vector<TipoConsulta>& tipos,
                                    const std::function<void(const std::string&)>& abrir);
// Opens record `codigo` of table word `tabela` from a control of a form: the
// main window that holds the form (or the window a dialog was opened over)
// opens the table's form through its form manager, with the rights and the
// save question of the current form, and hands it the record; so does the
// main window for a dialog made without a parent. Without a main window (a
// form shown on its own) the record goes to the table's form only when that
// form is already open. True when the record was handed over.
bool AbrirRegistro(QWidget* origem, std::string_view tabela, std::int64_t codigo);
std::string ObterMultiSelect(const std::string& tbl, const platform::widgets::DataGrid& grid,
                             const std::string& atual = {});
// Around a long operation: actions, tree views, panels and page controls of
// the form follow `status`; progress bars show while it is false.
void mudarcontroles(QWidget* form, bool status);
// The person-type radio: item 0 (legal person) shows the legal-person group
// and reads "Razão Social", any other item the natural-person group and
// "Nome Completo"; -1 leaves everything.
void ConfigurarRDBTpPessoaPropertiesChange(int item, QWidget* gbxJuridica, QLabel* lblrzsocial, QWidget* gbxFisica);

// The index of the band with that caption (compared in lower case) among the
// bands of a banded grid, in column order; -1 when none.
int IndexTView(const std::string& nome, const platform::widgets::DataGrid& tbv);
int get_index(const std::string& nome, const platform::widgets::DataGrid& tbv);
// Deletes every node of the tree (a tree widget or a tree over a model that
// removes rows) whose text is `texto`.
void ExcluirItemTreeview(QTreeView* trv, const std::string& texto);
// The report title of a tree node: `titulo` and the texts from the top node
// down to the node, joined by " \ "; empty below the third level.
std::string NomeRelatorioDaConsulta(const std::string& titulo, const QModelIndex& Node);

// A lookup combo of `field` whose list is the catalogue table with code `tag`
// (the main data module's lookup dataset of that table: code and name); null
// when the tag names no table.
platform::widgets::DbLookupCombo* CriarComboTabela(platform::db::Dataset& dataset, const std::string& field, int tag,
                                                   QWidget* parent);

}  // namespace orvane::ui::view
