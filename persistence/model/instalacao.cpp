/*
 * Reads the installation's settings by name from a settings store opened at each call, falling
 * back to the default declared with the setting, and words the Portuguese notices on where and how
 * to set them.
 */
#include "persistence/model/instalacao.h"

#include "platform/os/secret.h"
#include "platform/os/settings.h"

namespace orvane::persistence {

const InstallationSetting kSenhaPadraoAdministrador{"SenhaPadraoAdministrador", "masterkey", true};

std::string installationSetting(const InstallationSetting& setting) {
  platform::os::SettingsStore store(kInstallationScope);
  // Presence is tested apart from the value, so a stored empty text is not mistaken for a missing
  // one. The default leaves here without passing through unprotectSecret, so it must be declared
  // in plain text.
  if (!store.contains(kInstallationKey, setting.name)) return std::string(setting.defaultValue);
  std::string v = store.value(kInstallationKey, setting.name);
  return setting.secret ? platform::os::unprotectSecret(v) : v;
}

std::string installationSetting(std::string_view name, bool secret) {
  return installationSetting(InstallationSetting{name, {}, secret});
}

std::string ondeConfigurarInstalacao() {
  return "na seção [" + std::string(kInstallationKey) + "] do arquivo " +
         platform::os::SettingsStore(kInstallationScope).path().string();
}

std::string comoConfigurarInstalacao(std::string_view nome, std::string_view valor) {
  return "peça ao administrador do sistema que informe " + std::string(valor) + " no ajuste " + std::string(nome) +
         " desta instalação (o manual diz onde, em \"Ajustes da instalação\").";
}

}  // namespace orvane::persistence
