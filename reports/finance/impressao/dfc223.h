#pragma once

namespace orvane::reports {

class TfrmPrint;

// Report 223, payables and receivables by account on the accrual basis: the
// titles of a period by their issue and entry dates, settled or not, each
// title's value split over its apportionment, its document's items or their
// apportionment, with the advance interest of a receivable on the company's
// advance-interest account. Exported to CSV like report 222.
class TReport223 {
 public:
  static void Imprimir(TfrmPrint& form);
};

}  // namespace orvane::reports
