#pragma once
// The one issuing road of every signed fiscal document (NF-e, NFC-e, NFCom, CT-e,
// MDF-e, NFS-e): a small state machine that asks the document for its few steps
// (`RoadDocument`) and keeps the rules that make a document neither lost nor issued
// twice.
//
// - The exact signed text is stored with the document's "sent" state ("99") in one
//   transaction before anything goes out; a document in "99" is never built again
//   from today's data: its stored copy is what is queried and, only when the service
//   has no record of it, sent again.
// - A send is judged by how far it got: a request that never left this machine (a
//   name that does not resolve, a refused connection, a TLS handshake that failed)
//   and the service's refusal of the document itself take it back; a failure once
//   the service may hold it (no answer, an empty or unreadable one, HTTP 5xx, an HTML
//   page, a batch still in process, a failure while recording) leaves "99" with the
//   copy, and the next send or query asks first.
// - An answer confirms only the copy sent: its protocol must name the copy's key and
//   digest, and the processed document must hold the copy itself.
// - The authorisation, the denial, the rejection and the cancellation are each
//   written in one transaction; a transport failure of a query leaves the state as
//   it was.
// - Two workstations never send or query one document at once (`TReservaEnvio`).
//
// The NF-e, NFCom and NFS-e controllers (einvoice/issue/controller), the CT-e's
// and the MDF-e's (transport/) each implement `RoadDocument` over their row, store
// and component; so do the CIOT operations and the cargo-insurance endorsement,
// requests that are not signed, through `copyOf` and `confirms` (and `ResendQuery`
// where the service has no query). CONTRIBUTING.md ("One issuing road") says how
// another document plugs in.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/datetime.h"
#include "session/classe/reserva_envio.h"

namespace orvane::platform::db {
class Transaction;
}  // namespace orvane::platform::db

namespace orvane::einvoice {

// The signed text of a document as stored before it went out, with the key and
// the digest the service's answers are checked against.
struct SignedCopy {
  std::string xml, key, digest;
  bool empty() const { return xml.empty(); }
};

// The copy of a signed text whose information element's Id is `idPrefix` + key
// ("NFe", "CTe", "MDFe", "NFCom"); the digest of its own signature.
SignedCopy signedCopyOf(const std::string& xml, std::string_view idPrefix);

// What a service said of a document, in the road's terms.
enum class Outcome {
  None,        // nothing about the document: no answer, an empty, unreadable or failed
               // one, HTTP 5xx, a batch received or still in process
  Authorised,  // the key authorised (100, 150)
  Denied,      // the key denied (110, 301-303)
  Rejected,    // the service refused the document itself
  Held,        // the key is held (204): only a query says what it holds
  OtherKey,    // the issuer's number is held under another key (539, 562)
  NotFound,    // the service has no record of the key (217)
  Cancelled,   // the key is held cancelled (101)
};

struct ServiceAnswer {
  Outcome outcome = Outcome::None;
  int cStat = 0;
  std::string reason;       // the service's text (xMotivo)
  std::string key;          // the key of its protocol
  std::string digest;       // the protocol's digest (digVal)
  std::string protocol;     // nProt
  core::DateTime received;  // dhRecbto
  std::string processed;    // the document with its protocol, as the record keeps it
  std::string otherKey;     // OtherKey: the key the service holds for the number
  std::string event;        // Cancelled: the processed cancellation event, when the answer has it
  std::string eventProtocol;
  std::string receipt;      // None: the receipt of a batch the service took, which its query follows
  std::string failure;      // the text of a failure (None)
  bool connection = false;  // the failure is of the connection: trying again may help
  bool notSent = false;     // the request never left this machine: the service cannot hold it
};

// Whether a failure of a web-service call is one of the connection (time-out,
// refused or dropped connection, the authority's batch still in process), which
// offers to try again; `codigoInterno` is the service's transport error code.
bool FalhaDeConexao(const std::exception& e, int codigoInterno = 0);

// Runs one call of a service: a failure becomes the answer's text, with whether it
// is of the connection (`transporte` gives the service's transport error code then)
// and whether the request never left this machine (`notSent`), never raised.
ServiceAnswer callService(const std::function<void()>& call, const std::function<int()>& transporte);

// Whether the answer is about the copy: its key and digest, and a processed
// document that holds the copy's signed element as it was sent.
bool answerMatches(const SignedCopy& copy, const ServiceAnswer& answer);

// The query of a service that has none for a request it takes once by the request's
// id (a CIOT payment, an endorsement at an insurer without a query): the kept copy
// sent again stands for it. Taken now, or refused as held (the document's `send`
// maps that refusal to Authorised), the request is held once; any other refusal is
// kept to answer the send the road makes next (the query said NotFound), so that the
// copy does not go a third time.
class ResendQuery {
 public:
  ServiceAnswer ask(const SignedCopy& copy, const std::function<ServiceAnswer()>& send);
  // The refusal kept for the copy, or nullptr: the document's `send` returns it.
  const ServiceAnswer* refusal(const SignedCopy& copy) const;

 private:
  std::string copy_;
  std::optional<ServiceAnswer> refusal_;
};

// The steps a document gives the road. Every step but `build` and the recording
// ones works on what is stored, never on today's data.
class RoadDocument {
 public:
  virtual ~RoadDocument();

  // The sending mark's row and refusal.
  virtual MarcaEnvio mark() const = 0;
  // Reads the row again (after every write).
  virtual void reload() = 0;
  // Whether the row is in "99": sent or about to be, without a decision.
  virtual bool pending() const = 0;
  // The stored copy of a pending document (empty when none is stored).
  virtual std::string storedCopy() = 0;
  // A copy signed and stored but never sent (an NFC-e issued offline): it goes as it
  // is, without a query first. Empty by default.
  virtual std::string unsentCopy();
  // Fills, signs and validates the document from the row as it stands: the signed
  // text. A refusal raises its message; nothing is stored.
  virtual std::string build() = 0;
  // The Id prefix of the document's information element ("NFe", "CTe"...).
  virtual std::string_view idPrefix() const = 0;
  // The service as the road's notices name it after "na"/"da": "SEFAZ" by default.
  virtual std::string authority() const;
  // The stored text as the road checks answers against it: by default the signed
  // copy (`signedCopyOf` with `idPrefix`). A request that is not signed (a CIOT
  // operation, an endorsement) names its own key, the id the service knows it by.
  virtual SignedCopy copyOf(const std::string& stored);
  // Whether an answer confirms the copy: by default `answerMatches` (key, digest and
  // the copy inside the processed document); a request that is not signed checks
  // what its service answers (the key, a code of its own).
  virtual bool confirms(const SignedCopy& copy, const ServiceAnswer& answer);
  // "99" and the signed copy, in `tr`.
  virtual void storePending(platform::db::Transaction& tr, const std::string& signedXml) = 0;
  // The copy to the service, exactly as stored; what it answered. A failure of the
  // service or of the transport is an answer (None with its text), never raised.
  virtual ServiceAnswer send(const SignedCopy& copy) = 0;
  // The service asked for what it holds of the copy's key (None on a failure).
  virtual ServiceAnswer query(const SignedCopy& copy) = 0;
  // The authorisation of the copy: status, key, protocol and the processed document.
  virtual void recordAuthorisation(platform::db::Transaction& tr, const SignedCopy& copy,
                                   const ServiceAnswer& answer) = 0;
  // The denial of the copy (the document undone in the system as denied).
  virtual void recordDenial(platform::db::Transaction& tr, const SignedCopy& copy, const ServiceAnswer& answer) = 0;
  // The receipt of a batch the service took without deciding yet (`receipt`), in `tr`:
  // the query of the pending copy follows it. Nothing by default.
  virtual void recordReceipt(platform::db::Transaction& tr, const SignedCopy& copy, const ServiceAnswer& answer);
  // Back to "not sent" without the copy: the service refused it, or holds no record
  // of it when queried; the next send builds the document anew.
  virtual void recordRejection(platform::db::Transaction& tr, const ServiceAnswer& answer) = 0;
  // Back to "not sent" after a copy stored by this send never left this machine: by
  // default as a rejection (`recordRejection`).
  virtual void recordNotSent(platform::db::Transaction& tr, const ServiceAnswer& answer);
  // The person told that nothing left this machine (after the document went back to
  // "not sent", or stayed pending as it was).
  virtual void tellNotSent(const std::string& why);
  // The cancellation of the authorised copy found at the service (the query's
  // answer carries its event); false when the document does not record it here.
  virtual bool recordCancelled(platform::db::Transaction& tr, const SignedCopy& copy, const ServiceAnswer& answer);
  // The service holds the number under another key: what the document does (asks,
  // records the other key); true when something was recorded.
  virtual bool otherKey(const SignedCopy& copy, const ServiceAnswer& answer);
  // Whether to ask the service what it holds after a duplicate answer (204);
  // the person may be asked.
  virtual bool queryHeld(const SignedCopy& copy, const ServiceAnswer& answer);
  // Whether an outcome found by a query is recorded (the screen's query asks).
  virtual bool confirmRecord(Outcome outcome, bool interactive);
  // The person told that the outcome is not known: the document stays "99" with its copy.
  virtual void tellPending(const std::string& why) = 0;
  // The person told of a refusal (after it was recorded).
  virtual void tellRejection(const ServiceAnswer& answer) = 0;
  // Told that a query found no record of the copy (after it was recorded).
  virtual void tellNotFound() {}
  // Whether the person wants to try a failed connection again ("Enviar novamente?").
  virtual bool askAgain(const std::string& failure, const char* caption);
  // A document that goes out in contingency instead of being sent (the NFC-e
  // offline): true when it took that road after `resends` confirmed resends.
  virtual bool offline(int resends);
  // The copy a document in contingency was signed before it went there (an NFC-e
  // switched offline after a send whose outcome was not known): the service may hold
  // it, so it is queried before the contingency copy (`unsentCopy`) goes. Empty by
  // default.
  virtual std::string supersededCopy();
  // The superseded copy settled as unknown to the service, in `tr`: the contingency
  // copy goes next. Nothing by default.
  virtual void dropSuperseded(platform::db::Transaction& tr);

  // ---- the cancellation of the authorised document
  // The cancellation event of the authorised copy: Cancelled when the service
  // registered it (`event` the processed event, `eventProtocol` its protocol), Held
  // when it holds that event already, Rejected when it refused it, None on a failure.
  // Refused by default: the document has no cancellation on this road.
  virtual ServiceAnswer sendCancellation(const SignedCopy& authorised, const std::string& justification);
  // The person told of a cancellation whose outcome is not known: the document stays
  // authorised here, and a query or a new cancellation asks the service first.
  virtual void tellCancellationPending(const std::string& why);
  // A refused cancellation whose refusal does not say whether the document is cancelled
  // already (a service whose query reports no cancellation, and no code of its own for
  // it): true when the person, having looked at the service's portal, says it is; the
  // answer's `event` then holds what is recorded with it. No by default.
  virtual bool cancelledOnPortal(const SignedCopy& authorised, ServiceAnswer& refusal);
};

// Where a road ended.
enum class RoadEnd {
  Authorised,  // the authorisation recorded (now or found by the query)
  Denied,
  Rejected,    // back to "not sent" (refused, or not found by the query)
  Pending,     // left "99" with its copy: the outcome is not known
  Other,       // recorded as the document decided (another key, cancelled, offline)
  Cancelled,   // the cancellation recorded (now or found by the query)
  Nothing,     // nothing recorded by the person's choice
  NotFound,    // the service has no record of the copy, and it was not taken back
};

class IssueRoad {
 public:
  explicit IssueRoad(RoadDocument& document);

  // The send. A pending document is settled by querying its copy; the same copy goes
  // again only when the service has no record of it. A document not sent is built,
  // stored with "99" and sent. With `offerResend`, a failure of the connection asks
  // whether to try again (the next try asks the service first).
  RoadEnd send(bool offerResend);
  // The query of a pending document's copy (the screen's "Consultar"): records what
  // the service holds; no record takes it back to "not sent". `interactive` lets
  // the document ask before recording.
  RoadEnd settle(bool interactive);
  // Records what the answer says of the copy (the query of a duplicate, of a pending
  // copy); `notFoundRejects` takes a copy the service has no record of back.
  RoadEnd judgeQuery(const SignedCopy& copy, const ServiceAnswer& answer, bool interactive, bool notFoundRejects);

  // The cancellation of the authorised copy. An event the service registered is
  // recorded with its processed event; when the answer is lost or the service says
  // it holds the event already, the service is asked what it holds and a
  // cancellation it holds is recorded from the query's event; a refusal changes nothing.
  RoadEnd cancel(const SignedCopy& authorised, const std::string& justification);

  // What a record is of, for the notice of its failure.
  enum class Record { Authorisation, Denial, Rejection, Cancellation, Other };
  // Runs `write` in one transaction of the session's connection and reads the row
  // again; a failure rolls it back and is told as pending (a cancellation: as a
  // cancellation not known). False then.
  bool record(const std::function<void(platform::db::Transaction&)>& write, Record what = Record::Other);
  // Whether the authorisation this road recorded was found by a query (not the
  // send's own answer).
  bool foundByQuery() const { return foundByQuery_; }

 private:
  RoadEnd attempt(int resends, bool offerResend);
  RoadEnd judgeSend(const SignedCopy& copy, const ServiceAnswer& answer, int resends, bool offerResend);
  RoadEnd unknown(const ServiceAnswer& answer, int resends, bool offerResend, const char* caption);
  RoadEnd authorise(const SignedCopy& copy, const ServiceAnswer& answer);
  RoadDocument& doc_;
  bool foundByQuery_ = false;
};

// ---------------------------------------------------------------- events and voidings

// A signed event (a correction letter, a cancellation, a closing, a disagreement) or
// voiding request as it went, read back: the document's key, the event's type and
// sequence from its Id ("ID" + type + key + sequence), and its signature's digest. A
// voiding (infInut) has the type "inut", the whole Id as key and sequence 0.
struct EventCopy {
  std::string xml, key, type, digest;
  int sequence = 0;
  bool empty() const { return xml.empty(); }
};
EventCopy eventCopyOf(const std::string& xml);

// An event as the service holds it (an answer to the event, or one of the events a
// query of the document lists): what it names and the processed event the record keeps.
struct HeldEvent {
  std::string key, type, digest;  // digest: of the event's own signature, when the text carries it
  int sequence = 0;
  int cStat = 0;
  std::string protocol, reason;
  core::DateTime registered;
  std::string processed;  // the event with its registration (procEvento...), or the service's answer
};

// The event a processed event text (procEvento..., or a voiding's answer) names, with
// its registration (cStat, protocol, time).
HeldEvent heldEventOf(const std::string& processed);

// What a service said of an event, in the road's terms.
struct EventAnswer {
  Outcome outcome = Outcome::None;  // Authorised: registered (`event`); Held: the sequence or
                                    // range is held already (573, 631, 682...); Rejected;
                                    // None: nothing known (no answer, empty, unreadable, HTTP 5xx)
  int cStat = 0;
  std::string reason;
  HeldEvent event;               // Authorised: the event registered
  std::vector<HeldEvent> events;  // a query: the events the service holds of the document
  std::string failure;
  bool connection = false;
};

// The steps an event gives the road. The road takes the document's sending mark,
// keeps the signed event (`dfeevento`) before it goes, settles a kept one whose
// answer was lost by the query before a new sequence is used, checks every answer
// against what was sent, and records the registered event with the document's new
// state in one transaction, deleting the kept copy in it.
class RoadEvent {
 public:
  virtual ~RoadEvent();
  // The document's sending mark: its row, and the kept event's.
  virtual MarcaEnvio mark() const = 0;
  // The type of the event this action sends ("110110"; "inut" for a voiding).
  virtual std::string type() const = 0;
  // The sequence the system gives the next event of the type (1 when it records none).
  virtual int nextSequence();
  // Signs the event with `sequence` and sends it: `keep` is called with the message
  // as it goes, before it goes (the component's `BeforeTransmit`). Every failure is an
  // answer, never raised; a refusal before anything was signed raises its message.
  virtual EventAnswer send(int sequence, const std::function<void(const std::string&)>& keep) = 0;
  // What the service holds of the kept event: the document's events (None on a
  // failure). A voiding, which the services do not list, is asked by the kept request
  // sent again: the range held is the voiding kept.
  virtual EventAnswer query(const EventCopy& kept) = 0;
  // Whether an event the service holds is the one kept: by default the key, the type,
  // the sequence and, when the held text carries it, the signature's digest.
  virtual bool confirms(const EventCopy& kept, const HeldEvent& held);
  // Whether a kept event of this document, once settled, was the person's action
  // itself (a closing kept, the closing asked again): nothing more is sent then. By
  // default: a kept event of the same type.
  virtual bool settles(const EventCopy& kept);
  // The registered event and the document's new state, in `tr` (SQL only).
  virtual void record(platform::db::Transaction& tr, const EventCopy& copy, const HeldEvent& held) = 0;
  // After it was recorded (printing, mails, the notice); `found` when a query found it.
  virtual void recorded(const EventCopy& copy, const HeldEvent& held, bool found);
  // The person told that the outcome is not known: the kept event is asked first next time.
  virtual void tellPending(const std::string& why);
  // The person told that the service registered the event but writing it here
  // failed (`error`): the kept event stays and the next action records it. By
  // default through `tellPending`.
  virtual void tellNotRecorded(const HeldEvent& held, const std::string& error);
  // The person told of a refusal (nothing recorded, the kept event dropped).
  virtual void tellRejection(const EventAnswer& answer) = 0;
};

// Where an event's road ended.
enum class EventEnd {
  Recorded,  // the event (sent now, or found by the query) recorded
  Rejected,  // refused by the service: nothing recorded
  Pending,   // the outcome is not known: the signed event kept, the next action asks first
  Nothing,   // nothing sent (a kept event settled was the action itself)
};

class EventRoad {
 public:
  explicit EventRoad(RoadEvent& event);
  // Under the document's sending mark (refused with its text while another
  // workstation holds it): a kept event is settled first; then the event is signed
  // with the next sequence (after the highest the service holds of its type), kept,
  // sent and recorded as the service answers.
  EventEnd run();
  // The kept event of a document, empty when none (what the screens show as pending).
  static std::string kept(const MarcaEnvio& mark);
  // Whether the last event recorded was found by a query.
  bool foundByQuery() const { return foundByQuery_; }

 private:
  bool recordHeld(const EventCopy& copy, const HeldEvent& held, bool found);
  const HeldEvent* findHeld(const EventCopy& copy, const EventAnswer& q);
  void drop();
  RoadEvent& ev_;
  MarcaEnvio mark_;
  bool foundByQuery_ = false;
};

}  // namespace orvane::einvoice
