#pragma once
#include <string>

#include "ui/search/controller/localizar_base.h"

// The production-order search: the family's criteria over table
// `ordproducao` (dates, quantity, grade type, status, type, product,
// resource) and the sales-side references of the order's sales-order item
// (customer, quotation, sales order, purchase-order number, item number),
// with formula, design and tag. The dialog is
// ui/search/view/localizar_ordproducao.h.
namespace orvane::ui {

class TLocalizarOrdProducao : public TLocalizarBase {
 public:
  // The typed criteria; the periods, "Qtd" and the lookups `cdtpgradevalor`,
  // `cdstordproducao`, `cdtpordproducao`, `cdtpequipamento` are declared criteria.
  struct Textos {
    std::string cdproduto, cdcliente;  // the code edits' texts
    std::string cdorcamento, nupedido;
    std::string dsformula, dsdesenho, dstag, nucotacao, nuitem;
  };
  explicit TLocalizarOrdProducao(platform::db::Connection& connection);
  ~TLocalizarOrdProducao() override;

  std::string SelectBase() const override;
  std::string OrderBy() const override;
  void Criterios(std::string& where) const override;

  // Whether some production type of the company is sales based (`bopedido`
  // "S"): the sales criteria and columns are offered only then.
  static bool TiposDePedido();

  Textos textos;
};

}  // namespace orvane::ui
