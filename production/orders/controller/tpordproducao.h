#pragma once
#include <cstdint>

namespace orvane::production {

// What the production-order types form asks of its table.
class TControllerTpOrdproducao {
 public:
  TControllerTpOrdproducao() = delete;
  // A copy of the type with every setting and the same name under the next
  // code of the table's generator, written at once; 0 when the type does
  // not exist.
  static std::int32_t Copiar(std::int32_t cdtpordproducao);
};

}  // namespace orvane::production
