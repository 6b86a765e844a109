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
// receipt made from a purchase order or as the return of an outgoing invoice
// (type, CFOP, number, series, dates, model, access key, terms, or the
// supplier's XML file filling them) and the source's items still to deliver
// or to return, ticked and with their quantities; "&Ok" checks them, and the
// goods-receipt form makes and saves the receipt of an order, the goods
// receipt's controller the return. The rules are TControllerGerarEntrada's.
class TfrmgerarEntrada : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmgerarEntrada(QWidget* parent = nullptr);
  ~TfrmgerarEntrada() override;

  // The dialog for the order; 0 when cancelled (or no order), 1 when the
  // goods-receipt form made the receipt.
  static int Gerarentrada(std::int32_t acdordcompra);
  // The dialog for the return of an outgoing invoice; 0 when cancelled (or
  // no invoice), else the code of the goods receipt stored.
  static int GerarentradaDevolucao(std::int32_t acdsaida);

  TControllerGerarEntrada& regras() { return regras_; }
  platform::widgets::DataGrid* tbv() const { return tbv_; }
  void btnOkClick();
  // The file's button (and F11 in the field): the supplier's XML chosen.
  void edtnmfilePropertiesButtonClick();
  void btnimprimirClick();

 private:
  void preencher();
  void preencherDevolucao();
  void carregarArquivo(const std::string& arquivo);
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
  QLabel* lblfornecedor_ = nullptr;
  QLabel* lblcondpagto_ = nullptr;
  QLabel* lblnmfile_ = nullptr;
  QLineEdit* nmfile_ = nullptr;
  QWidget* btnnmfile_ = nullptr;
  QWidget* btnimprimir_ = nullptr;
  QCheckBox* avulsa_ = nullptr;
  QDateEdit* entrada_ = nullptr;
  platform::widgets::DataGrid* tbv_ = nullptr;
};

}  // namespace orvane::receipts::view
