/*
 * Writes blocks of parameter rows to a fresh database and reads the table back to see what was
 * stored. executeArray takes a connection and stores its rows without further calls, whereas an
 * ArrayWriter works inside a Transaction that the test has to commit. The parameter rows come
 * mostly from one generator whose value order follows the insert text. Some checks on block size
 * apply only when the tests run against a server.
 */
#include "platform/db/arraywrite.h"

#include <gtest/gtest.h>

#include "platform/db/script.h"
#include "tests/support/testkit.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;

namespace {

class ArrayWriteTest : public ::testing::Test {
 protected:
  // Each test begins with its own empty mov table, so the counts below are absolute and keys can
  // start at 1 again.
  void SetUp() override {
    file_ = orvane::testkit::emptyDatabase("array");
    conn_.open(orvane::testkit::settingsFor(file_));
    db::runScript(conn_, R"(
      CREATE TABLE mov (cdmov INTEGER NOT NULL PRIMARY KEY, cdorigem INTEGER, nmmov VARCHAR(100),
        vlmov NUMERIC(18,4), dtmov DATE, dsobs BLOB SUB_TYPE TEXT);
    )");
  }
  // count(*) arrives as a 64-bit integer; std::get would throw if the connection returned it as
  // another type.
  std::int64_t count() { return std::get<std::int64_t>(conn_.scalar("select count(*) from mov")); }
  std::filesystem::path file_;
  db::Connection conn_;
};

// Builds n rows with keys from, from + 1 and so on, in the parameter order of kInsert. The values
// follow from the key, so a test can predict them: multiples of 3 have no cdorigem, and multiples
// of 100 carry a 9,000-character memo. Key 9 thus has a NULL origin, and key 1000 a long text.
std::vector<std::vector<core::Value>> rows(int n, int from = 1) {
  std::vector<std::vector<core::Value>> out;
  for (int i = from; i < from + n; ++i)
    out.push_back({i, i % 3 == 0 ? core::Value(core::Null{}) : core::Value(i), std::string("Movimento ") + std::to_string(i),
                   core::Currency::fromRaw(i * 12345), core::Date::fromCivil(2026, 1 + i % 12, 1),
                   i % 100 == 0 ? core::Value(std::string(9000, 'z')) : core::Value(core::Null{})});
  return out;
}

const char* kInsert =
    "insert into mov (cdmov, cdorigem, nmmov, vlmov, dtmov, dsobs) values (:cdmov, :cdorigem, :nmmov, :vlmov, :dtmov, :dsobs)";

// The connection counts the statements it executes: a write, a query's
// opening (not its fetches) and, embedded, each row of an array write.
TEST_F(ArrayWriteTest, TheConnectionCountsTheStatementsItExecutes) {
  // The counter covers the life of the connection, including the set-up, so only differences are
  // compared. The first is 3: two inserts and the query inside count().
  const std::uint64_t antes = conn_.statementsExecuted();
  conn_.execute("insert into mov (cdmov) values (1)");
  conn_.execute("insert into mov (cdmov) values (2)");
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(conn_.statementsExecuted() - antes, 3u);
  const std::uint64_t meio = conn_.statementsExecuted();
  // Keys 10 to 14, clear of the 1 and 2 already stored.
  db::executeArray(conn_, kInsert, rows(5, 10));
  EXPECT_EQ(conn_.statementsExecuted() - meio, 5u) << "embedded, one execution per row";
}

TEST_F(ArrayWriteTest, ManyRowsInBlocksThenUpdatesAndDeletes) {
  EXPECT_EQ(db::executeArray(conn_, kInsert, rows(1234)), 1234);
  EXPECT_EQ(count(), 1234);
  EXPECT_EQ(std::get<core::Currency>(conn_.scalar("select vlmov from mov where cdmov = 777")),
            core::Currency::fromRaw(777 * 12345));
  // 9 is a multiple of 3, so its origin was sent as NULL between rows that have one.
  EXPECT_TRUE(core::isNull(conn_.scalar("select cdorigem from mov where cdmov = 9")));
  EXPECT_EQ(std::get<std::int64_t>(conn_.scalar("select char_length(dsobs) from mov where cdmov = 1000")), 9000);
  {
    db::Transaction tr(conn_);
    db::ArrayWriter w(tr, "update mov set nmmov = :nmmov where cdmov = :cdmov");
    if (orvane::testkit::useServer()) {
      EXPECT_GT(w.rowsPerBlock(), 50);
    }
    std::vector<std::vector<core::Value>> up;
    // Values go in the order the statement names its parameters, here the name first and the key
    // second, the reverse of the insert.
    for (int i = 1; i <= 301; ++i) up.push_back({std::string("Novo ") + std::to_string(i), i});
    // Read before execute, which may choose another block size for the rows it is given.
    const int antes = w.rowsPerBlock();
    w.execute(up);
    // 301 narrow rows: smaller blocks, cheaper to prepare, and a short last one.
    if (orvane::testkit::useServer()) {
      EXPECT_LT(w.rowsPerBlock(), antes);
    }
    tr.commit();
  }
  EXPECT_EQ(std::get<std::string>(conn_.scalar("select nmmov from mov where cdmov = 301")), "Novo 301");
  // Compares each name with its own key, so a value that slipped to a neighbouring row would lower
  // the count. The other 933 rows keep their first name and do not match.
  EXPECT_EQ(std::get<std::int64_t>(conn_.scalar("select count(*) from mov where nmmov = 'Novo ' || cdmov")), 301);
  std::vector<std::vector<core::Value>> del;
  for (int i = 1; i <= 1000; ++i) del.push_back({i});
  db::executeArray(conn_, "delete from mov where cdmov = :cdmov", del);
  // 1234 - 1000 = 234.
  EXPECT_EQ(count(), 234);
}

// Values the same in every row go to a block once; each row still stores
// them, and a later execute whose rows differ there is written right too.
TEST_F(ArrayWriteTest, AValueTheSameInEveryRowIsStoredInEachRow) {
  db::Transaction tr(conn_);
  db::ArrayWriter w(tr, kInsert);
  std::vector<std::vector<core::Value>> iguais, outros;
  // Only the key differs throughout; row 350 alone has a memo, so that column is the same in 699
  // rows and still may not be treated as constant.
  for (int i = 1; i <= 700; ++i)
    iguais.push_back({i, core::Value(core::Null{}), std::string("Igual"), core::Currency::fromUnits(5),
                      core::Date::fromCivil(2026, 2, 3), i == 350 ? core::Value(std::string("nota")) : core::Value(core::Null{})});
  EXPECT_EQ(w.execute(iguais), 700);
  for (int i = 701; i <= 760; ++i)
    outros.push_back({i, 7, std::string("Outro ") + std::to_string(i), core::Currency::fromUnits(5),
                      core::Date::fromCivil(2026, 2, 3), core::Value(core::Null{})});
  // The same writer runs again with names that differ and an origin of 7 where the first run had
  // NULL. Constants kept from the first run would show up in these 60 rows.
  EXPECT_EQ(w.execute(outros), 60);
  tr.commit();
  EXPECT_EQ(std::get<std::int64_t>(conn_.scalar("select count(*) from mov where cdmov <= 700 and nmmov = 'Igual' and "
                                                "vlmov = 5 and dtmov = '2026-02-03' and cdorigem is null")),
            700);
  // Finds the memo in row 350 and nowhere else, neither spread to its neighbours nor lost.
  EXPECT_EQ(std::get<std::int64_t>(conn_.scalar("select count(*) from mov where dsobs is not null")), 1);
  EXPECT_EQ(std::get<std::string>(conn_.scalar("select dsobs from mov where cdmov = 350")), "nota");
  EXPECT_EQ(std::get<std::int64_t>(conn_.scalar("select count(*) from mov where cdmov > 700 and nmmov = 'Outro ' || "
                                                "cdmov and cdorigem = 7")),
            60);
}

TEST_F(ArrayWriteTest, AFailingLastRowStoresNothing) {
  auto r = rows(500);
  // The first row already has key 1. The 499 good rows before the failure must disappear with it,
  // whichever block they went in.
  r.back()[0] = 1;  // duplicate key in the last row
  EXPECT_THROW(db::executeArray(conn_, kInsert, r), db::DbError);
  EXPECT_EQ(count(), 0);
}

TEST_F(ArrayWriteTest, ATooLongValueNamesItsColumnBeforeAnythingIsSent) {
  auto r = rows(300);
  // nmmov holds 100 characters and this has 101. It sits in the last row, so a check made block by
  // block could already have sent earlier ones.
  r[299][2] = std::string(101, 'x');
  try {
    db::executeArray(conn_, kInsert, r);
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.kind(), db::DbErrorKind::Truncation);
    EXPECT_NE(std::string(e.what()).find("nmmov"), std::string::npos) << e.what();
  }
  EXPECT_EQ(count(), 0);
}

TEST_F(ArrayWriteTest, WideRowsStayWithinTheLimitsOfOneRequest) {
  db::runScript(conn_, "create table largo (a integer, b varchar(2000), c varchar(2000))");
  std::vector<std::vector<core::Value>> r;
  std::string accents;
  for (int i = 0; i < 2000; ++i) accents += "ç";  // 4,000 bytes in 2,000 characters
  // Each row carries about 6,000 bytes of text, so 200 rows come to some 1.2 MB, and accents fills
  // its column in characters while taking twice that in bytes.
  for (int i = 0; i < 200; ++i) r.push_back({i, std::string(2000, 'b'), accents});
  db::Transaction tr(conn_);
  db::ArrayWriter w(tr, "insert into largo values (:a, :b, :c)");
  if (orvane::testkit::useServer()) {
    EXPECT_GT(w.rowsPerBlock(), 50);  // about 1 MB of parameters per request
  }
  EXPECT_EQ(w.execute(r), 200);
  tr.commit();
  // char_length counts characters, so 2000 shows that no accented text was cut at a byte limit.
  EXPECT_EQ(std::get<std::int64_t>(conn_.scalar("select count(*) from largo where char_length(c) = 2000")), 200);
}

}  // namespace
