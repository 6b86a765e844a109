#pragma once
// Shared by the benchmark programs: a folder of their own for database files
// that the Firebird server can read and write, and the settings that reach a
// file embedded or through the server on 127.0.0.1.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "core/interaction.h"
#include "platform/db/connection.h"

namespace orvane::bench {

class BenchFolder {
 public:
  explicit BenchFolder(const std::string& name) {
    path_ = std::filesystem::temp_directory_path() / ("orvane-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
    std::filesystem::permissions(path_, std::filesystem::perms::all, std::filesystem::perm_options::replace);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A size of the bench from the environment (a month's documents, say), or
// `padrao` when the variable is unset or not a positive number.
inline int tamanhoDoAmbiente(const char* variavel, int padrao) {
  const char* v = std::getenv(variavel);
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : padrao;
}

// The process's resident memory now and its high-water mark since the last
// reset (VmRSS and VmHWM of /proc/self/status), in MiB; the reset writes 5 to
// /proc/self/clear_refs (Linux 4.0 on). A bench resets the mark before the run
// it measures, so the peak is the run's and not the making of its database.
inline double memoriaMiB(const char* campo) {
  std::ifstream in("/proc/self/status");
  std::string linha;
  const std::string nome = std::string(campo) + ":";
  while (std::getline(in, linha))
    if (linha.rfind(nome, 0) == 0) return std::atof(linha.c_str() + nome.size()) / 1024.0;
  return 0;
}
inline double memoriaAtualMiB() { return memoriaMiB("VmRSS"); }
inline double picoDeMemoriaMiB() { return memoriaMiB("VmHWM"); }
inline void zerarPicoDeMemoria() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The server's SYSDBA password, as the package's installation wrote it.
inline std::string serverPassword() {
  std::ifstream in("/etc/firebird/3.0/SYSDBA.password");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("ISC_PASSWORD=", 0) == 0) {
      std::string v = line.substr(13);
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
      return v;
    }
  }
  throw std::runtime_error("cannot read the Firebird server password from /etc/firebird/3.0/SYSDBA.password");
}

inline platform::db::ConnectionSettings settingsFor(const std::filesystem::path& file, bool server) {
  platform::db::ConnectionSettings s;
  s.user = "SYSDBA";
  s.embedded = !server;
  s.database = server ? "127.0.0.1:" + file.string() : file.string();
  if (server) s.password = serverPassword();
  return s;
}

// A new empty database in the folder, readable and writable by the server.
inline std::filesystem::path createDatabase(const BenchFolder& folder, const std::string& name) {
  std::filesystem::path file = folder.path() / (name + ".fdb");
  platform::db::Connection::createDatabase(settingsFor(file, false));
  using std::filesystem::perms;
  std::filesystem::permissions(file,
                               perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                                   perms::others_read | perms::others_write,
                               std::filesystem::perm_options::replace);
  return file;
}

// A person who is never asked anything.
class NobodyThere : public core::Interaction {
 public:
  core::Button ask(core::MessageKind, std::string_view, core::Buttons, std::string_view) override {
    return core::ButtonOk;
  }
  core::Button askWithDetails(core::MessageKind, std::string_view, std::string_view, core::Buttons,
                              std::string_view) override {
    return core::ButtonOk;
  }
  void showText(std::string_view, std::string_view) override {}
  std::optional<std::filesystem::path> chooseOpenFile(std::string_view, std::string_view) override { return {}; }
  std::optional<std::filesystem::path> chooseSaveFile(std::string_view, std::string_view, std::string_view) override {
    return {};
  }
  std::optional<std::filesystem::path> chooseFolder(std::string_view) override { return {}; }
  std::optional<std::string> askText(std::string_view, std::string_view, bool) override { return {}; }
  std::unique_ptr<core::Progress> startProgress(std::string_view, int) override {
    return std::make_unique<core::SilentProgress>();
  }
};

// A password nobody types, for the administrator of a bench database.
inline std::string randomPassword() {
  std::random_device rd;
  return "bench" + std::to_string(rd()) + std::to_string(rd());
}

// Runs the registered benchmarks between `setUp` (which makes their
// database) and `tearDown`; a failing set-up is printed and returns 1.
inline int runBenchmarks(int argc, char** argv, const std::function<void()>& setUp,
                         const std::function<void()>& tearDown) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int rc = 0;
  try {
    setUp();
    benchmark::RunSpecifiedBenchmarks();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    rc = 1;
  }
  tearDown();
  benchmark::Shutdown();
  platform::db::shutdown();
  return rc;
}

}  // namespace orvane::bench
