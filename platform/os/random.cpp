#include "platform/os/random.h"

#include <openssl/rand.h>

#include <limits>
#include <stdexcept>

namespace orvane::platform::os {

void randomBytes(void* out, std::size_t n) {
  if (n == 0) return;
  if (RAND_bytes(static_cast<unsigned char*>(out), static_cast<int>(n)) != 1)
    throw std::runtime_error("Falha do gerador de números aleatórios.");
}

std::uint32_t randomUpTo(std::uint32_t maximo) {
  if (maximo == std::numeric_limits<std::uint32_t>::max()) {
    std::uint32_t v;
    randomBytes(&v, sizeof v);
    return v;
  }
  const std::uint64_t faixa = std::uint64_t{maximo} + 1;
  // The largest multiple of `faixa` that fits in 32 bits: draws at or above
  // it are taken again.
  const std::uint64_t limite = (std::uint64_t{1} << 32) / faixa * faixa;
  for (;;) {
    std::uint32_t v;
    randomBytes(&v, sizeof v);
    if (v < limite) return static_cast<std::uint32_t>(v % faixa);
  }
}

}  // namespace orvane::platform::os
