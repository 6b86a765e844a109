#pragma once

namespace orvane::services::view {

// The billing forms of the main window: "Faturamento" (actFaturamento).
void registerBillingForms();

}  // namespace orvane::services::view
