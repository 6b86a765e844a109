#pragma once

namespace orvane::fiscal {

// Registers the records of the tax rules and fiscal code tables (app::registerAllRecords).
void registerTaxRulesRecords();

}  // namespace orvane::fiscal
