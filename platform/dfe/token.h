#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dfe/certificate.h"

namespace orvane::core {
class Interaction;
}

namespace orvane::platform::dfe {

class SecretStore;

// One certificate found on a token (an A3 certificate on a USB token or smart card),
// with where it lies.
struct TokenCertificate {
  CertificateSummary certificate;
  std::filesystem::path module;  // the PKCS#11 module of the token
  std::string tokenLabel;
  std::string tokenSerial;
};

// Who gives the PIN of a token when its key is opened: the person, asked once per
// token for the whole run of the program, with a box beside the PIN to keep it in the
// secret store (unticked unless the person ticks it; without a secret store no box);
// a PIN kept there is used without asking. Without a person and without a kept PIN,
// opening a token that needs a PIN fails with a message.
struct TokenLogin {
  core::Interaction* person = nullptr;
  const SecretStore* secrets = nullptr;
};

// The certificates of the tokens plugged into this workstation, through their PKCS#11
// modules: those p11-kit registers (trust modules left out) and the ones the settings
// name. The private key never leaves the token: signing with a certificate opened here
// (an XML signature, the TLS handshake of a web service) is done by the token itself.
// Each module is loaded once per process and stays loaded; a token's login, too, lasts
// for the whole run.
class TokenStore {
 public:
  // The store over the modules p11-kit registers and `modules`, each once.
  explicit TokenStore(std::vector<std::filesystem::path> modules = {});
  // Only the given modules (no p11-kit list).
  static TokenStore ofModules(std::vector<std::filesystem::path> modules);

  // The modules p11-kit registers on this workstation, trust modules left out.
  static std::vector<std::filesystem::path> registeredModules();
  const std::vector<std::filesystem::path>& modules() const { return modules_; }

  // Every certificate of every token present, by module and slot. Throws DfeError
  // when a module cannot be loaded.
  std::vector<TokenCertificate> certificates() const;

  // The certificate with that serial number (hexadecimal; case, blanks, colons and
  // leading zeros do not count) on whichever token holds it, with its key on the
  // token, logged in as `login` says. Throws DfeError when no token holds it, when the
  // token refuses the PIN (its message, and how many tries are left when the module
  // reports it), when the token is locked or when no PIN is given.
  std::shared_ptr<const Certificate> open(std::string_view serialNumber, const TokenLogin& login) const;
  // The same, but nullptr when no token holds it.
  std::shared_ptr<const Certificate> find(std::string_view serialNumber, const TokenLogin& login) const;

  // The reference under which the PIN of the token with that serial number is kept
  // in the secret store.
  static std::string pinReference(std::string_view tokenSerial);

 private:
  struct Private {};
  TokenStore(Private, std::vector<std::filesystem::path> modules);
  std::vector<std::filesystem::path> modules_;
};

}  // namespace orvane::platform::dfe
