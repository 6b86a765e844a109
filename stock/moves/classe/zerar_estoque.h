#pragma once
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::stock {

// "Zerar Estoque": one exit move dated on the chosen day takes to zero the
// stock each chosen product had by its latest average-cost history row before
// that day; products at zero or below get no item. The move passes the period
// rules and is written with its items in one transaction; with no item
// nothing is written or shown.
class TZerarEstoque {
 public:
  // Every product of the company when `acdproduto` is empty.
  static void Executar(const std::vector<std::string>& acdproduto, core::Date adtfinal);
};

}  // namespace orvane::stock
