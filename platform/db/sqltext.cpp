/*
 * Scans SQL text without a full grammar, to classify a statement, turn named parameters into ?
 * markers and split scripts. The scanners move an index forward and share the helpers that step
 * over quoted text and comments, so a colon, question mark or terminator inside those is not taken
 * for syntax.
 */
#include "platform/db/sqltext.h"

#include <cctype>

#include "core/text.h"

namespace orvane::platform::db {
namespace {

// The cast matters because the ctype functions are undefined for negative char values, which UTF-8
// bytes can be.
bool identStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// Skips blanks and comments from i; returns the new position.
std::size_t skipSpace(std::string_view s, std::size_t i) {
  // Loops because blanks and comments may alternate. An unclosed block comment runs to the end of
  // the text.
  for (;;) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i + 1 < s.size() && s[i] == '-' && s[i + 1] == '-') {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (i + 1 < s.size() && s[i] == '/' && s[i + 1] == '*') {
      std::size_t e = s.find("*/", i + 2);
      i = e == std::string_view::npos ? s.size() : e + 2;
    } else {
      return i;
    }
  }
}

// If s[i] opens a literal, identifier in quotes or comment, returns the index
// just after it; otherwise returns i.
std::size_t skipOpaque(std::string_view s, std::size_t i) {
  char c = s[i];
  if (c == '\'' || c == '"') {
    std::size_t j = i + 1;
    while (j < s.size()) {
      if (s[j] == c) {
        // A doubled quote is part of the content, so 'it''s' is one literal.
        if (j + 1 < s.size() && s[j + 1] == c) { j += 2; continue; }
        return j + 1;
      }
      ++j;
    }
    return s.size();
  }
  if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
    std::size_t j = i;
    while (j < s.size() && s[j] != '\n') ++j;
    // The newline is not consumed; the caller handles it as ordinary text.
    return j;
  }
  if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
    std::size_t e = s.find("*/", i + 2);
    return e == std::string_view::npos ? s.size() : e + 2;
  }
  return i;
}

// Gives an empty string when no identifier character stands at i, including at the end of the
// text.
std::string wordAt(std::string_view s, std::size_t i) {
  std::size_t j = i;
  while (j < s.size() && identChar(s[j])) ++j;
  return core::upperAscii(s.substr(i, j - i));
}

}  // namespace

std::string firstKeyword(std::string_view sql) {
  std::size_t i = skipSpace(sql, 0);
  return wordAt(sql, i);
}

// parseNamedParams copies these statements unchanged, which keeps the :variables of a trigger or
// procedure body.
bool isDdl(std::string_view sql) {
  static const char* kWords[] = {"CREATE", "ALTER", "RECREATE", "DROP", "SET", "COMMENT", "GRANT", "REVOKE",
                                 "DECLARE"};
  std::string w = firstKeyword(sql);
  for (const char* k : kWords)
    if (w == k) return true;
  return false;
}

// Adds one marker per occurrence, in order: "a = :id OR b = :id" becomes "a = ? OR b = ?" with
// markers id, id. Binding therefore has to follow the marker list, not the distinct names.
ParsedSql parseNamedParams(std::string_view sql) {
  ParsedSql out;
  if (isDdl(sql)) {
    out.sql = std::string(sql);
    return out;
  }
  bool executeBlock = false;
  {
    std::size_t i = skipSpace(sql, 0);
    if (wordAt(sql, i) == "EXECUTE") {
      std::size_t j = skipSpace(sql, i + 7);
      executeBlock = wordAt(sql, j) == "BLOCK";
    }
  }
  out.sql.reserve(sql.size());
  int depth = 0;
  int positional = 0;
  for (std::size_t i = 0; i < sql.size();) {
    std::size_t j = skipOpaque(sql, i);
    if (j != i) {
      out.sql.append(sql.substr(i, j - i));
      i = j;
      continue;
    }
    char c = sql[i];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (identStart(c) && (i == 0 || !identChar(sql[i - 1]))) {
      std::size_t e = i;
      while (e < sql.size() && identChar(sql[e])) ++e;
      // Only an AS outside parentheses starts the body; one inside the parameter list, as in a
      // CAST, does not. Parameters before it are still converted.
      if (executeBlock && depth == 0 && core::upperAscii(sql.substr(i, e - i)) == "AS") {
        out.sql.append(sql.substr(i));  // the body keeps its :variables
        return out;
      }
      out.sql.append(sql.substr(i, e - i));
      i = e;
      continue;
    }
    if (c == '?') {
      // Unnamed markers are numbered among themselves: "?, :a, ?" gives 1, a, 2.
      out.markers.push_back(std::to_string(++positional));
      out.sql += '?';
      ++i;
      continue;
    }
    // The second colon of a :: pair does not open a parameter, nor does a colon followed by a
    // digit.
    if (c == ':' && i + 1 < sql.size() && identStart(sql[i + 1]) && (i == 0 || sql[i - 1] != ':')) {
      std::size_t e = i + 1;
      while (e < sql.size() && identChar(sql[e])) ++e;
      out.markers.emplace_back(sql.substr(i + 1, e - i - 1));
      out.sql += '?';
      i = e;
      continue;
    }
    out.sql += c;
    ++i;
  }
  return out;
}

std::vector<std::string> splitScript(std::string_view script) {
  std::vector<std::string> out;
  std::string term = ";";
  std::string current;
  auto flush = [&] {
    std::string t = core::trimControl(current);
    if (!t.empty()) out.push_back(std::move(t));
    current.clear();
  };
  for (std::size_t i = 0; i < script.size();) {
    // SET TERM at the start of a statement changes the terminator.
    if (core::trimControl(current).empty()) {
      std::size_t k = skipSpace(script, i);
      if (wordAt(script, k) == "SET") {
        std::size_t k2 = skipSpace(script, k + 3);
        if (wordAt(script, k2) == "TERM") {
          std::size_t k3 = k2 + 4;
          while (k3 < script.size() && (script[k3] == ' ' || script[k3] == '\t')) ++k3;
          std::size_t e = k3;
          while (e < script.size() && !std::isspace(static_cast<unsigned char>(script[e]))) ++e;
          std::string newTerm(script.substr(k3, e - k3));
          std::size_t next;
          // The old terminator may be attached to the new one: with ";" in force, "^;" gives "^".
          // Otherwise it is looked for after the blanks, as in "SET TERM ; ^" while "^" is in
          // force.
          if (newTerm.size() > term.size() && newTerm.compare(newTerm.size() - term.size(), term.size(), term) == 0) {
            newTerm.resize(newTerm.size() - term.size());
            next = e;
          } else {
            std::size_t o = e;
            while (o < script.size() && std::isspace(static_cast<unsigned char>(script[o]))) ++o;
            next = script.compare(o, term.size(), term) == 0 ? o + term.size() : o;
          }
          if (!newTerm.empty()) {
            term = newTerm;
            current.clear();
            i = next;
            continue;
          }
        }
      }
    }
    std::size_t j = skipOpaque(script, i);
    if (j != i) {
      // Quoted text is copied whole, so a terminator inside it does not split. A comment becomes a
      // space to keep the words around it apart.
      if (script[i] == '\'' || script[i] == '"') current.append(script.substr(i, j - i));
      else current += ' ';  // comments are dropped
      i = j;
      continue;
    }
    if (script.compare(i, term.size(), term) == 0) {
      flush();
      i += term.size();
      continue;
    }
    current += script[i];
    ++i;
  }
  // The last statement may lack a terminator; flush ignores a blank rest.
  flush();
  return out;
}

}  // namespace orvane::platform::db
