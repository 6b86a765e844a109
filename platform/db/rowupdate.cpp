/*
 * Runs an update by key and, when it changes nothing, looks the row up to tell a missing row from
 * a contended one.
 */
#include "platform/db/rowupdate.h"

#include "core/value.h"
#include "platform/db/errors.h"

namespace orvane::platform::db {

bool updateOneRow(Transaction& tr, const std::string& update, const Params& params, const std::string& exists,
                  const Params& key, const std::string& conflict, int attempts) {
  for (int attempt = 1;; ++attempt) {
    try {
      if (tr.execute(update, params) != 0) return true;
      if (core::isNull(tr.scalar(exists, key))) return false;
      // The catch below sees this too, but with no attempts left it rethrows.
      if (attempt >= attempts) throw DbError(DbErrorKind::LockConflict, 0, conflict);
    } catch (const DbError& e) {
      if (!e.isConflict() || attempt >= attempts) throw;
    }
  }
}

}  // namespace orvane::platform::db
