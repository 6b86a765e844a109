/*
 * Drives the in-memory dataset without any database behind it. The tests define fields, open the
 * dataset, then write rows through append or edit, the field setters and post, and read them back
 * through the cursor. Setters, post and cursor moves depend on the current state and row, so the
 * order of calls matters: a row must be put into insert or edit state before a field is set, and
 * post or cancel ends that state. The two helpers build the item table shared by the first four
 * tests.
 */
#include "platform/db/dataset.h"

#include <gtest/gtest.h>

#include "core/errors.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;

namespace {

// Only cditem is marked required. The other fields may stay null, which add() relies on because it
// leaves vltotal and dtentrega unset.
void defineItems(db::Dataset& ds) {
  ds.defineFields({db::FieldDef::of("cditem", db::FieldType::Integer, true), db::FieldDef::text("nmitem", 20),
                   db::FieldDef::of("qtitem", db::FieldType::Double), db::FieldDef::numeric("vlunitario", 4),
                   db::FieldDef::numeric("vltotal", 4), db::FieldDef::of("dtentrega", db::FieldType::Date)});
  ds.open();
}

// Leaves the dataset on the row just posted, so a caller that wants to read from the start must
// call first() itself.
void add(db::Dataset& ds, int cd, const char* nm, double qt, const char* vl) {
  ds.append();
  ds["cditem"].setInteger(cd);
  ds["nmitem"].setString(nm);
  ds["qtitem"].setDouble(qt);
  ds["vlunitario"].setCurrency(core::Currency::parse(vl));
  ds.post();
}

TEST(Dataset, StatesNavigationAndTypedFields) {
  db::Dataset ds;
  defineItems(ds);
  EXPECT_TRUE(ds.eof());
  EXPECT_TRUE(ds.isEmpty());
  add(ds, 1, "Parafuso", 2, "1.5");
  add(ds, 2, "Porca", 3, "0.25");
  add(ds, 3, "Arruela", 10, "0");
  EXPECT_EQ(ds.recordCount(), 3);

  std::vector<int> seen;
  // The upper-case name finds cditem, since field names are matched without regard to case.
  for (ds.first(); !ds.eof(); ds.next()) seen.push_back(ds["CDITEM"].asInteger());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

  ds.first();
  // The text form uses a decimal comma and drops unused decimals: 1.5 at scale 4 reads "1,5", not
  // "1,5000".
  EXPECT_EQ(ds["vlunitario"].asString(), "1,5");
  EXPECT_EQ(ds["qtitem"].asString(), "2");
  EXPECT_TRUE(ds["dtentrega"].isNull());
  // A null date reads as the default DateTime, so only isNull() tells it apart from a stored
  // value.
  EXPECT_EQ(ds["dtentrega"].asDateTime(), core::DateTime());

  ds.edit();
  ds["nmitem"].setAsString("Parafuso sextavado");
  // Date text is day first: 01/03/2026 is 1 March, as the check after the post confirms.
  ds["dtentrega"].setAsString("01/03/2026");
  // Must be read before post(), while the edit still has an earlier value to compare with.
  EXPECT_EQ(ds["nmitem"].oldValue(), core::Value(std::string("Parafuso")));
  ds.post();
  EXPECT_EQ(ds["dtentrega"].asDate(), core::Date::fromCivil(2026, 3, 1));

  // Writing outside edit mode is refused; a too long text names its field by its caption.
  EXPECT_THROW(ds["nmitem"].setString("x"), db::DbError);
  ds.edit();
  try {
    // nmitem holds 20 characters, so 21 is the smallest length refused. The setter itself throws,
    // without waiting for post().
    ds["nmitem"].setString(std::string(21, 'a'));
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.kind(), db::DbErrorKind::Truncation);
    // defineItems() sets no caption, so the dataset supplies this one for nmitem by itself.
    EXPECT_NE(std::string(e.what()).find("Nome Item"), std::string::npos);
  }
  ds.cancel();

  // A required field left empty refuses the post and keeps the insert.
  ds.append();
  // cditem is the required field left empty here; a name alone is not enough to post.
  ds["nmitem"].setString("sem código");
  EXPECT_THROW(ds.post(), core::ValidationError);
  EXPECT_EQ(ds.state(), db::Dataset::State::Insert);
  // Cancelling drops the unfinished row, which brings the count back to the three posted ones.
  ds.cancel();
  EXPECT_EQ(ds.recordCount(), 3);

  ds.last();
  ds.deleteRecord();
  EXPECT_EQ(ds.recordCount(), 2);
  EXPECT_THROW(ds.field("nao_existe"), db::FieldNotFound);
}

TEST(Dataset, FieldValidationChainAndSuspendedGroup) {
  db::Dataset ds;
  defineItems(ds);
  int totals = 0;
  // quantity or unit price -> total; the total refuses negative values
  auto recalc = [&](db::Field&) {
    ++totals;
    // Setting the total runs its own handler as well, so a refusal there travels through recalc to
    // whichever setter started the chain.
    ds["vltotal"].setCurrency(ds["vlunitario"].asCurrency().times(ds["qtitem"].asDouble()));
  };
  // The last argument puts the handler in a named group that can be suspended as one. The vltotal
  // handler is registered without a group.
  ds.onValidate("qtitem", recalc, "totais");
  ds.onValidate("vlunitario", recalc, "totais");
  ds.onValidate("vltotal", [](db::Field& f) {
    if (f.asCurrency() < core::Currency()) throw core::ValidationError("Total negativo.", "vltotal");
  });

  ds.append();
  ds["cditem"].setInteger(1);
  // recalc already runs here, with qtitem still null. Setting the quantity next completes the
  // product: 2.5 x 4 = 10.
  ds["vlunitario"].setCurrency(core::Currency::parse("2.5"));
  ds["qtitem"].setDouble(4);
  EXPECT_EQ(ds["vltotal"].asCurrency(), core::Currency::parse("10"));

  // The refused value comes back out of the field.
  EXPECT_THROW(ds["qtitem"].setDouble(-1), core::ValidationError);
  // With -1 the total would be 2.5 x -1 = -2.5, which the vltotal handler refuses. Both the
  // quantity and the total must hold their earlier values afterwards.
  EXPECT_DOUBLE_EQ(ds["qtitem"].asDouble(), 4);
  EXPECT_EQ(ds["vltotal"].asCurrency(), core::Currency::parse("10"));

  int before = totals;
  {
    // The group stays suspended until this object is destroyed at the closing brace.
    db::SuspendHandlers off(ds, "totais");
    ds["qtitem"].setDouble(100);
    ds["vlunitario"].setCurrency(core::Currency::parse("1"));
  }
  EXPECT_EQ(totals, before);
  // Resuming does not catch up: the total stays 10 although quantity and price are now 100 and 1.
  EXPECT_EQ(ds["vltotal"].asCurrency(), core::Currency::parse("10"));
  // The next setter runs recalc again with the price stored during the suspension: 1 x 3 = 3.
  ds["qtitem"].setDouble(3);
  EXPECT_EQ(ds["vltotal"].asCurrency(), core::Currency::parse("3"));
  ds.post();
}

TEST(Dataset, FilterSortLocateAggregatesAndClone) {
  db::Dataset ds;
  defineItems(ds);
  add(ds, 1, "Parafuso", 2, "1.5");
  add(ds, 2, "porca", 3, "0.25");
  add(ds, 3, "Arruela", 10, "0");
  add(ds, 4, "Prego", 1, "0.1");

  // 1.5 + 0.25 + 0 + 0.1. std::get also checks the type, since it throws if the sum is not held as
  // Currency.
  EXPECT_EQ(std::get<core::Currency>(ds.sum("vlunitario")), core::Currency::parse("1.85"));
  // The condition leaves out row 3, whose price is zero: 2 + 3 + 1 = 6.
  EXPECT_DOUBLE_EQ(ds.sumDouble("qtitem", "vlunitario>0"), 6);
  // LIKE is case-sensitive here: Parafuso and Prego match, the lower-case porca does not.
  EXPECT_EQ(ds.count("cditem", "nmitem like 'P%'"), 2);
  EXPECT_EQ(std::get<double>(ds.max("qtitem")), 10);

  ds.setFilter("vlunitario > 0 and not (cditem in (4))");
  ds.setFiltered(true);
  EXPECT_EQ(ds.recordCount(), 2);
  // Aggregates follow the active filter. Rows 1 and 2 remain, so the sum is 1.5 + 0.25.
  EXPECT_EQ(std::get<core::Currency>(ds.sum("vlunitario")), core::Currency::parse("1.75"));
  ds.setFiltered(false);

  ds.setSort({{"nmitem", false, true}});
  ds.first();
  EXPECT_EQ(ds["nmitem"].asString(), "Arruela");
  ds.next();
  EXPECT_EQ(ds["nmitem"].asString(), "Parafuso");
  ds.setSort({});

  // The first option ignores case, the second accepts the beginning of the text, as "Par" does for
  // Parafuso below.
  EXPECT_TRUE(ds.locate("nmitem", core::Value(std::string("PORCA")), {true, false}));
  EXPECT_EQ(ds["cditem"].asInteger(), 2);
  EXPECT_TRUE(ds.locate("nmitem", core::Value(std::string("Par")), {false, true}));
  EXPECT_EQ(ds["cditem"].asInteger(), 1);
  // The text "3" finds the integer 3, so the search value need not have the field's own type.
  EXPECT_TRUE(ds.locate("cditem", core::Value(std::string("3"))));
  EXPECT_FALSE(ds.locate("cditem", core::Value(99)));
  EXPECT_EQ(ds["cditem"].asInteger(), 3);  // a failed locate does not move

  // The clone shares the rows but has its own position and filter.
  auto clone = ds.cloneCursor();
  clone->setFilter("qtitem >= 3");
  clone->setFiltered(true);
  clone->last();
  EXPECT_EQ((*clone)["cditem"].asInteger(), 3);
  EXPECT_EQ(ds["cditem"].asInteger(), 3);
  clone->first();
  EXPECT_EQ((*clone)["cditem"].asInteger(), 2);
  EXPECT_EQ(ds["cditem"].asInteger(), 3);  // the original keeps its row

  // Rows added through one cursor are seen by the other.
  add(ds, 5, "Rebite", 7, "0.3");
  // The new row has quantity 7, so it also passes the clone's filter, next to rows 2 and 3.
  EXPECT_EQ(clone->recordCount(), 3);

  db::Bookmark b = ds.bookmark();
  ds.first();
  EXPECT_TRUE(ds.gotoBookmark(b));
  EXPECT_EQ(ds["cditem"].asInteger(), 5);

  EXPECT_THROW(ds.setFilter("qtitem >"), db::DbError);
}

TEST(Dataset, CachedUpdatesKeepAndRevertChanges) {
  db::Dataset ds;
  defineItems(ds);
  add(ds, 1, "A", 1, "1");
  add(ds, 2, "B", 1, "1");
  // Switched on after the two rows are posted, so they form the base state and do not count as
  // pending.
  ds.setCachedUpdates(true);
  ds.first();
  ds.edit();
  ds["nmitem"].setString("A2");
  ds.post();
  ds.last();
  ds.deleteRecord();
  add(ds, 3, "C", 1, "1");
  // One edited, one deleted and one inserted row.
  EXPECT_EQ(ds.pendingCount(), 3);
  auto changes = ds.pendingChanges();
  ASSERT_EQ(changes.size(), 3u);
  ds.cancelUpdates();
  EXPECT_EQ(ds.recordCount(), 2);
  EXPECT_FALSE(ds.hasPendingChanges());
  ASSERT_TRUE(ds.locate("cditem", core::Value(1)));
  EXPECT_EQ(ds["nmitem"].asString(), "A");
  EXPECT_TRUE(ds.locate("cditem", core::Value(2)));
}

TEST(Dataset, CalculatedFieldsAndCopy) {
  db::Dataset ds;
  auto defs = std::vector<db::FieldDef>{db::FieldDef::of("qt", db::FieldType::Double),
                                        db::FieldDef::numeric("vl", 2)};
  db::FieldDef calc = db::FieldDef::numeric("vltotal", 2);
  calc.kind = db::FieldKind::Calculated;
  defs.push_back(calc);
  ds.defineFields(defs);
  ds.onCalcFields = [](db::Dataset& d) {
    d["vltotal"].setCurrency(d["vl"].asCurrency().times(d["qt"].asDouble()));
  };
  ds.open();
  // Values are given for the first two fields only; the calculated one is filled by the handler.
  ds.appendValues({2.0, core::Currency::parse("1.255")});
  ds.first();
  EXPECT_EQ(ds["vl"].asString(), "1,26");  // two decimals, half away from zero
  // Computed from the stored, already rounded price: 1.26 x 2 = 2.52, where 1.255 x 2 would give
  // 2.51.
  EXPECT_EQ(ds["vltotal"].asString(), "2,52");

  db::Dataset copy;
  // The copy was neither defined nor opened; copyFrom() brings both fields and rows.
  copy.copyFrom(ds);
  EXPECT_EQ(copy.recordCount(), 1);
  copy.first();
  EXPECT_EQ(copy["vl"].asCurrency(), core::Currency::parse("1.26"));
}

}  // namespace

namespace {

TEST(Dataset, LookupFieldsTakeTheNameOfTheCode) {
  db::Dataset clientes;
  clientes.defineFields({db::FieldDef::of("cdcliente", db::FieldType::Integer), db::FieldDef::text("nmcliente", 40)});
  clientes.open();
  clientes.appendValues({1, std::string("Ana")});
  clientes.appendValues({2, std::string("Bruno")});

  db::Dataset pedidos;
  db::FieldDef nome = db::FieldDef::text("nmcliente", 40);
  nome.kind = db::FieldKind::Calculated;
  pedidos.defineFields({db::FieldDef::of("cdpedido", db::FieldType::Integer),
                        db::FieldDef::of("cdcliente", db::FieldType::Integer), nome});
  pedidos.addLookup("nmcliente", "cdcliente", clientes, "cdcliente", "nmcliente");
  pedidos.open();
  pedidos.appendValues({10, 2});
  pedidos.append();
  pedidos["cdpedido"].setInteger(11);
  pedidos["cdcliente"].setInteger(3);
  pedidos.post();
  pedidos.first();
  EXPECT_EQ(pedidos["nmcliente"].asString(), "Bruno");
  pedidos.next();
  // No client has code 3. The post is accepted all the same and the looked-up name is null.
  EXPECT_TRUE(pedidos["nmcliente"].isNull());
  pedidos.edit();
  pedidos["cdcliente"].setInteger(1);
  pedidos.post();
  // Posting the changed code looks the name up again, without moving the cursor or reopening.
  EXPECT_EQ(pedidos["nmcliente"].asString(), "Ana");
  EXPECT_THROW(pedidos.addLookup("cdpedido", "cdcliente", clientes, "cdcliente", "nmcliente"), db::DbError);
}

}  // namespace
