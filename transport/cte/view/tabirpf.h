#pragma once
#include "ui/record/view/record_form_window.h"

namespace orvane::ui::view {
class TabelaGrade;
}

namespace orvane::transport::view {

// "Tabela IRPF": the income-tax tables of the freight withholding in the
// simple-table grid, and "Faixas" with the brackets of the focused table.
class Tfrmtabirpf : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtabirpf(QWidget* owner = nullptr);
  ui::view::TabelaGrade& grade() const { return *grade_; }
  // The brackets of the focused table (nothing without one).
  void actFaixasExecute();

 private:
  ui::view::TabelaGrade* grade_ = nullptr;
};

}  // namespace orvane::transport::view
