#pragma once
#include <cstdint>

#include "accounting/indicators/orm/hindicadorfinanceiro.h"
#include "core/datetime.h"
#include "core/interaction.h"

namespace orvane::accounting {

// The company and the days, both included, of a run over the daily balances.
struct TRecDtSaldo {
  std::int64_t cdempresa = 0;
  core::Date dti;
  core::Date dtf;
};

// Rebuilds the company's financial indicators, one row for each day of the
// range: the receivables and payables open at the end of the day (their open
// balance plus what was settled of them after it), the value of the stock
// products whose latest average-cost row on or before the day has stock, and
// the two liquidity ratios. The old rows of the range go and the new ones
// come in one transaction.
class TModelHIndicadorFinanceiro {
public:
  // The run with its progress window and "Indicador gerado."; true when it
  // wrote rows (a range whose first day is after its last writes nothing).
  static bool Executar(const TRecDtSaldo &parametro);
  // The rows of the range as they would be written, computed and not written.
  static ThindicadorfinanceiroList Calcular(const TRecDtSaldo &parametro,
                                            core::Progress &progresso);
};

} // namespace orvane::accounting
