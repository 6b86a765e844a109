#pragma once
#include <string>

#include "ui/search/controller/localizar_base.h"

// The billing-run search's model: the recurring billing runs by status,
// product, customer, type, bank slip and their four dates, each listed once
// with the total of the outgoing invoices it produced. The dialog is
// ui/search/view/localizar_faturamento.h.
namespace orvane::ui {

class TLocalizarFaturamento : public TLocalizarBase {
 public:
  explicit TLocalizarFaturamento(platform::db::Connection& connection);
  std::string SelectBase() const override;
  // Newest run first, on the outer query, so the order holds whatever the
  // server does with the inner one.
  std::string OrderBy() const override { return "order by FAT.CDFATURAMENTO desc"; }
  void Criterios(std::string& where) const override;
  std::string cdproduto, cdcliente;
};

}  // namespace orvane::ui
