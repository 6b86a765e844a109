/*
 * Fills an e-mail request with login and server data and passes finished requests to a composer
 * installed at run time. The login comes from the session's user, the server from the company's
 * settings, or both from the company's e-mail account. The composer is one variable shared by the
 * whole program, so instalarComposerEmail has to run before Formatar_Email.
 */
#include "messaging/email/classe/formatar_email.h"

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "session/company/orm/empresa_detalhe.h"
#include "messaging/email/classe/enviar_email.h"
#include "persistence/sessioncontext.h"

namespace orvane::messaging {

namespace {

const app::TEmail_& emailDoUsuario() {
  // Static, because a reference to it is returned when there is no session; callers then read an
  // empty login instead of testing for null.
  static const app::TEmail_ vazio;
  const app::TSessao* s = app::TSessao::instance();
  return s ? s->usuario.email_ : vazio;
}

}  // namespace

void TPFormatarEmail::preencherUsuarioEmpresa() {
  const app::TEmail_& u = emailDoUsuario();
  const EmailEmpresa e = LerEmailEmpresa();
  nmusuario = u.SmtpUser;
  dssenha = u.SmtpPass;
  porta = e.emailporta;
  host = e.emailsmtp;
  bossl = e.boemailssl;
  botls = e.boemailtls;
  // Holds the company's letter here, whereas preencherContaEmpresa stores a number as text.
  // EscolherCaminho takes both: "1" is a mode of its own, while "G" falls through to the letter
  // rule.
  tpenvio = e.tpenvioemail;
}

void TPFormatarEmail::preencherContaEmpresa() {
  masterdata::TEmpresaEmail conta;
  conta.SelectFrom("select * from empresaemail where cdempresa=" + std::to_string(persistence::session().cdempresa()));
  nmusuario = conta.smtpuser;
  dssenha = conta.smtppass.texto();
  porta = conta.smtpport;
  host = conta.smtphost;
  bossl = core::trimBlanks(conta.bossl) == "S";
  tpenvio = std::to_string(conta.tpenvio);
}

void TPFormatarEmail::inicializar(bool abocheck) {
  // Title, body, recipients and file list are not reset. The clearing comes before the fill, which
  // writes tpenvio again.
  tpenvio.clear();
  nmtabela.clear();
  cdtabela.clear();
  bodireto = false;
  bodeletefile = true;
  preencherUsuarioEmpresa();
  if (!abocheck) return;
  if (nmusuario.empty()) throw core::ValidationError("Usuário do email não está definido no cadastro do Usuário.");
  if (dssenha.empty()) throw core::ValidationError("Senha do email não está definido no cadastro do Usuário.");
  // No port is stored as "0", which no server listens on.
  if (porta.empty() || porta == "0")
    throw core::ValidationError("Porta do email não está definido na configuração do email no Cadastro=>Empresa.");
  if (host.empty())
    throw core::ValidationError("Host do email não está definido na configuração do email no Cadastro=>Empresa.");
}

void TPFormatarEmail::inicializarNota() {
  nmtabela.clear();
  cdtabela.clear();
  bodireto = false;
  bodeletefile = true;
  // The login alone decides, so a user with a login but an empty password still gets the user's
  // data.
  if (!emailDoUsuario().SmtpUser.empty())
    preencherUsuarioEmpresa();
  else
    preencherContaEmpresa();
}

namespace {
ComposerEmail composerEmail;
}  // namespace

void instalarComposerEmail(ComposerEmail composer) { composerEmail = std::move(composer); }

bool Formatar_Email(const TPFormatarEmail& pedido) {
  // An empty function raises here, also after instalarComposerEmail was given an empty one.
  if (!composerEmail) throw core::ValidationError("O envio de e-mail não está disponível.");
  return composerEmail(pedido);
}

}  // namespace orvane::messaging
