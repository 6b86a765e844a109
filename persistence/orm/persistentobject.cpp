/*
 * Maps records to SQL and back by walking the column metadata of the record's class. For writing,
 * SqlValue decides per column what becomes NULL, and insert, update and delete are built twice: as
 * a text with literals, returned to the caller, and as a parameterised statement that TCmdSQLList
 * runs with the matching Params. For reading, the Select methods end in columnMap and fill, which
 * match row fields to columns by name. An empty key condition stands for a record that cannot be
 * addressed and stops the statement. Company, connection and table catalogue come from session().
 */
#include "persistence/orm/persistentobject.h"

#include <cmath>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/lista/comandosql.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"

namespace orvane::persistence {

namespace db = platform::db;

// ============================================================== values of members

namespace detail {

// Only strings and blobs are trimmed; other values become their display text, the form atribuir
// and JsonDiferenca later test and compare.
void assignValue(std::string& out, const core::Value& v) {
  if (auto* x = std::get_if<std::string>(&v)) out = core::trimControl(*x);
  else if (auto* b = std::get_if<core::Blob>(&v)) out = core::trimControl(b->bytes);
  else out = core::displayText(v);
}

namespace {
[[noreturn]] void conversion(const char* what) {
  throw db::DbError(db::DbErrorKind::Other, 0, std::string("Valor não pode ser convertido em ") + what + ".");
}

// Fractions depend on the source type: a Currency is cut toward zero, a double is rounded half
// away from zero, so 2.75 gives 2 from Currency and 3 from double. Null and blank text give 0;
// dates, times and blobs are refused.
std::int64_t wholeOf(const core::Value& v) {
  if (auto* x = std::get_if<std::int32_t>(&v)) return *x;
  if (auto* x = std::get_if<std::int64_t>(&v)) return *x;
  if (core::isNull(v)) return 0;
  if (auto* x = std::get_if<bool>(&v)) return *x ? 1 : 0;
  if (auto* x = std::get_if<core::Currency>(&v)) return x->raw() / core::Currency::kScale;
  if (auto* x = std::get_if<double>(&v)) return static_cast<std::int64_t>(std::llround(*x));
  if (auto* x = std::get_if<std::string>(&v)) {
    std::string t = core::trimBlanks(*x);
    if (t.empty()) return 0;
    try {
      return core::parseInt64(t);
    } catch (const std::invalid_argument&) {
      conversion("número inteiro");
    }
  }
  conversion("número inteiro");
}
}  // namespace

void assignValue(std::int32_t& out, const core::Value& v) {
  std::int64_t w = wholeOf(v);
  // Checked before narrowing: 2147483648 does not fit and would silently become another number. On
  // failure `out` keeps its old value.
  if (w < INT32_MIN || w > INT32_MAX) conversion("número inteiro de 32 bits");
  out = static_cast<std::int32_t>(w);
}

void assignValue(std::int64_t& out, const core::Value& v) { out = wholeOf(v); }

// Null and blank text give zero. Booleans, dates, times and blobs fail here, although wholeOf
// accepts a boolean.
void assignValue(core::Currency& out, const core::Value& v) {
  if (auto* x = std::get_if<core::Currency>(&v)) out = *x;
  else if (core::isNull(v)) out = {};
  else if (auto* x = std::get_if<std::int32_t>(&v)) out = core::Currency::fromUnits(*x);
  else if (auto* x = std::get_if<std::int64_t>(&v)) out = core::Currency::fromUnits(*x);
  else if (auto* x = std::get_if<double>(&v)) out = core::Currency::fromDouble(*x);
  else if (auto* x = std::get_if<std::string>(&v)) {
    std::string t = core::trimBlanks(*x);
    try {
      out = t.empty() ? core::Currency() : core::Currency::parse(t);
    } catch (const std::exception&) {
      conversion("valor monetário");
    }
  } else conversion("valor monetário");
}

void assignValue(double& out, const core::Value& v) {
  if (auto* x = std::get_if<double>(&v)) out = *x;
  else if (core::isNull(v)) out = 0;
  else if (auto* x = std::get_if<core::Currency>(&v)) out = x->toDouble();
  else if (auto* x = std::get_if<std::int32_t>(&v)) out = *x;
  else if (auto* x = std::get_if<std::int64_t>(&v)) out = static_cast<double>(*x);
  else if (auto* x = std::get_if<std::string>(&v)) {
    std::string t = core::trimBlanks(*x);
    try {
      out = t.empty() ? 0 : core::parseDouble(t);
    } catch (const std::invalid_argument&) {
      conversion("número");
    }
  } else conversion("número");
}

// Null and blank text give the default DateTime. The Date and Time overloads below lean on this
// one, so a value type it refuses is refused there too.
void assignValue(core::DateTime& out, const core::Value& v) {
  if (auto* x = std::get_if<core::DateTime>(&v)) out = *x;
  else if (core::isNull(v)) out = {};
  else if (auto* x = std::get_if<core::Date>(&v)) out = x->dateTime();
  else if (auto* x = std::get_if<core::Time>(&v)) out = x->dateTime();
  else if (auto* x = std::get_if<std::string>(&v)) {
    core::DateTime dt;
    if (core::trimBlanks(*x).empty()) out = {};
    else if (core::parseDateTimeText(*x, dt)) out = dt;
    else conversion("data");
  } else conversion("data");
}

void assignValue(core::Date& out, const core::Value& v) {
  core::DateTime dt;
  assignValue(dt, v);
  out = core::Date(dt);
}

void assignValue(core::Time& out, const core::Value& v) {
  // A text is first read as a time alone; only when that fails is it read as date and time,
  // keeping the time part.
  if (auto* x = std::get_if<std::string>(&v)) {
    core::Time t;
    if (core::trimBlanks(*x).empty()) out = {};
    else if (core::parseTimeText(*x, t)) out = t;
    else {
      core::DateTime dt;
      assignValue(dt, v);
      out = core::Time(dt);
    }
    return;
  }
  core::DateTime dt;
  assignValue(dt, v);
  out = core::Time(dt);
}

}  // namespace detail

// ============================================================== meta and registry

RecordMeta::RecordMeta(std::string table, std::vector<std::unique_ptr<Column>> own, const RecordMeta* base,
                       Factory factory)
    : table_(std::move(table)), own_(std::move(own)), base_(base), factory_(std::move(factory)) {
  // Own columns come first, then the base's list, which already includes what the base inherited.
  // The inherited pointers belong to the base meta, so it must outlive this one.
  for (const auto& c : own_) columns_.push_back(c.get());
  if (base_)
    for (const Column* c : base_->columns()) columns_.push_back(c);
}

// Names compare with case. As own columns come first, a column declared again in a derived class
// is found before the base's.
const Column* RecordMeta::find(std::string_view name) const {
  for (const Column* c : columns_)
    if (c->name() == name) return c;
  return nullptr;
}

namespace {
// A function-local static is built at the first call, so registrations made during static
// initialisation find it ready whatever the order of the translation units.
std::vector<const RecordMeta*>& registry() {
  static std::vector<const RecordMeta*> r;
  return r;
}
}  // namespace

// Records are told apart by the address of their meta, so registering the same one again changes
// nothing. The pointer is kept, so the meta must live as long as the registry is used.
void registerRecord(const RecordMeta& meta) {
  for (const RecordMeta* m : registry())
    if (m == &meta) return;
  registry().push_back(&meta);
}

const std::vector<const RecordMeta*>& registeredRecords() { return registry(); }

const RecordMeta& TPersistentObject::Meta() {
  static const RecordMeta meta("", {}, nullptr, nullptr);
  return meta;
}

// ============================================================== values for SQL

core::Value TPersistentObject::SqlValue(const Column& c) const {
  // Decides between NULL and a value for insert and update. Without AObrigatorio an integer 0 is
  // written as NULL, with it as 0; strings follow the same rule. A zero Currency becomes NULL only
  // under AZeroNulo, and zero Double and Time values stay as they are.
  core::Value v = c.get(*this);
  bool zero = c.isZero(*this);
  if (c.has(AZeroNulo) && c.kind() == ColumnKind::Currency && zero) return core::Null{};
  if (!c.has(AObrigatorio)) {
    if ((c.kind() == ColumnKind::Integer || c.kind() == ColumnKind::Int64) && zero) return core::Null{};
    if (c.kind() == ColumnKind::String && zero) return core::Null{};
  }
  switch (c.kind()) {
    case ColumnKind::String:
      return core::removeAll(core::trimControl(std::get<std::string>(v)), '\0');
    case ColumnKind::DateTime:
    case ColumnKind::Date:
      // Outside the AObrigatorio test above, so a zero date is written as NULL even in a required
      // column.
      if (zero) return core::Null{};
      return v;
    default:
      return v;
  }
}

std::string TPersistentObject::Literal(const core::Value& v) {
  // The branch is picked by the type the value holds; the last else takes blobs, whose bytes are
  // quoted as text. Doubles are written with '.', the decimal sign SQL reads.
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, core::Null>) return "null";
        else if constexpr (std::is_same_v<T, std::string>) return core::quoteSql(x);
        else if constexpr (std::is_same_v<T, bool>) return x ? "1" : "0";
        else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) return core::formatInt(x);
        else if constexpr (std::is_same_v<T, double>) return core::formatDouble(x, '.');
        else if constexpr (std::is_same_v<T, core::Currency>) return x.toString();
        else if constexpr (std::is_same_v<T, core::Date>) return "'" + core::sqlDate(x) + "'";
        else if constexpr (std::is_same_v<T, core::Time>) return "'" + core::displayTime(x) + "'";
        else if constexpr (std::is_same_v<T, core::DateTime>) return "'" + core::sqlTimestamp(x) + "'";
        else return core::quoteSql(x.bytes);
      },
      v);
}

std::string TPersistentObject::DisplayText(const Column& c) const {
  std::string out;
  detail::assignValue(out, c.get(*this));
  // Skips the trimmed copy made above, so two texts that differ only in what trimControl removes
  // still count as different in JsonDiferenca.
  if (c.kind() == ColumnKind::String) return std::get<std::string>(c.get(*this));  // texts unchanged
  return out;
}

// Unlike SqlValue, this keeps zero integers and empty strings as values: integer 0 gives 0, not
// null. Only zero dates become null.
std::string TPersistentObject::GetValue(const Column& c) const {
  core::Value v = c.get(*this);
  switch (c.kind()) {
    case ColumnKind::DateTime:
      return c.isZero(*this) ? "null" : Literal(v);
    case ColumnKind::Date:
      return c.isZero(*this) ? "null" : Literal(v);
    case ColumnKind::String:
      return core::quoteSql(std::get<std::string>(v));
    default:
      return Literal(v);
  }
}

// The same values without SQL quoting. A String result must still go through quoteSql before it
// enters a statement, which is why KeyCondition takes this form for integer keys only.
std::string TPersistentObject::GetValueString(const Column& c) const {
  core::Value v = c.get(*this);
  switch (c.kind()) {
    case ColumnKind::DateTime:
      return c.isZero(*this) ? "null" : core::sqlTimestamp(std::get<core::DateTime>(v));
    case ColumnKind::Date:
      return c.isZero(*this) ? "null" : core::sqlDate(std::get<core::Date>(v));
    case ColumnKind::Time:
      return core::displayTime(std::get<core::Time>(v));
    case ColumnKind::String:
      return std::get<std::string>(v);
    case ColumnKind::Double:
      return core::formatDouble(std::get<double>(v), '.');
    case ColumnKind::Currency:
      return std::get<core::Currency>(v).toString();
    case ColumnKind::Integer:
      return core::formatInt(std::get<std::int32_t>(v));
    case ColumnKind::Int64:
      return core::formatInt(std::get<std::int64_t>(v));
  }
  return {};
}

// ============================================================== statements

std::string TPersistentObject::KeyCondition() const {
  // Builds the WHERE with literals, for instance " WHERE cdempresa=1 AND cdcliente=7". An empty
  // result means there is no usable key: no key column, or a zero text key. Update and Delete then
  // stop, which keeps them from touching the whole table. A zero integer key still counts as a
  // key.
  std::string out;
  for (const Column* c : meta().columns()) {
    if (!c->has(Pk) || c->has(Ignore)) continue;
    if (c->kind() == ColumnKind::String && c->isZero(*this)) return {};
    out += out.empty() ? " WHERE " : " AND ";
    std::string value;
    if (c->kind() == ColumnKind::String) value = core::quoteSql(std::get<std::string>(c->get(*this)));
    else if (c->kind() == ColumnKind::Integer || c->kind() == ColumnKind::Int64) value = GetValueString(*c);
    else value = Literal(c->get(*this));
    out += c->name() + "=" + value;
  }
  return out;
}

std::string TPersistentObject::KeyConditionParams() const {
  // Twin of KeyCondition with placeholders: it must skip and give up on the same columns, and its
  // names must match those KeyParams adds.
  std::string out;
  for (const Column* c : meta().columns()) {
    if (!c->has(Pk) || c->has(Ignore)) continue;
    if (c->kind() == ColumnKind::String && c->isZero(*this)) return {};
    out += out.empty() ? " WHERE " : " AND ";
    out += c->name() + "=:" + c->name();
  }
  return out;
}

// Takes the raw value because SqlValue could turn a code of 0 into NULL, and a comparison with
// NULL matches no row.
db::Params TPersistentObject::KeyParams() const {
  db::Params p;
  for (const Column* c : meta().columns())
    if (c->has(Pk) && !c->has(Ignore)) p.add(c->name(), c->get(*this));  // a zero key stays 0 here
  return p;
}

// Must cover the same columns as the placeholders of SQLInsert; a change to one filter has to be
// made in the other.
db::Params TPersistentObject::AllParams() const {
  db::Params p;
  for (const Column* c : meta().columns())
    if (!c->has(Ignore)) p.add(c->name(), SqlValue(*c));
  return p;
}

db::Params TPersistentObject::NonKeyParams() const {
  db::Params p;
  for (const Column* c : meta().columns())
    if (!c->has(Ignore) && !c->has(Pk)) p.add(c->name(), SqlValue(*c));
  return p;
}

std::string TPersistentObject::SQLInsert() const {
  std::string cols, vals;
  for (const Column* c : meta().columns()) {
    if (c->has(Ignore)) continue;
    cols += (cols.empty() ? "" : ",") + c->name();
    // The first name gets only a colon, later ones a comma too: columns a and b give
    // (a,b)values(:a,:b).
    vals += (vals.empty() ? ":" : ",:") + c->name();
  }
  return "INSERT INTO " + tableName() + "(" + cols + ")values(" + vals + ")";
}

std::string TPersistentObject::SQLUpdate() const {
  std::string key = KeyConditionParams();
  if (key.empty()) return {};
  std::string set;
  for (const Column* c : meta().columns()) {
    if (c->has(Ignore) || c->has(Pk)) continue;
    set += (set.empty() ? "" : ",") + c->name() + "=:" + c->name();
  }
  return "UPDATE " + tableName() + " SET " + set + key;
}

std::string TPersistentObject::SQLDelete() const {
  std::string key = KeyConditionParams();
  if (key.empty()) return {};
  return "DELETE FROM " + tableName() + key + ";";
}

std::string TPersistentObject::Insert(bool boscript) {
  std::string cols, vals;
  for (const Column* c : meta().columns()) {
    if (c->has(Ignore)) continue;
    cols += (cols.empty() ? "" : ",") + c->name();
    // Built from the same SqlValue as AllParams, so the text and the bound statement carry the
    // same values.
    vals += (vals.empty() ? "" : ",") + Literal(SqlValue(*c));
  }
  std::string text = "INSERT INTO " + tableName() + "(" + cols + ")values(" + vals + ");";
  // A script is returned before the key check, so an integer key still 0 and without AObrigatorio
  // appears in it as null.
  if (boscript) return text;
  // A key left at 0 would become a NULL key: refuse it with a clear message.
  for (const Column* c : meta().columns()) {
    // Keys marked AObrigatorio pass, because SqlValue leaves their 0 as a value and no NULL
    // arises.
    if (c->has(Pk) && !c->has(AObrigatorio) && !c->has(Ignore) && c->isZero(*this) &&
        (c->kind() == ColumnKind::Integer || c->kind() == ColumnKind::Int64)) {
      // Named as the person knows them: the column's and the table's display names.
      std::string tabela = session().tabelas().nmexibe(tableName());
      if (tabela.empty()) tabela = tableName();
      throw core::ValidationError("O código (" + TCampo::ObterDisplay(c->name()) + ") do registro da tabela " +
                                      tabela + " não foi informado.",
                                  c->name());
    }
  }
  TCmdSQLList::ExecParams(text, SQLInsert(), AllParams());
  return text;
}

std::string TPersistentObject::Update(bool boscript) {
  std::string key = KeyCondition();
  // An empty return means nothing was run or scripted for lack of a key.
  if (key.empty()) return {};
  std::string set;
  for (const Column* c : meta().columns()) {
    if (c->has(Ignore) || c->has(Pk)) continue;
    set += (set.empty() ? "" : ",") + c->name() + "=" + Literal(SqlValue(*c));
  }
  std::string text = "UPDATE " + tableName() + " SET " + set + key + ";";
  if (boscript) return text;
  // Non-key columns come with their SqlValue, keys with their raw value. NonKeyParams leaves out
  // the key columns, so no column is added twice.
  db::Params p = NonKeyParams();
  const db::Params keys = KeyParams();
  for (const auto& [n, v] : keys.items()) p.add(n, v);
  TCmdSQLList::ExecParams(text, SQLUpdate(), p);
  return text;
}

std::string TPersistentObject::Delete(bool boscript) {
  std::string key = KeyCondition();
  if (key.empty()) return {};
  std::string text = "DELETE FROM " + tableName() + key;
  if (boscript) return text;
  // Not empty at this point: SQLDelete gives up under the same conditions as KeyCondition, which
  // has just passed. The pop_back below depends on that.
  std::string sql = SQLDelete();
  sql.pop_back();  // the runner takes statements without their semicolon
  TCmdSQLList::ExecParams(text, sql, KeyParams());
  return text;
}

// Deletes without a record, taking the key to be cdempresa plus "cd" and the table name: tabela
// "cliente", company 1 and code 7 give "DELETE FROM cliente where cdempresa=1 and cdcliente=7;".
std::string TPersistentObject::Delete(bool boscript, const std::string& tabela, std::int64_t codigoempresa,
                                      std::int32_t codigo) {
  // A table name cannot be bound and is joined into both statements, so it is checked before
  // either is built.
  core::checkSqlIdentifier(tabela);
  std::string text = "DELETE FROM " + tabela + " " + "where cdempresa=" + core::formatInt(codigoempresa) + " " +
                     "and cd" + tabela + "=" + core::formatInt(codigo) + ";";
  if (boscript) return text;
  TCmdSQLList::ExecParams(text, "DELETE FROM " + tabela + " where cdempresa=:e and cd" + tabela + "=:c",
                          {{"e", codigoempresa}, {"c", codigo}});
  return text;
}

// ============================================================== loading

std::vector<int> TPersistentObject::columnMap(const RowSource& row) const {
  // One entry per column in meta order, which fill relies on: columns a, b (Ignore) and c over a
  // row with fields c, a give 1, -1, 0.
  std::vector<int> map;
  for (const Column* c : meta().columns()) {
    if (c->has(Ignore)) {
      map.push_back(-1);
      continue;
    }
    int i = row.indexOf(c->name());
    // A query for this record must therefore bring every column not marked Ignore; extra fields
    // are simply not looked at.
    if (i < 0) throw db::FieldNotFound(c->name(), tableName());
    map.push_back(i);
  }
  return map;
}

void TPersistentObject::fill(const RowSource& row, const std::vector<int>& map) {
  const auto& cols = meta().columns();
  for (std::size_t k = 0; k < cols.size(); ++k) {
    // -1 marks an Ignore column, whose member keeps the value it had before the load.
    if (map[k] < 0) continue;
    cols[k]->set(*this, row.value(map[k]));
  }
}

// For callers without a transaction: opens a read-only one for this single read.
bool TPersistentObject::selectStatement(const std::string& sql, const db::Params& params) {
  db::Connection& c = session().confire();
  db::Transaction tr(c, db::Transaction::Mode::ReadOnly);
  const bool found = selectStatement(tr, sql, params);
  tr.commit();
  return found;
}

// Works inside the caller's transaction, so it sees changes made there and not yet committed, and
// leaves the commit to the caller. Only the first row is read; when there is none, the record
// stays as it was.
bool TPersistentObject::selectStatement(db::Transaction& tr, const std::string& sql, const db::Params& params) {
  db::Statement st(tr, sql);
  st.setAll(params);
  st.execute();
  bool found = st.fetch();
  if (found) {
    StatementRow row(st);
    fill(row, columnMap(row));
  }
  st.closeCursor();
  return found;
}

bool TPersistentObject::Select() { return selectByKey(nullptr); }

bool TPersistentObject::selectByKey(db::Transaction* tr) {
  std::string key = KeyConditionParams();
  // Without a usable key no query is sent, and the caller gets the same false as for a row not
  // found.
  if (key.empty()) return false;
  const std::string sql = "SELECT * FROM " + core::checkSqlIdentifier(tableName()) + key;
  return tr ? selectStatement(*tr, sql, KeyParams()) : selectStatement(sql, KeyParams());
}

// AValue goes into every key column first and the company key is corrected afterwards; the reverse
// order would overwrite the company. With keys cdempresa and cdcliente, Select(7) in company 1
// looks for 1 and 7.
bool TPersistentObject::Select(std::int64_t AValue) {
  for (const Column* c : meta().columns())
    if (c->has(Pk)) c->set(*this, AValue);
  // In empresa the company code is the record's own code, so it keeps AValue.
  if (tableName() != "empresa")
    for (const Column* c : meta().columns())
      if (c->has(Pk) && core::equalsIgnoreCase(c->name(), "cdempresa")) c->set(*this, session().cdempresa());
  return Select();
}

// Follows Select(AValue), with the given company in place of the session's.
bool TPersistentObject::SelectEmpresa(std::int64_t acdempresa, std::int64_t AValue) {
  for (const Column* c : meta().columns())
    if (c->has(Pk)) c->set(*this, AValue);
  if (tableName() != "empresa")
    for (const Column* c : meta().columns())
      if (c->has(Pk) && core::equalsIgnoreCase(c->name(), "cdempresa")) c->set(*this, acdempresa);
  return Select();
}

void TPersistentObject::setKey(std::int64_t acdempresa, std::int64_t AValue) {
  for (const Column* c : meta().columns())
    if (c->has(Pk)) c->set(*this, AValue);
  // No exception for empresa here: its cdempresa key ends up as acdempresa, whereas SelectEmpresa
  // leaves AValue in it.
  for (const Column* c : meta().columns())
    if (c->has(Pk) && core::equalsIgnoreCase(c->name(), "cdempresa")) c->set(*this, acdempresa);
}

bool TPersistentObject::Select(std::int64_t acdempresa, std::int64_t AValue) {
  setKey(acdempresa, AValue);
  return Select();
}

bool TPersistentObject::Select(db::Transaction& tr, std::int64_t acdempresa, std::int64_t AValue) {
  setKey(acdempresa, AValue);
  return selectByKey(&tr);
}

bool TPersistentObject::SelectWhere(const std::string& sqlwhere) {
  // sqlwhere enters the statement as written, so the caller must already have quoted the values in
  // it.
  if (sqlwhere.empty()) return false;
  const std::string& t = core::checkSqlIdentifier(tableName());
  // A text opening with a join follows the table name directly; any other is taken as a bare
  // condition, so cdcliente=7 becomes where cdcliente=7.
  std::string p = core::startsWith(sqlwhere, "inner ") || core::startsWith(sqlwhere, "left ") ? "" : "where ";
  std::string sql = "SELECT " + t + ".* " + "FROM " + t + " " + p + " " + sqlwhere + " ";
  db::Params params;
  if (session().tabelas().boempresa(t)) {
    // Named by its table: a join text may bring other tables with a company column.
    sql += " and " + t + ".cdempresa=:cdempresa_sessao";
    params.add("cdempresa_sessao", session().cdempresa());
  }
  return selectStatement(sql, params);
}

// The caller supplies the whole statement: no company filter is added, and the result must carry
// the columns columnMap asks for.
bool TPersistentObject::SelectFrom(const std::string& value) {
  if (value.empty()) return false;
  return selectStatement(value);
}

bool TPersistentObject::Select(db::Dataset& dataset) {
  DatasetRow row(dataset);
  // Takes the dataset's current row without moving it. Filling comes before the test for rows, so
  // members may have changed even when the answer is false.
  fill(row, columnMap(row));
  return dataset.active() && !dataset.isEmpty();
}

// ============================================================== dataset rows, copies and differences

bool TPersistentObject::atribuir(db::Dataset& ds, bool withKeys) const {
  for (const Column* c : meta().columns()) {
    if (c->has(Ignore)) continue;
    if (!withKeys && c->has(Pk)) continue;
    // A dataset already in another state, such as insert, is left in it. Nothing is posted here;
    // that stays with the caller.
    if (ds.state() == db::Dataset::State::Browse) ds.edit();
    int idx = ds.fieldIndex(c->name());
    // The dataset may hold fewer columns than the record; those it lacks are skipped, where
    // columnMap would throw.
    if (idx < 0) continue;
    db::Field f = ds.field(idx);
    std::string v = DisplayText(*c);
    bool text = f.type() == db::FieldType::Text || f.type() == db::FieldType::TextBlob;
    bool date = db::isDateType(f.type());
    // Zero means "none" only for foreign keys and date fields. A 0 for an ordinary number field
    // falls through and is stored as 0.
    if (v == "0" && !text) {
      if (c->has(FK) || date) {
        f.setNull();
        continue;
      }
    }
    // Day zero of the date count stands for no date, so it is not stored as a real day.
    if (v == "30/12/1899" && date) {
      f.setNull();
      continue;
    }
    if (text && v.empty()) {
      f.setNull();
      continue;
    }
    // Trimmed here because DisplayText returns the texts of String columns untouched.
    f.setAsString(core::trimControl(v));
  }
  return true;
}

bool TPersistentObject::Atribuir(db::Dataset& dataset) const { return atribuir(dataset, true); }
// For a row that must keep the key it already has.
bool TPersistentObject::AtribuirNoKey(db::Dataset& dataset) const { return atribuir(dataset, false); }

void TPersistentObject::CopiarObjeto(const TPersistentObject& AParam) {
  const RecordMeta& other = AParam.meta();
  if (&other == &meta()) {
    // A record of the same class: column by column without looking each name
    // up (a wide record's copy spent most of its time there). Numbers and
    // timestamps are assigned as they are; texts, dates and times still go
    // through the conversion, which trims texts as a copy always has.
    for (const Column* c : meta().columns()) {
      if (c->has(Ignore)) continue;
      switch (c->kind()) {
        case ColumnKind::Integer:
        case ColumnKind::Int64:
        case ColumnKind::Currency:
        case ColumnKind::Double:
        case ColumnKind::DateTime: c->copy(*this, AParam); break;
        default: c->set(*this, c->get(AParam));
      }
    }
    return;
  }
  // Between different classes, columns pair up by exact name; members without a counterpart keep
  // their value.
  for (const Column* c : meta().columns()) {
    if (c->has(Ignore)) continue;
    const Column* o = other.find(c->name());
    if (o && !o->has(Ignore)) c->set(*this, o->get(AParam));
  }
}

namespace {
std::string jsonString(std::string_view s) {
  std::string out = "\"";
  // Unsigned, so bytes from 0x80 up, as in UTF-8 letters, are not taken for negative numbers below
  // 0x20 and pass through unchanged.
  for (unsigned char ch : s) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (ch < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", ch);
          out += buf;
        } else {
          out += static_cast<char>(ch);
        }
    }
  }
  return out + "\"";
}
}  // namespace

std::string TPersistentObject::JsonDiferenca(const std::string& atabela, const TPersistentObject& aParam) const {
  std::string result;
  // True while the latest entry added is a key that did not differ; read after the loop.
  bool lastWasKey = false;
  const RecordMeta& other = aParam.meta();
  auto add = [&](const std::string& name, const std::string& value) {
    // An empty result marks the first entry, which opens both the outer and the table object;
    // later entries need only a comma.
    result += result.empty() ? "{" + jsonString(atabela) + ":{" : ",";
    result += jsonString(name) + ": " + jsonString(value);
  };
  for (const Column* c : meta().columns()) {
    if (c->has(Ignore)) continue;
    const Column* o = other.find(c->name());
    if (!o || o->has(Ignore)) continue;
    std::string a = DisplayText(*c);
    std::string b = aParam.DisplayText(*o);
    // A key goes in even when equal on both sides, so that the result tells which row it is about.
    if (o->has(Pk)) {
      add(c->name(), a);
      lastWasKey = true;
    }
    // The value written is this record's, not aParam's.
    if (a != b) {
      add(c->name(), a);
      lastWasKey = false;
    }
  }
  // For table t, key cdx 7 on both sides and then nmx "a" against "b" give {"t":{"cdx": "7","nmx":
  // "a"}}. With nmx equal too, only the key was added, so the result is emptied and the caller
  // gets an empty string.
  if (lastWasKey) result.clear();
  if (!result.empty()) result += "}}";
  return result;
}

}  // namespace orvane::persistence
