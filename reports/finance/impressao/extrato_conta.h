#pragma once
#include <string>

#include "core/datetime.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::reports {

class TfrmPrint;

// The account statements of the cash box (98, 142, 152, 197, 334 and 487;
// only their templates differ): each bank move of the period with its
// counterpart and settlement details, one row per settlement, and the running
// balance from the opening balance.
class TReportExtratoConta {
 public:
  // The print form's request: the period in `dti` and `dtf`, `sqlwhere2` the
  // account, or the company's active accounts separated by commas.
  static void Imprimir(TfrmPrint& form);
  static void Gerar(platform::db::Dataset& m, const core::Date& dti, const core::Date& dtf, const std::string& contas);
};

// Registers the statements' coded step.
void registrarRelatoriosExtratoConta();

}  // namespace orvane::reports
