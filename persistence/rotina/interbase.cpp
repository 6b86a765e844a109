#include "persistence/rotina/interbase.h"

#include "core/text.h"
#include "persistence/sessioncontext.h"

namespace orvane::persistence {

namespace db = platform::db;

bool TInterbase::ExisteTabela(const std::string& tbl) {
  core::Value v = session().confire().scalar(
      "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME=:t", {{"t", core::upperLatin(tbl)}});
  return std::get<std::int64_t>(v) > 0;
}

}  // namespace orvane::persistence
