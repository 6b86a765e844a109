/*
 * Loads the companies open to the session's user and checks company codes against them. The
 * constructor runs the query, and the member functions then search that copy without going back to
 * the database. ConferirEmpresas turns typed codes into numbers and checks them against a freshly
 * loaded object.
 */
#include "persistence/rotina/empresas_usuario.h"

#include <algorithm>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/sqltexto.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::persistence {

namespace db = platform::db;

EmpresasDoUsuario::EmpresasDoUsuario() {
  SessionContext& s = session();
  db::Transaction tr(s.confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select e.cdempresa, e.nmempresa from empresa e where e.cdempresa=:e or e.cdempresa in "
                   "(select u.cdempresa from usuarioempresa u where u.cdusuario=:u) order by e.cdempresa");
  st.set("e", s.cdempresa());
  st.set("u", s.cdusuario());
  st.execute();
  // A null name is stored as an empty text, so the company stays in the list and permite still
  // accepts it.
  while (st.fetch())
    empresas_.emplace_back(st.asInt64(0), st.isNull(1) ? std::string() : core::trimRight(st.asString(1)));
  st.closeCursor();
  tr.commit();
}

bool EmpresasDoUsuario::permite(std::int64_t cdempresa) const { return nome(cdempresa).has_value(); }

std::optional<std::string> EmpresasDoUsuario::nome(std::int64_t cdempresa) const {
  for (const auto& [cd, nome] : empresas_)
    if (cd == cdempresa) return nome;
  return std::nullopt;
}

// Collects the refused codes before throwing, each once and in the order given: with only company
// 1 allowed, 5, 1, 2, 5 is refused as 5, 2.
void EmpresasDoUsuario::conferir(const std::vector<std::int64_t>& codigos) const {
  std::vector<std::int64_t> fora;
  for (std::int64_t c : codigos)
    if (!permite(c) && std::find(fora.begin(), fora.end(), c) == fora.end()) fora.push_back(c);
  if (!fora.empty()) throw core::ValidationError(MensagemSemAcesso(fora));
}

std::string MensagemSemAcesso(const std::vector<std::int64_t>& codigos) {
  std::vector<std::string> t;
  for (std::int64_t c : codigos) t.push_back(core::formatInt(c));
  return codigos.size() == 1 ? "O usuário não tem acesso à empresa " + t.front() + "."
                             : "O usuário não tem acesso às empresas " + core::join(t, ", ") + ".";
}

// A malformed code throws at once, before access is checked. Order and duplicates are kept in the
// result.
std::vector<std::int64_t> ConferirEmpresas(const std::vector<std::string>& codigos) {
  std::vector<std::int64_t> v;
  for (const std::string& texto : codigos) {
    const std::string t = core::trimBlanks(texto);
    if (t.empty()) continue;
    const std::optional<std::int64_t> c = sqltexto::integerCode(t);
    if (!c) throw core::ValidationError("Código de empresa inválido: " + t + ".");
    v.push_back(*c);
  }
  ConferirEmpresas(v);
  return v;
}

void ConferirEmpresas(const std::vector<std::int64_t>& codigos) {
  // Returns before the object is built, so an empty list costs no query.
  if (codigos.empty()) return;
  EmpresasDoUsuario().conferir(codigos);
}

}  // namespace orvane::persistence
