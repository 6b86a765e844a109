#include "platform/db/arraywrite.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/text.h"
#include "platform/db/sqltext.h"

namespace orvane::platform::db {

namespace {

// The PSQL type of a parameter as the prepared single-row statement describes it.
std::string psqlType(const FieldDef& d) {
  switch (d.type) {
    case FieldType::SmallInt: return "SMALLINT";
    case FieldType::Integer: return "INTEGER";
    case FieldType::BigInt: return "BIGINT";
    case FieldType::Numeric: return "NUMERIC(18," + std::to_string(d.scale) + ")";
    case FieldType::Double: return "DOUBLE PRECISION";
    case FieldType::Text: return "VARCHAR(" + std::to_string(std::max(1, d.size)) + ") CHARACTER SET UTF8";
    case FieldType::Date: return "DATE";
    case FieldType::Time: return "TIME";
    case FieldType::Timestamp: return "TIMESTAMP";
    case FieldType::Boolean: return "BOOLEAN";
    case FieldType::TextBlob: return "BLOB SUB_TYPE TEXT CHARACTER SET UTF8";
    case FieldType::Blob: return "BLOB SUB_TYPE BINARY";
  }
  return {};
}

// Bytes a parameter takes in the input message (value and null flag, aligned).
std::size_t messageBytes(const FieldDef& d) {
  switch (d.type) {
    case FieldType::SmallInt: return 4;
    case FieldType::Integer: return 8;
    case FieldType::Boolean: return 4;
    case FieldType::Text: return static_cast<std::size_t>(4 * std::max(1, d.size)) + 2 + 4;
    default: return 16;
  }
}

// An execute's round trip over the loopback, in milliseconds (0.15 to 0.3 measured).
constexpr double kTrip = 0.25;

}  // namespace

struct ArrayWriter::Impl {
  Transaction* transaction = nullptr;
  std::unique_ptr<Statement> single;
  ParsedSql parsed;
  std::vector<std::string> names;
  std::vector<int> markerParam;  // distinct parameter of each marker
  bool blocks = false;
  int perBlock = 1;
  int contexts = 1;           // table contexts of one row's statement
  std::size_t textBytes = 0;  // text of one row's statement in a block, about
  std::unique_ptr<Statement> full;
  // The parameters the prepared blocks take once for all their rows (the
  // same value in every row of the execute that prepared them).
  std::vector<bool> shared;

  // The rows of a block within the limits of one request, for the parameters
  // not shared.
  int limitRows() const {
    const std::vector<FieldDef>& defs = single->paramDefs();
    std::size_t rowBytes = 0, own = 0, once = 0;
    for (std::size_t p = 0; p < defs.size(); ++p) {
      if (!shared.empty() && shared[p]) {
        ++once;
        continue;
      }
      ++own;
      rowBytes += messageBytes(defs[p]);
    }
    int rows = std::min(kMaxRowsPerBlock, kMaxContexts / contexts);
    if (rowBytes > 0) rows = std::min<int>(rows, static_cast<int>(kMaxMessageBytes / rowBytes));
    rows = std::min<int>(rows, static_cast<int>(kMaxStatementBytes / std::max<std::size_t>(textBytes, 1)));
    // Firebird resolves each variable of a block by a linear search, so
    // preparing a block costs about the square of its parameters: wide rows go
    // fewer to a block.
    const std::size_t room = kMaxParamsPerBlock > once ? kMaxParamsPerBlock - once : 1;
    rows = std::min<int>(rows, static_cast<int>(room / std::max<std::size_t>(own, 1)));
    return rows;
  }

  // What preparing a block of `rows` rows costs, in milliseconds, as measured
  // on Firebird 3.0.11 over the loopback: about 0.3, plus 0.04 for each table
  // context of each of its statements, 0.02 for each parameter, and a term in
  // the square of the parameters (each block variable is looked up by a
  // linear search). A block of 125 one-key UPDATEs took 12 ms to prepare, one
  // of 28 rows of 13 parameters 6 to 10 ms.
  double prepareCost(int rows) const {
    const std::vector<FieldDef>& defs = single->paramDefs();
    std::size_t own = 0, once = 0;
    for (std::size_t p = 0; p < defs.size(); ++p) (!shared.empty() && shared[p]) ? ++once : ++own;
    const double params = static_cast<double>(once + own * static_cast<std::size_t>(rows));
    return 0.3 + 0.04 * contexts * rows + 0.02 * params + 1.5e-5 * params * params;
  }

  // The rows per block that write `n` rows at the least cost: the block
  // prepared once, a round trip for each execute and the last, shorter block
  // (prepared again or its rows one by one, whichever costs less).
  int bestRows(std::size_t n) const {
    const int limit = std::max(2, limitRows());
    int best = 1;  // every row by the single-row statement
    double least = static_cast<double>(n) * kTrip;
    for (int r = 2; r <= limit; ++r) {
      const std::size_t full = n / static_cast<std::size_t>(r), tail = n % static_cast<std::size_t>(r);
      double cost = prepareCost(r) + static_cast<double>(full) * kTrip;
      if (tail > 0) cost += std::min(prepareCost(static_cast<int>(tail)) + kTrip, static_cast<double>(tail) * kTrip);
      if (cost < least) {
        best = r;
        least = cost;
      }
      if (static_cast<std::size_t>(r) >= n) break;
    }
    return best;
  }

  std::string innerStatement(int row) const {
    std::string out;
    std::size_t m = 0;
    const std::string& s = parsed.sql;
    // parsed.sql has a "?" for every marker; literals and comments were kept
    // as they were, so skip them again while replacing.
    for (std::size_t i = 0; i < s.size(); ++i) {
      char c = s[i];
      if (c == '\'' || c == '"') {
        std::size_t j = i + 1;
        while (j < s.size()) {
          if (s[j] == c) {
            if (j + 1 < s.size() && s[j + 1] == c) { j += 2; continue; }
            break;
          }
          ++j;
        }
        out.append(s, i, j - i + 1);
        i = j;
        continue;
      }
      if (c == '?') {
        const int p = markerParam[m++];
        if (!shared.empty() && shared[static_cast<std::size_t>(p)])
          out += ":s_" + std::to_string(p);
        else
          out += ":p" + std::to_string(row) + "_" + std::to_string(p);
        continue;
      }
      out += c;
    }
    return out;
  }

  // A block of `rows` rows: first the shared parameters, then each row's own.
  std::unique_ptr<Statement> prepareBlock(int rows) {
    const std::vector<FieldDef>& defs = single->paramDefs();
    std::string sql = "EXECUTE BLOCK (";
    bool first = true;
    auto declare = [&](const std::string& name, const FieldDef& d) {
      if (!first) sql += ", ";
      first = false;
      sql += name + " " + psqlType(d) + " = ?";
    };
    for (std::size_t p = 0; p < defs.size(); ++p)
      if (!shared.empty() && shared[p]) declare("s_" + std::to_string(p), defs[p]);
    for (int r = 0; r < rows; ++r)
      for (std::size_t p = 0; p < defs.size(); ++p)
        if (shared.empty() || !shared[p]) declare("p" + std::to_string(r) + "_" + std::to_string(p), defs[p]);
    sql += ") AS BEGIN\n";
    for (int r = 0; r < rows; ++r) sql += "  " + innerStatement(r) + ";\n";
    sql += "END";
    return std::make_unique<Statement>(*transaction, sql);
  }
};

ArrayWriter::ArrayWriter(Transaction& transaction, std::string_view sql) : d_(std::make_unique<Impl>()) {
  d_->transaction = &transaction;
  d_->single = std::make_unique<Statement>(transaction, sql);
  d_->parsed = parseNamedParams(sql);
  d_->names = d_->single->paramNames();
  for (const std::string& m : d_->parsed.markers) {
    for (std::size_t k = 0; k < d_->names.size(); ++k)
      if (core::equalsIgnoreCase(d_->names[k], m)) {
        d_->markerParam.push_back(static_cast<int>(k));
        break;
      }
  }
  if (transaction.connection().settings().embedded) return;
  std::string word = firstKeyword(sql);
  if (word != "INSERT" && word != "UPDATE" && word != "DELETE" && word != "UPDATE OR INSERT") return;
  if (d_->single->hasCursor() || !d_->single->columns().empty()) return;  // RETURNING needs one row at a time
  d_->contexts = word == "INSERT" ? 1 : 2;
  d_->textBytes = d_->parsed.sql.size() + 64 + 48 * d_->names.size();
  const int rows = d_->limitRows();
  if (rows >= 2) {
    d_->blocks = true;
    d_->perBlock = rows;
  }
}

ArrayWriter::~ArrayWriter() = default;

const std::vector<std::string>& ArrayWriter::paramNames() const { return d_->names; }
int ArrayWriter::rowsPerBlock() const { return d_->perBlock; }

std::int64_t ArrayWriter::execute(const std::vector<std::vector<Value>>& rows) {
  Impl& d = *d_;
  std::size_t width = d.names.size();
  for (const auto& r : rows)
    if (r.size() != width)
      throw DbError(DbErrorKind::Other, 0, "Gravação em lote: número de valores diferente do número de parâmetros.");
  std::int64_t affected = 0;
  // The rows from `pos` on, each by the single-row statement.
  auto oneByOne = [&](std::size_t pos) {
    for (; pos < rows.size(); ++pos) {
      for (std::size_t p = 0; p < width; ++p) d.single->set(p, rows[pos][p]);
      affected += d.single->execute();
    }
    return affected;
  };
  if (!d.blocks || rows.size() < 2) return oneByOne(0);
  // A parameter with the same value in every row goes to a block once, for
  // all its rows: fewer values to send and to take apart, more rows to a
  // block. Blobs stay one to a row.
  const std::vector<FieldDef>& defs = d.single->paramDefs();
  std::vector<bool> shared(width, false);
  for (std::size_t p = 0; p < width; ++p) {
    if (defs[p].type == FieldType::TextBlob || defs[p].type == FieldType::Blob) continue;
    shared[p] = std::all_of(rows.begin(), rows.end(), [&](const auto& r) { return r[p] == rows.front()[p]; });
  }
  // Check every value against the single-row statement first (a value the
  // rows share, once): a bad value is refused with the name of its column
  // before anything is sent.
  for (std::size_t p = 0; p < width; ++p)
    if (shared[p]) d.single->validate(p, rows.front()[p]);
  for (const auto& r : rows)
    for (std::size_t p = 0; p < width; ++p)
      if (!shared[p]) d.single->validate(p, r[p]);
  if (!d.full || shared != d.shared) {
    d.full.reset();
    d.shared = std::move(shared);
    d.perBlock = d.bestRows(rows.size());
  }
  std::size_t pos = 0;
  while (pos < rows.size()) {
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(d.perBlock), rows.size() - pos);
    // One row per block (the best for few rows) goes one by one; so does a
    // short last block when preparing it for its one execute costs more than
    // the round trips it saves.
    if (n == 1 || (static_cast<int>(n) < d.perBlock && d.prepareCost(static_cast<int>(n)) >= (n - 1) * kTrip))
      return oneByOne(pos);
    std::unique_ptr<Statement> tail;
    Statement* st;
    if (static_cast<int>(n) == d.perBlock) {
      if (!d.full) d.full = d.prepareBlock(d.perBlock);
      st = d.full.get();
    } else {
      tail = d.prepareBlock(static_cast<int>(n));
      st = tail.get();
    }
    std::size_t k = 0;
    for (std::size_t p = 0; p < width; ++p)
      if (d.shared[p]) st->set(k++, rows[pos][p]);
    for (std::size_t r = 0; r < n; ++r)
      for (std::size_t p = 0; p < width; ++p)
        if (!d.shared[p]) st->set(k++, rows[pos + r][p]);
    st->executeUncounted();
    // A block reports no row count (so none is asked for, a round trip less);
    // each of its rows ran once.
    affected += static_cast<std::int64_t>(n);
    pos += n;
  }
  return affected;
}

std::int64_t executeArray(Connection& connection, std::string_view sql, const std::vector<std::vector<Value>>& rows) {
  if (rows.empty()) return 0;
  Transaction tr(connection);
  ArrayWriter w(tr, sql);
  std::int64_t n = w.execute(rows);
  tr.commit();
  return n;
}

}  // namespace orvane::platform::db
