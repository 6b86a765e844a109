#include "einvoice/issue/controller/issue_road.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/common/errors.h"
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

std::string RoadDocument::supersededCopy() { return {}; }

void RoadDocument::dropSuperseded(db::Transaction&) {}

void RoadDocument::recordNotSent(db::Transaction& tr, const ServiceAnswer& answer) { recordRejection(tr, answer); }

void RoadDocument::tellNotSent(const std::string& why) {
  session().interaction().warn(why + "\rNada foi enviado: o documento continua como estava.");
}

ServiceAnswer RoadDocument::sendCancellation(const SignedCopy&, const std::string&) {
  throw core::ValidationError("O cancelamento deste documento não está disponível.");
}

void RoadDocument::tellCancellationPending(const std::string& why) {
  session().interaction().warn("O cancelamento não teve resposta da SEFAZ:\r" + why +
                               "\rO documento continua autorizado no sistema; \"Consultar\" ou um novo \"Cancelar\" "
                               "busca na SEFAZ o que ela registrou antes de qualquer novo envio.");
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
    const std::string why = kPrefixo[static_cast<int>(what)] + std::string(e.what());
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
    doc_.tellPending("A resposta da SEFAZ não é do documento assinado guardado (chave " +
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
  if (a.outcome == Outcome::Rejected) {
    doc_.tellRejection(a);
    return RoadEnd::Rejected;
  }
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
    recusa.reason = "O cancelamento não foi registrado na SEFAZ" + (a.failure.empty() ? std::string(".") : ": " + a.failure);
  }
  doc_.tellRejection(recusa);
  return RoadEnd::Rejected;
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

}  // namespace orvane::einvoice
