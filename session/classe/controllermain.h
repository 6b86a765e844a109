#pragma once
#include <string>

#include "persistence/lista/comandosql.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::app {

// The main window's controller: the usage log of executed actions and the
// session side of the logoff.
class TControllerMain {
 public:
  // Restarts the idle timer and writes one `zvAction` row: company, user,
  // workstation, and the codes of the form name, the action name and the
  // program version (upper case names) from the session's registries. Errors
  // propagate: the action then does not run.
  static void LogSiteAction(const std::string& nmform, const std::string& nmaction);
  // The same row as a statement to write with others (the timer restarted and
  // the registries' rows added now).
  static persistence::SqlCommand ComandoLogSiteAction(const std::string& nmform, const std::string& nmaction);
  // Called when the main window is created; records nothing.
  static void LogCreateForm(const std::string& nmform);
  // Whether the action is one of the record-form actions (any case).
  static bool ignoraraction(const std::string& anmaction);
  // The lookup dataset of a table in the main data module.
  static platform::db::Query& abrir_tabela(const std::string& tabela, const std::string& codigo,
                                           const std::string& nmcampo, const std::string& cdsinal,
                                           const std::string& sufixo);
  // The session's part of the logoff: the user's login, password, name, code
  // and rights are cleared.
  static void EfeturarLogoffSessao();
};

}  // namespace orvane::app
