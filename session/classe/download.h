#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "core/interaction.h"

namespace orvane::app {

// Installation settings of the update download (empty: not configured).
inline constexpr const char* kSettingEnderecoAtualizacao = "EnderecoAtualizacao";
inline constexpr const char* kSettingChaveAtualizacao = "ChavePublicaAtualizacao";
inline constexpr const char* kSettingEnderecoSuporteRemoto = "EnderecoSuporteRemoto";
inline constexpr const char* kCaminhoInstalador = "/downloads/cli/Setup.exe";
inline constexpr const char* kNomeInstalador = "Setup.exe";

// The download of the newest installer: "Setup.exe" from the vendor's address
// (a setting; its path "/downloads/cli/Setup.exe") with its detached signature
// ("Setup.exe.sig", SHA-256 under the vendor's key, a PEM setting), both into
// the program's folder. The installer is kept only when the signature is the
// vendor's; otherwise it is deleted.
class UpdateDownload {
 public:
  enum class Estado { NaoConfigurado, Encerrado, Finalizado };

  UpdateDownload(std::string endereco, std::string chavePublicaPem, std::filesystem::path pasta);
  // From the installation settings, into the executable's folder.
  static UpdateDownload daInstalacao();

  // Transfers the installer and its signature. Encerrado: the transfer
  // stopped (the reason in erro()); nothing is left behind.
  // `progresso`, when given, hears the installer's bytes to download (0 while
  // unknown) and those received as they arrive.
  Estado baixar(const std::function<void(std::uint64_t total, std::uint64_t recebidos)>& progresso = {});
  const std::string& erro() const { return erro_; }

  // Whether `assinatura` is a valid signature of `arquivo` under the key.
  static bool assinaturaValida(const std::filesystem::path& arquivo, const std::filesystem::path& assinatura,
                               const std::string& chavePublicaPem);

  // After a complete transfer: asks whether to update now; Yes checks the
  // signature. A valid installer stays in the folder (running a Windows
  // installer is not done on this system: the person is told where it is);
  // an invalid one is deleted with its signature. True when it is valid.
  bool concluir(core::Interaction& person);

  std::filesystem::path instalador() const { return pasta_ / kNomeInstalador; }

 private:
  std::string endereco_;
  std::string chave_;
  std::filesystem::path pasta_;
  std::string erro_;
};

// Starts the remote-support tool from the program's folder; when it is not
// there, offers its download address (a setting).
void AbrirSuporteRemoto(core::Interaction& person);

}  // namespace orvane::app
