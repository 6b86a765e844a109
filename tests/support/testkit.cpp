#include "tests/support/testkit.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "core/text.h"

namespace orvane::testkit {
namespace fs = std::filesystem;

fs::path testDir() {
  const char* env = std::getenv("ORVANE_TEST_DIR");
  // A variable that is set but empty counts as unset, so the folder is then orvane-test under the
  // system's temporary folder.
  fs::path dir = env && *env ? fs::path(env) : fs::temp_directory_path() / "orvane-test";
  fs::create_directories(dir);
  // Open to every user of the run (the database server's, the hand roads' ordinary
  // user); only its owner may change that, and a folder open already stays so.
  if ((fs::status(dir).permissions() & fs::perms::all) != fs::perms::all)
    fs::permissions(dir, fs::perms::all, fs::perm_options::replace);
  return dir;
}

PastaTemporaria::PastaTemporaria(const std::string& prefixo) {
  std::string modelo = (fs::temp_directory_path() / (prefixo + "XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so it needs a writable buffer, and modelo holds the
  // real folder name afterwards. On failure the constructor throws, the destructor does not run
  // and nothing is removed.
  if (::mkdtemp(modelo.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + modelo);
  caminho_ = modelo;
}

PastaTemporaria::~PastaTemporaria() {
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(caminho_, ec);
}

const fs::path& pastaDoProcesso() {
  // Created on the first call and shared by later ones; being static, it is removed with its
  // contents when the process exits normally.
  static const PastaTemporaria pasta("orvane-processo-" + std::to_string(::getpid()) + "-");
  return pasta.caminho();
}

namespace {
// An empty path means no redirection. The function-local static exists from the first use,
// whatever the initialisation order of other files.
fs::path& destinoDosCertificados() {
  static fs::path destino;
  return destino;
}
}  // namespace

void fazerCertificadosEm(const fs::path& pasta) { destinoDosCertificados() = pasta; }

// A folder given to fazerCertificadosEm wins: the set's subfolder is created and returned with
// false. Otherwise a set already present under ORVANE_TEST_DIR/certificados is returned with true.
// With neither, the result is value-initialised and its path is empty.
ConjuntoDeCertificados conjuntoDeCertificados(const std::string& nome) {
  if (!destinoDosCertificados().empty()) {
    fs::create_directories(destinoDosCertificados() / nome);
    return {destinoDosCertificados() / nome, false};
  }
  const char* env = std::getenv("ORVANE_TEST_DIR");
  if (env && *env) {
    std::error_code ec;
    const fs::path pasta = fs::path(env) / "certificados" / nome;
    if (fs::is_directory(pasta, ec)) return {pasta, true};
  }
  return {};
}

// The number is the one the monitoring tables show as mon$attachment_id, which is what
// esperarEscritaPendente expects as anexo.
std::int64_t anexoDe(platform::db::Connection& c) {
  return std::get<std::int64_t>(c.scalar("select current_connection from rdb$database"));
}

// The condition is tested before the clock, so it runs at least once even with zero seconds. It is
// polled about every 5 ms on the calling thread, and a condition that blocks can outlast the
// limit.
bool esperarAte(const std::function<bool()>& condicao, int segundos) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
  for (;;) {
    if (condicao()) return true;
    if (std::chrono::steady_clock::now() > limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Watches from a connection of its own, because the observed one may be stuck in the statement
// being waited for. An active "update ..." counts, and so does a "select ... with lock"; a plain
// select does not. False means the time ran out.
bool esperarEscritaPendente(const platform::db::ConnectionSettings& banco, std::int64_t anexo, int segundos) {
  platform::db::Connection vigia;
  vigia.open(banco);
  // Each scalar reads in a transaction of its own: a fresh snapshot of the
  // monitoring tables.
  return esperarAte(
      [&] {
        const platform::db::Value n = vigia.scalar(
            "select count(*) from mon$statements where mon$attachment_id = :a and mon$state = 1 and "
            "(upper(trim(substring(mon$sql_text from 1 for 40))) not starting with 'SELECT' or "
            "mon$sql_text containing 'with lock')",
            {{"a", anexo}});
        return std::get<std::int64_t>(n) > 0;
      },
      segundos);
}

fs::path templatePath() { return testDir() / "template.fdb"; }

// Only the exact value "server" selects the server; any other value, or none, means the embedded
// engine.
bool useServer() {
  const char* env = std::getenv("ORVANE_TEST_DB");
  return env && std::string(env) == "server";
}

namespace {
// The copies this process made, removed when it ends (after the test mains
// have shut the client library down), so a run does not keep a database file
// per test.
struct Copies {
  std::vector<fs::path> paths;
  ~Copies() {
    std::error_code ec;
    for (const fs::path& p : paths) fs::remove(p, ec);
  }
};
Copies& copies() {
  static Copies c;
  return c;
}

// The process id separates concurrent runs and the atomic counter separates calls within one run.
// In process 4321 a first call with "Prefix/Suite" gives "Prefix-Suite-4321-1.fdb".
std::string uniqueName(std::string name) {
  static std::atomic<int> counter{0};
  // A parameterised suite's name ("Prefix/Suite") names one file, not a folder.
  for (char& c : name)
    if (c == '/') c = '-';
  return name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".fdb";
}
}  // namespace

fs::path freshCopy(const std::string& name) { return copyOf(templatePath(), name); }

fs::path copyOf(const fs::path& src, const std::string& name) {
  if (!fs::exists(src)) throw std::runtime_error("database to copy missing: " + src.string());
  fs::path dst = testDir() / uniqueName(name);
  fs::copy_file(src, dst, fs::copy_options::overwrite_existing);
  // Recorded before the permissions change, so the file is still removed at exit if that change
  // throws.
  copies().paths.push_back(dst);
  // Read and write for everyone, since in server mode the database is opened by the server's own
  // account and not by the user running the test.
  fs::permissions(dst, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::group_write | fs::perms::others_read | fs::perms::others_write,
                  fs::perm_options::replace);
  return dst;
}

// Lets a test free the disk space before the process ends. Errors are ignored, and a path that is
// not in the list is simply deleted.
void discardCopy(const fs::path& copy) {
  std::error_code ec;
  fs::remove(copy, ec);
  auto& p = copies().paths;
  p.erase(std::remove(p.begin(), p.end(), copy), p.end());
}

fs::path emptyDatabase(const std::string& name) {
  fs::path dst = testDir() / uniqueName(name);
  platform::db::ConnectionSettings s;
  s.database = dst.string();
  s.embedded = true;
  // The embedded engine creates the file whatever useServer says, so it belongs to this process's
  // user; the permissions set next open it to other accounts.
  platform::db::Connection::createDatabase(s, false);
  fs::permissions(dst, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::group_write | fs::perms::others_read | fs::perms::others_write,
                  fs::perm_options::replace);
  return dst;
}

std::string serverPassword() {
  std::ifstream in("/etc/firebird/3.0/SYSDBA.password");
  std::string line;
  while (std::getline(in, line)) {
    // rfind with position 0 tests for a prefix, and 13 is the length of "ISC_PASSWORD=". One
    // surrounding pair of quotes is dropped, so ISC_PASSWORD="abc" yields abc; the size test keeps
    // a lone quote from being taken for both ends.
    if (line.rfind("ISC_PASSWORD=", 0) == 0) {
      std::string v = line.substr(13);
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
      return v;
    }
  }
  throw std::runtime_error("cannot read the Firebird server password");
}

// Binding to port 0 makes the system choose a free port, which getsockname then reads back. The
// socket is closed before returning, so the number is not reserved for the caller.
int freeLocalPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// The socket is bound but never listens, so connections to the port are refused, and keeping it
// open stops another program from taking the number. The static runs this once, and every caller
// gets the same port.
int closedLocalPort() {
  static const int port = [] {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      throw std::runtime_error("cannot hold a closed local port");
    return static_cast<int>(ntohs(addr.sin_port));  // fd stays open until the process ends
  }();
  return port;
}

platform::db::WebConnectionSettings webTestSettings(const std::string& database) {
  const char* dir = std::getenv("ORVANE_SERVICES_DIR");
  std::ifstream in(fs::path(dir && *dir ? dir : "/tmp/orvane-services") / "mariadb.password");
  std::string pw;
  std::getline(in, pw);
  platform::db::WebConnectionSettings s;
  s.host = "127.0.0.1";
  s.port = 3306;
  s.user = "orvane_test";
  s.password = core::trimControl(pw);
  s.database = database;
  s.connectTimeoutSeconds = 5;
  return s;
}

namespace {
// Checks stay in this list after they run, so a second conferirAoEncerrar runs them again.
std::vector<std::function<void()>>& conferenciasAoEncerrar() {
  static std::vector<std::function<void()>> lista;
  return lista;
}
bool& feitosAMao() {
  static bool feitos = false;
  return feitos;
}
}  // namespace

void aoEncerrarSessao(std::function<void()> conferencia) { conferenciasAoEncerrar().push_back(std::move(conferencia)); }

void conferirAoEncerrar() {
  // Checks run in the order they were registered. A check must not register another, as growing
  // the vector would invalidate this loop.
  for (const auto& c : conferenciasAoEncerrar()) c();
  // Lowered only after the checks, so that they can still ask saldosFeitosAMao.
  feitosAMao() = false;
}

bool saldosFeitosAMao() { return feitosAMao(); }

// Can be repeated for the same company: the supplier row is matched on its key and updated if it
// exists. The code 990001 links the two statements and must stay the same in both.
void contadorDaEmpresa(platform::db::Connection& c, std::int64_t cdempresa) {
  platform::db::Transaction tr(c);
  tr.execute("update or insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, nucpf, email, "
             "cdmunicipio) values (:e, 990001, 'CONTABILIDADE TESTE', 'CONTABILIDADE TESTE LTDA', '529.982.247-25', "
             "'contabil@teste.test', 3550308) matching (cdempresa, cdfornecedor)",
             {{"e", cdempresa}});
  tr.execute("update empresa set cdfornecedor = 990001, nmcontador = 'CONTADOR TESTE', nucpfcontador = "
             "'529.982.247-25', nucrc = '1SP000001', cdind_perfil = 'A', cdind_ativ = '1', cdindicadoratividade = '2' "
             "where cdempresa = :e",
             {{"e", cdempresa}});
  tr.commit();
}

namespace {
// A USER_TRANSACTION variable lives as long as its transaction, so the mark and all the statements
// share one, and they commit together or not at all. The mark's name is pasted into the SQL and
// must be a plain literal. The text is cut at every semicolon, so none may appear inside a string
// or a block.
void comMarca(platform::db::Connection& c, const char* marca, const std::string& statements,
              const platform::db::Params& p) {
  platform::db::Transaction tr(c);
  tr.scalar(std::string("select rdb$set_context('USER_TRANSACTION', '") + marca + "', 'S') from rdb$database");
  std::size_t inicio = 0;
  while (inicio < statements.size()) {
    std::size_t fim = statements.find(';', inicio);
    // The last statement needs no semicolon: fim becomes the text's length, and inicio then passes
    // the end and stops the loop. Blank pieces, as after a trailing semicolon, are skipped.
    if (fim == std::string::npos) fim = statements.size();
    const std::string sql = statements.substr(inicio, fim - inicio);
    if (sql.find_first_not_of(" \t\r\n") != std::string::npos) {
      // Only the parameters the statement names are bound.
      platform::db::Params usados;
      for (const auto& [nome, v] : p.items())
        if (sql.find(":" + nome) != std::string::npos) usados.add(nome, v);
      tr.execute(sql, usados);
    }
    inicio = fim + 1;
  }
  tr.commit();
}
}  // namespace

void comMarcaDeSaldos(platform::db::Connection& c, const std::string& statements, const platform::db::Params& p) {
  feitosAMao() = true;
  comMarca(c, "ORVANE_SALDOS", statements, p);
}

void comMarcaDeEstoque(platform::db::Connection& c, const std::string& statements, const platform::db::Params& p) {
  comMarca(c, "ORVANE_ESTOQUE", statements, p);
}

// For SQL that must carry the mark by itself, in a transaction the caller controls. The mark is
// cleared right after the statement, so later ones in that transaction run without it. Pass one
// statement without its final semicolon, which is added here, and without parameters, as the block
// declares none.
std::string comEstoque(const std::string& sql) {
  return "execute block as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_ESTOQUE', 'S'); " + sql +
         "; rdb$set_context('USER_TRANSACTION', 'ORVANE_ESTOQUE', null); end";
}

void addMissingColumns(platform::db::Connection& c, const std::string& table,
                       const std::vector<std::string>& definitions) {
  for (const std::string& def : definitions) {
    // The name is whatever precedes the first space, so "NOVO integer" looks for NOVO. It is
    // upper-cased for the lookup because Firebird stores unquoted names that way; quoted names do
    // not fit here.
    const std::string column = def.substr(0, def.find(' '));
    platform::db::Transaction tr(c, platform::db::Transaction::Mode::ReadOnly);
    platform::db::Statement st(tr,
                               "select count(*) from rdb$relation_fields where rdb$relation_name = :t and "
                               "rdb$field_name = :c");
    st.set("t", core::upperAscii(table));
    st.set("c", core::upperAscii(column));
    st.execute();
    const bool has = st.fetch() && st.asInt64(0) > 0;
    tr.commit();
    if (!has) c.execute("ALTER TABLE " + table + " ADD " + def);
  }
}

platform::db::ConnectionSettings settingsFor(const fs::path& file) {
  platform::db::ConnectionSettings s;
  s.user = "SYSDBA";
  // Short, so that a test meeting a lock gets its error quickly; settingsQueEsperam is for tests
  // in which one connection must wait for another.
  s.lockTimeoutSeconds = 1;
  if (useServer()) {
    s.embedded = false;
    s.database = "127.0.0.1:" + file.string();
    s.password = serverPassword();
  } else {
    s.embedded = true;
    s.database = file.string();
  }
  return s;
}

platform::db::ConnectionSettings settingsQueEsperam(const fs::path& file) {
  platform::db::ConnectionSettings s = settingsFor(file);
  s.lockTimeoutSeconds = 120;
  return s;
}

core::Button ScriptedInteraction::ask(core::MessageKind kind, std::string_view text, core::Buttons buttons,
                                      std::string_view caption) {
  return askWithDetails(kind, text, {}, buttons, caption);
}

core::Button ScriptedInteraction::askWithDetails(core::MessageKind kind, std::string_view text,
                                                 std::string_view details, core::Buttons buttons,
                                                 std::string_view caption) {
  messages_.push_back({kind, std::string(text), buttons, std::string(caption), std::string(details)});
  for (auto it = steps_.begin(); it != steps_.end(); ++it)
    if (text.find(it->first) != std::string_view::npos) {
      // The step is moved out and erased before it runs, so it happens once and may itself ask a
      // question, re-entering this method. The break is needed because the iterator is no longer
      // valid.
      std::function<void()> step = std::move(it->second);
      steps_.erase(it);
      step();
      break;
    }
  // Read after the step, so an answer the step queues can serve this very question. It is not
  // checked against the buttons offered.
  if (!answers_.empty()) {
    core::Button b = answers_.front();
    answers_.pop_front();
    return b;
  }
  // With no scripted answer, OK is preferred, then No, then Cancel: a Yes/No question gets No, so
  // a test must script every Yes.
  if (buttons & core::ButtonOk) return core::ButtonOk;
  if (buttons & core::ButtonNo) return core::ButtonNo;
  if (buttons & core::ButtonCancel) return core::ButtonCancel;
  return core::ButtonNone;
}

std::optional<std::string> ScriptedInteraction::askText(std::string_view, std::string_view prompt, bool) {
  prompts_.emplace_back(prompt);
  // An empty queue returns no value, while a queued empty string comes back as a text; the prompt
  // is recorded in both cases.
  if (texts_.empty()) return std::nullopt;
  std::string s = texts_.front();
  texts_.pop_front();
  return s;
}

std::optional<fs::path> ScriptedInteraction::nextPath() {
  if (paths_.empty()) return std::nullopt;
  fs::path p = paths_.front();
  paths_.pop_front();
  return p;
}

}  // namespace orvane::testkit
