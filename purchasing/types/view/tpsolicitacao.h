#pragma once

#include "ui/record/view/form_tipo.h"

namespace orvane::purchasing::view {

// "Tipo Solicitação de Compras": the purchase-request types. Code and name in
// the header; the approval, the required and default cost centre and chart
// account (typed as level numbers, F11 or the button searches them), the
// forecast date and the purchase orders a request may give are rows of a
// vertical grid. Saving turns the typed level numbers into their codes
// (purchasing/types/controller/tipos_compra.h); "Copiar" as every type form.
class Tfrmtpsolicitacao : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpsolicitacao(QWidget* owner = nullptr);
  ~Tfrmtpsolicitacao() override;

  void actSalvarExecute();
  static Tfrmtpsolicitacao*& ativo();

 protected:
  void aoMostrar() override;
};

}  // namespace orvane::purchasing::view
