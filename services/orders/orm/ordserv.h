#pragma once
#include <cstdint>

#include "persistence/orm/registro.h"

namespace orvane::services {

// A service order (table `ordserv`): the job done for a customer.
// Only the columns invoicing uses are here so far — the invoice made from the
// order (`cdsaida`, cleared when that invoice is cancelled); the service-order
// module adds the rest of its columns and its owned objects.
class TOrdServ : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrdServ)
 public:
  std::int32_t cdordserv = 0;
  std::int32_t nuordserv = 0;
  std::int32_t cdsaida = 0;
};

// Registers the service-order records with the record registry.
void registerServiceOrderRecords();

}  // namespace orvane::services
