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
  if (dtf < dti) return;
  // The history of the period at once: per day, each customer's first
  // balance of the day.
  db::Query q(session().confire());
  q.setSql(
      "select h.dtadntcliente, h.cdcliente, h.vlsaldo from hadntcliente h where h.cdempresa=:e and "
      "h.dtadntcliente between :i and :f order by h.dtadntcliente, h.cdcliente");
  q.setParam("e", session().cdempresa());
  q.setParam("i", dti);
  q.setParam("f", dtf);
  q.open();
  std::map<Date, std::map<std::int64_t, Currency>> dias;
  for (q.first(); !q.eof(); q.next())
    dias[q.field("dtadntcliente").asDate()].emplace(inteiroDe(q, "cdcliente"), moedaDe(q, "vlsaldo"));
  Currency acumulado, impresso;
  for (const auto& [dia, clientes] : dias) {
    for (const auto& [cliente, vl] : clientes) acumulado += vl;
    if (acumulado == impresso) continue;
    m.appendValues({Value(acumulado), Value(dia), Value(dtf), Value(dia)});
    impresso = acumulado;
  }
}

void TReportAdntclienteSaldoDiario::Imprimir(TfrmPrint& form) {
  Gerar(form.fmtbl.m, form.fdados.dti, form.fdados.dtf);
  form.fmtbl.adicionarIndice("pk", "dtsaldo", true, false);
  form.fmtbl.m.first();
  form.dbd[0] = &form.fmtbl.m;
}

}  // namespace orvane::reports
