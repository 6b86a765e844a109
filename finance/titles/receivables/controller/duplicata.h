#pragma once
#include <cstdint>

namespace orvane::finance {

class TDuplicata;

// Receivable operations on the database used by the title screens.
class TControllerDuplicata {
 public:
  // True when any company holds a settlement of the title.
  static bool ExisteBaixaConta(std::int32_t codigo);
  // Recomputes the title's settlement totals and status from its rows through
  // the balance service and reads the title again; false for a title without
  // code.
  static bool AjustarBaixa(TDuplicata& aduplicata);
};

}  // namespace orvane::finance
