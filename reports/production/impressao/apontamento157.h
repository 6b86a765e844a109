#pragma once
#include <string>

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// Report 157, the employees without appointments: for each employee of the
// third command and each day the appointments of the first command have, a
// line when the employee has no appointment that day, with the name of his
// first personnel occurrence of the day (second command). `sqlwhere` goes
// into the first two commands, `sqlwhere2` into the third; each query runs
// once and is narrowed per employee in memory.
class TImpressao157 {
 public:
  static void Processar(persistence::TDataClient& mtb, const std::string& sqlwhere, const std::string& sqlwhere2);
};

}  // namespace orvane::reports
