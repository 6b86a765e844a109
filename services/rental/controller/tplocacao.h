#pragma once
#include <cstdint>

namespace orvane::services {

// The rental and equipment type forms' copy: the type column for column under
// a new code, the code appended to its name ("Mensal" → "Mensal12").
class TControllerTpLocacao {
 public:
  // The new code; 0 when the type does not exist.
  static std::int32_t Copiar(std::int32_t cdtplocacao);
  static std::int32_t CopiarTpEquipamento(std::int32_t cdtpequipamento);
};

}  // namespace orvane::services
