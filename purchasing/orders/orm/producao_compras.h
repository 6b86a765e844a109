#pragma once
#include <cstdint>
#include <string>

#include "platform/db/connection.h"

namespace orvane::purchasing {

// What the purchasing documents move in production: a production order goes
// on to the status that says a purchase request, a quotation or a purchase
// order was issued for it, and back when the document no longer serves it;
// and the check of an order's purchases against its quotation's materials.
// The production subsystem installs its implementation; until it does, the
// purchasing documents behave as in a database without production orders
// (nothing moves, no order is over budget). The moves run in the caller's
// transaction, with the purchasing document's own writes.
class ProducaoCompras {
 public:
  virtual ~ProducaoCompras() = default;
  virtual void AtualizarStatusOrdCompra(platform::db::Transaction&, std::int32_t /*cdordproducao*/) {}
  virtual void VoltarStatusOrdCompra(platform::db::Transaction&, std::int32_t /*cdordproducao*/,
                                     std::int64_t /*cdempresa*/) {}
  virtual void AtualizarStatusPedidoMaterial(platform::db::Transaction&, std::int32_t /*cdordproducao*/) {}
  virtual void VoltarStatusPedidoMaterial(platform::db::Transaction&, std::int32_t /*cdordproducao*/,
                                          std::int64_t /*cdempresa*/) {}
  virtual void AtualizarStatusSolicitacao(platform::db::Transaction&, std::int32_t /*cdordproducao*/) {}
  virtual void VoltarStatusSolicitacao(platform::db::Transaction&, std::int32_t /*cdordproducao*/,
                                       std::int64_t /*cdempresa*/) {}
  // Empty, or one line (ended by "\r") saying that the purchase orders of the
  // production order exceed the raw-material value of its quotation; with
  // `bosemipi` "S" the orders' IPI is left out.
  virtual std::string ValorItOrdcompraMaiorItOrcamentoMaterial(std::int32_t /*cdordproducao*/,
                                                               const std::string& /*bosemipi*/) {
    return {};
  }
};

// The installed implementation (never null: without one, the one that moves nothing).
ProducaoCompras& producaoCompras();
void instalarProducaoCompras(ProducaoCompras* servicos);

}  // namespace orvane::purchasing
