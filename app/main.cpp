// The program: single-instance check, connection settings, the connection and
// login loop (with the version check and the update scripts), the session's
// data, the error handler and the main window.

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/classe/conectar.h"
#include "session/classe/download.h"
#include "session/classe/erros.h"
#include "app/classe/inicio.h"
#include "session/classe/sessao.h"
#include "session/classe/versao.h"
#include "app/modulos.h"
#include "app/programa.h"
#include "app/registro.h"
#include "app/view/aplicacao.h"
#include "session/view/dialogos.h"
#include "app/view/mainwindow.h"
#include "session/view/shown_report.h"
#include "app/view/traducao.h"
#include "core/errors.h"
#include "persistence/classe/conexaoclientserver.h"
#include "persistence/model/main.h"
#include "persistence/rotina/erro_banco.h"
#include "platform/db/connection.h"
#include "platform/os/instance.h"
#include "platform/os/signals.h"
#include "platform/os/system.h"
#include "platform/os/trace.h"
#include "platform/widgets/dialogs.h"

namespace {

namespace app = orvane::app;
namespace persistence = orvane::persistence;

// Record times are the civil time of the installation's zone (a setting), also
// for the embedded engine, which takes it from the process.
void setTimeZone() {
  std::string zone;
  try {
    zone = persistence::installationSetting("FusoHorario");
  } catch (const std::exception&) {
  }
  if (zone.empty()) zone = "America/Sao_Paulo";
  ::setenv("TZ", zone.c_str(), 1);
}

// The restart an update asked for, carried out once the database is closed.
struct Reinicio {
  std::filesystem::path programa;
  std::vector<std::string> argumentos;
};
std::optional<Reinicio> reinicioPendente;

}  // namespace

int main(int argc, char** argv) {
  orvane::platform::os::traceStep("main");
  // Before any thread exists: SIGTERM and SIGINT reach the event loop, never
  // the database engine's own handlers, which would shut the engine down and
  // leave the program running.
  orvane::platform::os::TerminationSignals::block();
  // Before the engine is loaded, which reads its folders once.
  app::PrepararMotorEmbutido();
  // The font configuration (some 4 ms of files read) loads beside the
  // connection to the display, ready when the login form measures its first
  // text.
  std::jthread fontes([] { FcInit(); });
  setTimeZone();
  app::view::OrvaneApplication application(argc, argv);
  application.encerrarPorSinais();
  orvane::platform::widgets::QtInteraction who;
  app::prepararAplicacao(application, who);
  app::view::reportWindowsShown();

  std::vector<std::string> argumentos(argv + (argc > 0 ? 1 : 0), argv + argc);
  orvane::platform::os::SingleInstanceGuard guarda;
  bool seguir = true;
  try {
    seguir = app::VerificarInstancia(argumentos, guarda, "orvane", who);
  } catch (const std::exception& e) {
    // Without a lock file the check cannot be made; the program still starts.
    app::AnotarLog(std::string("Verificação de instância única: ") + e.what());
  }
  if (!seguir) return 0;
  app::ApagarInstaladorAntigo(orvane::platform::os::executableDir());

  app::ganchosVersao().abrirDownload = [&who] { app::view::Tfrmdownload::AbrirDownload(who); };
  app::ganchosVersao().suporteRemoto = [&who] { app::AbrirSuporteRemoto(who); };
  app::ganchosVersao().reiniciar = [](const std::filesystem::path& p, const std::vector<std::string>& a) {
    reinicioPendente = Reinicio{p, a};
  };

  int rc = 0;
  try {
    rc = app::executarPrograma(who);
  } catch (const orvane::core::Abort&) {
    rc = 1;
  } catch (const std::exception& e) {
    // Nothing of the start may end it with a bare technical text.
    app::AnotarLog(std::string("O programa terminou: ") + e.what());
    who.error(persistence::MensagemErro(e));
    rc = 1;
  }
  orvane::platform::db::shutdown();

  if (reinicioPendente) {
    guarda.release();
    std::vector<std::string> args{reinicioPendente->programa.string()};
    args.insert(args.end(), reinicioPendente->argumentos.begin(), reinicioPendente->argumentos.end());
    std::vector<char*> cargs;
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    ::execv(reinicioPendente->programa.c_str(), cargs.data());
    who.error("Não foi possível reiniciar o programa: " + reinicioPendente->programa.string());
    return 1;
  }
  return rc;
}
