/*
 * Turns a password into a self-describing text and checks a typed password against such a text.
 * Both directions go through the same PBKDF2 derivation: creation feeds it a new random salt and
 * the current iteration count, while the check feeds it the salt, count and hash length read from
 * the stored text. Nothing is kept between calls.
 */
#include "session/classe/senha.h"

// The SHA-256 compression itself: PBKDF2's rounds on the library's digest
// objects cost three times as long as the rounds do.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <stdexcept>
#include <vector>

#include "core/text.h"

namespace orvane::app {
namespace {

constexpr const char* kMarker = "$pbkdf2-sha256$";
// The count is written into each stored text and read back from there, so a change here affects
// new hashes only and existing ones still verify.
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

std::string base64(const unsigned char* data, int n) {
  // `EVP_EncodeBlock` also writes a closing zero byte, hence the extra character. For the 16-byte
  // salt the buffer holds 4 * 6 + 1 = 25 characters, and the result is cut to the 24 that count.
  std::string out(4 * ((n + 2) / 3) + 1, '\0');
  int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, n);
  out.resize(static_cast<std::size_t>(len));
  return out;
}

bool unbase64(const std::string& text, std::vector<unsigned char>& out) {
  // Padded base64 comes in groups of four characters, so any other length, or an empty text, is
  // refused before decoding.
  if (text.empty() || text.size() % 4) return false;
  out.assign(text.size() / 4 * 3, 0);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return false;
  // `EVP_DecodeBlock` counts the padding as decoded zero bytes, so they are taken off by hand. A
  // 16-byte salt is 24 characters ending in "==": 18 bytes are reported, and 18 - 2 leaves 16.
  std::size_t pad = 0;
  if (text.back() == '=') ++pad;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
  out.resize(static_cast<std::size_t>(n) - pad);
  return true;
}

std::vector<unsigned char> derive(const std::string& senha, const unsigned char* salt, std::size_t saltLen, int iterations,
                                  std::size_t outLen) {
  return TSenha::pbkdf2Sha256(senha, salt, saltLen, iterations, outLen);
}

}  // namespace

std::vector<unsigned char> TSenha::pbkdf2Sha256(const std::string& senha, const unsigned char* sal,
                                                std::size_t tamanhoSal, int iteracoes, std::size_t tamanho) {
  // HMAC's key is the password, or its digest when longer than a block; the
  // inner and outer pads are hashed once and each round starts from their
  // states.
  unsigned char chave[SHA256_CBLOCK] = {};
  // A password of up to 64 bytes is copied as it is and the rest of the block stays zero; one of
  // 65 bytes is replaced by its 32-byte digest.
  if (senha.size() > SHA256_CBLOCK)
    SHA256(reinterpret_cast<const unsigned char*>(senha.data()), senha.size(), chave);
  else
    std::memcpy(chave, senha.data(), senha.size());
  unsigned char pad[SHA256_CBLOCK];
  SHA256_CTX interno, externo, c;
  for (int i = 0; i < SHA256_CBLOCK; ++i) pad[i] = chave[i] ^ 0x36;
  SHA256_Init(&interno);
  SHA256_Update(&interno, pad, sizeof pad);
  for (int i = 0; i < SHA256_CBLOCK; ++i) pad[i] = chave[i] ^ 0x5c;
  SHA256_Init(&externo);
  SHA256_Update(&externo, pad, sizeof pad);

  std::vector<unsigned char> saida(tamanho);
  unsigned char u[SHA256_DIGEST_LENGTH], t[SHA256_DIGEST_LENGTH];
  std::size_t feito = 0;
  // Each turn yields 32 bytes, with the block number, counted from 1, appended to the salt in
  // big-endian order. For `tamanho` 40 the first block gives 32 bytes and the second its first 8.
  for (std::uint32_t bloco = 1; feito < tamanho; ++bloco) {
    const unsigned char numero[4] = {static_cast<unsigned char>(bloco >> 24), static_cast<unsigned char>(bloco >> 16),
                                     static_cast<unsigned char>(bloco >> 8), static_cast<unsigned char>(bloco)};
    // Assigning the context copies the state reached after the pad, which spares hashing both pads
    // again in every round; `interno` and `externo` themselves must stay unchanged.
    c = interno;
    SHA256_Update(&c, sal, tamanhoSal);
    SHA256_Update(&c, numero, sizeof numero);
    SHA256_Final(u, &c);
    c = externo;
    SHA256_Update(&c, u, sizeof u);
    SHA256_Final(u, &c);
    std::memcpy(t, u, sizeof t);
    // The first round is done above, so the loop starts at 1, and with `iteracoes` 1 it does not
    // run. Each round hashes the previous `u`, and `t` gathers the XOR of them all.
    for (int r = 1; r < iteracoes; ++r) {
      c = interno;
      SHA256_Update(&c, u, sizeof u);
      SHA256_Final(u, &c);
      c = externo;
      SHA256_Update(&c, u, sizeof u);
      SHA256_Final(u, &c);
      for (std::size_t j = 0; j < sizeof t; ++j) t[j] ^= u[j];
    }
    const std::size_t n = std::min(sizeof t, tamanho - feito);
    std::memcpy(saida.data() + feito, t, n);
    feito += n;
  }
  // These buffers hold the password or values derived from it. `OPENSSL_cleanse` is used because
  // an ordinary memset just before the return may be optimized away.
  OPENSSL_cleanse(chave, sizeof chave);
  OPENSSL_cleanse(pad, sizeof pad);
  OPENSSL_cleanse(u, sizeof u);
  OPENSSL_cleanse(t, sizeof t);
  OPENSSL_cleanse(&interno, sizeof interno);
  OPENSSL_cleanse(&externo, sizeof externo);
  OPENSSL_cleanse(&c, sizeof c);
  return saida;
}

std::string TSenha::encriptarsenha(const std::string& senha) {
  unsigned char salt[kSaltBytes];
  // Without random bytes no hash is made; going on would use a salt that was never filled.
  if (RAND_bytes(salt, kSaltBytes) != 1) throw std::runtime_error("Falha ao gerar o sal da senha.");
  std::vector<unsigned char> hash = derive(senha, salt, kSaltBytes, kIterations, kHashBytes);
  return std::string(kMarker) + std::to_string(kIterations) + "$" + base64(salt, kSaltBytes) + "$" +
         base64(hash.data(), kHashBytes);
}

bool TSenha::ehHash(const std::string& armazenada) { return core::startsWith(core::trimBlanks(armazenada), kMarker); }

bool TSenha::confere(const std::string& senha, const std::string& armazenada) {
  std::string stored = core::trimBlanks(armazenada);
  if (!core::startsWith(stored, kMarker)) return false;  // older enciphered forms are checked by the login
  // '$' is not a base64 character, so it can only separate: after the marker there must be exactly
  // the count, the salt and the hash.
  std::vector<std::string> parts = core::split(stored.substr(std::string(kMarker).size()), '$');
  if (parts.size() != 3) return false;
  int iterations;
  try {
    iterations = static_cast<int>(core::parseInt64(parts[0]));
  } catch (const std::invalid_argument&) {
    return false;
  }
  // Limits the rounds, and so the time, that a stored text can ask for.
  if (iterations < 1 || iterations > 10000000) return false;
  std::vector<unsigned char> salt, hash;
  // An empty hash must be refused, because comparing zero bytes would report equality for any
  // password.
  if (!unbase64(parts[1], salt) || !unbase64(parts[2], hash) || hash.empty()) return false;
  std::vector<unsigned char> mine = derive(senha, salt.data(), salt.size(), iterations, hash.size());
  // The comparison takes the same time wherever the bytes differ. Both sides have the same length
  // because `mine` was derived with `hash.size()`.
  return CRYPTO_memcmp(mine.data(), hash.data(), hash.size()) == 0;
}

}  // namespace orvane::app
