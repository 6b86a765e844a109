#pragma once
#include <cstdint>

#include "core/datetime.h"

namespace orvane::production {

// The stock entries of the finished products of the orders issued in a
// period rebuilt from what was invoiced for their sales-order items: the
// earlier entries of each order's product go (moves with their items), each
// invoice item of the order's product gives an entry dated with its invoice,
// and each order's produced quantity becomes the sum of its invoiced
// quantities. Service products get no entry. One transaction; the move codes
// reserved in one block.
class TGerarEstoqueFaturado {
 public:
  static void Executar(core::Date fim, core::Date inicio, std::int64_t cdempresa);
};

}  // namespace orvane::production
