#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::hr::view {

// The shift form ("Turno"): the shift's name and flag, and its weekday items
// with the times of the two work periods, saved together.
class TfrmTurno : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmTurno(QWidget* owner = nullptr);
  ~TfrmTurno() override;
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryitturno() const { return *qryit_; }
  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  static TfrmTurno*& ativo();

 private:
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryit_;
  std::int64_t codigoExcluido_ = 0;
};

}  // namespace orvane::hr::view
