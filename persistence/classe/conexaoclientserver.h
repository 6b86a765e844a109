#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>
#include <string_view>
#include <utility>

#include "platform/db/connection.h"

namespace orvane::core {
class Interaction;
}

namespace orvane::persistence {

class Tdtmmain;

// A connection file that cannot be read, created or written, or whose stored
// password cannot be decoded (protected by another user or installation, or damaged).
class ConnectionFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the connection file and the embedded database are when nobody names
// them: beside the program while its folder can be written (the build tree, a
// folder the user unpacked), else in the user's own folders (an installed
// program): the file in the configuration folder, the database in the data
// folder.
struct LocalConexao {
  std::filesystem::path pasta;  // the connection file's folder
  std::filesystem::path banco;  // the embedded database the defaults name
  bool doUsuario = false;       // the user's folders: the program's folder cannot be written
};

// The company-database connection settings kept on the workstation: a text
// file (UTF-8, CR LF, one value a line) beside the executable, or in the user's
// configuration folder when the executable's folder cannot be written:
//
//   0 Servidor   1 <server>
//   2 Caminho    3 <database path>
//   4 Protocolo  5 "TCP/IP" (server) or "Local" (embedded engine)
//   6 Usuario    7 <account>
//   8 Senha      9 <password, protected "ENC1:...">
//   10 and beyond kept as they are; a new file gets 16 empty lines there.
//
// "Local" opens the path in-process and does not use the server; anything else
// reaches the server named on line 1. A password without the protection marker
// (older files) is read as it is and written protected on the next save. A file
// that is not valid UTF-8 is read as Windows-1252. A copy of the values, the
// password protected, goes to the settings store (key "Software/Orvane"); it is
// never read back.
class TConexaoClientServer {
 public:
  // The file is `chave_` + ".ini" in `folder`; when empty, where localPadrao
  // of the executable's folder says.
  explicit TConexaoClientServer(const std::string& chave_, std::filesystem::path folder = {});
  TConexaoClientServer(const std::string& chave_, LocalConexao local);

  // The program folder `programa` when it can be written (the database
  // <programa>/orvane.fdb), else the user's configuration folder
  // (${XDG_CONFIG_HOME:-~/.config}/orvane) and the database
  // ${XDG_DATA_HOME:-~/.local/share}/orvane/orvane.fdb.
  static LocalConexao localPadrao(const std::filesystem::path& programa);
  // In the user's folders and without a file, the first start: writes the file
  // naming the embedded database of the data folder ("Local", account SYSDBA),
  // its folder created, so the start offers to create that database. True when
  // it wrote; beside the program nothing is written (the defaults stay a
  // server's). Throws ConnectionFileError when the file cannot be written.
  bool GravarPadraoLocalSeAusente();
  const LocalConexao& local() const { return local_; }

  const std::string& Caminho() const { return FCaminho; }
  void setCaminho(std::string v) { FCaminho = std::move(v); }
  const std::string& Servidor() const { return FServidor; }
  void setServidor(std::string v) { FServidor = std::move(v); }
  const std::string& senha() const { return Fsenha; }
  void setsenha(std::string v) { Fsenha = std::move(v); }
  const std::string& usuario() const { return Fusuario; }
  void setusuario(std::string v) { Fusuario = std::move(v); }
  // Full name of the connection file.
  const std::string& chave() const { return Fchave; }
  // Line 5 as read ("TCP/IP" when the file gave nothing).
  std::string Protocolo() const;
  void setProtocolo(std::string v) { FProtocolo = std::move(v); }
  // True when the protocol is "Local": the embedded engine opens the path.
  bool embedded() const;

  bool ArquivoExiste() const;
  // Reads server, path, protocol, account and password when the file exists,
  // then applies the defaults. A short file counts its missing lines as empty.
  // A protected password that cannot be decoded throws ConnectionFileError; the
  // other values are read and the password is left empty.
  void LerArquivoINI();
  // Only where the database is and the account (server, path, protocol,
  // account), the password left as it is: what the start needs before it
  // connects, without deciphering anything.
  void LerLocalizacao();
  // Server "127.0.0.1", the default database path (local().banco), account "SYSDBA" and the
  // server's default administrator password, each where the value is empty.
  void ConfigurarPadraoSeVazio();
  // Writes lines 0 to 9 (creating the file when missing, padding a short one,
  // adding 16 empty lines to a file of exactly ten), then the settings copy. The
  // protocol line keeps what the file has unless one was read or set. Throws
  // ConnectionFileError (nothing written) when the file cannot be created or saved.
  void GravarINI();
  // The settings copy; when it cannot be written, nothing is written and nothing reported.
  void GravarRegistry() const;
  // LerArquivoINI, then ParamsDireto.
  std::string Params();
  // The parameter lines from the values in memory, each ended by a CR.
  std::string ParamsDireto() const;
  // What the company connection opens with, from the values in memory. A
  // local database gets a page cache of kPaginasCacheLocal pages: the
  // system's file cache holds the file already, and the engine's default
  // (2,048 pages of 16 KiB) would add up to 32 MiB to the program as pages
  // are read.
  platform::db::ConnectionSettings connectionSettings() const;
  static constexpr int kPaginasCacheLocal = 256;
  // Writes a file of `count` empty lines; throws ConnectionFileError
  // "Não pode criar o arquivo <file>." when it cannot.
  static void CriarArquivo(const std::filesystem::path& file, int count);
  // Reads the file and opens `confire` of the main data module (the process-wide
  // one, or `module`); true when it opened. No error escapes and none is shown:
  // the reason of a failure is kept in MotivoFalha.
  bool ConectarBancoDados();
  bool ConectarBancoDados(Tdtmmain& module);
  // Why the last ConectarBancoDados failed, as the data layer tells it (file
  // not found, server down, password not decodable...); empty after a success.
  const std::string& MotivoFalha() const { return FMotivoFalha; }

  // The database server's default administrator password (an installation
  // setting; the installation may set it to empty).
  static std::string SenhaPadrao();

 private:
  void defaultsExceptPassword();
  // Server, path, protocol and account from the file when it exists; its lines.
  std::vector<std::string> lerLinhasDeLocalizacao();

  std::string FCaminho;
  std::string FServidor;
  std::string Fsenha;
  std::string Fusuario;
  std::string Fchave;
  std::string FProtocolo;
  std::string FMotivoFalha;
  LocalConexao local_;
};

inline constexpr std::string_view kProtocoloTcpIp = "TCP/IP";
inline constexpr std::string_view kProtocoloLocal = "Local";

// The edits of the connection dialog.
struct ConnectionEdits {
  std::string servidor;
  std::string caminho;
  std::string usuario;
  std::string senha;
  // The "Protocolo" choice: kProtocoloLocal or kProtocoloTcpIp (empty: the file's).
  std::string protocolo;
};

// The rules of the connection dialog ("Configuração") that do not depend on
// the screen; the Qt dialog calls them.
class ConnectionDialogRules {
 public:
  // What the edits show when the dialog opens: the file's values (after the
  // defaults) when it exists, otherwise nothing (and TCP/IP). The protocol is
  // Local only for a file that says "Local"; anything else reaches the server.
  // When the stored password cannot be decoded, the password edit is empty and
  // `problem` gets the error text.
  static ConnectionEdits initialValues(TConexaoClientServer& conexao, std::string* problem = nullptr);
  // The account edit is red unless the account is "SYSDBA" (any case).
  static bool accountMarked(std::string_view usuario);
  // The password edit is red unless it is the default administrator password
  // (compared in lower case).
  static bool passwordMarked(std::string_view senha);
  // "Restaurar Padrão" shows while either edit is red.
  static bool restoreDefaultVisible(std::string_view usuario, std::string_view senha);
  // "Restaurar Padrão": account "SYSDBA" and the default administrator password.
  static ConnectionEdits restoreDefault(ConnectionEdits edits);

  enum class OkResult {
    Connected,      // close the dialog with Ok
    NotConnected,   // stay open
    RemoteSupport,  // stay open and start the remote-support tool
  };
  // "&Ok": copies the edits into the settings, saves them (GravarINI, whose
  // errors propagate) and connects; when the connection does not open, asks
  // whether to run the remote support, with the reason (MotivoFalha) behind the
  // question's "Detalhes" button.
  static OkResult ok(TConexaoClientServer& conexao, const ConnectionEdits& edits, Tdtmmain& module,
                     core::Interaction& person);
};

inline constexpr std::string_view kPerguntaSuporteRemoto =
    "As informações de configuração de conexão não estão corretas.\rVocê gostaria de executar o Suporte Remoto?";

}  // namespace orvane::persistence
