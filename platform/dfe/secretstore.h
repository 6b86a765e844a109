#pragma once
#include <string>
#include <string_view>

#include "platform/dfe/secrets.h"

namespace orvane::platform::dfe {

// The secrets of the electronic documents (certificate passwords, the NFC-e security
// code, the software house's security code), kept under a reference name in the
// settings store of platform_os (scope "segredos", key "Software/Orvane/DFe"), each
// protected with the installation's key so every workstation that holds the key can
// read it. Settings hold the reference only; the secret never reaches a settings file
// or a log in clear.
class SecretStore {
 public:
  SecretStore();

  // Keeps `secret` under `reference` (letters, digits, '.', '_', ':' and '-'),
  // replacing what was kept there. Throws DfeError on a bad reference or when the
  // secret cannot be protected or written.
  void store(std::string_view reference, std::string_view secret) const;
  // The secret kept under `reference`. Throws DfeError naming `what` and the
  // reference when nothing is kept under it or the stored value cannot be read.
  std::string secret(std::string_view reference, std::string_view what = "o segredo") const;
  bool contains(std::string_view reference) const;
  void remove(std::string_view reference) const;

  // A resolver over this store, for the settings of the document components.
  static SecretResolver resolver();
};

}  // namespace orvane::platform::dfe
