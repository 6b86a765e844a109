/*
 * Lists the customers whose advance history stood above zero on a given date, through a single
 * query copied row by row into the print form's in-memory table. Imprimir passes the request's
 * start date as that date, then indexes, rewinds and attaches the table.
 */
#include "reports/finance/impressao/adntcliente_saldo.h"

#include "core/text.h"
#include "core/value.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "reports/finance/impressao/memoria.h"
#include "reports/print/classe/print.h"

namespace orvane::reports {

namespace db = platform::db;
using core::Value;
using persistence::session;

void TReportAdntclienteSaldo::Gerar(db::Dataset& m, const core::Date& dia) {
  using namespace memoria;
  Criar(m, {inteiro("cdcliente"), texto("rzsocial"), moeda("vlsaldo"), data("dtsaldo")});
  db::Query q(session().confire());
  // The balance test applies to the latest record and plays no part in choosing it: 500.00 on the
  // 1st and 0.00 on the 5th leave the customer out on the 10th.
  q.setSql(
      "select h.cdcliente, c.rzsocial, h.vlsaldo from hadntcliente h "
      "left join cliente c on c.cdcliente=h.cdcliente and c.cdempresa=h.cdempresa "
      "where h.cdempresa=:e and h.dtadntcliente=(select max(x.dtadntcliente) from hadntcliente x "
      "where x.cdempresa=h.cdempresa and x.cdcliente=h.cdcliente and x.dtadntcliente<=:d) and h.vlsaldo>0 "
      "order by h.cdcliente");
  q.setParam("e", session().cdempresa());
  q.setParam("d", dia);
  q.open();
  // dtsaldo repeats the date asked for, not the date of the history record.
  for (q.first(); !q.eof(); q.next())
    m.appendValues({Value(inteiroDe(q, "cdcliente")), Value(core::trimBlanks(q.field("rzsocial").asString())),
                    Value(moedaDe(q, "vlsaldo")), Value(dia)});
}

void TReportAdntclienteSaldo::Imprimir(TfrmPrint& form) {
  Gerar(form.fmtbl.m, form.fdados.dti);
  form.fmtbl.adicionarIndice("pk", "cdcliente", true, false);
  form.fmtbl.m.first();
  form.dbd[0] = &form.fmtbl.m;
}

}  // namespace orvane::reports
