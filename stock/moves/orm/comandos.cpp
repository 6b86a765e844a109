/*
 * Builds the UPDATE and DELETE commands that stock operations queue in a statement list, each as
 * literal text paired with the same statement in bound form. The two UPDATE builders take user,
 * computer and server time from the session, and the row's keys from the caller. The list is not
 * run here; whoever owns it decides when.
 */
#include "stock/moves/orm/comandos.h"

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/orm/saldo_documento.h"

namespace orvane::stock {

persistence::SqlCommand comandoDelete(persistence::TPersistentObject& r) {
  std::string sql = r.SQLDelete();
  // The empty test must come first, because pop_back on an empty string is undefined behaviour.
  if (!sql.empty()) sql.pop_back();  // the runner takes statements without their semicolon
  return {r.Delete(true), std::move(sql), r.KeyParams()};
}

void carimbarLote(persistence::TCmdSQLList& sql, std::int64_t cdempresa, std::int32_t cditlote) {
  // Code 0 means the item names no lot, so callers may pass every item without testing it.
  if (cditlote == 0) return;
  persistence::SessionContext& s = persistence::session();
  // Read once, so the literal and the bound form carry the same timestamp.
  const core::DateTime agora = s.serverTimestamp();
  const std::string lote = core::formatInt(cditlote), empresa = core::formatInt(cdempresa);
  sql.Adicionar({"UPDATE itlote SET cdusuarioa=" + core::formatInt(s.cdusuario()) +
                     ",cdcomputadora=" + core::formatInt(s.cdcomputador()) + ",tsalteracao='" +
                     core::sqlTimestamp(agora) + "' WHERE cdempresa=" + empresa + " AND cditlote=" + lote + ";",
                 "UPDATE itlote SET cdusuarioa=:u,cdcomputadora=:c,tsalteracao=:ts WHERE cdempresa=:e AND cditlote=:l",
                 {{"u", s.cdusuario()}, {"c", s.cdcomputador()}, {"ts", agora}, {"e", cdempresa}, {"l", cditlote}}});
}

persistence::SqlCommand comandoQtAtendida(std::int64_t cdempresa, std::int32_t cditrequisicao, double q) {
  persistence::SessionContext& s = persistence::session();
  const core::DateTime agora = s.serverTimestamp();
  // The sum is left to the database, so several commands for one item in the same list add up
  // instead of overwriting each other. COALESCE counts a null quantity as 0: null with q=5 gives
  // 5, and 8 with q=-3 gives 5.
  std::string texto = "UPDATE itrequisicao SET qtatendida=COALESCE(qtatendida,0)+" + core::formatDouble(q) +
                      ",cdusuarioa=" + core::formatInt(s.cdusuario()) + ",cdcomputadora=" +
                      core::formatInt(s.cdcomputador()) + ",tsalteracao='" + core::sqlTimestamp(agora) +
                      "' WHERE cdempresa=" + core::formatInt(cdempresa) +
                      " AND cditrequisicao=" + core::formatInt(cditrequisicao) + ";";
  return {std::move(texto),
          "UPDATE itrequisicao SET qtatendida=COALESCE(qtatendida,0)+:q,cdusuarioa=:u,cdcomputadora=:c,"
          "tsalteracao=:ts WHERE cdempresa=:e AND cditrequisicao=:i",
          {{"q", q}, {"u", s.cdusuario()}, {"c", s.cdcomputador()}, {"ts", agora}, {"e", cdempresa},
           {"i", cditrequisicao}}};
}

}  // namespace orvane::stock
