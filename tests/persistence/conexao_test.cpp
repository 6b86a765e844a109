/*
 * Exercises the path from a ten-line connection file to an open database: values are saved and
 * read back, checked by a dialog's rules, turned into connection parameters and used to open a
 * data module, whose lookups and recovery from a lost connection are then tried. ConexaoFiles
 * gives every test its own directory and points the configuration folder there first, because
 * protected passwords and stored settings depend on that folder. Lookups builds a small database
 * and reads through a data module what the session's connection inserts. Expectations that depend
 * on the run follow the mode testkit reports, embedded or server.
 */
#include "persistence/classe/conexaoclientserver.h"

#include <gtest/gtest.h>

#include "database/schema.h"
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/model/main.h"
#include "platform/db/script.h"
#include "platform/os/secret.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace {
namespace fs = std::filesystem;
namespace core = orvane::core;
namespace db = orvane::platform::db;
namespace os = orvane::platform::os;
namespace testkit = orvane::testkit;
using namespace orvane::persistence;

// Binary mode keeps CR LF and non-ASCII bytes as they are on disk. A file that cannot be opened
// gives an empty string, not an error, so a caller finds out through its later check on lines or
// content.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The bytes go out untranslated, which the cases with a zero byte, a control character or
// Windows-1252 text rely on. The stream closes when the function returns, so the object under test
// then finds the complete file.
void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Splits on CR LF only and expects the text to end in one. "a\r\nb\r\n" gives {"a", "b"}; "a\r\nb"
// gives {"a"} and a failure, since start stops at 3 while the text has 4 bytes. Empty text gives
// no lines and passes.
std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The condition assigns i before the body or the increment reads it, so declaring it without a
  // value is enough. Adding 2 steps over the CR and the LF.
  for (std::size_t i; (i = text.find("\r\n", start)) != std::string::npos; start = i + 2)
    lines.push_back(text.substr(start, i - start));
  // An ASSERT cannot be used here: it returns without a value, and this function returns the
  // lines.
  EXPECT_EQ(start, text.size()) << "text after the last line break";
  return lines;
}

// A connection file with the given values, as a person or an older version wrote it.
std::string connectionFile(const std::string& servidor, const std::string& caminho, const std::string& protocolo,
                           const std::string& usuario, const std::string& senha) {
  // Labels and values alternate, so in the split lines the values sit at the odd indexes: server
  // 1, path 3, protocol 5, user 7, password 9. Error messages count from one, which makes the
  // server "a linha 2" and the password "a linha 10".
  return "Servidor\r\n" + servidor + "\r\nCaminho\r\n" + caminho + "\r\nProtocolo\r\n" + protocolo +
         "\r\nUsuario\r\n" + usuario + "\r\nSenha\r\n" + senha + "\r\n";
}

// The file's values that reach a database as the run asks (embedded or server).
std::string connectionFileFor(const db::ConnectionSettings& s, const std::string& senha) {
  // For an embedded run the whole database setting is the path. For a server it is taken apart
  // first, because the file keeps host and path on separate lines.
  if (s.embedded) return connectionFile("127.0.0.1", s.database, "Local", "SYSDBA", senha);
  db::DatabaseLocation loc = db::parseDatabaseLocation(s.database);
  // The port travels inside the host value: host "h" with port "3051" becomes "h/3051", and
  // without a port just "h".
  std::string host = loc.port.empty() ? loc.host : loc.host + "/" + loc.port;
  return connectionFile(host, loc.path, "TCP/IP", "SYSDBA", senha);
}

// An embedded run has no password to give. The empty line this puts in the file makes the
// connection object fall back to the installation's default password.
std::string runPassword() { return testkit::useServer() ? testkit::serverPassword() : std::string(); }

// A folder of its own for the connection file, and the configuration folder
// (secret key, settings store) inside it.
class ConexaoFiles : public ::testing::Test {
 protected:
  // The process id keeps test programs running at the same time apart, and the counter does the
  // same for tests within one process. The configuration folder is set here, before any test body
  // can protect a password or store a setting.
  void SetUp() override {
    static std::atomic<int> n{0};
    dir = testkit::testDir() / ("conexao-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    fs::create_directories(dir / "config");
    os::setConfigDir(dir / "config");
  }
  // The configuration folder setting outlives the fixture, so it is reset before the directory it
  // names is deleted. With the error_code overload a failed removal does not throw out of the
  // teardown.
  void TearDown() override {
    os::setConfigDir({});
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Where a connection object built with the name "orvane" and this directory keeps its file; the
  // first test checks that against chave().
  fs::path ini() const { return dir / "orvane.ini"; }
  // The database path expected when the file is absent or ends before giving one.
  std::string defaultPath() const { return (dir / "orvane.fdb").string(); }
  // The value is stored exactly as passed. A test that wants it protected calls os::protectSecret
  // itself, so both stored forms can be tried.
  static void setInstallation(std::string_view name, const std::string& value) {
    os::SettingsStore(kInstallationScope).setValue(kInstallationKey, name, value);
  }
  // Removing a setting is not the same as storing an empty one: once removed, the default password
  // is "masterkey" again, while an empty value means no password.
  static void clearInstallation(std::string_view name) {
    os::SettingsStore(kInstallationScope).remove(kInstallationKey, name);
  }

  // Filled in by SetUp, so paths derived from it have a meaning only from the test body on.
  fs::path dir;
};

TEST_F(ConexaoFiles, FirstSaveWritesTheLayoutWithTheProtectedPassword) {
  // Accented letters, a symbol and a space: an encoding slip or trimming anywhere in the round
  // trip would change the password and show up.
  const std::string password = "Senh@-Çãõ 42";
  TConexaoClientServer c("orvane", dir);
  EXPECT_EQ(fs::path(c.chave()), ini());
  c.setServidor("srv-banco");
  c.setCaminho("/dados/Produção.fdb");
  c.setusuario("SYSDBA");
  c.setsenha(password);
  c.GravarINI();

  const std::string text = readFile(ini());
  EXPECT_TRUE(core::isValidUtf8(text));
  // Counting LF alone complements the split below: a bare LF would raise this count without
  // producing a line in crlfLines. The 26 are ten label and value lines plus 16 empty ones.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 26) << "every line ends in CR LF";
  std::vector<std::string> lines = crlfLines(text);
  ASSERT_EQ(lines.size(), 26u);
  const std::vector<std::string> head = {"Servidor", "srv-banco", "Caminho", "/dados/Produção.fdb", "Protocolo",
                                         "TCP/IP",   "Usuario",   "SYSDBA",  "Senha"};
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << "line " << i;
  // The password line is checked by unprotecting it, not against a fixed text, which is why the
  // expected head stops at index 8, the "Senha" label.
  ASSERT_TRUE(os::isProtectedSecret(lines[9]));
  EXPECT_EQ(os::unprotectSecret(lines[9]), password);
  for (std::size_t i = 10; i < 26; ++i) EXPECT_EQ(lines[i], "") << "line " << i;
  EXPECT_EQ(text.find(password), std::string::npos);

  // The settings copy: the same values, the password protected, never in clear.
  os::SettingsStore store(kInstallationScope);
  EXPECT_EQ(store.value("Software/Orvane", "Servidor"), "srv-banco");
  EXPECT_EQ(store.value("Software/Orvane", "Caminho"), "/dados/Produção.fdb");
  EXPECT_EQ(store.value("Software/Orvane", "Usuario"), "SYSDBA");
  EXPECT_EQ(os::unprotectSecret(store.value("Software/Orvane", "Senha")), password);
  EXPECT_EQ(readFile(store.path()).find(password), std::string::npos);

  // A second object has none of the values set above, so what it returns must come from the stored
  // data.
  TConexaoClientServer again("orvane", dir);
  again.LerArquivoINI();
  EXPECT_EQ(again.Servidor(), "srv-banco");
  EXPECT_EQ(again.Caminho(), "/dados/Produção.fdb");
  EXPECT_EQ(again.senha(), password);
  EXPECT_FALSE(again.embedded());

  // A second save keeps the file's length (no further 16 lines).
  again.GravarINI();
  EXPECT_EQ(crlfLines(readFile(ini())).size(), 26u);
}

TEST_F(ConexaoFiles, DefaultsWithoutFileAndForAShortFile) {
  TConexaoClientServer none("orvane", dir);
  // No read is requested first, yet Params gives a full set of defaults. Its items end in a lone
  // CR, not the file's CR LF, and the protocol is spelled TCPIP where the file has TCP/IP.
  EXPECT_EQ(none.Params(), "Server=127.0.0.1\rProtocol=TCPIP\rDatabase=" + defaultPath() +
                               "\rRoleName=RDB$ADMIN\rUser_Name=SYSDBA\rPassword=masterkey\rDriverID=FB\r");
  EXPECT_FALSE(fs::exists(ini())) << "reading creates nothing";

  // The default administrator password is an installation setting, stored protected or plain.
  setInstallation(kSenhaPadraoAdministrador.name, os::protectSecret("outra-padrao"));
  // Built after the setting changed, and with still no connection file, so the password can only
  // come from the installation's setting.
  TConexaoClientServer other("orvane", dir);
  other.LerArquivoINI();
  EXPECT_EQ(other.senha(), "outra-padrao");
  // Needed for the next part, which expects "masterkey" again for a file that stops before its
  // password.
  clearInstallation(kSenhaPadraoAdministrador.name);

  // The third line is a label with neither a value nor a line break. The server is taken from the
  // file and the rest from the defaults; the save afterwards fills the file up to 26 lines.
  writeFile(ini(), "Servidor\r\nservidor1\r\nCaminho");
  TConexaoClientServer shortFile("orvane", dir);
  shortFile.LerArquivoINI();
  EXPECT_EQ(shortFile.Servidor(), "servidor1");
  EXPECT_EQ(shortFile.Caminho(), defaultPath());
  EXPECT_EQ(shortFile.usuario(), "SYSDBA");
  EXPECT_EQ(shortFile.senha(), "masterkey");
  shortFile.GravarINI();
  std::vector<std::string> lines = crlfLines(readFile(ini()));
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[1], "servidor1");
  EXPECT_EQ(lines[3], defaultPath());
  EXPECT_EQ(lines[5], "TCP/IP");

  // Lines after the tenth are kept as they are, and the file is not lengthened.
  writeFile(ini(), connectionFile("s", "/p.fdb", "TCP/IP", "SYSDBA", "x") + "mantida\r\n\r\n");
  TConexaoClientServer longer("orvane", dir);
  longer.LerArquivoINI();
  longer.GravarINI();
  lines = crlfLines(readFile(ini()));
  // Ten lines from connectionFile, then "mantida" and one empty line, make 12. Being longer than
  // the ten known lines, the file gets no padding.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[10], "mantida");
}

// A file that is not a connection file is refused whole, naming the line,
// before any value is taken; saving the settings then writes a new file.
TEST_F(ConexaoFiles, ADamagedFileIsRefusedNamingTheLineAndSavingReplacesIt) {
  // Each case pairs the file's bytes with the text its error must contain. "serv\0dor" is built
  // with its length of 8, because without it the string would end at the zero byte. The last case
  // holds ten good lines followed by 70 KB more, and is refused for its size instead of a line.
  const struct {
    std::string bytes;
    std::string place;
  } cases[] = {
      {connectionFile(std::string("serv\0dor", 8), "/p.fdb", "TCP/IP", "SYSDBA", "x"), "a linha 2"},
      {connectionFile("s", "/p.fdb", "TCP/IP", "ad\x01min", "x"), "a linha 8"},
      {connectionFile("s", "/p.fdb", "TCP/IP", "SYSDBA", "se\x1bnha"), "a linha 10"},
      {connectionFile("s", "/p.fdb", "TCP/IP", "SYSDBA", "x") + std::string(70 * 1024, 'z'), "grande demais"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    writeFile(ini(), c.bytes);
    TConexaoClientServer conexao("orvane", dir);
    // Caught by hand because the message is examined too. Any other exception type escapes this
    // block and fails the test.
    try {
      conexao.LerArquivoINI();
      ADD_FAILURE() << "a damaged file was read";
    } catch (const ConnectionFileError& e) {
      EXPECT_NE(std::string(e.what()).find("danificado"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
    }
    // Empty, not even the default address: the check of the whole file comes before the first
    // value or default is assigned.
    EXPECT_EQ(conexao.Servidor(), "") << "nothing of the file is taken";
    EXPECT_EQ(conexao.usuario(), "");

    // The object whose read has just failed is used on purpose: a failed read must not stop a
    // person from entering new values and saving them over the damaged file.
    conexao.setServidor("novo");
    conexao.setusuario("SYSDBA");
    conexao.GravarINI();
    std::vector<std::string> lines = crlfLines(readFile(ini()));
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[1], "novo");
    TConexaoClientServer again("orvane", dir);
    again.LerArquivoINI();
    EXPECT_EQ(again.Servidor(), "novo");
  }
}

// Installed, the program's folder cannot be written: the connection file goes
// to the user's configuration folder and the first start names the embedded
// database of the user's data folder. Beside a program whose folder can be
// written (the build tree) nothing changes and the first start writes nothing.
TEST_F(ConexaoFiles, AnInstalledProgramKeepsItsFileAndDatabaseInTheUsersFolders) {
  const fs::path programa = dir / "programa";
  const fs::path dados = dir / "dados";
  fs::create_directories(programa);
  ::setenv("XDG_DATA_HOME", dados.c_str(), 1);
  // Undoes the environment variable and the permissions from a destructor, so that an ASSERT
  // leaving the test early does it as well. It runs before TearDown, which needs the folder
  // writable to delete anything inside it.
  struct Restore {
    fs::path p;
    ~Restore() {
      ::unsetenv("XDG_DATA_HOME");
      std::error_code ec;
      fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, ec);
    }
  } restore{programa};

  // The folder is still writable at this point, so file and database are both placed beside the
  // program. The same call is repeated below once write access is gone.
  LocalConexao beside = TConexaoClientServer::localPadrao(programa);
  EXPECT_EQ(beside.pasta, programa);
  EXPECT_EQ(beside.banco, programa / "orvane.fdb");
  TConexaoClientServer build("orvane", beside);
  EXPECT_FALSE(build.GravarPadraoLocalSeAusente());
  EXPECT_FALSE(build.ArquivoExiste());
  build.LerLocalizacao();
  EXPECT_FALSE(build.embedded()) << "beside the program the defaults stay a server's";
  EXPECT_EQ(build.Caminho(), (programa / "orvane.fdb").string());

  // Replaces the whole mode with read and execute for everyone, owner included. The missing write
  // permission is what makes the next localPadrao choose the user's folders.
  fs::permissions(programa, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::replace);
  LocalConexao instalado = TConexaoClientServer::localPadrao(programa);
  EXPECT_TRUE(instalado.doUsuario);
  EXPECT_EQ(instalado.pasta, dir / "config");
  EXPECT_EQ(instalado.banco, dados / "orvane" / "orvane.fdb");
  fs::remove_all(dir / "config");  // the first start finds no folder of its own either
  TConexaoClientServer primeira("orvane", instalado);
  EXPECT_EQ(fs::path(primeira.chave()), dir / "config" / "orvane.ini");
  // The configuration folder was removed above, so this call has to create the folder as well as
  // the file. It is an ASSERT because the following lines read that file.
  ASSERT_TRUE(primeira.GravarPadraoLocalSeAusente());
  std::vector<std::string> lines = crlfLines(readFile(dir / "config" / "orvane.ini"));
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[3], (dados / "orvane" / "orvane.fdb").string());
  EXPECT_EQ(lines[5], "Local");
  EXPECT_EQ(lines[7], "SYSDBA");
  EXPECT_FALSE(fs::exists(programa / "orvane.ini"));

  // The location is worked out anew, as a second start would do. It leads to the file saved by the
  // first start, which must then be left alone.
  TConexaoClientServer depois("orvane", TConexaoClientServer::localPadrao(programa));
  EXPECT_FALSE(depois.GravarPadraoLocalSeAusente()) << "a file there is the person's";
  depois.LerArquivoINI();
  EXPECT_TRUE(depois.embedded());
  EXPECT_EQ(depois.connectionSettings().database, (dados / "orvane" / "orvane.fdb").string());
}

// The default password lives with the installation's settings: "masterkey"
// while the installation has not set it, its value once set, and no password
// at all when it is set to empty.
TEST_F(ConexaoFiles, TheDefaultPasswordIsTheInstallationsSetting) {
  // One state of the default password setting with the password it should yield. The optional
  // tells a setting that is absent from one stored as an empty string, and the two give different
  // results.
  struct Case {
    const char* name;
    std::optional<std::string> stored;  // nullopt: not set
    std::string expected;
  };
  const Case cases[] = {
      {"not set", std::nullopt, "masterkey"},
      {"plain", std::string("Da-Casa"), "Da-Casa"},
      {"protected", os::protectSecret("protegida"), "protegida"},
      {"set to empty", std::string(), ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.stored)
      setInstallation(kSenhaPadraoAdministrador.name, *k.stored);
    else
      clearInstallation(kSenhaPadraoAdministrador.name);
    // The setting changes on each turn within one process, so SenhaPadrao has to read the store
    // when called and cannot keep an earlier answer.
    EXPECT_EQ(TConexaoClientServer::SenhaPadrao(), k.expected);

    // An empty password line is the case in which the default steps in. Below, a file with a
    // password of its own must win over the same default.
    writeFile(ini(), connectionFile("srv", "/p.fdb", "TCP/IP", "SYSDBA", ""));
    TConexaoClientServer c("orvane", dir);
    c.LerArquivoINI();
    EXPECT_EQ(c.senha(), k.expected);
    EXPECT_EQ(c.connectionSettings().password, k.expected);
    // The CR on both sides makes this an exact match. For the empty default it looks for
    // "\rPassword=\r", which a parameter with some other password would not contain.
    EXPECT_NE(c.ParamsDireto().find("\rPassword=" + k.expected + "\r"), std::string::npos);
    // A password of the file is never replaced by the default.
    writeFile(ini(), connectionFile("srv", "/p.fdb", "TCP/IP", "SYSDBA", "do-arquivo"));
    TConexaoClientServer own("orvane", dir);
    own.LerArquivoINI();
    EXPECT_EQ(own.senha(), "do-arquivo");

    // The dialog marks and restores the same value.
    EXPECT_FALSE(ConnectionDialogRules::passwordMarked(k.expected));
    // "masterkey" has no special standing in the dialog: it is marked as soon as the
    // installation's default is something else, as with "Da-Casa", and unmarked while it is the
    // default itself.
    EXPECT_EQ(ConnectionDialogRules::passwordMarked("masterkey"), k.expected != "masterkey");
    EXPECT_FALSE(ConnectionDialogRules::restoreDefaultVisible("SYSDBA", k.expected));
    EXPECT_EQ(ConnectionDialogRules::restoreDefault({"srv", "/p.fdb", "outro", "x"}).senha, k.expected);
  }

  // What follows needs a server to refuse an account without a password. An embedded run lets any
  // password through, as "qualquer" in the dialog test further down shows.
  if (!testkit::useServer()) return;
  // Against the server: without a password the account is refused, and the
  // reason says so; the server's own password as the default connects.
  const fs::path copy = testkit::freshCopy("conexao-padrao");
  writeFile(ini(), connectionFileFor(testkit::settingsFor(copy), ""));
  Tdtmmain dm;
  TConexaoClientServer c("orvane", dir);
  setInstallation(kSenhaPadraoAdministrador.name, "");
  EXPECT_FALSE(c.ConectarBancoDados(dm));
  EXPECT_NE(c.MotivoFalha().find("password"), std::string::npos) << c.MotivoFalha();
  // Only the setting changes between the two attempts, not the file or the object, so
  // ConectarBancoDados must look up the default each time it runs. Success also has to clear the
  // reason left by the failure.
  setInstallation(kSenhaPadraoAdministrador.name, os::protectSecret(testkit::serverPassword()));
  EXPECT_TRUE(c.ConectarBancoDados(dm)) << c.MotivoFalha();
  EXPECT_EQ(c.MotivoFalha(), "");
}

// Why a connection did not open is kept and shown behind "Detalhes" of the
// remote-support question, whose text stays as it is.
TEST_F(ConexaoFiles, TheReasonAConnectionFailsIsKept) {
  const fs::path missing = dir / "nao-existe.fdb";
  // The secret key lives in the configuration folder, so protecting a text while another folder is
  // set gives one that this test's own key cannot open. The folder must be switched back before
  // the cases run.
  os::setConfigDir(dir / "other-user");
  fs::create_directories(dir / "other-user");
  const std::string foreign = os::protectSecret("de outro usuario");
  os::setConfigDir(dir / "config");
  // A connection file that cannot lead to an open database, with fragments its reason must
  // contain. Fragments are used because the complete text includes wording from the database
  // library.
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> reason;  // parts the reason names
  };
  const Case cases[] = {
      {"database file not found", connectionFile("127.0.0.1", missing.string(), "Local", "SYSDBA", ""),
       {"não encontrado", missing.string()}},
      {"server down", connectionFile("127.0.0.1/1", missing.string(), "TCP/IP", "SYSDBA", "x"),
       {"127.0.0.1/1:" + missing.string(), "network request"}},
      {"password not decodable", connectionFile("127.0.0.1", missing.string(), "TCP/IP", "SYSDBA", foreign),
       {"decifrar a senha"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    writeFile(ini(), k.file);
    // A new module and a new connection object for each case, so no reason or open connection is
    // carried over from the one before.
    Tdtmmain dm;
    TConexaoClientServer c("orvane", dir);
    EXPECT_FALSE(c.ConectarBancoDados(dm));
    for (const std::string& part : k.reason)
      EXPECT_NE(c.MotivoFalha().find(part), std::string::npos) << c.MotivoFalha();
    const std::string motivo = c.MotivoFalha();

    // Through the dialog (the password edit keeps the file's, so an undecodable
    // one stays undecodable: the dialog saves only what the person typed).
    writeFile(ini(), k.file);
    testkit::ScriptedInteraction person;
    TConexaoClientServer d("orvane", dir);
    ConnectionEdits edits = ConnectionDialogRules::initialValues(d);
    // No reply is scripted here and the outcome is NotConnected. A scripted Yes is what leads to
    // RemoteSupport, as DialogOkSavesConnectsOrOffersRemoteSupport shows.
    EXPECT_EQ(ConnectionDialogRules::ok(d, edits, dm, person), ConnectionDialogRules::OkResult::NotConnected);
    ASSERT_EQ(person.messages().size(), 1u);
    EXPECT_EQ(person.messages()[0].text, kPerguntaSuporteRemoto);
    EXPECT_EQ(person.messages()[0].buttons, core::ButtonYes | core::ButtonNo);
    // The question itself keeps a fixed text; the reason travels separately in the details and
    // must equal what the connection object holds.
    EXPECT_EQ(person.messages()[0].details, d.MotivoFalha());
    EXPECT_FALSE(d.MotivoFalha().empty());
  }
  // Where the database is reads without the password, whether or not it can be deciphered.
  writeFile(ini(), connectionFile("servidor", "/dados/x.fdb", "TCP/IP", "CONTA", foreign));
  TConexaoClientServer c("orvane", dir);
  // Takes server, path and account and leaves the password empty, so a secret made with another
  // key is no obstacle. The full read on the same object, last in this test, does throw.
  c.LerLocalizacao();
  EXPECT_EQ(c.connectionSettings().database, "servidor:/dados/x.fdb");
  EXPECT_EQ(c.usuario(), "CONTA");
  EXPECT_EQ(c.senha(), "");
  EXPECT_THROW(c.LerArquivoINI(), ConnectionFileError);
}

TEST_F(ConexaoFiles, OlderFileWithPlainPasswordInWindows1252IsReadAndSavedProtected) {
  // In Windows-1252 the byte E7 is ç and E3 is ã. As UTF-8 they are malformed, because E7 must be
  // followed by a byte from 80 to BF, so the text cannot be mistaken for UTF-8 and has to be
  // converted.
  writeFile(ini(), connectionFile("srv", "/dados/Produ\xE7\xE3o.fdb", "TCP/IP", "sysdba", "velha-senha"));
  TConexaoClientServer c("orvane", dir);
  c.LerArquivoINI();
  EXPECT_EQ(c.Caminho(), "/dados/Produção.fdb");
  // The account stays in the lower case the file has; reading does not normalise it.
  EXPECT_EQ(c.usuario(), "sysdba");
  EXPECT_EQ(c.senha(), "velha-senha");
  EXPECT_NE(c.Params().find("\rPassword=velha-senha\r"), std::string::npos);

  c.GravarINI();
  const std::string text = readFile(ini());
  EXPECT_TRUE(core::isValidUtf8(text));
  EXPECT_EQ(text.find("velha-senha"), std::string::npos);
  std::vector<std::string> lines = crlfLines(text);
  EXPECT_EQ(lines[3], "/dados/Produção.fdb");
  EXPECT_TRUE(os::isProtectedSecret(lines[9]));
  // The file now holds the protected form, so this read shows that protecting the old plain
  // password has not changed it.
  TConexaoClientServer again("orvane", dir);
  again.LerArquivoINI();
  EXPECT_EQ(again.senha(), "velha-senha");
}

TEST_F(ConexaoFiles, APasswordThatCannotBeDecodedIsAClearError) {
  // Protected under another user's key, and a damaged value.
  os::setConfigDir(dir / "other-user");
  fs::create_directories(dir / "other-user");
  const std::string foreign = os::protectSecret("de outro usuario");
  os::setConfigDir(dir / "config");
  std::string damaged = os::protectSecret("minha");
  // The replacement is sure to differ from the character it overwrites: an A turns into B and
  // anything else into A. The length stays the same, so only the content is damaged.
  damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';

  for (const std::string& stored : {foreign, damaged, std::string("ENC1:não é base64!")}) {
    SCOPED_TRACE(stored);
    writeFile(ini(), connectionFile("srv", "/p.fdb", "TCP/IP", "SYSDBA", stored));
    TConexaoClientServer c("orvane", dir);
    try {
      c.LerArquivoINI();
      ADD_FAILURE() << "no error";
    } catch (const ConnectionFileError& e) {
      EXPECT_NE(std::string(e.what()).find("senha"), std::string::npos) << e.what();
    }
    // Unlike a damaged file, which is refused whole, an undecodable password costs only the
    // password: the other values are already in the object when the error is thrown.
    EXPECT_EQ(c.Servidor(), "srv");
    EXPECT_EQ(c.senha(), "") << "never garbage, never the default";

    Tdtmmain dm;
    EXPECT_FALSE(c.ConectarBancoDados(dm));
    std::string problem;
    // With the second argument the dialog's values come back without an exception and the
    // explanation lands in problem. The person can then see the server and type a new password.
    ConnectionEdits edits = ConnectionDialogRules::initialValues(c, &problem);
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(edits.servidor, "srv");
    EXPECT_EQ(edits.senha, "");
  }
}

TEST_F(ConexaoFiles, ProtocolLineChoosesEmbeddedOrServer) {
  // The protocol line as the file has it, the mode it selects, and what a save puts back on that
  // line.
  struct Case {
    std::string line5;
    bool embedded;
    std::string savedAs;
  };
  // "Local" in either case means embedded, and any other text tried here means a server. A save
  // keeps the spelling it found, even "NetBEUI"; only an empty line is filled in, with "TCP/IP".
  for (const Case& k : {Case{"Local", true, "Local"}, Case{"local", true, "local"}, Case{"TCP/IP", false, "TCP/IP"},
                        Case{"TCPIP", false, "TCPIP"}, Case{"NetBEUI", false, "NetBEUI"}, Case{"", false, "TCP/IP"}}) {
    SCOPED_TRACE(k.line5);
    writeFile(ini(), connectionFile("db-host/3051", "/dados/x.fdb", k.line5, "SYSDBA", "p"));
    TConexaoClientServer c("orvane", dir);
    c.LerArquivoINI();
    EXPECT_EQ(c.embedded(), k.embedded);
    db::ConnectionSettings s = c.connectionSettings();
    EXPECT_EQ(s.embedded, k.embedded);
    // Embedded use ignores the host line and opens the path alone. For a server the two are joined
    // with a colon: "db-host/3051" and "/dados/x.fdb" give "db-host/3051:/dados/x.fdb".
    EXPECT_EQ(s.database, k.embedded ? "/dados/x.fdb" : "db-host/3051:/dados/x.fdb");
    EXPECT_EQ(s.user, "SYSDBA");
    EXPECT_EQ(s.password, "p");
    EXPECT_NE(c.ParamsDireto().find(k.embedded ? "\rProtocol=Local\r" : "\rProtocol=TCPIP\r"), std::string::npos);
    c.GravarINI();
    EXPECT_EQ(crlfLines(readFile(ini()))[5], k.savedAs);
  }

  // A save by an object that never read the file keeps the file's protocol.
  writeFile(ini(), connectionFile("h", "/dados/x.fdb", "Local", "SYSDBA", "p"));
  TConexaoClientServer fresh("orvane", dir);
  // Only the path is set, so the protocol checked after the save cannot have come from this
  // object's setters.
  fresh.setCaminho("/dados/y.fdb");
  fresh.GravarINI();
  EXPECT_EQ(crlfLines(readFile(ini()))[5], "Local");
}

// The dialog's "Protocolo": Local only for a file that says so, TCP/IP for
// anything else; what it saves is exactly "Local" or "TCP/IP".
TEST_F(ConexaoFiles, TheDialogsProtocolChoiceIsLineFive) {
  struct Case {
    std::string line5;
    std::string shown;
  };
  // The same spellings as in the test above, but seen through the dialog, which reduces them to
  // its two choices: "local" is shown as "Local" and "NetBEUI" as "TCP/IP".
  for (const Case& k : {Case{"Local", "Local"}, Case{"local", "Local"}, Case{"TCP/IP", "TCP/IP"},
                        Case{"TCPIP", "TCP/IP"}, Case{"NetBEUI", "TCP/IP"}, Case{"", "TCP/IP"}}) {
    SCOPED_TRACE(k.line5);
    writeFile(ini(), connectionFile("h", (dir / "nada.fdb").string(), k.line5, "SYSDBA", "p"));
    TConexaoClientServer c("orvane", dir);
    EXPECT_EQ(ConnectionDialogRules::initialValues(c).protocolo, k.shown);
  }
  // The loop's last file must go first, or the object below would read it.
  fs::remove(ini());
  TConexaoClientServer none("orvane", dir);
  EXPECT_EQ(ConnectionDialogRules::initialValues(none).protocolo, "TCP/IP") << "without a file, the server";

  Tdtmmain dm;
  testkit::ScriptedInteraction person;
  for (const char* choice : {"TCP/IP", "Local", "TCP/IP"}) {
    SCOPED_TRACE(choice);
    // The file goes back to "NetBEUI" on each turn. Since that is neither of the dialog's values,
    // finding the choice on line index 5 afterwards proves that the dialog wrote it.
    writeFile(ini(), connectionFile("h", (dir / "nada.fdb").string(), "NetBEUI", "SYSDBA", "p"));
    TConexaoClientServer c("orvane", dir);
    ConnectionEdits edits = ConnectionDialogRules::initialValues(c);
    edits.protocolo = choice;
    // The result is not looked at: nada.fdb does not exist, so no connection can open. The save
    // comes before the attempt to connect, which is why the file can still be checked.
    ConnectionDialogRules::ok(c, edits, dm, person);
    EXPECT_EQ(crlfLines(readFile(ini()))[5], choice);
    TConexaoClientServer again("orvane", dir);
    again.LerArquivoINI();
    EXPECT_EQ(again.embedded(), std::string(choice) == "Local");
  }
}

TEST_F(ConexaoFiles, SavingFailsClearlyWhenTheFileCannotBeCreated) {
  // This folder is deliberately not created, so the file inside it cannot be either.
  TConexaoClientServer c("orvane", dir / "missing-folder");
  c.setsenha("x");
  try {
    c.GravarINI();
    FAIL() << "no error";
  } catch (const ConnectionFileError& e) {
    const fs::path file = dir / "missing-folder" / "orvane.ini";
    EXPECT_EQ(std::string(e.what()), "Não pode criar o arquivo " + file.string() + ".");
  }
  // The settings copy must not run ahead of the file: when the file cannot be created, no password
  // may stay behind in the store.
  EXPECT_EQ(os::SettingsStore(kInstallationScope).value("Software/Orvane", "Senha"), "") << "nothing saved";
}

TEST_F(ConexaoFiles, ConectarBancoDadosOpensOrReportsFalse) {
  const fs::path copy = testkit::freshCopy("conexao");
  const db::ConnectionSettings run = testkit::settingsFor(copy);
  Tdtmmain dm;
  // Set on the module before connecting. The check on the connection's settings below shows that
  // the value is passed on, although the connection file has no line for it.
  dm.setLockTimeoutSeconds(1);

  writeFile(ini(), connectionFileFor(run, runPassword()));
  TConexaoClientServer c("orvane", dir);
  ASSERT_TRUE(c.ConectarBancoDados(dm));
  EXPECT_TRUE(dm.confire.isOpen());
  EXPECT_EQ(dm.confire.settings().lockTimeoutSeconds, 1);
  EXPECT_EQ(std::get<std::int32_t>(dm.confire.scalar("select cast(1 as integer) from rdb$database")), 1);
  // A local database keeps a small page cache of its own; a server keeps its own size.
  const core::Value paginas = dm.confire.scalar("select cast(mon$page_buffers as integer) from mon$database");
  // The embedded engine runs with the page count the class asks for. On a server the count must be
  // anything but that one, which shows that the request was not sent there.
  if (run.embedded)
    EXPECT_EQ(std::get<std::int32_t>(paginas), TConexaoClientServer::kPaginasCacheLocal);
  else
    EXPECT_NE(std::get<std::int32_t>(paginas), TConexaoClientServer::kPaginasCacheLocal);

  // A database path that does not exist: an error, and no new database.
  const fs::path missing = testkit::testDir() / ("nao-existe-" + std::to_string(::getpid()) + ".fdb");
  // Same mode and password as the successful attempt, so the missing database is the only
  // difference. Connecting must not create it.
  writeFile(ini(), connectionFileFor(testkit::settingsFor(missing), runPassword()));
  TConexaoClientServer noFile("orvane", dir);
  EXPECT_FALSE(noFile.ConectarBancoDados(dm));
  EXPECT_FALSE(fs::exists(missing));

  // A server that does not answer.
  writeFile(ini(), connectionFile("127.0.0.1/1", copy.string(), "TCP/IP", "SYSDBA", "x"));
  TConexaoClientServer unreachable("orvane", dir);
  EXPECT_FALSE(unreachable.ConectarBancoDados(dm));

  // Without a main data module installed it is false too.
  ASSERT_FALSE(hasDtmmain());
  EXPECT_FALSE(c.ConectarBancoDados());
}

TEST_F(ConexaoFiles, DialogRules) {
  struct Case {
    std::string usuario, senha;
    bool accountRed, passwordRed;
  };
  // Both comparisons ignore case: "sysdba" and "MasterKey" count as the defaults. Empty values
  // count as different, so they are marked as well.
  for (const Case& k : {Case{"sysdba", "masterkey", false, false}, Case{"SYSDBA", "MasterKey", false, false},
                        Case{"admin", "masterkey", true, false}, Case{"SYSDBA", "outra", false, true},
                        Case{"", "", true, true}}) {
    SCOPED_TRACE(k.usuario + "/" + k.senha);
    EXPECT_EQ(ConnectionDialogRules::accountMarked(k.usuario), k.accountRed);
    EXPECT_EQ(ConnectionDialogRules::passwordMarked(k.senha), k.passwordRed);
    // One differing value is enough to offer the restore: "admin" with "masterkey" shows it
    // because of the account alone.
    EXPECT_EQ(ConnectionDialogRules::restoreDefaultVisible(k.usuario, k.senha), k.accountRed || k.passwordRed);
  }
  // Account and password are replaced while the server passes through untouched, so restoring the
  // defaults does not lose where the database is.
  ConnectionEdits restored = ConnectionDialogRules::restoreDefault({"srv", "/p.fdb", "fulano", "x"});
  EXPECT_EQ(restored.servidor, "srv");
  EXPECT_EQ(restored.usuario, "SYSDBA");
  EXPECT_EQ(restored.senha, "masterkey");

  // The rules follow the installation's default password.
  setInstallation(kSenhaPadraoAdministrador.name, "Padrao-Da-Casa");
  EXPECT_FALSE(ConnectionDialogRules::passwordMarked("Padrao-Da-Casa"));
  EXPECT_TRUE(ConnectionDialogRules::passwordMarked("masterkey"));

  // Without a file the edits start empty.
  TConexaoClientServer c("orvane", dir);
  // The connection object would fill in defaults for a missing file, but the dialog must not show
  // them as if they had been saved. The protocol is left out of the sum below because it starts as
  // "TCP/IP".
  ConnectionEdits empty = ConnectionDialogRules::initialValues(c);
  EXPECT_EQ(empty.servidor + empty.caminho + empty.usuario + empty.senha, "");
}

TEST_F(ConexaoFiles, DialogOkSavesConnectsOrOffersRemoteSupport) {
  const fs::path copy = testkit::freshCopy("conexao-ok");
  const db::ConnectionSettings run = testkit::settingsFor(copy);
  writeFile(ini(), connectionFileFor(run, "errada"));
  Tdtmmain dm;
  testkit::ScriptedInteraction person;

  TConexaoClientServer c("orvane", dir);
  ConnectionEdits edits = ConnectionDialogRules::initialValues(c);
  EXPECT_EQ(edits.senha, "errada");

  // A path that does not exist: saved, not connected; the person asks for remote support.
  ConnectionEdits wrong = edits;
  // A missing file makes the attempt fail in embedded and server runs alike, whatever the
  // password.
  wrong.caminho = (dir / "nada.fdb").string();
  person.answer(core::ButtonYes);
  EXPECT_EQ(ConnectionDialogRules::ok(c, wrong, dm, person), ConnectionDialogRules::OkResult::RemoteSupport);
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, kPerguntaSuporteRemoto);
  EXPECT_EQ(person.messages()[0].kind, core::MessageKind::Confirmation);
  // The new path is in the file although no connection opened, which confirms that saving does not
  // wait for success.
  EXPECT_EQ(crlfLines(readFile(ini()))[3], wrong.caminho);
  person.answer(core::ButtonNo);
  EXPECT_EQ(ConnectionDialogRules::ok(c, wrong, dm, person), ConnectionDialogRules::OkResult::NotConnected);

  // Starts from the first edits, which still have the good path, while the file now names
  // nada.fdb. Connecting therefore requires ok to save these values and use them.
  ConnectionEdits right = edits;
  right.senha = testkit::useServer() ? testkit::serverPassword() : "qualquer";
  // Drops the two earlier questions, so the empty list checked below speaks for the last call
  // only.
  person.clear();
  EXPECT_EQ(ConnectionDialogRules::ok(c, right, dm, person), ConnectionDialogRules::OkResult::Connected);
  EXPECT_TRUE(person.messages().empty());
  EXPECT_TRUE(dm.confire.isOpen());
  EXPECT_EQ(crlfLines(readFile(ini()))[5], run.embedded ? "Local" : "TCP/IP");
}

TEST_F(ConexaoFiles, DataModuleTakesTheInstallationSettings) {
  {
    // Each module lives in its own block, because the settings are changed in between and a newly
    // built module has to pick them up. This first one shows the values of an installation that
    // has set nothing.
    Tdtmmain dm;
    EXPECT_EQ(dm.consiteSettings().host, "") << "not configured by default";
    EXPECT_EQ(dm.consiteSettings().user, "orvane");
    EXPECT_EQ(dm.consiteSettings().database, "orvane_bd");
    EXPECT_EQ(dm.lockTimeoutSeconds(), 10);
    EXPECT_THROW(dm.consite.query("select 1"), db::DbError) << "a web database that is not configured does nothing";
  }
  setInstallation(kSettingWebHost, "127.0.0.1");
  setInstallation(kSettingWebPassword, os::protectSecret("web-segredo"));
  setInstallation(kSettingLockTimeout, "3");
  {
    Tdtmmain dm;
    EXPECT_EQ(dm.consiteSettings().host, "127.0.0.1");
    EXPECT_EQ(dm.consiteSettings().password, "web-segredo");
    EXPECT_EQ(dm.lockTimeoutSeconds(), 3);
  }
  // A value that is not a number must neither throw nor become zero: the module goes back to its
  // default of 10 seconds.
  setInstallation(kSettingLockTimeout, "três");
  EXPECT_EQ(Tdtmmain().lockTimeoutSeconds(), 10);

  // The module is installed through a pointer to this local object, so it must be taken out again
  // before the test ends and the object is destroyed. From then on dtmmain() throws instead of
  // returning a reference to nothing.
  Tdtmmain installed;
  setDtmmain(&installed);
  EXPECT_EQ(&dtmmain(), &installed);
  setDtmmain(nullptr);
  EXPECT_THROW(dtmmain(), std::logic_error);
}

// ---------------------------------------------------------------- lookups

const char* const kLookupTables = R"(
CREATE TABLE uf (cduf INTEGER NOT NULL PRIMARY KEY, nmuf VARCHAR(100), sguf CHAR(2));
CREATE TABLE municipio (cdmunicipio INTEGER NOT NULL PRIMARY KEY, nmmunicipio VARCHAR(100), cduf INTEGER);
CREATE TABLE condpagto (cdempresa BIGINT NOT NULL, cdcondpagto INTEGER NOT NULL, nmcondpagto VARCHAR(100),
  bosaida CHAR(1), boentrada CHAR(1), bocte CHAR(1), PRIMARY KEY (cdempresa, cdcondpagto));
EXECUTE PROCEDURE catalogar_tabela (9901, 'uf', 'UF');
EXECUTE PROCEDURE catalogar_tabela (9902, 'municipio', 'Município');
EXECUTE PROCEDURE catalogar_tabela (9903, 'condpagto', 'Condição de Pagamento');
INSERT INTO uf VALUES (35, 'São Paulo', 'SP');
INSERT INTO uf VALUES (33, 'Rio de Janeiro', 'RJ');
INSERT INTO municipio VALUES (1, 'Campinas', 35);
INSERT INTO municipio VALUES (2, 'Santos', 35);
INSERT INTO municipio VALUES (3, 'Niterói', 33);
INSERT INTO municipio VALUES (4, 'Exterior', NULL);
INSERT INTO condpagto VALUES (1, 1, 'A VISTA', 'S', 'N', 'N');
INSERT INTO condpagto VALUES (1, 2, '30 DIAS', 'N', 'S', 'N');
INSERT INTO condpagto VALUES (2, 3, 'OUTRA EMPRESA', 'S', 'S', 'S');
)";

// The lookup tables with known rows: a database holding only the catalogue of
// the persistence core, so the master-data tables of the template stay out.
fs::path lookupDatabase() {
  // Starts from an empty database and runs a single schema script, found by its name. The local
  // connection is gone by the time the path is handed to the session.
  fs::path file = testkit::emptyDatabase("conexao-lookups");
  db::Connection c;
  c.open(testkit::settingsFor(file));
  for (const orvane::database::SchemaScript& script : orvane::database::schemaScripts())
    if (script.name == "01_persistence.sql") db::runScript(c, script.text, script.name);
  return file;
}

// Two connections share one database file: tests insert and count through the session and read
// lookups through dm. New rows therefore show up in a lookup only when it is read again.
class Lookups : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the script creates the tables and enters them in the catalogue,
    // reloadTables then takes up those entries, and they decide whether a lookup gets the company
    // condition. The rows include two payment terms for company 1, one for company 2, and a city
    // without a state.
    db::runScript(session.confire(), kLookupTables);
    session.reloadTables();
    dm.confire.open(testkit::settingsFor(session.file()));
  }
  // Starts from the first row wherever the dataset stands and leaves it at the end. A filter on
  // the dataset limits what is returned, which the municipality test uses.
  static std::vector<std::string> names(db::Dataset& ds, const std::string& field) {
    std::vector<std::string> out;
    for (ds.first(); !ds.eof(); ds.next()) out.push_back(ds.field(field).asString());
    return out;
  }
  // The cast yields the 32-bit integer that std::get asks for; a value of another type would throw
  // std::bad_variant_access. The table name is joined into the statement as it is, so only names
  // fixed in the tests belong here.
  std::int64_t count(const std::string& table) {
    return std::get<std::int32_t>(session.confire().scalar("select cast(count(*) as integer) from " + table));
  }

  // Declared ahead of dm, and so built before it and destroyed after it: the session is still
  // there while the module's connection goes away.
  testkit::TestSession session{lookupDatabase(), true};
  Tdtmmain dm;
};

TEST_F(Lookups, EachSuffixIsItsOwnDatasetAndCallsReopenIt) {
  db::Query& a = dm.RetornarDataSourceTabela("uf", "", "", "=", "1");
  db::Query& b = dm.RetornarDataSourceTabela("uf", "", "", "=", "2");
  EXPECT_NE(&a, &b);
  EXPECT_EQ(a.name, "cdsuf1");
  EXPECT_EQ(b.name, "cdsuf2");
  EXPECT_EQ(a.sql(), "SELECT CDUF,NMUF,SGUF FROM UF ORDER BY SGUF");
  // Moving one dataset to its last row checks that the two suffixes do not share a cursor, beyond
  // being different objects.
  a.last();
  EXPECT_EQ(b.recNo(), 1) << "positions are independent";
  EXPECT_EQ(names(a, "sguf"), (std::vector<std::string>{"RJ", "SP"}));

  session.confire().execute("insert into uf values (31, 'Minas Gerais', 'MG')");
  // The same suffix returns the same object, now reopened, so the reference a is still valid and
  // sees the new row as well. The dataset with suffix "2" keeps its two rows until it is asked for
  // by name.
  db::Query& again = dm.RetornarDataSourceTabela("UF", "", "", "=", "1");  // names ignore case
  EXPECT_EQ(&again, &a);
  EXPECT_EQ(names(again, "sguf"), (std::vector<std::string>{"MG", "RJ", "SP"}));
  EXPECT_EQ(b.recordCount(), 2) << "the other suffix was not touched";
  db::Query& refreshed = dm.RetornarDataSourceTabela("uf", "", "", "", "2");  // no operator: refresh
  EXPECT_EQ(refreshed.recordCount(), 3);
}

// A table announced as changed reads again the open lookups whose statement
// reads it (a joined table too) and leaves the others as they were.
TEST_F(Lookups, ATablesNoticeReadsAgainTheLookupsThatReadIt) {
  // Three lookups are open before the inserts, so each goes on showing its old rows until a notice
  // about one of its tables arrives. "uf" and "municipiouf" both read the states; "condpagto" does
  // not.
  db::Query& uf = dm.RetornarDataSourceTabela("uf");
  db::Query& cidade = dm.RetornarDataSourceTabela("municipiouf");
  db::Query& termos = dm.RetornarDataSourceTabela("condpagto");
  session.confire().execute("insert into uf values (31, 'Minas Gerais', 'MG')");
  session.confire().execute("insert into municipio values (5, 'Belo Horizonte', 31)");
  session.confire().execute("insert into condpagto values (1, 4, '60 DIAS', 'S', 'N', 'N')");
  orvane::persistence::avisarTabela("UF");
  EXPECT_EQ(uf.recordCount(), 3);
  // Five cities exist by now, but "Exterior" has no state and drops out of the join: three from
  // before plus Belo Horizonte make 4.
  EXPECT_EQ(cidade.recordCount(), 4) << "the cities joined to their states, read again with the states";
  // Company 1 had two terms and a third has just been inserted, yet the count stays 2 until the
  // notice for condpagto itself.
  EXPECT_EQ(termos.recordCount(), 2) << "not a table it reads";
  orvane::persistence::avisarTabela("condpagto");
  EXPECT_EQ(termos.recordCount(), 3);
  EXPECT_EQ(orvane::persistence::tabelasDoSql(Tdtmmain::TextoTabela("tpsaida", "", "", "")),
            (std::vector<std::string>{"tpsaida", "serie"}));
  // A table inside a subselect counts and the alias d does not. Names come back in lower case, in
  // the order they appear. The next check does the same for a comma list, leaving out the alias x.
  EXPECT_EQ(orvane::persistence::tabelasDoSql("select a from (select x from t1) d join T2 on 1=1"),
            (std::vector<std::string>{"t1", "t2"}));
  EXPECT_EQ(orvane::persistence::tabelasDoSql("SELECT * FROM a x, b WHERE x.c=b.c"),
            (std::vector<std::string>{"a", "b"}));
}

TEST_F(Lookups, KeysInMixedCaseGetTheTextOfTheirLowerCaseForm) {
  // The key's last letter picks a variant of the lookup: with S only terms with bosaida='S' come
  // back, with E those for entries. Company 1 has one of each, so a mixed-up variant would show
  // the wrong name.
  db::Query& s = dm.RetornarDataSourceTabela("CondPagtoS", "", "", "=");
  EXPECT_EQ(s.sql(), "SELECT CDCONDPAGTO,NMCONDPAGTO FROM CONDPAGTO where cdempresa=1 and BOsaida='S' ORDER BY "
                     "NMCONDPAGTO");
  EXPECT_EQ(names(s, "nmcondpagto"), (std::vector<std::string>{"A VISTA"}));
  db::Query& e = dm.RetornarDataSourceTabela("CONDPAGTOE", "", "", "=");
  EXPECT_EQ(names(e, "nmcondpagto"), (std::vector<std::string>{"30 DIAS"}));
  EXPECT_NE(Tdtmmain::TextoTabela("movimentacaocaixaE", "", "", "=").find("tpmodulo.cdnatureza='C'"),
            std::string::npos);
  EXPECT_EQ(Tdtmmain::TextoTabela("MovimentacaoCaixaS", "", "", "="),
            Tdtmmain::TextoTabela("movimentacaocaixas", "", "", "="));
}

TEST_F(Lookups, FilterClauseQuotesBoFieldsOnly) {
  // The value is quoted because the field name starts with "bo". The numeric cduf further down
  // goes in bare, as cduf=35.
  db::Query& bo = dm.RetornarDataSourceTabela("condpagto", "S", "bosaida", "=");
  EXPECT_EQ(bo.sql(), "SELECT CDcondpagto,NMcondpagto FROM condpagto where cdempresa=1 and bosaida='S' ORDER BY "
                      "NMcondpagto");
  EXPECT_EQ(names(bo, "nmcondpagto"), (std::vector<std::string>{"A VISTA"}));

  db::Query& all = dm.RetornarDataSourceTabela("condpagto", "", "", "=", "todos");
  // With neither value nor field the company condition remains, so the term of company 2 is
  // missing: two of the three rows.
  EXPECT_EQ(all.sql(), "SELECT CDcondpagto,NMcondpagto FROM condpagto where cdempresa=1 ORDER BY NMcondpagto");
  EXPECT_EQ(all.recordCount(), 2) << "the company condition from the catalogue";

  db::Query& city = dm.RetornarDataSourceTabela("municipiocarregamento", "35", "cduf", "=");
  EXPECT_EQ(city.sql(), "SELECT CDMUNICIPIO,NMMUNICIPIO,CDUF FROM MUNICIPIO where cduf=35 ORDER BY NMMUNICIPIO");
  EXPECT_EQ(names(city, "nmmunicipio"), (std::vector<std::string>{"Campinas", "Santos"}));

  // A table without the company column.
  EXPECT_EQ(Tdtmmain::TextoTabela("uf", "", "", "="), "SELECT CDUF,NMUF,SGUF FROM UF ORDER BY SGUF");
  // This key takes no filter: the same value and field that narrow "municipiocarregamento" leave
  // its statement without a where clause.
  EXPECT_EQ(Tdtmmain::TextoTabela("municipio1", "35", "cduf", "="),
            "SELECT CDMUNICIPIO,NMMUNICIPIO,CDUF FROM MUNICIPIO ORDER BY NMMUNICIPIO");
}

TEST_F(Lookups, InjectedValuesFieldsAndOperatorsChangeNothing) {
  // A quote in a "bo" value stays inside the literal.
  db::Query& bo = dm.RetornarDataSourceTabela("condpagto", "S' or 'x'='x", "bosaida", "=");
  // The whole value is compared as one literal. Had its quote ended the literal, the 'x'='x' part
  // would have matched rows.
  EXPECT_EQ(bo.recordCount(), 0);

  // An unquoted value that is not a number goes in as a text literal, which the
  // integer column refuses.
  for (const char* value : {"35 or 1=1", "0) or (1=1", "35; delete from municipio"}) {
    SCOPED_TRACE(value);
    // Either outcome is accepted: the database refuses the text for an integer column, or the
    // lookup comes back empty. Returned rows would mean that the value had been read as SQL.
    try {
      db::Query& q = dm.RetornarDataSourceTabela("municipiocarregamento", value, "cduf", "=", "x");
      EXPECT_EQ(q.recordCount(), 0);
    } catch (const db::DbError&) {
    }
  }
  EXPECT_NE(Tdtmmain::TextoTabela("municipiodescarregamento", "0) or (1=1", "cduf", "=").find("cduf='0) or (1=1'"),
            std::string::npos);

  // Field names, operators and table keys cannot be quoted like values, so unusual ones are
  // refused outright. The exception is std::invalid_argument and not DbError, which shows that the
  // refusal does not come from the database.
  EXPECT_THROW(dm.RetornarDataSourceTabela("municipiocarregamento", "1", "cduf=1 or cduf", "=", "y"),
               std::invalid_argument);
  EXPECT_THROW(dm.RetornarDataSourceTabela("municipiocarregamento", "1", "cduf", "=1 or 1=", "z"),
               std::invalid_argument);
  EXPECT_THROW(dm.RetornarDataSourceTabela("uf; delete from uf", "", "", "="), std::invalid_argument);
  // Counted over the session's own connection: 2, 4 and 3 are the rows inserted by the fixture, so
  // none of the attempts removed or added one.
  EXPECT_EQ(count("uf"), 2);
  EXPECT_EQ(count("municipio"), 4);
  EXPECT_EQ(count("condpagto"), 3);
}

TEST_F(Lookups, MunicipalityFilterByState) {
  db::Query& q = dm.RetornarDataSourceTabela("municipio", "", "", "=");
  // The state narrows a dataset that is already open, through its filter and not through a new
  // statement, so the calls can follow one another on the same query.
  Tdtmmain::Municipio_Filtro_(35, q);
  EXPECT_EQ(q.filter(), "cduf=35");
  EXPECT_EQ(names(q, "nmmunicipio"), (std::vector<std::string>{"Campinas", "Santos"}));
  // Zero stands for no state: it selects the cities whose cduf is null, not a state numbered 0.
  Tdtmmain::Municipio_Filtro_(0, q);
  EXPECT_EQ(names(q, "nmmunicipio"), (std::vector<std::string>{"Exterior"}));

  // The correction-letter items by their group, the same way.
  db::Dataset itens;
  // A dataset held in memory, with no query behind it. Its fields are defined before it is opened
  // and the rows appended after that.
  itens.defineFields({db::FieldDef::of("cdcartacorrecaocteitem", db::FieldType::Integer),
                      db::FieldDef::of("cdcartacorrecaoctegrupo", db::FieldType::Integer)});
  itens.open();
  itens.appendValues({1, 7});
  itens.appendValues({2, core::Null{}});
  itens.appendValues({3, 8});
  Tdtmmain::Carta_correcao_cte_Filtro("7", itens);
  EXPECT_EQ(itens.filter(), "cdcartacorrecaoctegrupo=7");
  EXPECT_EQ(names(itens, "cdcartacorrecaocteitem"), (std::vector<std::string>{"1"}));
  // An empty group works like state zero above: it picks the item whose group is null, here number
  // 2.
  Tdtmmain::Carta_correcao_cte_Filtro("", itens);
  EXPECT_EQ(names(itens, "cdcartacorrecaocteitem"), (std::vector<std::string>{"2"}));
}

// ---------------------------------------------------------------- lost connection

TEST(LostConnection, YesReconnectsNoAbortsCancelFails) {
  const fs::path copy = testkit::freshCopy("conexao-lost");
  Tdtmmain dm;
  dm.confire.open(testkit::settingsFor(copy));
  // A second attachment is needed because the first one is to be cut off from outside while its
  // own object still believes it is open.
  db::Connection other;
  other.open(testkit::settingsFor(copy));
  const core::Value id = dm.confire.scalar("select current_connection from rdb$database");
  // Deleting a row of mon$attachments makes the database engine close that attachment. The id was
  // read on dm's connection beforehand, so exactly that one is hit.
  other.execute("delete from mon$attachments where mon$attachment_id = :id", {{"id", id}});

  testkit::ScriptedInteraction person;
  try {
    // The loss shows only when the connection is next used, so this simple statement is what
    // raises the error handed to confireRecover.
    dm.confire.scalar("select 1 from rdb$database");
    FAIL() << "the attachment is still alive";
  } catch (const db::DbError& e) {
    ASSERT_EQ(e.kind(), db::DbErrorKind::ConnectionLost) << e.what();
    // The reply has to be scripted before confireRecover asks its question.
    person.answer(core::ButtonYes);
    dm.confireRecover(e, person);
  }
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, kTextoConexaoPerdida);
  EXPECT_EQ(person.messages()[0].kind, core::MessageKind::Error);
  EXPECT_EQ(person.messages()[0].buttons, core::ButtonYes | core::ButtonNo | core::ButtonCancel);
  // A different attachment number proves that a new connection was opened, and that the module can
  // run statements again.
  EXPECT_NE(dm.confire.scalar("select current_connection from rdb$database"), id);

  // The other replies are tried with an error built by hand; the connection itself is working at
  // this point. No ends the operation silently with core::Abort, while Cancel lets the original
  // kind of error through.
  const db::DbError lost(db::DbErrorKind::ConnectionLost, 335544741, "conexão perdida");
  person.answer(core::ButtonNo);
  EXPECT_THROW(dm.confireRecover(lost, person), core::Abort);
  person.answer(core::ButtonCancel);
  EXPECT_THROW(dm.confireRecover(lost, person), db::DbError);
  // Clears the earlier questions, so the final check shows that the lock conflict was thrown on
  // without asking anyone.
  person.clear();
  EXPECT_THROW(dm.confireRecover(db::DbError(db::DbErrorKind::LockConflict, 0, "lock"), person), db::DbError);
  EXPECT_TRUE(person.messages().empty()) << "only a lost connection asks";
}

}  // namespace
