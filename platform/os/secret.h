#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

// Per-user protection of stored secrets (the database password of the connection
// file and of its settings copy). A protected value is "ENC1:" followed by the
// base64 of a 12-byte nonce, the AES-256-GCM ciphertext and its 16-byte tag, under
// a random 32-byte key kept in <configDir()>/secret.key (mode 0600), created on
// first use and never replaced.
namespace orvane::platform::os {

inline constexpr std::string_view kSecretMarker = "ENC1:";

// A protected value that cannot be decoded or authenticated (other user's or other
// installation's key, damaged text), or a key file that cannot be made or read.
class SecretError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Protects `plain` (any bytes, usually UTF-8 text) under the user's key, creating
// the key when there is none. Throws SecretError when the key cannot be had.
std::string protectSecret(std::string_view plain);

// The plain text of a stored value. A value without the "ENC1:" marker is a plain
// value written by an older version and comes back unchanged. A marked value that
// does not decode and authenticate throws SecretError; never returns garbage. So
// does a protected value whose marker was damaged (one character changed, lost or
// added before the base64 of a protected text): it is never taken as a plain value.
std::string unprotectSecret(std::string_view stored);

// True when `stored` carries the marker of a protected value.
bool isProtectedSecret(std::string_view stored);

// The key file used by protectSecret and unprotectSecret.
std::string secretKeyPath();

// Secrets kept in the shared database (passwords of outside services, the
// certificate password) must be readable on every workstation of the
// installation: they are protected with the installation's key,
// <configDir()>/installation.key, created at the first start and copied by the
// administrator to each workstation. A protected value is "INST1:" + base64 of
// nonce, ciphertext and tag (AES-256-GCM).
inline constexpr std::string_view kInstallationSecretMarker = "INST1:";
std::string installationKeyPath();
// Creates the installation's key when its file is missing; one that exists is
// kept. The start that creates a new database makes it, so that it is there
// to copy before any secret is written.
void ensureInstallationKey();
bool isInstallationProtected(std::string_view stored);
std::string protectInstallationSecret(std::string_view plain);
// Reads "INST1:" values with the installation's key, "ENC1:" values with the
// user's key and anything else as the plain value of an older row.
std::string unprotectInstallationSecret(std::string_view stored);
// HMAC-SHA256 of `data` under the installation's key, as lower-case hex.
std::string installationHmac(std::string_view data);

}  // namespace orvane::platform::os
