#pragma once
// The lock timeout of an open connection, changed for the writes begun afterwards.
namespace orvane::platform::db {

class Connection;

// The write transactions begun on `c` from now on wait `seconds` for a row another
// transaction holds; 0: they do not wait (the row held is a LockConflict at once).
void setLockTimeout(Connection& c, int seconds);

}  // namespace orvane::platform::db
