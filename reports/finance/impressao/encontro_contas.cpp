/*
 * Runs the offsetting statement's SQL, with the screen's condition in place of :WHERE, and hands
 * the open query to the form as its first dataset, or raises a validation error when it is empty.
 */
#include "reports/finance/impressao/encontro_contas.h"

#include "core/datetime.h"
#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/definitions/orm/report.h"
#include "reports/print/classe/print.h"
#include "reports/runner/classe/imp_repor.h"

namespace orvane::reports {

void TReportEncontroContas::Imprimir(TfrmPrint& form) {
  const persistence::TReportDados& d = form.fdados;
  const std::string sql = TReport::SubstituiParametrosSQL(form.dsrelatorio, ":WHERE", d.sqlwhere);
  TImp_repor::checarConsulta(sql);
  platform::db::Query& q = *form.fqry[0];
  q.close();
  q.setSql(sql);
  q.setParam("cdempresa", persistence::session().cdempresa());
  // Without a limit date, the last day of year 9999 keeps later due dates in.
  q.setParam("dtlimite", d.dtf.isEmpty() ? core::Date::fromCivil(9999, 12, 31) : d.dtf);
  q.open();
  if (q.isEmpty()) throw core::ValidationError("Não existem Registros para este Relatório.");
  form.dbd[0] = &q;
}

}  // namespace orvane::reports
