// The version check and the update scripts, on a real database.
#include "session/classe/versao.h"

#include <fstream>

#include "session/classe/erros.h"
#include "session/classe/zvversao.h"
#include "core/errors.h"
#include "tests/app/startup/fixture.h"

namespace fs = std::filesystem;
using namespace orvane;
using app::TControllerZVVersao;
using app::TVersao;

namespace {

// Gives each test its own folder for scripts and log, and a hook that records restarts instead of
// carrying them out. The executable's version, the hooks, the shutdown request and the log folder
// are reached through static or free functions and outlive a test, so TearDown puts all four back;
// one left set would reach the next test.
class VersionFixture : public startuptest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // The process id and the test name keep two runs of the binary, and two tests of one run, out
    // of each other's scripts. Removing the folder first clears what an earlier process with the
    // same id may have left.
    pasta = testkit::testDir() / ("atualizacao-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    logs = pasta / "logs";
    fs::create_directories(logs);
    app::setPastaLogErros(logs);
    // The lambda captures the fixture, so it must not stay installed after the test ends.
    app::ganchosVersao().reiniciar = [this](const fs::path& p, const std::vector<std::string>& a) {
      reinicios.push_back({p, a});
    };
    // The request is a flag that stays as last set; clearing it lets a test that checks it see
    // only its own run.
    app::solicitarEncerramento(false);
  }
  // The hooks are dropped here because they capture the fixture and, in some tests, local counters
  // of the test body, which no longer exist at this point.
  void TearDown() override {
    TControllerZVVersao::setVersaoExecutavel("");
    app::ganchosVersao() = {};
    app::solicitarEncerramento(false);
    app::setPastaLogErros({});
    SessionFixture::TearDown();
  }
  // The temporary stream closes at the end of the statement, so the file is complete before a test
  // runs it. A second call with the same name replaces the content, which the loop over the cut
  // scripts uses.
  void script(const std::string& nome, const std::string& texto) {
    std::ofstream(pasta / nome, std::ios::binary) << texto;
  }
  // Has no where clause, so all the rows of empresa get the same version and versaoDoBanco may
  // read whichever comes first.
  void bancoNaVersao(const std::string& v) { exec("update empresa set nuversao = :v", {{"v", v}}); }
  std::string versaoDoBanco() { return persistence::TGetSQL::getStr("select first 1 nuversao from empresa"); }
  // A log that was never written reads as empty text, so a check that a word is absent also passes
  // when nothing was logged.
  std::string log() {
    std::ifstream in(logs / app::kArquivoLog, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path pasta, logs;
  // One entry for each restart asked for: the program's path and its arguments.
  std::vector<std::pair<fs::path, std::vector<std::string>>> reinicios;
};

TEST(VersionNumbers, AreComparedNumberByNumber) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {{"26.10", "26.6", 1},        {"26.6.9", "26.6.9.0", 0}, {"26.6.10.0", "26.6.9.0", 1},
               {"2.8.0", "24.1.0", -1},     {"3.0", "2.8.0", 1},       {"26.6.7.0", "26.6.7.1", -1},
               {"", "0.0", 0},              {"1.x", "1.2", 1}};
  for (const Case& c : cases) {
    int r = TControllerZVVersao::CompararVersoes(c.a, c.b);
    // Reduces the result to -1, 0 or 1, so the comparison may return any magnitude: for r = 4 this
    // is 1 - 0 = 1, for r = -3 it is 0 - 1 = -1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
  TControllerZVVersao::setVersaoExecutavel("26.6.9.0");
  // The argument is how many leading parts are wanted: 1 gives 26 and 3 gives 26.6.9. Counts
  // outside the four parts, such as 0 and 5, give empty text instead of an error.
  EXPECT_EQ(TControllerZVVersao::GetBuildInfo(0), "");
  EXPECT_EQ(TControllerZVVersao::GetBuildInfo(5), "");
  EXPECT_EQ(TControllerZVVersao::GetBuildInfo(1), "26");
  EXPECT_EQ(TControllerZVVersao::GetBuildInfo(3), "26.6.9");
  EXPECT_EQ(TControllerZVVersao::NmVersao(), "Orvane 26.6.9.0");
  // Only a strictly higher version is new; an equal one is not, and neither is an empty one.
  EXPECT_TRUE(TControllerZVVersao::HaVersaoNova("26.10.0.0"));
  EXPECT_FALSE(TControllerZVVersao::HaVersaoNova(""));
  EXPECT_FALSE(TControllerZVVersao::HaVersaoNova("26.6.9.0"));
  // This test has no fixture to reset the version, so it does so itself.
  TControllerZVVersao::setVersaoExecutavel("");
}

TEST(VersionList, RunsFromTheFirstReleaseToThisBuildsRelease) {
  const auto& l = TVersao::ListaVersoes();
  // An ASSERT, because the lines below index the list up to 280. A release added at the end
  // changes this count, the entry at 280 and the last one together.
  ASSERT_EQ(l.size(), 282u);
  EXPECT_EQ(l.front(), "24.1.0.0.sql");
  EXPECT_EQ(l[280], "26.6.10.0.sql");
  EXPECT_EQ(l.back(), "26.7.0.0.sql");
  // Without its extension, the script's name is the version in the form that nuversao stores.
  EXPECT_EQ(TVersao::NomeVersao("26.6.8.0.sql"), "26.6.8.0");
}

TEST_F(VersionFixture, AnOlderDatabaseRunsTheScriptsInOrderAndRestartsWithN) {
  bancoNaVersao("26.6.7.0");
  TControllerZVVersao::setVersaoExecutavel("26.6.9.0");
  script("26.6.7.0.sql", "create table nao_roda (n integer);\n");
  // Puts comments in awkward places: before a statement, inside one with a semicolon of its own,
  // and after a terminator. A reader that split at the commented semicolon would send half a
  // create table. The COMMIT WORK is needed because Firebird lets a new table be filled only once
  // its creation is committed.
  script("26.6.8.0.sql",
         "-- The order of the runs; each script adds its row.\n"
         "create table ordem (n integer,\n"
         "-- the version that ran;\n"
         "  v varchar(20)); -- not '--' inside a text\n"
         "COMMIT WORK;\n"
         "insert into ordem values (1,\n"
         "  '26.6.8.0'); -- the first\n"
         "update empresa set nuversao = '26.6.8.0';\n");
  // SET TERM makes ^ the terminator, so the semicolons inside the procedure bodies do not end the
  // statement; it is written with and without a space before its own semicolon. The insert into a
  // missing table comes before the version update to show that a failing statement does not stop
  // the ones after it.
  script("26.6.9.0.sql",
         "SET TERM ^ ;\n"
         "create procedure dobro (x integer) returns (y integer) as\n"
         "begin\n"
         "  y = x * 2;\n"
         "  suspend;\n"
         "end\n"
         "^\n"
         "SET TERM ; ^\n"
         "SET TERM ^;\n"
         "create procedure triplo (x integer) returns (y integer) as begin y = x * 3; suspend; end\n"
         "^\n"
         "SET TERM ; ^\n"
         "insert into ordem values (2, '26.6.9.0');\n"
         "insert into tabela_que_nao_existe values (1);\n"
         "update empresa set nuversao = '26.6.9.0';\n");
  person.answer(core::ButtonYes);  // update the database

  TVersao v(conn, person, pasta);
  EXPECT_FALSE(v.VerificarVersao());  // the program ends and starts again

  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages()[0].text,
            "Deseja Atualizar o Banco de dados \rda versão       26.6.7.0\rpara a versao 26.6.9.0?");
  // Firebird keeps unquoted names in capitals, so the catalogue is searched for NAO_RODA although
  // the script wrote it in small letters.
  EXPECT_EQ(count("select count(*) from rdb$relations where rdb$relation_name = 'NAO_RODA'"), 0);
  // One row for each script; one run twice would show twice. The table proves the order too: the
  // first script creates it, so the second could not have added its row earlier.
  EXPECT_EQ(persistence::TGetSQL::getStr("select list(v, ',') from (select v from ordem order by n)"),
            "26.6.8.0,26.6.9.0");
  // Right results show that both bodies reached the server whole, semicolons included.
  EXPECT_EQ(count("select y from dobro(21)"), 42);
  EXPECT_EQ(count("select y from triplo(5)"), 15);
  EXPECT_EQ(versaoDoBanco(), "26.6.9.0");
  // The failing statement was passed over and noted with its error.
  EXPECT_NE(log().find("tabela_que_nao_existe"), std::string::npos);

  // An ASSERT, because the next lines read the first entry.
  ASSERT_EQ(reinicios.size(), 1u);
  // On Linux this link leads to the running binary: the restart must start the same program.
  EXPECT_EQ(reinicios[0].first, fs::canonical("/proc/self/exe"));
  EXPECT_EQ(reinicios[0].second, std::vector<std::string>{"n"});
  EXPECT_TRUE(app::encerramentoSolicitado());
}

// True lets the start go on. No question is asked, so the empty script folder does not matter.
TEST_F(VersionFixture, EqualVersionsPassWithoutAQuestion) {
  bancoNaVersao("26.6.9.0");
  TControllerZVVersao::setVersaoExecutavel("26.6.9.0");
  TVersao v(conn, person, pasta);
  EXPECT_TRUE(v.VerificarVersao());
  EXPECT_TRUE(person.messages().empty());
  EXPECT_FALSE(app::encerramentoSolicitado());
}

// A database made by an earlier program lacks the definitions shipped since:
// the start on it stores them, and keeps the one the company changed.
TEST_F(VersionFixture, ADatabaseOfThisVersionReceivesTheReportsItLacks) {
  bancoNaVersao("26.6.9.0");
  TControllerZVVersao::setVersaoExecutavel("26.6.9.0");
  // Sets up both situations: reports 171 and 182 are missing and must come back, while 165 exists
  // with changed content and must stay as it is.
  exec("delete from report where cdreport in (171, 182)");
  exec("update report set nmreport = 'CURVA DA EMPRESA', dsscript = 'proprio' where cdreport = 165");
  TVersao v(conn, person, pasta);
  EXPECT_TRUE(v.VerificarVersao());
  EXPECT_EQ(persistence::TGetSQL::getStr("select nmreport from report where cdreport = 171"),
            "Curva ABC Valor por Produto");
  EXPECT_EQ(persistence::TGetSQL::getStr("select nmreport from report where cdreport = 182"),
            "Curva ABC Valor por Fornecedor");
  // Looks into the report's body, so a row stored with its name alone would not pass.
  EXPECT_NE(persistence::TGetSQL::getStr("select dsrelatorio from report where cdreport = 171").find("ITPEDIDO"),
            std::string::npos);
  EXPECT_EQ(persistence::TGetSQL::getStr("select nmreport || '/' || dsscript from report where cdreport = 165"),
            "CURVA DA EMPRESA/proprio");
  // The count is 2: the changed report 165 is not among those added.
  EXPECT_NE(log().find("Relatórios acrescentados ao banco de dados: 2."), std::string::npos) << log();
  EXPECT_TRUE(person.messages().empty());
}

// The database is ahead of the program, so nothing can be updated and the person is offered the
// download instead. This message shows versions with three parts, 26.6.7, where the update
// question shows all four.
TEST_F(VersionFixture, AnOlderExecutableIsRefused) {
  bancoNaVersao("26.6.9.0");
  TControllerZVVersao::setVersaoExecutavel("26.6.7.0");
  int downloads = 0;
  app::ganchosVersao().abrirDownload = [&] { ++downloads; };
  person.answer(core::ButtonYes);
  TVersao v(conn, person, pasta);
  EXPECT_FALSE(v.VerificarVersao());
  // Yes to the download ends the matter with one message; the remote support is offered only after
  // No.
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text,
            "A versão do seu executável (26.6.7) está desatualizada em relação ao Banco de Dados (26.6.9).\r"
            "Baixar a última versão do site?");
  EXPECT_EQ(downloads, 1);
  EXPECT_TRUE(reinicios.empty());

  bancoNaVersao("2.7.9.0");
  TVersao antigo(conn, person, pasta);
  EXPECT_THROW(antigo.VerificarVersao(), core::ValidationError);
}

// Declining the download offers the remote support, which starts on Yes.
TEST_F(VersionFixture, AnOlderExecutableWithoutTheDownloadOffersTheRemoteSupport) {
  bancoNaVersao("26.6.9.0");
  TControllerZVVersao::setVersaoExecutavel("26.6.7.0");
  int downloads = 0, suportes = 0;
  app::ganchosVersao().abrirDownload = [&] { ++downloads; };
  app::ganchosVersao().suporteRemoto = [&] { ++suportes; };
  // The answers are used up in the order of the questions: No to the download, then Yes to the
  // remote support.
  person.answer(core::ButtonNo);
  person.answer(core::ButtonYes);
  TVersao v(conn, person, pasta);
  EXPECT_FALSE(v.VerificarVersao());
  ASSERT_EQ(person.messages().size(), 2u);
  EXPECT_EQ(person.messages()[1].text, "Você gostaria de executar o Suporte Remoto?");
  EXPECT_EQ(downloads, 0);
  EXPECT_EQ(suportes, 1);
}

// Rows the replication has not sent yet stop the update before any script runs.
TEST_F(VersionFixture, DataNotYetReplicatedStopsTheUpdate) {
  bancoNaVersao("26.6.7.0");
  TControllerZVVersao::setVersaoExecutavel("26.6.9.0");
  script("26.6.8.0.sql", "update empresa set nuversao = '26.6.8.0';\n");
  script("26.6.9.0.sql", "update empresa set nuversao = '26.6.9.0';\n");
  exec("create table repl_changes (book integer, dsdado varchar(20))");
  // A row with its book filled counts as sent; one with a null book is still pending. The first
  // half of the test has only the former, the second half adds the latter.
  exec("insert into repl_changes (book, dsdado) values (1, 'ENVIADO')");
  person.answer(core::ButtonYes);
  {
    TVersao v(conn, person, pasta);
    // The result is false in both halves, after an update as well as after a refusal, so it is the
    // version in the database that tells them apart.
    EXPECT_FALSE(v.VerificarVersao());
  }
  EXPECT_EQ(versaoDoBanco(), "26.6.9.0") << "every change replicated: the update runs";
  // Sets the version back so that the same two scripts are due again.
  bancoNaVersao("26.6.7.0");
  exec("insert into repl_changes (book, dsdado) values (null, 'PENDENTE')");
  person.clear();
  reinicios.clear();
  person.answer(core::ButtonYes);
  TVersao v(conn, person, pasta);
  EXPECT_FALSE(v.VerificarVersao());
  // The refusal is the second message: the pending rows are looked for after the person has agreed
  // to update.
  ASSERT_EQ(person.messages().size(), 2u);
  EXPECT_EQ(person.messages()[1].text,
            "Atualização não é possível porque existem dados que ainda não foram replicados.\rReplique os dados para "
            "poder continuar.");
  EXPECT_EQ(versaoDoBanco(), "26.6.7.0");
  EXPECT_TRUE(reinicios.empty());
}

TEST_F(VersionFixture, AMissingScriptStopsBeforeAnythingRunsAndKeepsTheVersion) {
  bancoNaVersao("26.6.7.0");
  TControllerZVVersao::setVersaoExecutavel("26.6.9.0");
  script("26.6.8.0.sql", "update empresa set nuversao = '26.6.8.0';\n");
  person.answer(core::ButtonYes);  // update
  // The folder still lacks the file after this Yes, so the same question comes back and takes the
  // third answer.
  person.answer(core::ButtonYes);  // look in the folder again
  person.answer(core::ButtonNo);   // give up
  TVersao v(conn, person, pasta);
  EXPECT_FALSE(v.VerificarVersao());
  ASSERT_EQ(person.messages().size(), 3u);
  EXPECT_EQ(person.messages()[1].text, "Arquivo 26.6.9.0.sql não encontrado\rdeseja selecionar outro Diretório?");
  EXPECT_EQ(versaoDoBanco(), "26.6.7.0");
  EXPECT_TRUE(reinicios.empty());
  // Nothing was changed, so no shutdown is requested, unlike an update that stops after its first
  // script.
  EXPECT_FALSE(app::encerramentoSolicitado());
}

TEST_F(VersionFixture, AnUnreadableScriptStopsTheUpdateWithoutRestart) {
  bancoNaVersao("26.6.7.0");
  TControllerZVVersao::setVersaoExecutavel("26.6.9.0");
  script("26.6.8.0.sql", "update empresa set nuversao = '26.6.8.0';\n");
  script("26.6.9.0.sql", std::string("update empresa set nmempresa = '\xff\xfe';\n"));
  person.answer(core::ButtonYes);
  TVersao v(conn, person, pasta);
  EXPECT_FALSE(v.VerificarVersao());
  EXPECT_EQ(versaoDoBanco(), "26.6.8.0");
  EXPECT_TRUE(reinicios.empty());
  EXPECT_TRUE(app::encerramentoSolicitado());
}

// A script past the reader's limit is refused by its size before it is read
// (a sparse file: nothing of it lies on the disk).
TEST_F(VersionFixture, AScriptTooLargeToReadRunsNothing) {
  const std::filesystem::path grande = pasta / "grande.sql";
  script("grande.sql", "update empresa set nmempresa = 'GRANDE';\n");
  // One byte past 256 MiB: 256 shifted left by 20 is 268,435,456, plus 1. The valid update at the
  // front of the file would change the company's name if any of it ran.
  std::filesystem::resize_file(grande, (std::uintmax_t{256} << 20) + 1);
  const std::string antes = persistence::TGetSQL::getStr("select first 1 nmempresa from empresa");
  TVersao v(conn, person, pasta);
  EXPECT_FALSE(v.ExecutarScript(grande, "grande.sql"));
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text,
            "Não foi possível ler o arquivo " + grande.string() + ".\rA atualização foi interrompida.");
  EXPECT_EQ(persistence::TGetSQL::getStr("select first 1 nmempresa from empresa"), antes);
}

// A script cut short or with its blocks out of order runs nothing of itself; the
// person reads the file and the line where it stops fitting.
TEST_F(VersionFixture, ACutScriptRunsNothingAndNamesItsLine) {
  const struct {
    const char* texto;
    int linha;
  } casos[] = {
      {"update empresa set nmempresa = 'CORTADO';\nSET TERM ^ ;\ncreate procedure p as begin end^\n", 2},
      {"update empresa set nmempresa = 'CORTADO';\n-- ultima\nupdate empresa\nset nmempresa = 'X'\n", 3},
      {"update empresa set nmempresa = 'CORTADO';\nSET TERM ; ^\n", 2},
      {"SET TERM ^ ;\nSET TERM ^ ;\n^\nSET TERM ; ^\n", 2},
  };
  const std::string antes = persistence::TGetSQL::getStr("select first 1 nmempresa from empresa");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    script("cortado.sql", c.texto);
    person.clear();
    TVersao v(conn, person, pasta);
    // Calls the script directly, without the version check. The first three texts begin with a
    // valid update, so an unchanged company name shows that the file is checked whole before its
    // first statement is sent.
    EXPECT_FALSE(v.ExecutarScript(pasta / "cortado.sql", "cortado.sql"));
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().back().text, "O arquivo " + (pasta / "cortado.sql").string() +
                                                 " está incompleto: a instrução da linha " + std::to_string(c.linha) +
                                                 " não termina.\rA atualização foi interrompida.");
    EXPECT_EQ(persistence::TGetSQL::getStr("select first 1 nmempresa from empresa"), antes);
  }
}

// The script of release 26.6.10.0, run on a database of the release before (the
// tables it adds dropped and uncatalogued), gives it the tables a new database
// has, catalogued for the company, without a failing statement, and the new
// version. (What 26.7.0.0 brings is compared whole in atualizacao_test.cpp.)
TEST_F(VersionFixture, TheShippedReleaseScriptGivesAnOlderDatabaseTheNewTables) {
  // Counts a table only if it is both catalogued for the company and present in the database. The
  // codes 8100 to 8141 make 8141 - 8100 + 1 = 42.
  const std::string novas =
      "select count(*) from tabela t join rdb$relations r on r.rdb$relation_name = t.nmtabela where t.cdtabela "
      "between 8100 and 8141 and t.boempresa = 'S'";
  ASSERT_EQ(count(novas), 42);
  platform::db::Query q(conn);
  // The names must be collected before the catalogue rows are deleted, since afterwards nothing
  // here would tell which tables to drop.
  q.open("select trim(nmtabela) nm from tabela where cdtabela between 8100 and 8141");
  std::vector<std::string> tabelas;
  for (q.first(); !q.eof(); q.next()) tabelas.push_back(q.field("NM").asString());
  q.close();
  for (const std::string& t : tabelas) exec("drop table " + t);
  exec("delete from tabelacampopropriedade where cdtabela between 8100 and 8141");
  exec("delete from tabela where cdtabela between 8100 and 8141");
  // The properties of the sensor type on the product's side table came later.
  exec("delete from tabelacampopropriedade where cdcampo in (select cdcampo from campo where nmcampo in "
       "('CDTPSENSOR', 'NMTPSENSOR'))");
  // Must follow the delete above, whose subquery finds the properties through these very rows.
  exec("delete from campo where nmcampo in ('CDTPSENSOR', 'NMTPSENSOR')");
  exec("alter table tpsaida drop nutribmunicipio");
  bancoNaVersao("26.6.9.0");
  TControllerZVVersao::setVersaoExecutavel("26.6.10.0");
  person.answer(core::ButtonYes);

  TVersao v(conn, person, ORVANE_RELEASE_DIR);
  EXPECT_FALSE(v.VerificarVersao());
  EXPECT_EQ(versaoDoBanco(), "26.6.10.0");
  EXPECT_EQ(count(novas), 42);
  EXPECT_EQ(count("select count(*) from campo where nmcampo = 'NMTPSENSOR' and nmdisplay = 'Tipo Sensor'"), 1);
  exec("insert into tpsensor (cdempresa, cdtpsensor, nmtpsensor) values (1, 1, 'UMIDADE')");
  // The column an invoice type gained in the release.
  EXPECT_EQ(count("select count(*) from rdb$relation_fields where rdb$relation_name = 'TPSAIDA' and "
                  "rdb$field_name = 'NUTRIBMUNICIPIO'"), 1);
  // A failing statement is passed over and the version still rises, so only the log can show that
  // each statement worked.
  EXPECT_EQ(log().find("falhou"), std::string::npos) << log();
  EXPECT_EQ(reinicios.size(), 1u);
}

TEST_F(VersionFixture, OtherProgramsOnTheDatabaseStopTheUpdate) {
  bancoNaVersao("26.6.7.0");
  TControllerZVVersao::setVersaoExecutavel("26.6.9.0");
  script("26.6.8.0.sql", "update empresa set nuversao = '26.6.8.0';\n");
  script("26.6.9.0.sql", "update empresa set nuversao = '26.6.9.0';\n");
  // The vector keeps the three connections open until the test ends, so they are still attached
  // when the update looks for other users.
  std::vector<std::unique_ptr<platform::db::Connection>> outros;
  for (int i = 0; i < 3; ++i) {
    outros.push_back(std::make_unique<platform::db::Connection>());
    outros.back()->open(testkit::settingsFor(file));
  }
  person.answer(core::ButtonYes);
  TVersao v(conn, person, pasta);
  EXPECT_FALSE(v.VerificarVersao());
  ASSERT_EQ(person.messages().size(), 2u);
  const std::string& aviso = person.messages()[1].text;
  // Searching backwards from position 0 can match only at the start, so 0 means the text begins
  // this way. The number of users that follows is left unchecked.
  EXPECT_EQ(aviso.rfind("Não será possível atualizar porque existe(m) ", 0), 0u) << aviso;
  EXPECT_NE(aviso.find(" usuário(s) conectado ao seu banco.\r"), std::string::npos) << aviso;
  EXPECT_NE(aviso.find(" - "), std::string::npos) << aviso;
  const std::string fim = "Feche as aplicações que estão conectadas ao seu banco para atualizar.";
  // The minimum keeps the start position from going below zero when the warning is shorter than
  // the ending: for 10 characters it is 10 - 10 = 0, and the comparison fails with a readable text
  // instead of an exception.
  EXPECT_EQ(aviso.substr(aviso.size() - std::min(aviso.size(), fim.size())), fim) << aviso;
  EXPECT_EQ(versaoDoBanco(), "26.6.7.0");
  EXPECT_TRUE(reinicios.empty());
}

// The folder has no scripts and still there is only one message: the question comes before the
// search for the files.
TEST_F(VersionFixture, DecliningTheUpdateEndsTheAttempt) {
  bancoNaVersao("26.6.7.0");
  TControllerZVVersao::setVersaoExecutavel("26.6.9.0");
  person.answer(core::ButtonNo);
  TVersao v(conn, person, pasta);
  EXPECT_FALSE(v.VerificarVersao());
  EXPECT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(versaoDoBanco(), "26.6.7.0");
}

TEST_F(VersionFixture, TheLineCounterReachesTheLastLine) {
  // The progress belongs to the code that runs the script and may be gone when the checks are
  // made, so it writes into vectors owned by Person.
  struct Counter : core::Progress {
    std::vector<std::string>& texts;
    std::vector<std::string>& lines;
    Counter(std::vector<std::string>& t, std::vector<std::string>& l) : texts(t), lines(l) {}
    void setMax(int, double) override {}
    void setPosition(int, double) override {}
    void setText(int bar, std::string_view t) override {
      // Only the texts of bar 1 carry the line counter; those of other bars would spoil the count
      // of ten.
      if (bar == 1) texts.emplace_back(t);
    }
    void step(int, std::string_view) override {}
    void setDetail(std::string_view caption, std::string_view t) override {
      EXPECT_EQ(caption, "Comando SQL");
      lines.emplace_back(t);
    }
  };
  struct Person : testkit::ScriptedInteraction {
    std::vector<std::string> texts, lines;
    std::unique_ptr<core::Progress> startProgress(std::string_view, int) override {
      return std::make_unique<Counter>(texts, lines);
    }
  };
  std::string texto;
  // One statement to a line, so the counter must give ten texts. The newline at the end does not
  // count as an eleventh line.
  for (int i = 0; i < 10; ++i) texto += "select " + std::to_string(i + 1) + " from rdb$database;\n";
  script("dez.sql", texto);
  Person p;
  TVersao v(conn, p, pasta);
  ASSERT_TRUE(v.ExecutarScript(pasta / "dez.sql", "dez.sql"));
  ASSERT_EQ(p.texts.size(), 10u);
  EXPECT_EQ(p.texts.front(), "Linha 1 de 10");
  EXPECT_EQ(p.texts.back(), "Linha 10 de 10");
  // The box under "Comando SQL" shows each line as it is read.
  ASSERT_EQ(p.lines.size(), 10u);
  EXPECT_EQ(p.lines.front(), "select 1 from rdb$database;");
  EXPECT_EQ(p.lines.back(), "select 10 from rdb$database;");
}

}  // namespace
