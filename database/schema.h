#pragma once
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace orvane::database {

struct SchemaScript {
  std::string_view name;  // file name, "01_persistence.sql"
  std::string_view text;
};

// The DDL scripts of every subsystem, in the order they are applied.
const std::vector<SchemaScript>& schemaScripts();

// Applies every schema script, in order, to an empty database.
void applySchema(platform::db::Connection& connection);

}  // namespace orvane::database
