#pragma once

namespace orvane::finance {

// Registers the records of the bank accounts, moves, advances and statement
// lines (app::registerAllRecords).
void registerBankRecords();

}  // namespace orvane::finance
