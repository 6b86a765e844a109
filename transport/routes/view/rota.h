#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

class QTabWidget;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::transport {
class TRota;
}

namespace orvane::transport::view {

// "Rota": a delivery circuit with its customers in visiting order and its
// delivery values; the route kind shows what the route has.
class Tfrmrota : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmrota(QWidget* owner = nullptr);
  ~Tfrmrota() override;

  bool Abrir(std::int64_t cdrota);
  void actSalvarExecute();
  void actImportarClientesExecute();
  // The kind's rules: customer or place columns, header boxes, observation
  // column and the "Valor Entrega" tab.
  void AplicarTipo();
  // The municipality list of the header limited to the route's state, or whole again.
  void filtrarMunicipios(bool filtrar);

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrydetail() const { return *qrydetail_; }
  platform::db::Query& qryitrotavalor() const { return *qryitrotavalor_; }
  platform::widgets::DataGrid& grdcliente() const { return *grdcliente_; }

  static Tfrmrota*& ativo();

 private:
  std::unique_ptr<platform::db::Query> qry_, qrydetail_, qryitrotavalor_;
  std::unique_ptr<TRota> frota_;
  platform::widgets::DataGrid* grdcliente_ = nullptr;
  QTabWidget* pgc_ = nullptr;
};

}  // namespace orvane::transport::view
