#pragma once
#include <string>
#include <string_view>

#include "platform/dfe/errors.h"

// Hashes and encodings the document formats need.
namespace orvane::platform::dfe {

// Raw digests (20, 32 and 64 bytes).
// MD5 (RFC 1321): only for the municipal logins that ask for it, never for signatures.
std::string md5(std::string_view data);
std::string sha1(std::string_view data);
std::string sha256(std::string_view data);
std::string sha512(std::string_view data);
// Standard Base64 (RFC 4648) with padding, one line.
std::string base64Encode(std::string_view data);
// Ignores whitespace; throws DfeError on any other character outside the alphabet.
std::string base64Decode(std::string_view text);
// Two hexadecimal digits per byte.
std::string hexUpper(std::string_view data);
std::string hexLower(std::string_view data);

}  // namespace orvane::platform::dfe
