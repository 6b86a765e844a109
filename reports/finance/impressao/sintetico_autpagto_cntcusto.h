#pragma once
#include <string>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::reports {

class TfrmPrint;

// Report 349, "349 - Sintético Centro Custo" of the payables query: every
// payable of the logged-in company under the cost centre it is charged to;
// apportioned payables split by their apportionment lines, payables of a
// goods receipt by the share of the receipt's items of each cost centre.
class TReportSinteticoAutpagtoCntcusto {
 public:
  // The print form's request: `sqlwhere` a condition on the payables that
  // begins with "and" (or empty), `sqlwhere2` a WHERE clause on the goods
  // receipts (or empty).
  static void Imprimir(TfrmPrint& form);
  static void Gerar(platform::db::Dataset& m, const std::string& sqlwhere, const std::string& sqlwhere2);
};

}  // namespace orvane::reports
