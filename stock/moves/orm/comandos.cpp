#include "stock/moves/orm/comandos.h"

#include "core/text.h"
#include "persistence/sessioncontext.h"

namespace orvane::stock {

persistence::SqlCommand comandoDelete(persistence::TPersistentObject& r) {
  std::string sql = r.SQLDelete();
  if (!sql.empty()) sql.pop_back();  // the runner takes statements without their semicolon
  return {r.Delete(true), std::move(sql), r.KeyParams()};
}

persistence::SqlCommand comandoLote(std::int64_t cdempresa, std::int32_t cditlote, double q,
                                    const std::string& direcao) {
  persistence::SessionContext& s = persistence::session();
  const double d = direcao == "S" ? -q : q;  // the change of the lot's stock
  const core::DateTime agora = s.serverTimestamp();
  std::string texto = "UPDATE itlote SET qtestoque=COALESCE(qtestoque,0)+" + core::formatDouble(d) +
                      ",qtsaida=COALESCE(qtsaida,0)-" + core::formatDouble(d) + ",cdusuarioa=" +
                      core::formatInt(s.cdusuario()) + ",cdcomputadora=" + core::formatInt(s.cdcomputador()) +
                      ",tsalteracao='" + core::sqlTimestamp(agora) + "' WHERE cdempresa=" + core::formatInt(cdempresa) +
                      " AND cditlote=" + core::formatInt(cditlote) + ";";
  return {std::move(texto),
          "UPDATE itlote SET qtestoque=COALESCE(qtestoque,0)+:q,qtsaida=COALESCE(qtsaida,0)-:q,cdusuarioa=:u,"
          "cdcomputadora=:c,tsalteracao=:ts WHERE cdempresa=:e AND cditlote=:l",
          {{"q", d}, {"u", s.cdusuario()}, {"c", s.cdcomputador()}, {"ts", agora}, {"e", cdempresa}, {"l", cditlote}}};
}

persistence::SqlCommand comandoQtAtendida(std::int64_t cdempresa, std::int32_t cditrequisicao, double q) {
  persistence::SessionContext& s = persistence::session();
  const core::DateTime agora = s.serverTimestamp();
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
