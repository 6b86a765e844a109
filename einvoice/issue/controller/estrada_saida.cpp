/*
 * Carries one row of `saida` through its sending: the road calls these methods to read the signed
 * copy, write each outcome and tell the person. The row's nustdocumento goes to "99" with the copy
 * stored, then to "00", "04" or back to "98" by the answer, or to "97" for another key. Methods
 * given a transaction write through it without committing, so row and XML depend on the caller's
 * commit. Earlier calls steer later ones: modoConsulta() the questions and notices,
 * justificativa() how a refusal is told, unsentCopy() what recordNotSent() restores.
 */
#include "einvoice/issue/controller/estrada_saida.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/saida.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::einvoice {

namespace db = platform::db;
using persistence::session;

namespace {

// Kinds of text in the XML store. Kind 3 is the signed copy, replaced by storePending() and
// deleted on a rejection; kind 4 is the copy superseded by the one of an invoice in "96", kept
// until dropSuperseded().
constexpr int kSaidaAutorizada = 1;
constexpr int kSaidaEnviada = 3;
constexpr int kSaidaAntesContingencia = 4;

bool saidaSim(const std::string& texto) {
  return session().interaction().ask(core::MessageKind::Confirmation, texto, core::ButtonYes | core::ButtonNo) ==
         core::ButtonYes;
}

// The characters 36-43 of a key: the value kept as the invoice's numeric code.
core::Value codigoDaChaveSaida(const std::string& chave, std::int32_t atual) {
  // Index 35 is the 36th character, so the eight digits end just before the key's last one. A key
  // of any other length leaves the current code `atual` in place.
  return chave.size() == 44 ? core::Value(core::parseInt64(chave.substr(35, 8))) : core::Value(atual);
}

}  // namespace

// The invoice is held by reference, so it must outlive this object; the status tests read that
// object, which reload() refreshes.
EstradaSaida::EstradaSaida(invoicing::TSaida& saida, std::function<void()> recarregar, std::string exibe)
    : saida_(saida), recarregar_(std::move(recarregar)), exibe_(std::move(exibe)) {}

// The list is borrowed, not owned, and must outlive its use here. With a null list the notices go
// to the screen instead.
void EstradaSaida::modoConsulta(std::vector<std::string>* mensagens, bool interativo) {
  consulta_ = true;
  mensagens_ = mensagens;
  interativo_ = interativo;
}

MarcaEnvio EstradaSaida::mark() const { return {"saida", saida_.cdsaida, kRecusaEnvioNota}; }
void EstradaSaida::reload() { recarregar_(); }
bool EstradaSaida::pending() const { return saida_.nustdocumento == "99"; }
std::string EstradaSaida::storedCopy() { return TModelSaidaXML::dsxml(saida_.cdsaida, kSaidaEnviada); }
std::string EstradaSaida::unsentCopy() {
  // Remembered here because storePending() moves the row to "99", after which the status no longer
  // tells an offline copy from an ordinary one.
  offlineEnviando_ = saida_.nustdocumento == "96";
  return offlineEnviando_ ? TModelSaidaXML::dsxml(saida_.cdsaida, kSaidaEnviada) : std::string();
}
std::string EstradaSaida::supersededCopy() {
  return saida_.nustdocumento == "96" ? TModelSaidaXML::dsxml(saida_.cdsaida, kSaidaAntesContingencia)
                                      : std::string();
}
void EstradaSaida::dropSuperseded(db::Transaction& tr) {
  TModelSaidaXML::ExcluirEnviado(tr, saida_.cdsaida, kSaidaAntesContingencia);
}

void EstradaSaida::recordNotSent(db::Transaction& tr, const ServiceAnswer& a) {
  // Any other invoice that did not leave is put back like a rejected one: "98", without its copy.
  if (!offlineEnviando_) {
    recordRejection(tr, a);
    return;
  }
  // The NFC-e issued offline stays offline with its copy, to go when the link is back.
  tr.execute("update saida set nustdocumento = '96' where cdempresa = :e and cdsaida = :s",
             {{"e", saida_.cdempresa}, {"s", saida_.cdsaida}});
}

void EstradaSaida::tellNotSent(const std::string& why) {
  const std::string texto = "A nota " + std::to_string(saida_.nusaida) + " não foi enviada:\r" + why +
                            "\rNada saiu deste computador: a nota continua como estava e pode ser enviada de novo.";
  if (mensagens_) mensagens_->push_back(texto);
  else session().interaction().ask(core::MessageKind::Warning, texto, core::ButtonOk, exibe_);
}

void EstradaSaida::storePending(db::Transaction& tr, const std::string& xml) {
  // The lot number is drawn once: a nulote that is null or 0 takes the next value of numlote,
  // while a row with 57 keeps 57. recordRejection() does not clear it, so a later send can reuse
  // it.
  tr.execute("update saida set nustdocumento = '99', nulote = coalesce(nullif(nulote, 0), gen_id(numlote, 1)) "
             "where cdempresa = :e and cdsaida = :s",
             {{"e", saida_.cdempresa}, {"s", saida_.cdsaida}});
  TModelSaidaXML::AdicionarEnviado(tr, saida_.cdsaida, kSaidaEnviada, xml, true);
}

// The key comes from the answer, not from the signed copy, and the numeric code is cut from that
// same key. substituirAutorizado_ decides whether an earlier kind 1 text is replaced.
void EstradaSaida::recordAuthorisation(db::Transaction& tr, const SignedCopy&, const ServiceAnswer& a) {
  tr.execute("update saida set nustdocumento = '00', nuchavenfe = :k, cnf = :n, nuprotocoloautorizacao = :p, "
             "tsprotocoloautorizacao = :t, dsxml = :x where cdempresa = :e and cdsaida = :s",
             {{"k", a.key},
              {"n", codigoDaChaveSaida(a.key, saida_.cnf)},
              {"p", a.protocol},
              {"t", a.received.isEmpty() ? core::Value() : core::Value(a.received)},
              {"x", a.processed},
              {"e", saida_.cdempresa},
              {"s", saida_.cdsaida}});
  TModelSaidaXML::AdicionarEnviado(tr, saida_.cdsaida, kSaidaAutorizada, a.processed, substituirAutorizado_);
}

// A denial may come without protocol, time or processed text: the first two are then stored as
// empty values, and the signed copy takes the processed text's place as kind 1. The key is the
// copy's.
void EstradaSaida::recordDenial(db::Transaction& tr, const SignedCopy& copy, const ServiceAnswer& a) {
  // What the invoice moved is taken back as it had it; the row keeps its number and
  // series as "04", with the key and the protocol.
  invoicing::TModelSaida::CancelarNF(tr, saida_.cdsaida, "04");
  tr.execute("update saida set nuchavenfe = :k, nuprotocoloautorizacao = :p, tsprotocoloautorizacao = :t "
             "where cdempresa = :e and cdsaida = :s",
             {{"k", copy.key},
              {"p", a.protocol.empty() ? core::Value() : core::Value(a.protocol)},
              {"t", a.received.isEmpty() ? core::Value() : core::Value(a.received)},
              {"e", saida_.cdempresa},
              {"s", saida_.cdsaida}});
  TModelSaidaXML::AdicionarEnviado(tr, saida_.cdsaida, kSaidaAutorizada, a.processed.empty() ? copy.xml : a.processed,
                                   substituirAutorizado_);
}

void EstradaSaida::recordRejection(db::Transaction& tr, const ServiceAnswer&) {
  // Back to "98" without its signed text, so that the next send signs a new one.
  tr.execute("update saida set nustdocumento = '98', nuchavenfe = null, nuprotocoloautorizacao = null, "
             "nurecibonfe = null where cdempresa = :e and cdsaida = :s",
             {{"e", saida_.cdempresa}, {"s", saida_.cdsaida}});
  TModelSaidaXML::ExcluirEnviado(tr, saida_.cdsaida, kSaidaEnviada);
}

bool EstradaSaida::recordCancelled(db::Transaction& tr, const SignedCopy&, const ServiceAnswer& a) {
  // The processed event (kind 2), its protocol, the justification and "02" together;
  // what the invoice moved is undone afterwards by the form's clean-up.
  invoicing::TModelSaida::AtualizarCancelamentoNota(tr, a.eventProtocol, a.event, justificativa_, saida_.cdsaida);
  return true;
}

bool EstradaSaida::perguntarConsulta(const std::string& motivo, const std::string& chave) {
  return session().interaction().ask(
             core::MessageKind::Information,
             motivo + "\rNota não foi enviada porque já foi emitida na sefaz.\rConsultar a nota com a chave " + chave +
                 " gerada?",
             core::ButtonYes | core::ButtonNo) == core::ButtonYes;
}

bool EstradaSaida::queryHeld(const SignedCopy& copy, const ServiceAnswer& a) {
  saida_.LimparDadosEnvio();
  return perguntarConsulta(a.reason, copy.key);
}

// When sending, the result is false and the row is not put in "97" if the answer names no other
// key, names the key just sent, or the person declines. In query mode nothing is asked: the row
// goes to "97" even when no other key is given, and a notice follows.
bool EstradaSaida::otherKey(const SignedCopy& copy, const ServiceAnswer& a) {
  invoicing::TSaida& n = saida_;
  if (!consulta_) {
    n.LimparDadosEnvio();
    if (a.otherKey.empty() || a.otherKey == copy.key || !perguntarConsulta(a.reason, a.otherKey)) return false;
  }
  // The authority holds this invoice's number under another key: "97" with it.
  n.nustdocumento = "97";
  if (!a.otherKey.empty()) {
    n.nuchavenfeauxiliar = a.otherKey;
    // The same eight digits as in codigoDaChaveSaida(), so that the code and the auxiliary key
    // agree.
    n.cnf = static_cast<std::int32_t>(core::parseInt64(a.otherKey.substr(35, 8)));
  }
  n.Update();
  if (consulta_) avisar("Nota " + std::to_string(n.nusaida) + " está EMITIDA na SEFAZ com uma chave diferente do sistema.");
  return true;
}

// Outside query mode outcomes are recorded without a question. In it, `interativo` silences only
// the question about an authorised invoice; a denial and a cancellation are asked about whatever
// its value.
bool EstradaSaida::confirmRecord(Outcome o, bool interativo) {
  if (!consulta_) return true;
  switch (o) {
    case Outcome::Denied:
      return saidaSim("Nota está denegada na SEFAZ mas não está denegada no sistema.\rProcessar no sistema?");
    case Outcome::Authorised:
      return !interativo || saidaSim("Nota está EMITIDA na SEFAZ mas não está no sistema.\rProcessar no sistema?");
    case Outcome::Cancelled:
      return saidaSim("Nota está cancelada na SEFAZ mas não está cancelada no sistema.\rProcessar cancelamento no "
                      "sistema?");
    default:
      return true;
  }
}

void EstradaSaida::avisar(const std::string& texto) {
  if (mensagens_) mensagens_->push_back(texto);
  else session().interaction().inform(texto);
}

void EstradaSaida::AvisarPendente(const invoicing::TSaida& saida, const std::string& erro, const std::string& exibe) {
  session().interaction().ask(
      core::MessageKind::Warning,
      "O envio da nota " + std::to_string(saida.nusaida) + " não foi concluído:\r" + erro +
          "\rA SEFAZ pode ter recebido a nota: ela fica na situação 99 (enviada mas sem a chave) com o XML assinado "
          "guardado.\rUse \"Consultar\" (ou \"Enviar\" de novo) para buscar na SEFAZ o resultado antes de qualquer novo "
          "envio; a nota não pode ser excluída enquanto estiver na situação 99.",
      core::ButtonOk, exibe);
}

void EstradaSaida::tellPending(const std::string& why) {
  if (consulta_)
    avisar("A consulta da nota " + std::to_string(saida_.nusaida) + " não foi concluída:\r" + why +
           "\rA nota fica na situação 99 com o XML assinado guardado.");
  else
    AvisarPendente(saida_, why, exibe_);
}

void EstradaSaida::tellRejection(const ServiceAnswer& a) {
  // Tested before the list, so the answer to a cancellation goes to the screen even when messages
  // are being collected. The text kept by status() is preferred; without one the same wording is
  // built from this answer.
  if (cancelamento_) {
    session().interaction().inform(status_.empty() ? "Status: " + std::to_string(a.cStat) + " - " + a.reason : status_);
    return;
  }
  const std::string texto = "Código de retorno: " + std::to_string(a.cStat) + "\rMotivo: " + a.reason;
  if (mensagens_) mensagens_->push_back(texto);
  else session().interaction().ask(core::MessageKind::Error, texto, core::ButtonOk);
}

void EstradaSaida::tellNotFound() {
  avisar("Nota " + std::to_string(saida_.nusaida) + " não consta na base de dados da Sefaz.");
}

}  // namespace orvane::einvoice
