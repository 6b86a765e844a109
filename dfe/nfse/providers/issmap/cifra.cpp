/*
 * Enciphers and deciphers ISSMap field values with OpenSSL's AES. Both directions share one
 * routine, which prepares the key, completes the data to whole blocks and runs the cipher; the
 * field function adds the code-page conversion before it and Base64 after it.
 */
#include "dfe/nfse/providers/issmap/cifra.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>

#include "core/text.h"
#include "platform/dfe/crypto.h"

namespace orvane::dfe::nfse {

namespace {

// Expects a length produced by ChaveCifraISSMap; whatever is neither 16 nor 24 is taken as a
// 32-byte key.
const EVP_CIPHER* cifraIssMap(std::size_t n) {
  return n == 16 ? EVP_aes_128_ecb() : n == 24 ? EVP_aes_192_ecb() : EVP_aes_256_ecb();
}

std::string aesIssMap(const std::string& chave, const std::string& dados, bool cifrar) {
  const std::string k = ChaveCifraISSMap(chave);
  std::string entrada = dados;
  // 20 bytes grow to 32, while 16 stay 16. Deciphering does not remove these zero bytes.
  if (entrada.size() % 16) entrada.append(16 - entrada.size() % 16, '\0');
  std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex(ctx.get(), cifraIssMap(k.size()), nullptr,
                                reinterpret_cast<const unsigned char*>(k.data()), nullptr, cifrar ? 1 : 0) != 1)
    throw std::runtime_error("Erro de criptografia");
  // The data is already in whole blocks. With OpenSSL's own padding left on, enciphering would
  // append another block and deciphering would expect one.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  std::string saida(entrada.size() + 16, '\0');
  int n = 0, f = 0;
  if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(saida.data()), &n,
                       reinterpret_cast<const unsigned char*>(entrada.data()), static_cast<int>(entrada.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(saida.data()) + n, &f) != 1)
    throw std::runtime_error("Erro de criptografia");
  saida.resize(static_cast<std::size_t>(n + f));
  return saida;
}

}  // namespace

std::string ChaveCifraISSMap(const std::string& chave) {
  std::string k = chave.substr(0, 32);
  // A 10-byte key is completed to 16 bytes, a 20-byte one to 24, and a 40-byte one was already cut
  // to 32.
  const std::size_t alvo = k.size() <= 16 ? 16 : k.size() <= 24 ? 24 : 32;
  k.append(alvo - k.size(), '\0');
  return k;
}

std::string CifrarBlocosISSMap(const std::string& chave, const std::string& dados) { return aesIssMap(chave, dados, true); }
std::string DecifrarBlocosISSMap(const std::string& chave, const std::string& dados) {
  return aesIssMap(chave, dados, false);
}

std::string CifrarCampoISSMap(const std::string& chaveAutoriz, const std::string& valor) {
  if (valor.empty()) return {};
  // Key and value are converted first, so an accented letter counts as one byte in both.
  return platform::dfe::base64Encode(CifrarBlocosISSMap(core::utf8ToCp1252(chaveAutoriz), core::utf8ToCp1252(valor)));
}

}  // namespace orvane::dfe::nfse
