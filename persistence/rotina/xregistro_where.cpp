// WHERE texts of filter screens and reports, and the command text of stored reports.
#include "core/text.h"
#include "persistence/rotina/sqltexto.h"
#include "persistence/rotina/xregistro.h"

namespace orvane::persistence {

using sqltexto::column;

namespace {

std::string quotedDate(core::Date d) { return "'" + core::sqlDate(d) + "'"; }

// Pads a single digit, so 3 becomes "03"; two digits or more pass unchanged.
std::string twoDigits(int v) {
  std::string s = core::formatInt(v);
  return s.size() < 2 ? "0" + s : s;
}

// The prefix is 14 characters long, the same count obter_campo_conexao cuts off. A shorter line
// compares unequal, and letter case does not matter.
bool startsWithConnectionLine(const std::string& line) {
  return core::lowerAscii(line.substr(0, 14)) == "campo conexao=";
}

constexpr std::string_view kSeparator = "+===+";

}  // namespace

// tsql is the length of the text before its first condition. With a base of 20 characters, a sql
// of size 20 gets "where " and a longer one "and ", so a chain of conditions must keep passing the
// same tsql.
std::string XRegistro::getsqlwhereand(std::size_t tsql, const std::string& sql) {
  return sql + (sql.size() == tsql ? "where " : "and ");
}

void XRegistro::InsercaoDataSQl(std::string& sql, const std::string& c, core::Date start, core::Date end,
                                std::size_t tsql) {
  column(c);
  if (end == start) end = start;
  sql = getsqlwhereand(tsql, sql) + c + " between " + quotedDate(start) + " and " + quotedDate(end) + " ";
}

void XRegistro::InsercaoDataSQl(std::optional<core::Date> start, std::optional<core::Date> end, std::string& sql,
                                const std::string& c, std::size_t tsql) {
  // Without a start date no condition is added, even when an end is given; a start alone becomes a
  // range of that single day.
  if (!start) return;
  InsercaoDataSQl(sql, c, *start, end ? *end : *start, tsql);
}

void XRegistro::InsercaoDataSQlMonth(std::string& sql, const std::string& c, core::Date start, core::Date end,
                                     std::size_t tsql) {
  column(c);
  if (end == start) end = start;
  const core::CivilDateTime s = start.civil(), e = end.civil();
  // Month and day are compared without the year: 5 to 20 March gives month 03 and days between 05
  // and 20, which matches rows of other years too.
  sql = getsqlwhereand(tsql, sql) + " EXTRACT(month FROM " + c + ")=" + twoDigits(s.month) + " " +
        "and EXTRACT(day FROM " + c + ") between " + twoDigits(s.day) + " " + "and " + twoDigits(e.day) + " ";
}

bool XRegistro::InsercaoDataSQlOr(std::optional<core::Date> start, std::optional<core::Date> end, std::string& sql,
                                  const std::string& c, std::size_t tsql) {
  if (!start) return false;
  column(c);
  sql += sql.size() == tsql ? "where " : " or ";
  if (end)
    sql += c + " between " + quotedDate(*start) + " and " + quotedDate(*end) + " ";
  else
    sql += c + "=" + quotedDate(*start) + " ";
  return true;
}

void XRegistro::InsercaovalorSQl(std::string& sql, const std::string& c, core::Currency first, core::Currency second,
                                 std::size_t tsql) {
  column(c);
  std::string cond;
  // A second value above zero makes a range, with its ends put in order: 10 and 5 give between 5
  // and 10. Otherwise the condition is equality with the first value.
  if (second > core::Currency()) {
    core::Currency lo = first < second ? first : second, hi = first < second ? second : first;
    cond = c + " between " + lo.toString() + " and " + hi.toString() + " ";
  } else {
    cond = c + "=" + first.toString() + " ";
  }
  sql = getsqlwhereand(tsql, sql) + cond;
}

void XRegistro::getsqlcommandText(const std::string& text, std::vector<std::string>& list) {
  if (text.empty()) return;
  if (text.find(kSeparator) == std::string::npos) {
    list.push_back(text);
    return;
  }
  std::vector<std::string> ls = sqltexto::lines(text);
  if (!ls.empty() && startsWithConnectionLine(ls.front())) ls.erase(ls.begin());
  std::string joined;
  for (const std::string& l : ls) joined += l + "\r\n";
  std::size_t start = 0;
  // A piece is listed when a separator closes it, so what follows the last separator is not. The
  // lines "a", "+===+", "b", "+===+" give "a\r\n" and "\r\nb\r\n".
  for (std::size_t p; (p = joined.find(kSeparator, start)) != std::string::npos; start = p + kSeparator.size())
    list.push_back(joined.substr(start, p - start));
}

void XRegistro::obter_campo_conexao(const std::string& text, std::vector<std::string>& list) {
  std::vector<std::string> ls = sqltexto::lines(text);
  if (ls.empty() || !startsWithConnectionLine(ls.front())) return;
  std::string rest = ls.front().substr(14);
  if (rest.empty()) return;
  for (std::string& piece : core::split(rest, ',')) list.push_back(std::move(piece));
}

}  // namespace orvane::persistence
