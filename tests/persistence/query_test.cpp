// Query wrappers, the memory table and the operations forms run on an open
// query: sums, duplicates, the sum of 100, searches and the required row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "persistence/classe/query.h"
#include "platform/db/errors.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace p = orvane::persistence;
using db::FieldDef;
using db::FieldType;

// Tests in this suite share one session and one table, so what a test stores stays for the next.
// The first test leaves row 2 named B2; the later ones therefore name only rows A and C, and count
// on the percentages 50, 30 and 20 staying as inserted.
class QueryWrapperTest : public ::testing::Test {
 protected:
  // Runs once for the suite, which is why the session hangs on a static pointer: gtest builds a
  // new fixture object for each test. The two titles catalogued here, for the field alrateio and
  // for the table, are the words the refusal messages are later compared with.
  static void SetUpTestSuite() {
    s = new orvane::testkit::TestSession("query_wrappers");
    db::runScript(s->confire(), R"(
      CREATE TABLE qwrateio (cdempresa BIGINT NOT NULL, cdqwrateio INTEGER NOT NULL, nmqwrateio VARCHAR(100),
        alrateio DOUBLE PRECISION, PRIMARY KEY (cdempresa, cdqwrateio));
      EXECUTE PROCEDURE catalogar_tabela(9960, 'qwrateio', 'Rateio d''Obra');
      EXECUTE PROCEDURE catalogar_campo('alrateio', 'Percentual');
      EXECUTE PROCEDURE catalogar_campo('cdproduto', 'Produto');
      INSERT INTO qwrateio VALUES (1, 1, 'A', 50);
      INSERT INTO qwrateio VALUES (1, 2, 'B', 30);
      INSERT INTO qwrateio VALUES (1, 3, 'C', 20);
    )");
    // Has to come after the script, because the table and its catalogue entries are created when
    // the session is already open.
    s->reloadTables();
  }
  static void TearDownTestSuite() {
    delete s;
    s = nullptr;
  }

  // A memory table of grid rows: product, kind, percentage, unit price.
  static void grid(db::Dataset& ds, const std::vector<std::vector<db::Value>>& rows) {
    // appendValues takes its values by position, so this order must match the rows the tests
    // write: {10, 2, 0.0, 0.0} is product 10, kind 2.
    ds.defineFields({FieldDef::of("cdproduto", FieldType::Integer), FieldDef::of("cdtpciapi", FieldType::Integer),
                     FieldDef::of("alrateio", FieldType::Double), FieldDef::of("vlunitario", FieldType::Double)});
    ds.open();
    for (const auto& r : rows) ds.appendValues(r);
  }

  // Turns a check into a comparable string: the message of a ValidationError, or "(accepted)" when
  // nothing is thrown. Another type of exception is not caught here and fails the test, so a wrong
  // field name cannot pass for a refusal.
  static std::string refusal(const std::function<void()>& fn) {
    try {
      fn();
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return "(accepted)";
  }

  static orvane::testkit::TestSession* s;
};
orvane::testkit::TestSession* QueryWrapperTest::s = nullptr;

TEST_F(QueryWrapperTest, ClasseQueryFetchesEverythingAndNamesMissingFields) {
  p::TClasseQuery cq;  // over the session's company connection
  cq.open("select cdqwrateio, nmqwrateio from qwrateio where cdempresa = 1 order by cdqwrateio");
  EXPECT_EQ(cq.recordcount(), 3);
  std::vector<std::string> names;
  // Steps through the rows with the wrapper's own eof and next, which shows that they follow the
  // query it holds in q.
  for (; !cq.eof(); cq.next()) names.push_back(cq.FieldByName("nmqwrateio").asString());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_THROW(cq.FieldByName("nmnada"), db::FieldNotFound);
  EXPECT_EQ(cq.Refresh().recordcount(), 3);
  cq.OnDemand();
  EXPECT_EQ(cq.q.fetchMode(), db::FetchMode::OnDemand);
  cq.close();
  EXPECT_FALSE(cq.q.active());

  // Pairs each wrapper mode with the fetch mode it must set on the inner query. The order matters
  // further down: the loop ends on ExactRecsMax, and that is the value expected to survive an
  // unknown mode.
  struct {
    p::TCQMode mode;
    db::FetchMode fetch;
  } modes[] = {{p::TCQMode::moManual, db::FetchMode::Manual},
               {p::TCQMode::moOnDemand, db::FetchMode::OnDemand},
               {p::TCQMode::moAll, db::FetchMode::All},
               {p::TCQMode::moExactRecsMax, db::FetchMode::ExactRecsMax}};
  p::TClasseFDQuery fd;
  EXPECT_EQ(fd.mode(), p::TCQMode::moAll);
  EXPECT_EQ(fd.q.fetchMode(), db::FetchMode::All);
  for (const auto& m : modes) {
    fd.setMode(m.mode);
    EXPECT_EQ(fd.mode(), m.mode);
    EXPECT_EQ(fd.q.fetchMode(), m.fetch);
  }
  // 9 matches none of the four modes. mode() gives it back, while the inner query keeps the fetch
  // mode of the last valid call.
  fd.setMode(static_cast<p::TCQMode>(9));  // stored only
  EXPECT_EQ(static_cast<int>(fd.mode()), 9);
  EXPECT_EQ(fd.q.fetchMode(), db::FetchMode::ExactRecsMax);

  // Its rows are live: an edit is written to the table.
  p::TClasseFDQuery live(s->confire());
  // Names the table that post() writes to. The row is then read back through cq, so the check sees
  // the stored value and not the edit buffer of live.
  live.q.setUpdateTable("qwrateio");
  live.q.open("select * from qwrateio where cdempresa = 1 and cdqwrateio = 2");
  live.q.edit();
  live.q.field("nmqwrateio").setString("B2");
  live.q.post();
  cq.open("select nmqwrateio from qwrateio where cdempresa = 1 and cdqwrateio = 2");
  EXPECT_EQ(cq.FieldByName("nmqwrateio").asString(), "B2");
}

TEST_F(QueryWrapperTest, MemoryTableCopiesAndIndexes) {
  p::TClasseQuery cq;
  cq.open("select cdqwrateio, nmqwrateio, alrateio from qwrateio where cdempresa = 1 order by cdqwrateio");
  // Moves the source to row 3 before the copy. A copy that began at the current row would hold
  // only C, and the recNo check below shows that the source is put back on row 3.
  cq.q.last();
  p::TDataClient a;
  a.CopyDataSet(cq);  // from the source's first row, whatever its position
  EXPECT_EQ(a.m.recordCount(), 3);
  EXPECT_EQ(a.m.field("nmqwrateio").asString(), "A");
  EXPECT_EQ(cq.q.recNo(), 3);

  // The third argument makes the new index the active one and the fourth turns the order round.
  // Ascending by percentage puts C (20) before B (30) and A (50).
  a.adicionarIndice("porpercentual", "alrateio", true, false);
  a.m.first();
  EXPECT_EQ(a.m.field("nmqwrateio").asString(), "C");
  // Descending by name also starts with C, so the first row alone could not tell the two indexes
  // apart; the last row, A, and the active name do.
  a.adicionarIndice("pornome", "nmqwrateio;cdqwrateio", true, true);
  a.m.first();
  EXPECT_EQ(a.m.field("nmqwrateio").asString(), "C");
  EXPECT_EQ(a.indiceAtivo(), "pornome");
  a.m.last();
  EXPECT_EQ(a.m.field("nmqwrateio").asString(), "A");
  a.adicionarIndice("inativo", "cdqwrateio", false, false);
  EXPECT_EQ(a.indiceAtivo(), "pornome");
  // An index on an unknown field is refused before it replaces anything: the active index is still
  // the one by name.
  EXPECT_THROW(a.adicionarIndice("ruim", "semcampo", true, false), db::FieldNotFound);
  EXPECT_EQ(a.indiceAtivo(), "pornome");

  p::TDataClient b;
  // The source was last placed on A, its final row in descending order. Starting with C, the copy
  // shows that it begins at the top and follows the active index, not the order in which rows were
  // added.
  b.CopyDataSet(a);  // in the order a shows its rows
  EXPECT_EQ(b.m.recordCount(), 3);
  EXPECT_EQ(b.m.field("nmqwrateio").asString(), "C");
  EXPECT_EQ(b.indiceAtivo(), "");
  // A copy that appended would leave 6 rows here.
  b.CopyDataSet(a);  // copying again replaces the rows
  EXPECT_EQ(b.m.recordCount(), 3);
}

TEST_F(QueryWrapperTest, SumOfOneHundred) {
  // Each case holds the percentages of one grid and the expected result. The sum must equal 100
  // exactly as a decimal: 99.995 is refused, though rounding to two places could hide the
  // difference, and the message prints it in full with a decimal comma. No rows count as a sum of
  // 0 and are refused too.
  struct {
    std::vector<double> values;
    std::string want;
  } cases[] = {
      {{50, 30, 20}, "(accepted)"},
      {{33.33, 33.33, 33.34}, "(accepted)"},  // binary noise beyond 15 digits
      {{50, 30, 19.99}, "Para o campo Percentual não é permitido um somatório (99,99) DIFERENTE de 100."},
      {{99.995}, "Para o campo Percentual não é permitido um somatório (99,995) DIFERENTE de 100."},
      {{}, "Para o campo Percentual não é permitido um somatório (0) DIFERENTE de 100."},
      {{60, 60}, "Para o campo Percentual não é permitido um somatório (120) DIFERENTE de 100."},
  };
  for (const auto& c : cases) {
    db::Dataset ds;
    std::vector<std::vector<db::Value>> rows;
    // Only the percentage varies; product, kind and price are fillers for the other grid columns.
    for (double v : c.values) rows.push_back({1, 1, v, 0.0});
    grid(ds, rows);
    // Starts from row 1 so that a sum which left the dataset on its last row would be noticed. An
    // empty dataset has no row to stand on, hence the test here and below.
    if (!ds.isEmpty()) ds.setRecNo(1);
    EXPECT_EQ(refusal([&] { p::ValidarSoma100(ds, ds.field("alrateio")); }), c.want) << c.values.size();
    if (!ds.isEmpty()) {
      EXPECT_EQ(ds.recNo(), 1);
    }
  }

  // The stored table itself: the apportionment form checks a row exists first.
  p::TClasseQuery cq;
  cq.open("select alrateio from qwrateio where cdempresa = 1");
  // Both checks return the dataset they were given, which lets a form chain them; comparing
  // addresses shows that it is the same object and no copy. The sum is 50 + 30 + 20.
  EXPECT_EQ(&p::ValidarSoma100(p::ValidarTabelaComRegistro(cq.q, "qwrateio"), cq.FieldByName("alrateio")), &cq.q);
  // Company 2 has no rows. The message shows the catalogued title instead of the table name, and
  // the title's apostrophe comes out doubled inside the quotes.
  cq.open("select alrateio from qwrateio where cdempresa = 2");
  EXPECT_EQ(refusal([&] { p::ValidarTabelaComRegistro(cq.q, "qwrateio"); }),
            "É obrigatório a inserção de registro na tabela \r'Rateio d''Obra'.");
}

TEST_F(QueryWrapperTest, DuplicatesAmongTheOtherRows) {
  db::Dataset ds;
  // Three stored pairs of product and kind: (10, 1), (10, 2) and (11, 1). Product 10 repeats on
  // its own, but no pair does.
  grid(ds, {{10, 1, 0.0, 0.0}, {10, 2, 0.0, 0.0}, {11, 1, 0.0, 0.0}});
  const std::string dup = "Produto duplicado.";

  // A new row is compared with every stored row.
  ds.append();
  ds.field("cdproduto").setInteger(11);
  EXPECT_EQ(refusal([&] { p::ValidarCampoDuplicado(ds, ds.field("cdproduto"), ""); }), dup);
  // With a second field named, both must match. (11, 2) is new and passes; setting the kind back
  // to 1 gives (11, 1), the pair of row 3.
  ds.field("cdtpciapi").setInteger(2);
  EXPECT_EQ(refusal([&] { p::ValidarCampoDuplicado(ds, ds.field("cdproduto"), "cdtpciapi"); }), "(accepted)");
  ds.field("cdtpciapi").setInteger(1);
  EXPECT_EQ(refusal([&] { p::ValidarCampoDuplicado(ds, ds.field("cdproduto"), "cdtpciapi"); }), dup);
  ds.cancel();

  // An edited row is not its own duplicate, nor is a row looked at in browse.
  ds.setRecNo(3);
  // Row 3 is written over with its own value, (11, 1), and passes because the row being edited is
  // left out of the comparison. Changed to (10, 1) it meets row 1.
  ds.edit();
  ds.field("cdtpciapi").setInteger(1);
  EXPECT_EQ(refusal([&] { p::ValidarCampoDuplicado(ds, ds.field("cdproduto"), "cdtpciapi"); }), "(accepted)");
  ds.field("cdproduto").setInteger(10);
  EXPECT_EQ(refusal([&] { p::ValidarCampoDuplicado(ds, ds.field("cdproduto"), "cdtpciapi"); }), dup);
  ds.cancel();
  EXPECT_EQ(refusal([&] { p::ValidarCampoDuplicado(ds, ds.field("cdproduto"), ""); }), "(accepted)");
  EXPECT_EQ(ds.recNo(), 3);
  // Product 10 is also in row 2, so row 1 is refused even when merely looked at. The position is
  // kept after a refusal as well as after an acceptance.
  ds.setRecNo(1);
  EXPECT_EQ(refusal([&] { p::ValidarCampoDuplicado(ds, ds.field("cdproduto"), ""); }), dup);
  EXPECT_EQ(ds.recNo(), 1);
}

TEST_F(QueryWrapperTest, SearchesSumsAndFlagsLeaveTheQueryAlone) {
  db::Dataset ds;
  ds.defineFields({FieldDef::text("nmproduto", 20), FieldDef::of("qtitem", FieldType::Double),
                   FieldDef::of("vlunitario", FieldType::Double)});
  ds.open();
  ds.appendValues({std::string("Parafuso"), 2.0, 1.5});
  ds.appendValues({std::string("Brinde"), 5.0, 0.0});
  ds.appendValues({std::string("Porca"), 3.5, 0.25});
  ds.setFilter("qtitem>4");  // the grid's own filter does not limit the sum
  ds.setFiltered(true);
  ASSERT_EQ(ds.recordCount(), 1);
  int scrolls = 0;
  // Attached after the rows and the filter are in place, so it counts only what the calls below
  // cause. A form would react to such events, so the helpers must read the rows without raising
  // any.
  ds.afterScroll = [&](db::Dataset&) { ++scrolls; };

  // Only Brinde (5.0) passes the grid's filter, yet the sum takes the rows matching its own
  // condition: 2.0 + 3.5 = 5.5. Brinde is left out because its price is 0.
  EXPECT_DOUBLE_EQ(p::SomarCampoFiltrado(ds, "vlunitario>0", "qtitem"), 5.5);
  EXPECT_DOUBLE_EQ(p::SomarCampoFiltrado(ds, "vlunitario>100", "qtitem"), 0.0);
  // Porca is hidden by the grid's filter and is still found.
  EXPECT_TRUE(p::ExisteValorNoCampo(ds, "nmproduto", "Porca"));
  EXPECT_FALSE(p::ExisteValorNoCampo(ds, "nmproduto", "porca"));  // exact texts
  EXPECT_THROW(p::ExisteValorNoCampo(ds, "semcampo", "x"), db::FieldNotFound);
  // The same single row, current record and filter text as before the calls.
  EXPECT_EQ(ds.recordCount(), 1);
  EXPECT_EQ(ds.field("nmproduto").asString(), "Brinde");
  EXPECT_EQ(ds.filter(), "qtitem>4");
  EXPECT_EQ(scrolls, 0);

  ds.setReadOnly("nmproduto", true);
  ds.setReadOnly("qtitem", true);
  ds.edit();
  EXPECT_ANY_THROW(ds.field("nmproduto").setString("X"));
  ds.cancel();
  p::LiberarCamposSomenteLeitura(ds);
  ds.edit();
  ds.field("nmproduto").setString("X");
  // 6 still satisfies qtitem>4, so the posted row remains visible and is the one read below.
  ds.field("qtitem").setDouble(6);
  ds.post();
  EXPECT_EQ(ds.field("nmproduto").asString(), "X");
}

}  // namespace
