/*
 * Tests the web database connection against a real MariaDB server: value round trips, parameters,
 * error kinds, timeouts and lost sessions. A connection only stores its settings at first and
 * opens a session when a statement is run. The fixture creates a database of its own for the run
 * and drops it at the end, while the tests recreate the tables they use. Two tests use local
 * sockets that accept nobody, to observe what the client does when no server answers or no host is
 * set.
 */
#include "platform/db/webdb.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/text.h"
#include "tests/support/testkit.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using db::DbError;
using db::DbErrorKind;
using db::FieldType;
using db::WebConnection;
using db::WebConnectionSettings;

namespace {

// The MariaDB test account that scripts/services creates on 127.0.0.1:3306.
std::string testPassword() { return orvane::testkit::webTestSettings("").password; }
// With an empty name the session has no default database, which is what creating and dropping the
// test database needs.
WebConnectionSettings serverSettings(const std::string& database) { return orvane::testkit::webTestSettings(database); }

// A local socket that is listening but never answers.
struct Listener {
  // Owned by this object and closed in the destructor, so the port stays taken only while the
  // object lives.
  int fd = -1;
  unsigned port = 0;
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for a free one; getsockname() then tells which was chosen.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The kernel completes connections for a listening socket without accept() being called, so a
    // client connects and then waits for a greeting.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      throw std::runtime_error("listener");
    port = ntohs(a.sin_port);
  }
  ~Listener() { ::close(fd); }
};

// A port on 127.0.0.1 that nothing listens on.
unsigned closedPort() { return static_cast<unsigned>(orvane::testkit::closedLocalPort()); }

// Where the client library goes for an empty host (read once, when the
// library starts): a socket that the not-configured test watches.
std::filesystem::path localSocketPath() {
  // Computed once, so every caller gets the same path. The process id keeps parallel runs apart.
  static const auto path =
      std::filesystem::temp_directory_path() / ("orvane-webdb-" + std::to_string(::getpid()) + ".sock");
  return path;
}
// Initialized before any test runs, and so before the client library starts and reads the
// variable.
const bool kLocalSocketSet = ::setenv("MYSQL_UNIX_PORT", localSocketPath().c_str(), 1) == 0;

// A listening socket becomes readable when a connection waits to be accepted. The zero timeout
// makes this a check that returns at once.
bool hasPendingConnection(int listenFd) {
  pollfd p{listenFd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}

// Returns a copy of the error so that several of its properties can be checked. If nothing is
// thrown the test is marked as failed but goes on, with a placeholder error of code -1. Exceptions
// of other types pass through.
template <class F>
DbError dbErrorOf(F&& f) {
  try {
    f();
  } catch (const DbError& e) {
    return e;
  }
  ADD_FAILURE() << "no DbError";
  return DbError(DbErrorKind::Other, -1, "none");
}

// Accepts both integer widths, because expressions such as COUNT(*) or CONNECTION_ID() need not
// come back in a fixed one.
std::int64_t asInt(const core::Value& v) {
  if (auto* x = std::get_if<std::int32_t>(&v)) return *x;
  return std::get<std::int64_t>(v);
}

// The database is shared by the whole suite, while con_ is new for each test, so session settings
// made in one test do not reach the next.
class WebDb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id gives each run its own database name.
    name_ = "orvane_test_" + std::to_string(::getpid());
    WebConnection admin;
    admin.setSettings(serverSettings(""));
    admin.execute("CREATE DATABASE IF NOT EXISTS " + name_ + " CHARACTER SET utf8mb4");
  }
  static void TearDownTestSuite() {
    // A server error during clean-up is ignored, so it does not escape into the test runner.
    try {
      WebConnection admin;
      admin.setSettings(serverSettings(""));
      admin.execute("DROP DATABASE IF EXISTS " + name_);
    } catch (const DbError&) {
    }
  }
  void SetUp() override {
    ASSERT_FALSE(testPassword().empty()) << "MariaDB test account missing: run scripts/services";
    // No session is opened yet; that happens with the first statement of the test.
    con_.setSettings(serverSettings(name_));
  }

  static inline std::string name_;
  WebConnection con_;
};

TEST_F(WebDb, EveryTypeRoundTripsWithNullsAndLongText) {
  con_.execute("DROP TABLE IF EXISTS alltypes");
  con_.execute(
      "CREATE TABLE alltypes (id INT AUTO_INCREMENT PRIMARY KEY, i INT, b BIGINT, s SMALLINT, flag TINYINT(1),"
      " d DOUBLE, m DECIMAL(18,4), m2 DECIMAL(12,2), wide DECIMAL(20,6), dt DATE, tm TIME(3), ts DATETIME(3),"
      " stamp TIMESTAMP(3) NULL, txt LONGTEXT, vc VARCHAR(40) NOT NULL DEFAULT '', ch CHAR(3), bl LONGBLOB,"
      " vb VARBINARY(16))");

  // Every tenth character is a two-byte one, so 100,000 characters take 110,000 bytes. A length
  // counted in bytes instead of characters would show up in the checks.
  std::string longText;
  for (int k = 0; k < 100000; ++k)
    longText += (k % 10 == 0) ? "ç" : std::string(1, static_cast<char>('a' + k % 26));
  ASSERT_EQ(core::utf8Length(longText), 100000u);
  std::string bytes;
  // All 256 byte values, including zero, so a blob treated as terminated text would come back cut
  // short.
  for (int k = 0; k < 256; ++k) bytes += static_cast<char>(k);

  const auto when = core::DateTime::fromCivil(2024, 3, 15, 13, 45, 7, 250);
  // The value for b is 2^53 + 1, which a double cannot hold, so a detour through floating point
  // would change it. The length is given for vb because its first byte is zero.
  db::Params p{{"i", std::int32_t{-2147483647}},
               {"b", std::int64_t{9007199254740993}},
               {"s", std::int32_t{-32768}},
               {"flag", true},
               {"d", 0.1},
               {"m", core::Currency::parse("-92233720368.5477")},
               {"m2", core::Currency::parse("1234.5")},
               {"wide", 3.25},
               {"dt", core::Date::fromCivil(1899, 12, 30)},
               {"tm", core::Time::fromCivil(23, 59, 58, 999)},
               {"ts", when},
               {"stamp", when},
               {"txt", longText},
               {"vc", std::string("ação 'x' \"y\"")},
               {"ch", std::string("ab")},
               {"bl", core::Blob{bytes}},
               {"vb", core::Blob{std::string("\0\x01", 2)}}};
  const char* insert =
      "INSERT INTO alltypes (i, b, s, flag, d, m, m2, wide, dt, tm, ts, stamp, txt, vc, ch, bl, vb) VALUES"
      " (:i, :b, :s, :flag, :d, :m, :m2, :wide, :dt, :tm, :ts, :stamp, :txt, :vc, :ch, :bl, :vb)";
  EXPECT_EQ(con_.execute(insert, p), 1);
  EXPECT_EQ(con_.lastInsertId(), 1);
  // Every parameter NULL (vc is NOT NULL: left out, takes its default).
  EXPECT_EQ(con_.execute("INSERT INTO alltypes (i, b, s, flag, d, m, m2, wide, dt, tm, ts, stamp, txt, ch, bl, vb)"
                         " VALUES (:i, :b, :s, :flag, :d, :m, :m2, :wide, :dt, :tm, :ts, :stamp, :txt, :ch, :bl, :vb)",
                         {{"i", core::Null{}}, {"txt", core::Null{}}, {"bl", core::Null{}}}),
            1);
  // Only i, txt and bl were passed. The other names in the statement had no value and went in as
  // NULL too, as the second row shows below.
  EXPECT_EQ(con_.lastInsertId(), 2);

  db::WebResult r = con_.query("SELECT i, b, s, flag, d, m, m2, wide, dt, tm, ts, stamp, txt, vc, ch, bl, vb"
                               " FROM alltypes ORDER BY id");
  ASSERT_EQ(r.rows.size(), 2u);
  // In the order of the SELECT list. DECIMAL becomes Numeric at scales 4 and 2 but Double for the
  // six decimals of wide, and VARBINARY is a Blob just like LONGBLOB.
  const std::vector<FieldType> types = {
      FieldType::Integer, FieldType::BigInt,   FieldType::SmallInt,  FieldType::SmallInt, FieldType::Double,
      FieldType::Numeric, FieldType::Numeric,  FieldType::Double,    FieldType::Date,     FieldType::Time,
      FieldType::Timestamp, FieldType::Timestamp, FieldType::TextBlob, FieldType::Text,   FieldType::Text,
      FieldType::Blob,    FieldType::Blob};
  ASSERT_EQ(r.columns.size(), types.size());
  for (std::size_t c = 0; c < types.size(); ++c)
    EXPECT_EQ(r.columns[c].type, types[c]) << r.columns[c].name;
  EXPECT_EQ(r.columns[5].scale, 4);
  EXPECT_EQ(r.columns[6].scale, 2);
  // Counted in characters, not in the up to four bytes each may take in utf8mb4.
  EXPECT_EQ(r.columns[13].size, 40);
  // NOT NULL makes the column required even though it has a default.
  EXPECT_TRUE(r.columns[13].required);
  EXPECT_EQ(r.columns[13].relation, "alltypes");

  const auto& row = r.rows[0];
  EXPECT_EQ(row[0], core::Value(std::int32_t{-2147483647}));
  EXPECT_EQ(row[1], core::Value(std::int64_t{9007199254740993}));
  EXPECT_EQ(row[2], core::Value(std::int32_t{-32768}));
  EXPECT_EQ(row[3], core::Value(std::int32_t{1}));  // TINYINT(1) stays an integer
  EXPECT_EQ(row[4], core::Value(0.1));
  EXPECT_EQ(row[5], core::Value(core::Currency::parse("-92233720368.5477")));
  EXPECT_EQ(row[6], core::Value(core::Currency::parse("1234.5")));
  EXPECT_EQ(row[7], core::Value(3.25));
  EXPECT_EQ(row[8], core::Value(core::Date::fromCivil(1899, 12, 30)));
  EXPECT_EQ(row[9], core::Value(core::Time::fromCivil(23, 59, 58, 999)));
  EXPECT_EQ(row[10], core::Value(when));
  EXPECT_EQ(row[11], core::Value(when));
  ASSERT_TRUE(std::holds_alternative<std::string>(row[12]));
  EXPECT_EQ(core::utf8Length(std::get<std::string>(row[12])), 100000u);
  // Compared inside EXPECT_TRUE so that a mismatch does not print both long texts.
  EXPECT_TRUE(std::get<std::string>(row[12]) == longText);
  EXPECT_EQ(row[13], core::Value(std::string("ação 'x' \"y\"")));
  // Two characters in a CHAR(3) column come back without padding.
  EXPECT_EQ(row[14], core::Value(std::string("ab")));
  EXPECT_EQ(row[15], core::Value(core::Blob{bytes}));
  EXPECT_EQ(row[16], core::Value(core::Blob{std::string("\0\x01", 2)}));

  const auto& nulls = r.rows[1];
  for (std::size_t c = 0; c < nulls.size(); ++c) {
    // Column 13 is vc, which the second insert left out. Its default is an empty string, and that
    // must not be confused with NULL.
    if (c == 13)
      EXPECT_EQ(nulls[c], core::Value(std::string()));
    else
      EXPECT_TRUE(core::isNull(nulls[c])) << r.columns[c].name;
  }

  // The long text also comes back whole as an expression whose length the
  // metadata cannot know in advance, next to a short one.
  r = con_.query("SELECT CONCAT(txt, :tail) AS t, CHAR_LENGTH(txt) AS n FROM alltypes WHERE id = :id",
                 {{"tail", std::string("fim")}, {"id", std::int32_t{1}}});
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_TRUE(std::get<std::string>(r.rows[0][0]) == longText + "fim");
  EXPECT_EQ(asInt(r.rows[0][1]), 100000);

  // One value serves both uses of :id. The row holds the smallest 32-bit integer plus one, so
  // adding 1 stays in range, and exactly one row is changed.
  EXPECT_EQ(con_.execute("UPDATE alltypes SET i = i + 1 WHERE id = :id OR id = :id", {{"id", std::int32_t{1}}}), 1);
}

TEST_F(WebDb, QuotesInParametersCannotChangeTheStatement) {
  con_.execute("DROP TABLE IF EXISTS people");
  con_.execute("CREATE TABLE people (id INT PRIMARY KEY, name VARCHAR(100))");
  // Quotes, backslashes, comment starts and whole statements, each of which must be stored and
  // found again as plain text.
  const std::vector<std::string> hostile = {"x'); DROP TABLE people; --", "O''Brien\\", "' OR '1'='1",
                                            "\\'; DELETE FROM people; #", "\" OR \"\"=\""};
  for (std::size_t k = 0; k < hostile.size(); ++k)
    con_.execute("INSERT INTO people (id, name) VALUES (:id, :name)",
                 {{"id", static_cast<std::int32_t>(k)}, {"name", hostile[k]}});
  for (std::size_t k = 0; k < hostile.size(); ++k) {
    // Searching with the same text must give exactly the row it was stored in, identified by its
    // index.
    auto r = con_.query("SELECT id FROM people WHERE name = :name", {{"name", hostile[k]}});
    ASSERT_EQ(r.rows.size(), 1u) << hostile[k];
    EXPECT_EQ(asInt(r.rows[0][0]), static_cast<std::int64_t>(k));
  }
  EXPECT_TRUE(con_.query("SELECT id FROM people WHERE name = :n", {{"n", std::string("nobody' OR '1'='1")}})
                  .rows.empty());
  // The table still exists with its five rows, so none of the statements inside the values was
  // run.
  EXPECT_EQ(asInt(con_.query("SELECT COUNT(*) FROM people").rows[0][0]), 5);

  // Literals are read as the parameter parser reads them: a backslash is an
  // ordinary character and ":x" inside quotes is text.
  auto r = con_.query("SELECT 'C:\\' AS path, ':nome' AS lit, :v AS v", {{"v", std::string("ok")}});
  // The SQL text holds a single backslash before the closing quote. Read as an escape it would
  // take in that quote, and the literal would run on into the next one.
  EXPECT_EQ(r.rows[0][0], core::Value(std::string("C:\\")));
  EXPECT_EQ(r.rows[0][1], core::Value(std::string(":nome")));
  EXPECT_EQ(r.rows[0][2], core::Value(std::string("ok")));
  EXPECT_EQ(r.columns[0].name, "path");

  // A value whose name does not occur in the statement is refused and named in the message, unlike
  // a parameter left without a value, which becomes NULL.
  DbError e = dbErrorOf([&] { con_.query("SELECT :a", {{"b", std::int32_t{1}}}); });
  EXPECT_NE(std::string(e.what()).find("'b'"), std::string::npos);
}

TEST_F(WebDb, ServerErrorsBecomeTheirKinds) {
  // The child goes first, because its foreign key would prevent dropping the parent.
  con_.execute("DROP TABLE IF EXISTS child");
  con_.execute("DROP TABLE IF EXISTS parent");
  // Foreign keys and the row lock tested further down both need InnoDB.
  con_.execute("CREATE TABLE parent (id INT PRIMARY KEY, code VARCHAR(5)) ENGINE=InnoDB");
  con_.execute("CREATE TABLE child (id INT PRIMARY KEY, parent_id INT NOT NULL,"
               " FOREIGN KEY (parent_id) REFERENCES parent(id)) ENGINE=InnoDB");
  con_.execute("INSERT INTO parent VALUES (1, 'a')");
  con_.execute("INSERT INTO child VALUES (1, 1)");

  struct Case {
    const char* sql;
    DbErrorKind kind;
    long code;
  };
  // The two foreign key cases differ in direction: 1452 is a child without a parent, 1451 a parent
  // that still has a child. 'abcdef' is one character too long for code, and strict mode reports
  // this instead of cutting the text.
  const Case cases[] = {
      {"INSERT INTO parent VALUES (1, 'b')", DbErrorKind::UniqueViolation, 1062},
      {"INSERT INTO child VALUES (2, 99)", DbErrorKind::ForeignKey, 1452},
      {"DELETE FROM parent WHERE id = 1", DbErrorKind::ForeignKey, 1451},
      {"UPDATE parent SET code = 'abcdef' WHERE id = 1", DbErrorKind::Truncation, 1406},
      {"SELEKT 1", DbErrorKind::Other, 1064},
  };
  for (const Case& c : cases) {
    DbError e = dbErrorOf([&] { con_.execute(c.sql); });
    EXPECT_EQ(e.kind(), c.kind) << c.sql << ": " << e.what();
    EXPECT_EQ(e.code(), c.code) << c.sql;
    EXPECT_TRUE(core::startsWith(e.what(), "Banco de dados web: ")) << e.what();
  }
  EXPECT_TRUE(con_.isOpen());  // statement errors keep the session

  // A row locked by another session: the wait ends with a conflict.
  WebConnection other;
  other.setSettings(serverSettings(name_));
  // Without an open transaction the update would commit at once and hold no lock for the other
  // session to meet.
  other.execute("START TRANSACTION");
  other.execute("UPDATE parent SET code = 'x' WHERE id = 1");
  // Applies to this session only and shortens the wait for the lock to one second.
  con_.execute("SET SESSION innodb_lock_wait_timeout = 1");
  DbError e = dbErrorOf([&] { con_.execute("UPDATE parent SET code = 'y' WHERE id = 1"); });
  EXPECT_EQ(e.kind(), DbErrorKind::LockConflict) << e.what();
  EXPECT_EQ(e.code(), 1205);
  EXPECT_TRUE(e.isConflict());
  // Releases the row, so that nothing later has to wait for it.
  other.execute("ROLLBACK");
}

TEST_F(WebDb, UnreachableServerIsConnectionLostWithinTheTimeout) {
  Listener silent;  // accepts the TCP connection and never greets
  struct Case {
    unsigned port;
    const char* what;
  };
  // One refuses the connection at once, the other accepts it and stays silent, so only the second
  // case depends on the timeout.
  const Case cases[] = {{closedPort(), "closed port"}, {silent.port, "silent server"}};
  for (const Case& c : cases) {
    WebConnection con;
    WebConnectionSettings s = serverSettings(name_);
    s.port = c.port;
    // A value of its own, searched for in the error message below.
    s.password = "s3gr3d0-n40-m0str4r";
    s.connectTimeoutSeconds = 2;  // the read timeout stays at 30 s: the handshake waits no longer than this
    con.setSettings(s);
    // Taken right before the statement, because that is what opens the connection; setSettings()
    // does not.
    auto start = std::chrono::steady_clock::now();
    DbError e = dbErrorOf([&] { con.query("SELECT 1"); });
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(e.kind(), DbErrorKind::ConnectionLost) << c.what << ": " << e.what();
    // Well under the 30 s read timeout, with room for a loaded machine.
    EXPECT_LT(elapsed, std::chrono::seconds(15)) << c.what;
    EXPECT_TRUE(core::startsWith(e.what(), "Banco de dados web: ")) << e.what();
    EXPECT_EQ(std::string(e.what()).find(s.password), std::string::npos);
    EXPECT_FALSE(con.isOpen());
  }
}

TEST_F(WebDb, HostNotConfiguredFailsWithoutConnecting) {
  ASSERT_TRUE(kLocalSocketSet);
  const auto path = localSocketPath();
  // A file left at this path would make bind() fail.
  std::filesystem::remove(path);
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  // The structure is zeroed and one byte is kept free, so the path stays terminated.
  std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(fd, 4), 0);

  WebConnection con;
  WebConnectionSettings s = serverSettings(name_);
  // With an empty host the client library would turn to the local socket prepared above, so an
  // attempt to connect would be seen there.
  s.host.clear();
  s.connectTimeoutSeconds = 1;
  con.setSettings(s);
  for (int k = 0; k < 2; ++k) {
    // Both ways of running a statement are tried. The casts to void give the two branches a common
    // type.
    DbError e = dbErrorOf([&] { k == 0 ? (void)con.query("SELECT 1") : (void)con.execute("DELETE FROM x"); });
    EXPECT_STREQ(e.what(), "O banco de dados web não está configurado.");
    // Missing configuration has to remain distinguishable from a server that cannot be reached.
    EXPECT_NE(e.kind(), DbErrorKind::ConnectionLost);
  }
  EXPECT_FALSE(con.isOpen());
  // Must be checked while the socket is still open. Nobody accepts here, so an attempted
  // connection would still be waiting.
  EXPECT_FALSE(hasPendingConnection(fd));

  ::close(fd);
  std::filesystem::remove(path);
}

TEST_F(WebDb, SessionKilledByTheServerIsOpenedAgain) {
  con_.execute("DROP TABLE IF EXISTS events");
  con_.execute("CREATE TABLE events (id INT AUTO_INCREMENT PRIMARY KEY, what VARCHAR(20))");
  // A second session does the killing, so that con_ learns of it only through its next statement.
  WebConnection killer;
  killer.setSettings(serverSettings(name_));
  // Returns the id of the session it ended, for comparison with the one opened afterwards.
  auto kill = [&] {
    std::int64_t id = asInt(con_.query("SELECT CONNECTION_ID()").rows[0][0]);
    killer.execute("KILL CONNECTION " + core::formatInt(id));
    return id;
  };

  std::int64_t first = kill();
  auto r = con_.query("SELECT CONNECTION_ID()");
  ASSERT_EQ(r.rows.size(), 1u);
  // A different id shows that the query ran on a new session and not on the old one.
  EXPECT_NE(asInt(r.rows[0][0]), first);

  // A write on a dropped session runs exactly once on the new one.
  kill();
  EXPECT_EQ(con_.execute("INSERT INTO events (what) VALUES (:w)", {{"w", std::string("depois")}}), 1);
  // A count of 1 rules out both a lost insert and one sent twice during the reconnection.
  EXPECT_EQ(asInt(con_.query("SELECT COUNT(*) FROM events").rows[0][0]), 1);
  EXPECT_TRUE(con_.isOpen());

  // close() and new settings end the session; the next statement opens one.
  con_.close();
  EXPECT_FALSE(con_.isOpen());
  EXPECT_EQ(asInt(con_.query("SELECT COUNT(*) FROM events").rows[0][0]), 1);
  con_.setSettings(serverSettings(name_));
  // The query above had opened a session again. setSettings() ends it even though the settings are
  // the same as before.
  EXPECT_FALSE(con_.isOpen());
}

}  // namespace
