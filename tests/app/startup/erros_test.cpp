// The error handler and its logs.
#include "session/classe/erros.h"

#include <fstream>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <optional>
#include <exception>
#include <stdexcept>
#include <vector>

#include "session/classe/zvversao.h"
#include "core/errors.h"
#include "core/text.h"
#include "tests/app/startup/fixture.h"

namespace fs = std::filesystem;
namespace db = orvane::platform::db;
using namespace orvane;

namespace {

// These tests raise errors inside app::ExecutarAcao and compare its two outputs: the message the
// scripted person receives and the row in logerro, or the fallback file when the row cannot be
// written. The small noinline functions exist to be found by name in the recorded stack. The later
// tests cover the text log: LimparLog drops old blocks and AnotarLog adds new ones. The log folder
// is set through a free function, so the fixture sets it before installing the handler and resets
// it at the end.
[[gnu::noinline]] void lancarErroDeTeste(int n) {
  if (n > 0) throw app::TracedError("Falha de teste " + std::to_string(n));
}

// Without a statement after the call, the optimizer could turn it into a jump, and this function
// would vanish from the stack that the first test searches for its name.
[[gnu::noinline]] void chamarQuemLanca() {
  lancarErroDeTeste(7);
  asm volatile("");  // keeps this frame
}

class HandlerFixture : public startuptest::SessionFixture {
 protected:
  // The base runs first because it creates the session changed here. User 1 and computer 3 are the
  // values the first test expects in the logged row.
  void SetUp() override {
    SessionFixture::SetUp();
    pasta = testkit::testDir() / ("logs-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    app::setPastaLogErros(pasta);
    app::InstalarTratadorErros();
    sessao->usuario.cdusuario = 1;
    sessao->cdcomputadorValue = 3;
  }
  void TearDown() override {
    app::setPastaLogErros({});
    SessionFixture::TearDown();
  }
  // Binary mode keeps each \r\n as written, which the tests compare. A file that does not exist
  // reads as an empty string.
  std::string ler(const char* nome) {
    std::ifstream in(pasta / nome, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path pasta;
};

TEST_F(HandlerFixture, AnUnhandledErrorWritesARowWhoseStackNamesTheThrowingFunction) {
  app::ExecutarAcao(person, [] { chamarQuemLanca(); });
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Falha de teste 7");
  EXPECT_EQ(person.messages()[0].kind, core::MessageKind::Error);

  ASSERT_EQ(count("select count(*) from logerro"), 1);
  EXPECT_EQ(persistence::TGetSQL::getStr("select nmlogerro from logerro"), "Falha de teste 7");
  EXPECT_EQ(count("select cdusuario from logerro"), 1);
  EXPECT_EQ(count("select cdcomputador from logerro"), 3);
  EXPECT_EQ(persistence::TGetSQL::getStr("select verproc from logerro"), app::TControllerZVVersao::NuVersao());
  EXPECT_EQ(count("select count(*) from logerro where dtemissao = current_date and hremissao is not null"), 1);

  core::Value raw = conn.scalar("select dsstacktrace from logerro");
  ASSERT_TRUE(std::holds_alternative<std::string>(raw));
  const std::string pilha = std::get<std::string>(raw);
  // Frames are separated by a lone \r, the same line break the messages use.
  std::vector<std::string> linhas = core::split(pilha, '\r');
  ASSERT_GE(linhas.size(), 2u) << pilha;
  // A search with rfind from position 0 tests a prefix: frame 0 must be the throwing function
  // itself, as in "  [0] erros_test.lancarErroDeTeste (linha ", with no handler frame above it.
  EXPECT_EQ(linhas[0].rfind("  [0] erros_test.", 0), 0u) << pilha;
  EXPECT_NE(linhas[0].find("lancarErroDeTeste"), std::string::npos) << pilha;
  EXPECT_NE(linhas[0].find(" (linha "), std::string::npos) << pilha;
  EXPECT_NE(pilha.find("chamarQuemLanca"), std::string::npos) << pilha;
  EXPECT_EQ(linhas[1].rfind("  [1] ", 0), 0u);
  // Frames in the system's libraries are named by address.
  EXPECT_NE(pilha.find("(endereço externo: 0x"), std::string::npos) << pilha;
}

// The single message belongs to the ValidationError; the Abort neither shows nor logs anything.
TEST_F(HandlerFixture, RefusalsAndSilentAbortsAreNotLogged) {
  app::ExecutarAcao(person, [] { throw core::ValidationError("Campo obrigatório."); });
  app::ExecutarAcao(person, [] { throw core::Abort(); });
  EXPECT_EQ(count("select count(*) from logerro"), 0);
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Campo obrigatório.");
}

// Errors of every kind, thrown where the program's own code runs: the C++
// library's, the database layer's and a plain one.
[[gnu::noinline]] void lancarErroComum() {
  throw std::runtime_error("erro comum");
  asm volatile("");
}
// For {1, 2} the index is 5, so at() throws std::out_of_range from inside the library, and this
// function is a caller of the throw, not its origin.
[[gnu::noinline]] void lerForaDoVetor(const std::vector<int>& v) {
  (void)v.at(v.size() + 3);
  asm volatile("");
}
// The error starts deeper, in the database layer, and the stack must still reach up to this
// function.
[[gnu::noinline]] void consultarTabelaInexistente(db::Connection& c) {
  c.execute("select * from tabela_que_nao_existe");
  asm volatile("");
}

TEST_F(HandlerFixture, EveryKindOfErrorGetsTheStackOfItsThrow) {
  struct Caso {
    const char* funcao;
    std::function<void()> lancar;
  } casos[] = {
      {"lancarErroComum", [] { lancarErroComum(); }},
      {"lerForaDoVetor", [] { lerForaDoVetor({1, 2}); }},
      {"consultarTabelaInexistente", [this] { consultarTabelaInexistente(conn); }},
  };
  for (const Caso& c : casos) {
    // The table is emptied for each case so that the count of 1 and the single-value select below
    // refer to this error alone.
    exec("delete from logerro");
    app::ExecutarAcao(person, c.lancar);
    ASSERT_EQ(count("select count(*) from logerro"), 1) << c.funcao;
    core::Value raw = conn.scalar("select dsstacktrace from logerro");
    ASSERT_TRUE(std::holds_alternative<std::string>(raw)) << c.funcao;
    const std::string pilha = std::get<std::string>(raw);
    // The leading dot and the " (linha " after the name demand a frame resolved to a function and
    // a source line, not just the name somewhere in the text.
    EXPECT_NE(pilha.find(std::string(".") + c.funcao + " (linha "), std::string::npos) << pilha;
    // The handler's own frames come after the throw's, never before it.
    EXPECT_EQ(pilha.find("__cxa_throw"), std::string::npos) << pilha;
    EXPECT_EQ(pilha.find("RegistrarErro"), std::string::npos) << pilha;
  }
}

TEST_F(HandlerFixture, WhenTheRowCannotBeWrittenTheFallbackFileGetsALineAndTheErrorIsStillShown) {
  // With the connection closed, the handler's own insert into logerro fails, which is what sends
  // it to the fallback file.
  conn.close();
  app::ExecutarAcao(person, [] { chamarQuemLanca(); });
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Falha de teste 7");
  const std::string f = ler(app::kArquivoFallback);
  EXPECT_EQ(f.rfind("ERRO NO HANDLER: ", 0), 0u) << f;
  EXPECT_EQ(f.substr(f.size() - 2), "\r\n");
  // TearDown ends the session and closes this connection, so it is given back open, as SetUp left
  // it.
  conn.open(testkit::settingsFor(file));
}

// What the database refuses reaches the person in the system's words with
// what to do (a repeated level code, a code that does not exist, a row still
// used, a text too long), while the error log keeps the database's own text.
TEST_F(HandlerFixture, DatabaseRefusalsAreToldInPortugueseWithWhatToDoAndLoggedAsRaised) {
  // This row is what the first two cases collide with. Code 2 with level '1' repeats only the
  // level and breaks UX_CNTCUSTO_NUNIVEL; code 1 with level '2' repeats only the code and breaks
  // PK_CNTCUSTO.
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 1, '1', 'FABRICA')");
  // The link makes the lowest campo a row in use, so deleting it below is refused by
  // FK_ITTABELA_CAMPO.
  exec("insert into ittabela (cdtabela, cdcampo) values ((select min(cdtabela) from tabela), "
       "(select min(cdcampo) from campo))");
  struct Caso {
    const char* sql;
    const char* pessoa;
    // Only a fragment of the logged text is compared, while the person's text must match in full.
    const char* log;
  } casos[] = {
      {"insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 2, '1', 'OFICINA')",
       "Já existe um registro de Centro de Custo com o mesmo valor em Nível.\rAltere o valor repetido e salve de novo.",
       "UX_CNTCUSTO_NUNIVEL"},
      {"insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 1, '2', 'OFICINA')",
       "Já existe um registro de Centro de Custo com o mesmo valor em Centro de Custo.\rAltere o valor repetido e "
       "salve de novo.",
       "PK_CNTCUSTO"},
      {"insert into ittabela (cdtabela, cdcampo) values (987654, (select min(cdcampo) from campo))",
       "Um código informado em Campo da Tabela não existe no cadastro a que se refere.\rEscolha um código que exista e salve "
       "de novo.",
       "FK_ITTABELA_TABELA"},
      {"delete from campo where cdcampo=(select min(cdcampo) from campo)",
       "Não é possível excluir o registro porque está vinculado a tabela \r'Campo da Tabela'", "FK_ITTABELA_CAMPO"},
      {"update cntcusto set bobloqueio='NAO' where cdcntcusto=1",
       "Um valor digitado é maior do que o campo aceita.\rEncurte o texto (ou o número) e salve de novo.",
       "string right truncation"},
      // Letters typed in a number's box (a search's code) reach the statement as text.
      {"update cntcusto set nmcntcusto='X' where cdcntcusto='12A'",
       "Um valor informado (\"12A\") não tem a forma que o campo pede (um número ou uma data) e a operação não foi "
       "feita.\rCorrija o valor e tente de novo.",
       "conversion error"},
  };
  for (const Caso& c : casos) {
    exec("delete from logerro");
    // Messages accumulate across calls; without this the check for exactly one would fail from the
    // second case on.
    person.clear();
    app::ExecutarAcao(person, [&] { conn.execute(c.sql); });
    ASSERT_EQ(person.messages().size(), 1u) << c.sql;
    EXPECT_EQ(person.messages()[0].text, c.pessoa) << c.sql;
    EXPECT_EQ(person.messages()[0].kind, core::MessageKind::Error);
    const std::string log = persistence::TGetSQL::getStr("select nmlogerro from logerro");
    EXPECT_NE(log.find(c.log), std::string::npos) << log;
  }
  // A refusal written over the database's error (an import naming its row)
  // is what the person reads; the error it was raised over stays in the log.
  exec("delete from logerro");
  person.clear();
  app::ExecutarAcao(person, [&] {
    try {
      // casos[1] is the repeated primary key, hence the search for PK_CNTCUSTO in the log below.
      conn.execute(casos[1].sql);
    } catch (const std::exception&) {
      // throw_with_nested keeps the database's exception inside the new one, which lets the
      // handler show the outer text and log both.
      std::throw_with_nested(std::runtime_error("Importação interrompida em Registro 2 de 3."));
    }
  });
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Importação interrompida em Registro 2 de 3.");
  const std::string log = persistence::TGetSQL::getStr("select nmlogerro from logerro");
  EXPECT_NE(log.find("Importação interrompida em Registro 2 de 3."), std::string::npos) << log;
  EXPECT_NE(log.find("PK_CNTCUSTO"), std::string::npos) << log;
  // A text too long for its column, refused before it reaches the database,
  // names the column's caption, never the column.
  for (const auto& [parametro, pessoa] :
       {std::pair{"nmcntcusto", "O valor do campo Nome é longo demais (máximo de 100 caracteres)."},
        std::pair{"zzsemlegenda", "Um valor é longo demais (máximo de 100 caracteres)."}}) {
    person.clear();
    app::ExecutarAcao(person, [&, p = std::string(parametro)] {
      // 101 characters are one more than the limit of 100 named in the message.
      conn.execute("update cntcusto set nmcntcusto=:" + p + " where cdcntcusto=1", {{p, std::string(101, 'A')}});
    });
    ASSERT_EQ(person.messages().size(), 1u) << parametro;
    EXPECT_EQ(person.messages()[0].text, pessoa);
  }
}

// The C++ library's own texts name its routine ("stoi", "vector::_M_range_check")
// and never what failed: the person reads a Portuguese sentence, the error log
// keeps the library's text; the system's own texts pass as they are.
TEST_F(HandlerFixture, TheLibrarysOwnTextsAreToldInPortugueseAndLoggedAsRaised) {
  const std::string numero =
      "Um valor que devia ser um número não pôde ser lido (está vazio, tem letras ou é grande demais) e a operação "
      "não foi concluída.\rConfira os valores informados; o detalhe técnico ficou anotado no registro de erros do "
      "sistema.";
  const std::string interno =
      "Ocorreu um erro interno no programa e a operação não foi concluída.\rAvise o suporte; o detalhe técnico "
      "ficou anotado no registro de erros do sistema.";
  // The exception's type alone cannot pick the sentence. stoi("99999999999") and at() both throw
  // std::out_of_range, yet one gets the number text and the other the internal error text; the
  // last case is an invalid_argument with the system's own wording, which must pass unchanged.
  struct Caso {
    std::function<void()> lancar;
    std::string pessoa;
    const char* log;
  } casos[] = {
      {[] { (void)std::stoi("a12"); }, "", "stoi"},
      {[] { (void)std::stoi("99999999999"); }, "", "stoi"},
      {[] { (void)std::stod(""); }, "", "stod"},
      {[] { (void)std::string("abc").substr(9); }, interno, "basic_string"},
      {[] { lerForaDoVetor({1, 2}); }, interno, "vector::"},
      {[] { (void)std::optional<int>().value(); }, interno, "optional"},
      {[] { throw std::invalid_argument("Fuso horário inválido: 25:00"); }, "Fuso horário inválido: 25:00",
       "Fuso horário inválido"},
  };
  for (Caso& c : casos) {
    // An empty pessoa in the table stands for the number sentence, filled in here; this is why the
    // loop takes the case by non-const reference.
    if (c.pessoa.empty()) c.pessoa = numero;
    exec("delete from logerro");
    person.clear();
    app::ExecutarAcao(person, c.lancar);
    ASSERT_EQ(person.messages().size(), 1u) << c.log;
    EXPECT_EQ(person.messages()[0].text, c.pessoa) << c.log;
    const std::string log = persistence::TGetSQL::getStr("select nmlogerro from logerro");
    EXPECT_NE(log.find(c.log), std::string::npos) << log;
  }
}

TEST(ErrorLogPurge, KeepsWholeBlocksOfTheLastThirtyDays) {
  const fs::path f = testkit::testDir() / ("purge-" + std::to_string(::getpid()) + ".log");
  // Thirty days before this moment is 01/03/2026 12:00:00. The block of 28/02 falls before it and
  // goes; the block of 02/03 is 29 days old and stays.
  const core::DateTime agora = core::DateTime::fromCivil(2026, 3, 31, 12, 0, 0);
  // Text ahead of the first block is dropped too. A block whose date cannot be read is kept, and
  // the short "====" line does not cost the lines after it.
  std::ofstream(f, std::ios::binary) << "AVISO: antes de qualquer bloco\r\n"
                                        "====================\r\n"
                                        "DATA/HORA : 28/02/2026 11:59:59\r\n"
                                        "velho 1\r\nvelho 2\r\n"
                                        "====================\r\n"
                                        "DATA/HORA : 02/03/2026 12:00:00\r\n"
                                        "recente\r\n"
                                        "====================\r\n"
                                        "DATA/HORA : ilegível\r\n"
                                        "sem data\r\n"
                                        "====\r\n"
                                        "linha que não é cabeçalho\r\n";
  app::LimparLog(f, 30, agora);
  std::ifstream in(f, std::ios::binary);
  std::string got(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(got,
            "====================\r\nDATA/HORA : 02/03/2026 12:00:00\r\nrecente\r\n"
            "====================\r\nDATA/HORA : ilegível\r\nsem data\r\n====\r\nlinha que não é cabeçalho\r\n");
  // A missing log is no error, and the purge must not create one.
  app::LimparLog(testkit::testDir() / "nao-existe.log", 30, agora);
  EXPECT_FALSE(fs::exists(testkit::testDir() / "nao-existe.log"));
}

// A purge whose write fails (here the file size limit of the process) leaves the log
// as it was: the kept part goes to a new file that only then takes the log's place.
TEST(ErrorLogPurge, AFailedWriteKeepsTheLog) {
  const fs::path f = testkit::testDir() / ("purge-falha-" + std::to_string(::getpid()) + ".log");
  std::string log;
  // All 200 blocks are one day old, so the purge has to write everything back: about 14000 bytes,
  // far over the 1024 allowed below.
  for (int i = 0; i < 200; ++i) log += "====================\r\nDATA/HORA : 30/03/2026 12:00:00\r\nbloco recente\r\n";
  std::ofstream(f, std::ios::binary) << log;
  // The limit is set in a child process because it holds for the whole process, and a lowered hard
  // limit cannot be raised again without privilege; in the parent it would break later tests.
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // child, so LimparLog meets an ordinary write failure.
    const rlimit limite{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limite);
    // Exit code 1 is the expected outcome: LimparLog must throw. _exit leaves at once, without
    // running the exit handlers or flushing the buffers copied from the parent.
    try {
      app::LimparLog(f, 30, core::DateTime::fromCivil(2026, 3, 31, 12, 0, 0));
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  // A code of 0 would mean the purge reported success, and death by a signal would fail WIFEXITED.
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 1) << estado;
  std::ifstream in(f, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), log);
  // The new file must not be left beside the log either; its name would contain the log's name
  // followed by ".limpeza".
  for (const auto& e : fs::directory_iterator(f.parent_path()))
    EXPECT_EQ(e.path().filename().string().find(f.filename().string() + ".limpeza"), std::string::npos) << e.path();
}

TEST(DebugInformation, IsFoundInABuildWithItAndNowhereElse) {
  // /proc/self/exe is the running test binary, so this holds only when the tests are built with
  // debug information.
  EXPECT_TRUE(app::TemInformacaoDepuracao(fs::read_symlink("/proc/self/exe")));
  const fs::path texto = testkit::testDir() / ("texto-" + std::to_string(::getpid()));
  std::ofstream(texto) << "não é um executável";
  // A file that is not an executable and a path that does not exist must give false, not an
  // exception.
  for (const fs::path& p : {fs::path("/bin/true"), texto, testkit::testDir() / "nao-existe"})
    EXPECT_FALSE(app::TemInformacaoDepuracao(p)) << p;
}

TEST_F(HandlerFixture, StartupNotesAreBlocksThatThePurgeKeeps) {
  // The lone \r between the lines must reach the file as \r\n, as the last check shows.
  app::AnotarLog("uma nota\rde duas linhas");
  // The purge drops text that stands before any block, so a note written without its header would
  // be lost here.
  app::LimparLog(pasta / app::kArquivoLog, 30, app::agoraLocal());
  const std::string log = ler(app::kArquivoLog);
  EXPECT_EQ(log.rfind("====", 0), 0u);
  EXPECT_NE(log.find("\r\nDATA/HORA : "), std::string::npos);
  EXPECT_NE(log.find("uma nota\r\nde duas linhas\r\n"), std::string::npos) << log;
}

}  // namespace
