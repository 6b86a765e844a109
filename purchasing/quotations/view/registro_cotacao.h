#pragma once

namespace orvane::purchasing::view {

// The quotation and request screens with the main window: the purchase
// requests (Movimentação > Solicitação Compra), the quotations (Movimentação >
// Cotação), the three purchasing type forms (Tabelas > Tipo > Ordem Compra,
// Cotação, Solicitação Compra) and the openers other forms reach them by.
void registerQuotationForms();

}  // namespace orvane::purchasing::view
