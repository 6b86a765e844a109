/*
 * Walks the open dataset three times in its current order, since each pass needs what the one
 * before completed: numbering and summing, then shares against the full total, then classes
 * against the full row count.
 */
#include "reports/sales/impressao/curva_abc.h"

#include "core/currency.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"

namespace orvane::reports {

void TCurvaABC::Processar(platform::db::Dataset& m) {
  if (!m.active()) return;
  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, 3);
  progresso->step(0, "Lendo registros. Aguarde...");
  core::Currency total;
  int n = 0;
  for (m.first(); !m.eof(); m.next()) {
    m.edit();
    m.field("nuitem").setInteger(++n);
    m.post();
    total += m.field("vltotal").asCurrency();
  }
  progresso->step(0, "Lendo registros. Aguarde...");
  const bool semTotal = total.isZero();
  for (m.first(); !m.eof(); m.next()) {
    m.edit();
    m.field("pritem").setCurrency(
        semTotal ? core::Currency() : core::Currency::fromDouble(m.field("vltotal").asCurrency().toDouble() /
                                                                 total.toDouble() * 100));
    m.post();
  }
  progresso->step(0, "Lendo registros. Aguarde...");
  int i = 0;
  for (m.first(); !m.eof(); m.next()) {
    // The class follows the row's position, not its value: of 10 rows, the first two reach 10 and
    // 20 and get "A", rows 3 to 5 end at 50 and get "B", the others "C".
    const double p = static_cast<double>(++i) * 100 / n;
    m.edit();
    m.field("dscurva").setString(semTotal ? "C" : p <= 20 ? "A" : p <= 50 ? "B" : "C");
    m.post();
  }
  m.first();
}

}  // namespace orvane::reports
