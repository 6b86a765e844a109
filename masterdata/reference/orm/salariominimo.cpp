/*
 * Maps the minimum-wage record to its table and works out percentages of the wage in force. The
 * list can fill itself from the session's company on first use.
 */
#include "masterdata/reference/orm/salariominimo.h"

#include "persistence/sessioncontext.h"

namespace orvane::hr {

using namespace persistence;

const RecordMeta& TSalarioMinimo::Meta() {
  // Built on the first call and shared from then on.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TSalarioMinimo::cdsalariominimo, "cdsalariominimo", Pk));
    c.push_back(col(&TSalarioMinimo::dtemissao, "dtemissao", AObrigatorio));
    c.push_back(col(&TSalarioMinimo::vlsalariominimo, "vlsalariominimo", AObrigatorio));
    return RecordMeta("salariominimo", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TSalarioMinimo>(); });
  }();
  return meta;
}

core::Currency TsalariominimoList::PorcentagemSalarioMinimo(double percentual) {
  if (percentual == 0) return {};
  // Zero has already returned, so it costs no query. A filled list is not read again; while the
  // company has no rows, each call queries anew.
  if (items.empty() && fbosessao)
    LerSql("select * from salariominimo where cdempresa=:cdempresa", {{"cdempresa", session().cdempresa()}});
  const TSalarioMinimo* atual = nullptr;
  // The latest start date; a row without a value never stands in for one that has it.
  for (const auto& s : items)
    if (!atual || atual->vlsalariominimo.isZero() || atual->dtemissao < s->dtemissao) atual = s.get();
  if (!atual) return {};
  // With a wage of 1500.00 and a percentual of 40, the result is 600.00.
  return core::Currency::fromDouble(atual->vlsalariominimo.toDouble() * percentual / 100.0);
}

void registerSalarioMinimoRecords() { registerRecord(TSalarioMinimo::Meta()); }

}  // namespace orvane::hr
