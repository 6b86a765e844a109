#pragma once
#include <string>

#include "core/datetime.h"

namespace orvane::stock {

// The daily quantity of a product held by one supplier ("fornecedor") or for
// one customer ("cliente"), rebuilt from a start date: from the company's
// history of the party's last day before it, the party's receipts and
// invoices whose CFOP concerns stock of other parties replayed day by day
// (month by month when `mesames`), the party's history rows from the start on
// replaced, in one statement list. True when the statements ran.
class TRecalculoEstoqueTerceiro {
 public:
  static bool Processar(const std::string& tp, const std::string& codigo, const std::string& cdproduto,
                        core::Date di, core::Date df, bool mesames);
};

}  // namespace orvane::stock
