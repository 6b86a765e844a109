#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}
namespace orvane::production {
class TControllerMetrologia;
}

namespace orvane::production::view {

// "Metrologia": the control record of a measuring instrument, with its
// maintenance schedule and calibration data; the next dates follow the last
// ones (production/quality/controller/metrologia.h). "Arquivo(s)" keeps its
// files.
class TfrmMetrologia : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmMetrologia(QWidget* owner = nullptr);
  ~TfrmMetrologia() override;

  bool Abrir(std::int64_t cdmetrologia);
  platform::db::Query& qry() const { return *qry_; }
  static TfrmMetrologia*& ativo();

 protected:
  void aoMostrar() override;

 private:
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<TControllerMetrologia> ctl_;
};

}  // namespace orvane::production::view
