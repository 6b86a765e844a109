#pragma once
#include <cstdint>
#include <vector>

#include "core/datetime.h"

namespace orvane::core {
class Progress;
}

namespace orvane::production {

class TCodigoOP;
class TItRequisicaoProducao;
class TordproducaoList;

// What the production-request form asks: the orders of its items, its copy,
// its quantities.
class TControllerRequisicaoProducao {
 public:
  TControllerRequisicaoProducao() = delete;

  // The quantity of each order an item asks for: one order of the whole
  // quantity, or, per unit, orders of 1 until they reach it (at least one).
  static std::vector<double> QuantidadesPorOrdem(double qtitem, bool porUnidade);
  // The orders of one item, appended to `ordens` (nothing written): none when
  // an order of the item exists already; each with the item's product, the
  // process method's resources, materials and costs, the status marked new
  // and the type's responsible employee. Each order advances bar 1 of `pgb`
  // (when given) with "Gerar Ordem de Produção".
  static void GerarOrdemProducao(const TItRequisicaoProducao& item, TCodigoOP& codigos, TordproducaoList& ordens,
                                 std::int32_t cdtpordproducao, core::Date adtemissao, core::Progress* pgb = nullptr);
  // The orders of the request's item (`cditrequisicaoproducao`), or of every
  // item when it is 0, of the request type's order type and dated as the
  // request, all written in one transaction, under a progress window that
  // names each item's product. Their codes, in order; none when there was
  // nothing to generate.
  static std::vector<std::int32_t> GerarOrdensProducao(std::int32_t cdrequisicaoproducao,
                                                       std::int32_t cditrequisicaoproducao);
  // A copy of the request with its items, dated the server's day, nothing
  // produced yet, requested by the logged-in user's employee (the source's
  // when the user has none), written in one transaction. Its code; 0 when
  // the request does not exist.
  static std::int32_t Copiar(std::int32_t cdrequisicaoproducao);
  // Deletes the given production orders of the company whose status lets them
  // go ("boexcluir"), each with its stock moves undone and its lines, in one
  // transaction; the others stay. How many went.
  static int ExcluirOrdens(const std::vector<std::int32_t>& cdordproducao);
};

}  // namespace orvane::production
