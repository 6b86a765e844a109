#pragma once
#include <cstdint>

#include "persistence/lista/comandosql.h"

namespace orvane::stock {

// What undoing a stock move changes in production: the produced quantity of
// a production order and the consumed quantity of its material lines. The
// production subsystem installs its implementation when it registers; until
// then the moves' deletions leave production untouched, as they skip an order
// or material line they do not find.
class ProducaoEstoque {
 public:
  virtual ~ProducaoEstoque() = default;
  // Appends the update that lowers the order's produced quantity by `qtitem`;
  // nothing when the order does not exist.
  virtual void reduzirProducao(persistence::TCmdSQLList& sql, std::int32_t cdordproducao, double qtitem) = 0;
  // Appends the update that sets the material line's consumed quantity to its
  // stored value less `qtitem`; nothing when the line does not exist.
  virtual void reduzirConsumo(persistence::TCmdSQLList& sql, std::int32_t cditordproducaomaterial,
                              double qtitem) = 0;
};

// The installed services, or null.
ProducaoEstoque* producaoEstoque();
void instalarProducaoEstoque(ProducaoEstoque* servicos);

}  // namespace orvane::stock
