#pragma once

namespace orvane::reports {

class TfrmPrint;

// Report 280, the forecast cash flow: every title, cheque and bank move of the
// request's companies and period on one track, day by day, with the running
// balance and statement balance from the accounts' opening balances.
class TReportFluxoCaixaPrevisto {
 public:
  static void Imprimir(TfrmPrint& form);
};

}  // namespace orvane::reports
