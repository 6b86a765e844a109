#pragma once
#include <string>

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

class TfrmPrint;

// Report 156, the appointments per employee and day: the rows of the
// report's stored command, ordered by day and employee, with the consecutive
// rows of one employee on one day merged into one line (their production
// orders listed "10, 12" and their durations added).
class TImpressao156 {
 public:
  static void Processar(persistence::TDataClient& mtb, const std::string& sqlwhere);
};

// The WHERE text of a shop-floor report with the session company's
// condition on `tabela` in front: "where <tabela>.cdempresa=<n>", followed by
// the catalogue's clauses (whose first one starts with "where"); a text that
// already starts with that condition is kept as it is.
std::string whereComEmpresa(const std::string& sqlwhere, const std::string& tabela);

}  // namespace orvane::reports
