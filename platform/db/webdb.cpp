#include "platform/db/webdb.h"

#include <mysql.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

#include "core/text.h"
#include "platform/db/sqltext.h"

namespace orvane::platform::db {
namespace {

constexpr unsigned kBinaryCharset = 63;  // the "binary" character set: bytes, not text
constexpr unsigned kServerGone = 2006;   // CR_SERVER_GONE_ERROR
constexpr unsigned kServerLost = 2013;   // CR_SERVER_LOST

DbErrorKind kindOf(unsigned code) {
  switch (code) {
    case 1062: case 1022: case 1586:  // duplicate entry / key
      return DbErrorKind::UniqueViolation;
    case 1451: case 1452: case 1216: case 1217:  // row referenced / parent missing
      return DbErrorKind::ForeignKey;
    case 1406:  // data too long for column
      return DbErrorKind::Truncation;
    case 1205: case 1213:  // lock wait timeout, deadlock
      return DbErrorKind::LockConflict;
    // The server cannot be reached, or it dropped the session.
    case 2001: case 2002: case 2003: case 2004: case 2005: case 2006: case 2009: case 2012: case 2013:
    case 2026: case 2055: case 5013: case 5014:
    case 1040: case 1053: case 1152: case 1158: case 1159: case 1160: case 1161: case 1927:
      return DbErrorKind::ConnectionLost;
    default:
      return DbErrorKind::Other;
  }
}

[[noreturn]] void fail(unsigned code, const char* message) {
  std::string text = message && *message ? core::decodeLegacyText(message) : "erro " + core::formatInt(code);
  throw DbError(kindOf(code), static_cast<long>(code), "Banco de dados web: " + text);
}
[[noreturn]] void failHere(const std::string& text) {
  throw DbError(DbErrorKind::Other, 0, "Banco de dados web: " + text);
}
[[noreturn]] void failStmt(MYSQL_STMT* st) { fail(mysql_stmt_errno(st), mysql_stmt_error(st)); }

void initLibrary() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = mysql_library_init(0, nullptr, nullptr) == 0; });
  if (!ok) failHere("a biblioteca cliente do MariaDB não pôde ser iniciada.");
}

struct StmtCloser {
  void operator()(MYSQL_STMT* st) const { mysql_stmt_close(st); }
};
struct ResultFree {
  void operator()(MYSQL_RES* res) const { mysql_free_result(res); }
};

MYSQL_TIME civilTime(const core::CivilDateTime& c, enum_mysql_timestamp_type kind, bool withDate, bool withTime) {
  MYSQL_TIME t{};
  if (withDate) {
    t.year = static_cast<unsigned>(c.year);
    t.month = static_cast<unsigned>(c.month);
    t.day = static_cast<unsigned>(c.day);
  }
  if (withTime) {
    t.hour = static_cast<unsigned>(c.hour);
    t.minute = static_cast<unsigned>(c.minute);
    t.second = static_cast<unsigned>(c.second);
    t.second_part = static_cast<unsigned long>(c.millisecond) * 1000;
  }
  t.time_type = kind;
  return t;
}

// The bound parameters of one statement. Buffers point into `slots` and into
// the caller's Params, which outlive the statement.
struct Inputs {
  struct Slot {
    signed char tiny = 0;
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    double dbl = 0;
    MYSQL_TIME time{};
    std::string text;
    unsigned long length = 0;
  };
  std::vector<MYSQL_BIND> binds;
  std::vector<Slot> slots;

  explicit Inputs(std::size_t n) : binds(n), slots(n) {
    for (MYSQL_BIND& b : binds) {
      std::memset(&b, 0, sizeof b);
      b.buffer_type = MYSQL_TYPE_NULL;  // a marker without a value is NULL
    }
  }
  Inputs(const Inputs&) = delete;
  Inputs& operator=(const Inputs&) = delete;

  void bytes(MYSQL_BIND& b, Slot& s, enum_field_types type, const std::string& data) {
    s.length = static_cast<unsigned long>(data.size());
    b.buffer_type = type;
    b.buffer = const_cast<char*>(data.data());
    b.buffer_length = s.length;
    b.length = &s.length;
  }

  void set(std::size_t m, const core::Value& v) {
    MYSQL_BIND& b = binds[m];
    Slot& s = slots[m];
    std::memset(&b, 0, sizeof b);
    b.buffer_type = MYSQL_TYPE_NULL;
    if (auto* x = std::get_if<bool>(&v)) {
      s.tiny = *x ? 1 : 0;
      b.buffer_type = MYSQL_TYPE_TINY;
      b.buffer = &s.tiny;
    } else if (auto* x = std::get_if<std::int32_t>(&v)) {
      s.i32 = *x;
      b.buffer_type = MYSQL_TYPE_LONG;
      b.buffer = &s.i32;
    } else if (auto* x = std::get_if<std::int64_t>(&v)) {
      s.i64 = *x;
      b.buffer_type = MYSQL_TYPE_LONGLONG;
      b.buffer = &s.i64;
    } else if (auto* x = std::get_if<double>(&v)) {
      s.dbl = *x;
      b.buffer_type = MYSQL_TYPE_DOUBLE;
      b.buffer = &s.dbl;
    } else if (auto* x = std::get_if<core::Currency>(&v)) {
      s.text = x->toString();  // exact decimal text, never through a double
      bytes(b, s, MYSQL_TYPE_NEWDECIMAL, s.text);
    } else if (auto* x = std::get_if<std::string>(&v)) {
      bytes(b, s, MYSQL_TYPE_STRING, *x);
    } else if (auto* x = std::get_if<core::Blob>(&v)) {
      bytes(b, s, MYSQL_TYPE_BLOB, x->bytes);
    } else if (auto* x = std::get_if<core::Date>(&v)) {
      s.time = civilTime(x->civil(), MYSQL_TIMESTAMP_DATE, true, false);
      b.buffer_type = MYSQL_TYPE_DATE;
      b.buffer = &s.time;
    } else if (auto* x = std::get_if<core::Time>(&v)) {
      s.time = civilTime(x->civil(), MYSQL_TIMESTAMP_TIME, false, true);
      b.buffer_type = MYSQL_TYPE_TIME;
      b.buffer = &s.time;
    } else if (auto* x = std::get_if<core::DateTime>(&v)) {
      s.time = civilTime(x->civil(), MYSQL_TIMESTAMP_DATETIME, true, true);
      b.buffer_type = MYSQL_TYPE_DATETIME;
      b.buffer = &s.time;
    }
  }
};

void bindParams(const ParsedSql& parsed, const Params& params, Inputs& in) {
  for (const auto& [name, value] : params.items()) {
    bool found = false;
    for (std::size_t m = 0; m < parsed.markers.size(); ++m) {
      if (core::equalsIgnoreCase(parsed.markers[m], name)) {
        in.set(m, value);
        found = true;
      }
    }
    if (!found) throw DbError(DbErrorKind::Other, 0, "Parâmetro '" + name + "' não existe na instrução SQL.");
  }
}

// How a result column is fetched and turned into a Value.
enum class OutKind { Integer, Double, Decimal, Date, Time, DateTime, Text, Bytes, Null };

struct Column {
  FieldDef def;
  OutKind kind = OutKind::Text;
  bool isUnsigned = false;
  std::int64_t i64 = 0;
  double dbl = 0;
  MYSQL_TIME time{};
  std::vector<char> buf;
  unsigned long length = 0;
  my_bool isNull = 0;
  my_bool error = 0;

  bool variable() const {
    return kind == OutKind::Decimal || kind == OutKind::Text || kind == OutKind::Bytes || kind == OutKind::Null;
  }
};

bool isBlobType(enum_field_types t) {
  return t == MYSQL_TYPE_TINY_BLOB || t == MYSQL_TYPE_MEDIUM_BLOB || t == MYSQL_TYPE_LONG_BLOB ||
         t == MYSQL_TYPE_BLOB || t == MYSQL_TYPE_JSON || t == MYSQL_TYPE_GEOMETRY;
}

void describe(const MYSQL_FIELD& f, Column& c) {
  FieldDef& d = c.def;
  d.name.assign(f.name, f.name_length);
  if (f.org_table) d.relation.assign(f.org_table, f.org_table_length);
  if (f.org_name) d.origin.assign(f.org_name, f.org_name_length);
  d.required = (f.flags & NOT_NULL_FLAG) != 0;
  c.isUnsigned = (f.flags & UNSIGNED_FLAG) != 0;
  switch (f.type) {
    case MYSQL_TYPE_TINY: case MYSQL_TYPE_YEAR:  // TINYINT(1) stays an integer
      d.type = FieldType::SmallInt;
      c.kind = OutKind::Integer;
      break;
    case MYSQL_TYPE_SHORT:
      d.type = c.isUnsigned ? FieldType::Integer : FieldType::SmallInt;
      c.kind = OutKind::Integer;
      break;
    case MYSQL_TYPE_INT24:
      d.type = FieldType::Integer;
      c.kind = OutKind::Integer;
      break;
    case MYSQL_TYPE_LONG:
      d.type = c.isUnsigned ? FieldType::BigInt : FieldType::Integer;
      c.kind = OutKind::Integer;
      break;
    case MYSQL_TYPE_LONGLONG:
      d.type = FieldType::BigInt;
      c.kind = OutKind::Integer;
      break;
    case MYSQL_TYPE_FLOAT: case MYSQL_TYPE_DOUBLE:
      d.type = FieldType::Double;
      c.kind = OutKind::Double;
      break;
    case MYSQL_TYPE_DECIMAL: case MYSQL_TYPE_NEWDECIMAL:
      // Arrives as text; up to four decimals fits Currency exactly.
      if (f.decimals <= 4) {
        d.type = FieldType::Numeric;
        d.scale = static_cast<int>(f.decimals);
      } else {
        d.type = FieldType::Double;
      }
      c.kind = OutKind::Decimal;
      break;
    case MYSQL_TYPE_DATE: case MYSQL_TYPE_NEWDATE:
      d.type = FieldType::Date;
      c.kind = OutKind::Date;
      break;
    case MYSQL_TYPE_TIME: case MYSQL_TYPE_TIME2:
      d.type = FieldType::Time;
      c.kind = OutKind::Time;
      break;
    case MYSQL_TYPE_DATETIME: case MYSQL_TYPE_DATETIME2: case MYSQL_TYPE_TIMESTAMP: case MYSQL_TYPE_TIMESTAMP2:
      d.type = FieldType::Timestamp;
      c.kind = OutKind::DateTime;
      break;
    case MYSQL_TYPE_NULL:
      d.type = FieldType::Text;
      c.kind = OutKind::Null;
      break;
    default: {
      bool binary = f.charsetnr == kBinaryCharset;
      if (isBlobType(f.type)) {
        d.type = binary ? FieldType::Blob : FieldType::TextBlob;
      } else {
        d.type = binary ? FieldType::Blob : FieldType::Text;
        // Results come as utf8mb4, whose lengths are bytes: four per character.
        if (!binary) d.size = static_cast<int>(std::min<unsigned long>(f.length / 4, std::numeric_limits<int>::max()));
        d.fixedChar = !binary && f.type == MYSQL_TYPE_STRING;
      }
      c.kind = binary ? OutKind::Bytes : OutKind::Text;
      break;
    }
  }
}

void bindColumn(Column& c, MYSQL_BIND& b) {
  std::memset(&b, 0, sizeof b);
  b.is_null = &c.isNull;
  b.length = &c.length;
  b.error = &c.error;
  switch (c.kind) {
    case OutKind::Integer:
      b.buffer_type = MYSQL_TYPE_LONGLONG;
      b.buffer = &c.i64;
      b.is_unsigned = c.isUnsigned;
      break;
    case OutKind::Double:
      b.buffer_type = MYSQL_TYPE_DOUBLE;
      b.buffer = &c.dbl;
      break;
    case OutKind::Date: case OutKind::Time: case OutKind::DateTime:
      b.buffer_type = c.kind == OutKind::Date ? MYSQL_TYPE_DATE
                      : c.kind == OutKind::Time ? MYSQL_TYPE_TIME : MYSQL_TYPE_DATETIME;
      b.buffer = &c.time;
      break;
    default:
      b.buffer_type = c.kind == OutKind::Bytes ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
      b.buffer = c.buf.data();
      b.buffer_length = static_cast<unsigned long>(c.buf.size());
      break;
  }
}

bool isZeroDate(const MYSQL_TIME& t) { return t.year == 0 && t.month == 0 && t.day == 0; }

core::Value valueOf(const Column& c) {
  if (c.isNull) return core::Null{};
  switch (c.kind) {
    case OutKind::Integer:
      if (c.isUnsigned && c.i64 < 0) failHere("valor da coluna '" + c.def.name + "' fora do intervalo.");
      if (c.def.type == FieldType::BigInt) return c.i64;
      return static_cast<std::int32_t>(c.i64);
    case OutKind::Double:
      return c.dbl;
    case OutKind::Decimal: {
      std::string_view text(c.buf.data(), c.length);
      if (c.def.type == FieldType::Numeric) return core::Currency::parse(text);
      return core::parseDouble(text);
    }
    case OutKind::Date:
      // The zero date of lax SQL modes is this system's empty date.
      if (isZeroDate(c.time)) return core::Date{};
      return core::Date::fromCivil(static_cast<int>(c.time.year), static_cast<int>(c.time.month),
                                   static_cast<int>(c.time.day));
    case OutKind::Time:
      if (c.time.neg || c.time.day != 0 || c.time.hour > 23)
        failHere("valor da coluna '" + c.def.name + "' não é uma hora do dia.");
      return core::Time::fromCivil(static_cast<int>(c.time.hour), static_cast<int>(c.time.minute),
                                   static_cast<int>(c.time.second), static_cast<int>(c.time.second_part / 1000));
    case OutKind::DateTime:
      if (isZeroDate(c.time)) return core::DateTime{};
      return core::DateTime::fromCivil(static_cast<int>(c.time.year), static_cast<int>(c.time.month),
                                       static_cast<int>(c.time.day), static_cast<int>(c.time.hour),
                                       static_cast<int>(c.time.minute), static_cast<int>(c.time.second),
                                       static_cast<int>(c.time.second_part / 1000));
    case OutKind::Text:
      return std::string(c.buf.data(), c.length);
    case OutKind::Bytes:
      return core::Blob{std::string(c.buf.data(), c.length)};
    case OutKind::Null:
      return core::Null{};
  }
  return core::Null{};
}

// Reads every row of an executed statement whose result was stored.
void readRows(MYSQL_STMT* st, WebResult& out) {
  std::unique_ptr<MYSQL_RES, ResultFree> meta(mysql_stmt_result_metadata(st));
  if (!meta) failStmt(st);
  unsigned n = mysql_num_fields(meta.get());
  MYSQL_FIELD* fields = mysql_fetch_fields(meta.get());
  std::vector<Column> cols(n);
  std::vector<MYSQL_BIND> binds(n);
  for (unsigned i = 0; i < n; ++i) {
    describe(fields[i], cols[i]);
    // max_length is the longest value of the stored rows (STMT_ATTR_UPDATE_MAX_LENGTH).
    if (cols[i].variable()) cols[i].buf.resize(std::max<unsigned long>(fields[i].max_length, 1) + 1);
    bindColumn(cols[i], binds[i]);
    out.columns.push_back(cols[i].def);
  }
  if (mysql_stmt_bind_result(st, binds.data())) failStmt(st);
  out.rows.reserve(mysql_stmt_num_rows(st));
  for (;;) {
    int rc = mysql_stmt_fetch(st);
    if (rc == MYSQL_NO_DATA) break;
    if (rc == 1) failStmt(st);
    if (rc == MYSQL_DATA_TRUNCATED) {
      // A value longer than its buffer: grow the buffer and read the column again.
      bool rebind = false;
      for (unsigned i = 0; i < n; ++i) {
        Column& c = cols[i];
        if (!c.error) continue;
        if (!c.variable() || c.length < c.buf.size())
          failHere("valor da coluna '" + c.def.name + "' não coube no tipo de destino.");
        c.buf.resize(c.length + 1);
        bindColumn(c, binds[i]);
        if (mysql_stmt_fetch_column(st, &binds[i], i, 0)) failStmt(st);
        rebind = true;
      }
      if (rebind && mysql_stmt_bind_result(st, binds.data())) failStmt(st);
    }
    std::vector<core::Value> row;
    row.reserve(n);
    for (const Column& c : cols) {
      try {
        row.push_back(valueOf(c));
      } catch (const DbError&) {
        throw;
      } catch (const std::exception&) {
        failHere("valor inválido na coluna '" + c.def.name + "'.");
      }
    }
    out.rows.push_back(std::move(row));
  }
}

bool onlyReads(std::string_view sql) {
  std::string w = firstKeyword(sql);
  return w == "SELECT" || w == "SHOW" || w == "DESCRIBE" || w == "DESC" || w == "EXPLAIN";
}

}  // namespace

struct WebConnection::Impl {
  WebConnectionSettings settings;
  MYSQL* mysql = nullptr;
  std::int64_t lastInsertId = 0;

  ~Impl() { drop(); }

  void drop() {
    if (mysql) mysql_close(mysql);
    mysql = nullptr;
  }

  void open() {
    initLibrary();
    MYSQL* m = mysql_init(nullptr);
    if (!m) failHere("memória insuficiente.");
    auto seconds = [](int s) { return static_cast<unsigned>(std::max(s, 1)); };
    unsigned connectTimeout = seconds(settings.connectTimeoutSeconds);
    unsigned readTimeout = seconds(settings.readTimeoutSeconds);
    unsigned writeTimeout = seconds(settings.writeTimeoutSeconds);
    unsigned localInfile = 0;  // the server may never ask for a file of this machine
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
    mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &writeTimeout);
    mysql_options(m, MYSQL_OPT_LOCAL_INFILE, &localInfile);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // Backslash is an ordinary character in literals, as the parameter parser
    // and core::quoteSql read them.
    mysql_options(m, MYSQL_INIT_COMMAND,
                  "SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@SESSION.sql_mode, ''), 'NO_BACKSLASH_ESCAPES')");
    // Never null: a null user or password would be taken from the environment.
    if (!mysql_real_connect(m, settings.host.c_str(), settings.user.c_str(), settings.password.c_str(),
                            settings.database.empty() ? nullptr : settings.database.c_str(), settings.port,
                            nullptr, 0)) {
      unsigned code = mysql_errno(m);
      std::string message = mysql_error(m);
      mysql_close(m);
      fail(code, message.c_str());
    }
    mysql = m;
  }

  // One try of the statement on the open session. `sent` becomes true once the
  // statement may have run on the server.
  std::int64_t runOnce(const ParsedSql& parsed, Inputs& in, WebResult* result, bool& sent) {
    std::unique_ptr<MYSQL_STMT, StmtCloser> st(mysql_stmt_init(mysql));
    if (!st) fail(mysql_errno(mysql), mysql_error(mysql));
    if (mysql_stmt_prepare(st.get(), parsed.sql.data(), static_cast<unsigned long>(parsed.sql.size())))
      failStmt(st.get());
    if (mysql_stmt_param_count(st.get()) != parsed.markers.size())
      throw DbError(DbErrorKind::Other, 0, "Número de parâmetros inesperado na instrução SQL.");
    if (!in.binds.empty() && mysql_stmt_bind_param(st.get(), in.binds.data())) failStmt(st.get());
    bool hasRows = mysql_stmt_field_count(st.get()) > 0;
    if (hasRows) {
      my_bool on = 1;
      mysql_stmt_attr_set(st.get(), STMT_ATTR_UPDATE_MAX_LENGTH, &on);
    }
    sent = true;
    if (mysql_stmt_execute(st.get())) failStmt(st.get());
    if (hasRows) {
      if (mysql_stmt_store_result(st.get())) failStmt(st.get());
      if (result) readRows(st.get(), *result);
    }
    lastInsertId = static_cast<std::int64_t>(mysql_stmt_insert_id(st.get()));
    return static_cast<std::int64_t>(mysql_stmt_affected_rows(st.get()));
  }

  std::int64_t run(std::string_view sql, const Params& params, WebResult* result) {
    if (settings.host.empty()) throw DbError(DbErrorKind::Other, 0, "O banco de dados web não está configurado.");
    ParsedSql parsed = parseNamedParams(sql);
    Inputs in(parsed.markers.size());
    bindParams(parsed, params, in);
    // A read may run again after the session was lost; a write only when it
    // cannot have reached the server, so that it never runs twice.
    bool rerunnable = result && onlyReads(sql);
    for (int attempt = 0;; ++attempt) {
      if (!mysql) open();
      bool sent = false;
      try {
        return runOnce(parsed, in, result, sent);
      } catch (const DbError& e) {
        if (e.kind() != DbErrorKind::ConnectionLost) throw;
        drop();
        bool dropped = e.code() == kServerGone || e.code() == kServerLost;
        if (attempt > 0 || !dropped || (sent && !rerunnable)) throw;
        if (result) *result = WebResult{};
      }
    }
  }
};

WebConnection::WebConnection() : d_(std::make_unique<Impl>()) {}
WebConnection::~WebConnection() = default;

void WebConnection::setSettings(WebConnectionSettings settings) {
  d_->drop();
  d_->settings = std::move(settings);
}

bool WebConnection::isOpen() const { return d_->mysql != nullptr; }
void WebConnection::close() { d_->drop(); }

WebResult WebConnection::query(std::string_view sql, const Params& params) {
  WebResult result;
  d_->run(sql, params, &result);
  return result;
}

std::int64_t WebConnection::execute(std::string_view sql, const Params& params) {
  return d_->run(sql, params, nullptr);
}

std::int64_t WebConnection::lastInsertId() const { return d_->lastInsertId; }

}  // namespace orvane::platform::db
