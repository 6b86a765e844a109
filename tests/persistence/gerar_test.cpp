/*
 * Drives code numbering against a real Firebird database and reads the outcome back from the
 * generators and tables themselves. A catalogued table steps a generator named from its table code
 * and the company's CNPJ, a table of the global list steps a cd<table>_gen generator, and a
 * document series steps nusequencia in its serie row. The fixture builds a session for each test,
 * creates and catalogues its tables, then reloads the session's table list before anything is
 * numbered. The two threaded tests open further connections on the same database file and collect
 * results under a mutex, leaving the assertions to the main thread.
 */
#include "persistence/classe/gerar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "persistence/model/tp.h"
#include "persistence/rotina/interbase.h"
#include "platform/db/connection.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace db = orvane::platform::db;
namespace testkit = orvane::testkit;
using orvane::persistence::nomeGenerator;
using orvane::persistence::TGerar;
using orvane::persistence::TInterbase;
using orvane::persistence::TModelTP;

// The name is "gen", four digits of table code and the CNPJ without punctuation. Code 7 is padded
// to 0007, 12345 keeps its first four digits, 1234, and an empty CNPJ leaves just the prefix and
// the code.
TEST(NomeGenerator, PadsOrCutsTheTableCodeAndKeepsTheCnpjDigits) {
  struct Case {
    std::int32_t cdtabela;
    const char* cnpj;
    const char* expected;
  } cases[] = {
      {7, "12.345.678/0001-95", "gen000712345678000195"},
      {201, "12.345.678/0001-95", "gen020112345678000195"},
      {9901, "12345678000195", "gen990112345678000195"},
      {12345, "12.345.678/0001-95", "gen123412345678000195"},
      {42, "", "gen0042"},
  };
  for (const Case& c : cases) EXPECT_EQ(nomeGenerator(c.cdtabela, c.cnpj), c.expected) << c.cdtabela;
}

// A company-bound fixture table (catalogue code 9901), numlote (9902), a table
// of the global list, the series table and a document table numbered by series.
class GerarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db::runScript(s.confire(), R"(
      CREATE TABLE gerfix (cdempresa BIGINT NOT NULL, cdgerfix INTEGER NOT NULL, nmgerfix VARCHAR(20),
        PRIMARY KEY (cdempresa, cdgerfix));
      CREATE TABLE docfix (cdempresa BIGINT NOT NULL, cdserie INTEGER NOT NULL, nudocfix INTEGER NOT NULL,
        CONSTRAINT uq_docfix UNIQUE (cdempresa, cdserie, nudocfix));
      EXECUTE PROCEDURE catalogar_tabela(9901, 'gerfix', 'Fixture');
      EXECUTE PROCEDURE catalogar_tabela(9902, 'numlote', 'Número de Lote');
    )");
    // These three tables are created only when the session's database does not have them already,
    // as a plain CREATE TABLE would fail on an existing one.
    createIfMissing("numlote", "CREATE TABLE numlote (cdnumlote INTEGER NOT NULL PRIMARY KEY)");
    createIfMissing("ciotnota",
                    "CREATE TABLE ciotnota (cdempresa BIGINT NOT NULL, cdciotnota INTEGER NOT NULL, "
                    "PRIMARY KEY (cdempresa, cdciotnota))");
    createIfMissing("serie",
                    "CREATE TABLE serie (cdempresa BIGINT NOT NULL, cdserie INTEGER NOT NULL, nusequencia BIGINT, "
                    "PRIMARY KEY (cdempresa, cdserie))");
    // gerfix and numlote were catalogued after the session was built, so its table list has to be
    // loaded again before a test asks for their codes.
    s.reloadTables();
  }
  void createIfMissing(const std::string& table, const std::string& ddl) {
    if (!TInterbase::ExisteTabela(table)) db::runScript(s.confire(), ddl);
  }
  void sql(const std::string& text) { db::runScript(s.confire(), text); }
  // std::get accepts nothing but a 64-bit integer here, so the query must yield a BIGINT, as
  // count(*) and gen_id do; a NULL or text result throws.
  std::int64_t value(const std::string& text) { return std::get<std::int64_t>(s.confire().scalar(text)); }
  std::int64_t userGenerators() {
    return value("select count(*) from rdb$generators where coalesce(rdb$system_flag, 0) = 0");
  }

  // The session is a plain member, so each test starts with its own and finds no generator for
  // gerfix. The literal CNPJ below must stay equal to the session company's, since calls without a
  // CNPJ are expected to step that very generator.
  testkit::TestSession s{"gerar"};
  const std::string g = nomeGenerator(9901, "12.345.678/0001-95");
};

TEST_F(GerarTest, TableMissingFromTheCatalogueRaisesAndTouchesNoGenerator) {
  // Comparing the count before and after shows that neither refused call left a new generator
  // behind. The expected message breaks its line with a lone carriage return.
  std::int64_t before = userGenerators();
  const std::string expected = "Tabela semcadastro não cadastrada.\rFavor entrar em contato com a Orvane.";
  try {
    TGerar::GerarCodigo("semcadastro");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), expected);
  }
  EXPECT_THROW(TGerar::AlterarSequencia("semcadastro", 5, ""), std::runtime_error);
  EXPECT_EQ(userGenerators(), before);
}

TEST_F(GerarTest, CompanyGeneratorStartsAtTheHighestCodeAndSkipsCodesInUse) {
  // Company 2's code 50 is the decoy: a start taken over all companies would give 51 instead of 8.
  sql("INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (1, 3);"
      "INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (1, 7);"
      "INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (2, 50);");
  ASSERT_FALSE(TInterbase::ExisteGenerator(g));

  EXPECT_EQ(TGerar::GerarCodigo("gerfix"), 8);  // created at 7, the company's highest code
  EXPECT_TRUE(TInterbase::ExisteGenerator(g));
  EXPECT_EQ(TInterbase::ObterValorGenerator(g), 8);

  sql("INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (1, 9);"
      "INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (1, 10);"
      "INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (2, 11);");
  EXPECT_EQ(TGerar::GerarCodigo("GerFix"), 11);  // 9 and 10 are in use; 11 only in company 2
  // A step of 0 counts as a step of 1, so 11 becomes 12; the step of 5 in the next call then leads
  // to 17.
  EXPECT_EQ(TGerar::GerarCodigo("gerfix", "", 0), 12);
  EXPECT_EQ(TGerar::GerarCodigo("gerfix", "", 5), 17);
  EXPECT_EQ(TInterbase::ObterValorGenerator(g), 17);

  // Another company's CNPJ has a generator of its own.
  EXPECT_EQ(TGerar::GerarCodigo("gerfix", "", 1, "saida", "99.888.777/0001-66"), 11);
  // The call for the other CNPJ created its own generator at 10, the highest code of the session
  // company's rows, and returned 11. This one therefore stays at 17, and company 2's code 50
  // played no part.
  EXPECT_EQ(TInterbase::ObterValorGenerator(g), 17);
  EXPECT_TRUE(TInterbase::ExisteGenerator(nomeGenerator(9901, "99888777000166")));
}

TEST_F(GerarTest, GeneratorPastThe32BitRangeRestartsAndSkipsCodesInUse) {
  sql("CREATE SEQUENCE " + g + ";"
      "INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (1, 1);");
  // The next step would give 2147483648, one more than a 32-bit code can hold. Numbering restarts
  // from the bottom, finds 1 in use and returns 2.
  TInterbase::AlteraValorGenerator(g, "2147483647");
  EXPECT_EQ(TGerar::GerarCodigo("gerfix"), 2);
}

TEST_F(GerarTest, NumloteSkipsTheExistenceCheck) {
  const std::string lote = nomeGenerator(9902, s.cnpj);
  sql("CREATE SEQUENCE " + lote + ";"
      "INSERT INTO numlote (cdnumlote) VALUES (1);"
      "INSERT INTO numlote (cdnumlote) VALUES (2);");
  // The new sequence steps from 0 to 1, and 1 is returned although a row already has it.
  EXPECT_EQ(TGerar::GerarCodigo("numlote"), 1);
  // The catalogue lookup ignores case, so the same generator is stepped, but now codes are
  // checked: 2 is in use and 3 is free.
  EXPECT_EQ(TGerar::GerarCodigo("NumLote"), 3);  // only the exact name skips the check
}

TEST_F(GerarTest, GlobalAndNamedGenerators) {
  // RECREATE puts the sequence back to its start whether or not the database already had it, so
  // the codes below can be exact.
  sql("RECREATE SEQUENCE cdciotnota_gen;"
      "CREATE SEQUENCE fixa_gen;"
      "INSERT INTO ciotnota (cdempresa, cdciotnota) VALUES (1, 2);"
      "INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (1, 1);"
      "INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (1, 2);"
      "INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (2, 3);");
  // Not in the catalogue, whatever the case: the global generator cd<table>_gen.
  EXPECT_EQ(TGerar::GerarCodigo("CiotNota"), 1);
  // The step to 2 hits company 1's row, so the code is 3. Other spellings go on from there,
  // because they all lead to one generator.
  EXPECT_EQ(TGerar::GerarCodigo("ciotnota"), 3);
  EXPECT_EQ(TGerar::GerarCodigo("CIOTNOTA"), 4);
  EXPECT_EQ(TInterbase::ObterValorGenerator("CDCIOTNOTA_GEN"), 4);
  EXPECT_EQ(TGerar::Gerar_Codigo("CiotNota"), 5);

  // This form takes the generator's name without _gen, then the column and table to check, and
  // returns text. Codes 1 and 2 are in use in the session company.
  EXPECT_EQ(TGerar::GerarCodigo("fixa", "cdgerfix", "gerfix"), "3");  // 3 is only in company 2

  // Identifiers cannot be bound as SQL parameters, so a text that is not a plain name must be
  // refused before it becomes part of a statement.
  EXPECT_THROW(TGerar::GerarCodigo("fixa", "cdgerfix", "gerfix where 1=1"), std::invalid_argument);
  EXPECT_THROW(TGerar::Gerar_Codigo("ciotnota_gen, 1) from rdb$database --"), std::invalid_argument);
}

TEST_F(GerarTest, ABlockOfCodesIsOneStepWhenFreeAndCodeByCodeAroundCodesInUse) {
  sql("INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (1, 4);"
      "RECREATE SEQUENCE cdciotnota_gen;");
  EXPECT_TRUE(TGerar::GerarCodigos("gerfix", 0).empty());
  // The generator is created at 4, the highest code, and the block ends at 4 + 3 = 7, which is
  // where the generator stands afterwards.
  EXPECT_EQ(TGerar::GerarCodigos("gerfix", 3), (std::vector<std::int32_t>{5, 6, 7}));
  EXPECT_EQ(TInterbase::ObterValorGenerator(g), 7);
  // Row 9 sits inside the next block: the codes go round it.
  sql("INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (1, 9);");
  // The block after 7 would be 8 to 10 and holds row 9, so none of it is returned. Codes then come
  // from 11 on, which leaves 8 and 10 as gaps.
  EXPECT_EQ(TGerar::GerarCodigos("gerfix", 3), (std::vector<std::int32_t>{11, 12, 13}));
  // A table of the global list steps its own generator.
  EXPECT_EQ(TGerar::GerarCodigos("ciotnota", 2), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(TInterbase::ObterValorGenerator("CDCIOTNOTA_GEN"), 2);
}

// What the server does with sequences, which the operations above rely on.
TEST_F(GerarTest, SequenceRestartSemanticsOnThisServer) {
  sql("CREATE SEQUENCE pin_gen;");
  // Reading the value does not step the sequence: the next line still gets 1.
  EXPECT_EQ(TInterbase::ObterValorGenerator("pin_gen"), 0);
  EXPECT_EQ(value("select gen_id(pin_gen, 1) from rdb$database"), 1);
  // RESTART WITH n makes n the current value: the next step gives n + 1.
  TInterbase::AlteraValorGenerator("pin_gen", "10");
  EXPECT_EQ(TInterbase::ObterValorGenerator("pin_gen"), 10);
  EXPECT_EQ(value("select gen_id(pin_gen, 1) from rdb$database"), 11);
  TInterbase::AlteraValorGenerator("pin_gen", "0");
  EXPECT_EQ(value("select gen_id(pin_gen, 1) from rdb$database"), 1);

  // The new value is passed as text and ends up in a DDL statement, which takes no parameters.
  // Both the value and the name are therefore checked, and a refusal is invalid_argument, not a
  // database error.
  EXPECT_THROW(TInterbase::AlteraValorGenerator("pin_gen", "1; drop table gerfix"), std::invalid_argument);
  EXPECT_THROW(TInterbase::AlteraValorGenerator("pin_gen restart with 1 --", "1"), std::invalid_argument);
  EXPECT_THROW(TInterbase::ObterValorGenerator("pin_gen,0) from rdb$database --"), std::invalid_argument);
}

TEST_F(GerarTest, GivingACodeBackNeverMovesBelowAHandedOutValue) {
  sql("INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (1, 42);");
  const std::string other = "99.888.777/0001-66";
  const std::string gOther = nomeGenerator(9901, other);

  // Value 0: the company's highest code, also when the generator has to be created.
  TGerar::AlterarSequencia("gerfix", 0, other);
  // The generator for the other CNPJ did not exist, so this call creates it at 42, the highest
  // code in the session company's rows.
  EXPECT_EQ(TInterbase::ObterValorGenerator(gOther), 42);

  // The generator may go down only when it still stands on the abandoned code, and then to that
  // code minus one: 43 goes to 42, while 50 asked to go to 30 stops at 49. In other cases it moves
  // forward or stays, so 44 is kept when 42 is asked for. A value of 0 stands for the highest code
  // in use.
  struct Case {
    std::int64_t current, avalue, abandonado, expected;
    const char* what;
  } cases[] = {
      {43, 42, 43, 42, "the abandoned code is still the last one handed out"},
      {44, 42, 43, 44, "another workstation has stepped since"},
      {50, 42, 0, 50, "no abandoned code: only forward"},
      {10, 0, 0, 42, "forward to the highest code"},
      {50, 30, 50, 49, "down by the abandoned code only"},
  };
  sql("CREATE SEQUENCE " + g + ";");
  for (const Case& c : cases) {
    // AlteraValorGenerator sets the value unconditionally, up or down, so no case depends on the
    // result of the one before.
    TInterbase::AlteraValorGenerator(g, std::to_string(c.current));
    TGerar::AlterarSequencia("gerfix", c.avalue, "", c.abandonado);
    EXPECT_EQ(TInterbase::ObterValorGenerator(g), c.expected) << c.what;
  }

  // An abandoned insert gives its code back, and the next insert gets it again.
  TInterbase::AlteraValorGenerator(g, "42");
  std::int32_t abandoned = TGerar::GerarCodigo("gerfix");
  ASSERT_EQ(abandoned, 43);
  TGerar::AlterarSequencia("gerfix", abandoned - 1, "", abandoned);
  EXPECT_EQ(TGerar::GerarCodigo("gerfix"), 43);
}

TEST_F(GerarTest, SeriesNumbersSkipNumbersInUseAndBelongToTheDocumentTransaction) {
  // Only the numbers 2 and 3 block series 1 of company 1. Number 4 is used by another series and
  // by another company, and neither counts, so the first call goes from 1 past 2 and 3 to 4.
  sql("INSERT INTO serie (cdempresa, cdserie, nusequencia) VALUES (1, 1, 1);"
      "INSERT INTO serie (cdempresa, cdserie, nusequencia) VALUES (2, 1, 70);"
      "INSERT INTO docfix VALUES (1, 1, 2);"
      "INSERT INTO docfix VALUES (1, 1, 3);"
      "INSERT INTO docfix VALUES (1, 2, 4);"
      "INSERT INTO docfix VALUES (2, 1, 4);");
  auto sequencia = [&] { return value("select nusequencia from serie where cdempresa = 1 and cdserie = 1"); };

  EXPECT_EQ(TGerar::GerarCodigo("serie", "1", 1, "docfix"), 4);
  EXPECT_EQ(sequencia(), 4);
  EXPECT_EQ(TGerar::GerarCodigo("Serie", "1", 1, "docfix"), 5);
  EXPECT_EQ(value("select nusequencia from serie where cdempresa = 2"), 70);

  {
    db::Transaction tr(s.confire());
    // Given a transaction, the new nusequencia is written inside it. The rollback takes it from 6
    // back to 5, which a generator would not do, as Firebird generators stand outside
    // transactions.
    EXPECT_EQ(TGerar::GerarCodigo(tr, "serie", "1", 1, "docfix"), 6);
    tr.rollback();  // the document was not saved: its number was never taken
  }
  EXPECT_EQ(sequencia(), 5);

  // A series without a row in serie is refused, not started at 1. The two calls after it fail on
  // their text, and the last check shows that no refused call used up a number.
  EXPECT_THROW(TGerar::GerarCodigo("serie", "9", 1, "docfix"), orvane::core::ValidationError);
  EXPECT_THROW(TGerar::GerarCodigo("serie", "1 or 1=1", 1, "docfix"), std::invalid_argument);
  EXPECT_THROW(TGerar::GerarCodigo("serie", "1", 1, "docfix; drop table serie"), std::invalid_argument);
  EXPECT_EQ(sequencia(), 5);
}

TEST_F(GerarTest, TwoConnectionsNumberingOneSeriesNeverShareANumber) {
  sql("INSERT INTO serie (cdempresa, cdserie, nusequencia) VALUES (1, 1, 0);");
  constexpr int kPorConexao = 200;
  std::mutex m;
  std::vector<std::int32_t> numeros;
  std::vector<std::string> erros;
  // An exception leaving a thread would end the whole program, so errors are stored as text and
  // checked after the join.
  auto trabalho = [&] {
    try {
      db::Connection con;
      con.open(testkit::settingsFor(s.file()));
      std::vector<std::int32_t> meus;
      for (int i = 0; i < kPorConexao; ++i) {
        // Number, document row and commit form one transaction per round. A number given out twice
        // would break the unique constraint on docfix and show up in erros.
        db::Transaction tr(con);
        std::int32_t n = TGerar::GerarCodigo(tr, "serie", "1", 1, "docfix");
        tr.execute("INSERT INTO docfix (cdempresa, cdserie, nudocfix) VALUES (1, 1, :n)", {{"n", n}});
        tr.commit();
        meus.push_back(n);
      }
      con.close();
      // The lock covers only the merge of the finished list, so the two threads do compete while
      // they are numbering.
      std::lock_guard<std::mutex> lock(m);
      numeros.insert(numeros.end(), meus.begin(), meus.end());
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> lock(m);
      erros.push_back(e.what());
    }
  };
  std::thread a(trabalho), b(trabalho);
  a.join();
  b.join();

  ASSERT_TRUE(erros.empty()) << erros.front();
  std::set<std::int32_t> distintos(numeros.begin(), numeros.end());
  EXPECT_EQ(numeros.size(), 2u * kPorConexao);
  EXPECT_EQ(distintos.size(), 2u * kPorConexao);
  // 400 distinct numbers with 1 as the lowest and 400 as the highest leave no gap, so the series
  // is both unique and continuous under competition.
  EXPECT_EQ(*distintos.begin(), 1);
  EXPECT_EQ(*distintos.rbegin(), 2 * kPorConexao);
  EXPECT_EQ(value("select nusequencia from serie where cdempresa = 1 and cdserie = 1"), 2 * kPorConexao);
}

// Workstations starting together on a table whose generator does not exist yet
// all create it (or find it created) and still get distinct codes.
TEST_F(GerarTest, ConcurrentFirstUseOfAGeneratorCreatesItOnce) {
  sql("INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (1, 30);");
  constexpr int kConexoes = 4, kCodigos = 10;
  std::mutex m;
  std::vector<std::int32_t> codigos;
  std::vector<std::string> erros;
  std::atomic<int> prontas{0};
  auto trabalho = [&] {
    try {
      db::Connection con;
      con.open(testkit::settingsFor(s.file()));
      // Each thread counts itself in once its connection is open and waits for the others, so that
      // all four ask for the missing generator at about the same moment.
      ++prontas;
      while (prontas < kConexoes) std::this_thread::yield();
      std::vector<std::int32_t> meus;
      for (int i = 0; i < kCodigos; ++i) {
        db::Transaction tr(con);
        meus.push_back(TGerar::GerarCodigo(tr, "gerfix"));
        tr.commit();
      }
      con.close();
      std::lock_guard<std::mutex> lock(m);
      codigos.insert(codigos.end(), meus.begin(), meus.end());
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> lock(m);
      erros.push_back(e.what());
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < kConexoes; ++i) threads.emplace_back(trabalho);
  for (std::thread& t : threads) t.join();

  ASSERT_TRUE(erros.empty()) << erros.front();
  std::set<std::int32_t> distintos(codigos.begin(), codigos.end());
  EXPECT_EQ(distintos.size(), std::size_t{kConexoes * kCodigos});
  // Row 30 sets the start, so the codes must lie above it. No upper bound is checked, because gaps
  // are acceptable with generators.
  EXPECT_GT(*distintos.begin(), 30);
}

TEST_F(GerarTest, CatalogueQueries) {
  EXPECT_TRUE(TInterbase::ExisteTabela("gerfix"));
  // The text is compared as a table name and matches none, so the answer is false and not an
  // error.
  EXPECT_FALSE(TInterbase::ExisteTabela("gerfix' or '1'='1"));
  EXPECT_TRUE(TInterbase::ExisteCampoNaTabela("GerFix", "nmgerfix"));
  EXPECT_FALSE(TInterbase::ExisteCampoNaTabela("gerfix", "nmoutro"));
  EXPECT_TRUE(TInterbase::ExisteCampoNaTabela(s.confire(), "docfix", "nudocfix"));

  // The answers are Firebird's own type names: VARYING for VARCHAR, LONG for INTEGER and INT64 for
  // BIGINT. An unknown column gives an empty string.
  EXPECT_EQ(TInterbase::FirebirdNomeTipoDadosCampo("gerfix", "nmgerfix"), "VARYING");
  EXPECT_EQ(TInterbase::FirebirdNomeTipoDadosCampo("gerfix", "cdgerfix"), "LONG");
  EXPECT_EQ(TInterbase::FirebirdNomeTipoDadosCampo("gerfix", "cdempresa"), "INT64");
  EXPECT_EQ(TInterbase::FirebirdNomeTipoDadosCampo("gerfix", "nada"), "");
  EXPECT_EQ(TInterbase::FirebirdCampoChavePrimaria("gerfix"), "CDEMPRESA;CDGERFIX");
  // docfix has a unique constraint but no primary key, and the unique one is not offered in its
  // place.
  EXPECT_EQ(TInterbase::FirebirdCampoChavePrimaria("docfix"), "");

  // The first column of the index a key violation names, from this server's
  // message (a constraint name) and from the older form naming the index.
  sql("INSERT INTO docfix VALUES (1, 1, 1);");
  std::string message;
  try {
    // The same row goes in a second time to get a genuine violation message from the server, so
    // the parsing is not tested against invented wording alone.
    s.confire().execute("INSERT INTO docfix VALUES (1, 1, 1)");
  } catch (const db::DbError& e) {
    message = e.what();
  }
  ASSERT_FALSE(message.empty());
  EXPECT_EQ(TInterbase::NomeCampoIndice(message), "CDEMPRESA") << message;
  // The primary key of numlote may have a name chosen by the server, so the index name is looked
  // up. Firebird can pad system names with blanks, which the erase below removes.
  std::string index = std::get<std::string>(s.confire().scalar(
      "select rdb$index_name from rdb$relation_constraints where rdb$relation_name = 'NUMLOTE' and "
      "rdb$constraint_type = 'PRIMARY KEY'"));
  index.erase(index.find_last_not_of(' ') + 1);
  EXPECT_EQ(TInterbase::NomeCampoIndice("attempt to store duplicate value (visible to active transactions) in "
                                        "unique index \"" + index + "\""),
            "CDNUMLOTE");
  // Without a quoted name there is nothing to look up, and a quoted text that matches no index
  // gives an empty string as well.
  EXPECT_EQ(TInterbase::NomeCampoIndice("sem aspas"), "");
  EXPECT_EQ(TInterbase::NomeCampoIndice("index \"x' or '1'='1\""), "");
}

TEST_F(GerarTest, TypeTableCountAndFirstCodeOfTheSessionCompany) {
  sql("INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (1, 4);"
      "INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (1, 5);"
      "INSERT INTO gerfix (cdempresa, cdgerfix) VALUES (2, 6);");
  EXPECT_EQ(TModelTP::Count("gerfix"), 2);
  std::string first = TModelTP::PrimeiroCodigo("gerfix");
  // Either code is accepted, so the test does not depend on the order in which the server returns
  // rows.
  EXPECT_TRUE(first == "4" || first == "5") << first;
  // The company is read at the time of the call, so changing it here is enough. Company 3 has no
  // rows: the count is 0 and the first code an empty string.
  s.company = 3;
  EXPECT_EQ(TModelTP::Count("gerfix"), 0);
  EXPECT_EQ(TModelTP::PrimeiroCodigo("gerfix"), "");
  EXPECT_THROW(TModelTP::Count("gerfix where 1=1 or cdempresa"), std::invalid_argument);
}

}  // namespace
