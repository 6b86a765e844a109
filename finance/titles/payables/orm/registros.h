#pragma once

namespace orvane::finance {

// Registers the records of the receivables and payables: titles, approval
// history, settlements and payment means (app::registerAllRecords).
void registerTitlesRecords();

}  // namespace orvane::finance
