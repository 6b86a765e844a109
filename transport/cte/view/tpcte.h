#pragma once

#include "ui/record/view/form_tipo.h"

namespace orvane::transport::view {

// "Tipo CTE": the CT-e types. The header holds the name; the series, the
// codes of the CT-e's fields, the product, the observation, the two flags and
// the taxes are rows of a vertical grid. A new type takes the eight defaults
// of the normal CT-e; "Copiar" stores a copy of the open type and opens it.
class Tfrmtpcte : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpcte(QWidget* owner = nullptr);
  ~Tfrmtpcte() override;

  void actSalvarExecute();

  static Tfrmtpcte*& ativo();

 protected:
  void aoMostrar() override;
};

}  // namespace orvane::transport::view
