#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace orvane::app {

// Stored passwords: a salted one-way hash (PBKDF2-HMAC-SHA256 with a fresh
// random salt), kept as one text "$pbkdf2-sha256$<iterations>$<salt>$<hash>"
// (base64). No operation turns a stored value back into the password.
class TSenha {
 public:
  static std::string encriptarsenha(const std::string& senha);
  // Whether the typed password matches the stored value (trimmed of blanks).
  static bool confere(const std::string& senha, const std::string& armazenada);
  // Whether a stored value is in the hash form.
  static bool ehHash(const std::string& armazenada);
  // PBKDF2 with HMAC-SHA256 (RFC 8018): `tamanho` bytes derived from the
  // password and the salt in `iteracoes` rounds.
  static std::vector<unsigned char> pbkdf2Sha256(const std::string& senha, const unsigned char* sal, std::size_t tamanhoSal,
                                                 int iteracoes, std::size_t tamanho);
};

}  // namespace orvane::app
