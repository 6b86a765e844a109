#pragma once
#include <string>

#include "ui/search/controller/localizar_base.h"

// The material-order search's model ("Localizar Cotação"): the quotation
// rounds sent to suppliers by type, invited supplier and its type,
// application, status, requester, item cost centre, product and material
// requisition, two periods and the total, one row per round. The dialog is
// ui/search/view/localizar_pedidomaterial.h.
namespace orvane::ui {

class TLocalizarPedidoMaterial : public TLocalizarBase {
 public:
  explicit TLocalizarPedidoMaterial(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by p.CDPEDIDOMATERIAL desc"; }
  void Criterios(std::string& where) const override;
  std::string cdfuncionariosolicitante, cdproduto, cdrequisicao, cdfornecedor;
};

}  // namespace orvane::ui
