/*
 * Reads the company's mail settings, picks between the desktop's mail client and SMTP, copies the
 * request into the chosen sender and logs the message once it has left. The choice rests on the
 * request's mode and on the mail letter, which comes from the company's row unless the request
 * brings its own. Both senders raise on failure, so the log step is reached only after a send that
 * worked.
 */
#include "messaging/email/classe/enviar_email.h"

#include <exception>
#include <utility>

#include "session/classe/erros.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "messaging/email/classe/enviar_gmail.h"
#include "messaging/email/classe/html.h"
#include "messaging/email/orm/logemail.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/os/system.h"

namespace orvane::messaging {

namespace db = platform::db;
using persistence::session;

// An explicit mode wins over the letter: "1" with letter "O" still goes by SMTP, and tpenvioSmtp
// becomes "1". A mode other than "0", "1" and "2", the empty one included, leaves the choice to
// the letter and tpenvioSmtp empty, so TEnviarGmail then picks the server by the letter.
CaminhoEmail EscolherCaminho(const std::string& tpenvio, const std::string& letra, std::string& tpenvioSmtp) {
  tpenvioSmtp.clear();
  if (tpenvio == "0") return CaminhoEmail::ClienteDesktop;
  if (tpenvio == "1" || tpenvio == "2") {
    tpenvioSmtp = tpenvio;
    return CaminhoEmail::Smtp;
  }
  return letra == "O" ? CaminhoEmail::ClienteDesktop : CaminhoEmail::Smtp;
}

EmailEmpresa LerEmailEmpresa() {
  EmailEmpresa e;
  // A company without a row returns these defaults, and a null port keeps this "0" too.
  e.emailporta = "0";
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select tpenvioemail, emailporta, emailsmtp, boemailssl, boemailtls from empresa where cdempresa=:e");
  st.set("e", session().cdempresa());
  st.execute();
  if (st.fetch()) {
    e.tpenvioemail = core::trimBlanks(st.asString(0));
    if (!st.isNull(1)) e.emailporta = core::formatInt(st.asInt64(1));
    e.emailsmtp = core::trimBlanks(st.asString(2));
    e.boemailssl = core::trimBlanks(st.asString(3)) == "S";
    e.boemailtls = core::trimBlanks(st.asString(4)) == "S";
  }
  tr.commit();
  return e;
}

bool TEnviarEmail::enviar_email() {
  EmailEmpresa empresa = LerEmailEmpresa();
  // Replaced before the choice, because the letter decides the path here and the server later in
  // enviar_gmail.
  if (!letra.empty()) empresa.tpenvioemail = letra;
  std::string tpenvioSmtp;
  bool enviado = false;
  if (EscolherCaminho(tpenvio, empresa.tpenvioemail, tpenvioSmtp) == CaminhoEmail::ClienteDesktop) {
    TEnviarOutlook o;
    o.boexcluir_arquivo = boexcluir_arquivo;
    o.dsanexo = dsanexo;
    o.boanexo = boexcluiranexo;
    o.dsdestinatario = dsdestinatario;
    o.dscc = dscc;
    o.dscco = dscco;
    o.dstitulo = dstitulo;
    o.dsmensagem = dsmensagem;
    enviado = o.enviar_outlook();
    entregueAoCliente = enviado;
  } else {
    TEnviarGmail g;
    g.botexto = botexto;
    g.boexcluir_arquivo = boexcluir_arquivo;
    g.dsanexo = dsanexo;
    g.boexcluiranexo = boexcluiranexo;
    g.dsdestinatario = dsdestinatario;
    g.dscc = dscc;
    g.dscco = dscco;
    g.dsreplyto = dsreplyto;
    g.dstitulo = dstitulo;
    g.dsmensagem = dsmensagem;
    g.PedeConfirma = false;
    g.NomeRemetente = nmremetente;
    g.usuarioemail = nmusuario;
    g.senhaemail = dssenha;
    g.tpenvio = tpenvioSmtp;
    g.Port = Port;
    g.Host = Host;
    g.SetSSL = SetSSL;
    // With this set, a connection without SSL asks for STARTTLS, so enviar_gmail does not reach
    // Security::None from here.
    g.SetTLS = true;
    enviado = g.enviar_gmail(empresa.tpenvioemail);
  }
  if (!enviado) return false;
  std::string anexos;
  // One path per line with no break at the end: "a.pdf" and "b.pdf" give "a.pdf\r\nb.pdf".
  for (const std::string& a : dsanexo) anexos += (anexos.empty() ? "" : "\r\n") + a;
  try {
    TLogEmail::registrar_log_email(dsmensagem, dsdestinatario, dscc, dstitulo, anexos, nmtabela, codigo);
  } catch (...) {
    // The message has left: the send stands, the failed row is recorded.
    const std::exception_ptr e = std::current_exception();
    app::TErrorHandler::RegistrarErro(e);
    session().interaction().warn("O e-mail foi enviado, mas não foi possível registrá-lo no log de e-mails:\r" +
                                 app::TErrorHandler::Mensagem(e));
  }
  return true;
}

bool TEnviarOutlook::enviar_outlook() {
  platform::os::MailDraft d;
  d.to = separarEnderecos(dsdestinatario);
  // The pairs hold pointers so that push_back reaches the draft's own lists. Copies are checked
  // against the three lists filled so far, ignoring case: with "a" as recipient and "A;b" as
  // copies, cc gets just "b". A blind copy already named in cc is dropped the same way.
  for (auto [texto, lista] : {std::pair{&dscc, &d.cc}, std::pair{&dscco, &d.bcc}})
    for (const std::string& a : separarEnderecos(*texto)) {
      bool repetido = false;
      for (const auto* l : {&d.to, &d.cc, &d.bcc})
        for (const std::string& b : *l) repetido = repetido || core::equalsIgnoreCase(a, b);
      if (!repetido) lista->push_back(a);
    }
  d.subject = dstitulo;
  d.body = htmlParaTexto(dsmensagem);
  for (const std::string& a : dsanexo) d.attachments.emplace_back(a);
  std::string erro;
  if (!platform::os::composeMail(d, erro))
    throw core::ValidationError("Não foi possível entregar o e-mail ao programa de e-mail da área de trabalho: " + erro +
                                ".");
  // The client reads the attached files after the hand-off: none is deleted here.
  return true;
}

}  // namespace orvane::messaging
