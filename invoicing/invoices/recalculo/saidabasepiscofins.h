#pragma once

#include "core/datetime.h"

namespace orvane::invoicing {

// Recomputes the PIS and COFINS bases and values of every item of the
// company's invoices of a period that carry ICMS, after the company changed
// whether ICMS, IPI or ISS belong to those bases, with the IBS/CBS base and
// amounts that stand on them, and re-totals the invoices' PIS, COFINS, IBS
// and CBS. Each invoice is written in one transaction of its own: an
// error leaves that invoice as it was and stops the run, the invoices before
// it staying recalculated. The browse screen's "Recalcular base PIS e COFINS"
// calls it.
class TRecalculosaidabasepiscofins {
 public:
  TRecalculosaidabasepiscofins(core::Date dtinicio, core::Date dtfim);
  // Runs the recalculation of the period (both dates included); true at the end.
  static bool Calcular(core::Date dtfim, core::Date dtinicio);
  bool Processar();

 private:
  core::Date dtinicio_;
  core::Date dtfim_;
};

}  // namespace orvane::invoicing
