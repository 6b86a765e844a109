#pragma once

namespace orvane::sales {

// Registers the quotation records (the sales records call it).
void registerQuotationRecords();

}  // namespace orvane::sales
