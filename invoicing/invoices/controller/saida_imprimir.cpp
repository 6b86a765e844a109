// The invoice report printed through the print form.
#include "core/text.h"
#include "invoicing/invoices/controller/saida_servicos.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "reports/print/classe/print.h"

namespace orvane::invoicing {

// Returns false without opening the print form when the current company has no invoice with this
// code; otherwise the form's own result. The report receives the invoice in sqlwhere and the
// company in sqlwhere2, so the two must not be swapped.
bool TControllerSaidaServicos::Imprimir(std::int64_t cdsaida) {
  const std::int64_t empresa = persistence::session().cdempresa();
  if (persistence::TGetSQL::getInt("select count(*) from saida where cdempresa = :e and cdsaida = :c",
                                   {{"e", empresa}, {"c", cdsaida}}) == 0)
    return false;
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = 325;
  p.sqlwhere = core::formatInt(cdsaida);
  p.sqlwhere2 = core::formatInt(empresa);
  return reports::TfrmPrint::print(p);
}

}  // namespace orvane::invoicing
