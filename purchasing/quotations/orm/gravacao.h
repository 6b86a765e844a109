#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/datetime.h"
#include "persistence/orm/persistentobject.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::purchasing {

// The session's company.
inline std::int64_t empresa() { return persistence::session().cdempresa(); }

// The writes of one purchasing operation in one transaction: a failing
// statement rolls every row of the operation back.

template <class F>
auto emTransacao(F&& f) {
  platform::db::Transaction tr(persistence::session().confire());
  if constexpr (std::is_void_v<decltype(f(tr))>) {
    f(tr);
    tr.commit();
  } else {
    auto r = f(tr);
    tr.commit();
    return r;
  }
}

// The record's INSERT (stamped, with the session's company when it has none), run in `tr`.
template <class R>
void inserirEm(platform::db::Transaction& tr, R& r) {
  r.Insert(true);
  tr.execute(r.SQLInsert(), r.AllParams());
}
// The same with fresh insertion audit columns, also when they were copied.
template <class R>
void inserirRegistraEm(platform::db::Transaction& tr, R& r) {
  r.InsertRegistra(true);
  tr.execute(r.SQLInsert(), r.AllParams());
}
template <class R>
void atualizarEm(platform::db::Transaction& tr, R& r) {
  r.Update(true);
  tr.execute(r.SQLUpdate(), r.AllParams());
}

// The codes of a list written one a line.
inline std::vector<std::int32_t> codigosDaLista(const std::string& linhas) {
  std::vector<std::int32_t> v;
  std::size_t i = 0;
  while (i < linhas.size()) {
    std::size_t f = linhas.find('\n', i);
    if (f == std::string::npos) f = linhas.size();
    if (f > i) v.push_back(static_cast<std::int32_t>(std::stol(linhas.substr(i, f - i))));
    i = f + 1;
  }
  return v;
}

// The revision text of a record: its difference text (JsonDiferenca), and,
// where that text is dropped because no audit column after the company key
// differs (two saves within one second), the keys and the differing columns
// written alike, so a revision never loses what changed.
std::string DiferencaRevisao(const persistence::TPersistentObject& antes, const std::string& tabela,
                             const persistence::TPersistentObject& depois);

// The database server's date (the session's clock).
inline core::Date dataServidor() { return core::Date(persistence::session().serverTimestamp()); }

}  // namespace orvane::purchasing
