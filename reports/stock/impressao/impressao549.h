#pragma once
#include <string>

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// Report 549, the stock summary of a period: per product its opening,
// entries, exits and balance from the first command of the report's
// definition, with the products whose four quantities are all zero left out.
// `sqlwhere` carries the pieces of ":WHERE1" to ":WHERE4", each ended by "#".
class TImpressao549 {
 public:
  static void Processar(persistence::TDataClient& mtb, const std::string& sqlwhere);
};

}  // namespace orvane::reports
