#pragma once

namespace orvane::invoicing {

// Registers the records of the invoicing subsystem (persistence::registerRecord).
void registerInvoicingRecords();

}  // namespace orvane::invoicing
