#pragma once
#include <cstdint>
#include <memory>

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

  static Tfrmtporcamento*& ativo();

 protected:
  void aoMostrar() override;
};

}  // namespace orvane::sales::view
