#pragma once

namespace orvane::masterdata {

// Registers the person records (customers, suppliers, carriers, vehicles,
// representatives, brands, models and equipment) for the registered-records check.
void registerPessoasRecords();

}  // namespace orvane::masterdata
