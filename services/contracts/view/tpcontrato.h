#pragma once
#include <cstdint>

#include "ui/record/view/form_tipo.h"

namespace orvane::services::view {

// "Tipo Contrato": the contract types. The header holds the name; each flag
// that shows a part of the contract form is a check box of a vertical grid
// ("Paciente" only for a company that keeps patients). "Copiar" stores a copy
// of the open type under the next code, with the code appended to its name,
// and opens it.
class Tfrmtpcontrato : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpcontrato(QWidget* owner = nullptr);
  ~Tfrmtpcontrato() override;

  void actSalvarExecute();
  static Tfrmtpcontrato*& ativo();

 protected:
  void aoMostrar() override;
};

}  // namespace orvane::services::view
