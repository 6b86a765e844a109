// The start-up, in one run:
// - BM_BancoNovo: a new embedded database made as the first start makes it
//   (criarBancoDados: the schema, the company, the administrator, forced
//   writes switched on at the end), beside BM_BancoNovoPelosScripts, the same
//   call for a database owned by another user than SYSDBA, which still runs
//   every schema script and data load (the way every new database was made
//   before the image);
// - BM_InicioBancoExistente: the program (orvane, offscreen) started on an
//   existing embedded database, from the process's start until its login
//   window is shown and its event loop idle (ORVANE_REPORT_SHOWN);
// - BM_DialogoQt: the same for a bare QApplication showing an empty QDialog.
// The programs are started in a folder of their own (the connection file
// lives beside the executable), with a home of their own; one untimed start
// first (the first start on a workstation writes its key and settings).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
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

#include "app/classe/novobanco.h"
#include "bench/db/benchsupport.h"
#include "platform/db/connection.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace db = orvane::platform::db;
using Clock = std::chrono::steady_clock;
using orvane::bench::BenchFolder;

BenchFolder& pasta() {
  static BenchFolder f("inicio");
  return f;
}

void BM_BancoNovo(benchmark::State& state, const char* usuario) {
  const fs::path file = pasta().path() / "novo.fdb";
  db::ConnectionSettings s = orvane::bench::settingsFor(file, false);
  s.user = usuario;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(file);
    const std::string senha = orvane::bench::randomPassword();
    state.ResumeTiming();
    orvane::app::criarBancoDados(s, senha);
  }
  fs::remove(file);
}

// A program started with stderr on a pipe, until it reports its first window
// shown; the time it took, or a negative value with `saida` holding what it
// wrote instead.
class Programa {
 public:
  Programa(const fs::path& exe, const fs::path& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      bool drop = false;
      for (const char* p : {"XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=", "XDG_DATA_HOME=", "QT_QPA_PLATFORM=",
                            "ORVANE_CREATE_DB=", "ORVANE_REPORT_SHOWN="})
        drop = drop || v.rfind(p, 0) == 0;
      if (!drop) env.push_back(v);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("ORVANE_REPORT_SHOWN=1");
    env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    env.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
    env.push_back("XDG_DATA_HOME=" + (home / "data").string());
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string arg0 = exe.string();
    char* argv[] = {arg0.data(), nullptr};
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    inicio_ = Clock::now();
    const int rc = ::posix_spawn(&pid_, arg0.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    fd_ = fds[0];
    if (rc != 0) {
      ::close(fd_);
      throw std::system_error(rc, std::generic_category(), "posix_spawn");
    }
  }
  ~Programa() {
    // Asked to end as a person's session would be (the program ends its
    // loops on SIGTERM); killed if it has not ended by the deadline.
    ::kill(pid_, SIGTERM);
    const auto limite = Clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) != pid_) {
      if (Clock::now() > limite) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(fd_);
  }
  Programa(const Programa&) = delete;
  Programa& operator=(const Programa&) = delete;

  double mostrada() {
    const auto limite = Clock::now() + std::chrono::seconds(60);
    char buf[4096];
    while (Clock::now() < limite) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 1000) <= 0) continue;
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0) break;
      saida.append(buf, static_cast<std::size_t>(n));
      const std::size_t at = saida.find("shown ");
      if (at != std::string::npos && saida.find('\n', at) != std::string::npos)
        return std::chrono::duration<double>(Clock::now() - inicio_).count();
    }
    return -1;
  }
  std::string saida;

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  Clock::time_point inicio_;
};

// The executable linked into a folder of its own with a home beside it; for
// the program, its connection file naming `banco`.
fs::path preparar(const std::string& nome, const fs::path& exe, const fs::path& banco) {
  const fs::path dir = pasta().path() / nome;
  fs::create_directories(dir / "config");
  fs::create_directories(dir / "runtime");
  fs::permissions(dir / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  const fs::path link = dir / exe.filename();
  std::error_code ec;
  fs::create_hard_link(exe, link, ec);
  if (ec) fs::copy_file(exe, link, fs::copy_options::overwrite_existing);
  if (!banco.empty()) {
    std::ofstream out(dir / "orvane.ini", std::ios::binary);
    out << "Servidor\r\n127.0.0.1\r\nCaminho\r\n" << banco.string()
        << "\r\nProtocolo\r\nLocal\r\nUsuario\r\nSYSDBA\r\nSenha\r\n\r\n";
    for (int i = 0; i < 16; ++i) out << "\r\n";
  }
  return link;
}

void medirJanela(benchmark::State& state, const fs::path& exe) {
  const fs::path home = exe.parent_path();
  {
    Programa primeira(exe, home);
    if (primeira.mostrada() < 0) {
      state.SkipWithError(("no window shown: " + primeira.saida).c_str());
      return;
    }
  }
  for (auto _ : state) {
    Programa p(exe, home);
    const double s = p.mostrada();
    if (s < 0) {
      state.SkipWithError(("no window shown: " + p.saida).c_str());
      break;
    }
    state.SetIterationTime(s);
  }
}

void BM_InicioBancoExistente(benchmark::State& state) {
  static const fs::path exe = [] {
    const fs::path banco = pasta().path() / "existente.fdb";
    orvane::app::criarBancoDados(orvane::bench::settingsFor(banco, false), orvane::bench::randomPassword());
    return preparar("programa", ORVANE_PROGRAM, banco);
  }();
  medirJanela(state, exe);
}

void BM_DialogoQt(benchmark::State& state) {
  static const fs::path exe = preparar("dialogo", ORVANE_DIALOGO, {});
  medirJanela(state, exe);
}

BENCHMARK_CAPTURE(BM_BancoNovo, imagem, "SYSDBA")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BancoNovo, scripts, "BENCH")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_InicioBancoExistente)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_DialogoQt)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  db::shutdown();
  return 0;
}
