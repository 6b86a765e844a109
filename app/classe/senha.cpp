#include "app/classe/senha.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

#include "core/text.h"

namespace orvane::app {
namespace {

constexpr const char* kMarker = "$pbkdf2-sha256$";
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

std::string base64(const unsigned char* data, int n) {
  std::string out(4 * ((n + 2) / 3) + 1, '\0');
  int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, n);
  out.resize(static_cast<std::size_t>(len));
  return out;
}

bool unbase64(const std::string& text, std::vector<unsigned char>& out) {
  if (text.empty() || text.size() % 4) return false;
  out.assign(text.size() / 4 * 3, 0);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return false;
  std::size_t pad = 0;
  if (text.back() == '=') ++pad;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
  out.resize(static_cast<std::size_t>(n) - pad);
  return true;
}

std::vector<unsigned char> derive(const std::string& senha, const unsigned char* salt, std::size_t saltLen, int iterations,
                                  std::size_t outLen) {
  std::vector<unsigned char> out(outLen);
  if (PKCS5_PBKDF2_HMAC(senha.data(), static_cast<int>(senha.size()), salt, static_cast<int>(saltLen), iterations,
                        EVP_sha256(), static_cast<int>(outLen), out.data()) != 1)
    throw std::runtime_error("Falha ao calcular o resumo da senha.");
  return out;
}

}  // namespace

std::string TSenha::encriptarsenha(const std::string& senha) {
  unsigned char salt[kSaltBytes];
  if (RAND_bytes(salt, kSaltBytes) != 1) throw std::runtime_error("Falha ao gerar o sal da senha.");
  std::vector<unsigned char> hash = derive(senha, salt, kSaltBytes, kIterations, kHashBytes);
  return std::string(kMarker) + std::to_string(kIterations) + "$" + base64(salt, kSaltBytes) + "$" +
         base64(hash.data(), kHashBytes);
}

bool TSenha::ehHash(const std::string& armazenada) { return core::startsWith(core::trimBlanks(armazenada), kMarker); }

bool TSenha::confere(const std::string& senha, const std::string& armazenada) {
  std::string stored = core::trimBlanks(armazenada);
  if (!core::startsWith(stored, kMarker)) return false;  // older enciphered forms are checked by the login
  std::vector<std::string> parts = core::split(stored.substr(std::string(kMarker).size()), '$');
  if (parts.size() != 3) return false;
  int iterations;
  try {
    iterations = static_cast<int>(core::parseInt64(parts[0]));
  } catch (const std::invalid_argument&) {
    return false;
  }
  if (iterations < 1 || iterations > 10000000) return false;
  std::vector<unsigned char> salt, hash;
  if (!unbase64(parts[1], salt) || !unbase64(parts[2], hash) || hash.empty()) return false;
  std::vector<unsigned char> mine = derive(senha, salt.data(), salt.size(), iterations, hash.size());
  return CRYPTO_memcmp(mine.data(), hash.data(), hash.size()) == 0;
}

}  // namespace orvane::app
