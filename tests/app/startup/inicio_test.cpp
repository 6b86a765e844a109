// The start-up: single-instance check and the connection and login loop.
#include "app/classe/conectar.h"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>

#include "session/classe/controllermain.h"
#include "app/classe/inicio.h"
#include "session/classe/erros.h"
#include "app/classe/login.h"
#include "session/classe/versao.h"
#include "persistence/classe/conexaoclientserver.h"
#include "persistence/model/main.h"
#include "persistence/rotina/erro_banco.h"
#include "platform/os/instance.h"
#include "platform/os/secret.h"
#include "platform/os/system.h"
#include "tests/app/startup/fixture.h"

namespace fs = std::filesystem;
using namespace orvane;
namespace db = orvane::platform::db;

namespace {

// Two guards in one process stand in for two starts of the program. The scripted person's messages
// are never cleared, so the running count tells whether a call asked again.
TEST(SingleInstance, ASecondInstanceAsksAndNoEndsIt) {
  // The process id keeps a second run of this binary on the same machine from holding the same
  // name and turning the first check into a question.
  const std::string nome = "orvane-teste-" + std::to_string(::getpid());
  platform::os::SingleInstanceGuard primeira, segunda;
  testkit::ScriptedInteraction person;
  EXPECT_TRUE(app::VerificarInstancia({}, primeira, nome, person));
  EXPECT_TRUE(person.messages().empty());

  // Answers are queued before the call, because the question is asked and answered inside it.
  person.answer(core::ButtonNo);
  EXPECT_FALSE(app::VerificarInstancia({}, segunda, nome, person));
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, app::kPerguntaInstancia);
  EXPECT_EQ(person.messages()[0].buttons, core::ButtonYes | core::ButtonNo);

  person.answer(core::ButtonYes);
  EXPECT_TRUE(app::VerificarInstancia({"N"}, segunda, nome, person));  // only "n" skips the question
  EXPECT_EQ(person.messages().size(), 2u);
  // The name is still held by primeira, so the true result comes from the argument alone and the
  // count stays at 2.
  EXPECT_TRUE(app::VerificarInstancia({"n"}, segunda, nome, person));
  EXPECT_EQ(person.messages().size(), 2u);

  // The guard ends with its holder.
  primeira.release();
  // No answer is queued here. With the name free, segunda takes it without a question, which the
  // unchanged count of 2 confirms.
  EXPECT_TRUE(app::VerificarInstancia({}, segunda, nome, person));
  EXPECT_EQ(person.messages().size(), 2u);
}

TEST(SingleInstance, ALeftoverInstallerIsDeletedFromTheProgramsFolder) {
  fs::path pasta = testkit::testDir() / ("setup-" + std::to_string(::getpid()));
  fs::create_directories(pasta);
  // The temporary stream is destroyed at the end of this statement, so the file is written and
  // closed before the deletion is tried.
  std::ofstream(pasta / "Setup.exe") << "x";
  app::ApagarInstaladorAntigo(pasta);
  EXPECT_FALSE(fs::exists(pasta / "Setup.exe"));
  app::ApagarInstaladorAntigo(pasta);  // nothing there: no error
}

// The first start: only a local database that does not exist is offered, and
// every refusal leaves nothing behind.
TEST(FirstStart, OnlyAMissingLocalDatabaseIsOfferedAndARefusalCreatesNothing) {
  // Clears the variables for the length of the test and puts the password back when the object
  // leaves scope, also when an assertion ends the test early.
  struct Ambiente {  // the unattended answers stay out of this test
    // A member initializer runs before the constructor's body, so the value is copied before
    // unsetenv drops it. It must be a copy: the pointer from getenv may not outlive the change to
    // the environment.
    std::string senha = std::getenv("ORVANE_ADMIN_PASSWORD") ? std::getenv("ORVANE_ADMIN_PASSWORD") : "";
    Ambiente() {
      ::unsetenv("ORVANE_ADMIN_PASSWORD");
      ::unsetenv("ORVANE_CREATE_DB");
    }
    ~Ambiente() {
      // An empty copy means there was no password to put back, and setting it then would leave an
      // empty variable where none was.
      if (!senha.empty()) ::setenv("ORVANE_ADMIN_PASSWORD", senha.c_str(), 1);
    }
  } ambiente;
  // The parent folder is not created here either, so a refusal has to leave the whole path
  // missing.
  const fs::path novo = testkit::testDir() / ("primeiro-" + std::to_string(::getpid())) / "orvane.fdb";
  db::ConnectionSettings local;
  local.database = novo.string();
  // Points at the same missing file, but through a server. Existente with no message therefore
  // comes from the kind of connection, not from the file being found.
  db::ConnectionSettings servidor = local;
  servidor.embedded = false;
  servidor.database = "127.0.0.1:" + novo.string();

  // respostas feeds the button questions and textos the typed ones; a text prompt with nothing
  // left in textos counts as cancelled. mensagens counts only the button messages: in
  // "confirmation cancelled" the person says Yes, types one password and gives up at the second
  // prompt, so the count is 1. In "confirmation differs" the refusal of the second text is another
  // message, which makes 2.
  struct Caso {
    const char* nome;
    db::ConnectionSettings settings;
    std::vector<core::Button> respostas;
    std::vector<std::string> textos;
    app::PreparoBanco esperado;
    std::size_t mensagens;
  } casos[] = {
      {"server", servidor, {}, {}, app::PreparoBanco::Existente, 0},
      {"declined", local, {core::ButtonNo}, {}, app::PreparoBanco::Recusado, 1},
      // An empty password is refused, then the person gives up.
      {"empty then cancelled", local, {core::ButtonYes, core::ButtonOk}, {""}, app::PreparoBanco::Recusado, 2},
      {"confirmation cancelled", local, {core::ButtonYes}, {"uma-senha"}, app::PreparoBanco::Recusado, 1},
      {"confirmation differs", local, {core::ButtonYes, core::ButtonOk}, {"uma-senha", "outra"},
       app::PreparoBanco::Recusado, 2},
  };
  for (const Caso& c : casos) {
    testkit::ScriptedInteraction person;
    for (core::Button b : c.respostas) person.answer(b);
    for (const std::string& t : c.textos) person.answerText(t);
    EXPECT_EQ(app::prepararBancoLocal(c.settings, person), c.esperado) << c.nome;
    EXPECT_EQ(person.messages().size(), c.mensagens) << c.nome;
    // No progress window shows that the creation was not even begun, which a missing file alone
    // would not tell.
    EXPECT_EQ(person.progressWindows(), 0) << c.nome;
    EXPECT_FALSE(fs::exists(novo)) << c.nome;
  }
  testkit::ScriptedInteraction person;
  person.answer(core::ButtonNo);
  app::prepararBancoLocal(local, person);
  // The path appears exactly as it stands in the settings, and the line break inside the text is a
  // bare \r.
  EXPECT_EQ(person.messages().at(0).text,
            "O banco de dados " + novo.string() + " não existe.\rDeseja criar um banco de dados novo?");
}

// The start that creates the database makes the installation's key beside
// the user's settings, for the administrator to copy; one already there stays.
TEST(FirstStart, TheNewDatabaseComesWithTheInstallationsKey) {
  const fs::path pasta = testkit::testDir() / ("primeiro-chave-" + std::to_string(::getpid()));
  fs::create_directories(pasta / "config");
  // The configuration folder is shared by the whole process, so the old one is kept to be put back
  // for the tests that follow.
  const fs::path antes = platform::os::configDir();
  // Must come before the database is prepared, or the key would be made in the folder in use until
  // then.
  platform::os::setConfigDir(pasta / "config");
  db::ConnectionSettings local;
  // The "dados" folder is not made by the test, so Criado also needs the missing parent folder to
  // be created on the way.
  local.database = (pasta / "dados" / "orvane.fdb").string();
  testkit::ScriptedInteraction person;
  person.answer(core::ButtonYes);
  // The password and its confirmation are two prompts and take one queued text each; they have to
  // be equal to get past the check.
  person.answerText("uma-senha");
  person.answerText("uma-senha");
  EXPECT_EQ(app::prepararBancoLocal(local, person), app::PreparoBanco::Criado);
  const fs::path chave = pasta / "config" / "installation.key";
  ASSERT_TRUE(fs::exists(chave));
  // Exactly mode 0600: the key may be read and written by its owner and by no one else. The mask
  // drops the file type's special bits, such as set-user-id, from the comparison.
  EXPECT_EQ(fs::status(chave).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // The digest of a fixed text serves as a fingerprint of the key. Had the second
  // ensureInstallationKey made a new key, the same "x" would give another digest.
  const std::string resumo = platform::os::installationHmac("x");
  platform::os::ensureInstallationKey();
  EXPECT_EQ(platform::os::installationHmac("x"), resumo);
  // Put back before the folder is deleted, so that the process is not left with a configuration
  // folder that no longer exists.
  platform::os::setConfigDir(antes);
  fs::remove_all(pasta);
}

// A new database that cannot be made ends the start with the reason in words
// and the technical text in erros.log, never the library's text alone.
TEST(FirstStart, ADatabaseThatCannotBeMadeIsToldAndNoted) {
  const fs::path pasta = testkit::testDir() / ("primeiro-falha-" + std::to_string(::getpid()));
  fs::create_directories(pasta);
  // A plain file where the path needs a folder makes the creation fail for every user, even one
  // whom permissions do not stop.
  std::ofstream(pasta / "arquivo") << "não é uma pasta";
  app::setPastaLogErros(pasta);
  db::ConnectionSettings local;
  local.database = (pasta / "arquivo" / "orvane.fdb").string();
  testkit::ScriptedInteraction person;
  person.answer(core::ButtonYes);
  // Both passwords agree, so the start gets past the prompts and fails only at making the
  // database. The two messages are then the question and the failure.
  person.answerText("uma-senha");
  person.answerText("uma-senha");
  EXPECT_EQ(app::prepararBancoLocal(local, person), app::PreparoBanco::Falhou);
  ASSERT_EQ(person.messages().size(), 2u);
  const std::string& dito = person.messages()[1].text;
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with".
  // The rest of the text is left free.
  EXPECT_EQ(dito.rfind("O motor do banco de dados não abriu o banco de dados " + local.database + ".", 0), 0u) << dito;
  EXPECT_NE(dito.find((pasta / app::kArquivoLog).string()), std::string::npos) << dito;
  std::ifstream log(pasta / app::kArquivoLog, std::ios::binary);
  const std::string anotado(std::istreambuf_iterator<char>(log), {});
  EXPECT_NE(anotado.find("Banco de dados " + local.database + " não aberto:"), std::string::npos) << anotado;
  // The log folder is also shared by the process, so it is unset before the folder is removed.
  app::setPastaLogErros({});
  fs::remove_all(pasta);
}

// The engine's texts at the start, each told with what to do; those no
// connection setting mends end the start.
TEST(FirstStart, TheEnginesFailuresAreToldInWords) {
  // motor is true where the engine, the disk or the file itself is at fault, and false where other
  // settings may help, such as an unreachable host, a refused account or a missing file. The last
  // case is a text that no other case resembles: it gets the general sentence, with motor false.
  struct Caso {
    const char* tecnico;
    const char* comeco;
    bool motor;
  } casos[] = {
      {"operating system directive access failed\n-Permission denied\n-/tmp/firebird/",
       "O motor do banco de dados não pôde usar a pasta /tmp/firebird/: o sistema negou o acesso", true},
      {"I/O error during \"open O_CREAT\" operation for file \"/d/a.fdb\"\n-Error while trying to create file\n"
       "-Permission denied",
       "O sistema negou ao usuário", true},
      {"I/O error during \"lock\" operation for file \"/d/a.fdb\"\n-Database already opened with engine instance, "
       "incompatible with current",
       "O banco de dados /d/a.fdb já está aberto em outro programa", true},
      {"file /d/a.fdb is not a valid database", "O arquivo /d/a.fdb não é um banco de dados", true},
      {"I/O error during \"read\" operation for file \"/d/a.fdb\"\n-File size is less than expected",
       "O arquivo /d/a.fdb não é um banco de dados", true},
      {"I/O error during \"write\" operation for file \"/d/a.fdb\"\n-No space left on device",
       "Não há espaço livre no disco", true},
      {"Error loading plugin Engine12", "O motor do banco de dados embutido não foi encontrado", true},
      {"Unable to complete network request to host \"servidor\".\n-Failed to establish a connection.",
       "Não foi possível falar com o servidor", false},
      {"Your user name and password are not defined. Ask your database administrator to set up a Firebird login.",
       "O servidor de banco de dados recusou a conta", false},
      {"I/O error during \"open\" operation for file \"/d/a.fdb\"\n-Error while trying to open file\n-No such file "
       "or directory",
       "O banco de dados /d/a.fdb não existe.", false},
      {"internal Firebird consistency check", "O motor do banco de dados não abriu o banco de dados /d/a.fdb.", false},
  };
  for (const Caso& c : casos) {
    // The same path is passed for all cases. The first one expects /tmp/firebird/, which is not in
    // that argument, so it has to be taken out of the engine's text.
    const persistence::FalhaAbertura f = persistence::MensagemFalhaAbertura("/d/a.fdb", c.tecnico);
    EXPECT_EQ(f.texto.rfind(c.comeco, 0), 0u) << c.tecnico << "\n" << f.texto;
    EXPECT_EQ(f.motor, c.motor) << c.tecnico;
    // Every text says what to do, in the person's words: no line of the engine's.
    EXPECT_NE(f.texto.find('\r'), std::string::npos) << f.texto;
    // The search is case-sensitive and looks for words the engine's texts carry, as in "I/O error
    // during" and "Permission denied".
    EXPECT_EQ(f.texto.find("error"), std::string::npos) << f.texto;
    EXPECT_EQ(f.texto.find("denied"), std::string::npos) << f.texto;
  }
}

// What the person does on the start-up's screens: each login is a function
// that works the login form's rules with typed values.
struct Telas : app::TelasInicio {
  // One entry for each time the login form is shown, used from the front. An entry's result steers
  // the loop: 0 is a cancelled form and -1 asks for the settings.
  std::deque<std::function<std::int64_t(app::TSessao&)>> logins;
  int configuracoes = 0;
  int loginsMostrados = 0;
  std::int64_t login(app::TSessao& s) override {
    ++loginsMostrados;
    // With nothing left to do the person cancels, so a loop that shows the form more often than
    // expected ends instead of running on.
    if (logins.empty()) return 0;
    // Copied before pop_front, which destroys the element a reference would point to.
    auto f = logins.front();
    logins.pop_front();
    return f(s);
  }
  // The settings are always cancelled here; only the number of times they were shown is kept.
  bool configurar(app::TSessao&) override {
    ++configuracoes;
    return false;
  }
};

using startuptest::LoopFixture;

TEST_F(LoopFixture, ALoginRecordsTheUserTheWorkstationAndTheCompany) {
  Telas telas;
  telas.logins.push_back([this](app::TSessao& s) { return entrar(s, person, "ADMINISTRADOR", "teste-admin"); });
  ASSERT_TRUE(app::ConectarSistema(*sessao, *dtm, person, telas));
  EXPECT_TRUE(dtm->confire.isOpen());
  EXPECT_EQ(sessao->usuario.cdusuario, 1);
  EXPECT_EQ(sessao->usuario.usulogin, "ADMINISTRADOR");
  EXPECT_EQ(sessao->empresa.cdempresa, 1);
  EXPECT_EQ(sessao->parametro.cdparametro, 1);
  // Read while the session still has its connection, then used to find this workstation's rows.
  const std::int32_t comp = sessao->cdcomputador();
  // Closing first means that the rows counted below were committed by the login and do not live
  // only in an open transaction.
  dtm->confire.close();
  EXPECT_EQ(count("select count(*) from login where cdusuario = 1 and cdcomputador = " + std::to_string(comp)), 1);
  EXPECT_EQ(count("select cdusuario from computador where cdcomputador = " + std::to_string(comp)), 1);
  EXPECT_EQ(count("select cdempresa from usuario where cdusuario = 1"), 1);
  // "&Ok"'s usage row, written with the login's.
  EXPECT_EQ(count("select count(*) from zvaction"), 1);
}

// A login from the main window reads the session's code lists again, each
// once: those of no company while its form is up, those of the chosen company
// once it is chosen. One that is cancelled reads no company's lists.
TEST_F(LoopFixture, ALoginFromTheMainWindowReadsTheCodeListsAgainOnce) {
  int leituras = 0, daEmpresa = 0;
  // Starts at a value that is no company's code, so the 1 expected later can come only from the
  // reader below.
  std::int64_t empresaLida = -1;
  sessao->addCodeList({"teste", [&] { ++leituras; }});
  sessao->addCodeList({"teste-empresa", [&] {
                         ++daEmpresa;
                         // Reads the company at the moment the list is read. A 1 here proves that
                         // the company was loaded into the session before its lists were.
                         empresaLida = sessao->empresa.cdempresa;
                       },
                       true});
  Telas telas;
  telas.logins.push_back([this](app::TSessao& s) { return entrar(s, person, "ADMINISTRADOR", "teste-admin"); });
  ASSERT_TRUE(app::EntrarNoSistema(*sessao, *dtm, person, telas));
  EXPECT_EQ(leituras, 1);
  EXPECT_EQ(daEmpresa, 1);
  EXPECT_EQ(empresaLida, 1);
  // The only queued login was used above, so this form is cancelled: the general list goes from 1
  // to 2 while the company's list stays at 1.
  EXPECT_FALSE(app::EntrarNoSistema(*sessao, *dtm, person, telas));
  EXPECT_EQ(leituras, 2);  // while the cancelled form was up
  EXPECT_EQ(daEmpresa, 1);
}

TEST_F(LoopFixture, CancellingTheLoginEndsWithoutALoginRow) {
  Telas telas;
  EXPECT_FALSE(app::ConectarSistema(*sessao, *dtm, person, telas));
  // The connection was opened for the login form, and a cancelled login must not leave it open.
  EXPECT_FALSE(dtm->confire.isOpen());
  EXPECT_EQ(count("select count(*) from login"), 0);
  // A cancelled login only returns false. Asking for the end of the run belongs to the refused
  // connection question, tested further down.
  EXPECT_FALSE(app::encerramentoSolicitado());
}

TEST_F(LoopFixture, AskingForTheSettingsAndCancellingThemBringsTheLoginBack) {
  Telas telas;
  // First pass: -1 opens the settings, which are cancelled, and the loop shows the form again.
  // Second pass: the real login. That gives one settings screen and two login forms.
  telas.logins.push_back([](app::TSessao&) { return std::int64_t{-1}; });
  telas.logins.push_back([this](app::TSessao& s) { return entrar(s, person, "ADMINISTRADOR", "teste-admin"); });
  EXPECT_TRUE(app::ConectarSistema(*sessao, *dtm, person, telas));
  EXPECT_EQ(telas.configuracoes, 1);
  EXPECT_EQ(telas.loginsMostrados, 2);
}

TEST_F(LoopFixture, AConnectionThatDoesNotOpenOffersTheSettingsAndNoEndsTheRun) {
  persistence::TConexaoClientServer c(startuptest::kChave);
  // Read before the setters, since reading afterwards could load the stored path over the missing
  // one.
  c.LerArquivoINI();
  c.setCaminho((testkit::testDir() / "nao-existe.fdb").string());
  // The protocol follows the engine this run uses, so the failure is the missing file and not a
  // server that cannot be reached.
  c.setProtocolo(testkit::useServer() ? "TCP/IP" : "Local");
  c.GravarINI();
  const fs::path logs = testkit::testDir() / ("loop-logs-" + std::to_string(::getpid()));
  fs::create_directories(logs);
  app::setPastaLogErros(logs);
  Telas telas;
  person.answer(core::ButtonNo);
  EXPECT_FALSE(app::ConectarSistema(*sessao, *dtm, person, telas));
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, app::kPerguntaCorrigirConexao);
  // The reason, in words, behind "Detalhes", saying where the engine's own
  // text was noted: erros.log.
  const std::string& motivo = person.messages()[0].details;
  // Only the end of the path is compared, because the folder in front of it changes with the run.
  EXPECT_NE(motivo.find("nao-existe.fdb não existe."), std::string::npos) << motivo;
  EXPECT_NE(motivo.find((logs / app::kArquivoLog).string()), std::string::npos) << motivo;
  std::ifstream log(logs / app::kArquivoLog, std::ios::binary);
  const std::string anotado(std::istreambuf_iterator<char>(log), {});
  EXPECT_NE(anotado.find("nao-existe.fdb"), std::string::npos) << anotado;

  app::setPastaLogErros({});
  // The connection comes before the login form, so a failed opening never shows it.
  EXPECT_EQ(telas.loginsMostrados, 0);
  EXPECT_TRUE(app::encerramentoSolicitado());
  // Trying to open a missing database must not create it.
  EXPECT_FALSE(fs::exists(testkit::testDir() / "nao-existe.fdb"));

  // Yes shows the settings; cancelling them ends the run too.
  person.answer(core::ButtonYes);
  // The file is still missing, so the same question comes back. The count of 1 below belongs to
  // this call alone, as the earlier No showed no settings.
  EXPECT_FALSE(app::ConectarSistema(*sessao, *dtm, person, telas));
  EXPECT_EQ(telas.configuracoes, 1);
}

}  // namespace
