#include "stock/moves/orm/comandos.h"

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/orm/saldo_documento.h"

namespace orvane::stock {

persistence::SqlCommand comandoDelete(persistence::TPersistentObject& r) {
  std::string sql = r.SQLDelete();
  if (!sql.empty()) sql.pop_back();  // the runner takes statements without their semicolon
  return {r.Delete(true), std::move(sql), r.KeyParams()};
}

void adicionarLote(persistence::TCmdSQLList& sql, std::int64_t cdempresa, std::int32_t cditlote, double q,
                   const std::string& direcao, core::Date data) {
  persistence::SessionContext& s = persistence::session();
  const double d = direcao == "S" ? -q : q;  // the change of the lot's stock
  const core::DateTime agora = s.serverTimestamp();
  const std::string lote = core::formatInt(cditlote), empresa = core::formatInt(cdempresa);
  sql.Adicionar({"EXECUTE PROCEDURE estoque_lote (" + empresa + "," + lote + "," + core::formatDouble(d) + ",0," +
                     core::formatDouble(-d) + "," +
                     (data.isEmpty() ? std::string("NULL") : "'" + core::sqlDate(data) + "'") + ");",
                 kMoverLote,
                 {{"e", cdempresa},
                  {"l", std::int64_t{cditlote}},
                  {"q", d},
                  {"n", 0.0},
                  {"s", -d},
                  {"d", data.isEmpty() ? core::Value() : core::Value(data)}}});
  sql.Adicionar({"UPDATE itlote SET cdusuarioa=" + core::formatInt(s.cdusuario()) +
                     ",cdcomputadora=" + core::formatInt(s.cdcomputador()) + ",tsalteracao='" +
                     core::sqlTimestamp(agora) + "' WHERE cdempresa=" + empresa + " AND cditlote=" + lote + ";",
                 "UPDATE itlote SET cdusuarioa=:u,cdcomputadora=:c,tsalteracao=:ts WHERE cdempresa=:e AND cditlote=:l",
                 {{"u", s.cdusuario()}, {"c", s.cdcomputador()}, {"ts", agora}, {"e", cdempresa}, {"l", cditlote}}});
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
