#pragma once

namespace orvane::fiscal {

// Registers the records of the fiscal books (app::registerAllRecords).
void registerBookRecords();

}  // namespace orvane::fiscal
