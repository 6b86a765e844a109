#include "purchasing/orders/orm/ordcompra.h"

#include <vector>

namespace orvane::purchasing {

using namespace persistence;

const RecordMeta& TITordcompra::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TITordcompra::cditordcompra, "cditordcompra", Pk));
    c.push_back(col(&TITordcompra::cdordcompra, "cdordcompra", FK));
    c.push_back(col(&TITordcompra::cdproduto, "cdproduto", FK));
    c.push_back(col(&TITordcompra::cddigitado, "cddigitado"));
    c.push_back(col(&TITordcompra::qtitem, "qtitem"));
    c.push_back(col(&TITordcompra::qtatendida, "qtatendida"));
    c.push_back(col(&TITordcompra::vlunitario, "vlunitario"));
    c.push_back(col(&TITordcompra::vltotal, "vltotal"));
    return RecordMeta("itordcompra", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TITordcompra>(); });
  }();
  return meta;
}

const RecordMeta& TOrdCompra::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TOrdCompra::cdordcompra, "cdordcompra", Pk));
    c.push_back(col(&TOrdCompra::cdstordcompra, "cdstordcompra", FK));
    c.push_back(col(&TOrdCompra::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TOrdCompra::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&TOrdCompra::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&TOrdCompra::dtemissao, "dtemissao"));
    c.push_back(col(&TOrdCompra::vltotal, "vltotal"));
    c.push_back(col(&TOrdCompra::vldesconto, "vldesconto"));
    return RecordMeta("ordcompra", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TOrdCompra>(); });
  }();
  return meta;
}

void registerPurchaseOrderRecords() {
  registerRecord(TOrdCompra::Meta());
  registerRecord(TITordcompra::Meta());
}

}  // namespace orvane::purchasing
