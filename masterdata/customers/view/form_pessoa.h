#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/record/view/form_registro.h"

class QAction;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolBar;
class QWidget;

// The pieces the customer and supplier forms add to those of every record form
// (ui/record/view/form_registro.h): the person header, the state-registration
// indicator and the company settings that show or hide their fields.
namespace orvane::masterdata::view::pessoa {

// The person fields of a person form's header, in the header grid of the
// record form (RecordFormWindow::criarCabecalho, beside "Código"): the name
// caption (`rotuloNome`, "Nome Fantasia" unless the form names it otherwise)
// on `campoNome`, "Tipo Pessoal" with `tipoPessoa`, the corporate-name label
// ("lblrzsocial", returned) and edit. Tab walks code, trade name, person
// type, corporate name.
QLabel* cabecalho(QWidget* form, QGridLayout* grade, QLineEdit* edtcodigo, platform::db::Dataset& ds,
                  const char* campoNome, QWidget* tipoPessoa, const char* rotuloNome = "Nome Fantasia");

// The state-registration indicator: contributor (1), exempt (2), not a
// contributor (3, also a person abroad), the codes the save rules set.
QWidget* indicadorIE(platform::db::Dataset& ds, QWidget* pai, const char* objeto = nullptr);

// A company setting: "S" is on; `opcaoNao` is true only for an explicit "N"
// (a page a company switches off, shown while the setting is unset).
bool opcaoSim(const char* coluna);
bool opcaoNao(const char* coluna);

// "Imprimir" (Ctrl+I) on the form's record toolbar: a drop-down with the
// form's own prints (each its report number and the condition of the record
// shown, nothing while none is), then the user reports of the form's `form`
// row (found by the form's component name) on the record shown.
struct Impressao {
  std::string texto;
  std::int32_t cdreport;
  std::function<std::string(std::int64_t codigo)> condicao;
};
// With `antes`, the action stands before that one on the bar instead of at its end.
QAction* menuImprimir(QWidget* form, QToolBar* barra, platform::db::Dataset& ds, const std::string& tabela,
                      const std::vector<Impressao>& impressoes, QAction* antes = nullptr);

}  // namespace orvane::masterdata::view::pessoa
