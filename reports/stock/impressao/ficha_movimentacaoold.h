#pragma once
#include <string>

#include "core/datetime.h"

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// Report 245, "Ficha de Movimentação": the earlier movement card, the lines
// of report 246 without the partner's name, with the day as "dd/mm/yyyy" and
// the product's opening quantity and value as texts on every line
// (`QTSALDOANT` cut to 12 characters and right-aligned, `QTSALDOV` padded to
// 12); a stock move in shows its stored average cost, its unit value when
// that is zero.
class TImpressaoFichaMovimentacaoOld {
 public:
  static void Executar(persistence::TDataClient& qt, const std::string& cdproduto, bool bonegativo, bool bogrupo,
                       core::Date dtf, core::Date dti, const std::string& cdgrupo);
};

}  // namespace orvane::reports
