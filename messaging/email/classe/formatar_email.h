#pragma once
#include <functional>
#include <string>

namespace orvane::messaging {

// An e-mail request: what a caller hands to the composer (or sends directly).
struct TPFormatarEmail {
  bool bodeletefile = true;  // the files of `listfile` were made for this e-mail
  std::string dstitulo;
  std::string dsassunto;     // body: RTF or plain text
  std::string listfile;      // attachment paths, one per line
  std::string email;         // recipients, ";"-separated
  std::string listaemail;    // copies, ";"-separated
  std::string nmusuario;     // SMTP login
  std::string dssenha;       // SMTP password
  std::string tpenvio;
  std::string nmtabela;      // "tarefa" links the log row to a task
  std::string cdtabela;
  bool bodireto = false;     // send without showing the composer
  std::string porta;
  std::string host;
  bool bossl = false;
  bool botls = false;

  // Resets for a new e-mail and fills login and server from the logged-in
  // user and the company; with `abocheck` then checks them, in order: login,
  // password, port, host (each raises its message when empty).
  void inicializar(bool abocheck);
  // The same without checks, from the user's SMTP login when the user has one,
  // else from the company's e-mail account.
  void inicializarNota();

 private:
  void preencherUsuarioEmpresa();
  void preencherContaEmpresa();
};

// The composer, installed by the e-mail module's screens, for callers that
// have no screen of their own (the print form's e-mail outputs): it shows the
// request to the person, or sends it at once when `bodireto`, whose errors
// reach the caller. Formatar_Email raises when no composer is installed.
using ComposerEmail = std::function<bool(const TPFormatarEmail& pedido)>;
void instalarComposerEmail(ComposerEmail composer);
bool Formatar_Email(const TPFormatarEmail& pedido);

}  // namespace orvane::messaging
