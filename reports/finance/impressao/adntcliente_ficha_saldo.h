#pragma once
#include <cstdint>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::reports {

class TfrmPrint;

// Report 304, "Ficha Saldo de Adiantamento" of the customer form: one
// customer's advances, the bank moves that brought the money in and the
// receivables it settled, with the running balance after each row.
class TReportAdntclienteFichaSaldo {
 public:
  // The print form's request: `sqlwhere` the customer's code.
  static void Imprimir(TfrmPrint& form);
  // Fills `m` with the card of customer `cdcliente` of the logged-in company.
  static void Gerar(platform::db::Dataset& m, std::int64_t cdcliente);
};

}  // namespace orvane::reports
