#pragma once
#include <string>

#include "persistence/lista/comandosql.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::stock {

// A record's statement for a statement list: the literal text the person sees
// and the same statement with bound values. `Insert` and `Update` are the
// record's own (so a company record stamps its audit columns first).
template <class R>
persistence::SqlCommand comandoInsert(R& r) {
  std::string texto = r.Insert(true);
  return {std::move(texto), r.SQLInsert(), r.AllParams()};
}
template <class R>
persistence::SqlCommand comandoUpdate(R& r) {
  std::string texto = r.Update(true);
  return {std::move(texto), r.SQLUpdate(), r.AllParams()};
}
persistence::SqlCommand comandoDelete(persistence::TPersistentObject& r);

}  // namespace orvane::stock
