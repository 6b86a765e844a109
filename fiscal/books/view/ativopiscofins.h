#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::fiscal::view {

// "Ativo Imobilizado PIS/COFINS": an asset whose PIS and COFINS credits the
// fiscal books take month by month. Changing the issue date, the value or the
// number of instalments lays out the plan again (TControllerAtivoPisCofins);
// the grid lists the instalments the books took.
class Tfrmativopiscofins : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmativopiscofins(QWidget* owner = nullptr);
  ~Tfrmativopiscofins() override;
  bool Abrir(std::int64_t codigo);
  platform::db::Query& qry() const { return *qry_; }
  static Tfrmativopiscofins*& ativo();

 private:
  void Plano();
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrylivros_;
};

}  // namespace orvane::fiscal::view
