#pragma once
// Shared by the start-up benchmarks: a program started as a process in a
// folder of its own (the connection file lives beside the executable), with a
// home of its own and ORVANE_TRACE set, whose trace lines ("<kind> <name> <ns>
// <KiB>", platform/os/trace.h) are read from its stderr as they come.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace orvane::bench {

// The monotonic clock in nanoseconds: the clock of the programs' trace lines.
inline std::int64_t agoraNs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct LinhaRastro {
  std::string tipo;  // step, shown, action
  std::string nome;
  std::int64_t ns = 0;
  std::int64_t kib = 0;  // the program's resident memory then
};

class Processo {
 public:
  // `exe` started with the environment of this process less the variables
  // that would change the run, plus `extra` ("NAME=value").
  Processo(const std::filesystem::path& exe, const std::filesystem::path& home, const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      bool drop = false;
      for (const char* p : {"XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=", "XDG_DATA_HOME=", "QT_QPA_PLATFORM=",
                            "ORVANE_CREATE_DB=", "ORVANE_TRACE=", "DISPLAY="})
        drop = drop || v.rfind(p, 0) == 0;
      if (!drop) env.push_back(v);
    }
    env.push_back("ORVANE_TRACE=1");
    env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    env.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
    env.push_back("XDG_DATA_HOME=" + (home / "data").string());
    env.insert(env.end(), extra.begin(), extra.end());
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
    inicio_ = agoraNs();
    const int rc = ::posix_spawn(&pid_, arg0.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    fd_ = fds[0];
    if (rc != 0) {
      ::close(fd_);
      throw std::system_error(rc, std::generic_category(), "posix_spawn");
    }
  }
  ~Processo() {
    // Asked to end as a person's session would be (the program ends its loops
    // on SIGTERM); killed if it has not ended by the deadline.
    ::kill(pid_, SIGTERM);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) != pid_) {
      if (std::chrono::steady_clock::now() > limite) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(fd_);
  }
  Processo(const Processo&) = delete;
  Processo& operator=(const Processo&) = delete;

  pid_t pid() const { return pid_; }
  // The clock just before the process was started.
  std::int64_t inicio() const { return inicio_; }
  const std::vector<LinhaRastro>& rastro() const { return rastro_; }
  // Everything it wrote, for a message when it did not get where it should.
  const std::string& saida() const { return saida_; }

  // Reads until a trace line of that kind and name (any name when empty) comes
  // after the first `depois` lines; its index, or nothing by the deadline or
  // when the program ended.
  std::optional<std::size_t> esperar(const std::string& tipo, const std::string& nome, std::size_t depois = 0,
                                     std::chrono::seconds prazo = std::chrono::seconds(60)) {
    const auto limite = std::chrono::steady_clock::now() + prazo;
    for (;;) {
      for (std::size_t i = depois; i < rastro_.size(); ++i)
        if (rastro_[i].tipo == tipo && (nome.empty() || rastro_[i].nome == nome)) return i;
      depois = rastro_.size();
      if (std::chrono::steady_clock::now() > limite) return std::nullopt;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 200) <= 0) continue;
      char buf[4096];
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0) return std::nullopt;
      saida_.append(buf, static_cast<std::size_t>(n));
      pendente_.append(buf, static_cast<std::size_t>(n));
      for (std::size_t fim; (fim = pendente_.find('\n')) != std::string::npos;) {
        std::istringstream linha(pendente_.substr(0, fim));
        pendente_.erase(0, fim + 1);
        LinhaRastro l;
        if ((linha >> l.tipo >> l.nome >> l.ns) && (l.tipo == "step" || l.tipo == "shown" || l.tipo == "action")) {
          linha >> l.kib;
          rastro_.push_back(l);
        }
      }
    }
  }

  // The resident memory in KiB (VmRSS), 0 once the process is gone.
  std::int64_t residente() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string linha;
    while (std::getline(in, linha))
      if (linha.rfind("VmRSS:", 0) == 0) return std::stoll(linha.substr(6));
    return 0;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::int64_t inicio_ = 0;
  std::vector<LinhaRastro> rastro_;
  std::string saida_;
  std::string pendente_;
};

// The executable linked into a folder of its own with a home beside it; for
// the program, its connection file naming the embedded database `banco`.
inline std::filesystem::path prepararPasta(const std::filesystem::path& base, const std::string& nome,
                                           const std::filesystem::path& exe, const std::filesystem::path& banco) {
  namespace fs = std::filesystem;
  const fs::path dir = base / nome;
  fs::create_directories(dir / "config");
  fs::create_directories(dir / "runtime");
  fs::permissions(dir / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  const fs::path link = dir / exe.filename();
  std::error_code ec;
  fs::remove(link, ec);
  fs::create_hard_link(exe, link, ec);
  if (ec) fs::copy_file(exe, link, fs::copy_options::overwrite_existing);
  // Its pages as a start from the disk leaves them in the page cache, not as
  // the linker wrote them (which maps them by other sizes, and so changes the
  // resident memory of every start).
  const int fd = ::open(link.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
  }
  if (!banco.empty()) {
    std::ofstream out(dir / "orvane.ini", std::ios::binary);
    out << "Servidor\r\n127.0.0.1\r\nCaminho\r\n" << banco.string()
        << "\r\nProtocolo\r\nLocal\r\nUsuario\r\nSYSDBA\r\nSenha\r\n\r\n";
    for (int i = 0; i < 16; ++i) out << "\r\n";
  }
  return link;
}

}  // namespace orvane::bench
