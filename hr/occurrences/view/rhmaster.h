#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::hr::view {

// The occurrence master form ("RH Master"): kind, first and last day, time
// and note, with the employees it applies to; "Gerar RH Ocorrência" turns it
// into their occurrences (hr/occurrences/controller/pessoal_rhmaster.h). A
// master whose end is before its start is not saved.
class Tfrmrhmaster : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmrhmaster(QWidget* owner = nullptr);
  ~Tfrmrhmaster() override;
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryitrhmaster() const { return *qryit_; }
  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  void actGerarRHOcorrenciaExecute();
  static Tfrmrhmaster*& ativo();

 private:
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryit_;
  std::int64_t codigoExcluido_ = 0;
};

}  // namespace orvane::hr::view
