#pragma once

namespace orvane::production::view {

// The production screens of the main window: the production-order form
// ("Movimentação > Ordem Produção") with the record opener of "ordproducao"
// that other forms (the sales order, the searches) open orders through.
void registerOrderForms();

}  // namespace orvane::production::view
