#pragma once
#include <vector>

#include "invoicing/invoices/controller/saida.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::services {

// Records of one table in one array insert of the caller's transaction,
// naming only the columns some record fills (an order item has hundreds of
// columns and most stay empty).
inline void inserirRegistros(platform::db::Transaction& tr,
                             const std::vector<const persistence::TPersistentObject*>& registros) {
  invoicing::inserirEmLote<persistence::TPersistentObject>(tr, registros);
}

}  // namespace orvane::services
