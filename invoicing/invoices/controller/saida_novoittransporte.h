#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::invoicing {

class TelaNota;

// Invoices filled on the invoice screen from load-dispatch items (an order
// on a dispatch with the products loaded of it): the order's customer,
// terms, representative and discount, the dispatch's carrier, one item per
// product row; totals, receivables, the save, and the dispatch's status 2
// once every order of it is invoiced.
class TControllerSaidaNovoItTransporte {
 public:
  // One dispatch item; refuses a product whose item type does not fit the
  // type's series (service or not) and a stock shortage on an exit type.
  // The new invoice's code (0 when the save did not go through).
  static std::int32_t Novo(TelaNota& tela, std::int32_t cdittransporte, core::Date dtemissao, std::int32_t cdtpsaida);
};

class TConttrollerSaidaNovoItTransporteLista {
 public:
  // One invoice per code, in order; the first refusal or failed save stops
  // the run (earlier invoices stay saved). The codes of the invoices saved.
  static std::vector<std::int32_t> Novo(TelaNota& tela, const std::vector<std::int32_t>& cdittransporte,
                                        core::Date dtemissao, std::int32_t cdtpsaida);
};

// Whether every order of the dispatch is on an invoice of the company that
// carries the dispatch (false for dispatch 0).
bool TodosPedidosTransporteComNotaFiscal(std::int32_t cdtransporte);

}  // namespace orvane::invoicing
