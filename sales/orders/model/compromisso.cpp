/*
 * Works out how much stock the items of an order hold and moves the product counters by the
 * difference between two such states. Callers take commitmentsOf before and after a change and
 * give both to moveCommitments.
 */
#include "sales/orders/model/compromisso.h"

#include <cmath>

#include "persistence/sessioncontext.h"
#include "sales/orders/orm/itpedido.h"
#include "stock/moves/orm/saldo_documento.h"

namespace orvane::sales {

namespace db = platform::db;

double openQuantity(double qtitem, double qtatendida, std::int32_t cdstitpedido) {
  if (cdstitpedido != 1 && cdstitpedido != 3) return 0;
  // Never negative: 10 ordered and 12 served holds 0, not -2.
  return qtitem > qtatendida ? qtitem - qtatendida : 0;
}

Commitments commitmentsOf(const TITPedidoList& items, bool reservesShipping) {
  Commitments c;
  for (const auto& i : items.items) {
    double q = openQuantity(i->qtitem, i->qtatendida, i->cdstitpedido);
    if (q == 0 || i->cdproduto == 0) continue;
    Commitment& k = c[i->cdproduto];
    k.ordered += q;
    if (reservesShipping) k.shipping += q;
  }
  return c;
}

void moveCommitments(db::Transaction& tr, const Commitments& before, const Commitments& after) {
  Commitments delta = after;
  // With 5 held before and 8 after, the delta is 3. A product found only in before starts at zero
  // here and ends negative, which releases it.
  for (const auto& [produto, k] : before) {
    Commitment& d = delta[produto];
    d.ordered -= k.ordered;
    d.shipping -= k.shipping;
  }
  if (delta.empty()) return;
  const std::int64_t e = persistence::session().cdempresa();
  for (const auto& [produto, d] : delta) {
    if (d.ordered == 0 && d.shipping == 0) continue;
    stock::MoverCompromisso(tr, e, produto, d.ordered, d.shipping);
  }
}

bool statusReservesShipping(db::Transaction& tr, std::int32_t cdstpedido) {
  db::Statement st(tr, "select boestoquedisponivel from stpedido where cdempresa=:e and cdstpedido=:s");
  st.set("e", persistence::session().cdempresa());
  st.set("s", cdstpedido);
  st.execute();
  // A missing status or a null switch counts as not reserving.
  bool r = st.fetch() && !st.isNull(0) && st.asString(0) == "S";
  st.closeCursor();
  return r;
}

}  // namespace orvane::sales
