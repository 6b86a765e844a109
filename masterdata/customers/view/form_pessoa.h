#pragma once

#include "ui/record/view/form_registro.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The pieces the customer and supplier forms add to those of every record form
// (ui/record/view/form_registro.h): the person header, the state-registration
// indicator and the company settings that show or hide their fields.
namespace orvane::masterdata::view::pessoa {

// The person fields of a person form's header, in the header grid of the
// record form (RecordFormWindow::criarCabecalho, beside "Código"): "Nome
// Fantasia" on `campoNome`, "Tipo Pessoal" with `tipoPessoa`, the
// corporate-name label ("lblrzsocial", returned) and edit. Tab walks code,
// trade name, person type, corporate name.
QLabel* cabecalho(QWidget* form, QGridLayout* grade, QLineEdit* edtcodigo, platform::db::Dataset& ds,
                  const char* campoNome, QWidget* tipoPessoa);

// The state-registration indicator: contributor, exempt, not a contributor.
QWidget* indicadorIE(platform::db::Dataset& ds, QWidget* pai, const char* objeto = nullptr);

// A company setting: "S" is on; `opcaoNao` is true only for an explicit "N"
// (a page a company switches off, shown while the setting is unset).
bool opcaoSim(const char* coluna);
bool opcaoNao(const char* coluna);

}  // namespace orvane::masterdata::view::pessoa
