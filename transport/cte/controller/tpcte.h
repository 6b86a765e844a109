#pragma once
#include <cstdint>

namespace orvane::transport {

// The CT-e type form's rules that do not depend on the screen.
class TControllerTpCte {
 public:
  // Stores a copy of type `cdtpcte` under a new code from the generator, named
  // as the original followed by that code; the new code, or 0 when the type
  // does not exist.
  static std::int32_t Copiar(std::int32_t cdtpcte);
};

}  // namespace orvane::transport
