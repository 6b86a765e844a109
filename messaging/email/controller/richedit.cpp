/*
 * Turns a send request into an editable list of attachments and then into an outgoing e-mail, and
 * edits the stored text of an e-mail event. The composer copies the request and settles the
 * credentials once, at construction; Enviar builds a new message from the current rows at each
 * call, and AoFechar reads the outcome it left to decide on the clean-up. In the template
 * controller, setdados has to succeed before Gravar, which saves to the event code kept there.
 */
#include "messaging/email/controller/richedit.h"

#include <algorithm>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "messaging/email/classe/enviar_email.h"
#include "messaging/email/classe/enviar_gmail.h"
#include "messaging/email/classe/html.h"
#include "messaging/email/orm/logemail.h"
#include "persistence/sessioncontext.h"

namespace orvane::messaging {

namespace {

std::vector<std::string> linhasDe(const std::string& texto) {
  std::vector<std::string> out;
  std::string l;
  // Runs one step past the end so the last line is stored without a closing break. CRLF counts as
  // one break and blank lines are dropped: "a.pdf\r\n\r\nb.pdf" gives two names.
  for (std::size_t i = 0; i <= texto.size(); ++i) {
    if (i == texto.size() || texto[i] == '\r' || texto[i] == '\n') {
      if (!core::trimBlanks(l).empty()) out.push_back(core::trimBlanks(l));
      l.clear();
      if (i < texto.size() && texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    } else {
      l += texto[i];
    }
  }
  return out;
}

const app::TEmail_* emailDoUsuarioRichedit() {
  const app::TSessao* s = app::TSessao::instance();
  return s ? &s->usuario.email_ : nullptr;
}

}  // namespace

TControllerRichEdit::TControllerRichEdit(const TPFormatarEmail& pedido) : fparamentro(pedido) {
  for (const std::string& a : linhasDe(pedido.listfile)) fanexos.push_back({a, "sim"});
  const app::TEmail_* u = emailDoUsuarioRichedit();
  // User and password each fall back on their own to the session user's SMTP data when the request
  // leaves them empty; without a session they stay empty.
  fnmusuario = !pedido.nmusuario.empty() || !u ? pedido.nmusuario : u->SmtpUser;
  fdssenha = !pedido.dssenha.empty() || !u ? pedido.dssenha : u->SmtpPass;
}

std::string TControllerRichEdit::Caption() const {
  std::string c = "Envio de email";
  if (!fparamentro.email.empty()) c += " - " + fparamentro.email;
  return c;
}

void TControllerRichEdit::Adicionar(const std::vector<std::filesystem::path>& arquivos) {
  for (const auto& a : arquivos) fanexos.push_back({a.string(), "não"});
}

void TControllerRichEdit::Excluir(const std::vector<int>& linhas) {
  std::vector<int> l = linhas;
  // Highest row first, so an erase does not shift the rows still to go: with 1 and 3, row 3 goes
  // first and 1 still names the same attachment. Indices outside the list are ignored.
  std::sort(l.rbegin(), l.rend());
  for (int i : l)
    if (i >= 0 && i < static_cast<int>(fanexos.size())) fanexos.erase(fanexos.begin() + i);
}

void TControllerRichEdit::Enviar(const std::string& titulo, const std::string& destinatario, const std::string& cc,
                                 const std::vector<std::string>& linhas) {
  if (titulo.empty()) throw core::ValidationError("título é um campo obrigatório.", "edttitulo");
  if (destinatario.empty()) throw core::ValidationError("destinatário é um campo obrigatório.", "edtdestinatario");
  TEnviarEmail e;
  e.botexto = false;
  e.boexcluir_arquivo = fparamentro.bodeletefile;
  // The two lists are matched by position, so a file and its flag must be pushed together.
  for (const Anexo& a : fanexos) {
    e.dsanexo.push_back(a.arquivo);
    e.boexcluiranexo.push_back(a.excluir);
  }
  e.dsdestinatario = destinatario;
  e.dscc = cc;
  e.dstitulo = titulo;
  e.dsmensagem = linhasParaHtml(linhas);
  e.nmusuario = fnmusuario;
  e.dssenha = fdssenha;
  e.tpenvio = fparamentro.tpenvio;
  e.Host = fparamentro.host;
  e.Port = fparamentro.porta;
  e.SetSSL = fparamentro.bossl;
  e.SetTLS = fparamentro.botls;
  e.nmtabela = fparamentro.nmtabela;
  e.codigo = fparamentro.cdtabela;
  e.enviar_email();
  // Reached only when enviar_email returns; if it throws, both result flags and the rows stay as
  // they were.
  fenviado = true;
  fentregue = e.entregueAoCliente;
}

void TControllerRichEdit::AoFechar() {
  // Whether a send took place is not asked: closing without sending cleans up too. Rows removed
  // earlier are no longer in fanexos, so their files are not passed on.
  if (!fparamentro.bodeletefile || fentregue) return;
  std::vector<std::string> arquivos, flags;
  for (const Anexo& a : fanexos) {
    arquivos.push_back(a.arquivo);
    flags.push_back(a.excluir);
  }
  excluirAnexosMarcados(arquivos, flags);
}

bool TControllerTemplateEmail::setdados(std::int32_t cdeventoemail) {
  TEventoEmail ev;
  if (!ev.Select(persistence::session().cdempresa(), cdeventoemail)) return false;
  // Set only once the row is found, so a failed load keeps the previous event and text.
  fcodigo = cdeventoemail;
  ftexto = ev.dsassunto;
  return true;
}

void TControllerTemplateEmail::Gravar(const DocumentoRtf& doc) {
  TEventoEmail ev;
  // The row is read again so that the new text goes onto its present contents, not those seen by
  // setdados. ftexto follows after Update, so a failed save leaves Corpo unchanged.
  if (!ev.Select(persistence::session().cdempresa(), fcodigo))
    throw core::ValidationError("Evento de e-mail " + std::to_string(fcodigo) + " não encontrado.");
  ev.dsassunto = escreverRtf(doc);
  ev.Update();
  ftexto = ev.dsassunto;
}

}  // namespace orvane::messaging
