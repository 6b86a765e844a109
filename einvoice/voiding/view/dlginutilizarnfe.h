#pragma once
#include <QDialog>

#include "einvoice/voiding/orm/saidainutilizacao.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Inutilizar NFE": the NF-e series, the first and last number to void, the date
// the voided invoices take (that of the first invoice above the range), the
// justification, and "Reprocessar" to record them in the system only. Leaving
// "Início" and "Término" checks the range (controller/saida_inutilizacao.h).
namespace orvane::einvoice::view {

class Tfrmdlginutilizarnfe : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlginutilizarnfe(QWidget* parent = nullptr);

  // True with the request filled; false when cancelled (also at the reprocess question).
  static bool Inutilizar_NFE(TTipoInutilizarNFE& pedido);

  // What leaving the fields and "&Ok" run.
  void sairInicio();
  void sairTermino();
  void btnokClick();
  TTipoInutilizarNFE pedido() const;

  QComboBox* cbxcdserie() const { return serie_; }
  QLineEdit* edtnusaidai() const { return inicio_; }
  QLineEdit* edtnusaidaf() const { return termino_; }
  QDateEdit* edtdtemissao() const { return emissao_; }
  QPlainTextEdit* memdsjustificativa() const { return justificativa_; }
  QCheckBox* ckbboreprocessar() const { return reprocessar_; }
  QPushButton* btnok() const { return ok_; }

 private:
  std::int32_t numero(const QLineEdit* e) const;
  QComboBox* serie_;
  QLineEdit* inicio_;
  QLineEdit* termino_;
  QDateEdit* emissao_;
  QPlainTextEdit* justificativa_;
  QCheckBox* reprocessar_;
  QPushButton* ok_;
  QPushButton* cancelar_;
};

}  // namespace orvane::einvoice::view
