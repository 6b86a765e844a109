/*
 * Checks that the single-instance guard excludes other processes as well as other guards in the
 * same one. A Holder starts the helper program, which tries the guard, answers on its standard
 * output and runs until its standard input closes, so answer(), finish() and crash() keep the two
 * processes in step without sleeping. InstanceTest points XDG_RUNTIME_DIR at the test's own
 * folder, and the helper inherits it, so both look for the same lock.
 */
#include "platform/os/instance.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "fixture.h"

extern char** environ;

namespace os = orvane::platform::os;
namespace fs = std::filesystem;

namespace {

// The helper program in a process of its own, talking through two pipes.
class Holder {
 public:
  explicit Holder(const std::string& name) {
    int in[2], out[2];
    // Close-on-exec keeps the parent's pipe ends out of this helper and of later ones; the dup2
    // copies lose the flag. A helper holding a write end of a stdin pipe would keep it open after
    // finish() closes ours, and the wait would not end.
    EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t fa;
    ::posix_spawn_file_actions_init(&fa);
    ::posix_spawn_file_actions_adddup2(&fa, in[0], STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    std::string program = ORVANE_LOCK_HOLDER;
    std::string arg = name;
    char* argv[] = {program.data(), arg.data(), nullptr};
    EXPECT_EQ(::posix_spawn(&pid_, program.c_str(), &fa, nullptr, argv, environ), 0);
    ::posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
  }
  ~Holder() {
    if (pid_ > 0) finish();
    if (stdout_ >= 0) ::close(stdout_);
  }

  // The helper's answer: "held" or "taken".
  std::string answer() {
    std::string line;
    char c;
    while (::read(stdout_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  // Ends the helper normally and returns its exit code.
  int finish() {
    // Closed before waiting: the helper exits on end of input, so the other order would wait
    // forever.
    if (stdin_ >= 0) ::close(stdin_);
    stdin_ = -1;
    return reap();
  }
  // Ends the helper as a crash would.
  void crash() {
    ::kill(pid_, SIGKILL);
    reap();
    if (stdin_ >= 0) ::close(stdin_);
    stdin_ = -1;
  }

 private:
  int reap() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
};

class InstanceTest : public os::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    fs::create_directories(dir_ / "run");
    runtime_.emplace("XDG_RUNTIME_DIR", (dir_ / "run").string());
  }
  void TearDown() override {
    runtime_.reset();
    TempDirTest::TearDown();
  }
  std::optional<os::testing::ScopedEnv> runtime_;
};

TEST_F(InstanceTest, SecondProcessSeesTheGuardUntilTheHolderEnds) {
  os::SingleInstanceGuard guard;
  ASSERT_TRUE(guard.acquire("orvane"));
  EXPECT_TRUE(guard.held());
  EXPECT_TRUE(fs::exists(dir_ / "run" / "orvane" / "orvane.lock"));

  // Started while we hold the guard: it must not inherit our lock.
  Holder first("orvane");
  EXPECT_EQ(first.answer(), "taken");
  guard.release();
  EXPECT_FALSE(guard.held());

  // The first helper is still running, so had it inherited our lock, this one would answer
  // "taken".
  Holder second("orvane");
  EXPECT_EQ(second.answer(), "held");
  EXPECT_FALSE(guard.acquire("orvane"));
  EXPECT_FALSE(guard.held());
  EXPECT_EQ(second.finish(), 0);
  EXPECT_TRUE(guard.acquire("orvane"));
  guard.release();

  // A holder that crashes leaves nothing behind that blocks the next start.
  Holder third("orvane");
  EXPECT_EQ(third.answer(), "held");
  // Waits for the process to be gone, so the next acquire can't run ahead of its end.
  third.crash();
  EXPECT_TRUE(guard.acquire("orvane"));
  EXPECT_EQ(first.finish(), 0);
}

TEST_F(InstanceTest, GuardsInOneProcess) {
  os::SingleInstanceGuard a, b, other;
  ASSERT_TRUE(a.acquire("orvane"));
  // A lock owned by the whole process, such as an fcntl record lock, would let b in here.
  EXPECT_FALSE(b.acquire("orvane"));
  EXPECT_TRUE(other.acquire("outro programa"));
  {
    os::SingleInstanceGuard moved(std::move(a));
    EXPECT_FALSE(a.held());
    EXPECT_TRUE(moved.held());
    EXPECT_FALSE(b.acquire("orvane"));
  }
  // Leaving the block destroyed moved, which freed the lock.
  EXPECT_TRUE(b.acquire("orvane"));
}

TEST_F(InstanceTest, LockFileStaysInItsFolder) {
  const fs::path folder = dir_ / "run" / "orvane";
  // Slashes become underscores, so the name can't leave the folder.
  EXPECT_EQ(os::SingleInstanceGuard::lockPath("../../etc/x"), folder / ".._.._etc_x.lock");
  EXPECT_EQ(os::SingleInstanceGuard::lockPath(""), folder / "_.lock");
  // Without a runtime folder the lock lives in the configuration folder.
  os::testing::ScopedEnv none("XDG_RUNTIME_DIR", std::nullopt);
  EXPECT_EQ(os::SingleInstanceGuard::lockPath("orvane"), config_ / "orvane.lock");
  os::SingleInstanceGuard guard;
  EXPECT_TRUE(guard.acquire("orvane"));
  EXPECT_TRUE(fs::exists(config_ / "orvane.lock"));
}

}  // namespace
