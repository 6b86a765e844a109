#pragma once
#include <string>

#include "core/datetime.h"
#include "persistence/orm/persistentobject.h"
#include "platform/db/connection.h"

namespace orvane::sales {

// Reads and writes of records inside a caller's transaction, so that the
// order operations see and change the rows of one transaction only (and can
// run on a connection other than the session's).

// Fills `r` from the first row of `sql`; false when there is none.
bool lerRegistro(platform::db::Transaction& tr, persistence::TPersistentObject& r, const std::string& sql,
                 const platform::db::Params& params = {});

// Empties the list and loads one record per row; false when none was read.
template <class L>
bool lerLista(platform::db::Transaction& tr, L& lista, const std::string& sql,
              const platform::db::Params& params = {}) {
  lista.Clear();
  platform::db::Statement st(tr, sql);
  st.setAll(params);
  st.execute();
  persistence::StatementRow row(st);
  std::vector<int> map;
  while (st.fetch()) {
    auto* r = lista.New();
    if (map.empty()) map = r->columnMap(row);
    r->fill(row, map);
  }
  return lista.Count() > 0;
}

// An integer value of any width; 0 for NULL.
std::int64_t inteiroDe(const core::Value& v);

// The database server's timestamp as seen by the transaction.
core::DateTime agoraEm(platform::db::Transaction& tr);

// The record's stamped INSERT or UPDATE (audit times `agora`), run in `tr`.
template <class R>
void inserirEm(platform::db::Transaction& tr, R& r, core::DateTime agora) {
  if (r.tsinclusao.isEmpty()) r.tsinclusao = agora;
  if (r.tsalteracao.isEmpty()) r.tsalteracao = agora;
  r.Insert(true);
  tr.execute(r.SQLInsert(), r.AllParams());
}
template <class R>
void atualizarEm(platform::db::Transaction& tr, R& r, core::DateTime agora) {
  r.Update(true, agora);
  tr.execute(r.SQLUpdate(), r.AllParams());
}

}  // namespace orvane::sales
