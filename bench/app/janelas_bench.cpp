// The start-up as a person meets it, on a virtual X display of its own (Xvfb,
// 1366x768, the xcb platform as on a desktop), in rounds that alternate a bare
// Qt dialog and the program (five by default; a number as argument gives
// another, and -v prints each round's trace too):
// - the dialog (bench_app_dialogo: a QApplication showing an empty QDialog):
//   from its start to the dialog shown and painted, and its resident memory;
// - the program on an existing embedded database: from its start to the login
//   window shown and painted; the password typed (xdotool) once the window is
//   filled; from "&Ok" to the main window shown and painted; from the
//   customer form's shortcut (Ctrl+Alt+C) to the form shown and painted; and
//   the resident memory at each of the three, read at rest (after 300 ms).
// The times come from the programs' trace (ORVANE_TRACE, the monotonic clock
// the benchmark reads before starting them), so typing adds nothing; the
// trace's steps are shown as times from the start. One untimed round of each
// comes first (the first start of the workstation writes its key and
// settings, and the first login types the user too).
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "session/classe/novobanco.h"
#include "bench/app/processo.h"
#include "bench/db/benchsupport.h"
#include "platform/db/connection.h"

namespace {

namespace fs = std::filesystem;
using orvane::bench::agoraNs;
using orvane::bench::Processo;

std::string display;

// A tool run to its end; what it wrote on stdout.
std::string executar(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string out;
  if (rc == 0) {
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  ::close(fds[0]);
  return out;
}

// The first visible window of the process whose title matches, waited for.
std::string janela(pid_t pid, const std::string& titulo) {
  std::string id = executar({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(pid), "--name",
                             titulo});
  return id.substr(0, id.find('\n'));
}

// Keys and text as the keyboard gives them (XTEST), to the window given the
// focus first: shortcuts reach only the active window.
void teclas(const std::string& w, const std::vector<std::string>& k) {
  executar({"xdotool", "windowfocus", "--sync", w});
  std::vector<std::string> a{"xdotool", "key"};
  a.insert(a.end(), k.begin(), k.end());
  executar(a);
}
void digitar(const std::string& w, const std::string& texto) {
  executar({"xdotool", "windowfocus", "--sync", w});
  executar({"xdotool", "type", "--delay", "5", texto});
}

// A virtual display of its own on the first free number, for the rounds.
class Tela {
 public:
  Tela() {
    int n = 90;
    while (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") || fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
      ++n;
    display = ":" + std::to_string(n);
    std::vector<std::string> args{"Xvfb", display, "-screen", "0", "1366x768x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    for (int i = 0; i < 100 && pid_ > 0 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::setenv("DISPLAY", display.c_str(), 1);
  }
  ~Tela() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  bool ok() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

struct Rodada {
  double dialogo = 0, dialogoMiB = 0;
  double login = 0, loginMiB = 0;
  double principal = 0, principalMiB = 0;
  double formulario = 0, formularioMiB = 0;
  std::string nomeFormulario;
  std::map<std::string, double> passos;  // the program's steps, from its start
  std::string rastro;                    // every trace line, from the start
};

double ms(std::int64_t de, std::int64_t ate) { return static_cast<double>(ate - de) / 1e6; }
double mib(std::int64_t kib) { return static_cast<double>(kib) / 1024.0; }
double emRepouso(const Processo& p) {
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return mib(p.residente());
}

// A round that did not get where it should: the message, thrown so that the
// processes of the round end as it unwinds.
[[noreturn]] void falhou(const std::string& onde, const Processo& p) {
  throw std::runtime_error(onde + "; the program wrote:\n" + p.saida());
}

void rodarDialogo(const fs::path& exe, Rodada& r) {
  Processo p(exe, exe.parent_path(), {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display});
  auto i = p.esperar("shown", "dialogo");
  if (!i) falhou("the dialog was not shown", p);
  r.dialogo = ms(p.inicio(), p.rastro()[*i].ns);
  r.dialogoMiB = emRepouso(p);
  for (const auto& l : p.rastro())
    if (l.tipo == "step") r.passos["dialogo." + l.nome] = ms(p.inicio(), l.ns);
}

void rodarPrograma(const fs::path& exe, const std::string& senha, bool primeira, Rodada& r) {
  Processo p(exe, exe.parent_path(), {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display});
  auto mostrada = p.esperar("shown", "frmLogin");
  if (!mostrada) falhou("no login window", p);
  r.login = ms(p.inicio(), p.rastro()[*mostrada].ns);
  // Typed once the form has the workstation's user and the companies.
  if (!p.esperar("step", "login-pronto")) falhou("the login window was not filled", p);
  r.loginMiB = emRepouso(p);
  const std::string w = janela(p.pid(), "^Login - ");
  if (primeira) {
    teclas(w, {"ctrl+a"});
    digitar(w, "ADMINISTRADOR");
    teclas(w, {"Tab"});
  }
  digitar(w, senha);
  const std::size_t antes = p.rastro().size();
  teclas(w, {"Return"});
  auto ok = p.esperar("step", "ok", antes);
  auto principal = p.esperar("shown", "frmmain", antes);
  if (!ok || !principal) falhou("no main window after the login", p);
  r.principal = ms(p.rastro()[*ok].ns, p.rastro()[*principal].ns);
  r.principalMiB = emRepouso(p);

  const std::size_t depois = p.rastro().size();
  teclas(janela(p.pid(), " - Banco: "), {"ctrl+alt+c"});
  auto acao = p.esperar("action", "", depois);
  auto form = acao ? p.esperar("shown", "", *acao) : std::nullopt;
  if (!form) falhou("no form after Ctrl+Alt+C", p);
  r.formulario = ms(p.rastro()[*acao].ns, p.rastro()[*form].ns);
  r.nomeFormulario = p.rastro()[*form].nome;
  r.formularioMiB = emRepouso(p);
  for (const auto& l : p.rastro()) {
    if (l.tipo == "step" && !r.passos.count(l.nome)) r.passos[l.nome] = ms(p.inicio(), l.ns);
    char buf[160];
    std::snprintf(buf, sizeof buf, " %s %s %.1f ms %.1f MiB;", l.tipo.c_str(), l.nome.c_str(), ms(p.inicio(), l.ns),
                  mib(l.kib));
    r.rastro += buf;
  }
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return 0;
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::string carga() {
  double l[3] = {0, 0, 0};
  ::getloadavg(l, 3);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", l[0]);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  // [rounds] [-v: each round's trace too]
  int rodadas = 5;
  bool detalhe = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "-v")
      detalhe = true;
    else
      rodadas = std::max(1, std::atoi(argv[i]));
  }
  for (const char* tool : {"Xvfb", "xdotool"})
    if (executar({"sh", "-c", std::string("command -v ") + tool}).empty()) {
      std::fprintf(stderr, "bench_app_janelas: %s is missing\n", tool);
      return 2;
    }
  Tela tela;
  if (!tela.ok()) {
    std::fprintf(stderr, "bench_app_janelas: Xvfb did not start\n");
    return 2;
  }
  try {
    orvane::bench::BenchFolder pasta("janelas");
    const fs::path banco = pasta.path() / "existente.fdb";
    const std::string senha = orvane::bench::randomPassword();
    orvane::app::criarBancoDados(orvane::bench::settingsFor(banco, false), senha);
    orvane::platform::db::shutdown();
    const fs::path programa = orvane::bench::prepararPasta(pasta.path(), "programa", ORVANE_PROGRAM, banco);
    const fs::path dialogo = orvane::bench::prepararPasta(pasta.path(), "dialogo", ORVANE_DIALOGO, {});

    const std::string cargaInicio = carga();
    Rodada nenhuma;
    rodarDialogo(dialogo, nenhuma);
    rodarPrograma(programa, senha, true, nenhuma);
    std::vector<Rodada> rs(static_cast<std::size_t>(rodadas));
    std::printf("%-6s %9s %9s | %9s %9s | %9s %9s | %9s %9s  %s\n", "round", "dialog", "MiB", "login", "MiB",
                "to main", "MiB", "form", "MiB", "load");
    for (int i = 0; i < rodadas; ++i) {
      Rodada& r = rs[static_cast<std::size_t>(i)];
      // Alternating which of the two goes first.
      if (i % 2 == 0) {
        rodarDialogo(dialogo, r);
        rodarPrograma(programa, senha, false, r);
      } else {
        rodarPrograma(programa, senha, false, r);
        rodarDialogo(dialogo, r);
      }
      std::printf("%-6d %6.1f ms %9.1f | %6.1f ms %9.1f | %6.1f ms %9.1f | %6.1f ms %9.1f  %s (%s)\n", i + 1,
                  r.dialogo, r.dialogoMiB, r.login, r.loginMiB, r.principal, r.principalMiB, r.formulario,
                  r.formularioMiB, carga().c_str(), r.nomeFormulario.c_str());
      if (detalhe) std::printf("      %s\n", r.rastro.c_str());
      std::fflush(stdout);
    }
    auto med = [&](double Rodada::*m) {
      std::vector<double> v;
      for (const Rodada& r : rs) v.push_back(r.*m);
      return mediana(v);
    };
    std::printf("%-6s %6.1f ms %9.1f | %6.1f ms %9.1f | %6.1f ms %9.1f | %6.1f ms %9.1f  load %s to %s\n", "median",
                med(&Rodada::dialogo), med(&Rodada::dialogoMiB), med(&Rodada::login), med(&Rodada::loginMiB),
                med(&Rodada::principal), med(&Rodada::principalMiB), med(&Rodada::formulario),
                med(&Rodada::formularioMiB), cargaInicio.c_str(), carga().c_str());
    std::printf("login window / dialog: %.2f\n", med(&Rodada::login) / med(&Rodada::dialogo));
    // The program's steps, from its start (medians), in the order they came.
    std::vector<std::pair<double, std::string>> passos;
    for (const auto& [nome, t] : rs.front().passos) {
      std::vector<double> v;
      for (const Rodada& r : rs)
        if (r.passos.count(nome)) v.push_back(r.passos.at(nome));
      passos.emplace_back(mediana(v), nome);
    }
    std::sort(passos.begin(), passos.end());
    std::printf("program steps from its start (median ms):");
    for (const auto& [t, nome] : passos) std::printf(" %s %.1f", nome.c_str(), t);
    std::printf("\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_app_janelas: %s\n", e.what());
    return 1;
  }
  return 0;
}
