#include "platform/db/cancel.h"

#include "platform/db/fbimpl.h"

namespace orvane::platform::db {

void cancelOperation(Connection& connection) {
  Firebird::IAttachment* a = connection.impl().attachment;
  if (!a) return;
  fb::Status st;
  a->cancelOperation(&st, fb_cancel_raise);  // fails when nothing runs: nothing to break off
}

bool isCancelled(const DbError& error) { return error.code() == isc_cancelled; }

}  // namespace orvane::platform::db
