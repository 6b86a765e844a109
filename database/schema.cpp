#include "database/schema.h"

#include "platform/db/script.h"

namespace orvane::database {

void applySchema(platform::db::Connection& connection) {
  for (const SchemaScript& s : schemaScripts()) platform::db::runScript(connection, s.text, s.name);
}

}  // namespace orvane::database
