#pragma once

namespace orvane::stock {

// Registers the records of the products (app::registerAllRecords).
void registerStockRecords();

}  // namespace orvane::stock
