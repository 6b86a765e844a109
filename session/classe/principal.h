#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/interaction.h"

namespace orvane::app {

class TSessao;
class TUsuario;
struct ActionEntry;

// What the main window uses of modules that register it once they exist; each
// is empty until then.
struct ServicosPrincipal {
  // The user's unread notices in the company (empty: no messages yet, 0).
  std::function<int(std::int64_t cdempresa, std::int32_t cdusuario)> quantidadeAviso;
  // Whether some product type of the company uses grade values.
  std::function<bool()> gradeValorAtivado;
};
ServicosPrincipal& servicosPrincipal();

// Installation settings of the software house and the remote-support tools
// (empty: not configured).
inline constexpr const char* kSettingEnderecoSoftwareHouse = "EnderecoSoftwareHouse";
inline constexpr const char* kSettingTelefoneSuporte = "TelefoneSuporte";
inline constexpr const char* kSettingPaginaChat = "PaginaChatSuporte";
inline constexpr const char* kSettingSiteSoftwareHouse = "SiteSoftwareHouse";
inline constexpr const char* kSettingDownloadAnyDesk = "EnderecoDownloadAnyDesk";
inline constexpr const char* kSettingDownloadHopToDesk = "EnderecoDownloadHopToDesk";

// The value of one "Name=value" line of a connection's parameter list (names
// compared without case); empty when the list has no such line.
std::string ParametroConexao(const std::string& params, std::string_view nome);
// What the caption shows of the database: "server:path" over a server, the file
// path alone for an embedded database (protocol Local).
std::string CaptionBanco(const std::string& params);
// The window caption: the company's name, the program's version, " - Banco: "
// and the database of the company connection.
std::string CaptionPrincipal(const TSessao& sessao);
// The parameter action is the administrator's only.
bool EhAdministrador(const TUsuario& usuario);
// The software house's address and telephone (status bar, about box).
std::string ContatoSoftwareHouse();

// The skin the user chose in a company: updated or added to `usuarioempresa`.
void AdicionarSkinEmpresa(TUsuario& usuario, std::int64_t acdempresa, const std::string& adsskin);

// The notices count, 0 until messages exist.
int QuantidadeAviso(const TSessao& sessao);

// The window's utility actions, through the person.
void MostrarSobre(core::Interaction& person, const std::string& titulo);
void AbrirChatSuporte(TSessao& sessao, core::Interaction& person);
// The remote-support tool `executavel` from the program's folder; when it is not
// there, its download address (the setting) on confirmation.
void AbrirFerramentaRemota(const std::string& executavel, const std::string& settingDownload,
                           core::Interaction& person);
// The newest version on the vendor's web database; `abrirRelease` (empty while
// the release dialog is not available) shows the log of changes.
void VerificarVersaoDisponivel(core::Interaction& person, const std::function<void()>& abrirRelease);
void BuscarCepDialogo(core::Interaction& person);
// A web-page action: the address of its setting in the browser.
void AbrirPagina(const ActionEntry& acao, core::Interaction& person);

// The chat page's address with the query that identifies the user: the text is
// percent-encoded so the address stays one address whatever the names hold.
std::string EnderecoChat(std::string_view pagina, std::string_view identificacao, std::string_view site);
// The first `n` characters of a UTF-8 text.
std::string PrimeirosCaracteres(std::string_view texto, std::size_t n);

}  // namespace orvane::app
