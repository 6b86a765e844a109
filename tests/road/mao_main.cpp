// The main of the hand roads: the program's own application object and
// person, as its main makes them; offscreen under CTest.
#include <QByteArray>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/classe/inicio.h"
#include "app/programa.h"
#include "app/view/aplicacao.h"
#include "platform/db/connection.h"
#include "platform/os/signals.h"
#include "platform/os/system.h"
#include "platform/widgets/dialogs.h"
#include "tests/road/robo.h"
#include "tests/support/testkit.h"

namespace orvane::roadtest {
platform::widgets::QtInteraction* pessoaDoPrograma = nullptr;

// (Here, not in robo.cpp: the person loaded into the installed program reaches
// none of the program's functions.)
void configuracaoDoMes(bool novo) {
  const std::filesystem::path pasta = testkit::testDir() / "configuracao-do-mes";
  std::error_code ec;
  if (novo) std::filesystem::remove_all(pasta, ec);
  std::filesystem::create_directories(pasta);
  platform::os::setConfigDir(pasta);
}
}

int main(int argc, char** argv) {
  // As the program does: SIGTERM (a time-out of the test run) reaches the event
  // loop, not the database engine's handlers.
  orvane::platform::os::TerminationSignals::block();
  // As the program does, before the engine is loaded: the user's own lock and
  // temporary folders of the embedded engine.
  orvane::app::PrepararMotorEmbutido();
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Offscreen, the screen of a laptop: 1366 by 768.
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
    const std::filesystem::path tela = orvane::testkit::testDir() / "tela-1366x768.json";
    std::ofstream(tela) << R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1366, "height": 768, )"
                           R"("logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(tela.string()));
  }
  // The person answers the first start, as nobody presets it on a new machine.
  ::unsetenv("ORVANE_ADMIN_PASSWORD");
  ::unsetenv("ORVANE_CREATE_DB");
  int rc = 0;
  {
    orvane::app::view::OrvaneApplication aplicacao(argc, argv);
    aplicacao.encerrarPorSinais();
    orvane::platform::widgets::QtInteraction pessoa;
    orvane::app::prepararAplicacao(aplicacao, pessoa);
    orvane::roadtest::pessoaDoPrograma = &pessoa;
    rc = RUN_ALL_TESTS();
  }
  orvane::platform::db::shutdown();
  return rc;
}
