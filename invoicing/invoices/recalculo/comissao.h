#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::invoicing {

// The commission of every outgoing invoice issued in a period, recomputed and
// pushed down to its items, its receivables and their settlements (these
// through the balance service). Each invoice is written in one transaction of
// its own: an error stops the run and leaves the invoices already done
// recalculated and the failing one as it was.
class TRecalcularComissao {
 public:
  // Percentages from the commission types of products, groups and
  // representatives; true when the run completes.
  static bool Executar(core::Date inicio, core::Date fim);
  bool Calcular(core::Date inicio, core::Date fim);

  core::Currency vlcomissao;  // commission of the current invoice
  core::Currency vlfora;      // receivables left out of the commission
};

// A representative's total in the period and the percentage of its band.
struct TFaixa {
  std::int32_t cdrepresentante = 0;
  core::Currency vltotal;
  core::Currency prcomissao;  // the percentage, kept with four decimals
};

class TFaixaList {
 public:
  TFaixa& New();
  // The accumulator of the representative (the last one when several match),
  // appended when there is none.
  TFaixa& AdicionarSeNaoExistir(std::int32_t cdrepresentante);
  core::Currency prcomissao(std::int32_t cdrepresentante) const;
  std::vector<std::unique_ptr<TFaixa>> items;
};

// One percentage per representative, chosen from the company's bands by the
// representative's total sales in the period.
class TRecalcularComissaoFaixa {
 public:
  static bool Executar(core::Date inicio, core::Date fim);
  bool Calcular(core::Date inicio, core::Date fim);

  TFaixaList faixas;
};

}  // namespace orvane::invoicing
