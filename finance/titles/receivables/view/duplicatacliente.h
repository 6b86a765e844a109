#pragma once
#include <memory>
#include <string>

#include <QDialog>

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::finance::view {

// "Contas a Receber": every receivable title of one customer in one company,
// whatever its status, read-only, with the amounts summed in the footer.
class Tfrmdlgduplicatacliente : public QDialog {
  Q_OBJECT
 public:
  // Codes that are not whole numbers list nothing.
  Tfrmdlgduplicatacliente(const std::string& cdempresa, const std::string& cdcliente, QWidget* parent = nullptr);
  ~Tfrmdlgduplicatacliente() override;

  platform::db::Query& qry() const { return *qry_; }
  platform::widgets::DataGrid& grd() const { return *grd_; }

 private:
  std::unique_ptr<platform::db::Query> qry_;
  platform::widgets::DataGrid* grd_ = nullptr;
};

// Shows the customer's receivables modally (the caller passes the company and
// the customer as text); nothing without a customer.
void MostrarDuplicataCliente(const std::string& cdempresa, const std::string& cdcliente, QWidget* parent = nullptr);

}  // namespace orvane::finance::view
