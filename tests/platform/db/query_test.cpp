/*
 * Runs queries against a small test database and checks that edits made in the dataset reach the
 * tables. Without cached updates each post or delete is written at once; with them the changes
 * wait in the dataset until applyUpdates sends those of several queries together. A detail query
 * takes its parameter from the current row of its master, so moving the master reloads it. Results
 * are verified through the connection itself, not through the query under test.
 */
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include "platform/db/script.h"
#include "tests/support/testkit.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;

namespace {

// Each test gets a newly prepared database with two orders and three items, two for order 1 and
// one for order 2. The expected counts below start from these rows.
class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = orvane::testkit::emptyDatabase("query");
    conn_.open(orvane::testkit::settingsFor(file_));
    // pedido has to be created and filled before itpedido, whose foreign key refers to it.
    db::runScript(conn_, R"(
      CREATE TABLE pedido (cdpedido INTEGER NOT NULL PRIMARY KEY, nmcliente VARCHAR(40), vltotal NUMERIC(18,4));
      CREATE TABLE itpedido (cditpedido INTEGER NOT NULL PRIMARY KEY,
        cdpedido INTEGER NOT NULL REFERENCES pedido (cdpedido),
        nmproduto VARCHAR(30) NOT NULL, qtitem DOUBLE PRECISION);
      INSERT INTO pedido VALUES (1, 'Ana', 10);
      INSERT INTO pedido VALUES (2, 'Bruno', 20);
      INSERT INTO itpedido VALUES (10, 1, 'Parafuso', 2);
      INSERT INTO itpedido VALUES (11, 1, 'Porca', 3);
      INSERT INTO itpedido VALUES (20, 2, 'Prego', 5);
    )");
  }
  // For statements that return a 64-bit integer, such as COUNT(*); std::get throws on any other
  // type.
  std::int64_t count(const char* sql) { return std::get<std::int64_t>(conn_.scalar(sql)); }

  std::filesystem::path file_;
  db::Connection conn_;
};

TEST_F(QueryTest, OpensWithParametersAndWritesThrough) {
  db::Query q(conn_);
  q.setSql("select * from pedido where cdpedido >= :cd order by cdpedido");
  q.setParam("cd", 1);
  // Names the table that posts and deletes write to.
  q.setUpdateTable("pedido");
  q.open();
  ASSERT_EQ(q.recordCount(), 2);
  EXPECT_EQ(q["NMCLIENTE"].asString(), "Ana");
  EXPECT_EQ(q["vltotal"].asCurrency(), core::Currency::fromUnits(10));

  q.edit();
  q["nmcliente"].setString("Ana Maria");
  q.post();
  EXPECT_EQ(std::get<std::string>(conn_.scalar("select nmcliente from pedido where cdpedido = 1")), "Ana Maria");

  q.append();
  q["cdpedido"].setInteger(3);
  q["nmcliente"].setString("Carla");
  q.post();
  EXPECT_EQ(count("select count(*) from pedido"), 3);

  // Order 3 was just added and has no items, so the foreign key lets it be deleted.
  q.last();
  q.deleteRecord();
  EXPECT_EQ(count("select count(*) from pedido"), 2);

  // A failed write keeps the row in edit mode and the database unchanged.
  q.first();
  q.edit();
  // Key 2 already belongs to Bruno, and order 1 still has items that refer to it, so the database
  // refuses the update.
  q["cdpedido"].setInteger(2);
  EXPECT_THROW(q.post(), db::DbError);
  EXPECT_EQ(q.state(), db::Dataset::State::Edit);
  q.cancel();
}

// A calculated field declared before opening stays after the statement's
// columns on every opening, is computed per row and is never written.
TEST_F(QueryTest, KeepsTheProgramsCalculatedFieldsAcrossOpenings) {
  db::Query q(conn_);
  db::FieldDef dobro = db::FieldDef::numeric("vldobro", 2);
  dobro.kind = db::FieldKind::Calculated;
  q.defineFields({dobro});
  q.onCalcFields = [](db::Dataset& d) { d["vldobro"].setCurrency(d["vltotal"].asCurrency() * 2); };
  q.setSql("select * from pedido order by cdpedido");
  q.setUpdateTable("pedido");
  // Opened twice without closing, to show that the second opening does not add the calculated
  // field again.
  for (int vez = 0; vez < 2; ++vez) {
    q.open();
    // Three columns from the statement plus vldobro, which comes last at index 3.
    ASSERT_EQ(q.fieldCount(), 4);
    EXPECT_EQ(q.fieldDef(3).name, "vldobro");
    EXPECT_EQ(q["vldobro"].asCurrency(), core::Currency::fromUnits(20));
  }
  q.edit();
  q["vltotal"].setCurrency(core::Currency::fromUnits(7));
  q.post();
  // The post recomputes the field for the changed row: 7 x 2 = 14.
  EXPECT_EQ(q["vldobro"].asCurrency(), core::Currency::fromUnits(14));
  EXPECT_EQ(std::get<core::Currency>(conn_.scalar("select vltotal from pedido where cdpedido = 1")),
            core::Currency::fromUnits(7));
}

TEST_F(QueryTest, MasterDetailReopensOnMasterScroll) {
  db::Query master(conn_);
  master.setSql("select * from pedido order by cdpedido");
  master.open();
  db::Query detail(conn_);
  detail.setSql("select * from itpedido where cdpedido = :cdpedido order by cditpedido");
  // No setParam() call is needed: :cdpedido takes its value from the master field of the same
  // name.
  detail.setMaster(&master);
  detail.open();
  EXPECT_EQ(detail.recordCount(), 2);
  master.next();
  // Order 2 has a single item. The detail followed the master without being reopened by the test.
  EXPECT_EQ(detail.recordCount(), 1);
  EXPECT_EQ(detail["nmproduto"].asString(), "Prego");
  master.first();
  EXPECT_EQ(detail.recordCount(), 2);
}

TEST_F(QueryTest, TwoLevelCachedUpdateFailingDetailAppliesNothingAndKeepsChanges) {
  db::Query header(conn_);
  header.setSql("select * from pedido where cdpedido = :cd");
  header.setParam("cd", 1);
  header.setUpdateTable("pedido");
  header.setCachedUpdates(true);
  header.open();
  db::Query items(conn_);
  items.setSql("select * from itpedido where cdpedido = :cdpedido order by cditpedido");
  // The items follow the header row, so both queries work on order 1 alone.
  items.setMaster(&header);
  items.setUpdateTable("itpedido");
  items.setCachedUpdates(true);
  items.open();

  header.edit();
  header["vltotal"].setCurrency(core::Currency::fromUnits(99));
  header.post();
  items.first();
  // This is item 10, the first in key order.
  items.deleteRecord();
  items.append();
  items["cditpedido"].setInteger(12);
  items["cdpedido"].setInteger(1);
  items["nmproduto"].setString("Arruela");
  items.post();
  items.append();
  // Item 20 belongs to order 2 and is not among the rows loaded here, so only the database can
  // notice the clash.
  items["cditpedido"].setInteger(20);  // duplicate key: the whole save fails
  items["cdpedido"].setInteger(1);
  items["nmproduto"].setString("Rebite");
  items.post();

  // The header goes first and the bad item last. Its failure must also undo the statements already
  // sent, hence the old total of 10 and the three items checked next.
  EXPECT_THROW(db::applyUpdates(conn_, {&header, &items}), db::DbError);
  EXPECT_EQ(std::get<core::Currency>(conn_.scalar("select vltotal from pedido where cdpedido = 1")),
            core::Currency::fromUnits(10));
  EXPECT_EQ(count("select count(*) from itpedido"), 3);
  EXPECT_EQ(header.pendingCount(), 1);
  // One delete and two inserts, all still waiting for another attempt.
  EXPECT_EQ(items.pendingCount(), 3);

  // The person corrects the key and saves again.
  ASSERT_TRUE(items.locate("nmproduto", core::Value(std::string("Rebite"))));
  items.edit();
  items["cditpedido"].setInteger(13);
  items.post();
  // One header change plus three item changes. Correcting the row that was still a pending insert
  // did not add a fifth.
  EXPECT_EQ(db::applyUpdates(conn_, {&header, &items}), 4);
  EXPECT_FALSE(items.hasPendingChanges());
  EXPECT_EQ(std::get<core::Currency>(conn_.scalar("select vltotal from pedido where cdpedido = 1")),
            core::Currency::fromUnits(99));
  // Item 11 was kept, 12 and 13 are new, and 10 is gone.
  EXPECT_EQ(count("select count(*) from itpedido where cdpedido = 1"), 3);
  EXPECT_EQ(count("select count(*) from itpedido where cditpedido = 10"), 0);
}

TEST_F(QueryTest, PendingDetailChangesBlockMasterScroll) {
  db::Query master(conn_);
  master.setSql("select * from pedido order by cdpedido");
  master.open();
  db::Query detail(conn_);
  detail.setSql("select * from itpedido where cdpedido = :cdpedido");
  detail.setMaster(&master);
  detail.setUpdateTable("itpedido");
  detail.setCachedUpdates(true);
  detail.open();
  detail.first();
  detail.deleteRecord();
  // Moving the master would reload the detail and lose its cached delete, so the move is refused
  // and the master stays on order 1.
  EXPECT_THROW(master.next(), db::DbError);
  EXPECT_EQ(master["cdpedido"].asInteger(), 1);
  // With nothing pending any more, the same move succeeds.
  detail.cancelUpdates();
  master.next();
  EXPECT_EQ(master["cdpedido"].asInteger(), 2);
}

TEST_F(QueryTest, RefreshKeepsTheRowAndOnDemandFetchesAsTheCursorMoves) {
  db::Query q(conn_);
  q.setSql("select * from pedido order by cdpedido");
  q.setUpdateTable("pedido");
  q.open();
  q.last();
  // Written past the query, and sorted ahead of its rows. Order 2 moves from second to third
  // place, so refresh() cannot keep the row by position.
  conn_.execute("insert into pedido values (0, 'Zero', 0)");
  q.refresh();
  EXPECT_EQ(q["cdpedido"].asInteger(), 2);
  EXPECT_EQ(q.recordCount(), 3);

  for (int i = 100; i < 130; ++i) conn_.execute("insert into pedido (cdpedido) values (:i)", {{"i", i}});
  db::Query big(conn_);
  big.setSql("select cdpedido from pedido order by cdpedido");
  big.setFetchMode(db::FetchMode::OnDemand, 10);
  big.open();
  // Only the first batch of ten has been read, so recordCount() is not yet the size of the result.
  EXPECT_EQ(big.recordCount(), 10);
  int n = 0;
  for (big.first(); !big.eof(); big.next()) ++n;
  // The 30 rows just inserted plus orders 0, 1 and 2. eof() must not become true at the end of a
  // batch, or the loop would stop at ten.
  EXPECT_EQ(n, 33);
  EXPECT_TRUE(big.allFetched());

  db::Query capped(conn_);
  capped.setSql("select cdpedido from pedido");
  // With a maximum of 5 the 33 rows make open() throw instead of returning a shortened result.
  capped.setFetchMode(db::FetchMode::ExactRecsMax, 10, 5);
  EXPECT_THROW(capped.open(), db::DbError);
}

}  // namespace
