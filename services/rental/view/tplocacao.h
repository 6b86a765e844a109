#pragma once
#include <cstdint>

#include "ui/record/view/form_tipo.h"

namespace orvane::services::view {

// "Tipo Locação": the rental types. The header holds the name; every setting
// is a row of a vertical grid. "Copiar" stores a copy of the open type under
// the next code, with the code appended to its name, and opens it
// (ui/record/view/form_tipo.h).
class Tfrmtplocacao : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtplocacao(QWidget* owner = nullptr);
  ~Tfrmtplocacao() override;

  void actSalvarExecute();
  static Tfrmtplocacao*& ativo();

 protected:
  void aoMostrar() override;
};

}  // namespace orvane::services::view
