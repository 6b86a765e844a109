#pragma once
#include <QDialog>

#include <memory>

#include "production/orders/controller/rateio_ordproducao.h"

namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::production::view {

// "Rateio da Ordem de Produção": the production orders a purchased item's
// quantity is split among, each with its part; "&OK" takes them only when
// they add up to the item's quantity. The rules are
// production/orders/controller/rateio_ordproducao.h.
class TfrmRateioOrdproducao : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmRateioOrdproducao(const TrateioParametro& parametro, QWidget* parent = nullptr);
  ~TfrmRateioOrdproducao() override;

  // True when the person confirmed with "&OK" and everything was saved.
  static bool RateioQtitem(const TrateioParametro& parametro);
  // The purchase order's "Rateio Ordem de Produção" opens it from now on.
  static void Instalar();

  TControllerRateioOrdproducao& controlador() { return *ctl_; }
  platform::widgets::DataGrid& grade() { return *grade_; }
  void btnOkClick();

 private:
  std::unique_ptr<TControllerRateioOrdproducao> ctl_;
  platform::widgets::DataGrid* grade_ = nullptr;
};

}  // namespace orvane::production::view
