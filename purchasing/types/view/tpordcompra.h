#pragma once

#include "ui/record/view/form_tipo.h"

namespace orvane::purchasing::view {

// "Tipo Ordem Compra": the purchase-order types. The header holds the name,
// the freight type, the payment terms and the table the carriers come from;
// every other setting of the order form (approvals, e-mail, reports, the item
// columns) is a row of a vertical grid in collapsible categories. A new type
// follows the company's cost centres and chart of accounts; the weighing
// product must exist. "Copiar" as every type form
// (purchasing/types/controller/tipos_compra.h).
class Tfrmtpordcompra : public ui::view::registro::TipoFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmtpordcompra(QWidget* owner = nullptr);
  ~Tfrmtpordcompra() override;

  void actSalvarExecute();
  static Tfrmtpordcompra*& ativo();

 protected:
  void aoMostrar() override;
};

}  // namespace orvane::purchasing::view
