#pragma once

namespace orvane::app {

// Registers the record classes of every library linked into the program (the
// mapping is checked against the database catalogue by the tests), once: a
// later call does nothing. The login's preparation makes the first call, on
// its own thread, before it reads anything.
void registerAllRecords();

}  // namespace orvane::app
