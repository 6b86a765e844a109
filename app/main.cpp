// The program: connection settings, the database (created on the first start
// when it is a local one that does not exist yet), the session and the main window.
#include <QApplication>
#include <QMainWindow>

#include <clocale>
#include <cstdlib>

#include "app/classe/inicio.h"
#include "app/classe/sessao.h"
#include "app/registro.h"
#include "app/view/interacao.h"
#include "app/view/mainwindow.h"
#include "core/errors.h"
#include "persistence/classe/conexaoclientserver.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"

namespace {

// Record times are the civil time of the installation's zone (a setting), also
// for the embedded engine, which takes it from the process.
void setTimeZone() {
  std::string zone = orvane::persistence::installationSetting("FusoHorario");
  if (zone.empty()) zone = "America/Sao_Paulo";
  ::setenv("TZ", zone.c_str(), 1);
}

int run(orvane::app::view::QtInteraction& who) {
  namespace app = orvane::app;
  namespace persistence = orvane::persistence;
  persistence::Tdtmmain dtm;
  persistence::setDtmmain(&dtm);
  struct ClearModule {
    ~ClearModule() { orvane::persistence::setDtmmain(nullptr); }
  } clearModule;

  persistence::TConexaoClientServer conexao("orvane");
  try {
    conexao.LerArquivoINI();
  } catch (const persistence::ConnectionFileError& e) {
    who.error(e.what());
  }
  orvane::platform::db::ConnectionSettings settings = conexao.connectionSettings();
  settings.lockTimeoutSeconds = dtm.lockTimeoutSeconds();
  if (app::prepararBancoLocal(settings, who) == app::PreparoBanco::Recusado) return 0;
  try {
    dtm.confire.open(settings);
  } catch (const orvane::platform::db::DbError& e) {
    who.error(std::string("Não foi possível conectar ao banco de dados.\r") + e.what());
    return 1;
  }

  app::registerAllRecords();
  app::TSessao session(dtm.confire, dtm.consite, "orvane", who);
  session.Tabela.Ler("", false);
  session.empresa.CarregarEmpresa(
      persistence::TGetSQL::getInt("select first 1 cdempresa from empresa order by cdempresa"));

  auto window = app::view::createMainWindow();
  window->setWindowTitle(QStringLiteral("Orvane - ") + QString::fromStdString(session.empresa.nmempresa));
  who.setParent(window.get());
  window->show();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  setTimeZone();
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  orvane::app::view::QtInteraction who;
  int rc = 0;
  try {
    rc = run(who);
  } catch (const orvane::core::Abort&) {
    rc = 1;
  } catch (const std::exception& e) {
    who.error(e.what());
    rc = 1;
  }
  orvane::platform::db::shutdown();
  return rc;
}
