#pragma once
#include <cstdint>
#include <string>

namespace orvane::purchasing {
class TOrdCompra;
}
namespace orvane::services {
class TOrdServ;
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
  // A service order (loaded with the items to invoice, each with its
  // quantity, and the payment terms chosen): an invoice to its customer
  // with one item per order item, the order's remark when its type passes
  // it on, its seller's representative and its item discounts; saved, then
  // the order's discount (not on a service document, model "98"), the
  // receivables unless the order's status is 2, and saved again. A discount
  // on a service document is confirmed first; declining leaves the new
  // invoice unsaved on the screen. The new invoice's code (0 when it was
  // not saved).
  static std::int32_t Novo(TelaNota& tela, services::TOrdServ& ordserv, const std::string& adshistorico,
                           std::int32_t acdtpcobranca, std::int32_t cdtpag, std::int32_t cdtpsaida);
};

}  // namespace orvane::invoicing
