#pragma once
#include <memory>

#include <QDialog>

#include "platform/db/dataset.h"

class QCheckBox;
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::purchasing {
class TOrdcompraPesagem;
}

namespace orvane::purchasing::view {

// "Pesagem": one container weighed at a time into the open order of its type,
// supplier, carrier and day (purchasing/orders/controller/ordcompra_pesagem.h),
// its label printed at once; shown again for the next container while
// "Continuar inserção" stays ticked, the fields kept and the gross weight
// cleared. The list below holds the weighings made while it is open.
class TfrmDialogoOrdcompraPesagem : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDialogoOrdcompraPesagem(QWidget* parent = nullptr);
  ~TfrmDialogoOrdcompraPesagem() override;

  // The series of weighings, until the person stops.
  static void Pesagem(QWidget* parent = nullptr);

  platform::db::Dataset& cds() { return cds_; }
  platform::db::Dataset& lista() { return lista_; }
  bool continuar() const;
  // "&Ok": the checks, the weighing written, its row listed and its label printed.
  void Ok();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void aplicarTipo();
  platform::db::Dataset cds_;
  platform::db::Dataset lista_;
  QCheckBox* continuar_ = nullptr;
  platform::widgets::DataGrid* grade_ = nullptr;
};

}  // namespace orvane::purchasing::view
