#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvane::messaging {

// Installation settings of the e-mail sender; empty until the installation
// sets them (no host of a provider is built into the program).
// The host of the first public provider (the "Gmail" choice, port 465, SSL).
inline constexpr std::string_view kSettingEmailServidorGmail = "EmailServidorGmail";
// The host of the second public provider (the "UOL" choice, port 587, STARTTLS).
inline constexpr std::string_view kSettingEmailServidorUOL = "EmailServidorUOL";
// The host of the third public provider (the "Hotmail/Live/Outlook" choice of the
// electronic documents' e-mail settings, port 587, STARTTLS).
inline constexpr std::string_view kSettingEmailServidorHotmail = "EmailServidorHotmail";
// The trust store for mail servers: a PEM bundle file or a folder of hashed
// certificates; empty: the system's store.
inline constexpr std::string_view kSettingEmailCertificados = "EmailCertificadosConfiaveis";

// The addresses of a ";"-separated text, trimmed, empty pieces dropped.
std::vector<std::string> separarEnderecos(const std::string& texto);

// The server an SMTP send uses.
struct ConexaoSmtp {
  std::string host;
  std::string port;
  bool ssl = false;  // TLS from the first byte
  bool tls = false;  // STARTTLS required (when not ssl)
};

// Sends one message over SMTP (platform/mail).
class TEnviarGmail {
 public:
  bool botexto = false;
  bool boexcluir_arquivo = false;
  std::vector<std::string> dsanexo;
  // One flag per attachment: only "sim" (any case) deletes it after sending.
  std::vector<std::string> boexcluiranexo;
  std::string dsdestinatario;
  std::string dscc;
  // Blind copies (";"-separated): recipients of the envelope, named in no header.
  std::string dscco;
  // Where replies go (";"-separated, the Reply-To header); empty: to the sender.
  std::string dsreplyto;
  std::string dstitulo;
  std::string dsmensagem;
  bool PedeConfirma = false;
  std::string NomeRemetente;
  std::string usuarioemail;  // the login and the sender's address
  std::string senhaemail;
  std::string tpenvio;
  std::string Host;
  std::string Port;
  bool SetSSL = false;
  bool SetTLS = true;

  // The server: by the component's `tpenvio` when it has one, else by the
  // company's letter. A letter that names no server, or a preset host the
  // installation has not set, is refused (ValidationError).
  static ConexaoSmtp Servidor(const std::string& tpenvio, const std::string& atpenvioemail, const std::string& host,
                              const std::string& port, bool ssl, bool tls);

  // To: every address of the recipients; Cc: the copies; the blind copies in
  // the envelope only; each address once, in that order of precedence.
  // Credentials travel only over TLS: a login on a server without SSL and
  // without TLS is refused before connecting. True when the server accepted
  // the message; the attachments flagged "sim" are then deleted. Failures
  // raise (platform::mail::MailError or ValidationError) and delete nothing.
  bool enviar_gmail(const std::string& atpenvioemail);
};

// Deletes the attachments flagged "sim" (any case); a missing flag keeps the
// file, a file that cannot be deleted is skipped.
void excluirAnexosMarcados(const std::vector<std::string>& anexos, const std::vector<std::string>& flags);

}  // namespace orvane::messaging
