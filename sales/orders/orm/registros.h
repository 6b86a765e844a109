#pragma once

namespace orvane::sales {

// Registers the records of the sales orders, the price lists and the staging
// tables of the orders from outside.
void registerSalesRecords();

}  // namespace orvane::sales
