#pragma once
// Breaking off a statement from another thread than the one waiting for it.
#include "platform/db/connection.h"
#include "platform/db/errors.h"

namespace orvane::platform::db {

// Breaks off what `connection` is running (the Firebird cancel of an
// attachment): the call waiting for it fails with a DbError that isCancelled()
// recognises. Meant for a thread other than the one using the connection;
// nothing happens on a closed connection or when nothing runs.
void cancelOperation(Connection& connection);

// True for the error of a call broken off by cancelOperation().
bool isCancelled(const DbError& error);

}  // namespace orvane::platform::db
