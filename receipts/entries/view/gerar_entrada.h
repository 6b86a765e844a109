#pragma once
#include <cstdint>

#include <QDialog>

#include "receipts/entries/controller/gerar_entrada.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::receipts::view {

// "Gerar Compra": the document data of the supplier's invoice for a goods
// receipt made from a purchase order (type, CFOP, number, series, dates,
// model, access key, terms) and the order's items still to deliver, ticked
// and with their quantities; "&Ok" checks them and the goods-receipt form
// makes and saves the receipt. The rules are TControllerGerarEntrada's.
class TfrmgerarEntrada : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmgerarEntrada(QWidget* parent = nullptr);
  ~TfrmgerarEntrada() override;

  // The dialog for the order; 0 when cancelled (or no order), 1 when the
  // goods-receipt form made the receipt.
  static int Gerarentrada(std::int32_t acdordcompra);

  TControllerGerarEntrada& regras() { return regras_; }
  platform::widgets::DataGrid* tbv() const { return tbv_; }
  void btnOkClick();

 private:
  void preencher();
  void tipoEscolhido();
  void cfopDigitado();
  void modeloEscolhido();
  void fornecedorDigitado();
  TControllerGerarEntrada regras_;
  QComboBox* tipo_ = nullptr;
  QLineEdit* cfop_ = nullptr;
  QLineEdit* numero_ = nullptr;
  QDateEdit* emissao_ = nullptr;
  QComboBox* modelo_ = nullptr;
  QLabel* lblchave_ = nullptr;
  QLineEdit* chave_ = nullptr;
  QLineEdit* serie_ = nullptr;
  QLineEdit* condpagto_ = nullptr;
  QLabel* nmcondpagto_ = nullptr;
  QLineEdit* fornecedor_ = nullptr;
  QLabel* rzsocial_ = nullptr;
  QCheckBox* avulsa_ = nullptr;
  QDateEdit* entrada_ = nullptr;
  platform::widgets::DataGrid* tbv_ = nullptr;
};

}  // namespace orvane::receipts::view
