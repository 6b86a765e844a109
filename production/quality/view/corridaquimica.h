#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}
namespace orvane::production {
class TControllerCorridaQuimica;
}

namespace orvane::production::view {

// "Corrida Química": a heat of material with its number, date and grade, the
// measured elements ("Elementos Químicos") and the quality certificates
// issued from it for sales orders with the production orders each covers
// ("Certificado"). "Copiar" copies the heat; "310 - Imprimir" prints the
// certificate under the cursor. The rules are
// production/quality/controller/corridaquimica.h.
class Tfrmcorridaquimica : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmcorridaquimica(QWidget* owner = nullptr);
  ~Tfrmcorridaquimica() override;

  bool Abrir(std::int64_t cdcorridaquimica);
  void actSalvarExecute();
  void Copiar();
  void Imprimir310();

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryelementos() const { return *elementos_; }
  platform::db::Query& qrycertificados() const { return *certificados_; }
  platform::db::Query& qryordens() const { return *ordens_; }
  static Tfrmcorridaquimica*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void estadoImprimir();
  std::int32_t codigo() const;
  std::unique_ptr<platform::db::Query> qry_, elementos_, certificados_, ordens_;
  std::unique_ptr<TControllerCorridaQuimica> ctl_;
};

}  // namespace orvane::production::view
