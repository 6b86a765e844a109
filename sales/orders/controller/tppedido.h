#pragma once
#include <cstdint>

#include "platform/db/dataset.h"

namespace orvane::sales {

// The rules of the order-type form over its dataset. The form is
// sales/orders/view/tppedido.h.
class TControllerTpPedido {
 public:
  // The two save checks in order: the patient status a dismissal date needs,
  // and the production-order type that automatic production orders need.
  // Each refusal raises its message and leaves the row as it is.
  static void ConsistirSalvar(platform::db::Dataset& qry);
  // A copy of the stored type with every switch, a new code and the name
  // followed by that code; its code, or 0 when the type does not exist.
  static std::int32_t Copiar(std::int32_t cdtppedido);
};

}  // namespace orvane::sales
