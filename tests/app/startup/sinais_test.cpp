// The program itself (the orvane binary, offscreen) ends on SIGTERM and SIGINT:
// started unattended on an embedded database of its own, it is sent the
// signal while it waits at the login, and must end by itself soon after,
// releasing the single-instance lock and the database.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/db/connection.h"
#include "platform/os/instance.h"
#include "tests/support/testkit.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace orvane;
namespace db = orvane::platform::db;
using Clock = std::chrono::steady_clock;

namespace {

// The program in a folder of its own: the connection file and the logs live
// beside the executable, so each run gets its own link to the binary.
fs::path programIn(const fs::path& dir) {
  const fs::path program = ORVANE_PROGRAM;
  fs::path link = dir / "orvane";
  std::error_code ec;
  fs::create_hard_link(program, link, ec);
  if (ec) fs::copy_file(program, link);
  return link;
}

void writeConnectionFile(const fs::path& dir, const fs::path& database) {
  std::ofstream out(dir / "orvane.ini", std::ios::binary);
  out << "Servidor\r\n127.0.0.1\r\nCaminho\r\n" << database.string() << "\r\nProtocolo\r\nLocal\r\nUsuario\r\nSYSDBA\r\nSenha\r\n\r\n";
  for (int i = 0; i < 16; ++i) out << "\r\n";
}

// True when process `pid` holds `file` open.
bool holdsOpen(pid_t pid, const fs::path& file) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    std::error_code rc;
    if (fs::read_symlink(e.path(), rc) == file) return true;
  }
  return false;
}

// The exit status of `pid` once it ended, or -1 when it still runs at the deadline.
int waitUntil(pid_t pid, Clock::time_point deadline) {
  for (;;) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    if (Clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

struct ProgramRun {
  fs::path dir, runtime, database;
  pid_t pid = -1;
};

ProgramRun start(const std::string& name) {
  ProgramRun r;
  r.dir = testkit::testDir() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(r.dir);
  fs::create_directories(r.dir / "config");
  r.runtime = r.dir / "runtime";
  fs::create_directories(r.runtime);
  fs::permissions(r.runtime, fs::perms::owner_all, fs::perm_options::replace);
  r.database = testkit::freshCopy(name);
  const fs::path program = programIn(r.dir);
  writeConnectionFile(r.dir, r.database);

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    for (const char* drop : {"XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=", "XDG_DATA_HOME=", "QT_QPA_PLATFORM="})
      if (v.rfind(drop, 0) == 0) v.clear();
    if (!v.empty()) env.push_back(v);
  }
  env.push_back("QT_QPA_PLATFORM=offscreen");
  env.push_back("XDG_CONFIG_HOME=" + (r.dir / "config").string());
  env.push_back("XDG_RUNTIME_DIR=" + r.runtime.string());
  env.push_back("XDG_DATA_HOME=" + (r.dir / "data").string());
  // The unattended answers of a first start, as scripts/run and the start-up tests use them.
  env.push_back("ORVANE_CREATE_DB=1");
  if (!std::getenv("ORVANE_ADMIN_PASSWORD")) env.push_back("ORVANE_ADMIN_PASSWORD=teste-admin");
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string arg0 = program.string();
  char* argv[] = {arg0.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const std::string log = (r.dir / "saida.log").string();
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const int rc = ::posix_spawn(&r.pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::system_error(rc, std::generic_category(), "posix_spawn");
  return r;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the single-instance lock of a run is free (the program's own lock
// folder: XDG_RUNTIME_DIR of the run).
bool lockFree(const ProgramRun& r) {
  const char* before = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = before ? before : "";
  ::setenv("XDG_RUNTIME_DIR", r.runtime.c_str(), 1);
  platform::os::SingleInstanceGuard guard;
  const bool free = guard.acquire("orvane");
  guard.release();
  if (before)
    ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  else
    ::unsetenv("XDG_RUNTIME_DIR");
  return free;
}

TEST(TerminationSignals, TheProgramEndsClosingItsDatabaseAndReleasingItsLock) {
  struct Case {
    const char* name;
    int signal;
  };
  for (const Case& c : {Case{"sigterm", SIGTERM}, Case{"sigint", SIGINT}}) {
    SCOPED_TRACE(c.name);
    ProgramRun r = start(std::string("sinal-") + c.name);
    // Waiting at the login: the database is open and the program is idle.
    const auto ready = Clock::now() + std::chrono::seconds(60);
    while (!holdsOpen(r.pid, r.database) && Clock::now() < ready) {
      int status = 0;
      ASSERT_NE(::waitpid(r.pid, &status, WNOHANG), r.pid) << "ended before the login: " << readAll(r.dir / "saida.log");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(holdsOpen(r.pid, r.database)) << "the program never opened its database";
    // The lock is taken before the database opens, and the signals are held for
    // the event loop from the first line of main: nothing to wait for.
    EXPECT_FALSE(lockFree(r)) << "the running program holds the single-instance lock";

    ASSERT_EQ(::kill(r.pid, c.signal), 0);
    // Ending by itself is what counts (a program the signal killed reports
    // that in its status); the wait only has to outlast a loaded machine.
    const int status = waitUntil(r.pid, Clock::now() + std::chrono::seconds(120));
    if (status == -1) {
      ::kill(r.pid, SIGKILL);
      ::waitpid(r.pid, nullptr, 0);
      ADD_FAILURE() << "still running 120 s after the signal";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself, without closing anything";
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    // A second start would not ask about another instance, and the database
    // is free for someone else.
    EXPECT_TRUE(lockFree(r));
    db::Connection after;
    after.open(testkit::settingsFor(r.database));
    EXPECT_EQ(std::get<std::int64_t>(after.scalar("select count(*) from mon$attachments where mon$system_flag = 0")), 1)
        << "only this test's attachment";
    after.close();
    std::error_code ec;
    if (!::testing::Test::HasFailure()) fs::remove_all(r.dir, ec);
  }
}

}  // namespace
