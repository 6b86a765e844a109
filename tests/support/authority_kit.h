#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace orvane::platform::dfe {
class XmlElement;
}

namespace orvane::nettest {
struct Reply;
}

// What every local fiscal authority of the tests shares: element text, digits and
// padding, the modulus-11 key digit, the authority's clock, the CNPJ of a client
// certificate, the SOAP action of a content type; and the one judge of what an
// authority receives (schemas down to the modal and event details, the signer's
// certificate and chain, the signature, the issuer against the certificates, the access
// key against the content, the environment, duplicates, events against what it holds)
// with the ledger of what it holds, kept across a restart.
namespace orvane::testkit::kit {

// "<tag>value</tag>" with the value escaped.
std::string el(const std::string& tag, const std::string& value);
// The number with zeros before it up to the width.
std::string padded(std::int64_t v, std::size_t width);
// The authority's clock, São Paulo time, as "AAAA-MM-DDTHH:MM:SS-03:00".
std::string nowText();
// The digits of a text.
std::string digits(const std::string& t);
// The digits of a text with zeros before them up to the width.
std::string leftPadded(const std::string& v, std::size_t width);
// The digits of a text as a number (0 when none or more than 18).
std::int64_t toInt(const std::string& t);
// The modulus-11 check digit of the first 43 digits of an access key.
char checkDigit(const std::string& d43);
// The CNPJ of a certificate in DER: empty when it carries none or cannot be read.
std::string cnpjDoCertificado(const std::string& der);
// The action parameter of a SOAP 1.2 content type (empty when none).
std::string actionOf(const std::string& contentType);
// A line split at the separator.
std::vector<std::string> splitTab(const std::string& line, char sep = '\t');
std::string b64(const std::string& v);
std::string unb64(const std::string& v);

// ---- Faults ----

// What goes wrong with a service's next answer, the same for every local authority.
// Each fault after `Hang` lets the authority process the request (and record what it
// decided) before it spoils the answer, as a real service whose answer is lost does.
enum class Fault {
  None,
  Hang,         // processes the request, then never answers (the client times out)
  Drop,         // processes the request, then closes the connection without a word
  Empty,        // processes the request, then answers 200 with an empty body
  ServerError,  // processes the request, then answers HTTP 500 with a SOAP fault
  BadGateway,   // processes the request, then a gateway before it answers 502 with an HTML page
  GatewayTimeout,  // processes the request, then a gateway before it answers 504 with an HTML page
  Garbage,      // processes the request, then answers a body that is no XML
  Entities,     // answers with an entity-expansion document type
  ExternalDtd,  // answers naming an external document type
  Oversized,    // answers with a body of 17 MiB
  OtherEvent,   // an event answered with the registration of another event of the key
  StrayRetEvento,  // an event batch answered with an empty retEvento ahead of the registrations
  BadNumber,    // processes the request, then answers with its last cStat (a register: cSit; a CSC listing: idCsc)
                // holding no number
  OtherTaxpayer,  // a register query answered with establishments of another taxpayer
  OtherState,     // a register query answered from another state's register (UF RJ)
};

// Steps a test runs once, on the server's thread, when a request of a root element
// has been processed and before its answer goes (another workstation acting while the
// answer is on its way).
class Steps {
 public:
  void add(const std::string& root, std::function<void()> step);
  // The root's step, taken; empty when none.
  std::function<void()> take(const std::string& root);

 private:
  std::mutex mutex_;
  std::map<std::string, std::function<void()>> steps_;
};

// The answer a fault gives instead of the service's (SOAP 1.2, `result` the service's
// result element); false for None and for the faults an authority spoils itself
// (OtherEvent).
bool faultReply(Fault f, const std::string& result, nettest::Reply& out);

// ---- The judge ----

// The codes a service answers for what the judge refuses. The defaults are the codes
// the DF-e manuals share; a service sets the few its own manual numbers otherwise.
struct Codes {
  int documentSchema = 215;  // the document (or its modal) against its schema
  int eventSchema = 215;     // the event against the event schema
  int eventDetail = 630;     // the event's detail against the schema of its type
  int signerInvalid = 290;   // no signer certificate, a CA's, or one not made for signing
  int signerExpired = 291;
  int signerNoCnpj = 292;
  int signerChain = 293;  // no chain from the signer to a root the authority knows
  int signerRoot = 295;   // a chain ending in a root that is not ICP-Brasil's (self-signed)
  int signature = 297;    // the signature is not of what it signs
  int environment = 252;
  int issuerBase = 213;       // the issuer's (author's) CNPJ base is not the certificates'
  int keyFields = 502;        // the access key is not the concatenation of the fields
  int keyDigit = 253;         // the key's check digit is wrong
  int duplicate = 204;        // the key is held
  int duplicateNumber = 539;  // the issuer, model, series and number are held under another key
  int eventId = 628;          // the event's Id is not "ID" + type + key + sequence
  int eventKeyUnknown = 217;  // an event of a key the authority does not hold
  int eventAuthor = 632;      // the author of an issuer's event is not the document's issuer
  int eventDuplicate = 631;   // the key, type and sequence are registered
  int eventProtocol = 222;    // the detail names a protocol that is not the key's
  // The rules an authority judges past the judge's, each numbered by the service that
  // judges it; a code no manual at hand numbers is chosen here for the tests' peers
  // (the program reads none of them as an authority's own).
  int issuerState = 226;      // the issuer's state (cUF) is not one the address serves
  int contingencyOnly = 570;  // a contingency form (SVC) sent to the state's own address
  int contingencyForm = 571;  // at a contingency (SVC) address, a document of another form
  int qrCode = 936;           // chosen: the QR code names another key, environment or signature
  int totalReceivable = 937;  // chosen: the amount receivable exceeds the service's total
  int taxAmount = 938;        // chosen: the ICMS is not its base times its rate
  int voidingId = 227;        // a voiding's Id is not made of its fields
  int voidingRange = 224;     // the first number of a voiding is above the last
  int voidingYear = 453;      // the year of a voiding is after the current one
  int voidingUsed = 241;      // a number of the range is an authorised document's
  int voidingVoided = 256;    // a number of the range is voided already
  int voidingRepeated = 682;  // the same range is voided already
  int issuedAhead = 212;         // a document issued after the moment it is received
  int issuedLate = 228;          // a document issued too long before it is received
  int receiptTransmitter = 223;  // a receipt asked by another company than the one that sent its batch
  int closingDate = 939;         // chosen: a closing dated before the document's issue or after today
  int closingPlace = 940;        // chosen: a closing's municipality outside its state
  int partyCnpj = 941;           // chosen: a party's CNPJ (sender, shipper, receiver, recipient, taker) whose check digits are wrong
  int eventTaker = 942;          // chosen: the author of a taker's event is not the document's taker
};

// The schema files of a service: each name is looked up in the folders in turn (a
// later package of the same layout after the published one).
class Schemas {
 public:
  explicit Schemas(std::vector<std::filesystem::path> folders = {});
  // Whether the element is valid against the named file; `why` takes the validator's text.
  bool valid(const std::string& file, const platform::dfe::XmlElement& element, std::string* why = nullptr) const;

 private:
  std::vector<std::filesystem::path> folders_;
};

// A mode's group inside the document's infModal: the code ide carries, the element
// and the schema file that checks it.
struct ModalRule {
  std::string code, element, schema;
};

// How a document of a family reads: its information element and key prefix, the
// fields its access key is made of, and its modal groups.
struct DocumentLayout {
  std::string infElement;  // "infCte"
  std::string idPrefix;    // "CTe"
  std::string schema;      // the document's own schema; empty: the caller checked it
  std::string numberTag;   // "nCT"
  std::string codeTag;     // "cCT"
  std::size_t codeWidth = 8;
  std::string siteTag;   // the one-digit site between tpEmis and the code (NFCom)
  std::string modalTag;  // the ide field naming the mode; empty: no modal groups
  std::vector<ModalRule> modals;
};

// One type of event: its detail element and schema, and what it asks of the key.
struct EventType {
  std::string tpEvento, detail, schema;
  bool needsDocument = true;   // the key must be one the authority holds
  bool byIssuer = true;        // only the document's issuer registers it
  bool namesProtocol = false;  // its detail's nProt is the key's authorisation protocol
};

struct EventLayout {
  std::string schema;  // the event's schema ("eventoCTe_v4.00.xsd"); empty: the caller checked it
  std::string keyTag;  // "chCTe"
  std::vector<EventType> types;
  // Whether the author's CNPJ base must be the certificates' (the signer's and the
  // TLS client's).
  bool authorIsCertificate = true;
  // Whether a type's schema checks the detEvento element itself (the NF-e's details)
  // rather than the one element it holds (the CT-e's, MDF-e's and NFCom's).
  bool detailIsDetEvento = false;
  const EventType* type(const std::string& tpEvento) const;
};

// What the authority holds of one key: the document, its protocol and its events.
struct Held {
  std::string key, cnpj, nProt, when, digVal, protXml, document;
  int cStat = 0;                       // 100 authorised, 101 cancelled, 110 denied; 0 events only
  std::vector<std::string> events;     // the processed events
  std::vector<std::string> eventKeys;  // "tpEvento/nSeqEvento", in order
  bool hasEvent(const std::string& tpEvento, const std::string& seq) const;
};

// What an authority holds, by key, with the counter its protocols and receipts draw
// from. With a file, every save writes it and a ledger made on the same file reads it
// back: a restart of the authority in the same run forgets nothing.
class Ledger {
 public:
  explicit Ledger(std::filesystem::path file = {});
  Held* find(const std::string& key);
  const Held* find(const std::string& key) const;
  // The key's entry, made when it has none.
  Held& hold(const std::string& key);
  // The entry of another key for the same issuer, model, series and number.
  const Held* sameNumber(const std::string& key) const;
  const std::map<std::string, Held>& all() const { return held_; }
  std::int64_t next() { return ++counter_; }
  void save() const;

 private:
  std::filesystem::path file_;
  std::map<std::string, Held> held_;
  std::int64_t counter_ = 0;
};

// The judge's findings: the code (0 when nothing is refused) and what it read.
struct Verdict {
  int cStat = 0;
  std::string why;         // what the judge found, for the test's eyes
  std::string key;         // the key the document or event names
  std::string issuer;      // the issuer's (or author's) CNPJ or CPF
  std::string signerCnpj;  // of the signing certificate
  std::string digest;      // the signature's DigestValue
  std::string tpEvento, nSeqEvento;
};

class Judge {
 public:
  // `icpRoot`: the PEM file of the roots signers must chain to.
  Judge(std::filesystem::path icpRoot, Schemas schemas, Codes codes = {});
  const Codes& codes() const { return codes_; }
  const Schemas& schemas() const { return schemas_; }

  // The signer of the signed element `infElement` under `signedDoc` (its Signature a
  // child of it): the certificate, its chain to the root, then the signature (xmlsec).
  Verdict signer(const platform::dfe::XmlElement& signedDoc, const std::string& infElement) const;
  // A document as the authorisation checks it, in the manuals' order: its schema and its
  // modal's, the signer, the environment (`tpAmb`), the issuer's CNPJ base against the
  // signer's and `clientCnpj`, the key against the fields and its check digit.
  Verdict document(const platform::dfe::XmlElement& doc, const DocumentLayout& layout, const std::string& tpAmb,
                   const std::string& clientCnpj) const;
  // The key held (204) or its issuer, model, series and number under another key (539).
  int duplicate(const std::string& key, const Ledger& ledger, const Held** other = nullptr) const;
  // An event (the element holding infEvento and the Signature) against its schemas,
  // the signer, the environment, the certificates, its Id and what the ledger holds.
  Verdict event(const platform::dfe::XmlElement& evento, const EventLayout& layout, const std::string& tpAmb,
                const std::string& clientCnpj, const Ledger& ledger) const;

 private:
  std::filesystem::path icpRoot_;
  Schemas schemas_;
  Codes codes_;
};

// Whether an event's Id (of its infEvento) is "ID" + tpEvento + the key under
// `keyTag` + nSeqEvento with zeros before it.
bool eventIdMatches(const platform::dfe::XmlElement& infEvento, const std::string& keyTag);

// The manuals' text of a code the judge gives, for a document named `document`
// ("CT-e", "MDF-e", "NFCom", "NF-e"); "Rejeição: código N" for any other.
std::string reason(int cStat, const std::string& document);

// The key a document's fields make: cUF, the year and month of dhEmi, the issuer's
// CNPJ (a CPF with zeros before it), mod, série, the number, tpEmis, the site (when the
// layout has one), the numeric code and cDV.
std::string keyOfFields(const platform::dfe::XmlElement& inf, const DocumentLayout& layout);

}  // namespace orvane::testkit::kit

namespace orvane::testkit {
// The faults every local authority takes.
using Fault = kit::Fault;
}  // namespace orvane::testkit
