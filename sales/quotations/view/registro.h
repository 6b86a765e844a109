#pragma once

namespace orvane::sales::view {

// The quotation forms of the main window ("Tabelas > Tipo > Orçamento" and
// "Critério Orçamento"), their openers, and the screens the quotation model
// asks for: the critical-analysis dialog and the justification.
void registerQuotationForms();

}  // namespace orvane::sales::view
