#pragma once

#include "ui/record/view/form_tipo.h"

namespace orvane::purchasing::view {

// "Tipo Cotação": the material-order types. Code and name in the header;
// what the quotation form shows, requires and sends (the suppliers allowed,
// the e-mail event, the item columns) are rows of a vertical grid under their
// categories. "Copiar" stores a copy of the open type and opens it
// (ui/record/view/form_tipo.h; the rules are purchasing/types/controller/tipos_compra.h).
class Tfrmtppedidomaterial : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtppedidomaterial(QWidget* owner = nullptr);
  ~Tfrmtppedidomaterial() override;

  void actSalvarExecute();
  static Tfrmtppedidomaterial*& ativo();

 protected:
  void aoMostrar() override;
};

}  // namespace orvane::purchasing::view
