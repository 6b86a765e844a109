/*
 * Runs a throwaway Firebird server process for tests, on a loopback port and in a root folder of
 * its own. The constructor builds the whole root first (links to the package, configuration,
 * security database with a fresh password) and starts the server last, so the first client already
 * finds its account. Port, root and password stay fixed for the object's life, so databases and
 * settings remain usable across a stop() and a later start(). Both the server and isql go through
 * spawn(), with an environment that points them at this root.
 */
#include "tests/support/fbserver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <firebird/Interface.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/testkit.h"

extern char** environ;

namespace orvane::testkit {
namespace fs = std::filesystem;

namespace {

constexpr const char* kServerProgram = "/usr/sbin/firebird";
constexpr const char* kSecuritySql = "/usr/share/firebird/3.0/security.sql";

// A file that cannot be opened reads as an empty string, so error messages can be built before a
// log exists.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool accepts(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

// The environment of the server and of its tools: this root, this lock folder,
// this temporary folder (sort files), and no account taken from the caller's
// environment.
std::vector<std::string> environmentFor(const fs::path& root) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    // Inherited entries are dropped rather than just followed by new ones: with duplicates, a
    // lookup usually finds the first. The "=" keeps each prefix from matching longer names.
    if (v.rfind("FIREBIRD=", 0) == 0 || v.rfind("FIREBIRD_LOCK=", 0) == 0 || v.rfind("FIREBIRD_TMP=", 0) == 0 || v.rfind("ISC_USER=", 0) == 0 ||
        v.rfind("ISC_PASSWORD=", 0) == 0)
      continue;
    env.push_back(std::move(v));
  }
  env.push_back("FIREBIRD=" + root.string());
  env.push_back("FIREBIRD_LOCK=" + (root / "lock").string());
  env.push_back("FIREBIRD_TMP=" + (root / "tmp").string());
  return env;
}

// Starts `argv` with `env`, standard input from `input` (a file) and the output
// appended to `log`. The child dies with the thread that started it.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& input,
            const fs::path& log) {
  // Both pointer arrays are built before the fork, because allocating in the child of a threaded
  // process could deadlock. They borrow the strings of `argv` and `env`.
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would come, so a changed parent
    // ends the child here.
    if (::getppid() != parent) ::_exit(127);
    ::setpgid(0, 0);
    int in = ::open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
    int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (in < 0 || out < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

// Reaps the child. Death by a signal gives -1, which callers comparing with 0 treat as failure.
int waitExit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs isql-fb of this root on `sql` and fails with its output when it fails.
void isql(const fs::path& root, const std::vector<std::string>& args, const std::string& sql) {
  const fs::path input = root / "isql.sql", log = root / "isql.log";
  std::ofstream(input, std::ios::binary | std::ios::trunc) << sql;
  std::vector<std::string> argv{"/usr/bin/isql-fb", "-q", "-b"};
  argv.insert(argv.end(), args.begin(), args.end());
  // spawn() appends to the log, so an old "Statement failed" would otherwise condemn this run. The
  // file names are fixed: runs on one root must not overlap.
  fs::remove(log);
  if (waitExit(spawn(argv, environmentFor(root), input, log)) != 0 || readAll(log).find("Statement failed") !=
                                                                           std::string::npos)
    throw std::runtime_error("isql-fb failed for the private server: " + readAll(log));
}

std::string newPassword() {
  std::mt19937_64 gen{std::random_device{}()};
  // 32 characters, so the remainder picks them evenly. None is a quote, which lets the password go
  // unescaped into the SQL literal of the constructor.
  const char* digits = "abcdefghijkmnpqrstuvwxyz23456789";
  std::string p;
  for (int i = 0; i < 12; ++i) p += digits[gen() % 32];
  return p;
}

}  // namespace

PrivateFirebirdServer::PrivateFirebirdServer() {
  static std::atomic<int> counter{0};
  for (const char* needed : {kServerProgram, kSecuritySql, "/usr/bin/isql-fb"})
    if (!fs::exists(needed)) throw std::runtime_error(std::string("missing for the private server: ") + needed);
  // Process id and counter keep servers apart, as in "fbserver-4321-1" and "fbserver-4321-2"; a
  // leftover folder of a reused process id is cleared next.
  root_ = testDir() / ("fbserver-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  fs::remove_all(root_);
  fs::create_directories(root_ / "lock");
  fs::create_directories(root_ / "tmp");

  // The package's own files, seen through this root.
  const fs::path package = Firebird::fb_get_master_interface()->getConfigManager()->getRootDirectory();
  // Deleting the root later removes these links, not the package files they point to.
  for (const char* part : {"plugins", "intl", "UDF", "lib", "firebird.msg", "plugins.conf"})
    if (fs::exists(package / part)) fs::create_symlink(package / part, root_ / part);
  port_ = freeLocalPort();
  const fs::path security = root_ / "security3.fdb";
  std::ofstream(root_ / "firebird.conf") << "RemoteServicePort = " << port_
                                         << "\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = "
                                         << security.string() << "\nUdfAccess = None\n";
  std::ofstream(root_ / "databases.conf") << "";

  // The security database, built as the package builds its own (written
  // without forced writes: it lives as long as the test).
  password_ = newPassword();
  platform::db::ConnectionSettings create;
  create.database = security.string();
  platform::db::Connection::createDatabase(create, false);
  // No server runs yet: isql opens the file directly, which is why a user name without a password
  // is enough.
  isql(root_, {"-user", "SYSDBA", security.string()},
       "input '" + std::string(kSecuritySql) + "';\ncreate or alter user sysdba password '" + password_ +
           "';\ncommit;\n");
  start();
}

PrivateFirebirdServer::~PrivateFirebirdServer() {
  // The server must be gone before its files are deleted. The error code keeps a failed removal
  // from throwing out of the destructor.
  stop();
  std::error_code ec;
  fs::remove_all(root_, ec);
}

std::string PrivateFirebirdServer::host() const { return "127.0.0.1/" + std::to_string(port_); }

platform::db::ConnectionSettings PrivateFirebirdServer::settingsFor(const fs::path& file) const {
  platform::db::ConnectionSettings s;
  s.embedded = false;
  s.database = host() + ":" + file.string();
  s.user = "SYSDBA";
  s.password = password_;
  s.lockTimeoutSeconds = 1;
  return s;
}

void PrivateFirebirdServer::stop() {
  // This guard matters beyond repeated calls: with pid_ at -1, kill(pid_) would signal every
  // process the user may signal. Below, the negative id reaches the group made in spawn(), and the
  // second kill covers a child that has not yet formed it. SIGKILL allows no orderly shutdown, so
  // databases are left as after a crash.
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
  waitExit(pid_);
  pid_ = -1;
}

// Call it from a thread that outlives the server, since the child is killed when its starting
// thread ends.
void PrivateFirebirdServer::start() {
  if (pid_ > 0) return;
  const fs::path log = root_ / "server.log";
  pid_ = spawn({kServerProgram}, environmentFor(root_), {}, log);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!accepts(port_)) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // waitpid has already reaped the child, so its id may be reused and stop() must not signal
      // it.
      pid_ = -1;
      throw std::runtime_error("the private Firebird server ended at start: " + readAll(log));
    }
    if (std::chrono::steady_clock::now() > deadline) {
      // Needed before throwing: when the constructor is the caller, the destructor will not run.
      stop();
      throw std::runtime_error("the private Firebird server did not answer on port " + std::to_string(port_));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace orvane::testkit
