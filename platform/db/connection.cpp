/*
 * Runs SQL on Firebird through its object interface, converting between Value and Firebird's
 * message buffers. A connection lists its transactions and a transaction its statements, so that
 * closing can end them in order before the attachment goes. A statement's parameters are written
 * to an input buffer, then it is executed or opens a cursor, and rows are decoded from an output
 * buffer. Finished queries and writes return to a cache per connection, looked up by SQL text,
 * which DDL empties through a process-wide registry. Firebird failures become a DbError whose kind
 * separates conflicts, broken keys and lost connections.
 */
#include "platform/db/connection.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <unordered_map>

#include "core/text.h"
#include "platform/db/fbimpl.h"
#include "platform/db/locktimeout.h"

using namespace Firebird;

namespace orvane::platform::db {
namespace fb {

// Fetched on first use. A function-local static is initialised once even when several threads
// arrive together, which util() and provider() rely on as well.
IMaster* master() {
  static IMaster* m = fb_get_master_interface();
  return m;
}

IUtil* util() {
  static IUtil* u = master()->getUtilInterface();
  return u;
}

namespace {
IProvider* provider() {
  static IProvider* p = master()->getDispatcher();
  return p;
}
}  // namespace

Status::Status() : status_(master()->getStatus()), wrapper_(status_) {}
Status::~Status() { status_->dispose(); }

void Status::check(const char* context) {
  if (failed()) throwFrom(&wrapper_, context);
}

// Walks the tagged entries of a status vector: a counted string takes three slots (tag, length,
// pointer), the others two. The first recognised code decides, wherever it stands, so an unknown
// leading code followed by isc_lock_timeout still gives LockConflict.
DbErrorKind kindOf(const intptr_t* e) {
  for (const intptr_t* p = e; p && *p != isc_arg_end;) {
    intptr_t arg = *p;
    if (arg == isc_arg_gds) {
      long code = static_cast<long>(p[1]);
      switch (code) {
        case isc_lock_conflict: case isc_deadlock: case isc_update_conflict: case isc_lock_timeout:
        // An update that waited for a row another transaction then changed and
        // committed can end with "no current record for fetch operation": the
        // row moved under it, as in an update conflict, and running the work
        // again on the committed row is the answer.
        case isc_no_cur_rec:
          return DbErrorKind::LockConflict;
        case isc_unique_key_violation: case isc_no_dup:
          return DbErrorKind::UniqueViolation;
        case isc_foreign_key:
          return DbErrorKind::ForeignKey;
        case isc_string_truncation: case isc_trunc_limits:
          return DbErrorKind::Truncation;
        case isc_network_error: case isc_net_read_err: case isc_net_write_err: case isc_lost_db_connection:
        case isc_att_shutdown: case isc_shutdown: case isc_conn_lost: case isc_net_connect_err:
          return DbErrorKind::ConnectionLost;
        default: break;
      }
      p += 2;
    } else if (arg == isc_arg_cstring) {
      p += 3;
    } else {
      p += 2;
    }
  }
  return DbErrorKind::Other;
}

// The code is the first one in the vector, while the kind may come from a later entry. A vector
// that does not begin with a gds entry gives code 0.
DbError errorFrom(IStatus* status, const char* context) {
  const intptr_t* errors = status->getErrors();
  long code = (errors && errors[0] == isc_arg_gds) ? static_cast<long>(errors[1]) : 0;
  char buf[2048];
  unsigned n = util()->formatStatus(buf, sizeof buf - 1, status);
  // The length is capped at the room in buf, so the string cannot read past it.
  std::string msg(buf, std::min<unsigned>(n, sizeof buf - 1));
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
  if (context && *context) msg = std::string(context) + ": " + msg;
  return DbError(kindOf(errors), code, core::decodeLegacyText(msg));
}

void throwFrom(IStatus* status, const char* context) { throw errorFrom(status, context); }

// The low byte of the id is the character set and the high byte the collation, hence the mask.
// Metadata lengths are in bytes: a VARCHAR(10) in UTF8 has length 40, which divided by 4 gives its
// 10 characters.
unsigned bytesPerChar(unsigned charSet) {
  switch (charSet & 0xFF) {
    case 4: return 4;   // UTF8
    case 3: return 3;   // UNICODE_FSS
    default: return 1;
  }
}

// The offsets hold for this metadata alone; a rebuilt message needs its slots read again. Null
// metadata gives an empty list.
std::vector<Slot> slotsOf(IMessageMetadata* meta) {
  std::vector<Slot> slots;
  if (!meta) return slots;
  Status st;
  unsigned count = meta->getCount(&st);
  st.check();
  slots.resize(count);
  for (unsigned i = 0; i < count; ++i) {
    Slot& s = slots[i];
    // Firebird keeps the nullable mark in the lowest bit of the type. Clearing it lets the type be
    // compared with the SQL_ constants.
    s.type = meta->getType(&st, i) & ~1u;
    s.subType = meta->getSubType(&st, i);
    s.scale = meta->getScale(&st, i);
    s.length = meta->getLength(&st, i);
    s.charSet = meta->getCharSet(&st, i);
    s.offset = meta->getOffset(&st, i);
    s.nullOffset = meta->getNullOffset(&st, i);
    st.check();
  }
  return slots;
}

FieldDef fieldDefOf(IMessageMetadata* meta, unsigned i, const Slot& s) {
  Status st;
  FieldDef f;
  const char* alias = meta->getAlias(&st, i);
  const char* field = meta->getField(&st, i);
  const char* rel = meta->getRelation(&st, i);
  f.required = !meta->isNullable(&st, i);
  st.check();
  // The alias wins over the column's own name; an expression with neither gets an empty name.
  f.name = core::trimRight(alias && *alias ? alias : (field ? field : ""));
  f.origin = core::trimRight(field ? field : "");
  f.relation = core::trimRight(rel ? rel : "");
  switch (s.type) {
    case SQL_SHORT: case SQL_LONG: case SQL_INT64:
      // A negative scale marks a NUMERIC or DECIMAL stored in an integer: scale -2 becomes Numeric
      // with 2 decimals, scale 0 the plain integer type.
      if (s.scale < 0) {
        f.type = FieldType::Numeric;
        f.scale = -s.scale;
      } else {
        f.type = s.type == SQL_SHORT ? FieldType::SmallInt : s.type == SQL_LONG ? FieldType::Integer : FieldType::BigInt;
      }
      break;
    case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT: f.type = FieldType::Double; break;
    case SQL_TEXT: f.type = FieldType::Text; f.fixedChar = true; f.size = static_cast<int>(s.length / bytesPerChar(s.charSet)); break;
    case SQL_VARYING: f.type = FieldType::Text; f.size = static_cast<int>(s.length / bytesPerChar(s.charSet)); break;
    case SQL_TYPE_DATE: f.type = FieldType::Date; break;
    case SQL_TYPE_TIME: f.type = FieldType::Time; break;
    case SQL_TIMESTAMP: f.type = FieldType::Timestamp; break;
    case SQL_BOOLEAN: f.type = FieldType::Boolean; break;
    case SQL_BLOB: f.type = s.subType == 1 ? FieldType::TextBlob : FieldType::Blob; break;
    default: f.type = FieldType::Text; break;
  }
  return f;
}

}  // namespace fb

// ---------------------------------------------------------------- locations

DatabaseLocation parseDatabaseLocation(const std::string& database) {
  // Splits at the first colon: "srv/3051:C:\d\a.fdb" gives host srv, port 3051 and path
  // C:\d\a.fdb. A single character before the colon counts as a drive letter, so a one-letter host
  // name is not recognised.
  DatabaseLocation loc;
  std::size_t colon = database.find(':');
  // A drive letter ("C:\...") or no colon at all: a plain path.
  if (colon == std::string::npos || colon == 1 || colon == 0) {
    loc.path = database;
    return loc;
  }
  std::string host = database.substr(0, colon);
  loc.path = database.substr(colon + 1);
  std::size_t slash = host.find('/');
  if (slash != std::string::npos) {
    loc.port = host.substr(slash + 1);
    host = host.substr(0, slash);
  }
  loc.host = host;
  return loc;
}

// ---------------------------------------------------------------- connection

namespace {

std::string attachName(const ConnectionSettings& s) {
  if (s.embedded) return s.database;
  DatabaseLocation loc = parseDatabaseLocation(s.database);
  if (loc.host.empty()) return "127.0.0.1:" + s.database;  // a server path without host: local server
  return s.database;
}

// The caller owns the returned builder and must dispose() it once its buffer has been used.
IXpbBuilder* buildDpb(fb::Status& st, const ConnectionSettings& s) {
  IXpbBuilder* dpb = fb::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
  st.check();
  dpb->insertString(&st, isc_dpb_user_name, s.user.empty() ? "SYSDBA" : s.user.c_str());
  if (!s.password.empty()) dpb->insertString(&st, isc_dpb_password, s.password.c_str());
  if (!s.role.empty()) dpb->insertString(&st, isc_dpb_sql_role_name, s.role.c_str());
  // With a UTF8 connection the server converts text that has a character set; text stored under
  // NONE still arrives as raw bytes, which read() deals with.
  dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
  dpb->insertTag(&st, isc_dpb_utf8_filename);
  if (s.noDbTriggers) dpb->insertInt(&st, isc_dpb_no_db_triggers, 1);
  // Naming a single provider keeps an embedded open from falling back to a server, and the
  // reverse. Entries are separated by newlines, as in
  // "Providers=Engine12\nDefaultDbCachePages=2000".
  std::string config = s.embedded ? "Providers=Engine12" : "Providers=Remote";
  if (s.embedded && s.cachePages > 0) config += "\nDefaultDbCachePages=" + std::to_string(s.cachePages);
  dpb->insertString(&st, isc_dpb_config, config.c_str());
  st.check();
  return dpb;
}

std::string connectContext(const ConnectionSettings& s) {
  return (s.embedded ? "Banco de dados local " : "Banco de dados ") + s.database;
}

}  // namespace

namespace {
// Idle statements kept per connection; beyond this number keepPrepared drops the oldest.
constexpr std::size_t kPreparedKept = 48;
// Every connection of the process, for the DDL that frees their prepared statements.
std::mutex& registryLock() {
  static std::mutex m;
  return m;
}
std::vector<Connection::Impl*>& registry() {
  static std::vector<Connection::Impl*> v;
  return v;
}
}  // namespace

Connection::Impl::Impl() {
  std::lock_guard<std::mutex> g(registryLock());
  registry().push_back(this);
}

Connection::Impl::~Impl() {
  {
    // Leaves the registry before anything is torn down, so that dropPreparedEverywhere on another
    // thread cannot reach a half-destroyed object.
    std::lock_guard<std::mutex> g(registryLock());
    auto& v = registry();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  detach();
  // A transaction that outlives the connection loses its pointer, which its destructor tests
  // before touching the connection's list.
  for (Transaction::Impl* t : transactions) t->connection = nullptr;
}

// Compares the exact text, letter case and spaces included, newest first. The statement leaves the
// cache while in use, so two open statements with the same text do not share buffers or a cursor.
std::unique_ptr<Statement::Impl> Connection::Impl::takePrepared(std::string_view sql) {
  std::lock_guard<std::mutex> g(preparedLock);
  for (auto it = prepared.rbegin(); it != prepared.rend(); ++it) {
    if ((*it)->sql != sql) continue;
    std::unique_ptr<Statement::Impl> s = std::move(*it);
    // erase() needs a forward iterator, and std::next(it).base() is the one for the element that
    // `it` refers to.
    prepared.erase(std::next(it).base());
    return s;
  }
  return nullptr;
}

void Connection::Impl::keepPrepared(std::unique_ptr<Statement::Impl> statement) {
  // Declared outside the locked block, so the evicted statement is freed after the lock is
  // released and other users of the cache do not wait for that call to Firebird.
  std::unique_ptr<Statement::Impl> oldest;
  {
    std::lock_guard<std::mutex> g(preparedLock);
    // On a closed connection the statement is not stored, and is freed as the parameter goes out
    // of scope.
    if (!attachment) return;
    prepared.push_back(std::move(statement));
    if (prepared.size() <= kPreparedKept) return;
    oldest = std::move(prepared.front());
    prepared.erase(prepared.begin());
  }
}

void Connection::Impl::dropPrepared() {
  std::vector<std::unique_ptr<Statement::Impl>> gone;
  std::lock_guard<std::mutex> g(preparedLock);
  gone.swap(prepared);
  // Freed while the lock is still held: a thread detaching this connection has to wait in its own
  // dropPrepared, so the attachment does not go away under statements being freed here.
  gone.clear();
}

// The lock order is registryLock, then a connection's preparedLock. Code holding a preparedLock
// must not ask for registryLock, or two threads could block each other.
void Connection::Impl::dropPreparedEverywhere() {
  std::lock_guard<std::mutex> g(registryLock());
  for (Connection::Impl* c : registry()) c->dropPrepared();
}

void Connection::Impl::detach() {
  // Transactions and statements belong to the attachment: none of them may
  // outlive it (after a reconnect they would reach the new one).
  for (Transaction::Impl* t : transactions) t->abandon();
  dropPrepared();
  if (!attachment) return;
  fb::Status st;
  attachment->detach(&st);
  // A successful detach also releases the interface; after a failed one the reference is still
  // held and is released here. The pointer ends null either way, so a repeated detach finds no
  // attachment.
  if (st.failed()) {
    st.clear();
    attachment->release();
  }
  attachment = nullptr;
}

// Asks the attachment itself, a round trip when it is on a server. isOpen() by contrast tests the
// pointer and stays true after the link has dropped.
bool Connection::Impl::answers() const {
  if (!attachment) return false;
  fb::Status st;
  attachment->ping(&st);
  return !st.failed();
}

// Does not return. The ping is spent on errors of kind Other; when it fails, the kind becomes
// ConnectionLost while code and message are kept.
void Connection::Impl::fail(IStatus* status, const char* context) const {
  DbError e = fb::errorFrom(status, context);
  // Some calls on a dead attachment report what they were doing, not why;
  // an attachment that no longer answers tells.
  if (e.kind() == DbErrorKind::Other && attachment && !answers())
    throw DbError(DbErrorKind::ConnectionLost, e.code(), e.what());
  throw e;
}

Connection::Connection() : d_(std::make_unique<Impl>()) {}
Connection::~Connection() = default;

// The previous attachment is closed first and stays closed if the new one fails. Settings are
// stored after success, so a failed open leaves the earlier ones for reconnect().
void Connection::open(const ConnectionSettings& settings) {
  close();
  if (settings.embedded && !std::filesystem::exists(settings.database))
    throw DbError(DbErrorKind::Other, 0, "Arquivo de banco de dados não encontrado: " + settings.database);
  fb::Status st;
  IXpbBuilder* dpb = buildDpb(st, settings);
  std::string name = attachName(settings);
  IAttachment* att = fb::provider()->attachDatabase(&st, name.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
  // Disposed before the status is checked, because the check may throw and the builder would then
  // leak.
  dpb->dispose();
  std::string ctx = connectContext(settings);
  st.check(ctx.c_str());
  d_->attachment = att;
  d_->settings = settings;
}

void Connection::close() { d_->detach(); }
bool Connection::isOpen() const { return d_->attachment != nullptr; }
bool Connection::alive() const { return d_->answers(); }
const ConnectionSettings& Connection::settings() const { return d_->settings; }
// The value is read when a transaction starts, so those already running keep theirs. Zero, which
// also replaces a negative number, means not waiting for locks.
void setLockTimeout(Connection& c, int seconds) { c.impl().settings.lockTimeoutSeconds = std::max(0, seconds); }
std::uint64_t Connection::statementsExecuted() const { return d_->executions.load(); }

// Detaching keeps the settings, so the same database can be opened again. Transactions started
// earlier stay abandoned and are not carried over to the new attachment.
void Connection::reconnect() {
  ConnectionSettings s = d_->settings;
  d_->detach();
  open(s);
}

// Uses an attachment of its own and detaches it at the end, so the new database still has to be
// opened. A file that already exists is refused.
void Connection::createDatabase(const ConnectionSettings& settings, bool forcedWrites) {
  if (!settings.embedded)
    throw DbError(DbErrorKind::Other, 0, "Só um banco de dados local pode ser criado pelo programa.");
  if (std::filesystem::exists(settings.database))
    throw DbError(DbErrorKind::Other, 0, "O arquivo de banco de dados já existe: " + settings.database);
  fb::Status st;
  IXpbBuilder* dpb = buildDpb(st, settings);
  dpb->insertInt(&st, isc_dpb_page_size, 16384);
  dpb->insertString(&st, isc_dpb_set_db_charset, "UTF8");
  dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
  dpb->insertInt(&st, isc_dpb_force_write, forcedWrites ? 1 : 0);
  st.check();
  IAttachment* att =
      fb::provider()->createDatabase(&st, settings.database.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
  dpb->dispose();
  std::string ctx = "Criação do banco de dados " + settings.database;
  st.check(ctx.c_str());
  att->detach(&st);
  st.check();
}

// Firebird records this attach parameter in the database itself, so the setting outlasts the short
// attachment made here and holds for later connections.
void Connection::setForcedWrites(const ConnectionSettings& settings, bool forcedWrites) {
  fb::Status st;
  IXpbBuilder* dpb = buildDpb(st, settings);
  dpb->insertInt(&st, isc_dpb_force_write, forcedWrites ? 1 : 0);
  st.check();
  std::string name = attachName(settings);
  IAttachment* att = fb::provider()->attachDatabase(&st, name.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
  dpb->dispose();
  std::string ctx = connectContext(settings);
  st.check(ctx.c_str());
  att->detach(&st);
  st.check();
}

// If the statement throws, commit is not reached and the destructor of the local transaction rolls
// the work back.
std::int64_t Connection::execute(std::string_view sql, const Params& params) {
  Transaction tr(*this, Transaction::Mode::ReadWrite);
  std::int64_t n = tr.execute(sql, params);
  tr.commit();
  return n;
}

// The value is complete, blob contents included, before the commit ends the transaction it was
// read in.
Value Connection::scalar(std::string_view sql, const Params& params) {
  Transaction tr(*this, Transaction::Mode::ReadOnly);
  Value v = tr.scalar(sql, params);
  tr.commit();
  return v;
}

// ---------------------------------------------------------------- transaction

void Transaction::Impl::closeCursors() {
  for (Statement::Impl* st : statements) st->closeCursor();
}

namespace {

// Ends a transaction without committing, whatever state its attachment is in.
void rollbackQuietly(ITransaction*& transaction) {
  if (!transaction) return;
  fb::Status st;
  transaction->rollback(&st);
  // A successful rollback releases the interface; a failed one leaves the reference to be released
  // here. The pointer is passed by reference and ends null in both cases.
  if (st.failed()) transaction->release();
  transaction = nullptr;
}

[[noreturn]] void throwAbandoned() {
  throw DbError(DbErrorKind::ConnectionLost, 0,
                "A conexão com o banco de dados foi encerrada durante a transação; nada dela foi gravado.");
}

}  // namespace

Transaction::Impl::~Impl() {
  // The order matters: cursors close while their transaction still exists, statements that outlive
  // it lose their pointer, and then uncommitted work is rolled back.
  closeCursors();
  for (Statement::Impl* st : statements) st->transaction = nullptr;
  rollbackQuietly(transaction);
  if (connection) {
    auto& v = connection->transactions;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
}

// The statements stay listed but marked, so using one later fails as a lost connection instead of
// reaching the attachment a reconnect has made.
void Transaction::Impl::abandon() {
  for (Statement::Impl* st : statements) st->abandon();
  rollbackQuietly(transaction);
  abandoned = true;
}

void Transaction::Impl::checkUsable() const {
  if (abandoned) throwAbandoned();
}

Transaction::Transaction(Connection& connection, Mode mode)
    : connection_(connection), mode_(mode), d_(std::make_unique<Impl>()) {
  Connection::Impl& c = connection.impl();
  if (!c.attachment) throw DbError(DbErrorKind::ConnectionLost, 0, "Sem conexão com o banco de dados.");
  d_->connection = &c;
  // Listed before the start: should anything below throw, the destructor of Impl takes the entry
  // out again.
  c.transactions.push_back(d_.get());
  fb::Status st;
  IXpbBuilder* tpb = fb::util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
  st.check();
  tpb->insertTag(&st, mode == Mode::ReadOnly ? isc_tpb_read : isc_tpb_write);
  // Read committed with record versions: a query sees the last committed version of a row and is
  // not held up by another transaction's uncommitted change.
  tpb->insertTag(&st, isc_tpb_read_committed);
  tpb->insertTag(&st, isc_tpb_rec_version);
  // With a timeout of 5, a writer waits up to five seconds for a locked row and then gets
  // isc_lock_timeout, which kindOf turns into LockConflict. Read-only transactions, and writers
  // with timeout 0, do not wait.
  if (mode == Mode::ReadWrite && c.settings.lockTimeoutSeconds > 0) {
    tpb->insertTag(&st, isc_tpb_wait);
    tpb->insertInt(&st, isc_tpb_lock_timeout, c.settings.lockTimeoutSeconds);
  } else {
    tpb->insertTag(&st, isc_tpb_nowait);
  }
  st.check();
  d_->transaction = c.attachment->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
  tpb->dispose();
  c.check(st, "Início de transação");
}

Transaction::~Transaction() = default;

void Transaction::commit() {
  d_->checkUsable();
  if (!d_->transaction) throw DbError(DbErrorKind::Other, 0, "A transação não está ativa.");
  d_->closeCursors();
  fb::Status st;
  d_->transaction->commit(&st);
  // After a failed commit the transaction is still active, to be ended by rollback() or the
  // destructor. The queued actions are dropped because they were meant for committed work.
  if (st.failed()) {
    afterCommit_.clear();
    d_->connection->fail(&st);
  }
  d_->transaction = nullptr;
  // The list is moved out first, so an action that changes afterCommit_ does not disturb this
  // loop. The work is already committed here: an action that throws undoes nothing, but the ones
  // after it do not run.
  std::vector<std::function<void()>> acoes;
  acoes.swap(afterCommit_);
  for (const auto& a : acoes) a();
}

void Transaction::rollback() {
  afterCommit_.clear();
  // Already committed, rolled back or abandoned: there is nothing to undo, and calling this again
  // is no error.
  if (!d_->transaction) return;
  d_->closeCursors();
  fb::Status st;
  d_->transaction->rollback(&st);
  ITransaction* t = d_->transaction;
  // Cleared before fail() throws; otherwise the destructor would roll back a transaction that was
  // already released.
  d_->transaction = nullptr;
  if (st.failed()) {
    t->release();
    d_->connection->fail(&st);
  }
}

bool Transaction::active() const { return d_->transaction != nullptr; }

std::int64_t Transaction::execute(std::string_view sql, const Params& params) {
  Statement s(*this, sql);
  s.setAll(params);
  return s.execute();
}

Value Transaction::scalar(std::string_view sql, const Params& params) {
  Statement s(*this, sql);
  s.setAll(params);
  s.execute();
  // Null covers a statement without output columns, a query without rows and a null in the first
  // column. INSERT with RETURNING has no cursor, so its row is read without a fetch.
  if (s.columns().empty()) return core::Null{};
  if (s.hasCursor() && !s.fetch()) return core::Null{};
  return s.value(0);
}

// ---------------------------------------------------------------- statement

void Statement::Impl::closeCursor() {
  if (!cursor) return;
  fb::Status st;
  cursor->close(&st);
  if (st.failed()) cursor->release();
  cursor = nullptr;
  // The row left in outBuf no longer counts as current, so reading a column now throws. The row of
  // a RETURNING, which has no cursor, is not affected, as the method returned above.
  rowCurrent = false;
}

void Statement::Impl::freeStatement() {
  if (!statement) return;
  fb::Status st;
  statement->free(&st);
  if (st.failed()) statement->release();
  statement = nullptr;
}

// The cursor goes before the statement it came from. The mark then makes later runs, fetches and
// blob reads report the lost connection.
void Statement::Impl::abandon() {
  closeCursor();
  freeStatement();
  abandoned = true;
}

void Statement::Impl::checkUsable() const {
  if (abandoned) throwAbandoned();
}

// Does not return. Going through the connection lets an unclear error be recognised as a dead
// attachment; without one the status is reported as it stands.
void Statement::Impl::fail(IStatus* status, const char* context) const {
  if (transaction && transaction->connection) transaction->connection->fail(status, context);
  fb::throwFrom(status, context);
}

Statement::Impl::~Impl() {
  closeCursor();
  // A statement in the cache has no transaction, so when it is evicted there is no list to leave.
  if (transaction) {
    auto& v = transaction->statements;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  if (inMeta) inMeta->release();
  if (outMeta) outMeta->release();
  freeStatement();
}

Statement::Statement(Transaction& transaction, std::string_view sql) {
  Transaction::Impl& t = transaction.impl();
  t.checkUsable();
  if (!t.transaction) throw DbError(DbErrorKind::Other, 0, "A transação não está ativa.");
  if (t.connection) d_ = t.connection->takePrepared(sql);
  if (d_) {
    // A query prepared before: it starts with every parameter NULL, as a new one.
    d_->transaction = &t;
    t.statements.push_back(d_.get());
    // The buffer still holds the values of the last use, possibly blob ids from an ended
    // transaction. Setting the null flags keeps them from being sent.
    clearParams();
    return;
  }
  d_ = std::make_unique<Impl>();
  Impl& d = *d_;
  d.transaction = &t;
  // Listed before the prepare: when that fails the constructor throws, and the destructor of Impl
  // takes the entry out again.
  d.transaction->statements.push_back(&d);
  d.sql = std::string(sql);
  d.parsed = parseNamedParams(sql);
  fb::Status st;
  IAttachment* att = d.transaction->connection->attachment;
  d.statement = att->prepare(&st, d.transaction->transaction, 0, d.parsed.sql.c_str(), SQL_DIALECT_V6,
                             IStatement::PREPARE_PREFETCH_METADATA);
  if (st.failed()) d.fail(&st, "Preparação da instrução SQL");
  d.type = d.statement->getType(&st);
  st.check();

  // Input: every parameter nullable, CHAR parameters sent as VARCHAR.
  IMessageMetadata* in = d.statement->getInputMetadata(&st);
  st.check();
  unsigned inCount = in->getCount(&st);
  if (inCount > 0) {
    IMetadataBuilder* b = in->getBuilder(&st);
    st.check();
    for (unsigned i = 0; i < inCount; ++i) {
      unsigned t = in->getType(&st, i) & ~1u;
      if (t == SQL_TEXT) t = SQL_VARYING;
      b->setType(&st, i, t | 1u);
    }
    st.check();
    d.inMeta = b->getMetadata(&st);
    st.check();
    b->release();
  }
  in->release();
  if (d.inMeta) {
    // The slots come from the rebuilt metadata, not the server's own, since changing a type can
    // move the offsets. run() passes the same inMeta, so buffer and layout agree.
    d.inSlots = fb::slotsOf(d.inMeta);
    d.inBuf.assign(d.inMeta->getMessageLength(&st), 0);
    st.check();
    // A null flag of -1 means NULL, so a parameter that is never set goes out as null and not as
    // zero bytes.
    for (const fb::Slot& s : d.inSlots) *reinterpret_cast<short*>(&d.inBuf[s.nullOffset]) = -1;
  }
  // setMarker uses a marker's position as its slot index, so the two lists must have the same
  // length.
  if (d.inSlots.size() != d.parsed.markers.size())
    throw DbError(DbErrorKind::Other, 0, "Número de parâmetros inesperado na instrução SQL.");
  // Distinct names by their case-folded form, looked up in a map: an array
  // write's block statement has tens of thousands of markers.
  std::unordered_map<std::string, std::size_t> indices;
  for (unsigned m = 0; m < d.parsed.markers.size(); ++m) {
    const std::string& name = d.parsed.markers[m];
    // Names differing in letter case are one parameter: markers :id, :nome, :ID give the names id
    // and nome, with markersOf {0, 2} and {1}.
    const auto [pos, nova] = indices.try_emplace(core::foldCase(name), d.names.size());
    const std::size_t k = pos->second;
    if (nova) {
      d.names.push_back(name);
      d.markersOf.emplace_back();
      // The first marker's type describes the parameter in paramDefs; further markers of the same
      // name still convert by their own slots.
      FieldDef pd = fb::fieldDefOf(d.inMeta, m, d.inSlots[m]);
      pd.name = name;
      pd.required = false;
      d.paramDefs.push_back(pd);
    }
    d.markersOf[k].push_back(m);
  }

  IMessageMetadata* out = d.statement->getOutputMetadata(&st);
  st.check();
  if (out->getCount(&st) > 0) {
    // outMeta takes over this reference and the destructor releases it. When there are no columns
    // it stays null, which tells run() that no row will come back.
    d.outMeta = out;
    d.outSlots = fb::slotsOf(out);
    d.outBuf.assign(out->getMessageLength(&st), 0);
    for (unsigned i = 0; i < d.outSlots.size(); ++i) d.columns.push_back(fb::fieldDefOf(out, i, d.outSlots[i]));
  } else {
    out->release();
  }
  st.check();
}

Statement::~Statement() {
  // A query or a write (INSERT, UPDATE, DELETE, EXECUTE BLOCK or PROCEDURE)
  // goes back to its connection for the next time its text is run; anything
  // else (and a statement whose transaction or attachment went) is freed.
  if (!d_) return;
  Impl& d = *d_;
  Transaction::Impl* t = d.transaction;
  if (!t || !t->connection || d.abandoned || !d.statement) return;
  if (d.type != isc_info_sql_stmt_select && d.type != isc_info_sql_stmt_insert && d.type != isc_info_sql_stmt_update &&
      d.type != isc_info_sql_stmt_delete && d.type != isc_info_sql_stmt_exec_procedure)
    return;
  // The cursor closes while its transaction is still there. The statement is then unlinked, since
  // a cached one must not point to a transaction that is about to end.
  d.closeCursor();
  auto& v = t->statements;
  v.erase(std::remove(v.begin(), v.end(), &d), v.end());
  d.transaction = nullptr;
  t->connection->keepPrepared(std::move(d_));
}

const std::string& Statement::sql() const { return d_->sql; }
const std::vector<std::string>& Statement::paramNames() const { return d_->names; }
const std::vector<FieldDef>& Statement::paramDefs() const { return d_->paramDefs; }
const std::vector<FieldDef>& Statement::columns() const { return d_->columns; }

void Statement::set(std::string_view name, const Value& value) {
  for (std::size_t k = 0; k < d_->names.size(); ++k) {
    if (core::equalsIgnoreCase(d_->names[k], name)) {
      set(k, value);
      return;
    }
  }
  throw DbError(DbErrorKind::Other, 0, "Parâmetro '" + std::string(name) + "' não existe na instrução SQL.");
}

void Statement::set(std::size_t index, const Value& value) {
  if (index >= d_->names.size()) throw DbError(DbErrorKind::Other, 0, "Índice de parâmetro inválido.");
  // A name used twice in the SQL has two slots, possibly of different types, and each converts the
  // value for itself. A blob is therefore written once per marker.
  for (unsigned m : d_->markersOf[index]) d_->setMarker(m, value);
}

// A name the statement does not contain throws, so a surplus parameter is an error; one left out
// keeps its current value, NULL at first.
void Statement::setAll(const Params& params) {
  for (const auto& [name, value] : params.items()) set(name, value);
}

// Makes the conversions and range checks of set() without changing inBuf or sending anything. Blob
// contents are not looked at.
void Statement::validate(std::size_t index, const Value& value) {
  if (index >= d_->names.size()) throw DbError(DbErrorKind::Other, 0, "Índice de parâmetro inválido.");
  for (unsigned m : d_->markersOf[index]) d_->setMarker(m, value, true);
}

void Statement::clearParams() {
  for (const fb::Slot& s : d_->inSlots) *reinterpret_cast<short*>(&d_->inBuf[s.nullOffset]) = -1;
}

namespace {

[[noreturn]] void badParam(const std::string& name, const std::string& why) {
  throw DbError(DbErrorKind::Other, 0, "Parâmetro '" + name + "': " + why);
}

std::int64_t pow10i(int n) {
  std::int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// A whole or decimal number as an integer scaled by 10^scale, rounded half away from zero.
std::int64_t scaledInteger(const Value& v, int scale, const std::string& name) {
  auto fromLongDouble = [&](long double x) {
    long double r = x < 0 ? -std::floor(-x + 0.5L) : std::floor(x + 0.5L);
    // Written as a negated range so that NaN, for which each comparison is false, is refused too.
    // Casting a number outside the range would be undefined.
    if (!(r >= -9.2233720368547758e18L && r <= 9.2233720368547758e18L)) badParam(name, "valor fora do intervalo.");
    return static_cast<std::int64_t>(r);
  };
  return std::visit(
      [&](const auto& x) -> std::int64_t {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, bool>) return (x ? 1 : 0) * pow10i(scale);
        else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
          std::int64_t r;
          if (__builtin_mul_overflow(static_cast<std::int64_t>(x), pow10i(scale), &r))
            badParam(name, "valor fora do intervalo.");
          return r;
        } else if constexpr (std::is_same_v<T, double>) {
          if (!std::isfinite(x)) badParam(name, "número inválido.");
          std::int64_t r;
          // Scaling starts from the decimal text, not from a binary product: 1.005 * 100 in double
          // falls just below 100.5 and would round the wrong way.
          if (!core::scaleDecimal(core::formatDouble(x), scale, r)) badParam(name, "valor fora do intervalo.");
          return r;
        } else if constexpr (std::is_same_v<T, core::Currency>) {
          // raw() counts ten-thousandths. For scale 6 it is multiplied by 100, with overflow
          // refused; for scale 2 it is divided by 100, so 1.2350 (raw 12350) gives 123.5 and
          // rounds to 124.
          if (scale == 4) return x.raw();
          if (scale > 4) {
            std::int64_t r;
            if (__builtin_mul_overflow(x.raw(), pow10i(scale - 4), &r)) badParam(name, "valor fora do intervalo.");
            return r;
          }
          return fromLongDouble(static_cast<long double>(x.raw()) / pow10i(4 - scale));
        } else if constexpr (std::is_same_v<T, std::string>) {
          try {
            // Text passes through Currency, so it brings at most four decimals even to a column
            // with more.
            core::Currency c = core::Currency::parse(x);
            return scaledInteger(Value(c), scale, name);
          } catch (const std::exception&) {
            badParam(name, "'" + x + "' não é um número.");
          }
        } else {
          badParam(name, "tipo de valor incompatível com número.");
        }
      },
      v);
}

double asDoubleValue(const Value& v, const std::string& name) {
  return std::visit(
      [&](const auto& x) -> double {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, bool>) return x ? 1 : 0;
        else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                           std::is_same_v<T, double>)
          return static_cast<double>(x);
        else if constexpr (std::is_same_v<T, core::Currency>) return x.toDouble();
        else if constexpr (std::is_same_v<T, std::string>) {
          try { return core::parseDouble(x); } catch (const std::exception&) { badParam(name, "'" + x + "' não é um número."); }
        } else badParam(name, "tipo de valor incompatível com número.");
      },
      v);
}

// Serves both text parameters and asString(), so a change here alters what is stored as well as
// what is shown. Booleans become S or N, dates the first ten characters of the ISO form, and null
// an empty string.
std::string asTextValue(const Value& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, bool>) return x ? "S" : "N";
        else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) return core::formatInt(x);
        else if constexpr (std::is_same_v<T, double>) return core::formatDouble(x);
        else if constexpr (std::is_same_v<T, core::Currency>) return x.toString();
        else if constexpr (std::is_same_v<T, std::string>) return x;
        else if constexpr (std::is_same_v<T, core::Date>) return x.dateTime().iso().substr(0, 10);
        else if constexpr (std::is_same_v<T, core::Time>) return x.dateTime().iso().substr(11);
        else if constexpr (std::is_same_v<T, core::DateTime>) return x.iso();
        else if constexpr (std::is_same_v<T, core::Blob>) return x.bytes;
        else return {};
      },
      v);
}

// A lone date or time is widened to a DateTime. Text is not parsed, so a string given to a date
// column is refused.
core::DateTime asDateTimeValue(const Value& v, const std::string& name) {
  if (auto* d = std::get_if<core::DateTime>(&v)) return *d;
  if (auto* d = std::get_if<core::Date>(&v)) return d->dateTime();
  if (auto* t = std::get_if<core::Time>(&v)) return t->dateTime();
  badParam(name, "tipo de valor incompatível com data ou hora.");
}

}  // namespace

void Statement::Impl::setMarker(unsigned m, const Value& v, bool checkOnly) {
  const fb::Slot& s = inSlots[m];
  // A check writes into a scratch copy of the slot and creates no blob.
  unsigned char scratch[16];
  std::vector<unsigned char> wide;
  unsigned char* data = &inBuf[s.offset];
  short scratchNull = 0;
  short& nullFlag = checkOnly ? scratchNull : *reinterpret_cast<short*>(&inBuf[s.nullOffset]);
  if (checkOnly) {
    if (s.type == SQL_VARYING || s.type == SQL_TEXT) {
      // The two extra bytes hold the length that precedes the characters of a VARCHAR.
      wide.resize(s.length + 2);
      data = wide.data();
    } else {
      data = scratch;
    }
  }
  const std::string& name = parsed.markers[m];
  if (core::isNull(v)) {
    nullFlag = -1;
    return;
  }
  switch (s.type) {
    case SQL_NULL:
      break;
    case SQL_SHORT: {
      // The range is tested after scaling: with scale -2, 12.5 is stored as 1250 and the largest
      // value a SMALLINT takes is 327.67.
      std::int64_t x = scaledInteger(v, -s.scale, name);
      if (x < std::numeric_limits<short>::min() || x > std::numeric_limits<short>::max())
        badParam(name, "valor fora do intervalo.");
      short y = static_cast<short>(x);
      std::memcpy(data, &y, sizeof y);
      break;
    }
    case SQL_LONG: {
      std::int64_t x = scaledInteger(v, -s.scale, name);
      if (x < std::numeric_limits<std::int32_t>::min() || x > std::numeric_limits<std::int32_t>::max())
        badParam(name, "valor fora do intervalo.");
      std::int32_t y = static_cast<std::int32_t>(x);
      std::memcpy(data, &y, sizeof y);
      break;
    }
    case SQL_INT64: {
      std::int64_t x = scaledInteger(v, -s.scale, name);
      std::memcpy(data, &x, sizeof x);
      break;
    }
    case SQL_FLOAT: {
      float y = static_cast<float>(asDoubleValue(v, name));
      std::memcpy(data, &y, sizeof y);
      break;
    }
    case SQL_DOUBLE: case SQL_D_FLOAT: {
      double y = asDoubleValue(v, name);
      std::memcpy(data, &y, sizeof y);
      break;
    }
    case SQL_VARYING: case SQL_TEXT: {
      std::string t = asTextValue(v);
      unsigned maxChars = s.length / fb::bytesPerChar(s.charSet);
      // Bytes and characters are both tested. A VARCHAR(10) in UTF8 has room for 40 bytes, so 11
      // plain letters pass the first test and fail the second.
      if (t.size() > s.length || core::utf8Length(t) > maxChars)
        throw DbError(DbErrorKind::Truncation, 0,
                      "O valor do campo " + name + " é longo demais (máximo de " + std::to_string(maxChars) +
                          " caracteres).");
      unsigned short len = static_cast<unsigned short>(t.size());
      std::memcpy(data, &len, sizeof len);
      std::memcpy(data + 2, t.data(), t.size());
      break;
    }
    case SQL_TYPE_DATE: {
      // Shifts the day number to Firebird's epoch. read() subtracts the same offset, so the two
      // conversions must change together.
      ISC_DATE d = static_cast<ISC_DATE>(asDateTimeValue(v, name).dayNumber() + fb::kIscDateOffset);
      std::memcpy(data, &d, sizeof d);
      break;
    }
    case SQL_TYPE_TIME: {
      // Firebird counts time in ten-thousandths of a second, so 1500 ms is stored as 15000.
      ISC_TIME t = static_cast<ISC_TIME>(asDateTimeValue(v, name).msOfDay() * 10);
      std::memcpy(data, &t, sizeof t);
      break;
    }
    case SQL_TIMESTAMP: {
      core::DateTime dt = asDateTimeValue(v, name);
      ISC_TIMESTAMP ts;
      ts.timestamp_date = static_cast<ISC_DATE>(dt.dayNumber() + fb::kIscDateOffset);
      ts.timestamp_time = static_cast<ISC_TIME>(dt.msOfDay() * 10);
      std::memcpy(data, &ts, sizeof ts);
      break;
    }
    case SQL_BOOLEAN: {
      FB_BOOLEAN b;
      // Text counts as true for S, s, 1 or "true" in any letter case, and other text is false
      // without an error. Numbers are rounded to whole first, so a Currency of 0.4 is false.
      if (auto* x = std::get_if<bool>(&v)) b = *x;
      else if (auto* t = std::get_if<std::string>(&v)) b = (*t == "S" || *t == "s" || *t == "1" || core::lowerAscii(*t) == "true");
      else b = scaledInteger(v, 0, name) != 0;
      std::memcpy(data, &b, sizeof b);
      break;
    }
    case SQL_BLOB: {
      if (checkOnly) break;
      std::string bytes = std::holds_alternative<core::Blob>(v) ? std::get<core::Blob>(v).bytes : asTextValue(v);
      // The slot receives the blob's id, not its contents. The blob is created in the current
      // transaction, so its value must be set again for another one.
      ISC_QUAD id = writeBlob(bytes, s.subType);
      std::memcpy(data, &id, sizeof id);
      break;
    }
    default:
      badParam(name, "tipo de parâmetro não suportado.");
  }
  // Reached when the conversion succeeded; a refused value has thrown before this and the slot
  // keeps its earlier null flag.
  nullFlag = 0;
}

ISC_QUAD Statement::Impl::writeBlob(const std::string& bytes, int) {
  checkUsable();
  if (!transaction || !transaction->transaction)
    throw DbError(DbErrorKind::Other, 0, "A transação da instrução já terminou.");
  fb::Status st;
  ISC_QUAD id{};
  IBlob* blob = transaction->connection->attachment->createBlob(&st, transaction->transaction, &id, 0, nullptr);
  if (st.failed()) fail(&st);
  // A segment's length is a 16-bit number, so the bytes go in pieces: 70000 are sent as 32768,
  // 32768 and 4464. Empty input writes no segment and gives an empty blob.
  for (std::size_t pos = 0; pos < bytes.size(); pos += 32768) {
    unsigned n = static_cast<unsigned>(std::min<std::size_t>(32768, bytes.size() - pos));
    blob->putSegment(&st, n, bytes.data() + pos);
    if (st.failed()) {
      // A second status, so that cancelling the partly written blob does not overwrite the error
      // reported below.
      fb::Status st2;
      blob->cancel(&st2);
      fail(&st);
    }
  }
  blob->close(&st);
  if (st.failed()) fail(&st);
  return id;
}

std::string Statement::Impl::readBlob(const ISC_QUAD& id) const {
  checkUsable();
  if (!transaction || !transaction->transaction)
    throw DbError(DbErrorKind::Other, 0, "A transação da instrução já terminou.");
  fb::Status st;
  ISC_QUAD copy = id;
  IBlob* blob = transaction->connection->attachment->openBlob(&st, transaction->transaction, &copy, 0, nullptr);
  if (st.failed()) fail(&st);
  std::string out;
  char buf[32768];
  for (;;) {
    unsigned len = 0;
    int r = blob->getSegment(&st, sizeof buf, buf, &len);
    // RESULT_SEGMENT means the buffer filled before the segment ended. The rest comes with the
    // next call, so both results are appended and the loop goes on.
    if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) {
      out.append(buf, len);
      continue;
    }
    if (r == IStatus::RESULT_NO_DATA) break;
    fb::Status st2;
    blob->close(&st2);
    fail(&st);
  }
  blob->close(&st);
  if (st.failed()) fail(&st);
  return out;
}

Value Statement::Impl::read(int c) const {
  const fb::Slot& s = outSlots[static_cast<std::size_t>(c)];
  const unsigned char* data = &outBuf[s.offset];
  if (*reinterpret_cast<const short*>(&outBuf[s.nullOffset])) return core::Null{};
  auto texto = [&](std::string t) -> Value {
    // Character set 0 is NONE, whose bytes the server hands over unconverted; the setting decides
    // whether they are decoded. Text blobs pass through here as well.
    if ((s.charSet & 0xFF) == 0 && transaction && transaction->connection &&
        transaction->connection->settings.noneAsWin1252)
      return core::decodeLegacyText(t);
    return t;
  };
  auto scaled = [&](std::int64_t raw) -> Value {
    if (s.scale == 0) return raw;
    // Up to four decimals fit a Currency: raw 12345 with scale -2, which is 123.45, becomes 12345
    // * 100 = 1234500 ten-thousandths. Finer scales become a double and may lose exactness.
    if (s.scale >= -4) return core::Currency::fromRaw(raw * pow10i(4 + s.scale));
    return static_cast<double>(raw) / static_cast<double>(pow10i(-s.scale));
  };
  switch (s.type) {
    case SQL_SHORT: {
      short x; std::memcpy(&x, data, sizeof x);
      if (s.scale == 0) return static_cast<std::int32_t>(x);
      return scaled(x);
    }
    case SQL_LONG: {
      std::int32_t x; std::memcpy(&x, data, sizeof x);
      if (s.scale == 0) return x;
      return scaled(x);
    }
    case SQL_INT64: {
      std::int64_t x; std::memcpy(&x, data, sizeof x);
      return scaled(x);
    }
    case SQL_FLOAT: { float x; std::memcpy(&x, data, sizeof x); return static_cast<double>(x); }
    case SQL_DOUBLE: case SQL_D_FLOAT: { double x; std::memcpy(&x, data, sizeof x); return x; }
    // CHAR arrives padded with blanks to its declared length, which are removed here; a VARCHAR
    // keeps its trailing blanks.
    case SQL_TEXT: return texto(core::trimRight(std::string_view(reinterpret_cast<const char*>(data), s.length)));
    case SQL_VARYING: {
      unsigned short len; std::memcpy(&len, data, sizeof len);
      return texto(std::string(reinterpret_cast<const char*>(data + 2), len));
    }
    case SQL_TYPE_DATE: {
      ISC_DATE d; std::memcpy(&d, data, sizeof d);
      return core::Date(core::DateTime::fromMs((static_cast<std::int64_t>(d) - fb::kIscDateOffset) * core::DateTime::kMsPerDay));
    }
    case SQL_TYPE_TIME: {
      ISC_TIME t; std::memcpy(&t, data, sizeof t);
      return core::Time(core::DateTime::fromMs(static_cast<std::int64_t>(t) / 10));
    }
    case SQL_TIMESTAMP: {
      ISC_TIMESTAMP ts; std::memcpy(&ts, data, sizeof ts);
      return core::DateTime::fromMs((static_cast<std::int64_t>(ts.timestamp_date) - fb::kIscDateOffset) * core::DateTime::kMsPerDay +
                                    static_cast<std::int64_t>(ts.timestamp_time) / 10);
    }
    case SQL_BOOLEAN: { FB_BOOLEAN b; std::memcpy(&b, data, sizeof b); return b != 0; }
    case SQL_BLOB: {
      ISC_QUAD id; std::memcpy(&id, data, sizeof id);
      // The row holds an id only, so the contents are fetched anew each time the column is read,
      // and the transaction must still be active.
      std::string bytes = readBlob(id);
      if (s.subType == 1) return texto(std::move(bytes));
      return core::Blob{std::move(bytes)};
    }
    default:
      throw DbError(DbErrorKind::Other, 0, "Tipo de coluna não suportado.");
  }
}

std::int64_t Statement::execute() {
  run();
  if (hasCursor()) return 0;
  fb::Status st;
  std::int64_t affected = static_cast<std::int64_t>(d_->statement->getAffectedRecords(&st));
  // The statement has already run, so failing to get the count gives 0 and not an error that would
  // suggest it had not.
  if (st.failed()) return 0;
  return affected;
}

void Statement::executeUncounted() { run(); }

void Statement::run() {
  Impl& d = *d_;
  fb::Status st;
  // Allows the statement to be run again before its earlier rows were read to the end.
  if (d.cursor) closeCursor();
  d.rowCurrent = false;
  d.checkUsable();
  if (!d.transaction) throw DbError(DbErrorKind::Other, 0, "A transação da instrução já terminou.");
  ITransaction* tra = d.transaction->transaction;
  if (!tra) throw DbError(DbErrorKind::Other, 0, "A transação não está ativa.");
  // Idle prepared statements would hold their tables against this change.
  if (d.type == isc_info_sql_stmt_ddl) Connection::Impl::dropPreparedEverywhere();
  if (d.transaction->connection) ++d.transaction->connection->executions;
  if (hasCursor()) {
    d.cursor = d.statement->openCursor(&st, tra, d.inMeta, d.inMeta ? d.inBuf.data() : nullptr, d.outMeta, 0);
    if (st.failed()) d.fail(&st);
    return;
  }
  d.statement->execute(&st, tra, d.inMeta, d.inMeta ? d.inBuf.data() : nullptr, d.outMeta,
                       d.outMeta ? d.outBuf.data() : nullptr);
  if (st.failed()) d.fail(&st);
  // Without a cursor, the one row of a RETURNING or a procedure is already in outBuf and can be
  // read without fetch().
  d.rowCurrent = d.outMeta != nullptr;
}

// Output columns alone do not mean a cursor: a procedure or an INSERT with RETURNING has them and
// still gives its row directly.
bool Statement::hasCursor() const {
  return d_->type == isc_info_sql_stmt_select || d_->type == isc_info_sql_stmt_select_for_upd;
}

bool Statement::fetch() {
  Impl& d = *d_;
  // A cursor closed with its attachment did not reach the end of the rows.
  d.checkUsable();
  if (!d.cursor) return false;
  fb::Status st;
  int r = d.cursor->fetchNext(&st, d.outBuf.data());
  if (st.failed()) d.fail(&st);
  // Past the last row this turns false, so reading a column then throws instead of repeating the
  // last row.
  d.rowCurrent = r == IStatus::RESULT_OK;
  return d.rowCurrent;
}

void Statement::closeCursor() { d_->closeCursor(); }

int Statement::columnIndex(std::string_view name) const {
  const std::size_t n = d_->columns.size();
  for (std::size_t k = 0; k < n; ++k) {
    // The search starts after the column found last. Code reading A, B, C in the order of the
    // query finds each at the first comparison, and the remainder wraps round for other orders.
    // With no columns the loop does not run, so there is no division by zero.
    std::size_t i = (d_->nextLookup + k) % n;
    if (core::equalsIgnoreCase(d_->columns[i].name, name)) {
      d_->nextLookup = i + 1;
      return static_cast<int>(i);
    }
  }
  return -1;
}

namespace {
void checkColumn(const Statement::Impl& d, int c) {
  // Also catches the -1 that columnIndex() gives for an unknown name.
  if (c < 0 || static_cast<std::size_t>(c) >= d.outSlots.size())
    throw DbError(DbErrorKind::Other, 0, "Coluna inexistente no resultado.");
  if (!d.rowCurrent) throw DbError(DbErrorKind::Other, 0, "Nenhuma linha corrente no resultado.");
}
}  // namespace

bool Statement::isNull(int c) const {
  checkColumn(*d_, c);
  return *reinterpret_cast<const short*>(&d_->outBuf[d_->outSlots[static_cast<std::size_t>(c)].nullOffset]) != 0;
}

Value Statement::value(int c) const {
  checkColumn(*d_, c);
  return d_->read(c);
}

std::int64_t Statement::asInt64(int c) const {
  Value v = value(c);
  if (auto* x = std::get_if<std::int32_t>(&v)) return *x;
  if (auto* x = std::get_if<std::int64_t>(&v)) return *x;
  if (core::isNull(v)) return 0;
  // Decimals are cut off, not rounded: 1.9999 gives 1 and -1.5 gives -1.
  if (auto* x = std::get_if<core::Currency>(&v)) return x->raw() / core::Currency::kScale;
  if (auto* x = std::get_if<double>(&v)) return static_cast<std::int64_t>(*x);
  if (auto* x = std::get_if<std::string>(&v)) return core::parseInt64(*x);
  throw DbError(DbErrorKind::Other, 0, "Valor não pode ser lido como número inteiro.");
}

// A null column throws here, whereas asInt64() gives 0 and asString() an empty string.
double Statement::asDouble(int c) const { return asDoubleValue(value(c), d_->columns[static_cast<std::size_t>(c)].name); }

std::string Statement::asString(int c) const {
  Value v = value(c);
  if (core::isNull(v)) return {};
  return asTextValue(v);
}

const unsigned char* Statement::rowBuffer() const { return d_->outBuf.data(); }

// Stops the provider shared by the whole process, so it belongs at the program's end, after the
// last use of a connection.
void shutdown() {
  fb::Status st;
  fb::provider()->shutdown(&st, 0, fb_shutrsn_app_stopped);
}

}  // namespace orvane::platform::db
