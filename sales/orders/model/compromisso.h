#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/db/connection.h"

namespace orvane::sales {

class TITPedidoList;

// What an order holds of one product: the open quantity (qtitem - qtatendida)
// of its items in status 1 or 3 is held for the order (produto.qtpedido), and
// the same quantity for shipping (produto.qttransporte) while the order's
// status has `boestoquedisponivel`.
struct Commitment {
  double ordered = 0;
  double shipping = 0;
};
using Commitments = std::map<std::int32_t, Commitment>;

// The quantities the items hold, by product.
Commitments commitmentsOf(const TITPedidoList& items, bool reservesShipping);
// The open quantity one item holds.
double openQuantity(double qtitem, double qtatendida, std::int32_t cdstitpedido);

// Moves every product's four counters by what `after` holds beyond `before`,
// one relative UPDATE per product in `tr` (never by writing a row read earlier),
// so concurrent documents add their moves instead of overwriting each other.
void moveCommitments(platform::db::Transaction& tr, const Commitments& before, const Commitments& after);

// Whether the company's order status holds stock for shipping, as stored now.
bool statusReservesShipping(platform::db::Transaction& tr, std::int32_t cdstpedido);

}  // namespace orvane::sales
