#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace orvane::platform::db {

// How a query brings its rows: on explicit request, in rowsets as the cursor
// moves, everything at open (the default), or everything but failing when
// there are more rows than the maximum.
enum class FetchMode { Manual, OnDemand, All, ExactRecsMax };

// A dataset filled by a SELECT on the company database. Reads run in a READ
// COMMITTED READ ONLY transaction that ends when the rows are fetched. With an
// update table the rows can be edited: posts write through at once, or, with
// cached updates, are kept until applyUpdates.
class Query : public Dataset {
 public:
  explicit Query(Connection& connection);
  ~Query() override;

  Connection& connection() { return *connection_; }
  void setConnection(Connection& connection) { connection_ = &connection; }

  void setSql(std::string sql);
  const std::string& sql() const { return sql_; }
  Params& params() { return params_; }
  void setParam(const std::string& name, Value value);
  void clearParams() { params_ = {}; }

  void setFetchMode(FetchMode mode, int rowsetSize = 10000, int maxRecords = 0);
  FetchMode fetchMode() const { return mode_; }
  int rowsetSize() const { return rowsetSize_; }

  // The statement's columns become the fields; calculated fields declared
  // before (defineFields with FieldKind::Calculated) stay after them.
  void open();
  void open(std::string sql) {
    setSql(std::move(sql));
    open();
  }
  void close() override;
  // Runs the statement again and returns to the row with the same key (or the
  // same position when there is no key).
  void refresh();
  // Fetches up to `rows` further rows (Manual mode); false when none came.
  bool fetchNext(int rows);
  bool allFetched() const;

  // Editing: the table the rows are written to, and its key columns (";"-
  // separated; empty = the table's primary key read from the catalogue).
  void setUpdateTable(std::string table, std::string keyFields = {});
  const std::string& updateTable() const { return updateTable_; }
  std::vector<std::string> keyFields();
  // Writes every pending change in its own transaction; on failure nothing is
  // written and every change stays pending. Returns the number of rows written.
  int applyUpdates();
  // Writes the pending changes inside the caller's transaction (no commit, the
  // log stays until commitUpdates): inserts and updates, then deletes.
  int applyInsertsUpdates(Transaction& transaction);
  int applyDeletes(Transaction& transaction);

  // Work that belongs with a row written at once (no cached updates): runs in
  // the transaction of that write, before the row's own statement, so both are
  // written or neither is.
  std::function<void(Transaction&, RowStatus)> beforeWriteThrough;

  // Master-detail: the parameters of this query take the values of the
  // master's fields of the same names (or of the mapped fields), and the query
  // re-opens when the master's current row changes.
  void setMaster(Dataset* master, std::vector<std::pair<std::string, std::string>> paramToField = {});

 protected:
  void writeThrough(RowStatus kind, const std::vector<Value>& current, const std::vector<Value>& original) override;
  bool fetchMore() override;

 private:
  struct Cursor;
  void loadFromCursor(int limit);
  void bindMaster();
  void masterChanged();
  int applyChange(Transaction& tr, const PendingChange& change);

  Connection* connection_;
  std::string sql_;
  Params params_;
  FetchMode mode_ = FetchMode::All;
  int rowsetSize_ = 10000;
  int maxRecords_ = 0;
  std::unique_ptr<Cursor> cursor_;
  std::string updateTable_;
  std::vector<std::string> keyFields_;
  Dataset* master_ = nullptr;
  int masterListener_ = 0;
  std::vector<std::pair<std::string, std::string>> masterMap_;
};

// Applies the cached updates of several queries of one form together, in one
// transaction of the connection: inserts and updates from the first (master)
// to the last (deepest detail), then deletes from the last to the first. A
// failure rolls everything back and leaves every change pending; success
// commits and clears every change log.
int applyUpdates(Connection& connection, const std::vector<Query*>& datasets);
// The same, with `tambem` run in the transaction after the rows, before the
// commit: what it writes commits or rolls back with them.
int applyUpdates(Connection& connection, const std::vector<Query*>& datasets,
                 const std::function<void(Transaction&)>& tambem);

}  // namespace orvane::platform::db
