// runProgram waits for the child it started; a wait for any child elsewhere in
// the process (waitpid(-1)) takes it away and loses its exit status. That is how
// the load test once made the national interface refuse signatures xmlsec1 had
// verified: the verdict must name the lost child, and a neighbour that waits only
// for its own children must never disturb it.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "tests/platform/net/local_server.h"

extern char** environ;

namespace {

using orvane::nettest::runProgram;

// A thread beside the runs until the object goes.
class Vizinho {
 public:
  template <class F>
  explicit Vizinho(F passo) : t_([this, passo] {
      while (!parar_) passo();
    }) {}
  ~Vizinho() {
    parar_ = true;
    t_.join();
  }

 private:
  std::atomic<bool> parar_{false};
  std::thread t_;
};

TEST(RunProgram, AChildTakenByAWaitForAnyChildIsReportedAsLostNotAsFailed) {
  std::atomic<int> tomados{0};
  std::string saida;
  bool achou = false;
  {
    Vizinho vizinho([&] {
      int st = 0;
      if (::waitpid(-1, &st, WNOHANG) > 0) ++tomados;
    });
    // Until the neighbour takes one of the children (a bounded number of runs:
    // the neighbour spins, so it takes one within a few).
    for (int i = 0; i < 2000 && !achou; ++i) {
      std::string s;
      if (!runProgram({"sh", "-c", "echo OK"}, &s)) {
        achou = true;
        saida = s;
      }
    }
  }
  ASSERT_TRUE(achou) << "the neighbour took none of 2000 children (" << tomados << " reaped)";
  EXPECT_NE(saida.find("was reaped by another wait of this process"), std::string::npos) << saida;
  EXPECT_NE(saida.find("OK"), std::string::npos) << "the child's own output is kept: " << saida;
}

TEST(RunProgram, ANeighbourWaitingForItsOwnChildrenNeverChangesTheVerdict) {
  std::atomic<int> proprios{0};
  Vizinho vizinho([&] {
    pid_t pid = 0;
    char sh[] = "sh", c[] = "-c", cmd[] = "exit 0";
    char* argv[] = {sh, c, cmd, nullptr};
    if (::posix_spawnp(&pid, "sh", nullptr, nullptr, argv, environ) != 0) return;
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    ++proprios;
  });
  // At least 200 runs, and on until the neighbour has reaped a few of its own.
  for (int i = 0; i < 200 || (proprios < 20 && i < 20000); ++i) {
    std::string s;
    ASSERT_TRUE(runProgram({"sh", "-c", "echo OK"}, &s)) << "run " << i << ": " << s;
    EXPECT_EQ(s, "OK\n");
    std::string f;
    EXPECT_FALSE(runProgram({"sh", "-c", "echo falhou; exit 3"}, &f));
    EXPECT_EQ(f, "falhou\n") << "a failing program is reported with its own output";
  }
  EXPECT_GE(proprios.load(), 20) << "the neighbour ran beside the runs";
}

}  // namespace
