#include "finance/titles/receivables/controller/duplicata.h"

#include <variant>

#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

namespace db = platform::db;

bool TControllerDuplicata::ExisteBaixaConta(std::int32_t codigo) {
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  const core::Value n = tr.scalar("select count(*) from baixa where cdduplicata=:d", {{"d", codigo}});
  tr.commit();
  if (const auto* i = std::get_if<std::int64_t>(&n)) return *i > 0;
  if (const auto* i = std::get_if<std::int32_t>(&n)) return *i > 0;
  return false;
}

bool TControllerDuplicata::AjustarBaixa(TDuplicata& aduplicata) {
  if (aduplicata.cdduplicata == 0) return false;
  BalanceService::emTransacao([&](BalanceService& sv) { sv.recalcularDuplicata(aduplicata.cdduplicata); });
  carregarRegistro(aduplicata, "select * from duplicata where cdduplicata=:d", {{"d", aduplicata.cdduplicata}});
  return true;
}

}  // namespace orvane::finance
