/*
 * Runs the order operations' small reads on the transaction the caller passes in, without starting
 * or ending that transaction.
 */
#include "sales/orders/orm/transacao.h"

namespace orvane::sales {

bool lerRegistro(platform::db::Transaction& tr, persistence::TPersistentObject& r, const std::string& sql,
                 const platform::db::Params& params) {
  platform::db::Statement st(tr, sql);
  st.setAll(params);
  st.execute();
  if (!st.fetch()) return false;
  persistence::StatementRow row(st);
  r.fill(row, r.columnMap(row));
  st.closeCursor();
  return true;
}

std::int64_t inteiroDe(const core::Value& v) {
  // Other types held by the variant also give 0, so 0 does not prove NULL.
  if (const auto* a = std::get_if<std::int32_t>(&v)) return *a;
  if (const auto* b = std::get_if<std::int64_t>(&v)) return *b;
  return 0;
}

core::DateTime agoraEm(platform::db::Transaction& tr) {
  core::Value v = tr.scalar("select current_timestamp from rdb$database");
  // std::get throws std::bad_variant_access if the value is not a DateTime.
  return std::get<core::DateTime>(v);
}

}  // namespace orvane::sales
