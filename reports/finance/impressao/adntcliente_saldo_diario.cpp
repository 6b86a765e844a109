/*
 * Replays the advance history over a period and writes a row for a day when the sum of the
 * customers' balances differs from the last one written. One query brings both the opening
 * balances and the changes; Gerar splits them by date into two maps, then applies the days to the
 * running balances. Imprimir runs it on the form's table and attaches the result.
 */
#include "reports/finance/impressao/adntcliente_saldo_diario.h"

#include <map>

#include "core/value.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "reports/finance/impressao/memoria.h"
#include "reports/print/classe/print.h"

namespace orvane::reports {

namespace db = platform::db;
using core::Currency;
using core::Date;
using core::Value;
using persistence::session;

void TReportAdntclienteSaldoDiario::Gerar(db::Dataset& m, const Date& dti, const Date& dtf) {
  using namespace memoria;
  Criar(m, {moeda("vlsaldo"), data("dtsaldo"), data("dtf"), data("dti")});
  // The fields already exist here, so an inverted period gives an empty table that Imprimir can
  // still index.
  if (dtf < dti) return;
  // The history up to the period's end at once: each customer's balance as
  // it stood when the period began, then the days it changed.
  db::Query q(session().confire());
  q.setSql(
      "select h.dtadntcliente, h.cdcliente, h.vlsaldo from hadntcliente h where h.cdempresa=:e and "
      "h.dtadntcliente<=:f and (h.dtadntcliente>=:i or h.dtadntcliente=(select max(x.dtadntcliente) from "
      "hadntcliente x where x.cdempresa=h.cdempresa and x.cdcliente=h.cdcliente and x.dtadntcliente<:i)) "
      "order by h.dtadntcliente, h.cdcliente");
  q.setParam("e", session().cdempresa());
  q.setParam("i", dti);
  q.setParam("f", dtf);
  q.open();
  std::map<std::int64_t, Currency> clientes;
  // The outer map keeps the days in date order, which the replay below depends on.
  std::map<Date, std::map<std::int64_t, Currency>> dias;
  for (q.first(); !q.eof(); q.next()) {
    const Date dia = q.field("dtadntcliente").asDate();
    if (dia < dti)
      clientes[inteiroDe(q, "cdcliente")] = moedaDe(q, "vlsaldo");
    else
      dias[dia].emplace(inteiroDe(q, "cdcliente"), moedaDe(q, "vlsaldo"));
  }
  // The total of the customers' balances on each day, printed when it changes.
  auto total = [&] {
    Currency t;
    for (const auto& [cliente, vl] : clientes) t += vl;
    return t;
  };
  // Starts at zero, so the first day with a non-zero total is written even when it equals the
  // opening sum. With A at 100 and B at 50, A falling to 70 writes 120; A 60 and B 60 the next day
  // write nothing.
  Currency impresso;
  for (const auto& [dia, mudancas] : dias) {
    for (const auto& [cliente, vl] : mudancas) clientes[cliente] = vl;
    const Currency t = total();
    if (t == impresso) continue;
    m.appendValues({Value(t), Value(dia), Value(dtf), Value(dia)});
    impresso = t;
  }
}

void TReportAdntclienteSaldoDiario::Imprimir(TfrmPrint& form) {
  Gerar(form.fmtbl.m, form.fdados.dti, form.fdados.dtf);
  form.fmtbl.adicionarIndice("pk", "dtsaldo", true, false);
  form.fmtbl.m.first();
  form.dbd[0] = &form.fmtbl.m;
}

}  // namespace orvane::reports
