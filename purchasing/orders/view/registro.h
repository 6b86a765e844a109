#pragma once

namespace orvane::purchasing::view {

// The purchase-order form (Movimentação > Ordem Compra, and the "ordcompra"
// opener other forms use), the approval-type form (Tabelas > Tipo >
// Aprovação), and the approval rule of the purchase-order prints.
void registerPurchaseOrderForms();
// What the report menus of the record forms do with an order: print it as its
// approval allows, and send it to the order's address with its type's copies,
// title and subject.
void registerPurchaseOrderPrints();

}  // namespace orvane::purchasing::view
