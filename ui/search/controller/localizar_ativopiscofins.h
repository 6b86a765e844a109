#pragma once
#include <string>

#include "ui/search/controller/localizar_base.h"

// The PIS/COFINS asset search, a member of the search-dialog family: the
// assets by product, supplier, issue, start and end dates and value ranges;
// without criteria it lists every asset of the company. The dialog is
// ui/search/view/localizar_ativopiscofins.h.
namespace orvane::ui {

class TLocalizarAtivoPISCOFINS : public TLocalizarBase {
 public:
  struct Textos {
    std::string cdproduto, cdfornecedor;
  };
  explicit TLocalizarAtivoPISCOFINS(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by a.cdativopiscofins"; }
  void Criterios(std::string& where) const override;
  bool ExigeCriterio() const override { return false; }
  Textos textos;
};

}  // namespace orvane::ui
