/*
 * Keeps named secrets under one scope and key of the settings store, protected before they are
 * written and unprotected when read back. Each operation checks the reference name first and then
 * opens its own SettingsStore, so the class holds no state and two instances work on the same
 * entries. store() and secret() turn failures of the layers below into DfeError.
 */
#include "platform/dfe/secretstore.h"

#include "platform/os/secret.h"
#include "platform/os/settings.h"

namespace orvane::platform::dfe {

namespace {

constexpr std::string_view kScope = "segredos";
constexpr std::string_view kKey = "Software/Orvane/DFe";

// The whole name must fit: 1 to 100 bytes, ASCII only. "cert.senha:1" passes, while "senha nova"
// (a space) or an accented letter is refused.
void checkReference(std::string_view reference) {
  bool ok = !reference.empty() && reference.size() <= 100;
  for (char c : reference) {
    bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                   c == '_' || c == ':' || c == '-';
    if (!allowed) ok = false;
  }
  if (!ok) throw DfeError("Referência de segredo inválida: use letras, dígitos, '.', '_', ':' ou '-'.");
}

}  // namespace

SecretStore::SecretStore() = default;

void SecretStore::store(std::string_view reference, std::string_view secret) const {
  checkReference(reference);
  try {
    os::SettingsStore(kScope).setValue(kKey, reference, os::protectInstallationSecret(secret));
  } catch (const std::exception& e) {
    throw DfeError("Não foi possível guardar o segredo \"" + std::string(reference) + "\": " + e.what());
  }
}

std::string SecretStore::secret(std::string_view reference, std::string_view what) const {
  checkReference(reference);
  std::string stored;
  try {
    stored = os::SettingsStore(kScope).value(kKey, reference);
  } catch (const std::exception& e) {
    throw DfeError("Não foi possível ler o repositório de segredos: " + std::string(e.what()));
  }
  // An empty value read back is treated as nothing kept under the reference.
  if (stored.empty())
    throw DfeError("O repositório de segredos não guarda " + std::string(what) + " (referência \"" +
                   std::string(reference) + "\").");
  // A value kept in clear by hand is not a protected secret: refused, not used.
  if (!os::isInstallationProtected(stored) && !os::isProtectedSecret(stored))
    throw DfeError("O segredo \"" + std::string(reference) + "\" não está protegido no repositório de segredos.");
  try {
    return os::unprotectInstallationSecret(stored);
  } catch (const os::SecretError& e) {
    throw DfeError("Não foi possível ler " + std::string(what) + " do repositório de segredos: " + e.what());
  }
}

// A failure of the settings store passes through as thrown here, without the DfeError that store()
// and secret() make of it.
bool SecretStore::contains(std::string_view reference) const {
  checkReference(reference);
  return os::SettingsStore(kScope).contains(kKey, reference);
}

void SecretStore::remove(std::string_view reference) const {
  checkReference(reference);
  os::SettingsStore(kScope).remove(kKey, reference);
}

// The lambda captures nothing and builds a store for each call, so the resolver does not depend on
// the lifetime of another object.
SecretResolver SecretStore::resolver() {
  return [](std::string_view reference) { return SecretStore().secret(reference, "o segredo"); };
}

}  // namespace orvane::platform::dfe
