#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "core/datetime.h"
#include "core/interaction.h"
#include "platform/db/connection.h"

namespace orvane::persistence {

class TTabelaList;

// What the persistence core needs of the logged-in session: the company
// database connection, the person, the company, user and workstation codes, the
// table catalogue and the database server's clock. The application's session
// implements it; tests install their own.
class SessionContext {
 public:
  virtual ~SessionContext() = default;

  // The company database (`confire`).
  virtual platform::db::Connection& confire() = 0;
  virtual core::Interaction& interaction() = 0;
  // `cdempresa` of the session company (E), its CNPJ as stored.
  virtual std::int64_t cdempresa() const = 0;
  virtual std::string nucnpjEmpresa() const = 0;
  // `cdusuario` of the logged-in user (U) and `cdcomputador` of this workstation (C).
  virtual std::int32_t cdusuario() const = 0;
  virtual std::int32_t cdcomputador() const = 0;
  // The table catalogue read at login.
  virtual const TTabelaList& tabelas() const = 0;
  // The database server's current timestamp, one query per call.
  virtual core::DateTime serverTimestamp() = 0;

  // True the first time the notice `aviso` is asked for in this session, false
  // afterwards: what the person needs to hear once (a lookup that is not
  // configured), not at every field it concerns. The logoff forgets them.
  bool primeiraVez(std::string_view aviso) { return avisos_.emplace(aviso).second; }
  void esquecerAvisos() { avisos_.clear(); }

 private:
  std::set<std::string, std::less<>> avisos_;
};

// The process-wide session. `session()` throws when none is installed.
SessionContext& session();
bool hasSession();
void setSession(SessionContext* context);
// The caption the session's column catalogue (`campo`) gives a column of its
// own: the short display name, else the display name; empty when it gives none.
std::string legendaDoCampo(std::string_view coluna);

}  // namespace orvane::persistence
