#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/dfe/errors.h"

namespace orvane::platform::dfe {

// Settings keep secrets (certificate password, NFC-e security code, the software
// house's security code) only as references; whoever owns the secret store resolves a
// reference into the secret when it is needed: SecretStore::resolver() reads the
// installation's secret store (secretstore.h); tests may install one over a map.
using SecretResolver = std::function<std::string(std::string_view reference)>;

// The secret behind `reference`, or an empty text for an empty reference. Throws
// DfeError when the reference is set but no resolver is installed.
std::string resolveSecret(const SecretResolver& resolver, std::string_view reference, std::string_view what);

}  // namespace orvane::platform::dfe
