#pragma once
#include <cstdint>
#include <memory>

#include <QDialog>

class QTableWidget;
class QLabel;

namespace orvane::receipts {
class TControllerMarkupEntrada;
}

namespace orvane::receipts::view {

// "Markup Preço" of one received item: the cost and price rows in a vertical
// grid, the composition of the price as a pie and the product's sale price
// over its purchases as columns; the rules are
// receipts/entries/controller/markup_entrada.h.
class Tfrmmarkupentrada : public QDialog {
  Q_OBJECT
 public:
  Tfrmmarkupentrada(std::int32_t acditentrada, QWidget* parent = nullptr);
  ~Tfrmmarkupentrada() override;

  // True when the person confirmed and the markup and the product were written.
  static bool dlgmarkupentrada(std::int32_t acditentrada, QWidget* parent = nullptr);

  TControllerMarkupEntrada& regras() const { return *c_; }
  QTableWidget* grade() const { return grade_; }
  // The edit of a row of the grid, as the person types it.
  void editar(int linha, const QString& texto);

 private:
  void mostrar();
  std::unique_ptr<TControllerMarkupEntrada> c_;
  QTableWidget* grade_ = nullptr;
  QWidget* composicao_ = nullptr;
  QWidget* historico_ = nullptr;
  bool mostrando_ = false;
};

}  // namespace orvane::receipts::view
