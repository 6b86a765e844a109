// The members of the general routines that use the session, the person or the
// operating system.
#include <filesystem>
#include <mutex>
#include <system_error>

#include "session/rotina/rotinas.h"
#include "core/folder_choice.h"
#include "core/interaction.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/os/instance.h"
#include "platform/os/system.h"

namespace orvane::app {

namespace {

// A local static is built at its first use, so the pump can be set from any start-up code,
// whatever the order. `setMessagePump` writes it and `Delay` reads it.
std::function<void()>& pump() {
  static std::function<void()> p;
  return p;
}

// Without a session there is nobody to tell, so the text is dropped; this lets the desktop lookup
// run before a session exists.
void inform(const std::string& text) {
  if (persistence::hasSession()) persistence::session().interaction().inform(text);
}

// The folder dialog, opening at `start` when given.
std::string chooseFolder(const std::string& start) {
  auto chosen = core::chooseFolderFrom(persistence::session().interaction(), {}, start);
  return chosen ? chosen->string() : std::string();
}

}  // namespace

std::string TXRotinas::SelecionarDiretorio(const std::string& path) { return chooseFolder(path); }

// An empty path starts from the export folder. If neither that folder nor the desktop exists,
// `start` ends up empty and the dialog opens without a starting folder.
std::string TXRotinas::SelecionarDiretorioAntigo(const std::string& path) {
  std::string start = path.empty() ? PastaExportacaoExcel() : path;
  std::error_code ec;
  if (!start.empty() && !std::filesystem::is_directory(start, ec)) {
    // A folder that is gone: the dialog opens at the desktop instead.
    persistence::session().interaction().inform("Diretório " + start + " não encontrado.");
    start = PastaAreaDeTrabalho();
  }
  return chooseFolder(start);
}

std::string TXRotinas::GetDiretorioTemporario() { return (platform::os::executableDir() / "temp").string() + "/"; }

// An empty function takes the pump out again, since `Delay` tests it before the call.
void TXRotinas::setMessagePump(std::function<void()> p) { pump() = std::move(p); }

// The pump runs before the time is tested, so even a delay of 0 gives it one turn. A slow pump
// lengthens the wait: with 10 ms asked and a pump that takes 25 ms, the return comes after about
// 25 ms.
void TXRotinas::Delay(std::int64_t dwMilliseconds) {
  const std::uint64_t start = platform::os::tickCountMs();
  for (;;) {
    if (pump()) pump()();
    if (static_cast<std::int64_t>(platform::os::tickCountMs() - start) >= dwMilliseconds) return;
    platform::os::sleepMs(1);
  }
}

// The guard is static, so a lock once acquired stays with the process after the call returns. From
// then on a further call answers true without trying again, whatever title it passes. The mutex
// keeps two threads from testing and acquiring at once.
bool InstanciaEmExecucao(std::string_view titulo) {
  static std::mutex m;
  static platform::os::SingleInstanceGuard guard;
  std::lock_guard lock(m);
  if (guard.held()) return true;
  try {
    return !guard.acquire(titulo);
  } catch (const std::system_error&) {
    return false;  // no lock folder: the check cannot tell, so the program starts
  }
}

bool VerificarInstanciaUnica(core::Interaction& person, std::string_view titulo) {
  if (!InstanciaEmExecucao(titulo)) return true;
  core::Button b = person.ask(core::MessageKind::Confirmation,
                              "Já existe uma instância desta aplicação em execução.\rDeseja abrir outra instância?",
                              core::ButtonYes | core::ButtonNo);
  // Only the No button stops the start; any other result lets the program go on.
  return b != core::ButtonNo;
}

std::string NomeComputador() { return platform::os::computerName(); }

std::string NomeUsuarioWindows() {
  std::string u = platform::os::userName();
  return u.empty() ? "GUEST" : u;
}

std::string PastaExportacaoExcel() {
  // The order matters: `session()` is used only after `hasSession()`, and the column is looked up
  // first because a database may not have it. An empty value falls through to the desktop.
  if (persistence::hasSession() && persistence::TInterbase::ExisteCampoNaTabela("empresa", "dspathexportarexcel")) {
    std::string p = persistence::XRegistro::StrdoCodigo("empresa", "dspathexportarexcel",
                                                        persistence::session().cdempresa());
    if (!p.empty()) return p;
  }
  return PastaAreaDeTrabalho();
}

// The result is empty, after a message, when there is no desktop folder, so callers must cope with
// an empty path.
std::string PastaAreaDeTrabalho() {
  std::error_code ec;
  std::filesystem::path d = platform::os::desktopDir();
  if (d.empty() || !std::filesystem::is_directory(d, ec)) {
    inform("Diretório não Encontrado");
    return {};
  }
  return d.string();
}

}  // namespace orvane::app
