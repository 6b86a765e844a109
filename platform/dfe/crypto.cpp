/*
 * Wraps OpenSSL digests and provides the hexadecimal and Base64 forms of binary text. The digest
 * functions share one helper and return raw bytes, so a caller wanting printable text passes the
 * result on to an encoder. No state is kept between calls.
 */
#include "platform/dfe/crypto.h"

#include <openssl/evp.h>

#include "platform/dfe/errors.h"

namespace orvane::platform::dfe {
namespace {

// The result may hold zero bytes, so the string is built from the length OpenSSL reports and not
// from a terminator.
std::string digest(const EVP_MD* md, std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (!EVP_Digest(data.data(), data.size(), out, &len, md, nullptr)) throw DfeError("Falha ao calcular o resumo (hash).");
  return std::string(reinterpret_cast<const char*>(out), len);
}

std::string hex(std::string_view data, const char* digits) {
  std::string s;
  s.reserve(data.size() * 2);
  // The unsigned type matters: a byte above 127 as a signed char would give a negative index.
  for (unsigned char c : data) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string md5(std::string_view data) { return digest(EVP_md5(), data); }
std::string sha1(std::string_view data) { return digest(EVP_sha1(), data); }
std::string sha256(std::string_view data) { return digest(EVP_sha256(), data); }
std::string sha512(std::string_view data) { return digest(EVP_sha512(), data); }

std::string base64Encode(std::string_view data) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  std::size_t i = 0;
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(data[k]); };
  // Written as i + 2 < size because size - 2 would wrap around for an empty or one-byte input.
  for (; i + 2 < data.size(); i += 3) {
    unsigned v = (b(i) << 16) | (b(i + 1) << 8) | b(i + 2);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One byte left: "M" (77) splits into 19 and 16, giving "TQ==".
  if (i + 1 == data.size()) {
    unsigned v = b(i) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == data.size()) {
    unsigned v = (b(i) << 16) | (b(i + 1) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::string base64Decode(std::string_view text) {
  std::string out;
  unsigned acc = 0;
  int bits = 0;
  int pad = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else if (c == '=') { ++pad; continue; }
    else if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
    else throw DfeError("Texto Base64 inválido.");
    // Once a '=' was seen only more '=' or whitespace may follow, so two padded texts joined
    // together are refused.
    if (pad) throw DfeError("Texto Base64 inválido.");
    // Old high bits fall off the unsigned accumulator harmlessly; only its low `bits` bits are
    // still waiting. In "TWFu" the second letter brings 12 bits: "M" goes out and 4 stay.
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  return out;
}

std::string hexUpper(std::string_view data) { return hex(data, "0123456789ABCDEF"); }
std::string hexLower(std::string_view data) { return hex(data, "0123456789abcdef"); }

}  // namespace orvane::platform::dfe
