// The program's run once its application object exists: the first start,
// the connection and login loop, the session and the main window.
#include "app/programa.h"

#include <clocale>
#include <memory>

#include "app/classe/conectar.h"
#include "session/classe/download.h"
#include "session/classe/erros.h"
#include "app/classe/inicio.h"
#include "session/classe/sessao.h"
#include "session/classe/versao.h"
#include "app/modulos.h"
#include "app/registro.h"
#include "app/view/aplicacao.h"
#include "session/view/dialogos.h"
#include "app/view/mainwindow.h"
#include "app/view/traducao.h"
#include "persistence/classe/conexaoclientserver.h"
#include "persistence/model/main.h"
#include "persistence/rotina/erro_banco.h"
#include "platform/db/connection.h"
#include "platform/widgets/guarda_formularios.h"
#include "platform/widgets/dialogs.h"
#include "platform/os/trace.h"

namespace orvane::app {

void prepararAplicacao(view::OrvaneApplication& aplicacao, platform::widgets::QtInteraction& pessoa) {
  std::setlocale(LC_NUMERIC, "C");
  aplicacao.setPerson(&pessoa);
  view::TTraducao::ChangeValues();
}

int executarPrograma(platform::widgets::QtInteraction& who) {
  platform::widgets::instalarGuardaDeFormularios();
  persistence::Tdtmmain dtm;
  persistence::setDtmmain(&dtm);
  struct ClearModule {
    ~ClearModule() { orvane::persistence::setDtmmain(nullptr); }
  } clearModule;

  // The first start on a local database: it is created, with the
  // administrator's password chosen now, in the same start. The file's password is deciphered
  // by the connection, once the login form is on the screen.
  {
    persistence::TConexaoClientServer conexao(app::kNomeConfiguracao);
    try {
      // Installed, the first start names the embedded database of the user's
      // data folder, which is offered for creation below.
      conexao.GravarPadraoLocalSeAusente();
      conexao.LerLocalizacao();
    } catch (const std::exception& e) {
      who.error(persistence::MensagemErro(e));
    }
    orvane::platform::db::ConnectionSettings settings = conexao.connectionSettings();
    switch (app::prepararBancoLocal(settings, who)) {
      case app::PreparoBanco::Recusado: return 0;
      case app::PreparoBanco::Falhou: return 1;
      case app::PreparoBanco::Existente:
      case app::PreparoBanco::Criado: break;
    }
  }

  app::TSessao session(dtm.confire, dtm.consite, app::kNomeConfiguracao, who);
  app::registerAllCodeLists(session);
  app::view::QtIdleTimer timer;
  session.setIdleTimer(&timer);
  app::view::QtTelasInicio telas(dtm, who);
  // The modules' registrations and the main window (less what depends on the
  // logged-in user and company) are made while the person types, once the
  // login form is filled: the form needs neither; after the login when it
  // came first.
  std::unique_ptr<app::view::Tfrmmain> window;
  bool janelaComSessao = true;
  auto prepararJanela = [&](bool comSessao) {
    if (window) return;
    app::registerAllForms();
    window = std::make_unique<app::view::Tfrmmain>(
        session, who, [&] { return app::EntrarNoSistema(session, dtm, who, telas); }, nullptr, comSessao);
    janelaComSessao = comSessao;
  };
  telas.enquantoDigita([&] { prepararJanela(false); });
  platform::os::traceStep("sessao");
  if (!app::ConectarSistema(session, dtm, who, telas)) return 0;

  app::VerificarAtualizacaoWeb(!dtm.consiteSettings().host.empty(), dtm.consite, session, who);
  session.LerDadosAposLogin();
  platform::os::traceStep("dados");
  app::InstalarTratadorErros();
  platform::os::traceStep("tratador");
  app::setTituloAplicacao("Orvane");
  QApplication::setApplicationDisplayName(QStringLiteral("Orvane"));

  prepararJanela(true);
  if (!janelaComSessao) window->aplicarSessao();
  telas.enquantoDigita({});
  platform::os::traceStep("janela");
  who.setParent(window.get());
  window->Mostrar();
  int rc = QApplication::exec();
  who.setParent(nullptr);
  return rc;
}


}  // namespace orvane::app
