#pragma once
#include <string>

#include "ui/search/controller/localizar_base.h"

// The production-request search's model: the requests by type, status,
// product, the person responsible, the requester and two periods, one row per
// request whatever the number of its items. The dialog is
// ui/search/view/localizar_requisicaoproducao.h.
namespace orvane::ui {

class TLocalizarRequisicaoProducao : public TLocalizarBase {
 public:
  explicit TLocalizarRequisicaoProducao(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by requisicaoproducao.cdrequisicaoproducao desc"; }
  void Criterios(std::string& where) const override;
  std::string cdproduto, cdfuncionario, cdfuncionariosolicitante;
};

}  // namespace orvane::ui
