#pragma once

namespace orvane::services::view {

// The contract screens of the main window ("Contrato", the contract and
// correction types) and their record openers.
void registerContractForms();

}  // namespace orvane::services::view
