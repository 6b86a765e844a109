#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/datagrid.h"

class QToolBar;

class QAction;
class QGridLayout;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::ui::view::registro {
class RecordFormWindow;
}

// The pieces the sales documents' forms (the order, the quotation, and the
// purchase order and goods receipt that stand on them) build their header and
// item frame from, where the documents lay them out alike.
namespace orvane::sales::view::documento {

// A caption (object name `nome`) beside its control, in a grid of pairs
// (`colunas` pairs a row, each caption, control and an optional extra).
struct Pares {
  QGridLayout* g;
  QWidget* dono;
  int colunas;
  int linha = 0, col = 0;
  void par(const char* nome, const char* texto, QWidget* w, QWidget* extra = nullptr);
  // A control without caption, over the caption's and control's cells.
  void so(QWidget* w);

 private:
  void avancar();
};

// The pairs of every grid under `raiz` laid by `Pares` placed again in their
// order, the hidden ones taking no cell: run after the controls shown change.
void refluirPares(QWidget* raiz);

QWidget* nomeado(QWidget* w, const char* nome);
// Amounts, rates, weights: shown through their mask ("1.234,50"), typed as plain numbers.
inline constexpr const char* kValor = "#,##0.00";
inline constexpr const char* kPeso = "#,##0.000";
QWidget* numero(platform::db::Dataset& ds, const char* campoNome, QWidget* pai, const char* nome,
                const char* mascara = kValor, bool editavel = true);
// The column, hidden.
platform::widgets::Column oculta(platform::widgets::Column c);
// The field as a disabled box (a looked-up name beside its code).
QWidget* somenteLeitura(platform::db::Dataset& ds, const char* campoNome, QWidget* pai, const char* nome);

// An item grid column; `largura` 0 keeps the default width.
platform::widgets::Column col(const char* campo, const char* titulo, bool ro = false, bool visivel = true,
                              int largura = 0);
// The column summed in the footer; `moeda` shows it as "R$".
platform::widgets::Column soma(platform::widgets::Column c, bool moeda = false);

// The customer group under the header: "Cliente" (code `nomeCliente` with its
// search and the name beside it) and "Contato" from `contatos` with its
// "Inserir" button ("actinserircontato", returned), three pairs a row.
struct GrupoCliente {
  Pares pares;
  QAction* inserir;
};
GrupoCliente grupoCliente(ui::view::registro::RecordFormWindow& form, QVBoxLayout* raiz, platform::db::Dataset& q,
                          const char* titulo, const char* nomeGrupo, const char* nomeCliente,
                          platform::db::Dataset& contatos);

// A page (object name `nome`) of the form's page control.
QWidget* pagina(QTabWidget* pgc, const char* nome, const char* titulo);
// A page holding only the memo of field `campoNome`.
void paginaMemo(QTabWidget* pgc, platform::db::Dataset& q, const char* nome, const char* titulo,
                const char* campoNome);

// "actnovo", "actcancelar" and "actexcluir" run the document's own steps.
void ligarRegistro(ui::view::registro::RecordFormWindow& form, std::function<void()> novo,
                   std::function<void()> cancelar, std::function<void()> excluir);

// Stores the checked state of the form's option `a` for the session's user.
void salvarMarcada(QWidget* form, QAction* a);

// One column view of an item grid's "Exibir" menu: the option's name and text and
// the columns it shows or hides; `guardar` keeps its state for the user.
struct VistaColunas {
  const char* nome;
  const char* texto;
  std::vector<const char*> colunas;
  bool guardar = true;
};
// The "Exibir" button of `barra`: one option per view whose columns the grid has,
// checked when they all show; ticking it shows or hides them (and keeps the choice).
void menuExibir(QWidget* form, QToolBar* barra, platform::widgets::DataGrid& grade,
                const std::vector<VistaColunas>& vistas);

}  // namespace orvane::sales::view::documento
