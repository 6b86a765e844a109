#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"
#include "platform/db/errors.h"
#include "platform/db/fielddef.h"

namespace orvane::platform::db {

using core::Value;

// Named statement parameters (":cdempresa"), bound typed.
class Params {
 public:
  Params() = default;
  Params(std::initializer_list<std::pair<std::string, Value>> init) : items_(init) {}
  Params& add(std::string name, Value value) {
    items_.emplace_back(std::move(name), std::move(value));
    return *this;
  }
  const std::vector<std::pair<std::string, Value>>& items() const { return items_; }
  bool empty() const { return items_.empty(); }

 private:
  std::vector<std::pair<std::string, Value>> items_;
};

struct ConnectionSettings {
  // A file path (embedded engine), or "host:path" / "host/port:path" (server).
  std::string database;
  bool embedded = true;
  std::string user = "SYSDBA";
  std::string password;
  std::string role;
  int lockTimeoutSeconds = 10;
  // The embedded engine's page cache for the database, in pages, when this
  // attachment is the process's first to it; 0: the engine's default. A
  // server keeps its own.
  int cachePages = 0;
  // Texts of columns declared without a character set (NONE), as databases of
  // older programs keep them: read as Windows-1252 unless they are valid UTF-8.
  bool noneAsWin1252 = false;
  // Attach without running the database's own triggers (ON CONNECT and the
  // transaction ones): a database of another program may refuse or change an
  // attachment in ways of its own. Only its owner or an administrator may ask it.
  bool noDbTriggers = false;
};

// Splits "host:path" or "host/port:path"; a plain path (also "C:\...") has no host.
struct DatabaseLocation {
  std::string host;
  std::string port;
  std::string path;
};
DatabaseLocation parseDatabaseLocation(const std::string& database);

class Transaction;

// One attachment to a Firebird database, embedded or through a server. A call
// that fails because the attachment is gone (the server stopped, the network
// dropped, the engine shut down) raises a DbError of kind ConnectionLost,
// whether it starts a transaction, prepares, executes, fetches, reads a blob
// or commits.
class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void open(const ConnectionSettings& settings);
  // Detaches. Transactions still alive are rolled back and their statements
  // freed: using them afterwards raises a ConnectionLost error.
  void close();
  bool isOpen() const;
  // True when the attachment is open and the database answers (a round trip).
  bool alive() const;
  const ConnectionSettings& settings() const;
  // Drops the attachment (a dead one too), with its transactions and their
  // statements as close() does, and opens a new one with the same settings.
  // When the new one cannot be opened the connection stays closed and keeps
  // its settings for another try.
  void reconnect();

  // Creates a new embedded database file: page size 16384, UTF8, dialect 3.
  // Refuses a path that exists. `forcedWrites` off is only for test templates.
  static void createDatabase(const ConnectionSettings& settings, bool forcedWrites = true);
  // Switches forced writes (every page written through to the disk at commit)
  // of an existing database on or off; the user must own the database.
  static void setForcedWrites(const ConnectionSettings& settings, bool forcedWrites);

  // One statement in its own read-write transaction, committed; rows affected.
  std::int64_t execute(std::string_view sql, const Params& params = {});
  // First column of the first row in a read-only transaction; Null when no row.
  Value scalar(std::string_view sql, const Params& params = {});
  // How many statements were executed on this connection so far (a query's
  // opening counts, its fetches do not): what a write costs in round trips.
  std::uint64_t statementsExecuted() const;

  struct Impl;
  Impl& impl() { return *d_; }

 private:
  std::unique_ptr<Impl> d_;
};

// A transaction as an RAII object: rolled back when destroyed while active.
// Writes run READ COMMITTED with WAIT and the connection's lock timeout; reads
// READ COMMITTED READ ONLY. ReadWriteNoWait writes without waiting: a row another
// transaction holds is a LockConflict (or UniqueViolation) at once.
class Transaction {
 public:
  enum class Mode { ReadOnly, ReadWrite, ReadWriteNoWait };
  explicit Transaction(Connection& connection, Mode mode = Mode::ReadWrite);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Commits, then runs the actions given to afterCommit in their order; an action's
  // exception reaches the caller with the work already committed.
  void commit();
  // Rolls back; the actions given to afterCommit are dropped.
  void rollback();
  bool active() const;
  Mode mode() const { return mode_; }
  // What must happen only once this transaction's work is stored (a mail about a
  // change, which reads the change as stored): run by commit, dropped by a
  // rollback or by the transaction ending without a commit.
  void afterCommit(std::function<void()> action) { afterCommit_.push_back(std::move(action)); }
  Connection& connection() { return connection_; }

  std::int64_t execute(std::string_view sql, const Params& params = {});
  Value scalar(std::string_view sql, const Params& params = {});

  struct Impl;
  Impl& impl() { return *d_; }

 private:
  Connection& connection_;
  Mode mode_;
  std::unique_ptr<Impl> d_;
  std::vector<std::function<void()>> afterCommit_;
};

// A prepared statement with named parameters (":name"; a name may appear more
// than once). SELECT and EXECUTE PROCEDURE / RETURNING statements give rows.
class Statement {
 public:
  Statement(Transaction& transaction, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  const std::string& sql() const;
  // Distinct parameter names in order of first appearance (as written).
  const std::vector<std::string>& paramNames() const;
  // Input description of each distinct parameter, as the server describes it.
  const std::vector<FieldDef>& paramDefs() const;
  void set(std::string_view name, const Value& value);
  void set(std::size_t index, const Value& value);
  void setAll(const Params& params);
  void clearParams();
  // Checks that a value can be bound (type, range, length: a DbError names the
  // parameter) without binding it and without creating blobs.
  void validate(std::size_t index, const Value& value);

  // Executes. For a statement with a cursor the cursor opens and rows are read
  // with fetch(); for a singleton (RETURNING, EXECUTE PROCEDURE) the row is
  // current at once. Returns the rows affected (0 for a cursor).
  std::int64_t execute();
  // The same without asking for the rows affected: over a server that is an
  // info request, one more round trip.
  void executeUncounted();
  bool hasCursor() const;
  bool fetch();
  void closeCursor();

  // Output columns and the current row.
  const std::vector<FieldDef>& columns() const;
  int columnIndex(std::string_view name) const;  // case-insensitive, -1 when absent
  bool isNull(int column) const;
  Value value(int column) const;
  std::int64_t asInt64(int column) const;
  double asDouble(int column) const;
  std::string asString(int column) const;
  // Raw output buffer of the current row (the server's message layout).
  const unsigned char* rowBuffer() const;

  struct Impl;
  Impl& impl() { return *d_; }

 private:
  void run();
  std::unique_ptr<Impl> d_;
};

// Ends the client library's threads; call once before the process exits.
void shutdown();

}  // namespace orvane::platform::db
