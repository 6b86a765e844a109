#pragma once

namespace orvane::reports {

class TfrmPrint;

// Report 431, the realised cash flow of the logged-in company for the
// request's period: what happened before today and what is due from today on,
// day by day, with the running balance from its active accounts.
class TReportFluxoCaixaRealizado {
 public:
  static void Imprimir(TfrmPrint& form);
};

}  // namespace orvane::reports
