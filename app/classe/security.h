#pragma once
#include <string>

#include "platform/db/connection.h"

namespace orvane::app {

// The database-server accounts of users (Firebird server only: the embedded
// engine has no security service).
class TControllerSecurity {
 public:
  // The account name of a login: the login with its first "." removed.
  static std::string NomeConta(const std::string& usulogin);
  // The account's password: HMAC-SHA256 of the login under the installation's
  // secret (made on first use, kept protected in the installation settings).
  static std::string SenhaConta(const std::string& usulogin);
  // Whether the server has the account (read through `con`, which must be
  // attached to that server with administrator rights).
  static bool UsuarioExiste(platform::db::Connection& con, const std::string& conta);
  // Creates the account with its password and the administrator role; the
  // name is quoted as an identifier.
  static void AdicionarUsuario(platform::db::Connection& con, const std::string& conta, const std::string& senha);
  // Grants the database's administrator role to the account.
  static void ConcederAdmin(platform::db::Connection& con, const std::string& conta);
  // The name as a quoted SQL identifier ("NAME", inner quotes doubled).
  static std::string Identificador(const std::string& nome);
};


}  // namespace orvane::app
