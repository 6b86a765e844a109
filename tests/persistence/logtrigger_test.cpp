/*
 * Builds a Firebird database, generates audit triggers for its tables, fires them with inserts,
 * updates and deletes, and compares the log rows they write. The suite shares one connection and
 * database, prepared once: schema scripts, then the sample tables, then the generated log.sql. Log
 * rows are read back by record code and nothing clears them between tests, so a new test needs a
 * code not yet used for its table. Further tests check the generator's catalogue reading, its name
 * rules and the files it writes. The last test stands apart from the suite and inspects a copy of
 * a template database.
 */
#include "persistence/logtrigger.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/text.h"
#include "platform/db/connection.h"
#include "platform/db/script.h"
#include "tests/support/testkit.h"

namespace {
namespace fs = std::filesystem;
namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace testkit = orvane::testkit;
using nlohmann::json;
using orvane::persistence::TLogTrigger;
using orvane::persistence::TLogTriggerBase;
using orvane::persistence::TLogTriggerJsonInsert;
using orvane::persistence::TLogTriggerJsonUpdate;

// Binary mode keeps CR LF pairs as they are, which the line-end and whole-file comparisons depend
// on. A file that cannot be opened gives an empty string, not an error, so the presence of files
// is checked through TempDir::files().
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A folder of its own under the run's test folder, removed afterwards.
struct TempDir {
  fs::path path;
  TempDir() {
    static std::atomic<int> n{0};
    // The process id separates test programs running at the same time and the counter separates
    // folders within one program: process 4120 gets audit-scripts-4120-1, then
    // audit-scripts-4120-2.
    path = testkit::testDir() / ("audit-scripts-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    fs::create_directories(path);
  }
  // The error_code overload is used because an exception leaving a destructor would end the whole
  // test program. A folder that cannot be removed is left behind silently.
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  // Returned as a set so that it can be compared with an expected list whatever order the
  // directory is read in. Subfolders would be listed by name but not entered.
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(path)) names.insert(e.path().filename().string());
    return names;
  }
};

// Tables shaped like the audited ones: pedido (a master with a text blob, a
// dsboleto blob and a binary blob), itpedido (a detail with the master code) and
// cliente without a primary key, plus the company row the triggers read the
// version from.
const char* const kFixture = R"(
CREATE TABLE empresa (cdempresa BIGINT NOT NULL PRIMARY KEY, nuversao VARCHAR(20));
INSERT INTO empresa VALUES (1, '26.1.0.0');
CREATE TABLE pedido (
  cdempresa BIGINT NOT NULL,
  cdpedido INTEGER NOT NULL,
  nmcontato VARCHAR(100),
  vltotal NUMERIC(18,4),
  dtentrega DATE,
  dsobservacao BLOB SUB_TYPE TEXT,
  dsboleto BLOB SUB_TYPE TEXT,
  dsanexo BLOB SUB_TYPE BINARY,
  qtitem DOUBLE PRECISION,
  nmvendedor VARCHAR(100),
  CONSTRAINT pk_pedido PRIMARY KEY (cdempresa, cdpedido));
CREATE TABLE itpedido (
  cdempresa BIGINT NOT NULL,
  cditpedido INTEGER NOT NULL,
  cdpedido INTEGER NOT NULL,
  nmproduto VARCHAR(8000),
  qtitem DOUBLE PRECISION,
  vlunitario NUMERIC(18,4),
  dsobservacao BLOB SUB_TYPE TEXT,
  CONSTRAINT pk_itpedido PRIMARY KEY (cdempresa, cditpedido));
CREATE TABLE cliente (cdempresa BIGINT NOT NULL, cdcliente BIGINT NOT NULL, nmcliente VARCHAR(100));
)";

// One row of a log table in a form that does not depend on the table, filled by logRows.
struct LogRow {
  // "I", "U" or "D" for the logged statement, or "B" for a row that carries one blob.
  std::string operacao;
  // JSON of the column values for I, U and D rows; for B rows, an UPDATE statement with a :BLOB
  // parameter.
  std::string script;
  // No value means the column is NULL, which is kept apart from an empty blob: a blob set to null
  // on update is logged with a B row that has no value here.
  std::optional<std::string> blob;
  std::int64_t cdempresa = 0;
  std::int64_t master = 0;  // cd<master> of a detail table's log
  std::int64_t codigo = 0;
  std::string usuario;
  std::string versao;
  // Only whether tslog is filled in, since its value changes with every run.
  bool temHora = false;
};

// One database for the suite: the persistence core's schema scripts, the
// fixture tables and the triggers generated for them, applied from "log.sql".
class AuditTriggers : public ::testing::Test {
 protected:
  // The order matters: the generator reads column names from the catalogue, so the sample tables
  // must exist before ExecutarLista, and the triggers need their log tables when log.sql runs. A
  // failed ASSERT leaves this function at once, with the pointers already set still there for
  // TearDownTestSuite to free.
  static void SetUpTestSuite() {
    file_ = new fs::path(testkit::emptyDatabase("audit"));
    conn_ = new db::Connection();
    conn_->open(testkit::settingsFor(*file_));

    const char* src = std::getenv("ORVANE_SOURCE_DIR");
    ASSERT_TRUE(src && *src);
    std::vector<fs::path> scripts;
    for (const auto& e : fs::directory_iterator(fs::path(src) / "database"))
      if (core::startsWith(e.path().filename().string(), "01_") && e.path().extension() == ".sql")
        scripts.push_back(e.path());
    // A directory is read in no fixed order; sorting makes the scripts run in the order of their
    // names.
    std::sort(scripts.begin(), scripts.end());
    for (const fs::path& s : scripts) db::runScript(*conn_, readFile(s), s.filename().string());
    db::runScript(*conn_, kFixture);

    TempDir dir;
    // Stands in for the user, answering the generator's question about the output folder.
    testkit::ScriptedInteraction person;
    person.answerPath(dir.path);
    ASSERT_TRUE(TLogTrigger::ExecutarLista(*conn_, person, {"pedido", "itpedido", "cliente"}));
    // Must run before this function ends, because dir deletes the folder with log.sql in it.
    db::runScript(*conn_, readFile(dir.path / "log.sql"), "log.sql");
  }
  // Deleting a null pointer does nothing, so this also works when the set-up stopped early.
  static void TearDownTestSuite() {
    delete conn_;
    conn_ = nullptr;
    delete file_;
    file_ = nullptr;
  }

  static db::Connection& conn() { return *conn_; }

  // Log rows of one record, in the order written.
  static std::vector<LogRow> logRows(const std::string& tabela, std::int64_t codigo) {
    // Only detail tables have a master column. The constant takes its place for the others so that
    // the column numbers below stay the same: cd<tabela> is column 5 either way.
    std::string master = tabela == "itpedido" ? "cdpedido" : "cast(0 as bigint)";
    db::Transaction tr(conn(), db::Transaction::Mode::ReadOnly);
    // Table names cannot be bound as parameters, so tabela goes into the text and must be a plain
    // name; only the code is bound. Ordering by cdlog is what lets the tests address rows by
    // index.
    db::Statement st(tr, "select operacao, sql_script, blob_field, cdempresa, " + master + ", cd" + tabela +
                             ", usulogin, nuversao, tslog from log" + tabela + " where cd" + tabela +
                             " = :cd order by cdlog");
    st.set("cd", codigo);
    st.execute();
    std::vector<LogRow> rows;
    while (st.fetch()) {
      LogRow r;
      r.operacao = st.asString(0);
      r.script = st.asString(1);
      // The null check comes first because std::get throws when the value holds another type than
      // Blob.
      if (!st.isNull(2)) r.blob = std::get<core::Blob>(st.value(2)).bytes;
      r.cdempresa = st.asInt64(3);
      r.master = st.asInt64(4);
      r.codigo = st.asInt64(5);
      r.usuario = st.asString(6);
      r.versao = st.asString(7);
      r.temHora = !st.isNull(8);
      rows.push_back(std::move(r));
    }
    tr.commit();
    return rows;
  }

  // Inserts an order for company 1. The names in extra serve both as columns and as parameters:
  // with nmcontato the statement becomes "insert into pedido (cdempresa, cdpedido, nmcontato)
  // values (1, :cd, :nmcontato)". Columns not named stay null.
  static void inserirPedido(int cd, const db::Params& extra) {
    std::string cols = "cdempresa, cdpedido", vals = "1, :cd";
    db::Params p{{"cd", cd}};
    for (const auto& [name, value] : extra.items()) {
      cols += ", " + name;
      vals += ", :" + name;
      p.add(name, value);
    }
    conn().execute("insert into pedido (" + cols + ") values (" + vals + ")", p);
  }

  // Static because the suite's set-up runs before any test object exists, and pointers so that the
  // connection ends in TearDownTestSuite and not at program exit.
  static inline fs::path* file_ = nullptr;
  static inline db::Connection* conn_ = nullptr;
};

// A value with every character JSON must escape, and one too long for a VARCHAR.
const std::string kTricky = "Zé \"Aspas\" \\ C:\\temp\nlinha\t2\r\x01 fim";
// 20,000 characters; the multi-byte ones also fall across the pieces the
// escaping function works in.
std::string longText() {
  std::string s;
  // Counts characters, not bytes. Seven pieces make 3 + 6 * 5 = 33 characters, so 606 rounds give
  // 19,998 and one more piece of 3 ends the loop at 20,001. In UTF-8 that is 34,545 bytes, as the
  // longer piece takes 9 bytes for its 5 characters.
  for (std::size_t i = 0, chars = 0; chars < 20000; ++i) {
    s += (i % 7 == 0) ? "\"\\\n" : "ção €";
    chars += (i % 7 == 0) ? 3 : 5;
  }
  return s;
}

TEST_F(AuditTriggers, InsertLogsNonNullColumnsAsJsonAndTextAndBinaryBlobsAsBlobRows) {
  const std::string big = longText();
  // The length is given because the second byte is zero and would otherwise end the string. The
  // bytes are not valid UTF-8, so they survive only if handled as binary.
  const std::string bytes("\xFF\x00\xC3\x28", 4);
  inserirPedido(1, {{"nmcontato", kTricky},
                    {"vltotal", core::Currency::parse("1234.5")},
                    {"dtentrega", core::Date::fromCivil(2026, 3, 1)},
                    {"dsobservacao", big},
                    {"dsboleto", std::string("boleto")},
                    {"dsanexo", core::Blob{bytes}}});

  // Three rows: the insert itself, then one for each logged blob in column order, with dsboleto
  // skipped between them.
  std::vector<LogRow> rows = logRows("pedido", 1);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].operacao, "I");
  EXPECT_EQ(rows[0].cdempresa, 1);
  EXPECT_EQ(rows[0].usuario, "SYSDBA");
  EXPECT_EQ(rows[0].versao, "26.1.0.0");
  EXPECT_TRUE(rows[0].temHora);
  EXPECT_FALSE(rows[0].blob.has_value());

  // Null columns (qtitem, and nmvendedor last) and the binary blob leave no entry.
  json expected = {{"pedido",
                    {{"CDEMPRESA", "1"},
                     {"CDPEDIDO", "1"},
                     {"NMCONTATO", kTricky},
                     {"VLTOTAL", "1234.5000"},
                     {"DTENTREGA", "2026-03-01"},
                     {"DSOBSERVACAO", big},
                     {"DSBOLETO", "boleto"}}}};
  // Parsing first makes the order of entries and the spacing irrelevant, while a character left
  // unescaped makes parse throw and fails the test. Numbers and dates are expected as strings,
  // with the column's full scale: 1234.5 in a NUMERIC(18,4) becomes "1234.5000".
  EXPECT_EQ(json::parse(rows[0].script), expected);

  // Blob rows for the text blob and the binary one; none for dsboleto.
  EXPECT_EQ(rows[1].operacao, "B");
  // Compared letter by letter, including the two spaces before WHERE and the mixed case of
  // CDpedido.
  EXPECT_EQ(rows[1].script, "UPDATE pedido SET DSOBSERVACAO=:BLOB  WHERE CDEMPRESA=1 and CDpedido=1");
  EXPECT_EQ(rows[1].blob, big);
  EXPECT_EQ(rows[2].operacao, "B");
  EXPECT_EQ(rows[2].script, "UPDATE pedido SET DSANEXO=:BLOB  WHERE CDEMPRESA=1 and CDpedido=1");
  EXPECT_EQ(rows[2].blob, bytes);
}

TEST_F(AuditTriggers, DetailLogsCarryTheMasterCodeOnInsertAndDelete) {
  inserirPedido(2, {});
  std::string produto(8000, 'x');
  // Four characters replace four, so the value still fills the 8000 of the column. Escaping the
  // two quotes and the backslash makes it 8003, longer than the column itself allows.
  produto.replace(0, 4, "\"a\"\\");
  conn().execute("insert into itpedido (cdempresa, cditpedido, cdpedido, nmproduto, dsobservacao) "
                 "values (1, 7, 2, :nm, :ds)",
                 {{"nm", produto}, {"ds", longText()}});
  conn().execute("delete from itpedido where cdempresa = 1 and cditpedido = 7");

  std::vector<LogRow> rows = logRows("itpedido", 7);
  ASSERT_EQ(rows.size(), 4u);  // I, B, D, B
  std::vector<std::string> ops;
  for (const LogRow& r : rows) {
    ops.push_back(r.operacao);
    EXPECT_EQ(r.master, 2);
    EXPECT_EQ(r.codigo, 7);
  }
  EXPECT_EQ(ops, (std::vector<std::string>{"I", "B", "D", "B"}));
  json entries = {{"CDEMPRESA", "1"}, {"CDITPEDIDO", "7"}, {"CDPEDIDO", "2"}, {"NMPRODUTO", produto},
                  {"DSOBSERVACAO", longText()}};
  EXPECT_EQ(json::parse(rows[0].script), json({{"itpedido", entries}}));
  // The delete logs the same entries as the insert, taken from the row as it was. The columns
  // qtitem and vlunitario were never filled and appear in neither.
  EXPECT_EQ(json::parse(rows[2].script), json({{"itpedido", entries}}));
  EXPECT_EQ(rows[3].script, "UPDATE itpedido SET DSOBSERVACAO=:BLOB  WHERE CDEMPRESA=1 and CDitpedido=7");
}

TEST_F(AuditTriggers, UpdateLogsTheKeyAndTheChangedColumnsOnly) {
  inserirPedido(3, {{"nmcontato", std::string("Ana")},
                    {"vltotal", core::Currency::parse("10")},
                    {"dsobservacao", std::string("obs")},
                    {"dsboleto", std::string("b1")}});
  const json key = {{"CDEMPRESA", "1"}, {"CDPEDIDO", "3"}};
  // Queries again on each call, so it sees the newest row. The insert above has already logged
  // one, which back() needs, as it may not be called on an empty vector.
  auto last = [] { return logRows("pedido", 3).back(); };

  conn().execute("update pedido set nmcontato = :nm where cdpedido = 3", {{"nm", kTricky}});
  json changed = key;
  changed["NMCONTATO"] = kTricky;
  EXPECT_EQ(last().operacao, "U");
  EXPECT_EQ(json::parse(last().script), json({{"pedido", changed}}));

  // An update that changes no value is still logged, with the key columns alone.
  conn().execute("update pedido set nmcontato = nmcontato where cdpedido = 3");
  EXPECT_EQ(last().operacao, "U");
  EXPECT_EQ(json::parse(last().script), json({{"pedido", key}}));

  // A changed dsboleto gets its blob row on update; an emptied blob too.
  std::size_t before = logRows("pedido", 3).size();
  conn().execute("update pedido set dsboleto = 'b2', dsobservacao = null, vltotal = 12 where cdpedido = 3");
  std::vector<LogRow> rows = logRows("pedido", 3);
  ASSERT_EQ(rows.size(), before + 3);
  json entries = key;
  entries["VLTOTAL"] = "12.0000";
  // A column set to null is logged as an empty string on update, whereas insert and delete leave
  // null columns out.
  entries["DSOBSERVACAO"] = "";
  entries["DSBOLETO"] = "b2";
  EXPECT_EQ(rows[before].operacao, "U");
  EXPECT_EQ(json::parse(rows[before].script), json({{"pedido", entries}}));
  EXPECT_EQ(rows[before + 1].operacao, "B");
  EXPECT_EQ(rows[before + 1].script, "UPDATE pedido SET DSOBSERVACAO=:BLOB  WHERE CDEMPRESA=1 and CDpedido=3");
  EXPECT_FALSE(rows[before + 1].blob.has_value());
  EXPECT_EQ(rows[before + 2].script, "UPDATE pedido SET DSBOLETO=:BLOB  WHERE CDEMPRESA=1 and CDpedido=3");
  EXPECT_EQ(rows[before + 2].blob, "b2");
}

TEST_F(AuditTriggers, BlankBlobsAndDsboletoGetNoBlobRowOnInsertOrDelete) {
  inserirPedido(4, {{"dsobservacao", std::string("   ")}, {"dsboleto", std::string("boleto")}});
  conn().execute("delete from pedido where cdpedido = 4");
  std::vector<LogRow> rows = logRows("pedido", 4);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].operacao, "I");
  EXPECT_EQ(rows[1].operacao, "D");
  json entries = {{"CDEMPRESA", "1"}, {"CDPEDIDO", "4"}, {"DSOBSERVACAO", "   "}, {"DSBOLETO", "boleto"}};
  EXPECT_EQ(json::parse(rows[1].script), json({{"pedido", entries}}));
}

TEST_F(AuditTriggers, UpdateOfATableWithoutKeyStillWritesValidJson) {
  conn().execute("insert into cliente values (1, 5, 'Ana')");
  conn().execute("update cliente set nmcliente = 'Bia' where cdcliente = 5");
  conn().execute("update cliente set nmcliente = nmcliente where cdcliente = 5");
  std::vector<LogRow> rows = logRows("cliente", 5);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(json::parse(rows[1].script), json({{"cliente", {{"NMCLIENTE", "Bia"}}}}));
  // With no key and no change there is nothing to list, and the result must still be a valid,
  // empty object.
  EXPECT_EQ(json::parse(rows[2].script), json::parse(R"({"cliente":{}})"));
}

TEST_F(AuditTriggers, CatalogueAndNames) {
  TLogTriggerBase pedido(conn(), {}, "pedido");
  // Fills the three lists checked below. Fields and Types run in parallel, so the type at an index
  // belongs to the column at that index.
  pedido.ListarFieldTypeKey();
  EXPECT_EQ(pedido.Fields(), (std::vector<std::string>{"CDEMPRESA", "CDPEDIDO", "NMCONTATO", "VLTOTAL", "DTENTREGA",
                                                       "DSOBSERVACAO", "DSBOLETO", "DSANEXO", "QTITEM",
                                                       "NMVENDEDOR"}));
  // These are storage types: NUMERIC(18,4) is kept as a scaled 64-bit integer and so reads INT64
  // like a BIGINT, and text and binary blobs both read BLOB.
  EXPECT_EQ(pedido.Types(), (std::vector<std::string>{"INT64", "LONG", "VARYING", "INT64", "DATE", "BLOB", "BLOB",
                                                      "BLOB", "DOUBLE", "VARYING"}));
  EXPECT_EQ(pedido.Keys(), (std::vector<std::string>{"CDEMPRESA", "CDPEDIDO"}));
  EXPECT_TRUE(pedido.TabelaExiste("pedido"));
  EXPECT_FALSE(pedido.TabelaExiste("naoexiste"));
  // A name with characters outside a plain identifier is refused with an exception, not reported
  // as a missing table.
  EXPECT_THROW(pedido.TabelaExiste("x' or '1'='1"), std::invalid_argument);

  struct Case {
    const char* tabela;
    const char* master;  // nullptr: not a detail table
  };
  // The master cannot be worked out from the table's name by one rule: itpedido belongs to pedido,
  // but duplicata to saida and locacaoperiodo to itlocacao.
  for (const Case& c : {Case{"cliente", nullptr}, Case{"itpedido", "pedido"}, Case{"duplicata", "saida"},
                        Case{"autpagto", "entrada"}, Case{"locacaoperiodo", "itlocacao"},
                        Case{"itordproducaofrete", "ordproducao"}, Case{"itorcamentocusto", "itorcamento"}}) {
    TLogTriggerBase t(conn(), {}, c.tabela);
    SCOPED_TRACE(c.tabela);
    EXPECT_EQ(t.tabelaDetalhe(), c.master != nullptr);
    // The result is a piece of a column list, hence the comma at its end. An empty prefix also
    // drops the dot.
    EXPECT_EQ(t.AplicarCDEmpresa("new"), "new.cdempresa,");
    EXPECT_EQ(t.AplicarCDEmpresa(""), "cdempresa,");
    if (c.master) {
      EXPECT_EQ(t.NomeTabelaMaster(), c.master);
      EXPECT_EQ(t.AplicarCDMaster("old"), std::string("old.cd") + c.master + ",");
      EXPECT_EQ(t.AplicarCDMaster(""), std::string("cd") + c.master + ",");
    } else {
      // An empty string lets the caller join the piece into a list without testing for a detail
      // table first.
      EXPECT_EQ(t.AplicarCDMaster("old"), "");
    }
  }
}

TEST_F(AuditTriggers, UnsafeNamesAreRefusedBeforeAnyFileIsWritten) {
  TempDir dir;
  EXPECT_THROW(TLogTriggerJsonUpdate::Executar(conn(), dir.path, "pedido; drop table pedido"),
               std::invalid_argument);
  // The table name is valid here; it is the last argument that is refused.
  EXPECT_THROW(TLogTriggerJsonInsert::Executar(conn(), dir.path, "pedido", "new; drop"), std::invalid_argument);
  EXPECT_TRUE(dir.files().empty());
}

TEST_F(AuditTriggers, ScriptFilesOfTheFixedListAndTheCombinedScript) {
  TempDir dir;
  // Given no path to answer with, it acts as a user who cancels: the call returns false and shows
  // no message.
  testkit::ScriptedInteraction cancel;
  EXPECT_FALSE(TLogTrigger::ExecutarLista(conn(), cancel));
  EXPECT_TRUE(cancel.messages().empty());
  EXPECT_TRUE(dir.files().empty());

  testkit::ScriptedInteraction person;
  // One answer for each of the two runs below.
  person.answerPath(dir.path);
  person.answerPath(dir.path);
  ASSERT_TRUE(TLogTrigger::ExecutarLista(conn(), person));
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].kind, core::MessageKind::Information);
  EXPECT_EQ(person.messages()[0].text, "Arquivos gerados.");

  const std::vector<std::string>& tabelas = TLogTrigger::Tabelas();
  ASSERT_EQ(tabelas.size(), 45u);
  std::set<std::string> expected{"log.sql"};
  std::string combined = TLogTrigger::FuncaoJson();
  for (const std::string& t : tabelas) {
    // The order counts for combined, which must match log.sql byte for byte: the JSON function
    // first, then update, insert and delete for each table in list order. With 45 tables, 45 * 3 +
    // 1 = 136 files are expected.
    for (const char* e : {" update.sql", " insert.sql", " delete.sql"}) {
      expected.insert(t + e);
      combined += readFile(dir.path / (t + e));
    }
  }
  EXPECT_EQ(dir.files(), expected);
  const std::string log = readFile(dir.path / "log.sql");
  EXPECT_EQ(log, combined);
  EXPECT_TRUE(core::startsWith(log, "SET TERM ^ ;\r\nCREATE OR ALTER FUNCTION orvane_json_str"));
  for (std::size_t i = log.find('\n'); i != std::string::npos; i = log.find('\n', i + 1))
    ASSERT_EQ(log[i - 1], '\r') << "line end without CR at " << i;

  // Kept to compare with the file after the second run.
  const std::string insert = readFile(dir.path / "itpedido insert.sql");
  EXPECT_NE(insert.find("CREATE OR ALTER trigger itpedido_aI9 for itpedido\r\nactive after insert position 9\r\n"),
            std::string::npos);
  EXPECT_NE(readFile(dir.path / "itpedido delete.sql").find("CREATE OR ALTER trigger itpedido_aD9 for itpedido"),
            std::string::npos);
  EXPECT_NE(readFile(dir.path / "itpedido update.sql")
                .find("CREATE OR ALTER trigger itpedido_au9 for itpedido\r\nactive after update position 0\r\n"),
            std::string::npos);
  // A table the database does not have gives scripts without column lines.
  EXPECT_EQ(readFile(dir.path / "mdfe insert.sql").find("IS NOT NULL"), std::string::npos);

  // Running again into the same folder overwrites every file.
  {
    // The unnamed stream closes at the end of the statement, so the stale text is on disk before
    // the generator runs again.
    std::ofstream(dir.path / "itpedido insert.sql", std::ios::trunc) << "stale";
    std::ofstream(dir.path / "log.sql", std::ios::trunc) << "stale";
  }
  ASSERT_TRUE(TLogTrigger::ExecutarLista(conn(), person));
  EXPECT_EQ(readFile(dir.path / "itpedido insert.sql"), insert);
  EXPECT_EQ(readFile(dir.path / "log.sql"), log);
  EXPECT_EQ(dir.files(), expected);
}

// The schema script brings the same function the generator writes, and a log
// table with the master column for every audited table.
TEST(AuditSchema, TemplateHasTheJsonFunctionAndEveryLogTable) {
  fs::path file = testkit::freshCopy("audit");
  db::Connection conn;
  conn.open(testkit::settingsFor(file));

  // Firebird stores unquoted names in upper case, so the lookup must use upper case as well.
  core::Value source =
      conn.scalar("select rdb$function_source from rdb$functions where rdb$function_name = 'ORVANE_JSON_STR'");
  ASSERT_TRUE(std::holds_alternative<std::string>(source));
  // The catalogue keeps the function's body without its CREATE header, so it is searched for
  // inside the generated script. Line ends are made equal on both sides, and blanks around the
  // body are dropped.
  std::string stored = core::trimBlanks(core::replaceAll(std::get<std::string>(source), "\r\n", "\n"));
  std::string generated = core::replaceAll(TLogTrigger::FuncaoJson(), "\r\n", "\n");
  EXPECT_NE(generated.find(stored), std::string::npos) << stored;
  EXPECT_EQ(std::get<std::string>(conn.scalar("select orvane_json_str(:v) from rdb$database",
                                              {{"v", std::string("a\"b\\c\n\x1f")}})),
            "a\\\"b\\\\c\\n\\u001f");

  for (const std::string& t : TLogTrigger::Tabelas()) {
    SCOPED_TRACE(t);
    // Used only for the name rules that give the master; the columns are read from the log table.
    TLogTriggerBase base(conn, {}, t);
    TLogTriggerBase log(conn, {}, "log" + t);
    log.ListarFieldTypeKey();
    std::vector<std::string> wanted{"CDEMPRESA", "CD" + core::upperAscii(t), "USULOGIN", "OPERACAO",
                                    "SQL_SCRIPT", "BLOB_FIELD", "NUVERSAO", "TSLOG"};
    // For itpedido this asks logitpedido for CDPEDIDO besides its own CDITPEDIDO.
    if (base.tabelaDetalhe()) wanted.push_back("CD" + core::upperAscii(base.NomeTabelaMaster()));
    // Looks for each name on its own, so column order and additional columns do not matter.
    for (const std::string& c : wanted)
      EXPECT_NE(std::find(log.Fields().begin(), log.Fields().end(), c), log.Fields().end()) << c;
  }
}

}  // namespace
