/*
 * Deletes settlements, changes their apuração date and tells whether a title or other record has
 * any. Both writes go through BalanceService inside emTransacao and are limited to the session's
 * company, while the existence check opens its own read-only transaction. Deleting a settlement
 * also removes or reduces the bank move it belongs to.
 */
#include "finance/bank/settlements/model/baixa.h"

#include <stdexcept>
#include <variant>

#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/bank/moves/controller/movbancario.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/valores.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

namespace db = platform::db;

namespace {
// Accepts either integer width a scalar may come back in; null or another type gives 0, which the
// callers read as no rows.
std::int64_t inteiroDe(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}
}  // namespace

// Returns false only when the settlement isn't found in the session's company; a refusal is thrown
// as ValidationError instead.
bool TModelBaixa::ExcluirBaixa(std::int32_t acdbaixa) {
  bool ok = false;
  BalanceService::emTransacao([&](BalanceService& sv) {
    db::Transaction& tr = sv.transacao();
    const std::int64_t e = persistence::session().cdempresa();
    TBaixa b;
    if (!carregarRegistro(tr, b, "select * from baixa where cdempresa=:e and cdbaixa=:b", {{"e", e}, {"b", acdbaixa}}))
      return;
    ok = true;
    // Without a bank move there is no reconciliation or cash closing to check, so the row goes
    // alone.
    if (b.cdmovbancario == 0) {
      sv.excluirBaixa(e, acdbaixa);
      return;
    }
    TMovBancario m;
    if (!carregarRegistro(tr, m, "select * from movbancario where cdempresa=:e and cdmovbancario=:m",
                          {{"e", e}, {"m", b.cdmovbancario}})) {
      sv.excluirBaixa(e, acdbaixa);
      return;
    }
    if (m.boconciliado == "S")
      throw core::ValidationError("Não é possível excluir a baixa que faz parte de um movimento de caixa conciliado.");
    if (!TControllerMovbancario::CaixaAberto(m.cdconta, m.dtemissao))
      throw core::ValidationError("Caixa encontra-se fechado na data " + core::displayDate(m.dtemissao) +
                                  ".\rNão é possível excluir o registro.");
    // The count includes the settlement being deleted, so 1 means the move has no other and is
    // removed whole.
    const std::int64_t n = inteiroDe(tr.scalar("select count(*) from baixa where cdempresa=:e and cdmovbancario=:m",
                                               {{"e", e}, {"m", m.cdmovbancario}}));
    if (n == 1) {
      sv.excluirMovimento(e, m.cdmovbancario);
      return;
    }
    // The move keeps the total of the remaining settlements: one of 300.00 covering nets of 100.00
    // and 200.00 drops to 200.00 when the first is deleted.
    m.vllancamento = m.vllancamento - b.vlliquido;
    sv.alterarMovimento(m);
    sv.excluirBaixa(e, acdbaixa);
  });
  return ok;
}

// An unknown code changes nothing and raises no error. An empty date is stored as null, which
// clears the column.
void TModelBaixa::AlterarDataApuracao(std::int32_t acdbaixa, core::Date adtapuracao) {
  BalanceService::emTransacao([&](BalanceService& sv) {
    const std::int64_t e = persistence::session().cdempresa();
    if (inteiroDe(sv.transacao().scalar("select count(*) from baixa where cdempresa=:e and cdbaixa=:b",
                                        {{"e", e}, {"b", acdbaixa}})) == 0)
      return;
    sv.alterarColunasBaixa(e, acdbaixa,
                           {{"dtapuracao", adtapuracao.isEmpty() ? core::Value(core::Null{}) : core::Value(adtapuracao)},
                            {"tsalteracao", persistence::session().serverTimestamp()},
                            {"cdusuarioa", std::int64_t{persistence::session().cdusuario()}},
                            {"cdcomputadora", std::int64_t{persistence::session().cdcomputador()}}});
  });
}

bool TModelBaixa::ExisteBaixa(std::int64_t codigo, const std::string& tabela, std::int64_t cdempresa) {
  // The name becomes part of a column name, which can't be a bound parameter, so it must be a
  // plain identifier.
  if (!core::isSqlIdentifier(tabela)) throw std::invalid_argument("tabela: " + tabela);
  // For these two tables the code alone is matched and cdempresa is ignored; other tables are also
  // filtered by company.
  const bool titulo = tabela == "duplicata" || tabela == "autpagto";
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  const std::int64_t n =
      titulo ? inteiroDe(tr.scalar("select count(*) from baixa where cd" + tabela + "=:c", {{"c", codigo}}))
             : inteiroDe(tr.scalar("select count(*) from baixa where cdempresa=:e and cd" + tabela + "=:c",
                                   {{"e", cdempresa}, {"c", codigo}}));
  tr.commit();
  return n > 0;
}

}  // namespace orvane::finance
