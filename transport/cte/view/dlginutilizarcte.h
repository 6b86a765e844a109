#pragma once
#include <QDialog>

#include <cstdint>

#include "transport/cte/controller/inutilizacao_cte.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Inutilizar CTE": the CT-e series (model 57), the first and last number to
// void, the date the voided rows take (that of the first CT-e above the range,
// not typed) and the justification. Leaving "Início" and "Término" checks the
// range (controller/inutilizacao_cte.h).
namespace orvane::transport::view {

class Tfrmdlginutilizarcte : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlginutilizarcte(QWidget* parent = nullptr);

  // True with the request filled; false when cancelled.
  static bool Inutilizar_CTE(TInutilizarCte& pedido);

  void sairInicio();
  void sairTermino();
  void btnokClick();
  TInutilizarCte pedido() const;

  QComboBox* cbxcdserie() const { return serie_; }
  QLineEdit* edtnuctei() const { return inicio_; }
  QLineEdit* edtnuctef() const { return termino_; }
  QPushButton* btnok() const { return ok_; }

 private:
  std::int32_t numero(const QLineEdit* e) const;
  QComboBox* serie_;
  QLineEdit* inicio_;
  QLineEdit* termino_;
  QDateEdit* emissao_;
  QPlainTextEdit* justificativa_;
  QPushButton* ok_;
  QPushButton* cancelar_;
};

}  // namespace orvane::transport::view
