#pragma once
// The ISSMap field cipher: AES (FIPS-197) in ECB mode under the issuer's authorization
// key, the key in the single-byte code page completed with zero bytes to 16, 24 or 32
// bytes (cut at 32). A value is enciphered block after block, its last partial block
// completed with zero bytes (a value of whole blocks gets no extra one), and written as
// Base64; an empty value stays empty.
#include <string>

namespace orvane::dfe::nfse {

// The key as the cipher uses it (16, 24 or 32 bytes).
std::string ChaveCifraISSMap(const std::string& chave);
// The raw cipher of `dados` (zero-completed to whole blocks) under the prepared key.
std::string CifrarBlocosISSMap(const std::string& chave, const std::string& dados);
std::string DecifrarBlocosISSMap(const std::string& chave, const std::string& dados);
// A field value (UTF-8) enciphered as the layout writes it.
std::string CifrarCampoISSMap(const std::string& chaveAutoriz, const std::string& valor);

}  // namespace orvane::dfe::nfse
