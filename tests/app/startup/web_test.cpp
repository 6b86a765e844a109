// The vendor's web database: the MariaDB server that scripts/services starts
// on 127.0.0.1, with a database of this test run.
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "app/classe/conectar.h"
#include "session/classe/erros.h"
#include "session/classe/zvversao.h"
#include "core/text.h"
#include "platform/db/errors.h"
#include "tests/app/startup/fixture.h"
#include "tests/support/testkit.h"

namespace fs = std::filesystem;
using namespace orvane;
using app::TControllerZVVersao;
namespace db = orvane::platform::db;

namespace {

// Each connection to the test server takes its settings from here, so the fixture's administrative
// connections and `web` differ only in the database they name.
db::WebConnectionSettings servidor(const std::string& banco) { return testkit::webTestSettings(banco); }

// Gives each test a freshly created web database beside the session inherited from SessionFixture.
// The process id in the name keeps test processes running at the same time on one server from
// dropping each other's database.
class WebFixture : public startuptest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    banco = "orvane_test_startup_" + std::to_string(::getpid());
    db::WebConnection admin;
    admin.setSettings(servidor(""));
    // A run that ended before TearDown may have left a database of this name, and CREATE DATABASE
    // would then fail.
    admin.execute("DROP DATABASE IF EXISTS " + banco);
    admin.execute("CREATE DATABASE " + banco + " CHARACTER SET utf8mb4");
    web.setSettings(servidor(banco));
    web.execute(
        "CREATE TABLE zvversao (cdzvversao INT PRIMARY KEY, nuversao VARCHAR(20), cdzvstversao INT, "
        "boobrigatorio CHAR(1), ts DATETIME, tsdisponivel DATETIME)");
    web.execute(
        "INSERT INTO zvversao (cdzvversao, nuversao, cdzvstversao, boobrigatorio) VALUES "
        "(1, '26.6.8.0', 3, 'S'), (2, '26.6.10.0', 3, 'N'), (3, '26.10.0.0', 3, 'N'), (4, '27.0.0.0', 1, 'S')");
    // Set through a static method, so the value outlives the test object. TearDown clears it, and
    // the log folder too, so that neither carries over to the next test.
    TControllerZVVersao::setVersaoExecutavel("26.6.9.0");
    logs = testkit::testDir() / ("weblogs-" + std::to_string(::getpid()));
    fs::create_directories(logs);
    app::setPastaLogErros(logs);
    // The user code under which a shown notice is later looked up with JaAvisouUsuario(1, ...).
    sessao->usuario.cdusuario = 1;
  }
  void TearDown() override {
    TControllerZVVersao::setVersaoExecutavel("");
    app::setPastaLogErros({});
    db::WebConnection admin;
    admin.setSettings(servidor(""));
    admin.execute("DROP DATABASE IF EXISTS " + banco);
    SessionFixture::TearDown();
  }
  // Returns the whole log as bytes. If nothing has been logged the file cannot be opened and the
  // result is empty, so a search for an expected note fails the test.
  std::string log() {
    std::ifstream in(logs / app::kArquivoLog, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string banco;
  fs::path logs;
};

// Two workstations meeting a new version at the same moment: the other one's
// row is still uncommitted when ours inserts, so ours waits on the unique name
// and, once the other commits, reads its row instead of failing.
using VersionRegistry = startuptest::SessionFixture;

TEST_F(VersionRegistry, TwoWorkstationsRegisteringTheSameVersionShareItsRow) {
  struct Caso {
    const char* nome;
    bool outraGrava;  // the other workstation commits (or rolls back)
  };
  int n = 0;
  for (const Caso& c : {Caso{"the other commits", true}, Caso{"the other rolls back", false}}) {
    SCOPED_TRACE(c.nome);
    const std::string versao = "27.1." + std::to_string(++n) + ".0";
    db::Connection outra;
    outra.open(testkit::settingsFor(file));
    auto tr = std::make_unique<db::Transaction>(outra);
    tr->execute("insert into versao (cdversao, nmversao) values (gen_id(cdversao_gen, 1), :n)", {{"n", versao}});
    // An increment of 0 reads the generator without advancing it. Firebird generators work outside
    // transactions, so the number the other connection just took is visible although its insert is
    // uncommitted. It must be read before RegistrarVersao can draw another one.
    const std::int64_t daOutra =
        count("select gen_id(cdversao_gen, 0) from rdb$database");
    const std::int64_t nossa = testkit::anexoDe(persistence::session().confire());
    // RegistrarVersao blocks this thread until the other transaction ends, so that end has to come
    // from a second thread.
    std::thread estacao([&] {
      // Until ours waits on the uncommitted name.
      EXPECT_TRUE(testkit::esperarEscritaPendente(testkit::settingsFor(file), nossa))
          << "this workstation never got to the other's row";
      // Runs even when the wait above failed: EXPECT_TRUE does not leave the lambda, and a
      // transaction left open could keep RegistrarVersao, and so the test, waiting.
      if (c.outraGrava)
        tr->commit();
      else
        tr->rollback();
    });
    std::int32_t codigo = 0;
    // An exception leaving this scope would destroy a thread not yet joined, which ends the whole
    // process through std::terminate. It is recorded as a failure instead, and the join still
    // happens.
    try {
      codigo = TControllerZVVersao::RegistrarVersao(versao);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    // The thread uses `tr` by reference, so it must finish before the transaction is destroyed.
    estacao.join();
    tr.reset();
    EXPECT_EQ(count("select count(*) from versao where nmversao = :n", {{"n", versao}}), 1);
    EXPECT_EQ(count("select cdversao from versao where nmversao = :n", {{"n", versao}}), codigo);
    // After a commit the code returned is the one the other workstation drew. After a rollback
    // that number is spent, since generators do not roll back, and our row carries a different
    // one.
    if (c.outraGrava)
      EXPECT_EQ(codigo, daOutra) << "the other workstation's row";
    else
      EXPECT_NE(codigo, daOutra) << "a row of its own";
    // A version already registered gives its row at once.
    EXPECT_EQ(TControllerZVVersao::RegistrarVersao(versao), codigo);
  }
}

TEST_F(WebFixture, TheNewestAvailableVersionIsChosenByNumberNotByText) {
  EXPECT_EQ(TControllerZVVersao::UltimaVersaoDisponivel(web), "26.10.0.0");
  EXPECT_TRUE(TControllerZVVersao::HaVersaoNova(TControllerZVVersao::UltimaVersaoDisponivel()));
  // 26.6.8.0 is mandatory but older; 27.0.0.0 is mandatory but not available.
  EXPECT_FALSE(TControllerZVVersao::HaAtualizacaoObrigatoria(web));
  web.execute("UPDATE zvversao SET boobrigatorio = 'S' WHERE cdzvversao = 2");
  EXPECT_TRUE(TControllerZVVersao::HaAtualizacaoObrigatoria());

  TControllerZVVersao::setVersaoExecutavel("26.10.0.0");
  EXPECT_EQ(TControllerZVVersao::UltimaVersaoDisponivel(web), "");
  EXPECT_FALSE(TControllerZVVersao::HaVersaoNova(""));
}

// An available row whose number is not a version is not offered as the
// newest one (nor as a mandatory update): the answer is refused naming it.
TEST_F(WebFixture, AnAvailableNumberThatIsNoVersionIsRefusedNamingItsRow) {
  // In turn: no digits, five parts, an empty part, and a part too large.
  for (const char* numero : {"beta", "26.10.0.0.1", "26..1", "26.999999.0.0"}) {
    SCOPED_TRACE(numero);
    // Row 9 of the previous round would break the primary key. The last one stays after the loop
    // and is what the start-up check below meets.
    web.execute("DELETE FROM zvversao WHERE cdzvversao = 9");
    web.execute(std::string("INSERT INTO zvversao (cdzvversao, nuversao, cdzvstversao, boobrigatorio) VALUES "
                            "(9, '") + numero + "', 3, 'S')");
    // The unary plus turns each lambda into a plain function pointer, giving both the single type
    // the braced list needs.
    for (auto consulta : {+[](db::WebConnection& w) { (void)TControllerZVVersao::UltimaVersaoDisponivel(w); },
                          +[](db::WebConnection& w) { (void)TControllerZVVersao::HaAtualizacaoObrigatoria(w); }}) {
      try {
        consulta(web);
        ADD_FAILURE() << "taken as a version";
      } catch (const db::DbError& e) {
        EXPECT_NE(std::string(e.what()).find("zvversao"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("código 9 o valor \"" + std::string(numero) + "\""), std::string::npos)
            << e.what();
      }
    }
  }
  // The start-up says so and goes on.
  app::VerificarAtualizacaoWeb(true, web, *sessao, person);
  // ASSERT stops here on an empty list, before messages()[0] is read.
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].kind, core::MessageKind::Warning);
  EXPECT_NE(person.messages()[0].text.find("não é um número de versão"), std::string::npos);
}

TEST_F(WebFixture, TheUserIsToldOncePerVersion) {
  app::VerificarAtualizacaoWeb(true, web, *sessao, person);
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "A versão 26.10.0.0 está disponível.");
  EXPECT_TRUE(TControllerZVVersao::JaAvisouUsuario(1, "26.10.0.0"));
  // The first call recorded the notice for user 1, so the same version adds no second message and
  // no second row in versao.
  app::VerificarAtualizacaoWeb(true, web, *sessao, person);
  EXPECT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(count("select count(*) from versao where nmversao = '26.10.0.0'"), 1);
}

TEST_F(WebFixture, AnUnconfiguredWebDatabaseIsSkippedWithANote) {
  // `web` is a working connection here, so the flag alone makes the check stop.
  app::VerificarAtualizacaoWeb(false, web, *sessao, person);
  EXPECT_TRUE(person.messages().empty());
  EXPECT_NE(log().find("Banco de dados web não configurado"), std::string::npos);
}

TEST_F(WebFixture, ItsErrorsReachTheCaller) {
  db::WebConnection fora;
  db::WebConnectionSettings s = servidor(banco);
  // The server and database are right and only the password is wrong, so the failure comes from
  // the login.
  s.password = "senha-errada";
  fora.setSettings(s);
  EXPECT_THROW(TControllerZVVersao::UltimaVersaoDisponivel(fora), db::DbError);
  // The start-up notes the error, warns and goes on.
  app::VerificarAtualizacaoWeb(true, fora, *sessao, person);
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].kind, core::MessageKind::Warning);
  // In the system's words; the server's refusal of the account stays in the log.
  EXPECT_EQ(person.messages()[0].text.rfind("Não foi possível consultar a versão disponível no banco de dados web.\r"
                                            "O motivo técnico ficou anotado em ",
                                            0),
            0u)
      << person.messages()[0].text;
  EXPECT_EQ(person.messages()[0].text.find("Access denied"), std::string::npos) << person.messages()[0].text;
  EXPECT_NE(log().find("Consulta de nova versão"), std::string::npos);
  EXPECT_NE(log().find("Access denied"), std::string::npos);
}

}  // namespace
