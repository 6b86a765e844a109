#pragma once

namespace orvane::accounting {

// Registers the records of the chart of accounts, the cost centres, the
// apportionment and the company's accounting codes (app::registerAllRecords).
void registerAccountingRecords();

}  // namespace orvane::accounting
