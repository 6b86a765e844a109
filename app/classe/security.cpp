#include "app/classe/security.h"

#include <stdexcept>

#include "core/text.h"
#include "persistence/model/main.h"
#include "platform/os/secret.h"

namespace orvane::app {

namespace db = platform::db;

std::string TControllerSecurity::NomeConta(const std::string& usulogin) {
  std::string c = usulogin;
  std::size_t dot = c.find('.');
  if (dot != std::string::npos) c.erase(dot, 1);
  return c;
}

std::string TControllerSecurity::SenhaConta(const std::string& usulogin) {
  // The same on every workstation of the installation (its key); 32 hexadecimal
  // characters: within what the server's authentication takes.
  return platform::os::installationHmac(usulogin).substr(0, 32);
}

std::string TControllerSecurity::Identificador(const std::string& nome) {
  return "\"" + core::replaceAll(nome, "\"", "\"\"") + "\"";
}

bool TControllerSecurity::UsuarioExiste(db::Connection& con, const std::string& conta) {
  core::Value v = con.scalar("select count(*) from sec$users where sec$user_name = :n", {{"n", conta}});
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i > 0;
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i > 0;
  return false;
}

void TControllerSecurity::AdicionarUsuario(db::Connection& con, const std::string& conta, const std::string& senha) {
  con.execute("create user " + Identificador(conta) + " password " + core::quoteSql(senha) + " GRANT ADMIN ROLE");
}

void TControllerSecurity::ConcederAdmin(db::Connection& con, const std::string& conta) {
  con.execute("GRANT RDB$ADMIN TO " + Identificador(conta));
}

}  // namespace orvane::app
