// Record lookups on a database with two companies: every lookup finds the
// session company's rows, the title tables are found whatever their company,
// and bad codes find nothing without reaching the database.
#include "persistence/rotina/xregistro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text.h"
#include "persistence/rotina/interbase.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::persistence::XRegistro;

// The suite shares one session and its rows. Both companies have a row with code 15 but different
// names, so a lookup that missed the company would show up in its result.
class XRegistroTest : public ::testing::Test {
 protected:
  // Runs once before the first test: the session first, since the scripts need it, then tables,
  // rows and the reload.
  static void SetUpTestSuite() {
    // Has to exist before the first fixture() call, which reaches the database through s.
    s = new orvane::testkit::TestSession("helpers_xregistro");
    // Tables of this test's own, and the title and order tables the lookups
    // treat by name (created here while their subsystems have not made them).
    fixture("xrcliente", R"(CREATE TABLE xrcliente (cdempresa BIGINT NOT NULL, cdxrcliente BIGINT NOT NULL,
      nmxrcliente VARCHAR(100), nuxrcliente VARCHAR(20), boativar CHAR(1), vllimite NUMERIC(18,4), dtcadastro DATE,
      tscadastro TIMESTAMP, hrcadastro TIME, qtpeso DOUBLE PRECISION, cdstxrcliente INTEGER,
      dsobservacao BLOB SUB_TYPE TEXT, PRIMARY KEY (cdempresa, cdxrcliente)))", 9910);
    // The status table carries its main table's name after "st", and xrcliente holds the matching
    // cdstxrcliente. The lookups of new statuses rely on this pairing, as they are given only
    // "xrcliente".
    fixture("stxrcliente", R"(CREATE TABLE stxrcliente (cdempresa BIGINT NOT NULL, cdstxrcliente INTEGER NOT NULL,
      nmstxrcliente VARCHAR(100), bonovo CHAR(1), boativar CHAR(1), PRIMARY KEY (cdempresa, cdstxrcliente)))", 9911);
    // Has no cdempresa column, to show lookups and counts on a table that belongs to no company.
    fixture("xrunidade", "CREATE TABLE xrunidade (cdxrunidade INTEGER NOT NULL PRIMARY KEY, nmxrunidade VARCHAR(100), "
                         "nuxrunidade VARCHAR(20))", 9913);
    // Has cdempresa but is left out of the catalogue on purpose, to show that the catalogue entry,
    // and not the column alone, makes a lookup filter by company.
    db::runScript(s->confire(), "CREATE TABLE xrsemcatalogo (cdempresa BIGINT NOT NULL, cdxrsemcatalogo INTEGER NOT NULL)");
    fixture("duplicata", "CREATE TABLE duplicata (cdempresa BIGINT NOT NULL, cdduplicata INTEGER NOT NULL, "
                         "PRIMARY KEY (cdempresa, cdduplicata))", 9912);
    fixture("pedido", "CREATE TABLE pedido (cdempresa BIGINT NOT NULL, cdpedido INTEGER NOT NULL, nupedido VARCHAR(20), "
                      "PRIMARY KEY (cdempresa, cdpedido))", 9914);
    fixture("itpedido", "CREATE TABLE itpedido (cdempresa BIGINT NOT NULL, cditpedido INTEGER NOT NULL, "
                        "cdpedido INTEGER NOT NULL, nuitpedido INTEGER NOT NULL)", 9915);
    // Number 'A-1' is on both 15 and 17 of company 1, so lookups by it need a second value to pick
    // one row. O'BRIEN and TUBO 1/2" test the quoting of names. Company 1's statuses go in as 4,
    // 2, 9, out of code order, so that "first" can only mean the lowest code. The only duplicata
    // belongs to company 2, as does the second item of order 5. Inserts without a column list
    // depend on the column order of the tables above.
    db::runScript(s->confire(), R"(
      INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (2, 'Segunda Empresa', '98.765.432/0001-10');
      INSERT INTO xrcliente VALUES (1, 15, 'ALFA LTDA', 'A-1', 'S', 1500.25, '2024-03-10', '2024-03-10 08:30:00',
        '08:30:00', 2.5, 3, 'observação longa');
      INSERT INTO xrcliente (cdempresa, cdxrcliente, nmxrcliente, nuxrcliente, boativar, cdstxrcliente)
        VALUES (1, 17, 'O''BRIEN', 'A-1', 'N', 2);
      INSERT INTO xrcliente (cdempresa, cdxrcliente, nmxrcliente, nuxrcliente, boativar) VALUES (1, 18, 'TUBO 1/2"', 'C-1', 'S');
      INSERT INTO xrcliente (cdempresa, cdxrcliente, nmxrcliente, nuxrcliente, cdstxrcliente)
        VALUES (2, 15, 'OUTRA EMPRESA', 'B-1', 3);
      INSERT INTO xrcliente (cdempresa, cdxrcliente, nmxrcliente, cdstxrcliente) VALUES (2, 16, 'SO DA SEGUNDA', 2);
      INSERT INTO stxrcliente VALUES (1, 4, 'Novo', 'S', 'S');
      INSERT INTO stxrcliente VALUES (1, 2, 'Ativo', 'N', 'S');
      INSERT INTO stxrcliente VALUES (1, 9, 'Outro novo', 'S', 'N');
      INSERT INTO stxrcliente VALUES (2, 1, 'Novo da segunda', 'S', 'S');
      INSERT INTO duplicata (cdempresa, cdduplicata) VALUES (2, 7);
      INSERT INTO xrunidade VALUES (1, 'KG', 'U1');
      INSERT INTO xrunidade VALUES (2, 'METRO', 'U2');
      INSERT INTO xrsemcatalogo VALUES (1, 1);
      INSERT INTO xrsemcatalogo VALUES (2, 2);
      INSERT INTO pedido (cdempresa, cdpedido, nupedido) VALUES (1, 5, '123');
      INSERT INTO pedido (cdempresa, cdpedido, nupedido) VALUES (2, 6, '456');
      INSERT INTO itpedido (cdempresa, cditpedido, cdpedido, nuitpedido) VALUES (1, 1, 5, 1);
      INSERT INTO itpedido (cdempresa, cditpedido, cdpedido, nuitpedido) VALUES (2, 2, 5, 2);
    )");
    // Kept after the last table and catalogue entry, so that what is reloaded takes them in.
    s->reloadTables();
  }
  // Creates and registers a fixture table unless the schema has it already.
  static void fixture(const std::string& table, const std::string& ddl, int code) {
    // A table already present is neither created nor catalogued a second time.
    if (orvane::persistence::TInterbase::ExisteTabela(table)) return;
    db::runScript(s->confire(), ddl);
    // The code has to differ for each table; this suite uses 9910 to 9915.
    db::runScript(s->confire(), "EXECUTE PROCEDURE catalogar_tabela(" + std::to_string(code) + ", '" + table + "', '" +
                                    table + "')");
  }
  // Runs once after the last test and clears the pointer along with the session.
  static void TearDownTestSuite() {
    delete s;
    s = nullptr;
  }
  // Runs before each test and puts the session back in company 1, so a test may switch to company
  // 2 without restoring it.
  void SetUp() override { s->company = 1; }

  // Static, as the set-up and tear-down of the suite are static and each test gets a new fixture
  // object.
  static orvane::testkit::TestSession* s;
};

orvane::testkit::TestSession* XRegistroTest::s = nullptr;

// One lookup with the text it must give. Numbers and booleans are turned into text so that lookups
// of different types fit in one table.
struct Case {
  const char* what;
  // A function rather than a value, so the lookup runs inside the try of expectAll and not while
  // the table is being built.
  std::function<std::string()> got;
  std::string want;
};

// Runs the cases one by one and goes on after a failure, so a single run reports all the cases
// that fail.
void expectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    try {
      EXPECT_EQ(c.got(), c.want) << c.what;
    } catch (const std::exception& e) {
      // An exception is recorded under the name of its case and the loop continues; without this
      // the first throwing lookup would end the test and hide the rest.
      ADD_FAILURE() << c.what << ": " << e.what();
    }
  }
}

// Used by the case tables to give booleans and integers as text.
std::string b(bool v) { return v ? "true" : "false"; }
std::string n(std::int64_t v) { return core::formatInt(v); }

// Runs as company 1. Code 16 exists only in company 2 and so looks like a missing code: an empty
// name, or 0 from ValordoCodigo.
TEST_F(XRegistroTest, ValuesByCodeFollowTheSessionCompany) {
  // A NULL date comes back as an empty date, as for row 17. Some lookups take the code as a number
  // and others as text, and both must reach the same row. Lookups with several keys pair columns
  // and values by position: "nuxrcliente,boativar" with "A-1,N" leaves only O'BRIEN, because row
  // 15 has the same number but 'S'. The duplicata of company 2 is found from company 1, since that
  // table is read without the company condition.
  expectAll({
      {"CodeToName of company 1's row", [] { return XRegistro::CodeToName("xrcliente", 15); }, "ALFA LTDA"},
      {"CodeToName of a row only company 2 has", [] { return XRegistro::CodeToName("xrcliente", 16); }, ""},
      {"CodeToName of a missing code", [] { return XRegistro::CodeToName("xrcliente", 99); }, ""},
      {"StrdoCodigo", [] { return XRegistro::StrdoCodigo("xrcliente", "nuxrcliente", 15); }, "A-1"},
      {"CodeToBool S", [] { return b(XRegistro::CodeToBool("xrcliente", "boativar", 15)); }, "true"},
      {"CodeToBool N", [] { return b(XRegistro::CodeToBool("xrcliente", "boativar", 17)); }, "false"},
      {"InteirodoCodigo", [] { return n(XRegistro::InteirodoCodigo("xrcliente", "cdstxrcliente", 15)); }, "3"},
      {"CodeToCurr", [] { return XRegistro::CodeToCurr("xrcliente", "vllimite", 15).toString(); }, "1500.25"},
      {"ValordoCodigo", [] { return XRegistro::ValordoCodigo("xrcliente", "vllimite", 16).toString(); }, "0"},
      {"CodeToCurrEmpresa", [] { return XRegistro::CodeToCurrEmpresa("xrcliente", "vllimite", 15).toString(); },
       "1500.25"},
      {"DatadoCodigo", [] { return core::displayDate(XRegistro::DatadoCodigo("xrcliente", "dtcadastro", 15)); },
       "10/03/2024"},
      {"DatadoCodigo NULL", [] { return b(XRegistro::DatadoCodigo("xrcliente", "dtcadastro", 17).isEmpty()); }, "true"},
      {"DatadoCodigoEmpresa", [] { return core::sqlDate(XRegistro::DatadoCodigoEmpresa("xrcliente", "dtcadastro", 15)); },
       "03/10/2024"},
      {"TSdoCodigo", [] { return core::sqlTimestamp(XRegistro::TSdoCodigo("xrcliente", "tscadastro", 15)); },
       "03/10/2024 08:30:00"},
      {"DoubledoCodigo", [] { return core::formatDouble(XRegistro::DoubledoCodigo("xrcliente", "qtpeso", 15)); }, "2.5"},
      {"HoradoCodigo", [] { return core::displayTime(XRegistro::HoradoCodigo("xrcliente", "15", false, "cd", "hrcadastro")); },
       "08:30:00"},
      {"MemodoCodigo", [] { return XRegistro::MemodoCodigo("xrcliente", "15", "dsobservacao"); }, "observação longa"},
      {"CodeToName by code text (quoted)", [] { return XRegistro::CodeToName("xrcliente", std::string("15")); }, "ALFA LTDA"},
      {"CodeToName of a column by code text", [] { return XRegistro::CodeToName("xrcliente", "17", "nuxrcliente"); }, "A-1"},
      {"InteirodoCodigo by code text", [] { return n(XRegistro::InteirodoCodigo("xrcliente", "15", "cdstxrcliente")); }, "3"},
      {"CodeToName on a given connection",
       [] { return XRegistro::CodeToName(s->confire(), "xrcliente", "nmxrcliente", "cdxrcliente", "15"); }, "ALFA LTDA"},
      {"CodeNuToName", [] { return XRegistro::CodeNuToName("xrunidade", "U2"); }, "METRO"},
      {"NameToCodeNu", [] { return XRegistro::NameToCodeNu("xrunidade", "U1"); }, "KG"},
      {"CodeNuToStr", [] { return XRegistro::CodeNuToStr("xrcliente", "C-1", "nmxrcliente"); }, "TUBO 1/2\""},
      {"CodeNuToStr of company 2's number", [] { return XRegistro::CodeNuToStr("xrcliente", "B-1", "nmxrcliente"); }, ""},
      {"CodeNuToBool by number", [] { return b(XRegistro::CodeNuToBool("xrcliente", "C-1", "boativar", true)); }, "true"},
      {"CodeNuToBool by code", [] { return b(XRegistro::CodeNuToBool("xrcliente", "17", "boativar", false)); }, "false"},
      {"NomedoCampo string", [] { return XRegistro::NomedoCampo("xrcliente", "C-1", "nuxrcliente", "string"); }, "TUBO 1/2\""},
      {"NomedoCampo integer", [] { return XRegistro::NomedoCampo("xrcliente", "18", "cdxrcliente", "integer"); }, "TUBO 1/2\""},
      {"StrdoStr", [] { return XRegistro::StrdoStr("xrcliente", "O'BRIEN", "nuxrcliente", "nmxrcliente"); }, "A-1"},
      {"InteirodoString", [] { return n(XRegistro::InteirodoString("xrcliente", "ALFA LTDA", "cdstxrcliente", "nmxrcliente")); },
       "3"},
      {"InteirodoInteiro", [] { return n(XRegistro::InteirodoInteiro("xrcliente", "cdstxrcliente", "cdxrcliente", 3)); }, "15"},
      {"CampodoCampo quoted", [] { return XRegistro::CampodoCampo("xrcliente", "nuxrcliente,boativar", "A-1,N", "nmxrcliente", true); },
       "O'BRIEN"},
      {"CampodoCampo integers", [] { return XRegistro::CampodoCampo("xrcliente", "cdxrcliente,cdstxrcliente", "15,3", "nmxrcliente", false); },
       "ALFA LTDA"},
      {"a title of the other company is found", [] { return XRegistro::StrdoCodigo("duplicata", "cdduplicata", 7); }, "7"},
      {"CodeToName multi-key", [] { return XRegistro::CodeToName("xrcliente", "15,3", "cdxrcliente,cdstxrcliente", "nmxrcliente"); },
       "ALFA LTDA"},
  });
}

// The same calls as company 2 give the other rows, which shows that the company is read at each
// call and not kept from an earlier one.
TEST_F(XRegistroTest, TheOtherCompanySeesItsOwnRows) {
  s->company = 2;
  EXPECT_EQ(XRegistro::CodeToName("xrcliente", 15), "OUTRA EMPRESA");
  EXPECT_EQ(XRegistro::CodeToName("xrcliente", 16), "SO DA SEGUNDA");
  // Status 1 is the only new status of company 2; the same call in company 1 gives 4.
  EXPECT_EQ(XRegistro::Codigo_status_novo("xrcliente"), 1);
  // True here and false for company 1, because this check keeps the company condition even on
  // duplicata.
  EXPECT_TRUE(XRegistro::CodigoInteiroExiste("duplicata", 7));
}

// The way back, from a value to its code. Integer results use 0 for "nothing found" and text
// results use an empty string.
TEST_F(XRegistroTest, CodesByValue) {
  // Names are upper-cased before the search and a single apostrophe is doubled, while two in a row
  // stand for the inch sign: "tubo 1/2''" finds TUBO 1/2". The last argument of StrToCode leaves
  // out a row: 'A-1' without 15 gives 17. Of the new statuses 4 and 9 the lower wins, and by
  // boativar, 2 wins over 4. A condition with "or" is kept as a whole inside the company
  // condition, so naming company 2's row finds nothing.
  expectAll({
      {"NameToCode upper-cases", [] { return n(XRegistro::NameToCode("xrcliente", "alfa ltda")); }, "15"},
      {"NameToCode doubles an apostrophe", [] { return n(XRegistro::NameToCode("xrcliente", "o'brien")); }, "17"},
      {"NameToCode: two apostrophes are inches", [] { return n(XRegistro::NameToCode("xrcliente", "tubo 1/2''")); }, "18"},
      {"NameToCode of company 2's name", [] { return n(XRegistro::NameToCode("xrcliente", "OUTRA EMPRESA")); }, "0"},
      {"StrToCode", [] { return n(XRegistro::StrToCode("xrcliente", "A-1", "nuxrcliente", "15")); }, "17"},
      {"StrToCode of a non-integer other code", [] { return n(XRegistro::StrToCode("xrcliente", "A-1", "nuxrcliente", "x")); },
       "0"},
      {"CodigodoInteiro", [] { return n(XRegistro::CodigodoInteiro("xrcliente", "cdstxrcliente", 3)); }, "15"},
      {"CodigodoCampoInteiro", [] { return XRegistro::CodigodoCampoInteiro("xrcliente", "cdstxrcliente", 3); }, "15"},
      {"CodigodoCampoInteiro of 0", [] { return XRegistro::CodigodoCampoInteiro("naoexiste", "cdx", 0); }, ""},
      {"CodigodaData", [] { return XRegistro::CodigodaData("xrcliente", "dtcadastro", core::Date::fromCivil(2024, 3, 10)); },
       "15"},
      {"CodigRegistroExiste finds the other row", [] { return XRegistro::CodigRegistroExiste("nuxrcliente", "A-1", "xrcliente", "15"); },
       "17"},
      {"CodigRegistroExiste ignores the other company",
       [] { return XRegistro::CodigRegistroExiste("nuxrcliente", "B-1", "xrcliente", ""); }, ""},
      {"CodigodoWhere", [] { return n(XRegistro::CodigodoWhere("xrcliente", "nmxrcliente='ALFA LTDA'")); }, "15"},
      {"CodigodoWhere keeps an or inside the company",
       [] { return n(XRegistro::CodigodoWhere("xrcliente", "cdxrcliente=16 or nmxrcliente='SO DA SEGUNDA'")); }, "0"},
      {"Codigo_status_novo: first new status of the company", [] { return n(XRegistro::Codigo_status_novo("xrcliente")); },
       "4"},
      {"CodigoStatusNovo by another flag", [] { return n(XRegistro::CodigoStatusNovo("xrcliente", "boativar")); }, "2"},
      {"PrimeiroRegistro", [] { return n(XRegistro::PrimeiroRegistro("xrcliente")); }, "15"},
      {"UltimoRegistro", [] { return n(XRegistro::UltimoRegistro("xrcliente")); }, "18"},
  });
}

// Two checks with similar names differ on titles and orders: CodigoExiste looks in any company,
// CodigoInteiroExiste only in the session's. Choosing one for the other changes the answer for
// duplicata 7 and for order number 456.
TEST_F(XRegistroTest, ExistenceAndCounts) {
  // Company 1 has customers 15, 17 and 18, hence the count of 3. The status name is first turned
  // into its code: "Ativo" is 2, which row 17 has, while row 16 has it too but belongs to company
  // 2. "Novo" is 4, which no customer has. xrsemcatalogo counts 2 because, outside the catalogue,
  // its rows of both companies are counted. Item 2 of order 5 is company 2's, so ExisteItem gives
  // false for it.
  expectAll({
      {"CodigoExiste", [] { return b(XRegistro::CodigoExiste("xrcliente", 15)); }, "true"},
      {"CodigoExiste of company 2's code", [] { return b(XRegistro::CodigoExiste("xrcliente", 16)); }, "false"},
      {"CodigoExiste with a company", [] { return b(XRegistro::CodigoExiste("xrcliente", 16, 2)); }, "true"},
      {"CodigoExiste finds a title of any company", [] { return b(XRegistro::CodigoExiste("duplicata", 7)); }, "true"},
      {"CodigoInteiroExiste counts titles of the company only", [] { return b(XRegistro::CodigoInteiroExiste("duplicata", 7)); },
       "false"},
      {"CodigoExiste by code text", [] { return b(XRegistro::CodigoExiste("xrcliente", std::string("17"))); }, "true"},
      {"CodigoExiste nupedido (quoted, any company)", [] { return b(XRegistro::CodigoExiste("nupedido", std::string("456"))); },
       "true"},
      {"CodigoInteiroExiste nupedido (company only)", [] { return b(XRegistro::CodigoInteiroExiste("nupedido", 456)); },
       "false"},
      {"CodigoInteiroExiste nupedido", [] { return b(XRegistro::CodigoInteiroExiste("nupedido", 123)); }, "true"},
      {"CodigoExiste by column, string", [] { return b(XRegistro::CodigoExiste("xrcliente", "nuxrcliente", "A-1", "STRING")); },
       "true"},
      {"CodigoExiste by column, integer", [] { return b(XRegistro::CodigoExiste("xrcliente", "cdstxrcliente", "3", "integer")); },
       "true"},
      {"InteiroExiste", [] { return b(XRegistro::InteiroExiste("xrcliente", "cdxrcliente", 16)); }, "false"},
      {"RegistroExiste without condition", [] { return b(XRegistro::RegistroExiste("xrcliente")); }, "true"},
      {"RegistroExiste keeps an or inside the company",
       [] { return b(XRegistro::RegistroExiste("xrcliente", "cdxrcliente=16 or cdxrcliente=99")); }, "false"},
      {"RegistroExiste on usuario", [] { return b(XRegistro::RegistroExiste("usuario")); }, "true"},
      {"CountRecord", [] { return n(XRegistro::CountRecord("xrcliente")); }, "3"},
      {"CountRecord with a condition", [] { return n(XRegistro::CountRecord("xrcliente", "nuxrcliente='A-1'")); }, "2"},
      {"CountRecord of a table outside the catalogue", [] { return n(XRegistro::CountRecord("xrsemcatalogo")); }, "2"},
      {"get_qtd_registros of a company table", [] { return n(XRegistro::get_qtd_registros("xrcliente")); }, "3"},
      {"get_qtd_registros of a table without company", [] { return n(XRegistro::get_qtd_registros("xrunidade")); }, "2"},
      {"get_qtd_registros_nome counts the company's rows",
       [] { return n(XRegistro::get_qtd_registros_nome("xrcliente", "stxrcliente", "Ativo")); }, "1"},
      {"get_qtd_registros_nome of a status without rows",
       [] { return n(XRegistro::get_qtd_registros_nome("xrcliente", "stxrcliente", "Novo")); }, "0"},
      {"ExisteDetailMestre", [] { return n(XRegistro::ExisteDetailMestre("xrcliente", "nuxrcliente", "A-1", "string", "cdstxrcliente", "3", "integer")); },
       "1"},
      {"ExisteItem", [] { return b(XRegistro::ExisteItem(5, 1, "pedido")); }, "true"},
      {"ExisteItem of the other company", [] { return b(XRegistro::ExisteItem(5, 2, "pedido")); }, "false"},
  });
}

// Code 0, an empty text and a code that is not an integer all give the empty result of their type:
// "", 0 or false.
TEST_F(XRegistroTest, EmptyAndMalformedInputsFindNothingWithoutAQuery) {
  // A table that does not exist: any query would throw.
  expectAll({
      {"CodeToName code 0", [] { return XRegistro::CodeToName("naoexiste", 0); }, ""},
      {"StrdoCodigo code 0", [] { return XRegistro::StrdoCodigo("naoexiste", "nmx", 0); }, ""},
      {"CodeToCurr code 0", [] { return XRegistro::CodeToCurr("naoexiste", "vlx", 0).toString(); }, "0"},
      {"DoubledoCodigo code 0", [] { return core::formatDouble(XRegistro::DoubledoCodigo("naoexiste", "qt", 0)); }, "0"},
      {"CodeToName empty text", [] { return XRegistro::CodeToName("naoexiste", std::string()); }, ""},
      {"CodeToName non-integer", [] { return XRegistro::CodeToName("naoexiste", "15 or 1=1", "nmx"); }, ""},
      {"CodigoExiste 12a", [] { return b(XRegistro::CodigoExiste("naoexiste", std::string("12a"))); }, "false"},
      {"CodigoExiste -5 as text", [] { return b(XRegistro::CodigoExiste("naoexiste", std::string("-5"))); }, "false"},
      {"CodigoExiste digits beyond 64 bits", [] { return b(XRegistro::CodigoExiste("naoexiste", std::string(30, '9'))); },
       "false"},
      {"CodigoExiste empty column", [] { return b(XRegistro::CodigoExiste("naoexiste", "", "1", "integer")); }, "false"},
      {"CodigoExiste non-integer unquoted", [] { return b(XRegistro::CodigoExiste("naoexiste", "cdx", "1;", "integer")); },
       "false"},
      {"InteirodoCodigo accented code", [] { return n(XRegistro::InteirodoCodigo("naoexiste", "1é", "cdx")); }, "0"},
      {"HoradoCodigo empty", [] { return n(XRegistro::HoradoCodigo("naoexiste", "", false, "cd", "hr").msOfDay()); }, "0"},
      {"CodeNuToName empty", [] { return XRegistro::CodeNuToName("naoexiste", ""); }, ""},
      {"StrToCode empty", [] { return n(XRegistro::StrToCode("naoexiste", "", "nmx")); }, "0"},
      {"CodigodoInteiro 0", [] { return n(XRegistro::CodigodoInteiro("naoexiste", "cdx", 0)); }, "0"},
      {"CodigodoWhere empty", [] { return n(XRegistro::CodigodoWhere("naoexiste", "")); }, "0"},
      {"CodigoInteiroExiste 0", [] { return b(XRegistro::CodigoInteiroExiste("naoexiste", 0)); }, "false"},
      {"CampodoCampo empty values", [] { return XRegistro::CampodoCampo("naoexiste", "a,b", "", "c", true); }, ""},
      {"multi-key with a non-integer value", [] { return XRegistro::CodeToName("naoexiste", "1,x", "a,b", "c"); }, ""},
  });
  // No values at all is an empty search, but two columns with one value is a mistake of the caller
  // and throws. The table exists here, so the exception comes from the mismatch and not from the
  // table name.
  EXPECT_THROW(XRegistro::CampodoCampo("xrcliente", "cdxrcliente,nuxrcliente", "15", "nmxrcliente", true), std::invalid_argument);
}

// Table and column names become part of the SQL text and cannot be passed as values, so anything
// that is not an identifier throws. A bad value, in contrast, only finds nothing.
TEST_F(XRegistroTest, NamesThatAreNotIdentifiersAreRefusedBeforeAnyQuery) {
  EXPECT_THROW(XRegistro::CodeToName("xrcliente where 1=1 --", 15), std::invalid_argument);
  EXPECT_THROW(XRegistro::StrdoCodigo("xrcliente", "nmxrcliente from xrcliente --", 15), std::invalid_argument);
  EXPECT_THROW(XRegistro::CodigoExiste("xrcliente", "cd;x", "1", "integer"), std::invalid_argument);
  // An empty name is refused too, where an empty value would merely give no result.
  EXPECT_THROW(XRegistro::get_qtd_registros(""), std::invalid_argument);
  EXPECT_EQ(XRegistro::StrdoCodigo("xrcliente", "xrcliente.nmxrcliente", 15), "ALFA LTDA");  // qualified columns pass
}

// Checks the texts the lookups are built from, then the functions that return lists of names.
TEST_F(XRegistroTest, TextsAndLists) {
  // A catalogued table with a company gets the company condition after its code.
  EXPECT_EQ(XRegistro::makesqlGeral("xrcliente", "nmxrcliente", 15),
            "select nmxrcliente from xrcliente where cdxrcliente=15 and cdempresa=1");
  // duplicata is searched in any company, so its text has no company condition. Only the text is
  // built here and nothing is run, so the column nmduplicata need not exist.
  EXPECT_EQ(XRegistro::makesqlGeral("duplicata", "nmduplicata", 7), "select nmduplicata from duplicata where cdduplicata=7");
  // In empresa the code column is cdempresa itself. The session's company must not be added, or
  // company 1 could never read the row of company 2.
  EXPECT_EQ(XRegistro::makesqlGeral("empresa", "nmempresa", 2), "select nmempresa from empresa where cdempresa=2");
  // The flag chooses the connective, true for "where" and false for "and", and the column is
  // qualified with the table so that it stays clear in a join.
  EXPECT_EQ(XRegistro::get_where_cdempresa("xrcliente", true), " where xrcliente.cdempresa=1");
  EXPECT_EQ(XRegistro::get_where_cdempresa("xrcliente", false), " and xrcliente.cdempresa=1");
  // Without a company the result is a single space and not an empty text, so it can be put between
  // two parts of a statement.
  EXPECT_EQ(XRegistro::get_where_cdempresa("xrunidade", true), " ");
  // The table does have cdempresa, but with no catalogue entry it is treated as having no company.
  EXPECT_EQ(XRegistro::get_where_cdempresa("xrsemcatalogo", true), " ");

  // The old entry must be gone afterwards: this function replaces the list, unlike ones that
  // append to it.
  std::vector<std::string> names{"velho"};
  XRegistro::preencher_lista_registro("xrcliente", names);
  // Sorted first, so that the check does not depend on the order in which the names come back.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ALFA LTDA", "O'BRIEN", "TUBO 1/2\""}));
  // Each name is followed by CRLF, the last one included.
  EXPECT_EQ(XRegistro::NomeRegistroTabela("xrunidade"), "KG\r\nMETRO\r\n");
  // The text given is the beginning of the name, so "T" finds only TUBO 1/2".
  EXPECT_EQ(XRegistro::ListaNome("xrcliente", "T"), (std::vector<std::string>{"TUBO 1/2\""}));
  // An apostrophe in the prefix must be doubled in the SQL, or the statement would not parse.
  EXPECT_EQ(XRegistro::ListaNome("xrcliente", "O'"), (std::vector<std::string>{"O'BRIEN"}));
  // An empty prefix fits all names, which gives the 3 customers of company 1 and none of company
  // 2.
  EXPECT_EQ(XRegistro::ListaNome("xrcliente", "").size(), 3u);
}

}  // namespace
