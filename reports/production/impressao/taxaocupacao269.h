#pragma once
#include <string>

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// Report 269, the occupancy of the equipment groups and their types: the
// groups of the first command, each repeated on one line per type of the
// second command (its columns in the fields ending in 2); a group without
// types gives no line. `sqlwhere` (the production orders' conditions) goes
// in at both commands' ":WHERE" behind the company, the company's code at
// ":EMPRESA"; each command runs once.
class TImpressao269 {
 public:
  static void Processar(persistence::TDataClient& mtb, const std::string& sqlwhere);
};

}  // namespace orvane::reports
