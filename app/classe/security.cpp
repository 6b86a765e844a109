#include "app/classe/security.h"

#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

#include "core/text.h"
#include "persistence/model/main.h"
#include "platform/os/secret.h"
#include "platform/os/settings.h"

namespace orvane::app {

namespace db = platform::db;

namespace {

std::string hexa(const unsigned char* p, std::size_t n) {
  static const char* d = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out += d[p[i] >> 4];
    out += d[p[i] & 15];
  }
  return out;
}

// The installation secret, created once.
std::string segredo() {
  platform::os::SettingsStore store(persistence::kInstallationScope);
  std::string stored = store.value(persistence::kInstallationKey, kSettingSegredoInstalacao);
  if (!stored.empty()) return platform::os::unprotectSecret(stored);
  unsigned char raw[32];
  if (RAND_bytes(raw, sizeof raw) != 1) throw std::runtime_error("Falha ao gerar o segredo da instalação.");
  std::string secret = hexa(raw, sizeof raw);
  store.setValue(persistence::kInstallationKey, kSettingSegredoInstalacao, platform::os::protectSecret(secret));
  return secret;
}

}  // namespace

std::string TControllerSecurity::NomeConta(const std::string& usulogin) {
  std::string c = usulogin;
  std::size_t dot = c.find('.');
  if (dot != std::string::npos) c.erase(dot, 1);
  return c;
}

std::string TControllerSecurity::SenhaConta(const std::string& usulogin) {
  const std::string key = segredo();
  unsigned char mac[32];
  unsigned int len = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(usulogin.data()), usulogin.size(), mac, &len))
    throw std::runtime_error("Falha ao calcular a senha do usuário no banco.");
  // 32 hexadecimal characters: within what the server's authentication takes.
  return hexa(mac, 16);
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
