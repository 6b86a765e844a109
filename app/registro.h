#pragma once

namespace orvane::app {

// Registers the record classes of every library linked into the program (the
// mapping is checked against the database catalogue by the tests).
void registerAllRecords();

}  // namespace orvane::app
