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

// A lot moved by `q` in the direction of a move, added to a statement list:
// "S" takes q off its stock and adds it to its exits, anything else the
// reverse, through the lots' one writer (stock::MoverLote, dated by the move:
// the period rules); then the lot's change columns stamped. Nothing happens
// to a lot that does not exist.
void adicionarLote(persistence::TCmdSQLList& sql, std::int64_t cdempresa, std::int32_t cditlote, double q,
                   const std::string& direcao, core::Date data);

// A relative change of a requisition item's served quantity by `q`.
persistence::SqlCommand comandoQtAtendida(std::int64_t cdempresa, std::int32_t cditrequisicao, double q);

}  // namespace orvane::stock
