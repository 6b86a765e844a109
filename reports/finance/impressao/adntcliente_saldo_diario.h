#pragma once

#include "core/datetime.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::reports {

class TfrmPrint;

// Report 305, "305 - Adiantamento Cliente - Saldo Diário" of the bank-movement
// query: the total of the customers' advance balances of the history (each
// customer's latest balance up to the day) over the period, one row on each
// day of the history the total changes.
class TReportAdntclienteSaldoDiario {
 public:
  static void Imprimir(TfrmPrint& form);
  // Fills `m` for the logged-in company over [dti, dtf].
  static void Gerar(platform::db::Dataset& m, const core::Date& dti, const core::Date& dtf);
};

}  // namespace orvane::reports
