/*
 * Describes how the daily cost history of a product is stored in the table hcustomedio.
 */
#include "stock/products/orm/hcustomedio.h"

namespace orvane::stock {

using namespace persistence;

const RecordMeta& THCustoMedio::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // Product and day form the key together. No column here is named cdhcustomedio, so loads by
    // code must name their column.
    c.push_back(col(&THCustoMedio::cdproduto, "cdproduto", Pk));
    c.push_back(col(&THCustoMedio::dthistorico, "dthistorico", Pk));
    c.push_back(col(&THCustoMedio::qtestoque, "qtestoque"));
    c.push_back(col(&THCustoMedio::vlcustomedio, "vlcustomedio"));
    c.push_back(col(&THCustoMedio::vlsaldovalor, "vlsaldovalor"));
    return RecordMeta("hcustomedio", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<THCustoMedio>(); });
  }();
  return meta;
}

}  // namespace orvane::stock
