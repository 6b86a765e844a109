#pragma once
#include <memory>

#include <QDialog>

#include "accounting/apportionment/controller/rateio.h"

class QLabel;
class QPushButton;

namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::accounting::view {

// "Rateio de Plano de Contas e Centro de Custo": the rows that spread the
// value of one document over accounts, cost centres and employees, typed in
// the grid, imported from a CSV file or filled from an apportionment type.
// Opened only through RateioValor.
class Tfrmrateio : public QDialog {
  Q_OBJECT
 public:
  // What the "Rateio" actions of the invoice, title and receipt forms call:
  // the level check (a conflict's text reaches the caller and nothing opens),
  // the dialog, and on "&OK" the rows, the source's flag and the clearing of
  // the documents' own accounts written in one transaction. True on OK;
  // "&Cancelar" writes nothing.
  static bool RateioValor(const TrateioParametro& avalue, QWidget* parent = nullptr);

  Tfrmrateio(std::unique_ptr<TControllerRateio> controlador, QWidget* parent = nullptr);
  ~Tfrmrateio() override;
  TControllerRateio& controlador() const { return *ctl_; }

  void btnokClick();
  void btnimportarcsvClick();
  void btntprateioClick();

 private:
  std::unique_ptr<TControllerRateio> ctl_;
  platform::widgets::DataGrid* grid_ = nullptr;
};

}  // namespace orvane::accounting::view
