#pragma once

#include "ui/record/view/form_tipo.h"

namespace orvane::services::view {

// "Tipo Faturamento": the billing types, each setting a row of the vertical
// grid (the order settings folded under "Pedido"); "Copiar" stores a copy of
// the open type named with its new code and opens it.
class Tfrmtpfaturamento : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpfaturamento(QWidget* owner = nullptr);
  ~Tfrmtpfaturamento() override;

  void actSalvarExecute();
  static Tfrmtpfaturamento*& ativo();

 protected:
  void aoMostrar() override;
};

}  // namespace orvane::services::view
