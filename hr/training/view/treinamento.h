#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::hr::view {

// The training form ("Treinamento"): kind, instructor, hours and dates, with
// the employees who took part, saved together; a participant still being
// typed is kept by the save.
class TfrmTreinamento : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmTreinamento(QWidget* owner = nullptr);
  ~TfrmTreinamento() override;
  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryittreinamento() const { return *qryit_; }
  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  static TfrmTreinamento*& ativo();

 private:
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qryit_;
  std::int64_t codigoExcluido_ = 0;
};

}  // namespace orvane::hr::view
