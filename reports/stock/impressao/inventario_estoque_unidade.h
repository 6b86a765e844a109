#pragma once
#include <cstdint>
#include <string>

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// Report 232, the stock inventory by product group and unit, on the server's
// date (the products' stock) or on an earlier one (the average-cost history),
// over the criteria of the product query screen: `sqlwhere` its WHERE
// conditions, stock situation and order on three lines, `sqlwhere2` the
// position date as 'mm/dd/yyyy'. The order chosen does not apply: the rows go
// by group and unit.
class TInventarioEstoqueUnidade {
 public:
  static void Processar(std::int32_t cdreport, persistence::TDataClient& mtb, const std::string& sqlwhere,
                        const std::string& sqlwhere2);
};

}  // namespace orvane::reports
