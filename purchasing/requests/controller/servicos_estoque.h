#pragma once
#include <cstdint>
#include <functional>

namespace orvane::purchasing {

class TSolicitacao;

// What the stock screens reach of purchasing: the request and purchase-order
// items that refer to a requisition item, and the purchase documents of the
// move generation dialog (a request from a requisition, a material order or
// a purchase order from a request). Called once at start-up.
void instalarServicosEstoque();

// The purchase order the move generation dialog makes of a request's items
// for a supplier and payment terms; the purchase-order side installs it.
// Without it that mode refuses.
using GeradorOrdCompra = std::function<std::int32_t(std::int32_t cdtpordcompra, std::int32_t cdcondpagto,
                                                    std::int64_t cdfornecedor, TSolicitacao& solicitacao)>;
void instalarGeradorOrdCompra(GeradorOrdCompra gerador);

}  // namespace orvane::purchasing
