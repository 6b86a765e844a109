// WHERE texts of filter screens and reports, filter builders over tree tables,
// routes and branches, and tagged SQL blocks. Every text a builder makes is also
// run on the fixture database, so a text that does not parse fails here.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/text.h"
#include "persistence/rotina/instrucaosql.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/rotina/interbase.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::persistence::TInstrucaoSQL;
using orvane::persistence::TMontarSQL;
using orvane::persistence::XRegistro;

// Takes year, month, day, while the expected SQL texts print month first: d(2024, 3, 5) shows up
// as '03/05/2024'.
core::Date d(int y, int m, int day) { return core::Date::fromCivil(y, m, day); }

// One session and one set of rows serve the whole suite, so the row counts in the case tables hold
// only while no test writes to these tables. There is no per-test reset either: a test that
// changes s->company must put it back to 1 itself.
class WhereTest : public ::testing::Test {
 protected:
  // Googletest calls this once, before the first test of the suite. The order matters: session,
  // tables, columns an existing table may lack, parent rows (company, routes, customers), then the
  // rows that name them, and the reload at the end.
  static void SetUpTestSuite() {
    // Must come first, because fixture() and the scripts below reach the database through s.
    s = new orvane::testkit::TestSession("helpers_where");
    // The tables of the neighbouring modules, when the schema does not have them yet.
    fixture("grupo", "CREATE TABLE grupo (cdempresa BIGINT NOT NULL, cdgrupo INTEGER NOT NULL, nunivel VARCHAR(20), "
                     "PRIMARY KEY (cdempresa, cdgrupo))", 9920);
    // fixture() leaves an existing grupo as it is, and that one may lack the tree path column
    // which the inserts below fill.
    orvane::testkit::addMissingColumns(s->confire(), "grupo", {"nunivel VARCHAR(20)"});
    fixture("produto", "CREATE TABLE produto (cdempresa BIGINT NOT NULL, cdproduto INTEGER NOT NULL, cdgrupo INTEGER, "
                       "nmproduto VARCHAR(100), cdcntcusto INTEGER, PRIMARY KEY (cdempresa, cdproduto))", 9921);
    // Same need as for grupo: the inserts and the filters use these three columns even when
    // produto came from the schema.
    orvane::testkit::addMissingColumns(s->confire(), "produto",
                                       {"cdgrupo INTEGER", "nmproduto VARCHAR(100)", "cdcntcusto INTEGER"});
    // Created directly, without fixture(), so it gets no catalogue entry, and the script fails if
    // a table of that name exists already.
    db::runScript(s->confire(), "CREATE TABLE xwmovimento (cdempresa BIGINT NOT NULL, cdxwmovimento INTEGER NOT NULL, "
                                "cdnatureza CHAR(1))");
    fixture("cntcusto", "CREATE TABLE cntcusto (cdempresa BIGINT NOT NULL, cdcntcusto INTEGER NOT NULL, nunivel VARCHAR(20), "
                        "PRIMARY KEY (cdempresa, cdcntcusto))", 9922);
    fixture("plconta", "CREATE TABLE plconta (cdempresa BIGINT NOT NULL, cdplconta INTEGER NOT NULL, nunivel VARCHAR(20), "
                       "PRIMARY KEY (cdempresa, cdplconta))", 9923);
    // cdcliente may be NULL here on purpose: route 3 below has an item without a customer, which a
    // route filter has to leave out.
    fixture("itrota", "CREATE TABLE itrota (cdempresa BIGINT NOT NULL, cditrota INTEGER NOT NULL, cdrota INTEGER NOT NULL, "
                      "cdcliente BIGINT, PRIMARY KEY (cdempresa, cditrota))", 9924);
    fixture("clientefilial", "CREATE TABLE clientefilial (cdempresa BIGINT NOT NULL, cdclientefilial BIGINT NOT NULL, "
                             "cdcliente BIGINT NOT NULL, PRIMARY KEY (cdempresa, cdclientefilial))", 9925);
    // dtentrada stays nullable, since the third row has none and must never match a range on that
    // column.
    fixture("saida", "CREATE TABLE saida (cdempresa BIGINT NOT NULL, cdsaida INTEGER NOT NULL, cdcliente BIGINT, "
                     "dtemissao DATE, dtentrada DATE, vltotal NUMERIC(18,4), nuplconta VARCHAR(20), "
                     "PRIMARY KEY (cdempresa, cdsaida))", 9926);
    orvane::testkit::addMissingColumns(s->confire(), "saida",
                                       {"cdcliente BIGINT", "dtemissao DATE", "dtentrada DATE", "vltotal NUMERIC(18,4)",
                                        "nuplconta VARCHAR(20)"});
    // Goes in ahead of the rows with cdempresa 2, so that a schema where those rows refer to
    // empresa accepts them.
    db::runScript(s->confire(), "INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (2, 'Segunda Empresa', '98.765.432/0001-10')");
    // Route items name their routes: when the route table exists, they are there.
    if (orvane::persistence::TInterbase::ExisteTabela("rota"))
      for (const char* key : {"1, 1", "1, 3", "2, 1"})
        db::runScript(s->confire(), std::string("INSERT INTO rota (cdempresa, cdrota) VALUES (") + key + ")");
    // Branch links name customers: when the customer table exists, they are there.
    if (orvane::persistence::TInterbase::ExisteTabela("cliente"))
      for (const char* key : {"1, 10", "1, 11", "1, 15", "1, 22", "2, 10"})
        db::runScript(s->confire(), std::string("INSERT INTO cliente (cdempresa, cdcliente) VALUES (") + key + ")");
    // The nunivel paths form the trees: group 12 ('1.1') lies under 5 ('1'), and 20 ('2.1') under
    // 7 ('2'). Company 2 repeats the paths '1' and '1.1' with codes 30 and 31, so a builder that
    // forgot the company would pull those in. Product 103 of company 1 points at group 31 and so
    // falls outside each group list built for company 1. The xwmovimento inserts name no columns,
    // so their values must keep the order of its CREATE TABLE.
    db::runScript(s->confire(), R"(
      INSERT INTO grupo (cdempresa, cdgrupo, nunivel) VALUES (1, 5, '1');
      INSERT INTO grupo (cdempresa, cdgrupo, nunivel) VALUES (1, 12, '1.1');
      INSERT INTO grupo (cdempresa, cdgrupo, nunivel) VALUES (1, 7, '2');
      INSERT INTO grupo (cdempresa, cdgrupo, nunivel) VALUES (1, 20, '2.1');
      INSERT INTO grupo (cdempresa, cdgrupo, nunivel) VALUES (2, 30, '1');
      INSERT INTO grupo (cdempresa, cdgrupo, nunivel) VALUES (2, 31, '1.1');
      INSERT INTO produto (cdempresa, cdproduto, cdgrupo, nmproduto, cdcntcusto) VALUES (1, 100, 5, 'A', 3);
      INSERT INTO xwmovimento VALUES (1, 100, 'D');
      INSERT INTO produto (cdempresa, cdproduto, cdgrupo, nmproduto, cdcntcusto) VALUES (1, 101, 12, 'B', 4);
      INSERT INTO xwmovimento VALUES (1, 101, 'C');
      INSERT INTO produto (cdempresa, cdproduto, cdgrupo, nmproduto, cdcntcusto) VALUES (1, 102, 7, 'C', 9);
      INSERT INTO xwmovimento VALUES (1, 102, 'D');
      INSERT INTO produto (cdempresa, cdproduto, cdgrupo, nmproduto, cdcntcusto) VALUES (1, 103, 31, 'D', 9);
      INSERT INTO xwmovimento VALUES (1, 103, 'D');
      INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel) VALUES (1, 3, '01');
      INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel) VALUES (1, 4, '01.01');
      INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel) VALUES (1, 9, '02');
      INSERT INTO plconta (cdempresa, cdplconta, nunivel) VALUES (1, 1, '1');
      INSERT INTO plconta (cdempresa, cdplconta, nunivel) VALUES (1, 2, '1.1');
      INSERT INTO plconta (cdempresa, cdplconta, nunivel) VALUES (1, 3, '1.1.01');
      INSERT INTO plconta (cdempresa, cdplconta, nunivel) VALUES (1, 4, '2');
      INSERT INTO plconta (cdempresa, cdplconta, nunivel) VALUES (2, 5, '1.2');
      INSERT INTO itrota (cdempresa, cditrota, cdrota, cdcliente) VALUES (1, 1, 1, 10);
      INSERT INTO itrota (cdempresa, cditrota, cdrota, cdcliente) VALUES (1, 2, 1, 11);
      INSERT INTO itrota (cdempresa, cditrota, cdrota, cdcliente) VALUES (1, 3, 1, 10);
      INSERT INTO itrota (cdempresa, cditrota, cdrota, cdcliente) VALUES (1, 4, 3, NULL);
      INSERT INTO itrota (cdempresa, cditrota, cdrota, cdcliente) VALUES (2, 5, 1, 99);
      INSERT INTO clientefilial (cdempresa, cdclientefilial, cdcliente) VALUES (1, 15, 10);
      INSERT INTO clientefilial (cdempresa, cdclientefilial, cdcliente) VALUES (1, 22, 10);
      INSERT INTO clientefilial (cdempresa, cdclientefilial, cdcliente) VALUES (2, 40, 10);
      INSERT INTO saida (cdempresa, cdsaida, cdcliente, dtemissao, dtentrada, vltotal, nuplconta)
        VALUES (1, 1, 10, '2024-03-05', '2024-03-10', 100, '1.1');
      INSERT INTO saida (cdempresa, cdsaida, cdcliente, dtemissao, dtentrada, vltotal, nuplconta)
        VALUES (1, 2, 15, '2024-03-31', '2024-04-01', 500, '2');
      INSERT INTO saida (cdempresa, cdsaida, cdcliente, dtemissao, dtentrada, vltotal, nuplconta)
        VALUES (1, 3, 11, '2024-04-01', NULL, 12.5, '1.1.01');
    )");
    // Stays last, when the tables, their columns and their catalogue entries are all in place.
    s->reloadTables();
  }
  // Creates and registers a fixture table unless the schema has it already.
  static void fixture(const std::string& table, const std::string& ddl, int code) {
    // An existing table is neither created nor catalogued again. Its columns may then differ from
    // the ddl given here, which is why some callers add the missing ones afterwards.
    if (orvane::persistence::TInterbase::ExisteTabela(table)) return;
    db::runScript(s->confire(), ddl);
    // Each caller passes a code of its own, 9920 to 9926 in this suite; a new fixture table needs
    // another number.
    db::runScript(s->confire(), "EXECUTE PROCEDURE catalogar_tabela(" + std::to_string(code) + ", '" + table + "', '" +
                                    table + "')");
  }
  // Runs once after the last test of the suite. The pointer is cleared so that nothing keeps the
  // address of the deleted session.
  static void TearDownTestSuite() {
    delete s;
    s = nullptr;
  }

  // Runs the statement: it must parse; returns the count it gives.
  static std::int64_t count(const std::string& sql) {
    // Takes the single value the statement gives; a text the database rejects is expected to
    // surface here and fail the test.
    core::Value v = s->confire().scalar(sql);
    // std::get throws when the value does not hold a 64-bit integer, so a statement that gives a
    // text or a date fails the test instead of being converted.
    return std::get<std::int64_t>(v);
  }

  // Owned by the suite: made in SetUpTestSuite, deleted in TearDownTestSuite, and static because
  // those two functions are static and each test runs in a new fixture object.
  static orvane::testkit::TestSession* s;
};

orvane::testkit::TestSession* WhereTest::s = nullptr;

// ---------------------------------------------------------------- XRegistro WHERE texts

TEST_F(WhereTest, DateAndValueConditionsOpenWithWhereThenAnd) {
  // Ends with a space because these builders append "where ..." with no space in front. Its
  // length, 27, is what they receive as the last argument: a text still 27 long has no condition
  // yet and gets "where", a longer one gets "and".
  const std::string base = "select count(*) from saida ";
  struct Case {
    const char* what;
    // Receives the statement to extend and the length it had before any condition.
    std::function<void(std::string&, std::size_t)> build;
    // Exactly what the builder must add after base, spaces included; empty when it must add
    // nothing.
    std::string appended;
    // Fixture rows that meet the condition. Both ends of a range count: March 2024 gives 2, for 5
    // March and 31 March. The month form ignores the year, so days 5 to 31 of March 2023 still
    // find the two rows of 2024. With the start unchecked nothing is added and all 3 rows remain.
    std::int64_t rows;
  } cases[] = {
      {"March 2024", [](std::string& q, std::size_t t) { XRegistro::InsercaoDataSQl(q, "dtemissao", d(2024, 3, 1), d(2024, 3, 31), t); },
       "where dtemissao between '03/01/2024' and '03/31/2024' ", 2},
      {"one day", [](std::string& q, std::size_t t) { XRegistro::InsercaoDataSQl(q, "dtemissao", d(2024, 3, 5), d(2024, 3, 5), t); },
       "where dtemissao between '03/05/2024' and '03/05/2024' ", 1},
      {"pickers, end unchecked",
       [](std::string& q, std::size_t t) { XRegistro::InsercaoDataSQl(d(2024, 4, 1), std::nullopt, q, "dtemissao", t); },
       "where dtemissao between '04/01/2024' and '04/01/2024' ", 1},
      {"pickers, start unchecked",
       [](std::string& q, std::size_t t) { XRegistro::InsercaoDataSQl(std::nullopt, d(2024, 4, 1), q, "dtemissao", t); }, "",
       3},
      {"day range within the month",
       [](std::string& q, std::size_t t) { XRegistro::InsercaoDataSQlMonth(q, "dtemissao", d(2023, 3, 5), d(2023, 3, 31), t); },
       "where  EXTRACT(month FROM dtemissao)=03 and EXTRACT(day FROM dtemissao) between 05 and 31 ", 2},
      {"or, one date", [](std::string& q, std::size_t t) { XRegistro::InsercaoDataSQlOr(d(2024, 3, 5), std::nullopt, q, "dtemissao", t); },
       "where dtemissao='03/05/2024' ", 1},
      {"or, range",
       [](std::string& q, std::size_t t) { XRegistro::InsercaoDataSQlOr(d(2024, 3, 1), d(2024, 3, 10), q, "dtentrada", t); },
       "where dtentrada between '03/01/2024' and '03/10/2024' ", 1},
      {"values in ascending order",
       [](std::string& q, std::size_t t) { XRegistro::InsercaovalorSQl(q, "vltotal", core::Currency::parse("500"), core::Currency::parse("100"), t); },
       "where vltotal between 100 and 500 ", 2},
      {"one value", [](std::string& q, std::size_t t) { XRegistro::InsercaovalorSQl(q, "vltotal", core::Currency::parse("12.5"), {}, t); },
       "where vltotal=12.5 ", 1},
      {"a negative second value", [](std::string& q, std::size_t t) {
         // A negative second value is taken as absent, so the condition becomes an equality with
         // 100 and not a range from -1 to 100, which would also find the row of 12.5.
         XRegistro::InsercaovalorSQl(q, "vltotal", core::Currency::parse("100"), core::Currency::parse("-1"), t); },
       "where vltotal=100 ", 1},
  };
  // Each case starts again from base, so a condition is always the first one of its statement.
  for (const Case& c : cases) {
    std::string sql = base;
    c.build(sql, base.size());
    // The full text is compared, so a change in spacing alone fails the case. The count below then
    // checks that the database reads the text as intended.
    EXPECT_EQ(sql, base + c.appended) << c.what;
    EXPECT_EQ(count(sql), c.rows) << c.what;
  }
}

// Shows how several builders share one statement: they all get the same starting length and find
// out from it whether they are first.
TEST_F(WhereTest, ASecondConditionOpensWithAnd) {
  std::string sql = "select count(*) from saida ";
  // Taken once, before any condition is added. Taking it again after the first builder would make
  // the second one open with "where" too.
  const std::size_t tsql = sql.size();
  XRegistro::InsercaoDataSQl(sql, "dtemissao", d(2024, 3, 1), d(2024, 3, 31), tsql);
  XRegistro::InsercaovalorSQl(sql, "vltotal", core::Currency::parse("400"), core::Currency::parse("600"), tsql);
  EXPECT_EQ(sql, "select count(*) from saida where dtemissao between '03/01/2024' and '03/31/2024' "
                 "and vltotal between 400 and 600 ");
  // Only the second row fits both conditions, dated 31 March with value 500; the other March row
  // has 100, below 400.
  EXPECT_EQ(count(sql), 1);
  // The return value tells whether a condition was added. It opens with "or" here because the
  // statement already has conditions.
  EXPECT_TRUE(XRegistro::InsercaoDataSQlOr(d(2024, 4, 1), std::nullopt, sql, "dtemissao", tsql));
  // The 27 characters are the whole expected ending, from the space before "or" to the space after
  // the date, so this amounts to a comparison for equality.
  EXPECT_TRUE(core::startsWith(sql.substr(sql.size() - 27), " or dtemissao='04/01/2024' "));
  // Without a start date the end date alone adds no condition, and the result is false.
  EXPECT_FALSE(XRegistro::InsercaoDataSQlOr(std::nullopt, d(2024, 4, 1), sql, "dtemissao", tsql));
  // The number is compared with the length of the text: 3 is the length of "abc", so "where "
  // follows; with 0 the text counts as already having a condition and "and " follows.
  EXPECT_EQ(XRegistro::getsqlwhereand(3, "abc"), "abcwhere ");
  EXPECT_EQ(XRegistro::getsqlwhereand(0, "abc"), "abcand ");

  std::string untouched = "select 1 ";
  // The 9 is the length of "select 1 ". The column name is refused before anything is appended, as
  // the check below confirms.
  EXPECT_THROW(XRegistro::InsercaoDataSQl(untouched, "dt; delete from saida", d(2024, 1, 1), d(2024, 1, 1), 9),
               std::invalid_argument);
  EXPECT_EQ(untouched, "select 1 ");
}

// Needs no database. The text is cut at each "+===+", line breaks come out as CRLF, and what
// follows the last separator ("resto") is dropped. The connection line is recognised in any letter
// case, but only as the first line. It is removed from the commands when the text has a separator;
// with no separator the text stays whole, that line included.
TEST(ReportCommandText, SplitsCommandsAndReadsTheConnectionLine) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> commands;
    // Names listed after the "=" and split at commas, with their spaces kept: "= a ,b" gives " a "
    // and "b".
    std::vector<std::string> columns;
  } cases[] = {
      {"two commands", "select 1 from a\r\n+===+\r\nselect 2 from b\r\n+===+",
       {"select 1 from a\r\n", "\r\nselect 2 from b\r\n"}, {}},
      {"connection line dropped, LF breaks", "Campo Conexao=cdempresa,cdpedido\nselect 1\n+===+\nselect 2\n+===+\nresto",
       {"select 1\r\n", "\r\nselect 2\r\n"}, {"cdempresa", "cdpedido"}},
      {"no separator: the text unchanged", "campo conexao=cdx\r\nselect 1", {"campo conexao=cdx\r\nselect 1"}, {"cdx"}},
      {"pieces are not trimmed", "CAMPO CONEXAO= a ,b\r\nselect 1+===+", {"select 1"}, {" a ", "b"}},
      {"first line without the prefix", "select 1\r\ncampo conexao=x", {"select 1\r\ncampo conexao=x"}, {}},
      {"empty", "", {}, {}},
      {"prefix only", "campo conexao=", {"campo conexao="}, {}},
  };
  for (const Case& c : cases) {
    // Both lists start with an entry to show that the two functions append and leave what the
    // caller already had. An empty text therefore leaves just "kept".
    std::vector<std::string> commands{"kept"}, columns{"kept"};
    XRegistro::getsqlcommandText(c.text, commands);
    XRegistro::obter_campo_conexao(c.text, columns);
    // The expected lists need the same first entry, followed by what the case adds.
    std::vector<std::string> wantCommands{"kept"}, wantColumns{"kept"};
    wantCommands.insert(wantCommands.end(), c.commands.begin(), c.commands.end());
    wantColumns.insert(wantColumns.end(), c.columns.begin(), c.columns.end());
    EXPECT_EQ(commands, wantCommands) << c.what;
    EXPECT_EQ(columns, wantColumns) << c.what;
  }
}

// ---------------------------------------------------------------- TMontarSQL

TEST_F(WhereTest, FilterBuildersTexts) {
  // No trailing space this time: the TMontarSQL builders put the space before "where" or "and"
  // themselves.
  const std::string base = "select count(*) from produto p";
  struct Case {
    const char* what;
    // The length is signed here, since -1 has a meaning of its own: the builder writes no
    // connective at all.
    std::function<void(std::string&, std::int64_t)> build;
    // Tree lists give each chosen code and then all groups whose path starts with its path, itself
    // included, which is why codes repeat: 5 has path '1', so form A gives "5,5,12". A code with
    // no row in the tree, such as 99, stands alone. Forms A and B differ only in spacing. In plain
    // lists, text columns get quotes and doubled apostrophes, number columns do not.
    std::string appended;
    // Rows out of the 4 products. The inverse of group 5 gives 2, products 102 and 103, as 100 and
    // 101 lie in groups 5 and 12. A value of -1 marks a text that is compared but not run.
    std::int64_t rows;
  } cases[] = {
      {"tree form A", [](std::string& q, std::int64_t t) { TMontarSQL::listaGrupo({"5", "7"}, "p", "cdgrupo", q, t); },
       " where p.cdgrupo in ( 5,5,12,  7,7,20) ", 3},
      {"tree form A without qualifier",
       [](std::string& q, std::int64_t t) { TMontarSQL::listaGrupo({"12"}, "", "cdgrupo", q, t); },
       " where cdgrupo in ( 12,12) ", 1},
      {"an unknown tree code matches nothing",
       [](std::string& q, std::int64_t t) { TMontarSQL::listaGrupo({"99"}, "p", "cdgrupo", q, t); },
       " where p.cdgrupo in ( 99) ", 0},
      {"tree form B", [](std::string& q, std::int64_t t) { TMontarSQL::lista({"5"}, "p", "cdgrupo", q, t); },
       " where p.cdgrupo in ( 5, 5, 12) ", 2},
      {"tree form B inverse", [](std::string& q, std::int64_t t) { TMontarSQL::lista({"5"}, "p", "cdgrupo", q, t, true); },
       " where  not p.cdgrupo in ( 5, 5, 12) ", 2},
      {"cost centres, no qualifier", [](std::string& q, std::int64_t t) { TMontarSQL::lista({"3"}, "", "cdcntcusto", q, t); },
       " where cdcntcusto in ( 3, 3, 4) ", 2},
      {"plain list of codes", [](std::string& q, std::int64_t t) { TMontarSQL::lista({"100", " 102"}, "p", "cdproduto", q, t); },
       " where p.cdproduto in ( 100,  102) ", 2},
      {"plain list of names", [](std::string& q, std::int64_t t) { TMontarSQL::lista({"A", "B'C"}, "p", "nmproduto", q, t); },
       " where p.nmproduto in ( 'A' ,  'B''C' ) ", 1},
      {"plain list inverse", [](std::string& q, std::int64_t t) { TMontarSQL::lista({"A"}, "p", "NMproduto", q, t, true); },
       " where  not p.NMproduto in ( 'A' ) ", 3},
      {"connective -1", [](std::string& q, std::int64_t) { q += " where 1=1"; TMontarSQL::lista({"A"}, "p", "nmproduto", q, -1); },
       " where 1=1 p.nmproduto in ( 'A' ) ", -1},
      {"empty list", [](std::string& q, std::int64_t t) { TMontarSQL::listaGrupo({}, "p", "cdgrupo", q, t); }, "", 4},
  };
  for (const Case& c : cases) {
    std::string sql = base;
    // The length of base, so the builder opens with " where ". The -1 case ignores it and passes
    // its own value.
    c.build(sql, static_cast<std::int64_t>(base.size()));
    if (c.rows < 0) {
      // The caller writes the connective itself.
      EXPECT_EQ(sql, base + c.appended) << c.what;
      // Without a connective, "1=1 p.nmproduto in" is not valid SQL, so it must not reach count().
      continue;
    }
    EXPECT_EQ(sql, base + c.appended) << c.what;
    EXPECT_EQ(count(sql), c.rows) << c.what;
  }
}

// Nature 0 selects 'D' and 1 selects 'C'; other numbers, negative ones too, add no condition, so
// all 4 rows count.
TEST_F(WhereTest, NatureConditions) {
  const std::string base = "select count(*) from xwmovimento m";
  // Fixed before the loop and used again for the chained statement, where the text has grown past
  // it and the condition opens with " and ".
  const auto t = static_cast<std::int64_t>(base.size());
  struct Case {
    int nature;
    const char* qualifier;
    std::string appended;
    std::int64_t rows;
  } cases[] = {
      {0, "m", " where m.cdnatureza='D'", 3},
      {1, "", " where cdnatureza='C'", 1},
      {2, "m", "", 4},
      {7, "m", "", 4},
      {-1, "", "", 4},
  };
  for (const Case& c : cases) {
    std::string sql = base;
    TMontarSQL::sqlmontarnatureza(c.nature, c.qualifier, sql, t);
    EXPECT_EQ(sql, base + c.appended) << c.nature;
    EXPECT_EQ(count(sql), c.rows) << c.nature;
  }
  std::string chained = base + " where m.cdxwmovimento>100";
  TMontarSQL::sqlmontarnatureza(0, "m", chained, t);
  EXPECT_EQ(chained, base + " where m.cdxwmovimento>100 and m.cdnatureza='D'");
  // Of the rows above 100, number 101 has 'C', which leaves 102 and 103.
  EXPECT_EQ(count(chained), 2);
}

// These filters first look up codes in the database and then write them into the text. Route 1 has
// customers 10, 11 and 10 again in company 1, which gives "10,  11" without the repeat, and
// company 2's customer 99 stays out. Route 2 has no items and route 3 only one without a customer.
// An empty "in ()" would not parse, so such a result becomes 1=0, or 1=1 when negated.
TEST_F(WhereTest, RoutesBranchesAndAccounts) {
  const std::string base = "select count(*) from saida s";
  const auto t = static_cast<std::int64_t>(base.size());
  // The branches of company 2's customer 10 never join company 1's filter.
  struct Case {
    const char* what;
    // Takes only the text, as the lambdas capture t from the enclosing test.
    std::function<void(std::string&)> build;
    std::string appended;
    // Customers 10, 15 and 11 have one row each, so route 1 finds 2 and its negation finds
    // customer 15. The case marked -1 is not run because its text names plconta, which the
    // statement does not select from, and opens with "and" as it was given length 0.
    std::int64_t rows;
  } cases[] = {
      {"a route stands for its customers", [&](std::string& q) { TMontarSQL::lista({"1"}, "s", "cdrota", q, t); },
       " where  s.cdcliente in ( 10,  11) ", 2},
      {"not the route", [&](std::string& q) { TMontarSQL::lista({"1"}, "s", "cdrota", q, t, true); },
       " where  not  s.cdcliente in ( 10,  11) ", 1},
      {"a route without customers selects nothing", [&](std::string& q) { TMontarSQL::lista({"2", "3"}, "s", "cdrota", q, t); },
       " where 1=0 ", 0},
      {"not a route without customers selects everything",
       [&](std::string& q) { TMontarSQL::lista({"2"}, "s", "cdrota", q, t, true); }, " where 1=1 ", 3},
      {"customers with their branches", [&](std::string& q) { TMontarSQL::listaClienteFilial({"10", "11"}, "s", "cdcliente", q, t); },
       " where s.cdcliente in (10,15,22,11) ", 3},
      {"accounts by prefix", [&](std::string& q) { TMontarSQL::listaNuplconta({"1.1"}, "plconta", "nunivel", q, 0); },
       " and plconta.nunivel in ('1.1','1.1.01') ", -1},
      {"account level paths", [&](std::string& q) { TMontarSQL::listaNuplconta2({"1.1", "2"}, "s", "nuplconta", q, t); },
       " where s.nuplconta in ('1.1','1.1.01','2') ", 3},
      {"no account with the prefix selects nothing",
       [&](std::string& q) { TMontarSQL::listaNuplconta2({"9"}, "s", "nuplconta", q, t); }, " where 1=0 ", 0},
  };
  for (const Case& c : cases) {
    std::string sql = base;
    c.build(sql);
    EXPECT_EQ(sql, base + c.appended) << c.what;
    // Negative marks a text that is only compared.
    if (c.rows >= 0) {
      EXPECT_EQ(count(sql), c.rows) << c.what;
    }
  }
}

// A refused value or qualifier has to leave the statement exactly as it was, so that the caller
// can go on using it.
TEST_F(WhereTest, FilterBuildersChainAndRefuseCodesThatAreNotIntegers) {
  std::string sql = "select count(*) from produto p";
  // Taken once, so the first builder writes "where" and the second, seeing a longer text, writes
  // "and".
  const auto t = static_cast<std::int64_t>(sql.size());
  TMontarSQL::listaGrupo({"5"}, "p", "cdgrupo", sql, t);
  TMontarSQL::lista({"3"}, "p", "cdcntcusto", sql, t);
  // The two spaces before "and" come from the end of one builder's text and the start of the next.
  EXPECT_EQ(sql, "select count(*) from produto p where p.cdgrupo in ( 5,5,12)  and p.cdcntcusto in ( 3, 3, 4) ");
  // Products 100 and 101 pass both filters: groups 5 and 12, cost centres 3 and 4.
  EXPECT_EQ(count(sql), 2);

  const std::string before = sql;
  // The first code is valid and the second is not. The whole list must be checked before any of it
  // is written, or the text would be left half extended.
  EXPECT_THROW(TMontarSQL::lista({"1", "1) or (1=1"}, "p", "cdproduto", sql, t), std::invalid_argument);
  EXPECT_THROW(TMontarSQL::listaGrupo({"5x"}, "p", "cdgrupo", sql, t), std::invalid_argument);
  EXPECT_THROW(TMontarSQL::listaClienteFilial({"dez"}, "s", "cdcliente", sql, t), std::invalid_argument);
  // Here the code is fine and the qualifier is refused, because it is not an identifier.
  EXPECT_THROW(TMontarSQL::lista({"1"}, "p; drop", "cdproduto", sql, t), std::invalid_argument);
  EXPECT_EQ(sql, before);

  // Another company's tree: company 2's group 30 holds its own path "1".
  s->company = 2;
  std::string other = "select count(*) from produto p";
  // Path '1' belongs to group 30 in company 2 and to group 5 in company 1, so the codes 30 and 31
  // alone show that the lookup stays in the session's company.
  TMontarSQL::listaGrupo({"30"}, "p", "cdgrupo", other, static_cast<std::int64_t>(other.size()));
  // Restored before the check, as the other tests share this session and count on company 1.
  s->company = 1;
  EXPECT_EQ(other, "select count(*) from produto p where p.cdgrupo in ( 30,30,31) ");
}

// ---------------------------------------------------------------- TInstrucaoSQL

TEST(InstrucaoSQL, RulesReplaceTheirBlocks) {
  // A block runs from the comment opener nearest before <tag> to the comment end after </tag>, and
  // all of it gives way to the replacement. The opening mark must match the tag's letter case, so
  // "WHERE" does not find <where>. Once a block is found, others that equal it apart from letter
  // case go with it, which is how <W> is replaced along with <w>. The inserted text is not
  // processed again, so a replacement holding its own mark does not loop.
  struct Case {
    const char* what;
    std::string text;
    // The name alone, without the angle brackets.
    std::string tag;
    std::string replacement;
    std::string want;
  } cases[] = {
      {"no mark: unchanged", "select * from saida", "where", "x", "select * from saida"},
      {"one block", "select * from saida /*<where> where cdsaida>0 </where>*/ order by 1", "where", "where cdsaida=5",
       "select * from saida where cdsaida=5 order by 1"},
      {"two blocks of a tag", "select /*<d>'01/01/2024'</d>*/ a, /*<d>'01/01/2024'</d>*/ b", "d", "'03/01/2024'",
       "select '03/01/2024' a, '03/01/2024' b"},
      {"blocks differing in letter case go in one pass", "a /*<w> x=1 </w>*/ b /*<W> X=1 </W>*/ c", "w", "y",
       "a y b y c"},
      {"marks are located case-sensitively", "a /*<where> x </where>*/", "WHERE", "y", "a /*<where> x </where>*/"},
      {"the comment opener nearest the mark", "/* old */ select /* note <w> x </w> */", "w", "y", "/* old */ select y"},
      {"a replacement holding its own mark", "a /*<w> x </w>*/ b", "w", "/*<w> again </w>*/",
       "a /*<w> again </w>*/ b"},
      {"a closing mark before the opening one", "/* </w> */ a /*<w> x </w>*/", "w", "y", "/* </w> */ a y"},
      {"accented text around", "ação /*<w>é</w>*/ fim", "w", "ok", "ação ok fim"},
  };
  for (const Case& c : cases) EXPECT_EQ(TInstrucaoSQL::applyRule(c.text, c.tag, c.replacement), c.want) << c.what;
}

// The message names the mark at which the search stopped: <x> when no comment opener precedes it,
// </x> when the closing mark is absent, and <x> again when no comment end follows </x>.
TEST(InstrucaoSQL, BlocksNotDelimitedRaiseTheirMessages) {
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"select <x> a </x> */", "Bloco SQL <x> não delimitado corretamente."},
      {"select /*<x> a */", "Bloco SQL </x> não delimitado corretamente."},
      {"select /*<x> a </x>", "Bloco SQL <x> não delimitado corretamente."},
  };
  for (const Case& c : cases) {
    // Written out by hand because EXPECT_THROW checks the type of the exception but not its
    // message.
    try {
      TInstrucaoSQL::applyRule(c.text, "x", "y");
      // Reached only when applyRule returns normally, which is a failure for these texts.
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.text;
    }
  }
}

// The steps depend on each other: the position left by one call is what the next ones check.
// Position -1 means that no rule is current.
TEST(InstrucaoSQL, TheProcessorWalksFindsAndAppliesItsRules) {
  // The tags where and where2 share a beginning, which shows that a mark is matched up to its
  // closing bracket and that the rule "where" leaves <where2> alone.
  TInstrucaoSQL p("select * from saida /*<where> </where>*/ /*<where2> </where2>*/ where dt>=/*<datainicial>x</datainicial>*/");
  EXPECT_EQ(p.newText(), p.text());
  EXPECT_EQ(p.count(), 0);
  EXPECT_EQ(p.firstRule(), nullptr);
  EXPECT_EQ(p.currentIndex(), -1);
  // With no rules this succeeds and the blocks stay in the text as they are.
  EXPECT_TRUE(p.applyRules());
  EXPECT_EQ(p.newText(), p.text());

  p.addRule("where", "where cdsaida>0");
  p.addRule("where2", "and cdcliente=1");
  p.addRule("datainicial", "'" + core::sqlDate(d(2024, 3, 1)) + "'");
  EXPECT_EQ(p.count(), 3);
  // Adding a rule makes it the current one, so after three additions the position is 2, the last,
  // and no rules follow.
  EXPECT_EQ(p.currentIndex(), 2);
  EXPECT_FALSE(p.moreRules());

  EXPECT_EQ(p.firstRule()->text, "where");
  EXPECT_TRUE(p.moreRules());
  EXPECT_EQ(p.nextRule()->text, "where2");
  EXPECT_EQ(p.nextRule()->text, "datainicial");
  // Stepping past the last rule gives null and sets the position back to -1, from where
  // moreRules() is true again. A loop therefore has to stop on the null result.
  EXPECT_EQ(p.nextRule(), nullptr);
  EXPECT_EQ(p.currentIndex(), -1);
  EXPECT_TRUE(p.moreRules());

  EXPECT_EQ(p.indexOf("WHERE2"), 1);
  EXPECT_EQ(p.indexOf("nada"), -1);
  // Rule names are found in any letter case. With false as second argument the search reports the
  // rule but leaves the position alone; with true, as below, it moves there.
  EXPECT_EQ(p.search("Where", false)->newtext, "where cdsaida>0");
  EXPECT_TRUE(p.found());
  EXPECT_EQ(p.currentIndex(), -1);
  EXPECT_EQ(p.search("where2", true)->text, "where2");
  EXPECT_EQ(p.currentIndex(), 1);
  // A failed search clears found() but keeps the position at 1, even though a move was asked for.
  EXPECT_EQ(p.search("nada", true), nullptr);
  EXPECT_FALSE(p.found());
  EXPECT_EQ(p.currentIndex(), 1);

  // Adds to the replacement of an existing rule on a new CRLF line. An unknown name gives false
  // and creates no rule.
  EXPECT_TRUE(p.appendRule("WHERE2", "and cdsaida<9"));
  EXPECT_FALSE(p.appendRule("nada", "x"));
  EXPECT_EQ(p.rules()[1]->newtext, "and cdcliente=1\r\nand cdsaida<9");

  EXPECT_TRUE(p.applyRules());
  // The three blocks are replaced and the text between them is untouched. The CRLF from appendRule
  // reaches the final statement.
  EXPECT_EQ(p.newText(), "select * from saida where cdsaida>0 and cdcliente=1\r\nand cdsaida<9 where dt>='03/01/2024'");

  // Resets the rules, the position and the result of the last search together.
  p.clear();
  EXPECT_EQ(p.count(), 0);
  EXPECT_EQ(p.currentIndex(), -1);
  EXPECT_FALSE(p.found());
}

// Rules run in the order they were added. The first turns its block into X, and the second fails
// because <y> has no comment opener. The result keeps the first replacement, the source text is
// not changed, and both rules remain.
TEST(InstrucaoSQL, AFailingRuleLeavesTheResultOfTheRulesBeforeIt) {
  TInstrucaoSQL p("a /*<x> 1 </x>*/ b <y> c");
  p.addRule("x", "X");
  p.addRule("y", "Y");
  EXPECT_THROW(p.applyRules(), std::runtime_error);
  EXPECT_EQ(p.newText(), "a X b <y> c");
  EXPECT_EQ(p.text(), "a /*<x> 1 </x>*/ b <y> c");
  EXPECT_EQ(p.count(), 2);

  // When the very first rule fails, the result equals the source text.
  TInstrucaoSQL q("<y> first");
  q.addRule("y", "Y");
  EXPECT_THROW(q.applyRules(), std::runtime_error);
  EXPECT_EQ(q.newText(), "<y> first");
}

}  // namespace
