#pragma once
#include <string_view>

#include "platform/db/connection.h"

namespace orvane::platform::db {

// Runs a script statement by statement (SET TERM understood), each statement in
// its own transaction committed before the next, so DDL is in force for the
// statements after it. A failing statement raises a DbError naming its number
// and its first line; the statements before it stay committed.
void runScript(Connection& connection, std::string_view script, std::string_view scriptName = {});

}  // namespace orvane::platform::db
