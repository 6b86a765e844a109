#pragma once
#include <string>

#include "platform/db/connection.h"

namespace orvane::platform::db {

// Updates one row, found by its key, in `tr` (a counter raised, a balance
// moved, a row taken as the turn of its writers) and tells a row it changed
// from one that is not there. The count of changed rows comes back as 0 both
// for a missing row and for a row another workstation changed while this one
// waited for it; `exists` (a SELECT of the row by `key`) tells them apart. A row
// there but unchanged, or a conflict with a transaction that committed
// meanwhile, runs the statement again on the committed row, `attempts` times
// in all; after that a LockConflict carrying `conflict` reaches the caller,
// whose transaction retryOnConflict may run again.
// Returns false when the row is not there.
bool updateOneRow(Transaction& tr, const std::string& update, const Params& params, const std::string& exists,
                  const Params& key, const std::string& conflict, int attempts = 1);

}  // namespace orvane::platform::db
