#include "services/orders/orm/ordserv.h"

namespace orvane::services {

using namespace persistence;

const RecordMeta& TOrdServ::Meta() {
  static const RecordMeta m = [] {
    using R = TOrdServ;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdordserv, "cdordserv", Pk));
    c.push_back(col(&R::nuordserv, "nuordserv"));
    c.push_back(col(&R::cdsaida, "cdsaida", FK));
    return RecordMeta("ordserv", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
  }();
  return m;
}

void registerServiceOrderRecords() { registerRecord(TOrdServ::Meta()); }

}  // namespace orvane::services
