// The standard SELECT texts and the scalar readers: the company condition of
// company tables, upper-casing, key columns, NULL and missing rows, aggregates,
// blob texts and the list of open connections.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::persistence::TGetSQL;

// The session works as company 1, which owns notes 5 and 6; company 2 owns 7 and 8. The second
// company's values are there to be noticed: its total of 999 and its date in 2030 would win a
// maximum that forgot the company condition.
class RetornaSqlTest : public ::testing::Test {
 protected:
  // Creates one table with a company column and one without, since the statement texts differ
  // between them. Note 6 has NULL in the columns after its name, for the readers' NULL cases; the
  // apostrophe in the name of note 5 is there for the quoting of texts.
  static void SetUpTestSuite() {
    s = new orvane::testkit::TestSession("retornasql");
    db::runScript(s->confire(), R"(
      CREATE TABLE rsnota (cdempresa BIGINT NOT NULL, cdrsnota INTEGER NOT NULL, nmrsnota VARCHAR(100),
        dsobs BLOB SUB_TYPE TEXT, vltotal NUMERIC(18,4), qtpeso DOUBLE PRECISION, dtemissao DATE,
        boativo CHAR(1), PRIMARY KEY (cdempresa, cdrsnota));
      CREATE TABLE rstipo (cdrstipo INTEGER NOT NULL PRIMARY KEY, nmrstipo VARCHAR(100), dsobs BLOB SUB_TYPE TEXT);
      EXECUTE PROCEDURE catalogar_tabela(9970, 'rsnota', 'Nota');
      EXECUTE PROCEDURE catalogar_tabela(9971, 'rstipo', 'Tipo');
      INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (2, 'Segunda', '98.765.432/0001-10');
      INSERT INTO rsnota VALUES (1, 5, 'D''Ávila', 'observação longa', 10.5, 1.25, '2026-03-01', 'S');
      INSERT INTO rsnota VALUES (1, 6, 'Beta', NULL, NULL, NULL, NULL, NULL);
      INSERT INTO rsnota VALUES (2, 7, 'Da segunda', 'da segunda', 999, 9, '2030-01-01', 'N');
      INSERT INTO rsnota VALUES (2, 8, 'Da segunda 2', NULL, 1, 1, '2020-01-01', 'N');
      INSERT INTO rstipo VALUES (3, 'Geral', 'texto do tipo');
    )");
    // Follows the script because both tables are created on a session that is already open.
    s->reloadTables();
  }
  static void TearDownTestSuite() {
    delete s;
    s = nullptr;
  }
  static orvane::testkit::TestSession* s;
};
orvane::testkit::TestSession* RetornaSqlTest::s = nullptr;

// Compares whole statement texts; none of them is run. They are built while the array is
// initialised, so an exception from one builder ends the test before the first comparison.
TEST_F(RetornaSqlTest, StatementTexts) {
  // selectWhere upper-cases the condition, quoted literals included: 'azul' becomes 'AZUL'. With
  // the last argument true, a company table gets the session company in front of the condition,
  // unless the condition names cdempresa itself or starts with a join; rstipo, without that
  // column, gets only its own condition.
  struct {
    // In selectFrom and its relatives a blank key name stands for CD plus the table name, so
    // rsnota with code 5 gives CDRSNOTA=5. Where two numbers are passed, the first is the company
    // and the second the code: 2, 7 gives CDRSNOTA=7 AND CDEMPRESA=2. An aggregate adds a key
    // condition for codes 3 and 5, and none for 0 or -1.
    std::string got, want;
  } cases[] = {
      {TGetSQL::selectWhere("rsnota", "cdrsnota>10", "cdrsnota", true),
       "SELECT RSNOTA.* FROM RSNOTA WHERE  RSNOTA.CDEMPRESA=1 AND CDRSNOTA>10 ORDER BY CDRSNOTA"},
      {TGetSQL::selectWhere("rsnota", "cdrsnota>10", "cdrsnota", false),
       "SELECT RSNOTA.* FROM RSNOTA CDRSNOTA>10 ORDER BY CDRSNOTA"},
      {TGetSQL::selectWhere("rsnota", "nmrsnota='azul'", "", true),
       "SELECT RSNOTA.* FROM RSNOTA WHERE  RSNOTA.CDEMPRESA=1 AND NMRSNOTA='AZUL'"},
      {TGetSQL::selectWhere("rsnota", "cdempresa=2 and cdrsnota=7", "", true),
       "SELECT RSNOTA.* FROM RSNOTA WHERE CDEMPRESA=2 AND CDRSNOTA=7"},
      {TGetSQL::selectWhere("rsnota", " ", "", true), "SELECT RSNOTA.* FROM RSNOTA WHERE  RSNOTA.CDEMPRESA=1 "},
      {TGetSQL::selectWhere("rsnota", "inner join rstipo on rstipo.cdrstipo=rsnota.cdrsnota where 1=1", "", true),
       "SELECT RSNOTA.* FROM RSNOTA INNER JOIN RSTIPO ON RSTIPO.CDRSTIPO=RSNOTA.CDRSNOTA WHERE 1=1"},
      // Without a condition a company table still keeps to the session company.
      {TGetSQL::selectWhere("rsnota", "", "", true), "SELECT RSNOTA.* FROM RSNOTA WHERE RSNOTA.CDEMPRESA=1"},
      {TGetSQL::selectWhere("rsnota", "", "", false), "SELECT RSNOTA.* FROM RSNOTA "},
      {TGetSQL::selectWhere("rstipo", "", "", true), "SELECT RSTIPO.* FROM RSTIPO "},
      {TGetSQL::selectWhere("rstipo", "cdrstipo=3", "", true), "SELECT RSTIPO.* FROM RSTIPO WHERE CDRSTIPO=3"},
      {TGetSQL::selectFrom("rsnota", std::int64_t{5}, "", ""), "SELECT * FROM RSNOTA WHERE CDRSNOTA=5 AND CDEMPRESA=1"},
      {TGetSQL::selectFrom("rsnota", std::int64_t{5}, "cdoutra", "nmrsnota"),
       "SELECT * FROM RSNOTA WHERE CDOUTRA=5 AND CDEMPRESA=1 ORDER BY NMRSNOTA"},
      {TGetSQL::selectFrom("baixa", std::int64_t{5}, "", ""), "SELECT * FROM BAIXA WHERE CDBAIXA=5"},
      {TGetSQL::selectFrom("rstipo", std::int64_t{3}, "", ""), "SELECT * FROM RSTIPO WHERE CDRSTIPO=3"},
      {TGetSQL::selectFrom("rsnota", 2, 7, "", ""), "SELECT * FROM RSNOTA WHERE CDRSNOTA=7 AND CDEMPRESA=2"},
      {TGetSQL::selectFrom("rstipo", 2, 3, "", "nmrstipo"),
       "SELECT * FROM RSTIPO WHERE CDRSTIPO=3 AND CDEMPRESA=2 ORDER BY NMRSTIPO"},
      {TGetSQL::selectFrom("rsnota", std::string(), ""), "SELECT * FROM rsnota"},
      {TGetSQL::selectFrom("rsnota", std::string("7"), ""), "SELECT * FROM RSNOTA WHERE CDRSNOTA=7 AND CDEMPRESA=1"},
      {TGetSQL::selectCodigoFromField("rsnota", 5, ""), "SELECT CDRSNOTA FROM RSNOTA WHERE CDRSNOTA=5 AND CDEMPRESA=1"},
      {TGetSQL::selectFieldFromField("rstipo", "nmrstipo", 3, "cdrstipo"), "SELECT NMRSTIPO FROM RSTIPO WHERE CDRSTIPO=3"},
      {TGetSQL::deleteFrom("rsnota", "9"), "delete from rsnota where cdrsnota=9 and cdempresa=1"},
      {TGetSQL::deleteFrom("rstipo", "9"), "delete from rstipo where cdrstipo=9"},
      {TGetSQL::aggregateText("max", "campo", "cdcampo", 0, ""), "select max(cdcampo) from campo "},
      {TGetSQL::aggregateText("max", "rsnota", "cdrsnota", -1, ""), "select max(cdrsnota) from rsnota where cdempresa=1"},
      {TGetSQL::aggregateText("min", "rsnota", "vltotal", 5, ""),
       "select min(vltotal) from rsnota where cdrsnota=5 and cdempresa=1"},
      {TGetSQL::aggregateText("max", "rstipo", "cdrstipo", 3, "cdoutro"),
       "select max(cdrstipo) from rstipo where cdoutro=3"},
  };
  // The match is exact, including letter case and the doubled blank after some WHEREs, so a change
  // of spacing in a builder shows up here.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);

  // Codes are whole numbers and names identifiers: anything else never becomes SQL.
  EXPECT_THROW(TGetSQL::selectFrom("rsnota", std::string("7 or 1=1"), ""), std::invalid_argument);
  EXPECT_THROW(TGetSQL::deleteFrom("rsnota", "1; drop table rsnota"), std::invalid_argument);
  // A table name has to be a single identifier; the blank and the second word are enough to refuse
  // it.
  EXPECT_THROW(TGetSQL::selectWhere("rsnota x", "", "", true), std::invalid_argument);
  EXPECT_THROW(TGetSQL::aggregateText("max", "rsnota", "cdrsnota) from rsnota --", 0, ""), std::invalid_argument);
}

TEST_F(RetornaSqlTest, ReadersGiveZeroAndEmptyForNullAndForNoRow) {
  // Two different situations despite the similar names: none points at note 6, which exists with
  // NULLs, while noRow points at code 99, which no note has. The readers must give the same
  // neutral value for both, so a caller cannot tell them apart.
  const std::string none = " from rsnota where cdempresa = 1 and cdrsnota = 6";
  const std::string noRow = " from rsnota where cdrsnota = 99";
  EXPECT_EQ(TGetSQL::getInt("select vltotal" + none), 0);
  EXPECT_EQ(TGetSQL::getInt("select cdrsnota" + noRow), 0);
  // The overload with a connection follows the same rule as the one without.
  EXPECT_EQ(TGetSQL::getInt(s->confire(), "select vltotal" + none), 0);
  EXPECT_EQ(TGetSQL::getCurr("select vltotal" + none), core::Currency());
  EXPECT_EQ(TGetSQL::getDouble("select qtpeso" + noRow), 0.0);
  EXPECT_EQ(TGetSQL::getStr("select nmrsnota" + noRow), "");
  EXPECT_EQ(TGetSQL::SQLStr(s->confire(), "select nmrsnota" + noRow), "");
  // A NULL date becomes a default-constructed DateTime, so callers compare with that value instead
  // of testing for NULL.
  EXPECT_EQ(TGetSQL::getTimeStamp("select dtemissao" + none), core::DateTime());
  EXPECT_FALSE(TGetSQL::getBoolean("select boativo" + none));

  // Note 5 is filled in, which shows that the readers return real values and not just their
  // defaults.
  const std::string five = " from rsnota where cdempresa = 1 and cdrsnota = 5";
  EXPECT_EQ(TGetSQL::getInt("select cdrsnota" + five), 5);
  EXPECT_EQ(TGetSQL::getCurr("select vltotal" + five), core::Currency::parse("10.5"));
  EXPECT_DOUBLE_EQ(TGetSQL::getDouble("select qtpeso" + five), 1.25);
  EXPECT_TRUE(TGetSQL::getBoolean("select boativo" + five));  // CHAR(1) comes padded
  // Counts one row, and 1 reads as true.
  EXPECT_TRUE(TGetSQL::IntToBoolean("select count(*)" + five));
  EXPECT_EQ(TGetSQL::getStr("select nmrsnota" + five), "D'Ávila");
  EXPECT_EQ(TGetSQL::GetData("select dtemissao" + five), core::DateTime::fromCivil(2026, 3, 1));
  // Text that is no number raises an error; the zero is kept for NULL and for a missing row.
  EXPECT_ANY_THROW(TGetSQL::getInt("select nmrsnota" + five));  // not a number

  // Here the company is an argument: company 2 has notes 7 and 8, although the session belongs to
  // company 1.
  EXPECT_EQ(TGetSQL::QtdRegistros("rsnota", 2), 2);
  // The aggregates keep to the session company.
  EXPECT_EQ(TGetSQL::SQLMaxInt("rsnota", "cdrsnota"), 6);
  EXPECT_EQ(TGetSQL::SQLMinInt("rsnota", "cdrsnota"), 5);
  // Without the company condition this would be 999, from note 7; the date below would likewise be
  // 2030-01-01.
  EXPECT_EQ(TGetSQL::SQLMaxCurrency("rsnota", "vltotal"), core::Currency::parse("10.5"));
  EXPECT_EQ(TGetSQL::SQLMaxDate("rsnota", "dtemissao"), core::DateTime::fromCivil(2026, 3, 1));
  // Code 6 narrows the minimum to a note whose date is NULL, so the aggregate itself is NULL and
  // the default date comes back.
  EXPECT_EQ(TGetSQL::SQLMinDate("rsnota", "dtemissao", 6), core::DateTime());
  // rstipo has no company column, so its maximum is taken over the whole table.
  EXPECT_EQ(TGetSQL::SQLMaxInt("rstipo", "cdrstipo"), 3);
}

// The last argument decides how the third is used: "codigo" looks it up in the key column, "nome"
// in the name column. Both function names are tried in both ways.
TEST_F(RetornaSqlTest, BlobTextsByCodeOrByName) {
  EXPECT_EQ(TGetSQL::SQLBlobText("rsnota", "dsobs", "5", "codigo"), "observação longa");
  EXPECT_EQ(TGetSQL::SQLBlobText("rsnota", "dsobs", "7", "codigo"), "");  // the other company's row
  // The apostrophe is part of the value searched for, so it has to reach the database as text and
  // not end the literal.
  EXPECT_EQ(TGetSQL::SQLBlobText("rsnota", "dsobs", "D'Ávila", "nome"), "observação longa");
  EXPECT_EQ(TGetSQL::BlobToText("rsnota", "dsobs", "D'Ávila", "nome"), "observação longa");
  EXPECT_EQ(TGetSQL::BlobToText("rstipo", "dsobs", "3", "codigo"), "texto do tipo");
  EXPECT_EQ(TGetSQL::SQLBlobText("rstipo", "dsobs", "Geral", "nome"), "texto do tipo");
  // A code must be a whole number, as in the statement builders, and is refused before anything is
  // read.
  EXPECT_THROW(TGetSQL::SQLBlobText("rstipo", "dsobs", "3 or 1=1", "codigo"), std::invalid_argument);
}

TEST_F(RetornaSqlTest, OpenConnectionsOneLineEach) {
  // Splits the list at the carriage returns. An empty list is treated apart, so that it counts as
  // no lines whatever split makes of an empty text.
  auto lines = [] {
    std::string t = TGetSQL::ListaUsuarioAtivos();
    return t.empty() ? std::vector<std::string>{} : core::split(t, '\r');
  };
  // The growth is measured from this starting list, since the number of connections the session
  // itself holds is not fixed here.
  std::vector<std::string> before = lines();
  ASSERT_FALSE(before.empty());
  db::Connection other;
  other.open(orvane::testkit::settingsFor(s->file()));
  std::vector<std::string> after = lines();
  // other is still open at this point and must add exactly one line.
  EXPECT_EQ(after.size(), before.size() + 1);
  std::string text = TGetSQL::ListaUsuarioAtivos();
  // The separator stands between lines only; one at the end would make the split give an extra,
  // empty line.
  EXPECT_NE(text.back(), '\r');
  int ours = 0;
  for (const std::string& l : after) {
    // Three parts or more, because a part may itself contain a hyphen and be split again.
    EXPECT_EQ(core::split(l, '-').size() >= 3, true) << l;
    if (l.rfind("SYSDBA - ", 0) == 0) ++ours;
  }
  // The session's connection and the one opened above; others by the same user may be present, so
  // this is a lower limit.
  EXPECT_GE(ours, 2);
}

}  // namespace
