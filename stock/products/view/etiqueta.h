#pragma once
#include <QDialog>

#include "platform/db/dataset.h"
#include "stock/products/classe/etiqueta.h"

class QSpinBox;
class QPushButton;

namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::stock::view {

// "Gerar Etiqueta": how many labels each product gets ("Qtd", summed in the
// footer), in the order of its rows. The labels are stock/products/classe/etiqueta.h.
class Tfrmdlgetiqueta : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlgetiqueta(QWidget* parent = nullptr);
  // Shows the products of `linhas`; on OK the lists come back from the grid's rows.
  static bool Executar(LinhasEtiqueta& linhas);
  // The labels' dialog from now on.
  static void Instalar();

  platform::db::Dataset& mtb() { return mtb_; }
  platform::widgets::DataGrid& grade() const { return *grade_; }
  QSpinBox* pular() const { return pular_; }
  QPushButton* btnok() const { return ok_; }

 private:
  platform::db::Dataset mtb_;
  platform::widgets::DataGrid* grade_ = nullptr;
  QSpinBox* pular_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace orvane::stock::view
