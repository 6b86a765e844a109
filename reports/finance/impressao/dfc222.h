#pragma once

namespace orvane::reports {

class TfrmPrint;

// Report 222, the cash flow by settlement: the money that went through the
// bank accounts of the cash flow in a period, by account and cost centre, each
// settlement split over its title's apportionment or its document's items and
// its interest, discounts, fees and the like on the accounts the company's
// accounting settings name for them. The lines go to a CSV file the person
// names; the print ends there without a page (core::Abort).
class TReport222 {
 public:
  static void Imprimir(TfrmPrint& form);
};

// The coded data steps of the finance reports of the bank-movement query: the
// exports (222 and 223) and the cash flows (230, 280, 410, 418, 431, 475);
// and the advance reports (304, 305, 307), the account statements of the cash
// box (98, 142, 152, 197, 334, 487), the payables by cost centre (349) and the
// consumption by cost centre of the goods-receipt query (300, 301, 302).
void registrarRelatoriosFinanceiros();

}  // namespace orvane::reports
