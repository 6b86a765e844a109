#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::services::view {

// "Grupo de Tipo de Equipamento": groups of equipment types. Its items are the
// types with their count of equipment; a group that counts automatically
// saves the sum of its types' counts.
class Tfrmgrpequipamento : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmgrpequipamento(QWidget* owner = nullptr);
  ~Tfrmgrpequipamento() override;

  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryit() const { return *qryit_; }
  static Tfrmgrpequipamento*& ativo();

 protected:
  void aoMostrar() override;

 private:
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryit_;
  std::int64_t codigoExcluido_ = 0;
};

}  // namespace orvane::services::view
