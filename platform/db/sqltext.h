#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform::db {

// A statement with its ":name" parameters turned into "?" markers.
struct ParsedSql {
  std::string sql;
  std::vector<std::string> markers;  // parameter name of each "?", in order
};

// Replaces ":name" parameters with "?". String literals, quoted identifiers and
// comments are skipped; DDL is left alone; in EXECUTE BLOCK only the header
// before AS holds parameters (":x" in the body is a PSQL variable). An existing
// "?" keeps its place and is named by its position ("1", "2"...).
ParsedSql parseNamedParams(std::string_view sql);

// True when the statement (after comments and blanks) begins with a DDL word.
bool isDdl(std::string_view sql);
// The first keyword of the statement, upper-cased ("SELECT", "INSERT"...).
std::string firstKeyword(std::string_view sql);

// Splits a script into statements. Understands "SET TERM x ;" (the terminator
// changes; SET TERM itself is not returned), comments, literals and quoted
// identifiers. Statements are returned without their terminator, trimmed;
// empty ones are dropped.
std::vector<std::string> splitScript(std::string_view script);

}  // namespace orvane::platform::db
