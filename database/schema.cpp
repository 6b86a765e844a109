/*
 * Turns the embedded scripts, reference rows and report definitions into a filled database.
 * applySchema walks the scripts in order, loads the rows belonging to each one before going on to
 * the next, and ends with storeShippedReports, which can also run alone on an existing database.
 * loadData turns one text into a parameterised INSERT, with splitDataLine cutting each line into
 * fields. Each data text and the set of reports has its own transaction, so a failure leaves the
 * earlier ones committed.
 */
#include "database/schema.h"

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>

#include "core/text.h"
#include "platform/db/script.h"

namespace orvane::database {

namespace db = platform::db;

// Searches the script texts rather than the database, so it needs no connection. Both sides are
// lowered to ASCII lower case before they are compared.
bool schemaCreatesTable(std::string_view table) {
  // The names after "CREATE TABLE" in every script, read once.
  static const std::set<std::string> tables = [] {
    std::set<std::string> out;
    const std::string marker = "create table ";
    for (const SchemaScript& s : schemaScripts()) {
      const std::string text = core::lowerAscii(s.text);
      for (std::size_t p = text.find(marker); p != std::string::npos; p = text.find(marker, p + 1)) {
        // For "create table report (" b lands on the r and e on the blank after the t, giving
        // "report". A name that starts with another character, such as a quote, leaves e equal to
        // b and is not stored.
        std::size_t b = p + marker.size();
        while (b < text.size() && text[b] == ' ') ++b;
        std::size_t e = b;
        while (e < text.size() && (std::isalnum(static_cast<unsigned char>(text[e])) || text[e] == '_' || text[e] == '$')) ++e;
        if (e > b) out.insert(text.substr(b, e - b));
      }
    }
    return out;
  }();
  return tables.count(core::lowerAscii(table)) > 0;
}

namespace {

// With ORVANE_SCHEMA_TIMING set, applySchema writes the time of each script
// and of each data load to stderr ("schema <ms> <script>", "data <ms> <table>").
class SchemaTiming {
 public:
  // The variable is looked up once per object; when it is unset, start and report do nothing.
  // report measures from the latest start, so each measured step needs its own start call.
  SchemaTiming() : on_(std::getenv("ORVANE_SCHEMA_TIMING") != nullptr) {}
  void start() {
    if (on_) t0_ = std::chrono::steady_clock::now();
  }
  void report(const char* what, std::string_view name) const {
    if (!on_) return;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0_).count();
    std::fprintf(stderr, "%s %.1f %.*s\n", what, ms, static_cast<int>(name.size()), name.data());
  }

 private:
  bool on_;
  std::chrono::steady_clock::time_point t0_;
};

}  // namespace

void applySchema(db::Connection& connection) {
  SchemaTiming timing;
  for (const SchemaScript& s : schemaScripts()) {
    timing.start();
    db::runScript(connection, s.text, s.name);
    timing.report("schema", s.name);
    for (const SchemaData& d : schemaData())
      if (d.script == s.name) {
        timing.start();
        loadData(connection, d);
        timing.report("data", d.table);
      }
  }
  timing.start();
  storeShippedReports(connection);
  timing.report("reports", "report");
}

int storeShippedReports(db::Connection& connection) {
  // Leaves before a transaction is opened when there is nothing to store.
  if (shippedReports().empty()) return 0;
  db::Transaction tr(connection);
  std::set<std::int64_t> stored;
  {
    db::Statement le(tr, "SELECT cdreport FROM report");
    le.execute();
    while (le.fetch()) stored.insert(le.asInt64(0));
  }
  int added = 0;
  db::Statement st(tr,
                   "INSERT INTO report (cdreport, nmreport, dsrelatorio, dsscript, boimprimirdireto) "
                   "VALUES (:c, :n, :r, :t, 'V')");
  // The codes in stored are those read before the loop and are not extended by it, so the shipped
  // list itself has to hold distinct codes.
  for (const ShippedReport& r : shippedReports()) {
    if (stored.count(r.code)) continue;
    st.set("c", std::int64_t{r.code});
    st.set("n", std::string(r.name));
    st.set("r", std::string(r.query));
    st.set("t", std::string(r.layout));
    st.execute();
    ++added;
  }
  tr.commit();
  return added;
}

std::vector<std::string> splitDataLine(std::string_view line) {
  std::vector<std::string> out;
  std::string field;
  bool quoted = false, wasQuoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < line.size() && line[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
    } else if (c == '"' && field.empty() && !wasQuoted) {
      quoted = wasQuoted = true;
    } else if (c == ';') {
      out.push_back(std::move(field));
      // A moved-from string has an unspecified value, so it is cleared before the next field uses
      // it.
      field.clear();
      wasQuoted = false;
    } else {
      field += c;
    }
  }
  if (quoted) throw std::invalid_argument("aspas sem fechamento");
  out.push_back(std::move(field));
  return out;
}

void loadData(db::Connection& connection, const SchemaData& data) {
  const std::string table(data.table);
  // Table and column names are joined into the SQL text, where parameters cannot stand, so each is
  // checked first.
  core::checkSqlIdentifier(table);
  std::vector<std::string> lines = core::split(data.text, '\n');
  // n is the index among all the lines, blank ones included, so the reported number matches the
  // line in the text.
  auto where = [&](std::size_t n) { return "Dados da tabela " + table + ", linha " + std::to_string(n + 1); };
  std::size_t first = 0;
  while (first < lines.size() && core::trimRight(lines[first]).empty()) ++first;
  if (first == lines.size()) return;
  std::vector<std::string> columns = splitDataLine(core::trimRight(lines[first]));
  std::string cols, marks;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    columns[k] = core::trimBlanks(columns[k]);
    core::checkSqlIdentifier(columns[k]);
    cols += (k ? "," : "") + columns[k];
    // Three columns a, b and c give the list a,b,c and the marks :p0,:p1,:p2.
    marks += (k ? ",:p" : ":p") + std::to_string(k);
  }
  db::Transaction tr(connection);
  db::Statement st(tr, "INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")");
  for (std::size_t n = first + 1; n < lines.size(); ++n) {
    std::string line = lines[n];
    // Only the carriage return is removed; trailing blanks belong to the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // In a one-column table a blank line is therefore no row; a row holding NULL is written as "".
    if (line.empty()) continue;
    std::vector<std::string> fields;
    try {
      fields = splitDataLine(line);
    } catch (const std::invalid_argument& e) {
      throw std::invalid_argument(where(n) + ": " + e.what() + ".");
    }
    if (fields.size() != columns.size())
      throw std::invalid_argument(where(n) + ": " + std::to_string(fields.size()) + " campos, esperados " +
                                  std::to_string(columns.size()) + ".");
    for (std::size_t k = 0; k < fields.size(); ++k) {
      // Each parameter is set again for each row, so no value of the previous row stays bound. A
      // quoted empty field arrives here empty too and becomes NULL.
      if (fields[k].empty()) st.set(k, core::Null{});
      else st.set(k, fields[k]);
    }
    try {
      st.execute();
    } catch (const db::DbError& e) {
      // Kind and code are passed on, so a caller can still tell the errors apart; only the message
      // gains the table and line.
      throw db::DbError(e.kind(), e.code(), where(n) + ": " + e.what());
    }
  }
  tr.commit();
}

}  // namespace orvane::database
