#pragma once
#include <string>
#include <vector>

#include "persistence/orm/persistentobject.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"

namespace orvane::services {

// Records of one table in one array insert of the caller's transaction,
// naming only the columns some record fills (an order item has hundreds of
// columns and most stay empty).
inline void inserirRegistros(platform::db::Transaction& tr,
                             const std::vector<const persistence::TPersistentObject*>& registros) {
  if (registros.empty()) return;
  const persistence::RecordMeta& meta = registros.front()->meta();
  std::vector<const persistence::Column*> colunas;
  for (const persistence::Column* c : meta.columns()) {
    if (c->has(persistence::Ignore)) continue;
    for (const auto* r : registros)
      if (!core::isNull(r->SqlValue(*c))) {
        colunas.push_back(c);
        break;
      }
  }
  std::string nomes, marcas;
  for (const persistence::Column* c : colunas) {
    nomes += (nomes.empty() ? "" : ", ") + c->name();
    marcas += (marcas.empty() ? ":" : ", :") + c->name();
  }
  platform::db::ArrayWriter w(tr, "insert into " + meta.table() + " (" + nomes + ") values (" + marcas + ")");
  std::vector<std::vector<core::Value>> linhas;
  linhas.reserve(registros.size());
  for (const auto* r : registros) {
    std::vector<core::Value> v;
    v.reserve(colunas.size());
    for (const persistence::Column* c : colunas) v.push_back(r->SqlValue(*c));
    linhas.push_back(std::move(v));
  }
  w.execute(linhas);
}

}  // namespace orvane::services
