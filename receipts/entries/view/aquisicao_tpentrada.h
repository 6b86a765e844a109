#pragma once

#include "ui/record/view/form_tipo.h"

namespace orvane::receipts::view {

// "Tipo Compra": the entry types. The header holds the name and short name,
// the kind of partner, the fiscal document model, the default product, cost
// centre and account; taxes, withholdings, CFOPs, payables and the item
// columns are rows of a vertical grid in collapsible groups. Saving asks for
// the short name and runs the type's checks first; "Copiar" stores a copy of
// the open type and opens it (ui/record/view/form_tipo.h).
class Tfrmtpentrada : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpentrada(QWidget* owner = nullptr);
  ~Tfrmtpentrada() override;

  void actSalvarExecute();

  static Tfrmtpentrada*& ativo();

 protected:
  void aoMostrar() override;
};

}  // namespace orvane::receipts::view
