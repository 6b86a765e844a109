#include "stock/moves/orm/comandos.h"

namespace orvane::stock {

persistence::SqlCommand comandoDelete(persistence::TPersistentObject& r) {
  std::string sql = r.SQLDelete();
  if (!sql.empty()) sql.pop_back();  // the runner takes statements without their semicolon
  return {r.Delete(true), std::move(sql), r.KeyParams()};
}

}  // namespace orvane::stock
