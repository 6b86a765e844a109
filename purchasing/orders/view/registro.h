#pragma once

namespace orvane::purchasing::view {

// The purchase-order form (Movimentação > Ordem Compra, and the "ordcompra"
// opener other forms use), the approval-type form (Tabelas > Tipo >
// Aprovação), and the approval rule of the purchase-order prints.
void registerPurchaseOrderForms();

}  // namespace orvane::purchasing::view
