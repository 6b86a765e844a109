#pragma once

namespace orvane::services::view {

// The billing forms of the main window: "Faturamento" (actFaturamento) and
// "Tabelas > Tipo > Faturamento" (acttpfaturamento).
void registerBillingForms();

}  // namespace orvane::services::view
