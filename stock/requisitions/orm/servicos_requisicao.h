#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/datetime.h"
#include "persistence/lista/comandosql.h"

namespace orvane::stock {

// What the requisitions read and move in production: the delivery date of a
// production order, whether an order takes requisitions, and the order's
// status moved on to "requisition" or back. The production subsystem installs
// its implementation when it registers; until then the requisitions behave as
// in a database without production orders (no delivery date, nothing moved).
class ProducaoRequisicao {
 public:
  virtual ~ProducaoRequisicao() = default;
  // Empty when the order has none or does not exist.
  virtual core::Date dtentrega(std::int32_t cdordproducao) = 0;
  // Raises the person's text when the order does not exist or its status
  // refuses requisitions.
  virtual void ValidarOrdProducao(std::int32_t cdordproducao) = 0;
  virtual void AtualizarStatusRequisicao(std::int32_t cdordproducao) = 0;
  virtual void VoltarStatusRequisicao(std::int32_t cdordproducao, std::int64_t cdempresa) = 0;
};

// What the requisitions read and change in purchasing: the purchase-request
// and purchase-order items that refer to a requisition item. Purchasing
// installs it; without it there are no such items.
class ComprasRequisicao {
 public:
  struct Vinculo {
    std::int32_t cddocumento = 0;  // the request or order code
    std::int32_t cditem = 0;       // its item
    double qtitem = 0;
  };
  virtual ~ComprasRequisicao() = default;
  virtual std::optional<Vinculo> itemSolicitacao(std::int32_t cditrequisicao) = 0;
  virtual std::optional<Vinculo> itemOrdCompra(std::int32_t cditrequisicao) = 0;
  // Appends what takes the requisition links off the request (order) item.
  virtual void desvincularSolicitacao(persistence::TCmdSQLList& sql, std::int32_t cditem) = 0;
  virtual void desvincularOrdCompra(persistence::TCmdSQLList& sql, std::int32_t cditem) = 0;
};

ProducaoRequisicao* producaoRequisicao();
void instalarProducaoRequisicao(ProducaoRequisicao* servicos);
ComprasRequisicao* comprasRequisicao();
void instalarComprasRequisicao(ComprasRequisicao* servicos);

}  // namespace orvane::stock
