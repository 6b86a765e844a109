#pragma once
#include <QDialog>
#include <memory>

#include "platform/db/dataset.h"

class QLabel;
class QLineEdit;

namespace orvane::services::view {

// "Gerar Produto": the customers who had an origin product in the orders of
// another run ("Exibir"), each with quantity 1 at that product's sale price,
// which the person may change; confirmed, each row becomes an order of the
// destination product in the current run.
class Tfrmdlgfaturamentoproduto : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlgfaturamentoproduto(std::int32_t cdfaturamento, QWidget* parent = nullptr);
  ~Tfrmdlgfaturamentoproduto() override;

  QLineEdit* edtprodutoorigem() const { return origem_; }
  QLineEdit* edtprodutodestino() const { return destino_; }
  QLineEdit* edtfaturamento() const { return faturamento_; }
  QLabel* lblprodutoorigem() const { return nmorigem_; }
  platform::db::Dataset& mtb() { return *mtb_; }
  void btnExibirClick();
  // Writes the orders; false when there was no row.
  bool Gravar();

 private:
  void validarProduto(QLineEdit* e, QLabel* nome);
  std::int32_t cdfaturamento_;
  std::unique_ptr<platform::db::Dataset> mtb_;
  QLineEdit* origem_ = nullptr;
  QLineEdit* destino_ = nullptr;
  QLineEdit* faturamento_ = nullptr;
  QLabel* nmorigem_ = nullptr;
  QLabel* nmdestino_ = nullptr;
};

// Shows the dialog for the run; true when confirmed and orders were written.
bool GerarProduto(std::int32_t cdfaturamento, QWidget* parent = nullptr);

}  // namespace orvane::services::view
