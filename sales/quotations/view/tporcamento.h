#pragma once
#include <cstdint>
#include <memory>
#include <set>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class VerticalGrid;
}

namespace orvane::sales::view {

// "Tipo Orçamento": the quotation types. The header holds the name, the
// freight type and "Ativar"; every other setting is a row of a vertical grid
// in collapsible categories. Saving runs the type's three checks first;
// "Copiar" stores a copy of the open type and opens it.
class Tfrmtporcamento : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtporcamento(QWidget* owner = nullptr);
  ~Tfrmtporcamento() override;

  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  void actcopiarExecute();
  // Opens or closes a category row's rows.
  void alternarCategoria(int linha);

  platform::db::Query& qry() const { return *qry_; }
  platform::widgets::VerticalGrid& grade() const { return *grade_; }
  // Whether the grid row of the setting shows.
  bool linhaVisivel(const std::string& campo) const;

  static Tfrmtporcamento*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void ocultar(const std::string& campo, bool ocultar);

  std::unique_ptr<platform::db::Query> qry_;
  platform::widgets::VerticalGrid* grade_ = nullptr;
  std::set<int> ocultas_;   // rows the company's settings hide
  std::set<int> fechadas_;  // category rows closed
};

}  // namespace orvane::sales::view
