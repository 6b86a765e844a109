#pragma once
#include <cstdint>
#include <string>

namespace orvane::production {

// What other documents ask of production orders.
class TControllerOrdProducao {
 public:
  TControllerOrdProducao() = delete;

  // Whether a production order of the session's company was made for the
  // item: `tabela` "pedido" looks at `cditpedido`, "requisicaoproducao" at
  // `cditrequisicaoproducao`.
  static bool JaExisteOrdproducao(const std::string& tabela, std::int32_t codigo);

  // Creates one production order of `quantidade` units for the sales-order
  // item: the item's product, delivery date, drawing, pieces, weight, formula
  // and value grid; the order's issue date and carrier; the customer's days;
  // the type's responsible employee; the status marked new. Its material,
  // resource and cost lines come from the product's process method. The order
  // and its lines are written in one transaction. Returns the order's code.
  static std::int32_t GerarOrdProducaoPedido(std::int32_t cdproduto, std::int32_t cditpedido,
                                             std::int32_t cdtpordproducao, double quantidade);
};

}  // namespace orvane::production
