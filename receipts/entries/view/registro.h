#pragma once

namespace orvane::receipts::view {

// The goods receipt's forms of the main window: the entry types
// (Tabelas > Tipo > Compra).
void registerForms();

}  // namespace orvane::receipts::view
