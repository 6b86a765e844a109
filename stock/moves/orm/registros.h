#pragma once

namespace orvane::stock {

// Registers the records of the stock moves and the lots (called by
// registerStockRecords).
void registerMovementRecords();

}  // namespace orvane::stock
