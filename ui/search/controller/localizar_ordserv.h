#pragma once
#include <string>

#include "ui/search/controller/localizar_base.h"

// The service-order search: orders by type, stage, status, entry period and
// customer, newest number first. The dialog is ui/search/view/localizar_ordserv.h.
namespace orvane::ui {

class TLocalizarOrdserv : public TLocalizarBase {
 public:
  explicit TLocalizarOrdserv(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by ordserv.nuordserv desc"; }
  void Criterios(std::string& where) const override;
  bool ExigeCriterio() const override { return false; }
  std::string cdcliente;  // the customer edit's text
};

}  // namespace orvane::ui
