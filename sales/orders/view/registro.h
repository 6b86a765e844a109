#pragma once

namespace orvane::sales::view {

// What the sales forms give the main window: the price-list form, the import
// of the sales application's orders ("Processar Pedido App"), the signature
// dialog of the order approvals and the approval of item discounts.
void registerForms();

}  // namespace orvane::sales::view
