#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"

namespace orvane::reports {

// What a report screen hands to the print form: the report number and its
// WHERE text, or (`parametro`) a whole report request.
struct PedidoRelatorio {
  std::int32_t cdreport = 0;
  bool parametro = false;
  std::string sqlwhere;
  std::string sqlwhere2;
  std::string sqlwhere3;
  core::Date dti;
  core::Date dtf;
  bool operator==(const PedidoRelatorio&) const = default;
};

}  // namespace orvane::reports
