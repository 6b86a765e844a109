#pragma once
#include <chrono>
#include <thread>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"

namespace orvane::services {

// The helpers the rental and equipment rules share: the session company, an
// integer column read as a value, and a record written in a transaction.
inline std::int64_t empresaSessao() { return persistence::session().cdempresa(); }
inline std::int64_t inteiroDe(const core::Value& v) {
  if (const auto* a = std::get_if<std::int32_t>(&v)) return *a;
  if (const auto* b = std::get_if<std::int64_t>(&v)) return *b;
  return 0;
}
template <class R>
void gravarNa(platform::db::Transaction& tr, R& r) {
  r.Update(true);
  tr.execute(r.SQLUpdate(), r.AllParams());
}
template <class R>
void inserirNa(platform::db::Transaction& tr, R& r) {
  r.Insert(true);
  tr.execute(r.SQLInsert(), r.AllParams());
}

// One operation in one transaction; a conflict with another workstation's
// write rolls the whole operation back and runs it again (three tries, half a
// second apart), so it never applies in part.
template <class F>
auto emTransacaoLocacao(F&& f) {
  for (int tentativa = 1;; ++tentativa) {
    try {
      platform::db::Transaction tr(persistence::session().confire());
      if constexpr (std::is_void_v<decltype(f(tr))>) {
        f(tr);
        tr.commit();
        return;
      } else {
        auto r = f(tr);
        tr.commit();
        return r;
      }
    } catch (const platform::db::DbError& e) {
      if (!e.isConflict() || tentativa >= 3) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  }
}

}  // namespace orvane::services
