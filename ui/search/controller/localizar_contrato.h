#pragma once
#include <string>

#include "ui/search/controller/localizar_base.h"

// The contract search's model: the contracts by name, customer, status and
// their start and end dates. The dialog is ui/search/view/localizar_contrato.h.
namespace orvane::ui {

class TLocalizarContrato : public TLocalizarBase {
 public:
  explicit TLocalizarContrato(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by c.cdcontrato"; }
  void Criterios(std::string& where) const override;
  std::string nmcontrato, cdcliente;
};

}  // namespace orvane::ui
