#pragma once
// The fields every number-voiding dialog shows (NF-e, CT-e): the series of one
// fiscal model, the first and last number, the date the voided numbers take
// (read only: that of the first document above the range), the justification,
// and the "&Ok" and "&Cancelar" buttons.
class QComboBox;
class QDateEdit;
class QDialog;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvane::einvoice::view {

struct CamposInutilizacao {
  QComboBox* serie = nullptr;
  QLineEdit* inicio = nullptr;
  QLineEdit* termino = nullptr;
  QDateEdit* emissao = nullptr;
  QPlainTextEdit* justificativa = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancelar = nullptr;
  QFormLayout* form = nullptr;  // where a dialog adds rows of its own
};

// Builds the fields on `d` with its number boxes named `nomeInicio` and
// `nomeTermino`, and lists the company's series of `modelo` (after an empty
// entry when `comVazio`).
CamposInutilizacao montarCamposInutilizacao(QDialog& d, const char* nomeInicio, const char* nomeTermino,
                                            const char* modelo, bool comVazio);

}  // namespace orvane::einvoice::view
