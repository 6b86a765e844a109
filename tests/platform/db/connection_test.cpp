/*
 * Exercises a database connection from typed parameters and error kinds to transactions, lock
 * waits, reuse of prepared statements and retries. Tests on the fixture get a new database with
 * one table, tipos, and mostly read the result back through the same connection. Conflicts and
 * outside changes of metadata come from a second connection opened on the same file. Statement and
 * Transaction objects are kept in short scopes, because a transaction that ends without a commit
 * undoes its work.
 */
#include "platform/db/connection.h"
#include "platform/db/locktimeout.h"

#include <gtest/gtest.h>

#include "platform/db/script.h"
#include "platform/db/sqltext.h"
#include "tests/support/testkit.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::testkit::settingsFor;

namespace {

// tipos has one column for each type under test, and only id is required, so a test can insert
// just the columns it needs. The table is made anew for each test, and several tests alter or drop
// it.
class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = orvane::testkit::emptyDatabase("conn");
    conn_.open(settingsFor(file_));
    db::runScript(conn_, R"(
      CREATE TABLE tipos (
        id INTEGER NOT NULL PRIMARY KEY,
        pequeno SMALLINT, grande BIGINT, valor NUMERIC(18,4), taxa NUMERIC(9,2), qt DOUBLE PRECISION,
        nome VARCHAR(10), flag CHAR(1), dt DATE, hr TIME, ts TIMESTAMP,
        memo BLOB SUB_TYPE TEXT, bin BLOB, ok BOOLEAN);
    )");
  }
  std::filesystem::path file_;
  db::Connection conn_;
};

TEST_F(ConnectionTest, EveryTypeIsBoundTypedAndReadBack) {
  core::DateTime ts = core::DateTime::fromCivil(2026, 12, 14, 23, 51, 53, 120);
  // A memo well beyond the length of a VARCHAR, with accented letters at its end, where a cut or a
  // wrong conversion would show.
  std::string longText(20000, 'x');
  longText += "São Paulo";
  conn_.execute(
      "insert into tipos values (:id,:pequeno,:grande,:valor,:taxa,:qt,:nome,:flag,:dt,:hr,:ts,:memo,:bin,:ok)",
      {{"id", 1},
       {"pequeno", 7},
       {"grande", std::int64_t{9000000000LL}},
       {"valor", core::Currency::parse("1234.5678")},
       {"taxa", core::Currency::parse("12.345")},
       {"qt", 0.125},
       {"nome", std::string("Ação")},
       {"flag", std::string("S")},
       {"dt", core::Date::fromCivil(2026, 3, 1)},
       {"hr", core::Time::fromCivil(8, 30, 5)},
       {"ts", ts},
       {"memo", longText},
       {"bin", core::Blob{std::string("\x00\x01\x02", 3)}},
       {"ok", true}});

  db::Transaction tr(conn_, db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select * from tipos where id = :id");
  st.set("id", 1);
  st.execute();
  ASSERT_TRUE(st.fetch());
  // std::get asks for one exact type and throws on another, so these lines check the type each
  // column is read as and not only its value: SMALLINT comes as a 32-bit integer, BIGINT as a
  // 64-bit one.
  EXPECT_EQ(std::get<std::int32_t>(st.value(st.columnIndex("pequeno"))), 7);
  // Upper case on purpose: a column is found whatever the case of the name.
  EXPECT_EQ(std::get<std::int64_t>(st.value(st.columnIndex("GRANDE"))), 9000000000LL);
  EXPECT_EQ(std::get<core::Currency>(st.value(st.columnIndex("valor"))).toString(), "1234.5678");
  // 12.345 was bound to a NUMERIC(9,2) and is stored rounded to 12.35.
  EXPECT_EQ(std::get<core::Currency>(st.value(st.columnIndex("taxa"))).toString(), "12.35");
  EXPECT_DOUBLE_EQ(std::get<double>(st.value(st.columnIndex("qt"))), 0.125);
  EXPECT_EQ(std::get<std::string>(st.value(st.columnIndex("nome"))), "Ação");
  EXPECT_EQ(std::get<std::string>(st.value(st.columnIndex("flag"))), "S");  // CHAR(1) arrives right-trimmed
  EXPECT_EQ(std::get<core::Date>(st.value(st.columnIndex("dt"))), core::Date::fromCivil(2026, 3, 1));
  EXPECT_EQ(std::get<core::Time>(st.value(st.columnIndex("hr"))), core::Time::fromCivil(8, 30, 5));
  EXPECT_EQ(std::get<core::DateTime>(st.value(st.columnIndex("ts"))), ts);
  EXPECT_EQ(std::get<std::string>(st.value(st.columnIndex("memo"))), longText);
  // The length is given because the first byte is zero, which would otherwise end the string at
  // once.
  EXPECT_EQ(std::get<core::Blob>(st.value(st.columnIndex("bin"))).bytes, std::string("\x00\x01\x02", 3));
  EXPECT_EQ(std::get<bool>(st.value(st.columnIndex("ok"))), true);
  EXPECT_FALSE(st.fetch());
}

TEST_F(ConnectionTest, NullsAndRepeatedParameterNames) {
  conn_.execute("insert into tipos (id, nome) values (:id, :nome)", {{"id", 2}, {"nome", core::Null{}}});
  // nome appears twice in the text and is given once, so one value must fill both places. It is
  // NULL, and nome = NULL is not true in SQL; the row is counted through the "is null" half.
  core::Value v = conn_.scalar("select count(*) from tipos where id = :id and (:nome is null or nome = :nome)",
                               {{"id", 2}, {"nome", core::Null{}}});
  EXPECT_EQ(std::get<std::int64_t>(v), 1);
  EXPECT_TRUE(core::isNull(conn_.scalar("select nome from tipos where id = 2")));
  // scalar gives NULL for a missing row too, so it cannot tell this case from the NULL column
  // above.
  EXPECT_TRUE(core::isNull(conn_.scalar("select nome from tipos where id = 99")));
}

TEST_F(ConnectionTest, TextTooLongNamesTheColumnAndWritesNothing) {
  try {
    // Eleven characters for a VARCHAR(10).
    conn_.execute("insert into tipos (id, nome) values (:id, :nome)", {{"id", 3}, {"nome", std::string("12345678901")}});
    FAIL() << "expected a truncation error";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.kind(), db::DbErrorKind::Truncation);
    EXPECT_NE(std::string(e.what()).find("nome"), std::string::npos) << e.what();
  }
  // ten characters of two bytes each fit a VARCHAR(10)
  conn_.execute("insert into tipos (id, nome) values (:id, :nome)", {{"id", 3}, {"nome", std::string("ççççççççço")}});
  // Only the second insert left a row. The limit is counted in characters, which is why its 20
  // bytes were accepted.
  EXPECT_EQ(std::get<std::int64_t>(conn_.scalar("select count(*) from tipos")), 1);
}

TEST_F(ConnectionTest, ErrorKinds) {
  conn_.execute("insert into tipos (id) values (1)");
  try {
    // The first insert is already stored, so the same key is refused with a kind of its own, which
    // callers can test without reading the message.
    conn_.execute("insert into tipos (id) values (1)");
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.kind(), db::DbErrorKind::UniqueViolation);
  }
  EXPECT_THROW(conn_.execute("select * from nao_existe"), db::DbError);
}

TEST_F(ConnectionTest, TransactionRollsBackWhenDestroyed) {
  {
    // The inner block ends the transaction without a commit, and its destructor undoes the insert.
    db::Transaction tr(conn_);
    tr.execute("insert into tipos (id) values (10)");
  }
  EXPECT_EQ(std::get<std::int64_t>(conn_.scalar("select count(*) from tipos")), 0);
}

// What waits for the commit runs after it, seeing the work stored; a rollback, or
// an end without a commit, drops it.
TEST_F(ConnectionTest, ActionsAfterTheCommitRunOnlyOnceTheWorkIsStored) {
  std::vector<std::int64_t> vistos;
  // Reads through conn_, outside the transaction that registers it, so it counts what is stored
  // when it runs. Each run adds one number to vistos.
  auto contar = [&] { vistos.push_back(std::get<std::int64_t>(conn_.scalar("select count(*) from tipos"))); };
  {
    // Ends by leaving the block; the second one below ends by an explicit rollback. Neither may
    // run its action.
    db::Transaction tr(conn_);
    tr.execute("insert into tipos (id) values (20)");
    tr.afterCommit(contar);
  }
  {
    db::Transaction tr(conn_);
    tr.execute("insert into tipos (id) values (21)");
    tr.afterCommit(contar);
    tr.rollback();
  }
  EXPECT_TRUE(vistos.empty());
  db::Transaction tr(conn_);
  tr.execute("insert into tipos (id) values (22)");
  tr.afterCommit(contar);
  // Registering the action does not run it, even with the insert already executed.
  EXPECT_TRUE(vistos.empty());
  tr.commit();
  // One entry means one run, and its value of 1 means that it saw row 22, but neither 20 nor 21.
  EXPECT_EQ(vistos, (std::vector<std::int64_t>{1}));
}

// A row another transaction holds is a conflict after the lock timeout, or at once
// when the connection's writes are set not to wait; the writes begun after the
// setting goes back wait again.
TEST_F(ConnectionTest, LockConflictIsReportedAfterTheTimeoutOrAtOnceWithoutWait) {
  conn_.execute("insert into tipos (id, nome) values (1, 'a')");
  db::Connection other;
  other.open(settingsFor(file_));
  // Stays open to the end of the test, so the row is held through all three attempts below.
  db::Transaction t1(conn_);
  t1.execute("update tipos set nome = 'b' where id = 1");
  // The wait of the write transaction the conflict met, as the engine holds it.
  auto conflito = [&other]() -> std::int64_t {
    // A new transaction on each call, because a changed timeout applies only to those begun
    // afterwards.
    db::Transaction t2(other);
    db::Statement espera(t2, "select mon$lock_timeout from mon$transactions where mon$transaction_id = current_transaction");
    espera.execute();
    EXPECT_TRUE(espera.fetch());
    // Read from Firebird's monitoring table before the update, since the conflict is expected to
    // end the normal path.
    const std::int64_t segundos = espera.asInt64(0);
    try {
      t2.execute("update tipos set nome = 'c' where id = 1");
      // ADD_FAILURE and not FAIL, which returns without a value and so cannot be used in a lambda
      // that gives back the seconds.
      ADD_FAILURE() << "the held row was written";
    } catch (const db::DbError& e) {
      EXPECT_TRUE(e.isConflict()) << e.what();
    }
    return segundos;
  };
  // 1 second is what the test settings begin with; the last call expects the same after the value
  // has been put back.
  EXPECT_EQ(conflito(), 1);
  db::setLockTimeout(other, 0);
  EXPECT_EQ(other.settings().lockTimeoutSeconds, 0);
  EXPECT_EQ(conflito(), 0) << "no wait";
  db::setLockTimeout(other, 1);
  EXPECT_EQ(conflito(), 1);
}

TEST_F(ConnectionTest, ReturningGivesTheRow) {
  db::Transaction tr(conn_);
  db::Statement st(tr, "insert into tipos (id, nome) values (:id, 'x') returning id, nome");
  st.set("id", 42);
  // The returned row can be read right after execute, with no fetch, unlike the rows of a select.
  st.execute();
  EXPECT_EQ(st.asInt64(0), 42);
  EXPECT_EQ(st.asString(1), "x");
}

// A query run again reuses its preparation and starts with its parameters
// NULL; a change of metadata, by this connection or another one, is seen by
// the next run, and a query kept prepared does not hold its table against
// another connection's DDL.
TEST_F(ConnectionTest, AQueryRunAgainSeesTheMetadataAnyConnectionChanged) {
  conn_.execute("insert into tipos (id, nome) values (1, 'a')");
  auto colunas = [this](bool comParametro) {
    db::Transaction tr(conn_, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select * from tipos where id = :id");
    // Left unset, the parameter must be NULL, so id = :id matches nothing. If it kept the 1 of the
    // run before, the row would be found and the check below would fail.
    if (comParametro) st.set("id", 1);
    st.execute();
    const bool achou = st.fetch();
    EXPECT_EQ(achou, comParametro);
    // The number of columns shows whether the run used current metadata: an old preparation would
    // still report the former number.
    return st.columns().size();
  };
  const std::size_t antes = colunas(true);
  EXPECT_EQ(colunas(false), antes);
  // Changed by the connection that holds the prepared query, then by another one below; after each
  // change the next run must show one more column.
  conn_.execute("alter table tipos add extra1 integer");
  EXPECT_EQ(colunas(true), antes + 1);
  db::Connection other;
  other.open(settingsFor(file_));
  other.execute("alter table tipos add extra2 integer");
  EXPECT_EQ(colunas(true), antes + 2);
  // Succeeds only if the query kept by conn_ does not hold the table. The run after it has to
  // fail, since there is nothing left to read.
  other.execute("drop table tipos");
  EXPECT_THROW(colunas(true), db::DbError);
}

// Writes are kept prepared as queries are: after its run a write (an UPDATE,
// an EXECUTE BLOCK) stays prepared on the attachment; run again it starts with
// its parameters NULL; it sees a column another connection dropped and holds
// no table against DDL.
TEST_F(ConnectionTest, AWriteRunAgainReusesItsPreparation) {
  conn_.execute("insert into tipos (id, nome) values (1, 'a')");
  // Counts the statements with this text that the connection's attachment holds prepared. Firebird
  // freezes its monitoring tables for a transaction at the first look, so each call starts a new
  // one.
  auto preparadas = [this](const std::string& sql) {
    db::Transaction tr(conn_, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select count(*) from mon$statements where mon$attachment_id = current_connection and "
                         "mon$sql_text = cast(:t as blob sub_type text)");
    st.set("t", sql);
    st.execute();
    EXPECT_TRUE(st.fetch());
    return st.asInt64(0);
  };
  auto nome = [this] {
    db::Transaction tr(conn_, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select nome from tipos where id = 1");
    st.execute();
    EXPECT_TRUE(st.fetch());
    return st.asString(0);
  };
  // Runs the same steps for a plain update and for a block with its own declared parameters.
  for (const std::string sql : {"update tipos set nome = :nome where id = :id",
                                "execute block (nome varchar(60) = :nome, id integer = :id) as begin update tipos "
                                "set nome = :nome where id = :id; end"}) {
    SCOPED_TRACE(sql);
    // One complete run with a statement object of its own. Whatever survives from one run to the
    // next is therefore kept by the connection and not by st.
    auto rodar = [&](bool comId) {
      db::Transaction tr(conn_);
      db::Statement st(tr, sql);
      st.set("nome", "b");
      if (comId) st.set("id", 1);
      st.execute();
      tr.commit();
    };
    // Sets the name back to 'a', so that a 'b' found afterwards comes from the run that follows.
    conn_.execute("update tipos set nome = 'a' where id = 1");
    rodar(true);
    EXPECT_EQ(nome(), "b");
    // The engine lists the text it received, in which the named parameters have already been
    // replaced, so the search must use the parsed form.
    const db::ParsedSql texto = db::parseNamedParams(sql);
    EXPECT_EQ(preparadas(texto.sql), 1);
    conn_.execute("update tipos set nome = 'a' where id = 1");
    rodar(false);  // id NULL: nothing written
    // With an id of 1 left over from the first run, this would be 'b'.
    EXPECT_EQ(nome(), "a");
    // Still 1: a second preparation of the same text would make it 2.
    EXPECT_EQ(preparadas(texto.sql), 1);
  }
  db::Connection other;
  other.open(settingsFor(file_));
  other.execute("alter table tipos drop nome");
  {
    db::Transaction tr(conn_);
    // Only the constructor is called, so the lost column is already noticed there, before a
    // parameter is set.
    EXPECT_THROW(db::Statement(tr, "update tipos set nome = :nome where id = :id"), db::DbError);
  }
  // Fails if a write kept prepared by conn_ still holds the table.
  other.execute("drop table tipos");
}

TEST(ConnectionErrors, BadLocations) {
  db::ConnectionSettings s;
  // an embedded file that does not exist is never created by open()
  s.database = (orvane::testkit::testDir() / "missing.fdb").string();
  EXPECT_THROW({ db::Connection c; c.open(s); }, db::DbError);
  // The failed open must not leave a file behind, for then the next attempt would succeed on an
  // empty database.
  EXPECT_FALSE(std::filesystem::exists(s.database));

  // a server path that does not exist is an error, not a new database
  s.embedded = false;
  s.database = "127.0.0.1:" + (orvane::testkit::testDir() / "missing-server.fdb").string();
  s.password = orvane::testkit::serverPassword();
  EXPECT_THROW({ db::Connection c; c.open(s); }, db::DbError);
  EXPECT_FALSE(std::filesystem::exists(orvane::testkit::testDir() / "missing-server.fdb"));

  // an unreachable server
  s.database = "127.0.0.1/1:/tmp/x.fdb";
  try {
    db::Connection c;
    c.open(s);
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.kind(), db::DbErrorKind::ConnectionLost) << e.what();
  }
}

TEST(DatabaseLocation, Parse) {
  auto a = db::parseDatabaseLocation("srv:/data/x.fdb");
  EXPECT_EQ(a.host, "srv");
  EXPECT_EQ(a.path, "/data/x.fdb");
  // The port follows a slash and the path begins after the first colon, so the second one, after
  // the drive letter, stays in the path.
  auto b = db::parseDatabaseLocation("srv/3051:C:\\dados\\x.fdb");
  EXPECT_EQ(b.host, "srv");
  EXPECT_EQ(b.port, "3051");
  EXPECT_EQ(b.path, "C:\\dados\\x.fdb");
  // A single letter before the colon is a drive, so the whole text is the path of a local file and
  // not a host named C.
  auto c = db::parseDatabaseLocation("C:\\dados\\x.fdb");
  EXPECT_EQ(c.host, "");
  EXPECT_EQ(c.path, "C:\\dados\\x.fdb");
}

}  // namespace

#include "platform/db/retry.h"

namespace {

TEST_F(ConnectionTest, AConflictingWriteIsRetriedUntilTheOtherSideCommits) {
  conn_.execute("insert into tipos (id, nome) values (1, 'a')");
  db::Connection other;
  other.open(settingsFor(file_));
  // Held by pointer because it is committed inside the pause below and later replaced by a second
  // transaction that holds the row again.
  auto holder = std::make_unique<db::Transaction>(other);
  holder->execute("update tipos set nome = 'b' where id = 1");

  int pauses = 0;
  db::RetryPolicy policy;
  // Takes the place of the real wait, so the test does not sleep, and gives the other side its
  // moment to finish. The 500 ms is the policy's default, as the test sets nothing else.
  policy.pause = [&](std::chrono::milliseconds d) {
    EXPECT_EQ(d.count(), 500);
    // The first two attempts conflict. The commit in the second pause frees the row, and the third
    // attempt writes it, hence 3 attempts in all.
    if (++pauses == 2) holder->commit();  // the other workstation finishes meanwhile
  };
  int attempts = 0;
  db::retryOnConflict(
      [&] {
        ++attempts;
        // The transaction is begun inside the retried function: a failed attempt is rolled back on
        // the way out, and the next starts afresh and can see what the other side committed.
        db::Transaction tr(conn_);
        tr.execute("update tipos set nome = 'c' where id = 1");
        tr.commit();
      },
      policy);
  EXPECT_EQ(attempts, 3);
  EXPECT_EQ(std::get<std::string>(conn_.scalar("select nome from tipos where id = 1")), "c");

  // A conflict on every attempt reaches the caller after the last one.
  holder = std::make_unique<db::Transaction>(other);
  holder->execute("update tipos set nome = 'd' where id = 1");
  // This pause frees nothing, so the row stays held through all the attempts.
  policy.pause = [](std::chrono::milliseconds) {};
  attempts = 0;
  EXPECT_THROW(db::retryOnConflict(
                   [&] {
                     ++attempts;
                     db::Transaction tr(conn_);
                     // Expected to throw each time, so no commit follows.
                     tr.execute("update tipos set nome = 'e' where id = 1");
                   },
                   policy),
               db::DbError);
  // Three attempts again, now without success: the policy stops there and lets the last error out.
  EXPECT_EQ(attempts, 3);
}

}  // namespace
