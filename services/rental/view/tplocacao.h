#pragma once
#include <cstdint>
#include <memory>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class VerticalGrid;
}

namespace orvane::services::view {

// "Tipo Locação": the rental types. The header holds the name; every setting
// is a row of a vertical grid. "Copiar" stores a copy of the open type under
// the next code, with the code appended to its name, and opens it.
class Tfrmtplocacao : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtplocacao(QWidget* owner = nullptr);
  ~Tfrmtplocacao() override;

  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  void actcopiarExecute();
  platform::db::Query& qry() const { return *qry_; }
  platform::widgets::VerticalGrid& grade() const { return *grade_; }
  static Tfrmtplocacao*& ativo();

 protected:
  void aoMostrar() override;

 private:
  std::unique_ptr<platform::db::Query> qry_;
  platform::widgets::VerticalGrid* grade_ = nullptr;
};

}  // namespace orvane::services::view
