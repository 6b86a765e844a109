// Every record class the program registers must match the database the schema
// scripts build: table, columns, column types, key and catalogue row.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "session/orm/login.h"
#include "session/orm/usuario.h"
#include "app/registro.h"
#include "core/text.h"
#include "persistence/orm/persistentobject.h"
#include "tests/support/testkit.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::persistence::ColumnKind;

namespace {

// Registers the program's records, opens a fresh database copy, and compares each record's
// metadata with the system tables read through one read-only transaction. The type, scale and
// subtype found for a column go through a table of accepted combinations: with type 8, a scale of
// 0 passes as Integer or Int64, while -2 passes only as Currency. A second test starts from the
// catalogue rows instead and needs no registration.
bool compatible(ColumnKind kind, int type, int scale, int subType) {
  switch (kind) {
    case ColumnKind::String: return type == 37 || type == 14 || (type == 261 && subType == 1);
    case ColumnKind::Integer: return (type == 8 || type == 7) && scale == 0;
    case ColumnKind::Int64: return (type == 16 || type == 8) && scale == 0;
    case ColumnKind::Currency: return (type == 16 || type == 8) && scale < 0 && scale >= -4;
    case ColumnKind::Double: return type == 27 || type == 10;
    case ColumnKind::DateTime: return type == 35;
    case ColumnKind::Date: return type == 12;
    case ColumnKind::Time: return type == 13;
  }
  return false;
}

TEST(Records, EveryRegisteredRecordMatchesTheTemplateDatabase) {
  orvane::app::registerAllRecords();
  // An empty registry would leave the loop below with nothing to check and the test would pass.
  ASSERT_FALSE(orvane::persistence::registeredRecords().empty());
  db::Connection c;
  c.open(orvane::testkit::settingsFor(orvane::testkit::freshCopy("records")));
  db::Transaction tr(c, db::Transaction::Mode::ReadOnly);
  for (const orvane::persistence::RecordMeta* m : orvane::persistence::registeredRecords()) {
    // Unquoted identifiers are stored in upper case, so the names are raised before they are
    // compared; the trim in the queries removes the padding that would spoil the map and set
    // lookups.
    std::string table = core::upperAscii(m->table());
    SCOPED_TRACE(m->table());
    db::Statement cols(tr,
                       "select trim(rf.rdb$field_name), f.rdb$field_type, f.rdb$field_scale, f.rdb$field_sub_type "
                       "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where rf.rdb$relation_name = :t");
    cols.set("t", table);
    cols.execute();
    std::map<std::string, std::tuple<int, int, int>> have;
    while (cols.fetch())
      have[cols.asString(0)] = {static_cast<int>(cols.asInt64(1)), static_cast<int>(cols.asInt64(2)),
                                static_cast<int>(cols.asInt64(3))};
    // A fatal assertion leaves the whole test, so the records after a missing table are not
    // examined in that run.
    ASSERT_FALSE(have.empty()) << "table missing";
    std::set<std::string> keys;
    for (const orvane::persistence::Column* col : m->columns()) {
      // An ignored column needs no counterpart in the table, and skipping it here also keeps it
      // out of the key set.
      if (col->has(orvane::persistence::Ignore)) continue;
      std::string name = core::upperAscii(col->name());
      auto it = have.find(name);
      ASSERT_NE(it, have.end()) << "column missing: " << col->name();
      auto [type, scale, sub] = it->second;
      EXPECT_TRUE(compatible(col->kind(), type, scale, sub)) << col->name() << " type " << type;
      if (col->has(orvane::persistence::Pk)) keys.insert(name);
    }
    db::Statement pk(tr,
                     "select trim(s.rdb$field_name) from rdb$relation_constraints rc join rdb$index_segments s on "
                     "s.rdb$index_name = rc.rdb$index_name where rc.rdb$relation_name = :t and "
                     "rc.rdb$constraint_type = 'PRIMARY KEY'");
    pk.set("t", table);
    pk.execute();
    std::set<std::string> dbKeys;
    while (pk.fetch()) dbKeys.insert(pk.asString(0));
    // Sets make the order of a composite key irrelevant, but an extra or missing key column on
    // either side fails.
    EXPECT_EQ(keys, dbKeys) << "primary key";
    db::Statement cat(tr, "select boempresa from tabela where nmtabela = :t");
    cat.set("t", table);
    cat.execute();
    // Only the presence of the row matters here; the flag's value is checked by the next test.
    ASSERT_TRUE(cat.fetch()) << "not in the table catalogue";
  }
  tr.commit();
}

// The catalogue's company flag follows the tables' columns.
TEST(Records, CatalogueCompanyFlagFollowsTheColumns) {
  db::Connection c;
  c.open(orvane::testkit::settingsFor(orvane::testkit::freshCopy("records")));
  db::Transaction tr(c, db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select trim(t.nmtabela), t.boempresa, (select count(*) from rdb$relation_fields rf where "
                   "rf.rdb$relation_name = t.nmtabela and rf.rdb$field_name = 'CDEMPRESA') from tabela t");
  st.execute();
  int n = 0;
  while (st.fetch()) {
    ++n;
    std::string name = st.asString(0);
    bool flag = core::trimRight(st.asString(1)) == "S";
    bool column = st.asInt64(2) > 0;
    // Skipped after being counted, because here the column exists while the flag must stay off.
    if (name == "USUARIO") {
      EXPECT_FALSE(flag);  // its cdempresa is the company of the last login
      continue;
    }
    EXPECT_EQ(flag, column) << name;
  }
  // At least 21 rows must have been read, so an empty or nearly empty catalogue cannot pass
  // unnoticed.
  EXPECT_GT(n, 20);
  tr.commit();
}

}  // namespace
