#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

// The dialogs of the connection and login loop. The program shows the Qt
// forms; a run without screens gives the typed values another way.
class TelasInicio {
 public:
  virtual ~TelasInicio() = default;
  // The login form: -1 when the person asked for the connection settings,
  // the chosen company's code, or 0 when the login was cancelled.
  virtual std::int64_t login(TSessao& sessao) = 0;
  // The connection-settings dialog: true when it closed with Ok (connected).
  virtual bool configurar(TSessao& sessao) = 0;
};

enum class Desfecho { Conectado, Parar, Repetir, Abortar };

// One attempt of the loop: connection (offering the settings), version check,
// parameter record, login, and the records of the login.
Desfecho TentarConectar(TSessao& sessao, persistence::Tdtmmain& dtm, core::Interaction& person, TelasInicio& telas);
// Attempts until one ends other than Repetir; true when a user logged in. On
// Parar and Abortar the company connection is closed; Abortar also asks the
// program to end.
bool ConectarSistema(TSessao& sessao, persistence::Tdtmmain& dtm, core::Interaction& person, TelasInicio& telas);
// A login from the main window (after a logoff): ConectarSistema, then the
// session's data and code lists read again, so a login into another company
// works with that company's lists.
bool EntrarNoSistema(TSessao& sessao, persistence::Tdtmmain& dtm, core::Interaction& person, TelasInicio& telas);

// After the login: the newest version on the vendor's web database, told to
// the user once per version. An unconfigured web database is skipped with a
// note in the log; its errors are noted and shown as a warning.
void VerificarAtualizacaoWeb(bool configurado, platform::db::WebConnection& consite, TSessao& sessao,
                             core::Interaction& person);

}  // namespace orvane::app
