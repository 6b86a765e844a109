#pragma once
#include "core/datetime.h"

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// The order totals of a stored sales report split by customer type: the rows
// the runner copied into the print form's memory table (`nmrepresentante`
// and/or `nmfornecedor`, `nmtpcliente`, `qtitem`, `vltotal`) become one line
// per key, ordered by it, with the total, the values of the company's first
// five customer types in `vltotal01` to `vltotal05` beside their names in
// `nmtpcliente01` to `nmtpcliente05`, and `qtitem` of the key's last row.
// The result goes back into the memory table.
class TReport251 {
 public:
  // Per representative, with the goals of the period (`vlmeta`, `vldiferenca`).
  static void Impressao(persistence::TDataClient& mtb, core::Date dtf, core::Date dti);
};

class TReport259 {
 public:
  // Per representative and supplier (reports 250 and 259), without goals.
  static void Impressao(persistence::TDataClient& mtb);
};

class TReport260 {
 public:
  // Per supplier, with the suppliers' goals of the period.
  static void Impressao(persistence::TDataClient& mtb, core::Date dtf, core::Date dti);
};

}  // namespace orvane::reports
