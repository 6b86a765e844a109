#pragma once
// Internal to platform_db: the Firebird objects behind Connection, Transaction
// and Statement. Includes the client library's header; never include it from a
// public header.
#include <firebird/Interface.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/sqltext.h"

namespace orvane::platform::db::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();

// A status wrapper that turns errors into DbError.
class Status {
 public:
  Status();
  ~Status();
  Firebird::CheckStatusWrapper* operator&() { return &wrapper_; }
  // Throws DbError when the last call failed; `context` is prefixed to the message.
  void check(const char* context = nullptr);
  bool failed() const { return (wrapper_.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
  void clear() { wrapper_.init(); }

 private:
  Firebird::IStatus* status_;
  Firebird::CheckStatusWrapper wrapper_;
};

[[noreturn]] void throwFrom(Firebird::IStatus* status, const char* context);
DbError errorFrom(Firebird::IStatus* status, const char* context);
DbErrorKind kindOf(const intptr_t* errors);

// One column or parameter slot of a message.
struct Slot {
  unsigned type = 0;     // SQL_* without the nullable bit
  int subType = 0;
  int scale = 0;
  unsigned length = 0;   // bytes
  unsigned charSet = 0;
  unsigned offset = 0;
  unsigned nullOffset = 0;
};

std::vector<Slot> slotsOf(Firebird::IMessageMetadata* meta);
FieldDef fieldDefOf(Firebird::IMessageMetadata* meta, unsigned index, const Slot& slot);
unsigned bytesPerChar(unsigned charSet);

// Days between 17/11/1858 (Firebird's day zero) and 30/12/1899.
constexpr int kIscDateOffset = 15018;

}  // namespace orvane::platform::db::fb

namespace orvane::platform::db {

struct Connection::Impl {
  ConnectionSettings settings;
  Firebird::IAttachment* attachment = nullptr;
  // Statements executed (each one a round trip to the server).
  std::atomic<std::uint64_t> executions{0};
  // The transactions alive on this connection: when the attachment goes
  // (closed, or replaced by a reconnect) they go with it.
  std::vector<Transaction::Impl*> transactions;
  // Queries and writes prepared on this attachment and idle again, by their
  // text, the most recently used last: a statement run again skips its
  // preparation (an array write's blocks too, the dearest to prepare). They
  // are freed when the attachment goes and before any connection of the
  // process runs DDL (a prepared statement keeps the old format and holds its
  // tables against DDL). A connection of another thread may free them.
  std::mutex preparedLock;
  std::vector<std::unique_ptr<Statement::Impl>> prepared;
  std::unique_ptr<Statement::Impl> takePrepared(std::string_view sql);
  void keepPrepared(std::unique_ptr<Statement::Impl> statement);
  void dropPrepared();
  // Frees the idle prepared statements of every connection of the process.
  static void dropPreparedEverywhere();
  Impl();
  ~Impl();
  // Abandons every transaction, then detaches (or drops a dead attachment).
  void detach();
  // True when the attachment answers a round trip.
  bool answers() const;
  // Throws the failure in `status`. An error of no known kind on an attachment
  // that no longer answers is a lost connection: after a network failure the
  // client reports "invalid database handle" and the like instead.
  [[noreturn]] void fail(Firebird::IStatus* status, const char* context = nullptr) const;
  void check(fb::Status& status, const char* context = nullptr) const {
    if (status.failed()) fail(&status, context);
  }
};

struct Transaction::Impl {
  Connection::Impl* connection = nullptr;
  Firebird::ITransaction* transaction = nullptr;
  // Statements prepared in this transaction: their cursors are closed before
  // the transaction ends (a cursor must never outlive its transaction).
  std::vector<Statement::Impl*> statements;
  // Set when the connection's attachment went while the transaction lived:
  // its work was rolled back and nothing of it can be used any more.
  bool abandoned = false;
  ~Impl();
  void closeCursors();
  // Frees the statements and rolls the transaction back, errors ignored.
  void abandon();
  // Throws the lost-connection error when the transaction was abandoned.
  void checkUsable() const;
};

struct Statement::Impl {
  Transaction::Impl* transaction = nullptr;
  Firebird::IStatement* statement = nullptr;
  Firebird::IMessageMetadata* inMeta = nullptr;
  Firebird::IMessageMetadata* outMeta = nullptr;
  Firebird::IResultSet* cursor = nullptr;
  std::string sql;
  ParsedSql parsed;
  unsigned type = 0;
  std::vector<std::string> names;                 // distinct parameter names
  std::vector<std::vector<unsigned>> markersOf;   // marker indexes of each name
  std::vector<FieldDef> paramDefs;
  std::vector<fb::Slot> inSlots, outSlots;
  std::vector<FieldDef> columns;
  // Where the next column-name lookup starts: a record reading its columns in
  // the table's order finds each one at the first try.
  std::size_t nextLookup = 0;
  std::vector<unsigned char> inBuf, outBuf;
  bool rowCurrent = false;
  bool abandoned = false;  // its attachment went (see Transaction::Impl::abandoned)

  ~Impl();
  void closeCursor();
  void freeStatement();
  // Closes the cursor and frees the prepared statement (its attachment is going).
  void abandon();
  // Throws the lost-connection error when the statement was abandoned.
  void checkUsable() const;
  // Throws the failure in `status` as its connection tells it (Connection::Impl::fail).
  [[noreturn]] void fail(Firebird::IStatus* status, const char* context = nullptr) const;
  void setMarker(unsigned marker, const Value& value, bool checkOnly = false);
  Value read(int column) const;
  std::string readBlob(const ISC_QUAD& id) const;
  ISC_QUAD writeBlob(const std::string& bytes, int subType);
};

}  // namespace orvane::platform::db
