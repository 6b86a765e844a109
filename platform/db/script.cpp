/*
 * Splits a script and runs its statements in order, each in its own transaction, adding the
 * statement's position to an error.
 */
#include "platform/db/script.h"

#include "core/text.h"
#include "platform/db/sqltext.h"

namespace orvane::platform::db {

void runScript(Connection& connection, std::string_view script, std::string_view scriptName) {
  std::vector<std::string> statements = splitScript(script);
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const std::string& sql = statements[i];
    std::string word = firstKeyword(sql);
    // A skipped COMMIT still counts in the numbering.
    if (word == "COMMIT") continue;  // every statement is committed already
    try {
      Transaction tr(connection);
      Statement st(tr, sql);
      st.execute();
      tr.commit();
    } catch (const DbError& e) {
      std::string head = sql.substr(0, sql.find('\n'));
      if (head.size() > 120) head = head.substr(0, 120) + "...";
      std::string where = scriptName.empty() ? std::string("Script") : std::string(scriptName);
      // Keeping the kind and code lets callers still recognise a conflict.
      throw DbError(e.kind(), e.code(),
                    where + ", instrução " + std::to_string(i + 1) + " (" + head + "): " + e.what());
    }
  }
}

}  // namespace orvane::platform::db
