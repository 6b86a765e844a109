#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/widgets/column.h"

class QAction;
class QEvent;
class QGridLayout;
class QLineEdit;
class QToolBar;
class QWidget;

namespace orvane::ui {
class TRegistro;
}
namespace orvane::platform::widgets {
class DataGrid;
class DbLookupCombo;
}

// The pieces every record form shares: the toolbar of the record actions wired
// to the record-form controller (ui/record/classe/registro.h), data-aware
// controls named after their fields, lookup boxes over the main data module's
// lists, captioned groups of fields, Enter as Tab, the options menu and summed
// history grids. The window every module form derives from puts them together
// (ui/record/view/record_form_window.h); a module adds the pieces only its
// forms have beside its own forms (the person header:
// masterdata/customers/view/form_pessoa.h).
namespace orvane::ui::view::registro {

// The record actions ("actnovo" ... "actfechar") with their shortcuts, as a toolbar.
QToolBar* barra(QWidget* form);
// Connects the record actions to the controller; `salvar` is the form's own save.
void ligarAcoes(QWidget* form, ui::TRegistro& reg, QLineEdit* edtcodigo, const std::function<void()>& salvar);

QWidget* campo(platform::db::Dataset& ds, const char* nome, QWidget* pai, bool maiusculo = true);
// The CNPJ box: shown as "99.999.999/9999-99", letters allowed (and upper-cased
// as typed) in the first twelve places; the field keeps the fourteen
// characters without the mask. Older rows stored with the mask show alike.
QWidget* mascaraCnpj(platform::db::Dataset& ds, const char* nome, QWidget* pai);
QWidget* mascaraCpf(platform::db::Dataset& ds, const char* nome, QWidget* pai);
QWidget* mascaraCep(platform::db::Dataset& ds, const char* nome, QWidget* pai);
QWidget* mascaraFone(platform::db::Dataset& ds, const char* nome, QWidget* pai);
// A colour column (red + green * 256 + blue * 65536): the box shows the
// colour; its button, or F11, asks the colour dialog while the row is edited.
QWidget* caixaCor(platform::db::Dataset& ds, const char* nome, QWidget* pai);
// A toll-free number in the mask "9999-9999999": digits and the dash only.
QWidget* mascaraDdg(platform::db::Dataset& ds, const char* nome, QWidget* pai);
QWidget* dataEdit(platform::db::Dataset& ds, const char* nome, QWidget* pai);
QWidget* memo(platform::db::Dataset& ds, const char* nome, QWidget* pai);
QWidget* marca(platform::db::Dataset& ds, const char* nome, const char* texto, QWidget* pai);
// A fixed list of values and texts.
QWidget* escolha(platform::db::Dataset& ds, const char* nome, const std::vector<std::pair<std::string, std::string>>& itens,
                 QWidget* pai, const char* objeto = nullptr);
// A code chosen by name from the table's lookup list ("cd" + table, or "nu" +
// table for the tables keyed by a number of their own; shown by `lista`, "nm" +
// table when empty); a plain code edit when the table is not in this database.
QWidget* lookup(platform::db::Dataset& ds, const char* nome, const std::string& tabela, QWidget* pai,
                const std::string& lista = {}, const char* objeto = nullptr);
// The box lists only the table's active rows (`boativar` "S") while `ds`
// is being edited or inserted, every row otherwise (a stored record keeps
// showing an entry made inactive later). Nothing for a box that is no lookup.
QWidget* ativosAoEditar(platform::db::Dataset& ds, QWidget* caixa, const std::string& tabela);
// The same, switched by hand.
void listarSoAtivos(platform::widgets::DbLookupCombo& caixa, const std::string& tabela, bool ativos);
// The city box of an address (a lookup of "municipio"): typing its first
// letters finds a city (accents and case aside), and with `uf` (the state
// field of the same dataset) it lists only the chosen state's cities, follows
// a change of state, and a city of another state is emptied as the state
// changes. Nothing for a box that is no lookup (the table is missing). The box.
QWidget* cidadeDoEstado(platform::db::Dataset& ds, const char* uf, QWidget* cidade);
// A code edit with its ellipsis button, also F11: the search runs only while
// the dataset is being edited or inserted (`buscar` writes the chosen code
// into the field). It takes digits, Backspace, Enter and Ctrl+V only.
QWidget* codigoBusca(platform::db::Dataset& ds, const char* nome, QWidget* pai, std::function<void()> buscar);
// The generic search of `tabela` into "cd" + table + `sufixo` of the dataset.
std::function<void()> buscaTabela(platform::db::Dataset& ds, const std::string& tabela, const std::string& sufixo = {});
// Only digits, Backspace, Enter and Ctrl+V reach the edit; other keys are dropped.
void somenteDigitos(QWidget* edit);

// A group of caption and control pairs laid out two pairs a line; a pair may
// take the whole line (largura 2). Each caption is as wide as its text, the
// boxes that grow take the group's width, and the pairs start at the left.
struct Grade {
  QGridLayout* g;
  QWidget* dono;
  int linha = 0, col = 0;
  void par(const char* rotulo, QWidget* w, int largura = 1);
};
// A group box named `nome` with its pairs' grid.
Grade grupo(const char* titulo, const char* nome, QWidget* pai);
// From now on the group lays its shown pairs again, in their order and two a
// line as `par` does, whenever one of its boxes is shown or hidden: a pair
// hidden by a setting or a model (its caption with it) leaves no hole.
void fecharBuracos(Grade& g);

// Enter in an edit or box of the form moves to the next control, as Tab does
// (the code edit keeps its own Enter).
void enterComoTab(QWidget* form);

// An options entry: caption, action name, what it does.
struct Opcao {
  std::string texto;
  std::string nome;
  std::function<void()> fazer;
};
// "Opções" on the toolbar with its drop-down menu; the entries carry tag 2
// (shown while a record is on screen and not being edited).
QAction* opcoes(QWidget* form, QToolBar* tb, const std::vector<Opcao>& entradas);

// The rows of a detail table of the record, in the generic table editor;
// null entry when the table is not in this database.
bool tabelaExiste(const std::string& tabela);

// A grid column over a field, with its caption.
platform::widgets::Column coluna(const char* campo, const char* titulo, bool somenteLeitura = false);
// A code column chosen from the main data module's lookup list of `tabela`
// (keyed by `chave`, "cd" + table when empty; shown by `lista`, "nm" + table
// when empty); a plain code column when the table is not in this database.
platform::widgets::Column colunaLista(const char* campo, const char* titulo, const std::string& tabela,
                                      const std::string& lista = {}, const std::string& chave = {});
// "Inserir" and "Excluir" on a detail grid's toolbar (actions `nome` +
// "inserir" and `nome` + "excluir"): rows of the record only while it is being
// edited; `antesDeExcluir` runs before a row goes.
void acoesDetalhe(QToolBar* tb, const char* nome, platform::db::Dataset& mestre, platform::db::Dataset& detalhe,
                  QWidget* form, std::function<void()> antesDeExcluir = {});

// The rows of a detail table typed under the record: a new row posts the
// record being typed first (and goes on editing it when `seguirEditando`, so a
// new record keeps its Salvar), then takes the record's `chave`, a code of its
// own from the generator of `tabela` ("cd" + `tabela`), the session's company
// when `empresa`, and the insert and update stamps.
struct RegrasDetalhe {
  std::string chave;
  std::string tabela;
  bool empresa = true;
  bool seguirEditando = false;
};
void ligarDetalhe(platform::db::Dataset& mestre, platform::db::Dataset& detalhe, const RegrasDetalhe& regras);
// The grid of those rows ("grd" + `nome`, with `colunas`) under its navigator
// ("tlb" + `nome`) with the detail actions ("act" + `nome`), in a body the
// caller places on the form.
platform::widgets::DataGrid* gradeDetalhe(QWidget* form, QWidget*& corpo, platform::db::Dataset& mestre,
                                          platform::db::Dataset& detalhe, const std::string& nome,
                                          std::vector<platform::widgets::Column> colunas);

// The rows of `detalhe` whose `campo` holds the value of the same field in
// the current row of `mestre` (none without a current row), in the cursor and
// in the grid alike; a row still being typed is posted first. Rows typed under
// several master rows stay pending together.
void filtrarDetalhe(platform::db::Dataset& mestre, platform::db::Dataset& detalhe, platform::widgets::DataGrid* grade,
                    const std::string& campo);

// Runs `f` on the events of `w`; its true stops the event.
void aoEvento(QWidget* w, std::function<bool(QEvent*)> f);
// Drops every handler aoEvento installed under `form`: a form's destructor
// calls it before its widgets go, so that the focus leaving a box of a form
// half destroyed runs none of the form's code.
void soltarEventos(QWidget* form);
// Every run of the form's actions ("act...") goes to the usage log with the
// form's and the action's names before the action runs; a log that cannot be
// written is shown and the action does not run. acompanharUso, called before
// the form makes its actions, logs each action added to the form from then on
// ahead of its own handlers; registrarUso, called when they are made, also
// takes the actions the form already has.
void acompanharUso(QWidget* form);
void registrarUso(QWidget* form);
// The same for one action, before its handler is connected.
void registrarAcao(QWidget* form, QAction* a);
// True while the usage log of the action being run was refused (its handlers
// then run nothing).
bool usoRecusado(const QWidget* form);
// The phone box `nome` of the form takes the mask of a state with the ninth
// digit ("(99)99999-9999", eleven digits) or without it ("(99)9999-9999",
// ten): a further digit is not taken, so none is dropped at the save.
void mascaraFone(QWidget* form, const char* nome, bool noveDigitos);
// The same mask on the phone column `coluna` of a grid: its cells take the
// digits (ten or eleven) and the mask's signs only.
void mascaraFone(platform::widgets::DataGrid& grade, const char* coluna, bool noveDigitos);

// The edit boxes of the form (line, date, memo and text editors; not those
// inside combo or date boxes) turn pale yellow while they hold the focus and
// white when they leave it.
void coresDeFoco(QWidget* form);
// F12 in `w` shows the audit information of the current row of `ds` (a row
// of `tabela`).
void informacaoRegistroF12(QWidget* w, platform::db::Dataset& ds, const std::string& tabela);

// The columns of a history grid from its dataset, values and quantities
// summed in the footer and the colour column hidden.
void colunasSomadas(platform::widgets::DataGrid& grid, platform::db::Dataset& ds);

}  // namespace orvane::ui::view::registro
