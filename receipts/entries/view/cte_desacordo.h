#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace orvane::receipts::view {

// "Desacordo Prestação Serviço CTE": the authority's state, the CT-e's key
// and the justification of the company's disagreement; "&OK" stores the
// request and sends the event (TControllerCteDesacordo).
class Tfrmdlgctedesacordo : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlgctedesacordo(QWidget* parent = nullptr);
  // True when the event went and the dialog closed with it.
  static bool Executar(QWidget* parent = nullptr);
  void btnokClick();

 private:
  QComboBox* uf_ = nullptr;
  QLineEdit* chave_ = nullptr;
  QPlainTextEdit* justificativa_ = nullptr;
};

}  // namespace orvane::receipts::view
