#pragma once
#include <string>
#include <vector>

namespace orvane::messaging {

// How an e-mail leaves: over SMTP or handed to the desktop's mail client.
enum class CaminhoEmail { Smtp, ClienteDesktop };

// The send mode of a request and the company's mail letter decide the path;
// `tpenvioSmtp` is the mode the SMTP sender gets (kept for "1" and "2",
// emptied otherwise).
CaminhoEmail EscolherCaminho(const std::string& tpenvio, const std::string& letraEmpresa, std::string& tpenvioSmtp);

// The company's mail settings (Cadastro=>Empresa) as the senders read them.
struct EmailEmpresa {
  std::string tpenvioemail;  // the mail letter: G, O, H, U, Z
  std::string emailporta;    // "0" when none is set
  std::string emailsmtp;
  bool boemailssl = false;
  bool boemailtls = false;
};
EmailEmpresa LerEmailEmpresa();

// Sends one e-mail by the send mode and logs it.
class TEnviarEmail {
 public:
  bool botexto = false;
  bool boexcluir_arquivo = false;
  std::vector<std::string> dsanexo;
  std::vector<std::string> boexcluiranexo;  // "sim" / "não" per attachment
  std::string dsdestinatario;
  std::string dscc;
  // Blind copies and the reply-to addresses (";"-separated), as TEnviarGmail
  // takes them. The draft handed to the desktop's mail client carries the blind
  // copies; that client answers to its own account (the hand-off takes no reply-to).
  std::string dscco;
  std::string dsreplyto;
  std::string dstitulo;
  std::string dsmensagem;
  std::string nmremetente;
  std::string nmusuario;
  std::string dssenha;
  std::string tpenvio;
  std::string nmtabela;
  std::string codigo;
  std::string Host;
  std::string Port;
  // The mail letter that chooses the server in place of the company's
  // (Cadastro=>Empresa); empty: the company's. "Z" sends to Host and Port.
  std::string letra;
  bool SetSSL = false;
  bool SetTLS = false;
  // Set by enviar_email when the message went to the desktop's mail client,
  // which reads the attachments afterwards (so nobody may delete them now).
  bool entregueAoCliente = false;

  // True once the message has left (to the server or to the desktop's mail
  // client); then the log row is written. A failure of the send raises, logs
  // nothing and deletes no file. A log row that fails after the message left
  // does not fail the send: the error handler records it and the person is
  // warned.
  bool enviar_email();
};

// Hands a message to the desktop's mail client, which sends it from its own
// account (the login and server of the request play no part). The body goes
// as text. The client reads the attachments after the hand-off, so none is
// deleted.
class TEnviarOutlook {
 public:
  bool boexcluir_arquivo = false;
  std::vector<std::string> dsanexo;
  std::vector<std::string> boanexo;
  std::string dsdestinatario;
  std::string dscc;
  std::string dscco;  // blind copies
  std::string dstitulo;
  std::string dsmensagem;

  bool enviar_outlook();
};

}  // namespace orvane::messaging
