#pragma once
#include <cstdint>
#include <string>

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// The stock inventories of the product query screen (141 with the last
// purchase's price, 191 with the last purchase's ICMS rate, 231 by unit, 575,
// 576 without the group break, 672 with minimum, maximum and trigger): the
// products of the report's first command on the server's date or of the
// second on an earlier one (`sqlwhere2`, 'mm/dd/yyyy'), with the screen's
// conditions, the stock situation and the order (`sqlwhere` lines 1 to 3),
// each with its stock value at the average cost. The last purchases up to the
// inventory date are read once for all products.
class TInventarioEstoque {
 public:
  static void Processar(std::int32_t cdreport, persistence::TDataClient& mtb, const std::string& sqlwhere,
                        const std::string& sqlwhere2);
};

}  // namespace orvane::reports
