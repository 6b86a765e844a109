#pragma once
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::stock {

// The average-cost history of a period taken from the production and stock
// book: for every product and day with book rows (balance rows left out), one
// history row with the balance after the day's last row, valued at the
// group's latest production cost on or before that day. The history of the
// period is replaced only for the products that receive rows; all in one
// statement list. True when the statements ran.
class TCustoMedioLivroProducao {
 public:
  static bool Executar(const std::vector<std::string>& acdproduto, const std::vector<std::string>& acdgrupo,
                       core::Date adti, core::Date adtf);
};

}  // namespace orvane::stock
