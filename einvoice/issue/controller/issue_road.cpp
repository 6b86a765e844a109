#include "einvoice/issue/controller/issue_road.h"

#include <algorithm>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/net/errors.h"

namespace orvane::einvoice {

namespace db = platform::db;
using persistence::session;

namespace {

// The text of the element that starts after the XML declaration, trimmed.
std::string elementoRaiz(const std::string& xml) {
  std::size_t ini = xml.find_first_not_of(" \t\r\n");
  if (ini == std::string::npos) return {};
  if (xml.compare(ini, 5, "<?xml") == 0) {
    const std::size_t fim = xml.find("?>", ini);
    if (fim == std::string::npos) return {};
    ini = xml.find_first_not_of(" \t\r\n", fim + 2);
    if (ini == std::string::npos) return {};
  }
  const std::size_t fim = xml.find_last_not_of(" \t\r\n");
  return xml.substr(ini, fim + 1 - ini);
}

}  // namespace

// ---------------------------------------------------------------- the copy and the answer

SignedCopy signedCopyOf(const std::string& xml, std::string_view idPrefix) {
  SignedCopy c;
  c.xml = xml;
  if (xml.empty()) return c;
  const std::string marca = "Id=\"" + std::string(idPrefix);
  if (const std::size_t p = xml.find(marca); p != std::string::npos && p + marca.size() + 44 <= xml.size())
    c.key = xml.substr(p + marca.size(), 44);
  if (std::size_t p = xml.find("DigestValue>"); p != std::string::npos) {
    p += 12;
    const std::size_t f = xml.find('<', p);
    if (f != std::string::npos) c.digest = core::trimControl(xml.substr(p, f - p));
  }
  return c;
}

namespace {

// Whether the request of a failed call never left this machine.
bool naoSaiu(const std::exception& e) {
  if (dynamic_cast<const dfe::EZAZiDFeExceptionNaoEnviado*>(&e)) return true;
  const auto* rede = dynamic_cast<const platform::net::NetError*>(&e);
  return rede && !rede->sent();
}

}  // namespace

bool FalhaDeConexao(const std::exception& e, int codigoInterno) {
  if (dynamic_cast<const dfe::EZAZiDFeExceptionTimeOut*>(&e) || naoSaiu(e)) return true;
  if (codigoInterno == 10060 || codigoInterno == 10054) return true;
  const std::string t = e.what();
  for (const char* k : {"TimeOut de Requisição", "Erro Interno: 10091", "Erro Interno: 12030", "Erro Interno: 11001",
                        "Erro Interno: 12031"})
    if (t.find(k) != std::string::npos) return true;
  return t == "Lote em processamento";
}

ServiceAnswer callService(const std::function<void()>& call, const std::function<int()>& transporte) {
  ServiceAnswer a;
  try {
    call();
  } catch (const std::exception& e) {
    a.failure = e.what();
    a.connection = FalhaDeConexao(e, transporte());
    a.notSent = naoSaiu(e);
  }
  return a;
}

bool answerMatches(const SignedCopy& copy, const ServiceAnswer& answer) {
  if (copy.key.empty() || answer.key != copy.key) return false;
  if (copy.digest.empty() || core::trimControl(answer.digest) != copy.digest) return false;
  const std::string elemento = elementoRaiz(copy.xml);
  return !elemento.empty() && answer.processed.find(elemento) != std::string::npos;
}

ServiceAnswer ResendQuery::ask(const SignedCopy& copy, const std::function<ServiceAnswer()>& send) {
  refusal_.reset();
  ServiceAnswer a = send();
  if (a.outcome != Outcome::Rejected) return a;
  copy_ = copy.xml;
  refusal_ = a;
  a.outcome = Outcome::NotFound;
  return a;
}

const ServiceAnswer* ResendQuery::refusal(const SignedCopy& copy) const {
  return refusal_ && copy_ == copy.xml ? &*refusal_ : nullptr;
}

// ---------------------------------------------------------------- what a document may leave as it is

RoadDocument::~RoadDocument() = default;

std::string RoadDocument::unsentCopy() { return {}; }

SignedCopy RoadDocument::copyOf(const std::string& stored) { return signedCopyOf(stored, idPrefix()); }

bool RoadDocument::confirms(const SignedCopy& copy, const ServiceAnswer& answer) { return answerMatches(copy, answer); }

void RoadDocument::recordReceipt(db::Transaction&, const SignedCopy&, const ServiceAnswer&) {}

bool RoadDocument::recordCancelled(db::Transaction&, const SignedCopy&, const ServiceAnswer&) { return false; }

bool RoadDocument::otherKey(const SignedCopy&, const ServiceAnswer& answer) {
  tellPending("Código de retorno: " + std::to_string(answer.cStat) + "\rMotivo: " + answer.reason);
  return false;
}

bool RoadDocument::queryHeld(const SignedCopy&, const ServiceAnswer&) { return true; }

bool RoadDocument::confirmRecord(Outcome, bool) { return true; }

bool RoadDocument::askAgain(const std::string& failure, const char* caption) {
  return session().interaction().ask(core::MessageKind::Confirmation, failure + "\rEnviar novamente?",
                                     core::ButtonYes | core::ButtonNo, caption) == core::ButtonYes;
}

bool RoadDocument::offline(int) { return false; }

std::string RoadDocument::authority() const { return "SEFAZ"; }

std::string RoadDocument::supersededCopy() { return {}; }

void RoadDocument::dropSuperseded(db::Transaction&) {}

void RoadDocument::recordNotSent(db::Transaction& tr, const ServiceAnswer& answer) { recordRejection(tr, answer); }

void RoadDocument::tellNotSent(const std::string& why) {
  session().interaction().warn(why + "\rNada foi enviado: o documento continua como estava.");
}

ServiceAnswer RoadDocument::sendCancellation(const SignedCopy&, const std::string&) {
  throw core::ValidationError("O cancelamento deste documento não está disponível.");
}

bool RoadDocument::cancelledOnPortal(const SignedCopy&, ServiceAnswer&) { return false; }

void RoadDocument::tellCancellationPending(const std::string& why) {
  session().interaction().warn("O cancelamento não teve resposta da " + authority() + ":\r" + why +
                               "\rO documento continua autorizado no sistema; \"Consultar\" ou um novo \"Cancelar\" "
                               "busca na " + authority() + " o que ela registrou antes de qualquer novo envio.");
}

// ---------------------------------------------------------------- the road

IssueRoad::IssueRoad(RoadDocument& document) : doc_(document) {}

bool IssueRoad::record(const std::function<void(db::Transaction&)>& write, Record what) {
  try {
    db::Transaction tr(session().confire());
    write(tr);
    tr.commit();
  } catch (const std::exception& e) {
    // Not recorded (a lock, a lost connection, a refusal of the database): the row
    // stays as it was before the answer, and the query records it later.
    try {
      doc_.reload();
    } catch (const std::exception&) {
    }
    static const char* const kPrefixo[] = {"A autorização não foi gravada: ", "A denegação não foi gravada: ",
                                           "A recusa não foi gravada: ", "O cancelamento não foi gravado: ", ""};
    const std::string why = kPrefixo[static_cast<int>(what)] + persistence::MensagemErro(e);
    if (what == Record::Cancellation) doc_.tellCancellationPending(why);
    else doc_.tellPending(why);
    return false;
  }
  doc_.reload();
  return true;
}

RoadEnd IssueRoad::send(bool offerResend) {
  foundByQuery_ = false;
  return attempt(0, offerResend);
}

RoadEnd IssueRoad::attempt(int resends, bool offerResend) {
  if (doc_.offline(resends)) return RoadEnd::Other;
  SignedCopy copy;
  if (doc_.pending()) copy = doc_.copyOf(doc_.storedCopy());
  if (!copy.empty()) {
    // An earlier send whose outcome is not known: the service is asked first, and
    // the same copy goes again only when it has no record of it.
    const ServiceAnswer q = doc_.query(copy);
    if (q.outcome == Outcome::None) return unknown(q, resends, offerResend, "Envio");
    const RoadEnd r = judgeQuery(copy, q, false, false);
    if (r != RoadEnd::NotFound) return r;
  } else {
    std::string xml = doc_.unsentCopy();
    if (!xml.empty()) {
      // A contingency copy signed after a send whose outcome was not known: the copy
      // signed first may be at the service, and what it holds of it decides first.
      const SignedCopy primeira = doc_.copyOf(doc_.supersededCopy());
      if (!primeira.empty() && primeira.key != doc_.copyOf(xml).key) {
        const ServiceAnswer q = doc_.query(primeira);
        if (q.outcome == Outcome::None) return unknown(q, resends, offerResend, "Envio");
        if (q.outcome != Outcome::NotFound) return judgeQuery(primeira, q, false, false);
        if (!record([&](db::Transaction& tr) { doc_.dropSuperseded(tr); })) return RoadEnd::Pending;
      }
    }
    if (xml.empty()) xml = doc_.build();
    if (xml.empty()) return RoadEnd::Nothing;
    copy = doc_.copyOf(xml);
    // "99" and the signed copy together, before anything goes out: whatever happens
    // next, the very document that may reach the service is kept.
    db::Transaction tr(session().confire());
    doc_.storePending(tr, xml);
    tr.commit();
    doc_.reload();
    const ServiceAnswer a = doc_.send(copy);
    if (a.notSent) {
      // Nothing left this machine: the document goes back to what it was before this
      // send (its copy dropped; an NFC-e offline keeps its own, signed anew if asked).
      if (!record([&](db::Transaction& t) { doc_.recordNotSent(t, a); }, Record::Rejection)) return RoadEnd::Pending;
      if (offerResend && doc_.askAgain(a.failure, "Envio")) return attempt(resends + 1, offerResend);
      doc_.tellNotSent(a.failure);
      return RoadEnd::Rejected;
    }
    return judgeSend(copy, a, resends, offerResend);
  }
  const ServiceAnswer a = doc_.send(copy);
  if (a.notSent) {
    // The same copy again, after the service said it holds none of it: it stays
    // pending as it was.
    if (offerResend && doc_.askAgain(a.failure, "Envio")) return attempt(resends + 1, offerResend);
    doc_.tellNotSent(a.failure);
    return RoadEnd::Pending;
  }
  return judgeSend(copy, a, resends, offerResend);
}

RoadEnd IssueRoad::unknown(const ServiceAnswer& answer, int resends, bool offerResend, const char* caption) {
  const std::string why =
      !answer.failure.empty()
          ? answer.failure
          : answer.cStat != 0 ? "Código de retorno: " + std::to_string(answer.cStat) + "\rMotivo: " + answer.reason
                              : std::string("Sem resposta do webservice.");
  if (answer.connection && offerResend && doc_.askAgain(why, caption)) return attempt(resends + 1, offerResend);
  doc_.tellPending(why);
  return RoadEnd::Pending;
}

RoadEnd IssueRoad::authorise(const SignedCopy& copy, const ServiceAnswer& answer) {
  if (!doc_.confirms(copy, answer)) {
    doc_.tellPending("A resposta da " + doc_.authority() + " não é do documento assinado guardado (chave " +
                     (answer.key.empty() ? std::string("não informada") : answer.key) +
                     "; DigestValue não confere): nada foi registrado.");
    return RoadEnd::Pending;
  }
  if (!record([&](db::Transaction& tr) { doc_.recordAuthorisation(tr, copy, answer); }, Record::Authorisation))
    return RoadEnd::Pending;
  return RoadEnd::Authorised;
}

RoadEnd IssueRoad::judgeSend(const SignedCopy& copy, const ServiceAnswer& a, int resends, bool offerResend) {
  switch (a.outcome) {
    case Outcome::Authorised:
      return authorise(copy, a);
    case Outcome::Denied:
      if (!a.key.empty() && a.key != copy.key) return unknown(a, resends, false, "Envio");
      return record([&](db::Transaction& tr) { doc_.recordDenial(tr, copy, a); }, Record::Denial) ? RoadEnd::Denied
                                                                                                   : RoadEnd::Pending;
    case Outcome::Held: {
      // The key is held: only what the service holds under it decides.
      if (!doc_.queryHeld(copy, a)) return RoadEnd::Nothing;
      const ServiceAnswer q = doc_.query(copy);
      if (q.outcome == Outcome::None) return unknown(q, resends, false, "Consultar");
      foundByQuery_ = true;
      const RoadEnd r = judgeQuery(copy, q, false, false);
      if (r != RoadEnd::NotFound) return r;
      doc_.tellPending("Código de retorno: " + std::to_string(a.cStat) + "\rMotivo: " + a.reason);
      return RoadEnd::Pending;
    }
    case Outcome::OtherKey:
      return doc_.otherKey(copy, a) ? RoadEnd::Other : RoadEnd::Pending;
    case Outcome::Rejected:
      if (!record([&](db::Transaction& tr) { doc_.recordRejection(tr, a); }, Record::Rejection)) return RoadEnd::Pending;
      doc_.tellRejection(a);
      return RoadEnd::Rejected;
    default:
      // A batch the service took without deciding: its receipt is kept for the query.
      if (!a.receipt.empty() &&
          !record([&](db::Transaction& tr) { doc_.recordReceipt(tr, copy, a); }, Record::Other))
        return RoadEnd::Pending;
      return unknown(a, resends, offerResend, "Envio");
  }
}

RoadEnd IssueRoad::judgeQuery(const SignedCopy& copy, const ServiceAnswer& q, bool interactive, bool notFoundRejects) {
  switch (q.outcome) {
    case Outcome::Authorised:
      if (!doc_.confirmRecord(Outcome::Authorised, interactive)) return RoadEnd::Nothing;
      foundByQuery_ = true;
      return authorise(copy, q);
    case Outcome::Denied:
      if (q.key != copy.key || (!q.digest.empty() && core::trimControl(q.digest) != copy.digest)) break;
      if (!doc_.confirmRecord(Outcome::Denied, interactive)) return RoadEnd::Nothing;
      return record([&](db::Transaction& tr) { doc_.recordDenial(tr, copy, q); }, Record::Denial) ? RoadEnd::Denied
                                                                                                   : RoadEnd::Pending;
    case Outcome::NotFound:
      if (!notFoundRejects) return RoadEnd::NotFound;
      if (!record([&](db::Transaction& tr) { doc_.recordRejection(tr, q); }, Record::Rejection)) return RoadEnd::Pending;
      doc_.tellNotFound();
      return RoadEnd::Rejected;
    case Outcome::Cancelled: {
      if (q.key != copy.key || (!q.digest.empty() && core::trimControl(q.digest) != copy.digest)) break;
      if (!doc_.confirmRecord(Outcome::Cancelled, interactive)) return RoadEnd::Nothing;
      bool gravou = false;
      if (!record([&](db::Transaction& tr) { gravou = doc_.recordCancelled(tr, copy, q); }))
        return RoadEnd::Pending;
      return gravou ? RoadEnd::Other : RoadEnd::Nothing;
    }
    case Outcome::OtherKey:
      return doc_.otherKey(copy, q) ? RoadEnd::Other : RoadEnd::Pending;
    default:
      break;
  }
  doc_.tellPending(!q.failure.empty() ? q.failure
                                      : "Código de retorno: " + std::to_string(q.cStat) + "\rMotivo: " + q.reason);
  return RoadEnd::Pending;
}

RoadEnd IssueRoad::cancel(const SignedCopy& authorised, const std::string& justification) {
  foundByQuery_ = false;
  const ServiceAnswer a = doc_.sendCancellation(authorised, justification);
  if (a.outcome == Outcome::Cancelled && (a.key.empty() || a.key == authorised.key) && !a.event.empty()) {
    bool gravou = false;
    if (!record([&](db::Transaction& tr) { gravou = doc_.recordCancelled(tr, authorised, a); }, Record::Cancellation))
      return RoadEnd::Pending;
    return gravou ? RoadEnd::Cancelled : RoadEnd::Nothing;
  }
  // A refusal that does not say whether the document is cancelled already: the person
  // who checked the service's portal decides.
  auto portal = [&](ServiceAnswer recusa) -> RoadEnd {
    if (!doc_.cancelledOnPortal(authorised, recusa)) {
      doc_.tellRejection(recusa);
      return RoadEnd::Rejected;
    }
    bool gravou = false;
    if (!record([&](db::Transaction& tr) { gravou = doc_.recordCancelled(tr, authorised, recusa); }, Record::Cancellation))
      return RoadEnd::Pending;
    return gravou ? RoadEnd::Cancelled : RoadEnd::Nothing;
  };
  if (a.outcome == Outcome::Rejected) return portal(a);
  // A cancellation the service took without deciding yet: its receipt is kept, so the
  // query and the next cancellation follow it.
  if (a.outcome == Outcome::None && !a.receipt.empty() &&
      !record([&](db::Transaction& tr) { doc_.recordReceipt(tr, authorised, a); }, Record::Other))
    return RoadEnd::Pending;
  // The answer lost, or the event registered already: what the service holds of the
  // document decides.
  const ServiceAnswer q = doc_.query(authorised);
  if (q.outcome == Outcome::Cancelled && q.key == authorised.key && !q.event.empty()) {
    foundByQuery_ = true;
    bool gravou = false;
    if (!record([&](db::Transaction& tr) { gravou = doc_.recordCancelled(tr, authorised, q); }, Record::Cancellation))
      return RoadEnd::Pending;
    return gravou ? RoadEnd::Cancelled : RoadEnd::Nothing;
  }
  // The service says the document is cancelled already and nothing it answers of the
  // document says otherwise (no query to ask): the person who checked its portal decides.
  if (q.outcome == Outcome::None && a.outcome == Outcome::Held && !q.connection) {
    ServiceAnswer recusa = a;
    recusa.outcome = Outcome::Rejected;
    return portal(recusa);
  }
  if (q.outcome == Outcome::None) {
    const std::string why = !a.failure.empty()   ? a.failure
                            : a.cStat != 0       ? "Código de retorno: " + std::to_string(a.cStat) + "\rMotivo: " + a.reason
                            : !q.failure.empty() ? q.failure
                                                 : std::string("Sem resposta do webservice.");
    doc_.tellCancellationPending(why);
    return RoadEnd::Pending;
  }
  // The service holds the document and no cancellation of it: nothing was registered.
  ServiceAnswer recusa = a;
  if (recusa.cStat == 0) {
    recusa.cStat = q.cStat;
    recusa.reason = "O cancelamento não foi registrado na " + doc_.authority() + (a.failure.empty() ? std::string(".") : ": " + a.failure);
  }
  return portal(recusa);
}

RoadEnd IssueRoad::settle(bool interactive) {
  foundByQuery_ = false;
  if (!doc_.pending()) return RoadEnd::Nothing;
  const SignedCopy copy = doc_.copyOf(doc_.storedCopy());
  if (copy.empty()) return RoadEnd::Nothing;
  for (;;) {
    const ServiceAnswer q = doc_.query(copy);
    if (q.outcome != Outcome::None) return judgeQuery(copy, q, interactive, true);
    // A failed query changes nothing; a failure of the connection may be tried again.
    const std::string why = q.failure.empty() ? std::string("Sem resposta do webservice.") : q.failure;
    if (q.connection && doc_.askAgain(why, "Consultar")) continue;
    doc_.tellPending(why);
    return RoadEnd::Pending;
  }
}


// ---------------------------------------------------------------- events and voidings

namespace {

// The text of the first element `tag` at or after `from` in `xml`, trimmed.
std::string valorEvento(const std::string& xml, const std::string& tag, std::size_t from = 0) {
  const std::string abre = "<" + tag + ">";
  std::size_t p = xml.find(abre, from);
  if (p == std::string::npos) return {};
  p += abre.size();
  const std::size_t f = xml.find('<', p);
  return f == std::string::npos ? std::string() : core::trimControl(xml.substr(p, f - p));
}

int inteiroEvento(const std::string& t) {
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
    if (n > 100000) return 0;
  }
  return n;
}

// The type, key and sequence an event's Id names ("ID" + type + key + sequence); a
// voiding's Id is its key whole.
void idDoEvento(const std::string& xml, std::string& key, std::string& type, int& sequence) {
  const std::size_t inut = xml.find("<infInut");
  const std::size_t ev = xml.find("<infEvento");
  const std::size_t ini = std::min(inut, ev);
  if (ini == std::string::npos) return;
  const std::size_t id = xml.find("Id=\"ID", ini);
  if (id == std::string::npos) return;
  const std::size_t v = id + 6, fim = xml.find('"', v);
  if (fim == std::string::npos) return;
  const std::string t = xml.substr(v, fim - v);
  if (ini == inut) {
    key = t;
    type = "inut";
    sequence = 0;
  } else if (t.size() > 50) {
    type = t.substr(0, 6);
    key = t.substr(6, 44);
    sequence = inteiroEvento(t.substr(50));
  }
}

std::string motivoEvento(const EventAnswer& a) {
  if (!a.failure.empty()) return a.failure;
  if (a.cStat != 0) return "Código de retorno: " + std::to_string(a.cStat) + "\rMotivo: " + a.reason;
  return "Sem resposta do webservice.";
}

}  // namespace

EventCopy eventCopyOf(const std::string& xml) {
  EventCopy c;
  c.xml = xml;
  if (xml.empty()) return c;
  idDoEvento(xml, c.key, c.type, c.sequence);
  c.digest = valorEvento(xml, "DigestValue");
  if (c.digest.empty()) {
    // A signature written with a prefix ("ds:DigestValue").
    if (std::size_t p = xml.find("DigestValue>"); p != std::string::npos) {
      p += 12;
      const std::size_t f = xml.find('<', p);
      if (f != std::string::npos) c.digest = core::trimControl(xml.substr(p, f - p));
    }
  }
  return c;
}

HeldEvent heldEventOf(const std::string& processed) {
  HeldEvent h;
  h.processed = processed;
  idDoEvento(processed, h.key, h.type, h.sequence);
  const EventCopy c = eventCopyOf(processed);
  h.digest = c.digest;
  // The registration: the answer part after the signed event.
  std::size_t ret = processed.find("<retEvento");
  if (ret == std::string::npos) ret = processed.find("<retInut");
  if (ret == std::string::npos) ret = 0;
  h.cStat = inteiroEvento(valorEvento(processed, "cStat", ret));
  h.reason = valorEvento(processed, "xMotivo", ret);
  h.protocol = valorEvento(processed, "nProt", ret);
  std::string quando = valorEvento(processed, "dhRegEvento", ret);
  if (quando.empty()) quando = valorEvento(processed, "dhRecbto", ret);
  try {
    if (!quando.empty()) h.registered = dfe::leitura::DataHora(quando, "dhRegEvento");
  } catch (const std::exception&) {
  }
  return h;
}

RoadEvent::~RoadEvent() = default;

int RoadEvent::nextSequence() { return 1; }

bool RoadEvent::confirms(const EventCopy& kept, const HeldEvent& held) {
  if (kept.key.empty() || held.key != kept.key || held.type != kept.type || held.sequence != kept.sequence)
    return false;
  return held.digest.empty() || core::trimControl(held.digest) == kept.digest;
}

bool RoadEvent::settles(const EventCopy& kept) { return kept.type == type(); }

void RoadEvent::recorded(const EventCopy&, const HeldEvent&, bool) {}

void RoadEvent::tellNotRecorded(const HeldEvent& held, const std::string& error) {
  tellPending("O evento foi registrado na SEFAZ (protocolo " + held.protocol + "), mas não foi gravado: " + error);
}

void RoadEvent::tellPending(const std::string& why) {
  session().interaction().warn(
      "O evento não teve resposta da SEFAZ:\r" + why +
      "\rO evento assinado foi guardado: a próxima ação deste documento consulta na SEFAZ o que ela registrou antes "
      "de qualquer novo envio.");
}

EventRoad::EventRoad(RoadEvent& event) : ev_(event) {}

std::string EventRoad::kept(const MarcaEnvio& mark) {
  return persistence::TGetSQL::getStr(
      "select dsxml from dfeevento where cdempresa = :e and nmtabela = :t and cddocumento = :d",
      {{"e", session().cdempresa()}, {"t", mark.tabela}, {"d", mark.codigo}});
}

void EventRoad::drop() {
  db::Transaction tr(session().confire());
  tr.execute("delete from dfeevento where cdempresa = :e and nmtabela = :t and cddocumento = :d",
             {{"e", session().cdempresa()}, {"t", mark_.tabela}, {"d", mark_.codigo}});
  tr.commit();
}

const HeldEvent* EventRoad::findHeld(const EventCopy& copy, const EventAnswer& q) {
  if (q.outcome == Outcome::Authorised && ev_.confirms(copy, q.event)) return &q.event;
  for (const HeldEvent& h : q.events)
    if (ev_.confirms(copy, h)) return &h;
  return nullptr;
}

bool EventRoad::recordHeld(const EventCopy& copy, const HeldEvent& held, bool found) {
  try {
    db::Transaction tr(session().confire());
    ev_.record(tr, copy, held);
    tr.execute("delete from dfeevento where cdempresa = :e and nmtabela = :t and cddocumento = :d",
               {{"e", session().cdempresa()}, {"t", mark_.tabela}, {"d", mark_.codigo}});
    tr.commit();
  } catch (const std::exception& e) {
    // Registered at the service, not recorded here: the kept event stays, and the
    // next action of the document finds it by the query and records it.
    ev_.tellNotRecorded(held, persistence::MensagemErro(e));
    return false;
  }
  foundByQuery_ = found;
  ev_.recorded(copy, held, found);
  return true;
}

EventEnd EventRoad::run() {
  foundByQuery_ = false;
  mark_ = ev_.mark();
  TReservaEnvio reserva(session().confire(), session().cdempresa(), mark_, session().cdcomputador());
  // The highest sequence of the type the service was seen to hold.
  int piso = 0;
  auto maisAlta = [&](const EventAnswer& q) {
    for (const HeldEvent& h : q.events)
      if (h.type == ev_.type()) piso = std::max(piso, h.sequence);
  };
  // An event sent earlier whose answer was lost: what the service holds of it is
  // recorded before anything new is signed.
  const EventCopy guardado = eventCopyOf(kept(mark_));
  if (!guardado.empty()) {
    const EventAnswer q = ev_.query(guardado);
    if (q.outcome == Outcome::None) {
      ev_.tellPending(motivoEvento(q));
      return EventEnd::Pending;
    }
    maisAlta(q);
    if (const HeldEvent* h = findHeld(guardado, q)) {
      if (!recordHeld(guardado, *h, true)) return EventEnd::Pending;
      if (ev_.settles(guardado)) return EventEnd::Nothing;
    } else {
      drop();
      if (ev_.settles(guardado) && q.outcome == Outcome::Rejected) {
        ev_.tellRejection(q);
        return EventEnd::Rejected;
      }
    }
  }
  for (int tentativa = 0; tentativa < 3; ++tentativa) {
    const int sequencia = std::max(ev_.nextSequence(), piso + 1);
    std::string enviado;
    const EventAnswer a = ev_.send(sequencia, [&](const std::string& mensagem) {
      // The signed event kept before it goes: whatever happens next, the very event
      // that may reach the service is known.
      db::Transaction tr(session().confire());
      tr.execute("delete from dfeevento where cdempresa = :e and nmtabela = :t and cddocumento = :d",
                 {{"e", session().cdempresa()}, {"t", mark_.tabela}, {"d", mark_.codigo}});
      tr.execute("insert into dfeevento (cdempresa, nmtabela, cddocumento, dsxml, cdcomputador, tsinclusao) values "
                 "(:e, :t, :d, :x, :c, current_timestamp)",
                 {{"e", session().cdempresa()},
                  {"t", mark_.tabela},
                  {"d", mark_.codigo},
                  {"x", mensagem},
                  {"c", session().cdcomputador()}});
      tr.commit();
      enviado = mensagem;
    });
    if (enviado.empty()) {
      // Nothing went: the failure came before the event was signed or kept.
      EventAnswer r = a;
      if (r.failure.empty() && r.cStat == 0) r.failure = "O evento não foi enviado.";
      ev_.tellRejection(r);
      return EventEnd::Rejected;
    }
    const EventCopy copia = eventCopyOf(enviado);
    if (a.outcome == Outcome::Authorised && ev_.confirms(copia, a.event))
      return recordHeld(copia, a.event, false) ? EventEnd::Recorded : EventEnd::Pending;
    if (a.outcome == Outcome::Rejected) {
      drop();
      ev_.tellRejection(a);
      return EventEnd::Rejected;
    }
    // The answer lost, spoiled or of another event, or the sequence held already:
    // what the service holds of the document decides.
    const EventAnswer q = ev_.query(copia);
    if (q.outcome == Outcome::None) {
      ev_.tellPending(motivoEvento(a.outcome == Outcome::None ? a : q));
      return EventEnd::Pending;
    }
    if (const HeldEvent* h = findHeld(copia, q)) return recordHeld(copia, *h, true) ? EventEnd::Recorded : EventEnd::Pending;
    drop();
    if (a.outcome != Outcome::Held) {
      EventAnswer r = a;
      r.reason = "O evento não foi registrado na SEFAZ" + (a.failure.empty() ? std::string(".") : ": " + a.failure);
      if (r.cStat == 0) r.cStat = q.cStat;
      r.failure.clear();
      ev_.tellRejection(r);
      return EventEnd::Rejected;
    }
    // The sequence is another event's: the next one goes after the highest held.
    maisAlta(q);
    piso = std::max(piso, sequencia);
  }
  EventAnswer r;
  r.reason = "A SEFAZ recusou as sequências tentadas do evento.";
  ev_.tellRejection(r);
  return EventEnd::Rejected;
}

}  // namespace orvane::einvoice
