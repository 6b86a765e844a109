#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::production {

class TOrdProducao;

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
  // resource and cost lines come from the quotation item the order item was
  // made from or, when that has none, from the product's process method. The
  // order and its lines are written in one transaction. Returns its code.
  static std::int32_t GerarOrdProducaoPedido(std::int32_t cdproduto, std::int32_t cditpedido,
                                             std::int32_t cdtpordproducao, double quantidade);
  // One order per quantity, as above, their codes reserved at once; every
  // order and every line in one transaction, so a failure leaves none.
  // Their codes in order.
  static std::vector<std::int32_t> GerarOrdensProducaoPedido(std::int32_t cdproduto, std::int32_t cditpedido,
                                                             std::int32_t cdtpordproducao,
                                                             const std::vector<double>& quantidades);

  // Replaces the resource, material and cost lines of the order (loaded) by
  // those of the quotation item and writes the budgeted hours and cost days
  // they give, all in one transaction. Answers true.
  static bool gerarMetodoProcessoItOrcamento(TOrdProducao& ordem, std::int32_t cditorcamento);
};

}  // namespace orvane::production
