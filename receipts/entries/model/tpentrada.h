#pragma once
#include <cstdint>

namespace orvane::receipts {

class TModelTpEntrada {
 public:
  // A copy of the type under a new code, its name and short name followed by
  // that code; the type's checks run first. 0 when the source does not exist.
  static std::int32_t Copiar(std::int32_t acdtpentrada);
};

}  // namespace orvane::receipts
