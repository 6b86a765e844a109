#pragma once

namespace orvane::finance {

// Registers the records of the receivables and payables: titles, approval
// history, settlements, payment means, bank-slip settings and collections
// (app::registerAllRecords).
void registerTitlesRecords();

}  // namespace orvane::finance
