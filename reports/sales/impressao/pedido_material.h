#pragma once
#include <string>

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// Report 447, the approval of a material order's quotation: one row per item
// of the stored command (with `sqlwhere` at its marker), its memory fields
// copied from the columns of the same name, the first three supplier
// quotations by supplier code in columns 1 to 3 and the item's last purchase
// in column 4; then, while the printed form (`nulinhas` lines, a long
// product name taking a line per `nuletranmproduto` letters) has free lines,
// filler rows carrying only the repeated fields (names ending in "_").
class TPedidoMaterial {
 public:
  static void Processar(persistence::TDataClient& mtb, const std::string& sqlwhere, const std::string& dsrelatorio);
};

}  // namespace orvane::reports
