/*
 * Fetches a secret through the caller's resolver; an empty reference yields an empty text even
 * when no resolver is set.
 */
#include "platform/dfe/secrets.h"

namespace orvane::platform::dfe {

std::string resolveSecret(const SecretResolver& resolver, std::string_view reference, std::string_view what) {
  if (reference.empty()) return {};
  if (!resolver)
    throw DfeError("Nenhum repositório de segredos configurado para obter " + std::string(what) + ".");
  return resolver(reference);
}

}  // namespace orvane::platform::dfe
