/*
 * Keeps the company-database settings in a ten-line text file, turns them into connection
 * parameters and opens the main data module's connection with them. Labels sit on even indexes and
 * values on odd ones, so reading and writing depend on lines never shifting. Reading goes from
 * bytes to lines to fields, and then fills empty fields with defaults; saving reads the file
 * again, replaces the first ten lines and swaps the file in by rename. Connecting rereads the
 * file, so edited values must be saved before a connection is tried, and the dialog rules at the
 * end follow that order.
 */
#include "persistence/classe/conexaoclientserver.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "core/interaction.h"
#include "core/text.h"
#include "persistence/model/main.h"
#include "platform/os/secret.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"

namespace orvane::persistence {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRegistryKey = "Software/Orvane";
constexpr std::size_t kLines = 10;
constexpr std::size_t kNewFileExtraLines = 16;
// A connection file holds a few short lines; anything far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

// A file that is not a connection file (too large, or a value line holding
// control characters) is refused whole, naming the file and the line.
class DamagedConnectionFile : public ConnectionFileError {
 public:
  using ConnectionFileError::ConnectionFileError;
};

// Lines of a text: CR LF, LF or CR end a line; a final line break adds no line.
std::vector<std::string> splitLines(std::string_view text) {
  // Empty lines in the middle are kept, because values are found by index: "a\r\n\r\nb" gives "a",
  // "", "b".
  std::vector<std::string> lines;
  std::string cur;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(cur));
      cur.clear();
      // The LF of a CR LF pair is skipped here; otherwise each pair would add an empty line and
      // the server would no longer be at index 1.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(std::move(cur));
  return lines;
}

std::vector<std::string> readLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ConnectionFileError("Não pode ler o arquivo " + file.string() + ".");
  std::string bytes;
  char buf[4096];
  // The last block is usually shorter than the buffer, so read() fails on it although bytes
  // arrived; gcount() lets that block in.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    bytes.append(buf, static_cast<std::size_t>(in.gcount()));
    // Checked after each block, so an oversized file is given up at most 4096 bytes past the limit
    // instead of being loaded whole.
    if (bytes.size() > kMaxFileBytes)
      throw DamagedConnectionFile("O arquivo de conexão " + file.string() +
                                  " está danificado: é grande demais para um arquivo de conexão.");
  }
  // Reaching the end also sets the stream's fail state, so only bad() tells a real read error from
  // a normal finish.
  if (in.bad()) throw ConnectionFileError("Não pode ler o arquivo " + file.string() + ".");
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  return splitLines(core::decodeLegacyText(bytes));
}

// The last line gets its CR LF too, so splitLines gives back the same number of lines: ten empty
// strings become ten line breaks and ten lines again.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) {
    text += l;
    text += "\r\n";
  }
  return text;
}

// A value fits one line: line breaks inside it are dropped.
std::string oneLine(std::string v) {
  // A break left inside a value would push every later value to another index at the next read.
  std::erase_if(v, [](char c) { return c == '\r' || c == '\n'; });
  return v;
}

// Replaces the file in one step (a temporary file beside it, then a rename),
// so a failure never leaves half a file.
void writeFile(const fs::path& file, const std::string& text, const char* failure) {
  // The temporary name carries the process number, so two running programs do not write the same
  // one, and it stays in the target's folder, which keeps the rename within one file system.
  fs::path tmp = file;
  tmp += ".tmp" + std::to_string(::getpid());
  std::error_code ec;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so a write that fails late is seen by the test
    // below, before the old file is replaced.
    out.close();
    if (!out) {
      fs::remove(tmp, ec);
      throw ConnectionFileError(failure + file.string() + ".");
    }
  }
  fs::rename(tmp, file, ec);
  if (ec) {
    fs::remove(tmp, ec);
    throw ConnectionFileError(failure + file.string() + ".");
  }
}

std::string lineAt(const std::vector<std::string>& lines, std::size_t i) {
  return i < lines.size() ? lines[i] : std::string();
}

// The value lines (server, path, protocol, account, password) hold printable
// text; a control character inside one means the file is damaged.
void checkValueLines(const std::vector<std::string>& lines, const fs::path& file) {
  for (std::size_t i : {1u, 3u, 5u, 7u, 9u}) {
    const std::string v = core::trimControl(lineAt(lines, i));
    for (char c : v)
      if (static_cast<unsigned char>(c) < 32 || c == '\x7f')
        throw DamagedConnectionFile("O arquivo de conexão " + file.string() + " está danificado: a linha " +
                                    std::to_string(i + 1) + " contém caracteres de controle.");
  }
}

// Compared in lower case on both sides, so a default with capitals is still recognised.
bool sameDefaultPassword(std::string_view senha) noexcept {
  try {
    return core::lowerAscii(senha) == core::lowerAscii(TConexaoClientServer::SenhaPadrao());
  } catch (...) {
    return false;  // a setting that cannot be read: nothing counts as the default
  }
}

void writeRegistryCopy(const TConexaoClientServer& c, const std::string& protectedPassword) noexcept {
  try {
    platform::os::SettingsStore(kInstallationScope)
        .setValues(kRegistryKey, {{"Servidor", c.Servidor()},
                                  {"Caminho", c.Caminho()},
                                  {"Usuario", c.usuario()},
                                  {"Senha", protectedPassword}});
  } catch (...) {
    // The copy is never read; a store that cannot be written is left alone.
  }
}

}  // namespace

// A folder given by the caller also holds the default database and is never marked as the user's,
// so GravarPadraoLocalSeAusente writes nothing for it.
TConexaoClientServer::TConexaoClientServer(const std::string& chave_, fs::path folder)
    : TConexaoClientServer(chave_, folder.empty() ? localPadrao(platform::os::executableDir())
                                                  : LocalConexao{folder, folder / "orvane.fdb", false}) {}

TConexaoClientServer::TConexaoClientServer(const std::string& chave_, LocalConexao local) : local_(std::move(local)) {
  Fchave = (local_.pasta / (chave_ + ".ini")).string();
}

LocalConexao TConexaoClientServer::localPadrao(const fs::path& programa) {
  if (platform::os::isWritableFolder(programa)) return {programa, programa / "orvane.fdb", false};
  return {platform::os::configDir(), platform::os::dataDir() / "orvane.fdb", true};
}

bool TConexaoClientServer::GravarPadraoLocalSeAusente() {
  // An existing file is left untouched, even an empty or damaged one.
  if (!local_.doUsuario || ArquivoExiste()) return false;
  std::error_code ec;
  fs::create_directories(local_.pasta, ec);
  if (ec) throw ConnectionFileError("Não pode criar a pasta " + local_.pasta.string() + ".");
  FServidor = "127.0.0.1";
  FCaminho = local_.banco.string();
  FProtocolo = kProtocoloLocal;
  Fusuario = "SYSDBA";
  Fsenha.clear();
  GravarINI();
  return true;
}

std::string TConexaoClientServer::SenhaPadrao() { return installationSetting(kSenhaPadraoAdministrador); }

std::string TConexaoClientServer::Protocolo() const {
  // Only a blank protocol is replaced; any other text comes back as it was read, including one
  // that embedded() treats as a server.
  return core::trimBlanks(FProtocolo).empty() ? std::string(kProtocoloTcpIp) : FProtocolo;
}

bool TConexaoClientServer::embedded() const {
  return core::equalsIgnoreCase(core::trimBlanks(FProtocolo), kProtocoloLocal);
}

bool TConexaoClientServer::ArquivoExiste() const {
  std::error_code ec;
  // The error-code form does not throw: a path that cannot be examined, or a folder of that name,
  // counts as no file.
  return fs::is_regular_file(Fchave, ec);
}

// All value lines are checked before the first field is assigned, so a damaged file leaves the
// fields as they were. The password is not touched; the lines are returned so that LerArquivoINI
// can take it from index 9.
std::vector<std::string> TConexaoClientServer::lerLinhasDeLocalizacao() {
  if (!ArquivoExiste()) return {};
  std::vector<std::string> lines = readLines(Fchave);
  checkValueLines(lines, Fchave);
  FServidor = core::trimControl(lineAt(lines, 1));
  FCaminho = core::trimControl(lineAt(lines, 3));
  FProtocolo = core::trimControl(lineAt(lines, 5));
  Fusuario = core::trimControl(lineAt(lines, 7));
  return lines;
}

void TConexaoClientServer::LerArquivoINI() {
  if (ArquivoExiste()) {
    const std::vector<std::string> lines = lerLinhasDeLocalizacao();
    const std::string stored = lineAt(lines, 9);
    try {
      Fsenha = platform::os::unprotectSecret(stored);
    } catch (const platform::os::SecretError&) {
      // The other values stay usable (the dialog shows them); the password is
      // left empty rather than replaced by the default.
      Fsenha.clear();
      // The throw below skips ConfigurarPadraoSeVazio, so the other defaults are filled in first.
      defaultsExceptPassword();
      throw ConnectionFileError("Não foi possível decifrar a senha gravada no arquivo de conexão " + Fchave +
                                ". Informe a senha novamente na configuração da conexão.");
    }
  }
  ConfigurarPadraoSeVazio();
}

void TConexaoClientServer::LerLocalizacao() {
  lerLinhasDeLocalizacao();
  defaultsExceptPassword();
}

// The protocol is left empty on purpose of the callers: Protocolo() and embedded() already read
// blank as TCP/IP, and GravarINI needs the blank to know that the file's own line should stay.
void TConexaoClientServer::defaultsExceptPassword() {
  if (FServidor.empty()) FServidor = "127.0.0.1";
  if (FCaminho.empty()) FCaminho = local_.banco.string();
  if (Fusuario.empty()) Fusuario = "SYSDBA";
}

void TConexaoClientServer::ConfigurarPadraoSeVazio() {
  defaultsExceptPassword();
  if (Fsenha.empty()) Fsenha = SenhaPadrao();
}

// Truncates whatever is there, so GravarINI calls it only after finding no file. A count of 0
// gives an empty file.
void TConexaoClientServer::CriarArquivo(const fs::path& file, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\r\n";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) throw ConnectionFileError("Não pode criar o arquivo " + file.string() + ".");
}

void TConexaoClientServer::GravarINI() {
  // Protect first: when the key cannot be had, nothing is written.
  const std::string protectedPassword = platform::os::protectSecret(Fsenha);
  // readLines throws for a missing file, so the ten empty lines must exist before the read below.
  if (!ArquivoExiste()) CriarArquivo(Fchave, static_cast<int>(kLines));
  std::vector<std::string> lines;
  try {
    // Only the oversized case is caught; a file that cannot be read still throws, so its contents
    // are not replaced unseen. Control characters are not checked here, as the value lines are
    // overwritten anyway.
    lines = readLines(Fchave);
  } catch (const DamagedConnectionFile&) {
    // Saving the settings the person typed replaces a damaged file with a new one.
    lines.clear();
  }
  if (lines.size() < kLines) lines.resize(kLines);
  // The value in memory wins, then the file's, then TCP/IP: with memory blank and "Local" in the
  // file, "Local" stays. This must run after the resize, which guarantees index 5, and before that
  // line is overwritten.
  std::string protocol = core::trimBlanks(FProtocolo);
  if (protocol.empty()) protocol = core::trimBlanks(lines[5]);
  if (protocol.empty()) protocol = kProtocoloTcpIp;
  lines[0] = "Servidor";
  lines[1] = oneLine(FServidor);
  lines[2] = "Caminho";
  lines[3] = oneLine(FCaminho);
  lines[4] = "Protocolo";
  lines[5] = oneLine(protocol);
  lines[6] = "Usuario";
  lines[7] = oneLine(Fusuario);
  lines[8] = "Senha";
  lines[9] = protectedPassword;
  // New, short and discarded files all have exactly ten lines by now and grow to 26; a file with
  // 11 or more keeps its own tail.
  if (lines.size() == kLines) lines.resize(kLines + kNewFileExtraLines);
  writeFile(Fchave, joinLines(lines), "Não pode gravar o arquivo ");
  // Memory takes the protocol actually stored, so embedded() and connectionSettings() agree with
  // the file after a save.
  FProtocolo = lines[5];
  writeRegistryCopy(*this, protectedPassword);
}

void TConexaoClientServer::GravarRegistry() const {
  std::string protectedPassword;
  try {
    protectedPassword = platform::os::protectSecret(Fsenha);
  } catch (...) {
    return;  // never a plain password in the copy
  }
  writeRegistryCopy(*this, protectedPassword);
}

std::string TConexaoClientServer::Params() {
  LerArquivoINI();
  return ParamsDireto();
}

std::string TConexaoClientServer::ParamsDireto() const {
  std::string p;
  p += "Server=" + FServidor + "\r";
  p += std::string("Protocol=") + (embedded() ? "Local" : "TCPIP") + "\r";
  p += "Database=" + FCaminho + "\r";
  p += "RoleName=RDB$ADMIN\r";
  p += "User_Name=" + Fusuario + "\r";
  p += "Password=" + Fsenha + "\r";
  p += "DriverID=FB\r";
  return p;
}

platform::db::ConnectionSettings TConexaoClientServer::connectionSettings() const {
  platform::db::ConnectionSettings s;
  s.embedded = embedded();
  s.database = s.embedded ? FCaminho : FServidor + ":" + FCaminho;
  s.user = Fusuario;
  s.password = Fsenha;
  s.role = "RDB$ADMIN";
  if (s.embedded) s.cachePages = kPaginasCacheLocal;
  return s;
}

bool TConexaoClientServer::ConectarBancoDados() {
  if (!hasDtmmain()) {
    FMotivoFalha = "O módulo de dados principal não foi criado.";
    return false;
  }
  return ConectarBancoDados(dtmmain());
}

bool TConexaoClientServer::ConectarBancoDados(Tdtmmain& module) {
  FMotivoFalha.clear();
  try {
    // When the file exists its values replace those in memory, so setters called without GravarINI
    // have no effect on this connection.
    LerArquivoINI();
    platform::db::ConnectionSettings s = connectionSettings();
    s.lockTimeoutSeconds = module.lockTimeoutSeconds();
    module.confire.open(s);
    if (module.confire.isOpen()) return true;
    // Covers an open() that returns without an exception and still leaves the connection closed,
    // so a false result always has a reason.
    FMotivoFalha = "A conexão com o banco de dados não foi aberta.";
  } catch (const std::exception& e) {
    FMotivoFalha = e.what();
  } catch (...) {
    FMotivoFalha = "Erro desconhecido ao abrir o banco de dados.";
  }
  return false;
}

// ---------------------------------------------------------------- dialog rules

ConnectionEdits ConnectionDialogRules::initialValues(TConexaoClientServer& conexao, std::string* problem) {
  if (!conexao.ArquivoExiste()) return {{}, {}, {}, {}, std::string(kProtocoloTcpIp)};
  try {
    conexao.LerArquivoINI();
  } catch (const std::exception& e) {
    // The error does not end the call: whatever was read before it, with the defaults applied,
    // still fills the edits below.
    if (problem) *problem = e.what();
  }
  return {conexao.Servidor(), conexao.Caminho(), conexao.usuario(), conexao.senha(),
          std::string(conexao.embedded() ? kProtocoloLocal : kProtocoloTcpIp)};
}

// An empty account is marked too, while "sysdba" is not.
bool ConnectionDialogRules::accountMarked(std::string_view usuario) { return core::upperAscii(usuario) != "SYSDBA"; }

// When the default password setting cannot be read, every password is marked.
bool ConnectionDialogRules::passwordMarked(std::string_view senha) { return !sameDefaultPassword(senha); }

bool ConnectionDialogRules::restoreDefaultVisible(std::string_view usuario, std::string_view senha) {
  return accountMarked(usuario) || passwordMarked(senha);
}

ConnectionEdits ConnectionDialogRules::restoreDefault(ConnectionEdits edits) {
  edits.usuario = "SYSDBA";
  edits.senha = TConexaoClientServer::SenhaPadrao();
  return edits;
}

ConnectionDialogRules::OkResult ConnectionDialogRules::ok(TConexaoClientServer& conexao, const ConnectionEdits& edits,
                                                          Tdtmmain& module, core::Interaction& person) {
  conexao.setServidor(edits.servidor);
  conexao.setCaminho(edits.caminho);
  conexao.setusuario(edits.usuario);
  conexao.setsenha(edits.senha);
  // An empty choice keeps the protocol the settings object already has.
  if (!edits.protocolo.empty()) conexao.setProtocolo(edits.protocolo);
  // Must come before connecting, which reads the file again. If saving throws, no connection is
  // tried and the question is not asked.
  conexao.GravarINI();
  if (conexao.ConectarBancoDados(module)) return OkResult::Connected;
  if (person.confirm(kPerguntaSuporteRemoto, conexao.MotivoFalha())) return OkResult::RemoteSupport;
  return OkResult::NotConnected;
}

}  // namespace orvane::persistence
