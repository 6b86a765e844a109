#pragma once

#include "ui/record/view/form_registro.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class QVBoxLayout;
class QWidget;

// The pieces the customer and supplier forms add to those of every record form
// (ui/record/view/form_registro.h): the person header, the state-registration
// indicator and the company settings that show or hide their fields.
namespace orvane::masterdata::view::pessoa {

// The header of a person form on `raiz`: the caption label ("pnlcabecalho",
// bold, text `titulo`; drawn by the form alone, so the record controller's
// generic "pnl" caption never overwrites it), "Código" with the code edit,
// "Nome Fantasia" on `campoNome`, "Tipo Pessoal" with `tipoPessoa`, the
// corporate-name label and edit; then the page control ("pgc") taking the
// rest of the form.
struct Cabecalho {
  QLabel* pnl;
  QLineEdit* edtcodigo;
  QLabel* lblrzsocial;
  QTabWidget* pgc;
};
Cabecalho cabecalho(QWidget* form, QVBoxLayout* raiz, platform::db::Dataset& ds, const char* titulo,
                    const char* campoNome, QWidget* tipoPessoa);

// The state-registration indicator: contributor, exempt, not a contributor.
QWidget* indicadorIE(platform::db::Dataset& ds, QWidget* pai, const char* objeto = nullptr);

// A company setting: "S" is on; `opcaoNao` is true only for an explicit "N"
// (a page a company switches off, shown while the setting is unset).
bool opcaoSim(const char* coluna);
bool opcaoNao(const char* coluna);

}  // namespace orvane::masterdata::view::pessoa
