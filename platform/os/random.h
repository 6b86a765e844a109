#pragma once
#include <cstddef>
#include <cstdint>

namespace orvane::platform::os {

// Bytes from the cryptographic generator (OpenSSL); raises when it fails.
void randomBytes(void* out, std::size_t n);
// A number from 0 to `maximo` (inclusive), uniform, from the cryptographic
// generator (rejection sampling, no modulo bias).
std::uint32_t randomUpTo(std::uint32_t maximo);

}  // namespace orvane::platform::os
