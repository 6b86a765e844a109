#pragma once
#include <string>
#include <string_view>

// Settings of the installation (the settings store in place of the registry),
// read where they are used. Each setting is declared once with its default:
// the value while the installation has not set it. A value the installation
// set is used as it is, an empty one included. Secrets may be stored
// protected ("ENC1:...") or plain.
namespace orvane::persistence {

inline constexpr std::string_view kInstallationScope = "machine";
inline constexpr std::string_view kInstallationKey = "Software/Orvane/Instalacao";

struct InstallationSetting {
  std::string_view name;
  std::string_view defaultValue;
  bool secret = false;
};

// The database server's default administrator password: the password of the
// connection settings when they hold none, and the value the connection dialog
// restores. An installation may set it to empty: then no password is sent.
extern const InstallationSetting kSenhaPadraoAdministrador;

// The value of a setting: the stored one when the installation set it, else
// its default. A secret that cannot be decoded throws platform::os::SecretError.
std::string installationSetting(const InstallationSetting& setting);

// The text of a setting without a default ("" when missing).
std::string installationSetting(std::string_view name, bool secret = false);

// Where the installation's settings are set, for the notice of a feature that
// is not configured: "na seção [Software/Orvane/Instalacao] do arquivo <file>".
std::string ondeConfigurarInstalacao();
// Who sets one of them, in the person's words: the system's administrator
// gives `valor` (what goes there, described) to the setting `nome`, as the
// manual's "Ajustes da instalação" tells; the person edits no file.
std::string comoConfigurarInstalacao(std::string_view nome, std::string_view valor);

// Host of the vendor's web database; empty = not configured.
inline constexpr std::string_view kSettingWebHost = "BancoWebServidor";
// Password of the web database account (a secret).
inline constexpr std::string_view kSettingWebPassword = "BancoWebSenha";
// Seconds a write waits for a locked row before failing.
inline constexpr std::string_view kSettingLockTimeout = "TempoEsperaBloqueio";
inline constexpr int kDefaultLockTimeoutSeconds = 10;

}  // namespace orvane::persistence
