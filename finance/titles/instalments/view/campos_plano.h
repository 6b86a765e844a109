#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/currency.h"

class QAction;
class QToolBar;
class QVBoxLayout;
class QWidget;

namespace orvane::platform::db {
class Dataset;
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
struct Column;
}

// What the instalment-plan form and the renegotiation form share: their
// fields read with empty as zero, the validations switched off while the form
// writes its own values, the plan's toolbar actions, the two detail grids and
// the level-number rule of account and cost centre.
namespace orvane::finance::view::formplano {

bool nulo(const platform::db::Dataset& ds, const char* campo);
std::int64_t inteiro(const platform::db::Dataset& ds, const char* campo);
core::Currency valor(const platform::db::Dataset& ds, const char* campo);
std::string texto(const platform::db::Dataset& ds, const char* campo);
core::Currency soma(platform::db::Dataset& ds, const char* campo);

struct SemValidar {
  bool& v;
  bool antes;
  explicit SemValidar(bool& valida) : v(valida), antes(valida) { v = false; }
  ~SemValidar() { v = antes; }
  SemValidar(const SemValidar&) = delete;
  SemValidar& operator=(const SemValidar&) = delete;
};

// An action on the record toolbar with its tag (the record controller's state
// rules) running `fazer` as a form action.
QAction* acaoBarra(QWidget* form, QToolBar* tb, const char* nome, const char* texto, const char* atalho, int tag,
                   std::function<void()> fazer);
// "Imprimir" (Ctrl+I) on the record toolbar: its drop-down holds the
// `entradas` (name, caption, what it does) and then the user reports of form
// `cdform` over the record shown in `dados`, table `tabela`.
struct EntradaMenu {
  const char* nome;
  const char* texto;
  std::function<void()> fazer;
};
QAction* botaoImprimir(QWidget* form, QToolBar* tb, std::vector<EntradaMenu> entradas, std::int32_t cdform,
                       const std::string& tabela, platform::db::Query& dados);
// A detail grid of `q` on `pagina` under its navigator with "Inserir" and
// "Excluir" (rows only while `mestre` is edited), footer shown; `titulo`, when
// given, names the grid beside its navigator.
platform::widgets::DataGrid* grade(QWidget* form, QWidget* pagina, QVBoxLayout* layout, platform::db::Query& mestre,
                                   platform::db::Query& q, const char* nome, std::vector<platform::widgets::Column> cols,
                                   const char* titulo = nullptr);
// A level-number edit (account, cost centre) whose F11 or button opens the
// hierarchical search of `tabela` (accounts of `natureza`) while the row is edited.
QWidget* nivelBusca(platform::db::Dataset& ds, const char* nome, const std::string& tabela, int natureza,
                    QWidget* pai);
// A level-number edit with the name it resolves to beside it, as one field.
QWidget* comNome(QWidget* pai, QWidget* codigo, QWidget* nome);
// Shows or hides a field together with the captions that name it.
void mostrarPar(QWidget* campo, bool visivel);
// The column made read-only.
platform::widgets::Column somenteLeitura(platform::widgets::Column c);
// A money column summed in the footer.
platform::widgets::Column somada(platform::widgets::Column c);
// The level number typed in `campoNivel` of `ds`: empty clears code and name,
// an unknown one refuses ("Código N inexistente na tabela `exibe`"), a known one
// fills `campoCodigo` and `campoNome` (when the dataset has it).
void regraNivel(bool& validar, platform::db::Dataset& ds, const std::string& campoNivel, const std::string& tabela,
                const std::string& campoCodigo, const std::string& campoNome, const std::string& exibe);
// The detail queries reopened on the plan `codigo` (`parametro` names its
// key), in cached updates, unless they hold pending rows.
void abrirDetalhes(const std::vector<platform::db::Query*>& detalhes, const char* parametro, std::int64_t codigo);

}  // namespace orvane::finance::view::formplano
