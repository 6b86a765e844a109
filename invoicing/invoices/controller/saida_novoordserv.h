#pragma once
#include <cstdint>

namespace orvane::purchasing {
class TOrdCompra;
}

namespace orvane::invoicing {

class TelaNota;

// Invoices filled on the invoice screen from an order of another module.
class TControllerSaidaNovoOrdserv {
 public:
  // A purchase order: an invoice to its supplier with one item per order
  // item (its list holds the items to invoice with their quantities), saved,
  // then its share of the order's discount, its payables and a second save
  // that writes the order's status (`cdstordcompra`, decided by the caller)
  // in its transaction; the served quantities move with the invoice's save.
  // The new invoice's code (0 when a save did not go through).
  static std::int32_t Novo(TelaNota& tela, purchasing::TOrdCompra& ordcompra, std::int32_t cdtpsaida);
};

}  // namespace orvane::invoicing
