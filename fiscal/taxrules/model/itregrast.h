#pragma once
#include <cstdint>

#include "fiscal/taxrules/orm/regrast.h"

namespace orvane::fiscal {

// The rules on one line of a tax rule that need the session's company.
class TModelItRegrast {
 public:
  // True when the line's CFOP does not fit the destination state (already
  // resolved by the caller: a missing state is the company's own): the
  // company's own state takes in-state and foreign-trade CFOPs, another state
  // interstate and foreign-trade ones, abroad (99) foreign-trade ones only.
  static bool check_uf_dentro_ou_fora(const TItRegraST& item, std::int32_t cduf);
};

}  // namespace orvane::fiscal
