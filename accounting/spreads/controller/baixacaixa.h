#pragma once
#include "accounting/spreads/controller/baixabaixa.h"

namespace orvane::accounting {

// The cash basis: rebuilds `baixacaixa` for a date range from the session
// company's receivable and payable titles whose extended due date lies in it
// (each for its whole value, whatever its status: its own account, its
// apportionment, or its invoice's or goods receipt's apportionment or items)
// and the bank moves with an account that no settlement refers to.
class TControllerBaixaCaixa {
 public:
  static ResultadoRegime Gerar(const core::Date& adti, const core::Date& adtf, core::Progress& progresso);
  static bool Executar(const core::Date& adti, const core::Date& adtf);
};

// The accrual basis: the same into `baixacompetencia`, by the titles' issue date.
class TControllerBaixaCompetencia {
 public:
  static ResultadoRegime Gerar(const core::Date& adti, const core::Date& adtf, core::Progress& progresso);
  static bool Executar(const core::Date& adti, const core::Date& adtf);
};

}  // namespace orvane::accounting
