#pragma once
#include <string>

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// Report 101, the planned against the realised hours and values of a
// production order, one line per equipment type: the order's resource lines
// (their operation time and value) beside the appointments' durations and
// values summed by the type of their equipment, with the differences. A
// realised type without a plan gets a line of its own carrying the first
// line's order data; when it is the only realised type it takes the plan's
// line instead. `sqlwhere` starts with "where" and names the order.
class TImpressao101 {
 public:
  static void Processar(persistence::TDataClient& mtb, const std::string& sqlwhere);
};

}  // namespace orvane::reports
