#pragma once

namespace orvane::transport::view {

// The transport forms of the main window with their openers: the CT-e
// (Movimentação > CT-e), the load dispatch (Movimentação > Transporte) and the
// CT-e types (Tabelas > Tipo > CT-e).
void registerForms();

}  // namespace orvane::transport::view
