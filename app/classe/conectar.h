#pragma once
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/classe/login.h"
#include "core/interaction.h"

namespace orvane::platform::db {
class WebConnection;
}
namespace orvane::platform::os {
class SingleInstanceGuard;
}
namespace orvane::persistence {
class Tdtmmain;
}

namespace orvane::app {

class TSessao;
class TVersao;
class TelasInicio;
enum class Desfecho { Conectado, Parar, Repetir, Abortar };

inline constexpr const char* kNomeConfiguracao = "orvane";
inline constexpr std::string_view kPerguntaInstancia =
    "Já existe uma instância desta aplicação em execução.\rDeseja abrir outra instância?";
inline constexpr std::string_view kPerguntaCorrigirConexao =
    "As informações de configuração de conexão não estão corretas.\rVocê gostaria de corrigir as informações agora?";

// The single-instance check of the start-up: unless the first argument is
// exactly "n", the guard named after the program is taken; when another
// process holds it, the question is asked. False: the run ends (No).
bool VerificarInstancia(const std::vector<std::string>& argumentos, platform::os::SingleInstanceGuard& guarda,
                        const std::string& nome, core::Interaction& person);

// Deletes the installer a downloaded update left in the program's folder.
void ApagarInstaladorAntigo(const std::filesystem::path& pasta);

// What one attempt does before the login form can take a login: the
// connection, the version check, the parameter record, the form's data and
// the session's code lists, in this order. `fundo` does what needs nobody, and
// may run on a thread of its own while the form is on the screen; `concluir`,
// on the person's thread after it, does what may need the person and what
// `fundo` left undone. Nothing that reads the company tables runs before the
// version check has passed: `fundo` reads them only when the database's
// version is the executable's.
class PreparoLogin {
 public:
  PreparoLogin(TSessao& sessao, persistence::Tdtmmain& dtm, core::Interaction& person, TelasInicio& telas,
               TVersao& versao);

  // Connects, and when the versions agree reads the parameter record, the
  // form's data and the session's code lists. Asks nothing and throws nothing:
  // what fails is left to `concluir`.
  void fundo() noexcept;
  // The rest, on the person's thread: a connection that did not open offers
  // the settings, then the version check and whatever `fundo` left. The
  // outcome that ends the attempt (stored in desfecho()), or nothing when the
  // login goes on.
  std::optional<Desfecho> concluir();
  // Both, one after the other on this thread.
  std::optional<Desfecho> executar();

  bool concluido() const { return concluido_; }
  const std::optional<Desfecho>& desfecho() const { return desfecho_; }
  // The login form's data, when `fundo` read them.
  const std::optional<DadosLogin>& dados() const { return dados_; }

 private:
  TSessao& sessao_;
  persistence::Tdtmmain& dtm_;
  core::Interaction& person_;
  TelasInicio& telas_;
  TVersao& versao_;
  bool conectado_ = false;
  bool versaoConfere_ = false;
  bool parametroLido_ = false;
  bool concluido_ = false;
  std::optional<DadosLogin> dados_;
  std::optional<Desfecho> desfecho_;
};

// The dialogs of the connection and login loop. The program shows the Qt
// forms; a run without screens gives the typed values another way.
class TelasInicio {
 public:
  virtual ~TelasInicio() = default;
  // The login form with the attempt's preparation: the same results as
  // `login`, 0 when the preparation ended the attempt. The program shows the
  // form at once and prepares while the person types; by default the
  // preparation runs first and then `login`.
  virtual std::int64_t entrar(TSessao& sessao, PreparoLogin& preparo);
  // The login form: -1 when the person asked for the connection settings,
  // the chosen company's code, or 0 when the login was cancelled.
  virtual std::int64_t login(TSessao& sessao) = 0;
  // The connection-settings dialog: true when it closed with Ok (connected).
  virtual bool configurar(TSessao& sessao) = 0;
};

// One attempt of the loop: connection (offering the settings), version check,
// parameter record, login (the form on the screen while the others run, see
// PreparoLogin), and the records of the login.
Desfecho TentarConectar(TSessao& sessao, persistence::Tdtmmain& dtm, core::Interaction& person, TelasInicio& telas);
// Attempts until one ends other than Repetir; true when a user logged in. On
// Parar and Abortar the company connection is closed; Abortar also asks the
// program to end.
bool ConectarSistema(TSessao& sessao, persistence::Tdtmmain& dtm, core::Interaction& person, TelasInicio& telas);
// A login from the main window (after a logoff): ConectarSistema, then the
// session's data and code lists read again (those the login read while its
// form was open are not read twice), so a login into another company works
// with that company's lists.
bool EntrarNoSistema(TSessao& sessao, persistence::Tdtmmain& dtm, core::Interaction& person, TelasInicio& telas);

// After the login: the newest version on the vendor's web database, told to
// the user once per version. An unconfigured web database is skipped with a
// note in the log; its errors are noted and shown as a warning.
void VerificarAtualizacaoWeb(bool configurado, platform::db::WebConnection& consite, TSessao& sessao,
                             core::Interaction& person);

}  // namespace orvane::app
