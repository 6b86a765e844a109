/*
 * Checks codes and names before they are joined into SQL text, reads the company facts from the
 * session, and splits text into lines. A name comes back unchanged or an exception is thrown; a
 * code comes back as a number or as nothing.
 */
#include "persistence/rotina/sqltexto.h"

#include <charconv>

#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"

namespace orvane::persistence::sqltexto {

std::optional<std::int64_t> integerCode(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t digits = text[0] == '-' ? 1 : 0;
  if (digits == text.size()) return std::nullopt;
  for (std::size_t i = digits; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  std::int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars reports overflow here, so 9223372036854775808 is refused rather than clipped.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

const std::string& table(const std::string& name) { return core::checkSqlIdentifier(name); }

const std::string& column(const std::string& name) {
  std::vector<std::string> parts = core::split(name, '.');
  // "a.b.c" is refused before its parts are looked at.
  if (parts.size() > 2) throw std::invalid_argument("Nome inválido para tabela ou campo: " + name);
  for (const std::string& p : parts) core::checkSqlIdentifier(p);
  return name;
}

std::string company() { return core::formatInt(session().cdempresa()); }

bool companyBound(const std::string& t) { return session().tabelas().boempresa(t); }

std::vector<std::string> lines(std::string_view s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\r' && s[i] != '\n') continue;
    out.emplace_back(s.substr(start, i - start));
    // Steps over the LF of a pair, so "a", CR LF, "b" gives two lines, not three.
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < s.size()) out.emplace_back(s.substr(start));
  return out;
}

}  // namespace orvane::persistence::sqltexto
