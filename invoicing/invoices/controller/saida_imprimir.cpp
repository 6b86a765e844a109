// The invoice report printed through the print form.
#include "core/text.h"
#include "invoicing/invoices/controller/saida_servicos.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "reports/print/classe/print.h"

namespace orvane::invoicing {

bool TControllerSaidaServicos::Imprimir(std::int64_t cdsaida) {
  if (persistence::TGetSQL::getInt("select count(*) from saida where cdempresa = :e and cdsaida = :c",
                                   {{"e", persistence::session().cdempresa()}, {"c", cdsaida}}) == 0)
    return false;
  return reports::TfrmPrint::print(325, core::formatInt(cdsaida));
}

}  // namespace orvane::invoicing
