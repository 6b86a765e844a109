#pragma once
#include <cstdint>

namespace orvane::services {

// Checks of a billing run that do not depend on its screen.
class TModelFaturamento {
 public:
  // True, after showing the list to the person, when some customer's orders in
  // the run sum to zero or less: the invoices must not be generated then.
  static bool ExisteSaldoNegativoPedido(std::int32_t cdfaturamento);
};

}  // namespace orvane::services
