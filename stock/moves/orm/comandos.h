#pragma once
#include <string>

#include "core/datetime.h"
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

namespace orvane::stock {

// The change columns of the lot a move item names, stamped by a statement of
// the list. The lot's balances follow the item in the database, whoever writes
// it (estoque_lote_itmovto, from the triggers of itmovto and through the
// move's own): an exit takes its quantity off the lot's stock and adds it to
// its exits, an entry the reverse, deleting the item or its move takes it back.
void carimbarLote(persistence::TCmdSQLList& sql, std::int64_t cdempresa, std::int32_t cditlote);

// A relative change of a requisition item's served quantity by `q`.
persistence::SqlCommand comandoQtAtendida(std::int64_t cdempresa, std::int32_t cditrequisicao, double q);

}  // namespace orvane::stock
