#pragma once
#include <cstdint>

namespace orvane::finance {

// The questions the slip, collection and return roads ask about the
// company's bank-slip settings.
class TServiceSetBoleto {
 public:
  // Settings marked active (`boativado` "S").
  static std::int32_t QtSetBoletoAtivo();
  // The lowest active setting's code; 0 when none.
  static std::int32_t cdSetBoletoAtivo();
};

class TControllerSetBoleto {
 public:
  // Settings whose account is active (`conta.cdstconta` 1), whatever their own flag.
  static std::int32_t qtsetboleto();
  // The setting of the only active account's settings, when there is exactly one.
  static std::int32_t cdsetboletoContaAtiva();
};

}  // namespace orvane::finance
