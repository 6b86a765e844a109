/*
 * Carries out what the main window offers around a session: its title, the about box, the support
 * chat, remote support tools, the version check, the CEP search and configured web pages. Dialogs
 * go through the core::Interaction passed in. Support contact and page addresses come from
 * installation settings read by setting(), where an empty value means not configured and usually
 * leads to a message. servicosPrincipal() holds hooks shared by the whole process, which may be
 * left empty.
 */
#include "session/classe/principal.h"

#include <filesystem>

#include "session/classe/catalogo.h"
#include "session/classe/cep.h"
#include "session/classe/download.h"
#include "session/classe/sessao.h"
#include "session/classe/versao.h"
#include "session/classe/zvversao.h"
#include "session/orm/usuario.h"
#include "core/text.h"
#include "core/text_choice.h"
#include "persistence/model/instalacao.h"
#include "persistence/model/main.h"
#include "platform/os/system.h"

namespace orvane::app {

namespace fs = std::filesystem;

namespace {

std::string setting(const char* nome) { return core::trimBlanks(persistence::installationSetting(nome)); }

// True for the bytes that must be escaped, that is, anything except ASCII letters, digits and
// "-._~".
bool reservado(unsigned char c) {
  return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~');
}

// Works byte by byte, so a UTF-8 "ã" (C3 A3) becomes "%C3%A3" and a space "%20". The unsigned char
// keeps c >> 4 within 0 to 15 for bytes above 127.
std::string percentEncode(std::string_view s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (!reservado(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

ServicosPrincipal& servicosPrincipal() {
  static ServicosPrincipal s;
  return s;
}

// The first line with the name wins and the name ignores case. The cut is at the first "=", so
// "Database=a=b" gives "a=b". A missing name and an empty value both return an empty string.
std::string ParametroConexao(const std::string& params, std::string_view nome) {
  for (const std::string& linha : core::split(params, '\r')) {
    std::string t = core::trimControl(linha);
    std::size_t igual = t.find('=');
    if (igual == std::string::npos) continue;
    if (core::lowerAscii(core::trimBlanks(t.substr(0, igual))) == core::lowerAscii(std::string(nome)))
      return t.substr(igual + 1);
  }
  return {};
}

// Server "srv" and Database "loja" give "srv:loja"; with Protocol exactly "Local" the result is
// "loja".
std::string CaptionBanco(const std::string& params) {
  const std::string banco = ParametroConexao(params, "Database");
  if (ParametroConexao(params, "Protocol") == "Local") return banco;
  return ParametroConexao(params, "Server") + ":" + banco;
}

std::string CaptionPrincipal(const TSessao& sessao) {
  return sessao.empresa.nmempresa + " " + TControllerZVVersao::GetBuildInfo(4) + " - Banco: " +
         CaptionBanco(sessao.conexao.ParamsDireto());
}

bool EhAdministrador(const TUsuario& usuario) { return usuario.usulogin == "ADMINISTRADOR"; }

std::string ContatoSoftwareHouse() {
  std::string endereco = setting(kSettingEnderecoSoftwareHouse), fone = setting(kSettingTelefoneSuporte);
  if (!endereco.empty() && !fone.empty()) return endereco + " " + fone;
  // At least one part is empty here, so joining them needs no space.
  return endereco + fone;
}

// Updates the user's record for the company or inserts a new one when there is none.
void AdicionarSkinEmpresa(TUsuario& usuario, std::int64_t acdempresa, const std::string& adsskin) {
  if (TUsuarioEmpresa* r = usuario.usuarioempresa.RegistroEmpresa(acdempresa)) {
    r->dsskin = adsskin;
    r->Update();
    return;
  }
  TUsuarioEmpresa* r = usuario.usuarioempresa.New();
  r->cdusuario = usuario.cdusuario;
  r->cdempresa = acdempresa;
  r->dsskin = adsskin;
  try {
    r->Insert();
  } catch (...) {
    // Takes the unsaved record out of the list again, so memory does not show a skin the database
    // lacks. This relies on the new record being the last item.
    usuario.usuarioempresa.items.pop_back();
    throw;
  }
}

int QuantidadeAviso(const TSessao& sessao) {
  const auto& contar = servicosPrincipal().quantidadeAviso;
  // Without a registered counter there are no notices to show.
  return contar ? contar(sessao.empresa.cdempresa, sessao.usuario.cdusuario) : 0;
}

void MostrarSobre(core::Interaction& person, const std::string& titulo) {
  std::string texto = titulo + "\r" + TControllerZVVersao::GetBuildInfo(4);
  const std::string contato = ContatoSoftwareHouse();
  if (!contato.empty()) texto += "\rDesenvolvido " + contato;
  person.ask(core::MessageKind::Information, texto, core::ButtonOk, titulo);
}

// Cuts after n characters rather than n bytes, so no UTF-8 sequence is split: "São" with n = 2
// gives "Sã", which is 3 bytes.
std::string PrimeirosCaracteres(std::string_view texto, std::size_t n) {
  std::size_t i = 0, chars = 0;
  while (i < texto.size() && chars < n) {
    unsigned char c = static_cast<unsigned char>(texto[i]);
    // The top bits of the lead byte give the length: C3 >> 5 is 6, so two bytes. A byte that is no
    // valid lead counts as one character.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    i += len;
    ++chars;
  }
  // A sequence cut off at the end of the text can push i past the size.
  return std::string(texto.substr(0, std::min(i, texto.size())));
}

std::string EnderecoChat(std::string_view pagina, std::string_view identificacao, std::string_view site) {
  std::string s = core::replaceAll(std::string(site), "://", "%3A//");
  std::string url(pagina);
  // A page that already has a query, such as "chat?a=1", is continued with "&".
  url += url.find('?') == std::string::npos ? '?' : '&';
  url += "locale=pt-br&usuario=" + percentEncode(std::string(identificacao) + " ") + "&url=" + s + "&referrer=";
  return url;
}

void AbrirChatSuporte(TSessao& sessao, core::Interaction& person) {
  if (person.ask(core::MessageKind::Information, "Tem certeza que deseja abrir o chat do suporte?",
                 core::ButtonYes | core::ButtonNo) == core::ButtonNo)
    return;
  std::string nome = sessao.usuario.nmusuario;
  // The generic account name says nothing about who is asking, so the user types one; cancelling
  // leaves nome empty and ends the call below.
  if (core::lowerAscii(nome) == "administrador") {
    std::optional<std::string> dado =
        core::askTextFrom(person, "Nome do Usuário", "Informe o seu nome para o suporte", nome);
    nome = dado ? *dado : std::string();
  }
  if (nome.empty()) return;
  const std::string pagina = setting(kSettingPaginaChat);
  if (pagina.empty()) {
    person.inform("O endereço do chat do suporte não está configurado.");
    return;
  }
  const std::string id = PrimeirosCaracteres(nome, 15) + " - " + PrimeirosCaracteres(sessao.empresa.nmempresa, 17) +
                         " - " + sessao.empresa.nufone1 + " - " + TControllerZVVersao::GetBuildInfo(4);
  platform::os::openUrl(EnderecoChat(pagina, id, setting(kSettingSiteSoftwareHouse)));
}

// settingDownload is the name of the setting that holds the address, not the address itself.
void AbrirFerramentaRemota(const std::string& executavel, const std::string& settingDownload,
                           core::Interaction& person) {
  const fs::path arquivo = platform::os::executableDir() / executavel;
  if (fs::exists(arquivo)) {
    platform::os::openFile(arquivo);  // failures other than a missing file are not reported
    return;
  }
  if (!person.confirm("Arquivo não existe no seu computador.\rBaixar o arquivo?")) return;
  const std::string url = setting(settingDownload.c_str());
  if (url.empty() || !platform::os::openUrl(url))
    person.inform("O endereço de download do suporte remoto não está configurado.");
}

// Checks the web database host before asking for the version, because an empty version is reported
// as up to date. abrirRelease may be empty; then the version is announced without offering the
// change log.
void VerificarVersaoDisponivel(core::Interaction& person, const std::function<void()>& abrirRelease) {
  if (persistence::dtmmain().consiteSettings().host.empty()) {
    person.inform("O banco de dados web não está configurado: a versão disponível não pode ser consultada.\r"
                  "Para consultá-la, " +
                  persistence::comoConfigurarInstalacao(persistence::kSettingWebHost,
                                                        "o nome ou o endereço do servidor do banco de dados web") +
                  "\rA senha desse banco vai no ajuste " + std::string(persistence::kSettingWebPassword) + ".");
    return;
  }
  const std::string v = TControllerZVVersao::UltimaVersaoDisponivel();
  if (v.empty()) {
    person.ask(core::MessageKind::Confirmation, "Sua versão está atualizada.", core::ButtonOk);
    return;
  }
  if (!abrirRelease) {
    person.inform("A versão " + v + " está disponível.");
    return;
  }
  if (person.confirm("A versão " + v + " está disponível.\rDeseja visualizar log de alterações?")) abrirRelease();
}

void BuscarCepDialogo(core::Interaction& person) {
  std::optional<std::string> cep = person.askText("Buscar Cep", "Digite o número do cep", false);
  // Fewer than 8 characters end the search without a message: "1234567" is ignored, "12345678" and
  // "12345-678" go on. The blank test is separate because eight spaces would pass the length test.
  if (!cep || core::trimBlanks(*cep).empty() || core::utf8Length(*cep) <= 7) return;
  TCep busca;
  busca.cependereco().nucep = *cep;
  if (busca.BuscarCep()) busca.cependereco().ToString(person);
}

void AbrirPagina(const ActionEntry& acao, core::Interaction& person) {
  const std::string url = acao.setting.empty() ? std::string() : setting(acao.setting.c_str());
  // The order matters: openUrl is not reached with an empty address, and a failed opening shows
  // the same message as a missing setting.
  if (url.empty() || !platform::os::openUrl(url)) person.inform("O endereço desta página não está configurado.");
}

}  // namespace orvane::app
