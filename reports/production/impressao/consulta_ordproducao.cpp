/*
 * Runs the query text held by the form's definition for a single production order. The code and
 * the text are both checked before the form's first query is touched, so a refused request leaves
 * that query as it was.
 */
#include "reports/production/impressao/consulta_ordproducao.h"

#include <optional>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/sqltexto.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/print/classe/print.h"

namespace orvane::reports {

void TConsultaOrdProducao::Processar(TfrmPrint& form, const std::string& codigo) {
  const std::optional<std::int64_t> ordem = persistence::sqltexto::integerCode(core::trimBlanks(codigo));
  if (!ordem) throw core::ValidationError("Código da ordem de produção inválido: " + codigo);
  if (core::trimBlanks(form.dsrelatorio).empty())
    throw core::ValidationError("O relatório " + std::to_string(form.fdados.cdreport) + " não tem consulta.");
  platform::db::Query& q = *form.fqry[0];
  q.close();
  q.clearParams();
  q.setSql(form.dsrelatorio);
  q.setParam("cdempresa", persistence::session().cdempresa());
  q.setParam("cdordproducao", *ordem);
  q.open();
  // The dataset slot only points at the query, which the form owns, so the rows stay readable
  // after this method returns.
  form.dbd[0] = &q;
}

}  // namespace orvane::reports
