/*
 * Runs an SQL text in a read-only transaction, loads its rows into memory and writes edited rows
 * back to one table. Opening prepares and executes the statement, then reads all, some or none of
 * the rows by the fetch mode; later fetches go on with the same cursor until the last row ends its
 * transaction. Writes use separate transactions, for one row or for several queries together, and
 * are built from each row's current and original values. A detail query takes its parameters from
 * the master's row and reopens when the master moves.
 */
#include "platform/db/query.h"

#include "core/text.h"
#include "platform/db/rowstore.h"
#include "platform/db/sqltext.h"

namespace orvane::platform::db {

// Members are destroyed in reverse order, so the statement goes before the transaction it was
// prepared in; keep this order.
struct Query::Cursor {
  std::unique_ptr<Transaction> transaction;
  std::unique_ptr<Statement> statement;
  bool done = false;
};

Query::Query(Connection& connection) : connection_(&connection) { writesThrough_ = true; }

// The listener's closures hold `this`, so the master must not keep them after the query is gone.
Query::~Query() {
  if (master_ && masterListener_) master_->removeListener(masterListener_);
}

void Query::setSql(std::string sql) {
  if (active()) close();
  sql_ = std::move(sql);
}

// Names match in any case and keep their place in the list. The whole list is rebuilt, and the new
// value is used at the next open().
void Query::setParam(const std::string& name, Value value) {
  std::vector<std::pair<std::string, Value>> items = params_.items();
  bool found = false;
  for (auto& [n, v] : items) {
    if (core::equalsIgnoreCase(n, name)) {
      v = value;
      found = true;
    }
  }
  if (!found) items.emplace_back(name, std::move(value));
  Params p;
  for (auto& [n, v] : items) p.add(n, v);
  params_ = std::move(p);
}

// A rowset size of 0 or less becomes 10000; a `maxRecords` of 0 or less sets no limit.
void Query::setFetchMode(FetchMode mode, int rowsetSize, int maxRecords) {
  mode_ = mode;
  rowsetSize_ = rowsetSize > 0 ? rowsetSize : 10000;
  maxRecords_ = maxRecords;
}

void Query::close() {
  cursor_.reset();
  Dataset::close();
}

void Query::open() {
  if (active()) close();
  if (sql_.empty()) throw DbError(DbErrorKind::Other, 0, (name.empty() ? "Consulta" : name) + ": sem instrução SQL.");
  // Must run before the parameters are copied to the statement below, or the detail would be read
  // with the previous master row's values.
  if (master_) bindMaster();
  // Kept in a local until execute() succeeds, so a failure to prepare or execute leaves the query
  // closed and without a cursor.
  auto cur = std::make_unique<Cursor>();
  cur->transaction = std::make_unique<Transaction>(*connection_, Transaction::Mode::ReadOnly);
  cur->statement = std::make_unique<Statement>(*cur->transaction, sql_);
  // Only the parameters the statement has; master-detail may carry more.
  for (const auto& [n, v] : params_.items()) {
    for (const std::string& have : cur->statement->paramNames())
      if (core::equalsIgnoreCase(have, n)) cur->statement->set(have, v);
  }
  cur->statement->execute();
  resetRows(cur->statement->columns());
  cursor_ = std::move(cur);
  beginLoad();
  switch (mode_) {
    case FetchMode::All:
    case FetchMode::ExactRecsMax:
      loadFromCursor(-1);
      break;
    case FetchMode::OnDemand:
      loadFromCursor(rowsetSize_);
      break;
    // No row is read yet; fetchNext() brings them in.
    case FetchMode::Manual:
      break;
  }
  endLoad();
  setActiveBrowse();
  if (afterOpen) afterOpen(*this);
}

// Appends up to `limit` rows, or all that remain when it is negative. Callers run endLoad()
// afterwards.
void Query::loadFromCursor(int limit) {
  if (!cursor_ || cursor_->done) return;
  Statement& st = *cursor_->statement;
  int n = static_cast<int>(st.columns().size());
  std::vector<Value> values(static_cast<std::size_t>(n));
  int loaded = 0;
  int total = recordCount();
  while (limit < 0 || loaded < limit) {
    if (!st.fetch()) {
      cursor_->done = true;
      break;
    }
    // Checked before the row is loaded: with a maximum of 100, the 101st row gives 0 + 100 + 1 >
    // 100 and throws. The cursor is dropped first, so nothing stays open on the server.
    if (mode_ == FetchMode::ExactRecsMax && maxRecords_ > 0 && total + loaded + 1 > maxRecords_) {
      cursor_.reset();
      throw DbError(DbErrorKind::Other, 0,
                    "A consulta retornou mais registros que o máximo de " + std::to_string(maxRecords_) + ".");
    }
    for (int c = 0; c < n; ++c) values[static_cast<std::size_t>(c)] = st.value(c);
    loadRow(values);
    ++loaded;
  }
  if (cursor_->done) {
    // The statement is freed before its transaction ends. `cursor_` itself stays, with `done` set,
    // so later fetches return at once.
    cursor_->statement.reset();
    cursor_->transaction->commit();
  }
}

bool Query::fetchMore() {
  // The end is noticed only by a fetch that finds no row: with exactly 10000 rows and that rowset
  // size, the first load leaves `done` false and the next call here returns false.
  if (mode_ != FetchMode::OnDemand || !cursor_ || cursor_->done) return false;
  int before = static_cast<int>(store_->rows.size());
  loadFromCursor(rowsetSize_);
  endLoad();
  bool more = static_cast<int>(store_->rows.size()) > before;
  if (more) notifyChanged();
  return more;
}

bool Query::fetchNext(int rows) {
  if (!cursor_ || cursor_->done) return false;
  int before = static_cast<int>(store_->rows.size());
  loadFromCursor(rows);
  endLoad();
  // After a manual open there was no row to stand on, so the first batch also sets the position.
  if (before == 0 && !store_->rows.empty()) first();
  bool more = static_cast<int>(store_->rows.size()) > before;
  if (more) notifyChanged();
  return more;
}

bool Query::allFetched() const { return !cursor_ || cursor_->done; }

// Reopens the query and returns to the same record, by key when the update table's key is among
// the fields, else by row number.
void Query::refresh() {
  if (!active()) {
    open();
    return;
  }
  // Posts first, because reopening discards the loaded rows along with an edit in progress.
  if (editing()) post();
  std::vector<std::string> keys = updateTable_.empty() ? std::vector<std::string>{} : keyFields();
  std::vector<Value> keyValues;
  std::string keyList;
  for (const std::string& k : keys) {
    if (!hasField(k)) {
      // Part of a composite key could find another record, so a single missing field gives up the
      // search by key.
      keyValues.clear();
      break;
    }
    keyValues.push_back(field(k).value());
    keyList += (keyList.empty() ? "" : ";") + k;
  }
  int rec = recNo();
  bool hadRow = rec > 0;
  open();
  if (!hadRow) return;
  if (!keyValues.empty() && locate(keyList, keyValues)) return;
  // Reached without a usable key or when the record is gone; with fewer rows than before, the
  // position open() left is kept.
  if (rec <= recordCount()) setRecNo(rec);
}

// ---------------------------------------------------------------- updates

void Query::setUpdateTable(std::string table, std::string keyFields) {
  // The table and key names are joined into SQL text later, where they cannot be parameters, so
  // each is checked as an identifier here.
  core::checkSqlIdentifier(table);
  updateTable_ = std::move(table);
  keyFields_.clear();
  for (const std::string& k : core::split(keyFields, ';')) {
    std::string t = core::trimBlanks(k);
    if (t.empty()) continue;
    core::checkSqlIdentifier(t);
    keyFields_.push_back(t);
  }
}

// Without keys given in setUpdateTable(), reads the primary key from the system tables once and
// keeps it for later calls.
std::vector<std::string> Query::keyFields() {
  if (!keyFields_.empty() || updateTable_.empty()) return keyFields_;
  Transaction tr(*connection_, Transaction::Mode::ReadOnly);
  Statement st(tr,
               "select s.rdb$field_name from rdb$relation_constraints c "
               "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
               "where c.rdb$relation_name = :t and c.rdb$constraint_type = 'PRIMARY KEY' "
               "order by s.rdb$field_position");
  // Firebird stores unquoted names in upper case and pads them with blanks, hence the upper-casing
  // here and the trimming below.
  st.set("t", core::upperAscii(updateTable_));
  st.execute();
  while (st.fetch()) keyFields_.push_back(core::lowerAscii(core::trimRight(st.asString(0))));
  tr.commit();
  if (keyFields_.empty())
    throw DbError(DbErrorKind::Other, 0, "A tabela " + updateTable_ + " não tem chave primária para gravação.");
  return keyFields_;
}

namespace {

// The column a field is written to, or empty when it does not belong to the table.
std::string columnOf(const FieldDef& d, const std::string& table, bool anyRelation) {
  if (d.kind != FieldKind::Data) return {};
  // With table information known, a joined table's columns are left out and an alias is written
  // under its real column name; without it, the field's own name is taken as the column.
  if (anyRelation) {
    if (!core::equalsIgnoreCase(d.relation, table) || d.origin.empty()) return {};
    return core::lowerAscii(d.origin);
  }
  return core::isSqlIdentifier(d.name) ? core::lowerAscii(d.name) : std::string();
}

}  // namespace

// Writes one pending change in the caller's transaction and returns 1, or 0 when there is nothing
// to write. It does not commit.
int Query::applyChange(Transaction& tr, const PendingChange& ch) {
  if (updateTable_.empty())
    throw DbError(DbErrorKind::Other, 0, (name.empty() ? "Consulta" : name) + ": sem tabela de gravação.");
  const std::vector<FieldDef>& defs = fieldDefs();
  bool anyRelation = false;
  for (const FieldDef& d : defs)
    if (!d.relation.empty()) anyRelation = true;
  std::vector<std::string> cols(defs.size());
  for (std::size_t i = 0; i < defs.size(); ++i) cols[i] = columnOf(defs[i], updateTable_, anyRelation);
  std::vector<std::string> keys = keyFields();
  auto keyIndex = [&](const std::string& k) {
    for (std::size_t i = 0; i < defs.size(); ++i)
      if (core::equalsIgnoreCase(cols[i], k)) return static_cast<int>(i);
    throw DbError(DbErrorKind::Other, 0, "A chave " + k + " não está entre os campos da consulta.");
  };
  Params p;
  std::string sql;
  if (ch.status == RowStatus::Inserted) {
    std::string names, marks;
    for (std::size_t i = 0; i < defs.size(); ++i) {
      // NULLs are left out of the insert, so the column's default in the database applies.
      if (cols[i].empty() || core::isNull(ch.current[i])) continue;
      names += (names.empty() ? "" : ",") + cols[i];
      marks += (marks.empty() ? ":" : ",:") + cols[i];
      p.add(cols[i], ch.current[i]);
    }
    if (names.empty()) return 0;
    sql = "insert into " + updateTable_ + " (" + names + ") values (" + marks + ")";
  } else {
    std::string where;
    for (const std::string& k : keys) {
      int ki = keyIndex(k);
      where += (where.empty() ? " where " : " and ") + k + " = :old_" + k;
      // The row is found by its original key, under a separate parameter name, so the key itself
      // can change: from 5 to 7 it runs "set cd = :cd where cd = :old_cd" with 7 and 5.
      p.add("old_" + k, ch.original[static_cast<std::size_t>(ki)]);
    }
    if (ch.status == RowStatus::Modified) {
      std::string set;
      for (std::size_t i = 0; i < defs.size(); ++i) {
        // Only changed columns are written, so another user's change to a different column of the
        // row is not overwritten.
        if (cols[i].empty() || ch.current[i] == ch.original[i]) continue;
        set += (set.empty() ? "" : ",") + cols[i] + " = :" + cols[i];
        p.add(cols[i], ch.current[i]);
      }
      if (set.empty()) return 0;
      sql = "update " + updateTable_ + " set " + set + where;
    } else {
      sql = "delete from " + updateTable_ + where;
    }
  }
  Statement st(tr, sql);
  st.setAll(p);
  std::int64_t n = st.execute();
  // No row matched means the record is gone or its key has changed. It is reported as a
  // LockConflict, so isConflict() is true for it as for a real lock.
  if (ch.status != RowStatus::Inserted && n != 1)
    throw DbError(DbErrorKind::LockConflict, 0,
                  "O registro da tabela " + updateTable_ + " foi alterado ou excluído por outro usuário.");
  return 1;
}

void Query::writeThrough(RowStatus kind, const std::vector<Value>& current, const std::vector<Value>& original) {
  if (updateTable_.empty()) return;  // a query without update table only edits its rows in memory
  Transaction tr(*connection_);
  // Runs in the same transaction and before the row's own statement, so whatever it writes is
  // committed together with the row.
  if (beforeWriteThrough) beforeWriteThrough(tr, kind);
  applyChange(tr, PendingChange{kind, current, original});
  tr.commit();
}

int Query::applyInsertsUpdates(Transaction& tr) {
  int n = 0;
  for (const PendingChange& ch : pendingChanges())
    if (ch.status != RowStatus::Deleted) n += applyChange(tr, ch);
  return n;
}

int Query::applyDeletes(Transaction& tr) {
  int n = 0;
  for (const PendingChange& ch : pendingChanges())
    if (ch.status == RowStatus::Deleted) n += applyChange(tr, ch);
  return n;
}

int Query::applyUpdates() { return db::applyUpdates(*connection_, {this}); }

int applyUpdates(Connection& connection, const std::vector<Query*>& datasets) {
  return applyUpdates(connection, datasets, {});
}

// Saves several queries in one transaction. List masters before their details: inserts and updates
// follow the list, and deletes run through it backwards, so a detail's rows go before the master
// row they refer to.
int applyUpdates(Connection& connection, const std::vector<Query*>& datasets,
                 const std::function<void(Transaction&)>& tambem) {
  for (Query* q : datasets)
    if (q->editing()) q->post();
  Transaction tr(connection);
  int n = 0;
  for (Query* q : datasets) n += q->applyInsertsUpdates(tr);
  for (auto it = datasets.rbegin(); it != datasets.rend(); ++it) n += (*it)->applyDeletes(tr);
  if (tambem) tambem(tr);
  tr.commit();
  // Only after the commit: if a write fails, the changes stay pending and can be applied again.
  for (Query* q : datasets) q->commitUpdates();
  return n;
}

// ---------------------------------------------------------------- master-detail

void Query::setMaster(Dataset* master, std::vector<std::pair<std::string, std::string>> paramToField) {
  // Drops the previous master's listener first, or this query would go on reopening with it. A
  // null master just detaches.
  if (master_ && masterListener_) master_->removeListener(masterListener_);
  master_ = master;
  masterMap_ = std::move(paramToField);
  masterListener_ = 0;
  if (!master_) return;
  Listener l;
  l.afterScroll = [this] { masterChanged(); };
  // Holds the master on its row while the detail has unsaved changes, since moving would reopen
  // the detail and lose them.
  l.canScroll = [this] { return !hasPendingChanges() && !editing(); };
  masterListener_ = master_->addListener(std::move(l));
}

void Query::bindMaster() {
  ParsedSql parsed = parseNamedParams(sql_);
  for (const std::string& p : parsed.markers) {
    std::string fieldName = p;
    // A parameter without a mapping takes the master field of its own name; if the master has no
    // such field, the value given by setParam() stays.
    for (const auto& [param, f] : masterMap_)
      if (core::equalsIgnoreCase(param, p)) fieldName = f;
    int idx = master_->fieldIndex(fieldName);
    if (idx < 0) continue;
    // A master without a current row gives NULL, so a condition such as "id = :id" finds no detail
    // rows. A first row still being inserted counts as a row.
    bool hasRow = master_->active() && (master_->recordCount() > 0 || master_->editing());
    setParam(p, hasRow ? master_->field(idx).value() : Value(core::Null{}));
  }
}

void Query::masterChanged() {
  if (!active()) return;
  // open() closes the old rows and binds the new master values itself; a closed detail stays
  // closed.
  open();
}

}  // namespace orvane::platform::db
