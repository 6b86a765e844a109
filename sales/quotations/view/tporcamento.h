#pragma once
#include <cstdint>
#include <memory>
#include <set>

#include "ui/record/view/form_tipo.h"

namespace orvane::sales::view {

// "Tipo Orçamento": the quotation types. The header holds the name, the
// freight type and "Ativar"; every other setting is a row of a vertical grid
// in collapsible categories. Saving runs the type's three checks first;
// "Copiar" stores a copy of the open type and opens it (ui/record/view/form_tipo.h).
class Tfrmtporcamento : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtporcamento(QWidget* owner = nullptr);
  ~Tfrmtporcamento() override;

  void actSalvarExecute();
  // Opens or closes a category row's rows.
  void alternarCategoria(int linha);

  static Tfrmtporcamento*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void ocultar(const std::string& campo, bool ocultar);

  std::set<int> ocultas_;   // rows the company's settings hide
  std::set<int> fechadas_;  // category rows closed
};

}  // namespace orvane::sales::view
