/*
 * Answers NF-e and NFC-e SOAP 1.2 requests over TLS for tests, judging documents, events and
 * voided ranges against the schemas, the certificates and what it already holds. A request enters
 * through handle, which unwraps the envelope, takes one queued fault for its message and offers it
 * to handleOther (events, register, CSC codes, distribution) before serving the remaining five
 * messages itself. The public methods script answers or read results, and share one State with the
 * server's handler under its mutex. What was authorised, voided or registered is written to a text
 * file when a state folder is given and read back by the constructor before the server starts.
 * Faults touch only the reply, after the request was judged and recorded, so a test can lose an
 * answer whose effect stands.
 */
#include "tests/support/tax_authority.h"

#include <openssl/x509.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/text.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/authority_kit.h"

namespace orvane::testkit {

namespace pd = platform::dfe;
using nettest::Reply;
using pd::XmlElement;
using kit::actionOf;
using kit::b64;
using kit::cnpjDoCertificado;
using kit::digits;
using kit::el;
using kit::leftPadded;
using kit::nowText;
using kit::padded;

namespace {

// A well-formed answer that cannot be read whole: its last cStat holds no number (a
// register answer: the situation of its last taxpayer, and a CSC listing: the number of
// its last code, both read after the status).
void damageLastCStat(Fault f, std::string& answer) {
  // Runs after the answer passed its own schema check, because the damaged text would not pass it.
  if (f != Fault::BadNumber) return;
  const std::string_view tag = answer.find("<retConsCad") != std::string::npos      ? "<cSit>"
                               : answer.find("<retAdmCscNFCe") != std::string::npos ? "<idCsc>"
                                                                                    : "<cStat>";
  // The last occurrence matters: in a batch answer the first cStat is the batch's and the last
  // belongs to the last document or event. "<cStat>100" becomes "<cStat>x100", so the XML still
  // parses but the number does not.
  const std::size_t at = answer.rfind(tag);
  if (at != std::string::npos) answer.insert(at + tag.size(), "x");
}

// A register answer whose establishments are another taxpayer's: every identification
// inside an infCad changes (the echo of the query in infCons stays as asked).
void answerAboutAnother(Fault f, std::string& answer) {
  // Unlike the taxpayer case below, this changes the UF echoed in infCons as well as the one in
  // infCad. The search text "<UF>" does not match "<cUF>", so the numeric state code stays as
  // written.
  if (f == Fault::OtherState) {
    // Starting the next search at `at + 1` moves past the tag just handled; the replacement starts
    // after the 4 characters of "<UF>", so the tag itself is kept.
    for (std::size_t at = answer.find("<UF>"); at != std::string::npos; at = answer.find("<UF>", at + 1))
      answer.replace(at + 4, answer.find('<', at + 4) - (at + 4), "RJ");
    return;
  }
  if (f != Fault::OtherTaxpayer) return;
  // Replacement identifications by tag. An infCad carries IE with either CNPJ or CPF, so a tag
  // that is not there is skipped and the others are still replaced.
  const std::pair<std::string, std::string> outros[] = {
      {"IE", "110042490115"}, {"CNPJ", "11444777000161"}, {"CPF", "11144477735"}};
  for (std::size_t at = answer.find("<infCad>"); at != std::string::npos; at = answer.find("<infCad>", at + 1)) {
    // Bounds the search to this establishment: a tag found beyond its closing tag belongs to a
    // later infCad.
    const std::size_t end = answer.find("</infCad>", at);
    for (const auto& [tag, valor] : outros) {
      const std::size_t a = answer.find("<" + tag + ">", at);
      if (a == std::string::npos || a > end) continue;
      // Skips the tag with its two angle brackets: for "IE", 2 + 2 = 4 characters, which leaves
      // `ini` on the first character of the value.
      const std::size_t ini = a + tag.size() + 2;
      answer.replace(ini, answer.find('<', ini) - ini, valor);
    }
  }
}

}  // namespace
using kit::splitTab;
using kit::toInt;
using kit::unb64;

namespace {

constexpr const char* kNFe = "http://www.portalfiscal.inf.br/nfe";
constexpr const char* kSoap12 = "http://www.w3.org/2003/05/soap-envelope";
constexpr const char* kVerAplic = "SP_NFE_PL009_V4";
// The xCondUso text of the correction letters the test registers itself. A letter received from a
// client is kept with the text it came with.
constexpr const char* kCondUso =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e "
    "pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao "
    "esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, "
    "aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados "
    "cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

}  // namespace

// What the authority keeps (named, as its state object holds them).
namespace autoridade {

// One document the authority numbered, held in State::keys under its access key. Denied documents
// (cStat 110 or 301) are held too, so holding a key does not mean it was authorised. Cancelling
// sets `cancelled` and leaves cStat as it was; the protocol query turns the flag into 101.
struct Authorised {
  std::string chave, cnpj, nProt, dhRecbto, digVal, protXml;
  std::string destinatario;  // the recipient's CNPJ or CPF (empty for none or a foreigner)
  int cStat = 100;
  bool cancelled = false;
  std::string cancelProt, cancelWhen;
  std::vector<std::string> events;  // procEventoNFe elements
  int sequence = 0;                 // of correction letters
};

// An asynchronous batch waiting for its receipt to be redeemed. Its protocols are finished texts,
// judged when the batch arrived; only their delivery is delayed. Batches are not part of the saved
// state, so a restart forgets the receipts.
struct Batch {
  std::vector<std::string> protocols;
  int rounds = 0;     // 105 answers still to give
  std::string cnpj;   // of the client certificate that sent it
};

// A range of numbers the authority voided for an issuer, model and series.
struct Voided {
  // The model is held with 2 characters and the series with 3, padded when the range is built.
  // Whoever compares against them must pad in the same way, or series "1" would not match "001".
  std::string cnpj, mod, serie;
  std::int64_t ini = 0, fin = 0;
};

}  // namespace autoridade

namespace {

using autoridade::Authorised;
using autoridade::Batch;
using autoridade::Voided;

// The environment the authority works in: homologation.
constexpr const char* kTpAmb = "2";

// The parts of an access key: cUF 2, AAMM 4, CNPJ 14, mod 2, série 3, nNF 9,
// tpEmis 1, cNF 8, cDV 1. The issuer's model, series and number are [6, 34).
std::string numeroDaChave(const std::string& chave) { return chave.size() == 44 ? chave.substr(6, 28) : chave; }





// Whether the QR code of an NFC-e carries the hash of its CSC: in version 2 the
// last field is the SHA-1 (in hexadecimal) of the text before it followed by
// the CSC whose identifier is the field before. Other versions carry no hash.
bool qrCodeConfere(const XmlElement& nfe, const std::vector<std::pair<int, std::string>>& cscs) {
  // Reads the QR code from infNFeSupl, which stands beside infNFe in the document. With parameters
  // "KEY|2|2|1|HASH" the fields are five, the identifier is the "1" before the last bar, and the
  // hash covers "KEY|2|2|1" followed by the CSC of identifier 1.
  const std::string qr = core::trimControl(nfe.child("infNFeSupl").child("qrCode").text());
  const std::size_t p = qr.find("p=");
  if (p == std::string::npos) return false;
  const std::string params = qr.substr(p + 2);
  std::vector<std::string> campos;
  std::stringstream in(params);
  for (std::string c; std::getline(in, c, '|');) campos.push_back(c);
  // Fewer than two fields or a version other than "2" counts as conforming, since there is no hash
  // to compare.
  if (campos.size() < 2 || campos[1] != "2") return true;
  if (campos.size() < 5) return false;
  const std::string hash = campos.back();
  // The last two fields are counted from the end, because the number of fields before them varies
  // between QR codes.
  const std::int64_t id = toInt(campos[campos.size() - 2]);
  // The first listed code with the identifier decides the result. An identifier that is not in the
  // list falls through to false, which the authorisation reports as 464.
  for (const auto& [idCsc, csc] : cscs)
    if (idCsc == id)
      return core::equalsIgnoreCase(pd::hexUpper(pd::sha1(params.substr(0, params.rfind('|')) + csc)), hash);
  return false;
}

}  // namespace

namespace {

// The codes of the NF-e manual where they are not the kit's.
kit::Codes codigosNFe() {
  // Starts from the kit's defaults and changes only the codes that differ, so a code left out here
  // keeps the kit's value.
  kit::Codes c;
  c.documentSchema = 225;
  c.eventDetail = 493;
  c.eventId = 572;
  c.eventDuplicate = 573;
  c.eventAuthor = 574;
  c.eventKeyUnknown = 494;
  return c;
}

// The codes of the NF-e manual for an event the document's state, dates or sequence
// do not allow.
constexpr int kEventoDenegada = 205;      // an issuer's event of a denied NF-e
constexpr int kEventoCancelada = 218;     // an issuer's event of a cancelled NF-e
constexpr int kEventoNaoDestinatario = 575;  // a recipient's event by another than the NF-e's recipient
constexpr int kCancelamentoPrazo = 501;   // a cancellation past the deadline
constexpr int kEventoDepoisDeAgora = 578;       // dated after the authority's clock
constexpr int kEventoAntesDaAutorizacao = 579;  // dated before the authorisation (no contingency)
constexpr int kSequenciaAlta = 594;       // a sequence above the type's limit

// How long after its authorisation an NF-e may be cancelled, and the clock tolerance
// the authority gives an event's date.
constexpr std::int64_t kPrazoCancelamento = 24 * 3600;
// In seconds, as segundosNFe counts; added to the authority's clock, not to the event's date.
constexpr std::int64_t kToleranciaRelogio = 5 * 60;
// The most correction letters an NF-e takes.
constexpr int kMaxCartas = 20;

// The NF-e as the authorisation reads it (the batch's schema checked it).
const kit::DocumentLayout& layoutNFe() {
  // The layout tells the judge where an NF-e keeps its parts. Being a function-local static, it is
  // built once and the reference stays valid for the whole run.
  static const kit::DocumentLayout kLayout{"infNFe", "NFe", "", "nNF", "cNF", 8, "", "", {}};
  return kLayout;
}

// The events the authority serves, each with its detail's schema (the detEvento
// element, in the batch's version; none for the types without a published one). The
// issuer registers all but the recipient's and acquirer's (21xxxx), which, as the
// EPEC, may name a key another authority issued.
const kit::EventLayout& eventosNFe(const std::filesystem::path& pasta, const std::string& versao, bool nfce) {
  // The layouts are built once for each schema folder, version and model and then reused. The lock
  // covers both lookup and insertion, and the reference stays valid after it is released because a
  // std::map does not move its elements when others are added.
  static std::mutex guarda;
  static std::map<std::string, kit::EventLayout> feitos;
  std::lock_guard lock(guarda);
  // The model is part of the key because the EPEC's detail schema differs between NF-e and NFC-e.
  const std::string chave = pasta.string() + "|" + versao + (nfce ? "|65" : "|55");
  auto it = feitos.find(chave);
  if (it != feitos.end()) return it->second;
  kit::EventLayout l;
  l.keyTag = "chNFe";
  l.detailIsDetEvento = true;
  static const char* const kTipos[] = {"110110", "110111", "110112", "110130", "110131", "110140", "110150", "110192",
                                       "110193", "110750", "110751", "110001", "111500", "111501", "111502", "111503",
                                       "112110", "112120", "112130", "112140", "112150", "210200", "210210", "210220",
                                       "210240", "211110", "211120", "211124", "211128", "211130", "211140", "211150",
                                       "212110", "212120"};
  for (const char* tipo : kTipos) {
    const std::string tp = tipo;
    // With version "1.00", type 110111 gives "e110111_v1.00.xsd" and type 110140 gives
    // "e110140NFe_v1.00.xsd" or "e110140NFCe_v1.00.xsd" by model.
    std::string schema = "e" + tp + (tp == "110140" ? (nfce ? "NFCe" : "NFe") : "") + "_v" + versao + ".xsd";
    std::error_code ec;
    // An empty name tells the layout that the type has no detail schema in the folder. The answer
    // is cached with the layout, so a schema added to the folder later in the run is not noticed.
    if (!std::filesystem::exists(pasta / schema, ec)) schema.clear();
    // The first digit separates the two families: 1xxxxx for the issuer's events and 2xxxxx for
    // the recipient's and acquirer's. The last flag of the entry is true only for the two
    // cancellation types, 110111 and 110112.
    const bool doDestinatario = tp[0] == '2';
    l.types.push_back({tp, "", schema, !doDestinatario && tp != "110140", !doDestinatario,
                       tp == "110111" || tp == "110112"});
  }
  return feitos.emplace(chave, std::move(l)).first->second;
}

// Whether a certificate's CNPJ base is not the issuer's (a CPF issuer is not compared).
bool outraBaseNFe(const std::string& emitente, const std::string& cnpj) {
  // Compares the first 8 digits, shared by a company's head office and branches: issuer
  // 12345678000195 and certificate 12345678000276 agree. A certificate without a 14-digit CNPJ
  // counts as another base when the issuer has one; an 11-digit CPF issuer yields false before any
  // comparison.
  return emitente.size() == 14 && (cnpj.size() != 14 || cnpj.compare(0, 8, emitente, 0, 8) != 0);
}

// Seconds since 1970 of a time "AAAA-MM-DDTHH:MM:SS" with its offset ("-03:00"; São
// Paulo's when none); -1 when it is not one.
std::int64_t segundosNFe(const std::string& t) {
  // The seconds may have a fraction, which is matched and dropped. The offset has to be written as
  // hours and minutes: a time ending in "Z" does not match and gives -1.
  static const std::regex forma(R"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.\d+)?(?:([+-])(\d{2}):(\d{2}))?)");
  std::smatch m;
  if (!std::regex_match(t, m, forma)) return -1;
  auto n = [&](int i) { return static_cast<std::int64_t>(std::stoll(m[i].str())); };
  // Days from the civil date (the proleptic Gregorian calendar).
  std::int64_t y = n(1), mo = n(2), d = n(3);
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the end. For 1970-01-01 this makes y 1969.
  y -= mo <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Day of the year counted from 1 March: 0 for 1 March itself and 306 for 1 January, from (153 *
  // 10 + 2) / 5 = 306 in integer division.
  const std::int64_t doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Worked for 2024-03-05: era 5, yoe 24, doy 4, doe 8760 + 6 - 0 + 4 = 8770, so 5 * 146097 + 8770
  // - 719468 = 19787 days since 1970-01-01.
  const std::int64_t dias = era * 146097 + doe - 719468;
  // The offset is subtracted in the result, so a negative one adds time: 10:00:00-03:00 is
  // 13:00:00 UTC.
  const std::int64_t offset = m[7].matched ? (m[7].str() == "-" ? -1 : 1) * (n(8) * 3600 + n(9) * 60) : -3 * 3600;
  return dias * 86400 + n(4) * 3600 + n(5) * 60 + n(6) - offset;
}

}  // namespace

// All that the server's handler and the test's calls share. Apart from the load in the
// constructor, before the server exists, its methods are called with `mutex` held and do not take
// it themselves; the mutex is not recursive, so taking it again inside one of them would block.
struct TaxAuthority::State {
  explicit State(AuthorityFiles f) : files(std::move(f)) {}
  // Has to stay declared before `judge`, whose initialiser reads the signer CA and the schema
  // folder from it; members are initialised in the order of declaration.
  AuthorityFiles files;
  mutable std::mutex mutex;
  // Queued by the name of the request's root element. One fault is taken by each request of that
  // root, in the order they were queued.
  std::map<std::string, std::deque<Fault>> faults;
  kit::Steps steps;
  // Statuses for the next documents that pass every check of their own. A document refused for a
  // reason of its own leaves the queue untouched.
  std::deque<int> outcomes;
  // The 105 answers the next asynchronous batch will give. That batch takes the number over and
  // this goes back to 0.
  int rounds = 0;
  // When set, a synchronous request gets a receipt as an asynchronous one would. It stays set
  // until the test clears it.
  bool async = false;
  bool down = false;
  // Cleared by the first protocol with a digest that comoRespondido sends, so it alters one
  // answer.
  bool wrongDigest = false;
  int statusCStat = 107;
  int tMed = 1;
  std::string xObs;
  // A local time without offset; now() appends "-03:00". Empty means the real clock.
  std::string fixedTime;
  bool escape = false;
  std::map<std::string, Authorised> keys;
  std::map<std::string, Batch> batches;
  std::vector<Voided> voided;
  // Feeds both protocol and receipt numbers, so a value used for one is not used for the other. It
  // is saved with the state so that numbering continues after a restart.
  std::int64_t counter = 0;
  std::vector<AuthorityRequest> requests;
  // What the handler threw: the test sees a 500 on the wire and the reason here.
  std::vector<std::string> failures;
  // Null when no PKCS#12 was given. A cancellation or letter registered by the test then still
  // marks the document, but adds no event to its protocol query.
  std::unique_ptr<pd::XmlSigner> eventSigner;
  std::deque<int> eventOutcomes;
  // Key (44) + type (6) + sequence, joined without separators. The set's order keeps one key's
  // events together, which vistaDoEvento relies on.
  std::set<std::string> registeredEvents;  // key + type + sequence
  std::map<std::string, std::string> taxpayers;
  std::vector<std::pair<int, std::string>> cscCodes{{1, "0123456789ABCDEF0123456789ABCDEF0123"}};
  // When not 0, it replaces the status of CSC answers until it is set again.
  int cscCStat = 0;
  // Delivered once: an accepted query answers with all of them and empties the list.
  std::vector<TaxAuthority::DistItem> distItems;
  std::string ultNSU = "000000000000000", maxNSU = "000000000000000";
  // A refusal for one query. It goes before the items, which stay for the query after it.
  int distCStat = 0;
  std::string distMotivo;

  kit::Judge judge{files.signerCa, kit::Schemas({files.schemaFolder}), codigosNFe()};

  std::string now() const { return fixedTime.empty() ? nowText() : fixedTime + "-03:00"; }
  // 15 characters: a fixed "13526" and the counter in a field of 10. The counter rises before it
  // is used, so the first number of a new state comes from 1.
  std::string nextProtocol() { return "1" + std::string("35") + "26" + padded(++counter, 10); }
  // Also 15 characters: "351" and the counter in a field of 12.
  std::string nextReceipt() { return "351" + padded(++counter, 12); }
  std::shared_ptr<const pd::XmlSchema> schema(const std::string& name) const {
    return pd::XmlSchema::load(files.schemaFolder / name);
  }
  // A protocol as the next answer carries it: with the digest of another document
  // when the test asked for one (what the authority holds keeps the right one).
  std::string comoRespondido(const std::string& prot) {
    // A protocol without digVal (one refused by the judge, for instance) comes back as it is and
    // leaves the request for a wrong digest standing for a later answer.
    const std::size_t a = prot.find("<digVal>"), b = prot.find("</digVal>");
    if (!wrongDigest || a == std::string::npos || b == std::string::npos) return prot;
    wrongDigest = false;
    // 8 is the length of "<digVal>". Only the copy being sent changes; the protocol held for the
    // query keeps the digest of the document received.
    return prot.substr(0, a + 8) + pd::base64Encode(pd::sha1("outro documento")) + prot.substr(b);
  }
  // The key held for the issuer's model, series and number of `chave` under another key.
  const Authorised* outraChave(const std::string& chave) const {
    if (chave.size() != 44) return nullptr;
    // numeroDaChave leaves out state, month, emission type, numeric code and check digit, so two
    // keys that differ only in those parts name the same number and meet here.
    for (const auto& [k, a] : keys)
      if (k != chave && numeroDaChave(k) == numeroDaChave(chave)) return &a;
    return nullptr;
  }
  // The key's entry as the judge reads it: the document's issuer, protocol and state,
  // the events registered on it (a key it never authorised holds only those).
  kit::Ledger vistaDoEvento(const std::string& chave) const {
    kit::Ledger vista;
    kit::Held& h = vista.hold(chave);
    // For a key it does not hold, the document's fields stay at their defaults and only the events
    // registered on that key are filled in.
    if (auto it = keys.find(chave); it != keys.end()) {
      h.cnpj = it->second.cnpj;
      h.nProt = it->second.nProt;
      h.when = it->second.dhRecbto;
      h.cStat = it->second.cancelled ? 101 : it->second.cStat;
    }
    // lower_bound finds the first entry that starts with the key, and the loop ends at the first
    // one that does not. An entry of key + "110110" + "2" becomes "110110/2"; passing the sequence
    // through toInt makes "02" and "2" the same event to the judge.
    for (auto e = registeredEvents.lower_bound(chave); e != registeredEvents.end() && e->rfind(chave, 0) == 0; ++e)
      if (e->size() > chave.size() + 6) h.eventKeys.push_back(e->substr(chave.size(), 6) + "/" +
                                                              std::to_string(toInt(e->substr(chave.size() + 6))));
    return vista;
  }
  // What the document's state, the event's date and its sequence say of an event the
  // judge let through: 0 when nothing.
  int situacaoDoEvento(const XmlElement& inf, const kit::EventLayout& layout, const Authorised* a) const {
    auto f = [&](const char* t) { return core::trimControl(inf.child(t).text()); };
    const std::string tp = f("tpEvento");
    const kit::EventType* tipo = layout.type(tp);
    const std::int64_t quando = segundosNFe(f("dhEvento"));
    // An unreadable date is refused first, since the comparisons below would take its -1 for a
    // moment just before 1970.
    if (quando < 0) return judge.codes().eventSchema;
    // With the authority's clock at 10:00, an event dated 10:05 passes and one dated 10:06 gets
    // 578.
    if (quando > segundosNFe(now()) + kToleranciaRelogio) return kEventoDepoisDeAgora;
    if (tp == "110110" && toInt(f("nSeqEvento")) > kMaxCartas) return kSequenciaAlta;
    // This branch returns in both cases, so the state checks below do not apply to the recipient:
    // a cancelled or denied NF-e still takes its events.
    if (a && tipo && !tipo->byIssuer && tp[0] == '2') {
      // The recipient's events: by the recipient the document names.
      const std::string autor = inf.child("CNPJ") ? f("CNPJ") : f("CPF");
      return autor == a->destinatario ? 0 : kEventoNaoDestinatario;
    }
    // Without a document held there is no state to compare with, so the event passes and is later
    // answered as not linked.
    if (!a || !tipo || !tipo->byIssuer) return 0;
    // 100 and 150 are the two authorised statuses; another status held here means the document was
    // denied.
    if (a->cStat != 100 && a->cStat != 150) return kEventoDenegada;
    if (a->cancelled) return kEventoCancelada;
    const std::int64_t autorizada = segundosNFe(a->dhRecbto);
    // Position 34 of the key is tpEmis: 2 + 4 + 14 + 2 + 3 + 9 = 34 characters come before it. A
    // document issued in contingency may carry events dated before its authorisation, because it
    // was in use before it was sent.
    const bool contingencia = a->chave.size() == 44 && a->chave[34] != '1';
    if (!contingencia && autorizada >= 0 && quando < autorizada) return kEventoAntesDaAutorizacao;
    // The difference runs from the authorisation to the event's own date, not to the time it
    // arrives. Exactly 86400 seconds still passes; 86401 gives 501.
    if (tp == "110111" && autorizada >= 0 && quando - autorizada > kPrazoCancelamento) return kCancelamentoPrazo;
    return 0;
  }
  bool inutilizada(const std::string& cnpj, const std::string& mod, const std::string& serie, std::int64_t n) const {
    // Both ends belong to the range: voiding 10 to 12 blocks 10, 11 and 12.
    for (const Voided& v : voided)
      if (v.cnpj == cnpj && v.mod == mod && v.serie == serie && n >= v.ini && n <= v.fin) return true;
    return false;
  }

  // What it holds, in a file of its folder.
  std::filesystem::path stateFile() const {
    // An empty path means the state lives only in memory, and save then does nothing.
    return files.stateFolder.empty() ? std::filesystem::path() : files.stateFolder / "autoridade.txt";
  }
  void save() const {
    const std::filesystem::path file = stateFile();
    if (file.empty()) return;
    std::filesystem::create_directories(file.parent_path());
    // Written whole to a second file that then takes the place of the first, so a write cut short
    // leaves the previous state readable.
    std::ofstream out(file.string() + ".novo", std::ios::binary | std::ios::trunc);
    out << "C\t" << counter << "\n";
    for (const auto& [k, a] : keys) {
      // The events share a single field, separated by commas. Each is encoded first, so a comma,
      // tab or line break inside its XML cannot split the field or the line.
      std::string events;
      for (const auto& e : a.events) events += (events.empty() ? "" : ",") + b64(e);
      // Fourteen fields counting the "K". load checks this count and reads them by position, so a
      // field added here needs the same place and a new count there, and lines written before the
      // change would then be skipped.
      out << "K\t" << b64(a.chave) << "\t" << b64(a.cnpj) << "\t" << b64(a.nProt) << "\t" << b64(a.dhRecbto) << "\t"
          << b64(a.digVal) << "\t" << b64(a.protXml) << "\t" << a.cStat << "\t" << (a.cancelled ? 1 : 0) << "\t"
          << b64(a.cancelProt) << "\t" << b64(a.cancelWhen) << "\t" << a.sequence << "\t" << events << "\t"
          << b64(a.destinatario) << "\n";
    }
    for (const Voided& v : voided)
      out << "V\t" << v.cnpj << "\t" << v.mod << "\t" << v.serie << "\t" << v.ini << "\t" << v.fin << "\n";
    for (const auto& e : registeredEvents) out << "E\t" << b64(e) << "\n";
    // Closed before the rename, so that all the buffered text is in the file when it takes its
    // final name.
    out.close();
    std::filesystem::rename(file.string() + ".novo", file);
  }
  void load() {
    // On the first run there is no file yet: the stream fails to open, the loop does not run and
    // the state stays empty.
    std::ifstream in(stateFile(), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> f = splitTab(line);
      // A line of another kind, or with another number of fields, is passed over without an error.
      if (f[0] == "C" && f.size() == 2) {
        counter = std::stoll(f[1]);
      } else if (f[0] == "K" && f.size() == 14) {
        Authorised a;
        a.chave = unb64(f[1]);
        a.cnpj = unb64(f[2]);
        a.nProt = unb64(f[3]);
        a.dhRecbto = unb64(f[4]);
        a.digVal = unb64(f[5]);
        a.protXml = unb64(f[6]);
        a.cStat = std::stoi(f[7]);
        a.cancelled = f[8] == "1";
        a.cancelProt = unb64(f[9]);
        a.cancelWhen = unb64(f[10]);
        a.sequence = std::stoi(f[11]);
        // Without this test an empty field could be taken for one empty event and be repeated in
        // the protocol query.
        if (!f[12].empty())
          for (const std::string& e : splitTab(f[12], ',')) a.events.push_back(unb64(e));
        a.destinatario = unb64(f[13]);
        keys[a.chave] = a;
      } else if (f[0] == "V" && f.size() == 6) {
        voided.push_back(Voided{f[1], f[2], f[3], std::stoll(f[4]), std::stoll(f[5])});
      } else if (f[0] == "E" && f.size() == 2) {
        registeredEvents.insert(unb64(f[1]));
      }
    }
  }
};

TaxAuthority::TaxAuthority(AuthorityFiles files) : state_(std::make_unique<State>(std::move(files))) {
  // The state is complete before the server below can accept a request, so the handler does not
  // see it half loaded.
  if (!state_->files.stateFolder.empty()) state_->load();
  if (!state_->files.eventSignerP12.empty())
    state_->eventSigner = std::make_unique<pd::XmlSigner>(std::make_shared<const pd::Certificate>(
        pd::Certificate::fromPkcs12File(state_->files.eventSignerP12, state_->files.eventSignerPassword)));
  nettest::ServerTls tls;
  tls.certFile = state_->files.serverCert;
  tls.keyFile = state_->files.serverKey;
  // The CA that client certificates are checked against; handle reads the transmitter's CNPJ from
  // the certificate presented.
  tls.clientCaFile = state_->files.clientCa;
  server_ = std::make_unique<nettest::LocalServer>(
      [this](const nettest::ReceivedRequest& rq) {
        // An exception becomes a 500 and an entry in failures(). Locks taken inside handle are
        // released while the exception unwinds, before this catch block runs, so taking the mutex
        // here does not block.
        try {
          return handle(rq);
        } catch (const std::exception& e) {
          std::lock_guard lock(state_->mutex);
          state_->failures.push_back(e.what());
          return nettest::respond(500, e.what());
        }
      },
      tls);
}

// The server goes first because its handler uses state_, which must still exist while a request
// may be running.
TaxAuthority::~TaxAuthority() { server_.reset(); }

std::string TaxAuthority::url(const std::string& path) const { return server_->url(path); }

std::filesystem::path TaxAuthority::writeServicesFile(const std::filesystem::path& folder, const std::string& uf,
                                                      bool producao, const std::string& extra) const {
  std::filesystem::create_directories(folder);
  auto file = folder / "servicos-autoridade.ini";
  std::ofstream out(file);
  for (const char* modelo : {"NFe", "NFCe"}) {
    // Both models are written for the same state, under sections such as "NFe_SP_H" for
    // homologation or "NFe_SP_P" for production.
    out << "[" << modelo << "_" << uf << (producao ? "_P" : "_H") << "]\n";
    for (const char* s : {"NfeStatusServico", "NfeAutorizacao", "NfeRetAutorizacao", "NfeConsultaProtocolo",
                          "NfeInutilizacao"})
      out << s << "_4.00=" << url(std::string("/") + modelo + "/" + s) << "\n";
    // These addresses carry the state as their second segment, "/NFe/SP/...", from which the
    // register query learns which state's service was called. The addresses above have no state in
    // them.
    out << "RecepcaoEvento_1.00=" << url(std::string("/") + modelo + "/" + uf + "/RecepcaoEvento") << "\n";
    out << "NfeConsultaCadastro_2.00=" << url(std::string("/") + modelo + "/" + uf + "/NfeConsultaCadastro") << "\n";
    out << "AdministrarCSCNFCe_1.00=" << url(std::string("/") + modelo + "/" + uf + "/AdministrarCSCNFCe") << "\n";
    out << "EventoEPEC_1.00=" << url(std::string("/") + modelo + "/" + uf + "/EventoEPEC") << "\n";
    // Repeated in the section of each model, NFe and NFCe, at its end. It is not added to the
    // national or shared sections.
    out << extra;
  }
  // The national environment and the shared authority, so that no call leaves here.
  out << "[NFe_AN" << (producao ? "_P" : "_H") << "]\n";
  out << "RecepcaoEvento_1.00=" << url("/NFe/AN/RecepcaoEvento") << "\n";
  out << "NFeDistribuicaoDFe_1.01=" << url("/NFe/AN/NFeDistribuicaoDFe") << "\n";
  for (const char* modelo : {"NFe", "NFCe"}) {
    out << "[" << modelo << "_SVRS" << (producao ? "_P" : "_H") << "]\n";
    out << "RecepcaoEvento_1.00=" << url(std::string("/") + modelo + "/SVRS/RecepcaoEvento") << "\n";
  }
  return file;
}

void TaxAuthority::refuseConnections(int n) { server_->refuseConnections(n); }

void TaxAuthority::fault(const std::string& root, Fault f) {
  std::lock_guard lock(state_->mutex);
  state_->faults[root].push_back(f);
}

void TaxAuthority::unreachable(bool on) {
  std::lock_guard lock(state_->mutex);
  state_->down = on;
}

void TaxAuthority::outcomes(std::vector<int> cStats) {
  std::lock_guard lock(state_->mutex);
  state_->outcomes.assign(cStats.begin(), cStats.end());
}

void TaxAuthority::processingRounds(int n) {
  std::lock_guard lock(state_->mutex);
  state_->rounds = n;
}

void TaxAuthority::answerAsync(bool on) {
  std::lock_guard lock(state_->mutex);
  state_->async = on;
}

void TaxAuthority::wrongDigestNext() {
  std::lock_guard lock(state_->mutex);
  state_->wrongDigest = true;
}

// The step runs once the request was judged and recorded and the mutex released, but before the
// reply leaves. It may therefore call this object's other methods, and sees the request's effect.
void TaxAuthority::onRequest(const std::string& root, std::function<void()> step) {
  state_->steps.add(root, std::move(step));
}

void TaxAuthority::statusAnswer(int cStat, int tMed, std::string xObs) {
  std::lock_guard lock(state_->mutex);
  state_->statusCStat = cStat;
  state_->tMed = tMed;
  state_->xObs = std::move(xObs);
}

void TaxAuthority::fixTime(const std::string& clockTime) {
  std::lock_guard lock(state_->mutex);
  state_->fixedTime = clockTime;
}

void TaxAuthority::escapeAnswers(bool on) {
  std::lock_guard lock(state_->mutex);
  state_->escape = on;
}

namespace {

std::string procEventoDe(const std::string& signedText, const Authorised& a, const std::string& tpEvento, int seq,
                         const std::string& description, const std::string& nProt, const std::string& when);

// The evento and its registration as the authority keeps them for the query.
std::string procEvento(const pd::XmlSigner& signer, const Authorised& a, const std::string& tpEvento, int seq,
                       const std::string& detail, const std::string& description, const std::string& nProt,
                       const std::string& when) {
  // "ID", type, key and the sequence in two digits: 2 + 6 + 44 + 2 = 54 characters for a full key.
  std::string id = "ID" + tpEvento + a.chave + padded(seq, 2);
  std::string evento = std::string("<evento xmlns=\"") + kNFe + "\" versao=\"1.00\"><infEvento Id=\"" + id + "\">" +
                       el("cOrgao", "35") + el("tpAmb", "2") + el("CNPJ", a.cnpj) + el("chNFe", a.chave) +
                       el("dhEvento", when) + el("tpEvento", tpEvento) + el("nSeqEvento", std::to_string(seq)) +
                       el("verEvento", "1.00") + "<detEvento versao=\"1.00\">" + detail +
                       "</detEvento></infEvento></evento>";
  std::string signedText = signer.signText(evento, "evento", "infEvento");
  // The XML declaration is cut off because the event goes inside procEventoNFe, and a declaration
  // is allowed only at the start of a document.
  signedText = signedText.substr(signedText.find("?>") + 2);
  return procEventoDe(signedText, a, tpEvento, seq, description, nProt, when);
}

// The issuer's signed event as it came, with its registration.
std::string procEventoDe(const std::string& signedText, const Authorised& a, const std::string& tpEvento, int seq,
                         const std::string& description, const std::string& nProt, const std::string& when) {
  // Says 135 whatever the registration answered, since events are stored here only for documents
  // the authority holds. Neither this element nor its wrapper declares a namespace: they take the
  // one of the query answer they are placed in.
  std::string ret = "<retEvento versao=\"1.00\"><infEvento Id=\"ID" + nProt + "\">" + el("tpAmb", "2") +
                    el("verAplic", kVerAplic) + el("cOrgao", "35") + el("cStat", "135") +
                    el("xMotivo", "Evento registrado e vinculado a NF-e") + el("chNFe", a.chave) +
                    el("tpEvento", tpEvento) + el("xEvento", description) + el("nSeqEvento", std::to_string(seq)) +
                    el("dhRegEvento", when) + el("nProt", nProt) + "</infEvento></retEvento>";
  return "<procEventoNFe versao=\"1.00\">" + signedText + ret + "</procEventoNFe>";
}

}  // namespace

namespace {

// The cancellation and the correction letter as the authority keeps them: the
// key marked, the event listed for the protocol query, its key, type and
// sequence registered.
// `received`: the issuer's signed event as it came (an event sent to the service),
// kept as it is; empty for one the test registers, signed by the authority's signer.
void registrarCancelamento(const pd::XmlSigner* signer, std::set<std::string>& registrados, Authorised& a,
                           const std::string& justification, const std::string& nProt, const std::string& when,
                           const std::string& received = {}) {
  // The mark is set whether or not an event text can be stored, so the protocol query answers 101
  // even without a signer.
  a.cancelled = true;
  a.cancelProt = nProt;
  a.cancelWhen = when;
  std::string detail = el("descEvento", "Cancelamento") + el("nProt", a.nProt) + el("xJust", justification);
  if (!received.empty())
    a.events.push_back(procEventoDe(received, a, "110111", 1, "Cancelamento registrado", nProt, when));
  else if (signer)
    a.events.push_back(procEvento(*signer, a, "110111", 1, detail, "Cancelamento registrado", nProt, when));
  // Sequence 1 is fixed for a cancellation. For an event received with sequence 1 the entry is
  // already in the set, and inserting it again changes nothing.
  registrados.insert(a.chave + "110111" + "1");
}

void registrarCarta(const pd::XmlSigner* signer, std::set<std::string>& registrados, Authorised& a, int seq,
                    const std::string& correction, const std::string& nProt, const std::string& when,
                    const std::string& received = {}) {
  // Keeps the highest sequence seen, not the last one, so that correctionLetter's next number is
  // free even if letters arrived out of order.
  a.sequence = std::max(a.sequence, seq);
  std::string detail = el("descEvento", "Carta de Correcao") + el("xCorrecao", correction) + el("xCondUso", kCondUso);
  if (!received.empty())
    a.events.push_back(procEventoDe(received, a, "110110", seq, "Carta de Correção registrada", nProt, when));
  else if (signer)
    a.events.push_back(procEvento(*signer, a, "110110", seq, detail, "Carta de Correção registrada", nProt, when));
  registrados.insert(a.chave + "110110" + std::to_string(seq));
}

}  // namespace

void TaxAuthority::cancel(const std::string& key, const std::string& justification) {
  std::lock_guard lock(state_->mutex);
  State& s = *state_;
  // A key the authority does not hold makes at() throw to the test, before the document is marked.
  registrarCancelamento(s.eventSigner.get(), s.registeredEvents, s.keys.at(key), justification, s.nextProtocol(),
                        s.now());
  state_->save();
}

void TaxAuthority::correctionLetter(const std::string& key, const std::string& correction) {
  std::lock_guard lock(state_->mutex);
  State& s = *state_;
  Authorised& a = s.keys.at(key);
  // The next sequence follows the highest letter held, whether the client or the test registered
  // it: after a letter 3 this one is 4.
  registrarCarta(s.eventSigner.get(), s.registeredEvents, a, a.sequence + 1, correction, s.nextProtocol(), s.now());
  state_->save();
}

void TaxAuthority::eventOutcomes(std::vector<int> cStats) {
  std::lock_guard lock(state_->mutex);
  state_->eventOutcomes.assign(cStats.begin(), cStats.end());
}

void TaxAuthority::registerTaxpayer(const std::string& id, const std::string& xNome) {
  std::lock_guard lock(state_->mutex);
  state_->taxpayers[id] = xNome;
}

void TaxAuthority::cscCodes(std::vector<std::pair<int, std::string>> codes, int cStat) {
  std::lock_guard lock(state_->mutex);
  state_->cscCodes = std::move(codes);
  state_->cscCStat = cStat;
}

void TaxAuthority::distributionRefusal(int cStat, std::string xMotivo) {
  std::lock_guard lock(state_->mutex);
  state_->distCStat = cStat;
  state_->distMotivo = std::move(xMotivo);
}

void TaxAuthority::distribution(std::vector<DistItem> items, std::string ultNSU, std::string maxNSU) {
  std::lock_guard lock(state_->mutex);
  state_->distItems = std::move(items);
  state_->ultNSU = std::move(ultNSU);
  state_->maxNSU = std::move(maxNSU);
}

std::vector<AuthorityRequest> TaxAuthority::requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}

// Counts what reached the server itself. The list behind requests() is shorter when calls were
// dropped while unreachable, since handle returns before recording them.
std::size_t TaxAuthority::requestCount() const { return server_->requests().size(); }

int TaxAuthority::authorisations(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->keys.find(key);
  // Returns 1 or 0, for status 100 alone. A document cancelled later still counts, because
  // cancelling leaves its status unchanged.
  return it != state_->keys.end() && it->second.cStat == 100 ? 1 : 0;
}

bool TaxAuthority::cancelled(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->keys.find(key);
  return it != state_->keys.end() && it->second.cancelled;
}

std::vector<std::string> TaxAuthority::eventsOf(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  std::vector<std::string> r;
  // Gives the sequence as it was registered, without normalising it: an event sent with sequence
  // "1" is listed as "110111/1". The length test asks for at least one character after the type.
  for (const std::string& e : state_->registeredEvents)
    if (e.size() > key.size() + 6 && e.compare(0, key.size(), key) == 0)
      r.push_back(e.substr(key.size(), 6) + "/" + e.substr(key.size() + 6));
  return r;
}

std::string TaxAuthority::protocolOf(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->keys.find(key);
  return it == state_->keys.end() ? std::string() : it->second.nProt;
}

std::vector<std::string> TaxAuthority::authorisedKeys() const {
  std::lock_guard lock(state_->mutex);
  std::vector<std::string> r;
  // Includes cancelled documents, and leaves out the denied ones that are held with 110 or 301.
  for (const auto& [k, a] : state_->keys)
    if (a.cStat == 100 || a.cStat == 150) r.push_back(k);
  return r;
}

std::vector<std::string> TaxAuthority::clientNames() const { return server_->clientNames(); }

std::vector<std::string> TaxAuthority::failures() const {
  std::lock_guard lock(state_->mutex);
  return state_->failures;
}

namespace {

// Opens the element and sets the default namespace for all that follows; the caller appends the
// fields and the closing tag.
std::string retHead(const std::string& root, const std::string& versao) {
  return "<" + root + " versao=\"" + versao + "\" xmlns=\"" + kNFe + "\">";
}

// The payment rules of a document: 866 when what was paid exceeds the total
// without change, 869 when the change is not what was paid less the total.
int regraPagamento(const XmlElement& inf) {
  auto centavos = [](const XmlElement& e) {
    std::int64_t v = 0;
    // The amounts are compared as whole numbers of cents, where decimal fractions in floating
    // point could differ by a rounding error. A missing element counts as 0.
    if (e) core::scaleDecimal(core::trimControl(e.text()), 2, v);
    return v;
  };
  const XmlElement pag = inf.child("pag");
  if (!pag) return 0;
  std::int64_t soma = 0;
  for (const XmlElement& d : pag.children("detPag")) soma += centavos(d.child("vPag"));
  const std::int64_t troco = centavos(pag.child("vTroco"));
  const std::int64_t vNF = centavos(inf.child("total").child("ICMSTot").child("vNF"));
  // Paid 100.00 for a total of 90.00 without change gives 866. With change of 10.00, 10000 - 1000
  // = 9000 and the document passes; with change of 5.00, 9500 differs from 9000 and gives 869.
  // Paying less than the total without change is not refused here.
  if (troco == 0 && soma > vNF) return 866;
  if (troco > 0 && soma - troco != vNF) return 869;
  return 0;
}

std::string motivo(int cStat) {
  // The texts specific to the NF-e. A code missing here, such as 215, 217 or 252, gets the kit's
  // text.
  switch (cStat) {
    case 100: return "Autorizado o uso da NF-e";
    case 101: return "Cancelamento de NF-e homologado";
    case 102: return "Inutilização de número homologado";
    case 103: return "Lote recebido com sucesso";
    case 104: return "Lote processado";
    case 105: return "Lote em processamento";
    case 106: return "Lote não localizado";
    case 107: return "Serviço em Operação";
    case 108: return "Serviço Paralisado Momentaneamente (curto prazo)";
    case 109: return "Serviço Paralisado sem Previsão";
    case 110: return "Uso Denegado";
    // The authority's codes and texts (the NF-e manual's table of rejections).
    case 205: return "Rejeição: NF-e está denegada na base de dados da SEFAZ";
    case 206: return "Rejeição: NF-e já está inutilizada na Base de dados da SEFAZ";
    case 218: return "Rejeição: NF-e já está cancelada na base de dados da SEFAZ";
    case 223: return "Rejeição: CNPJ do transmissor do lote difere do CNPJ do transmissor da consulta";
    case 225: return "Rejeição: Falha no Schema XML do lote de NFe";
    case 258: return "Rejeição: CNPJ da consulta inválido";
    case 259: return "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF";
    case 261: return "Rejeição: IE da consulta não cadastrada como contribuinte na UF";
    case 263: return "Rejeição: CPF da consulta inválido";
    case 264: return "Rejeição: CPF da consulta não cadastrado como contribuinte na UF";
    case 265: return "Rejeição: Sigla da UF da consulta difere da UF do Web Service";
    case 241: return "Rejeição: Um número da faixa já foi utilizado";
    case 256: return "Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ";
    case 301: return "Uso Denegado: Irregularidade fiscal do emitente";
    case 452: return "Rejeição: Solicitada resposta síncrona para Lote com mais de uma NF-e (indSinc=1)";
    case 453: return "Rejeição: Ano de inutilização não pode ser superior ao Ano atual";
    case 454: return "Rejeição: Ano de inutilização não pode ser inferior a 2006";
    case 464: return "Rejeição: Código de Hash no QR-Code difere do calculado";
    case 493: return "Rejeição: Evento não atende o Schema XML específico";
    case 494: return "Rejeição: Chave de Acesso inexistente";
    case 501: return "Rejeição: Prazo de cancelamento superior ao previsto na Legislação";
    case 572:
      return "Rejeição: Erro Atributo ID do evento não corresponde a concatenação dos campos (\"ID\" + tpEvento + "
             "chNFe + nSeqEvento)";
    case 573: return "Rejeição: Duplicidade de evento";
    case 574: return "Rejeição: O autor do evento diverge do emissor da NF-e";
    case 575: return "Rejeição: O autor do evento diverge do destinatário da NF-e";
    case 578: return "Rejeição: A data do evento não pode ser maior que a data do processamento";
    case 579:
      return "Rejeição: A data do evento não pode ser menor que a data de autorização para NF-e não emitida em "
             "contingência";
    case 594: return "Rejeição: O número de sequência do evento informado é maior que o permitido";
    case 866: return "Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota";
    case 869: return "Rejeição: Valor do troco incorreto";
    default: return kit::reason(cStat, "NF-e");
  }
}

std::string resultElement(const std::string& root, const std::string& versao) {
  // Version 4.00 uses one result name for these services; in earlier versions each service has its
  // own. The last line serves inutNFe.
  if (versao == "4.00") return "nfeResultMsg";
  if (root == "consStatServ") return "nfeStatusServicoNF2Result";
  if (root == "enviNFe") return "nfeAutorizacaoLoteResult";
  if (root == "consReciNFe") return "nfeRetAutorizacaoLoteResult";
  if (root == "consSitNFe") return "nfeConsultaNF2Result";
  return "nfeInutilizacaoNF2Result";
}


}  // namespace

// Serves one request from envelope to reply. The mutex is taken in separate stretches and not
// across the whole call, because soapFault and handleOther lock it themselves and the test's step
// must run with it free.
Reply TaxAuthority::handle(const nettest::ReceivedRequest& rq) {
  {
    // Checked before anything else: a call made while unreachable takes no fault from the queue
    // and is not recorded.
    std::lock_guard lock(state_->mutex);
    if (state_->down) return Reply{"", true, true, false};
  }
  AuthorityRequest r;
  r.path = rq.target;
  r.contentType = rq.header("Content-Type").value_or("");
  r.action = actionOf(r.contentType);
  r.envelope = rq.body;
  r.clientCnpj = cnpjDoCertificado(rq.clientCertificate);
  // Refuses with a plain-text 400 and still records the request as far as it was read. It locks
  // the mutex, so it can be called only where the mutex is not held, which excludes everything
  // after the long lock below.
  auto soapFault = [&](const std::string& why) {
    std::lock_guard lock(state_->mutex);
    state_->requests.push_back(r);
    return nettest::respond(400, why, {{"Content-Type", "text/plain; charset=utf-8"}});
  };
  if (r.contentType.rfind("application/soap+xml", 0) != 0) return soapFault("content type is not SOAP 1.2");

  // The envelope, its header and the request message.
  pd::XmlDocument envelope;
  try {
    envelope = pd::XmlDocument::parseUntrusted(rq.body);
  } catch (const std::exception& e) {
    return soapFault(std::string("envelope: ") + e.what());
  }
  XmlElement env = envelope.root();
  if (env.name() != "Envelope" || env.namespaceUri() != kSoap12) return soapFault("no SOAP 1.2 envelope");
  if (XmlElement h = env.child("Header")) {
    // Keeps the fields inside the first header block, without the block's own element.
    if (XmlElement c = h.firstChild())
      for (XmlElement x = c.firstChild(); x; x = x.nextSibling()) r.header += x.outerXml();
  }
  XmlElement body = env.child("Body").firstChild();
  if (!body) return soapFault("empty body");
  r.bodyElement = body.name();
  r.bodyNamespace = body.namespaceUri();
  // Declared outside the try block so that it lives as long as `message`, which is its root when
  // the request came compressed.
  pd::XmlDocument zipped;
  XmlElement message;
  try {
    // Three shapes of body are read: gzip in base64 inside nfeDadosMsgZip, the message directly
    // inside nfeDadosMsg, and operations that wrap nfeDadosMsg in an element of their own. Another
    // body leaves `message` empty and is refused below.
    if (r.bodyElement == "nfeDadosMsgZip") {
      r.message = pd::gzipDecompress(pd::base64Decode(core::trimControl(body.text())));
      zipped = pd::XmlDocument::parseUntrusted(r.message);
      message = zipped.root();
    } else if (r.bodyElement == "nfeDadosMsg") {
      message = body.firstChild();
      if (message) r.message = message.outerXml();
    } else if (r.bodyElement == "consultaCadastro" || r.bodyElement == "nfeDistDFeInteresse") {
      // These operations take their message inside an nfeDadosMsg element of their own.
      XmlElement dados = body.firstChild();
      if (dados && dados.name() == "nfeDadosMsg") message = dados.firstChild();
      if (message) r.message = message.outerXml();
    }
  } catch (const std::exception& e) {
    return soapFault(std::string("message: ") + e.what());
  }
  if (!message) return soapFault("no request message");
  r.root = message.name();
  std::string versao = message.attribute("versao");

  Fault fault = Fault::None;
  {
    std::lock_guard lock(state_->mutex);
    // The fault is taken here but applied only when the reply is built. A request refused in
    // between has used it up.
    auto& q = state_->faults[r.root];
    if (!q.empty()) {
      fault = q.front();
      q.pop_front();
    }
  }

  // The messages handle serves itself, with the start of their schema's file name: "enviNFe_v" and
  // version "4.00" give "enviNFe_v4.00.xsd".
  static const std::map<std::string, std::string> requestSchemas = {{"consStatServ", "consStatServ_v"},
                                                                    {"enviNFe", "enviNFe_v"},
                                                                    {"consReciNFe", "consReciNFe_v"},
                                                                    {"consSitNFe", "consSitNFe_v"},
                                                                    {"inutNFe", "inutNFe_v"}};
  auto known = requestSchemas.find(r.root);
  {
    std::string answer, retRoot;
    int cStat = 0;
    bool other = false;
    try {
      // Tried first: true means the answer is complete in `answer`. An exception thrown in there
      // becomes the 400 of soapFault and is not listed in failures().
      other = handleOther(r.root, versao, message, r.clientCnpj, r.path, answer, retRoot, cStat);
    } catch (const std::exception& e) {
      return soapFault(e.what());
    }
    if (other) {
      std::function<void()> step;
      {
        std::lock_guard lock(state_->mutex);
        r.cStat = cStat;
        state_->requests.push_back(r);
        step = state_->steps.take(r.root);
      }
      // Called after the block above has released the mutex, so that the step can use the
      // authority's public methods.
      if (step) step();
      std::string result = r.root == "envEvento"    ? "nfeResultMsg"
                           : r.root == "ConsCad"    ? "nfeResultMsg"
                           : r.root == "admCscNFCe" ? "admCscNFCeResult"
                                                    : "nfeDistDFeInteresseResult";
      if (Reply falha; kit::faultReply(fault, result, falha)) return falha;
      damageLastCStat(fault, answer);
      answerAboutAnother(fault, answer);
      // Puts an empty retEvento ahead of the real one, so a client that reads only the first finds
      // no status in it.
      if (fault == Fault::StrayRetEvento && r.root == "envEvento")
        if (const std::size_t at = answer.find("<retEvento"); at != std::string::npos)
          answer.insert(at, "<retEvento versao=\"" + versao + "\"/>");
      // The result element takes the namespace the request's body element came with, so it matches
      // the operation that was called.
      std::string out = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") +
                        kSoap12 + "\"><soap:Body><" + result + " xmlns=\"" + r.bodyNamespace + "\">" + answer +
                        "</" + result + "></soap:Body></soap:Envelope>";
      return nettest::respond(200, out, {{"Content-Type", "application/soap+xml; charset=utf-8"}});
    }
  }
  if (known == requestSchemas.end()) return soapFault("unknown message " + r.root);
  std::string retRoot = r.root == "enviNFe"        ? "retEnviNFe"
                        : r.root == "consReciNFe"  ? "retConsReciNFe"
                        : r.root == "consSitNFe"   ? "retConsSitNFe"
                        : r.root == "inutNFe"      ? "retInutNFe"
                                                   : "retConsStatServ";
  std::string cUF = message.child("cUF") ? core::trimControl(message.child("cUF").text()) : "35";
  if (r.root == "inutNFe") cUF = core::trimControl(message.child("infInut").child("cUF").text());
  // A cUF left empty falls back to São Paulo's code, since the answer's schema wants a value.
  if (cUF.empty()) cUF = "35";

  std::string answer;
  int cStat = 0;
  // Held from the checks to the recording of the request, so that two simultaneous batches cannot
  // both find a number free. It is a unique_lock because it has to be released before the step
  // runs.
  std::unique_lock lock(state_->mutex);
  State& s = *state_;
  std::string now = s.now();
  pd::SchemaCheck check = s.schema(known->second + versao + ".xsd")->validate(message);
  if (!check.valid) {
    cStat = r.root == "enviNFe" ? 225 : 215;
    answer = retHead(retRoot, versao) + el("tpAmb", "2") + el("verAplic", kVerAplic) + el("cStat", std::to_string(cStat)) +
             el("xMotivo", motivo(cStat)) + el("cUF", cUF) + el("dhRecbto", now) + "</" + retRoot + ">";
    // These two answers have a different shape, which their schemas demand even for a refusal: a
    // receipt answer names an nRec, here all zeros, and a voiding answer puts its fields inside
    // infInut.
    if (r.root == "consReciNFe" || r.root == "inutNFe") {
      std::string xm = el("tpAmb", "2") + el("verAplic", kVerAplic);
      answer = r.root == "inutNFe" ? retHead(retRoot, versao) + "<infInut>" + xm + el("cStat", std::to_string(cStat)) +
                                         el("xMotivo", motivo(cStat)) + el("cUF", cUF) + el("dhRecbto", now) +
                                         "</infInut></" + retRoot + ">"
                                   : retHead(retRoot, versao) + xm + el("nRec", "000000000000000") +
                                         el("cStat", std::to_string(cStat)) + el("xMotivo", motivo(cStat)) +
                                         el("cUF", cUF) + el("dhRecbto", now) + "</" + retRoot + ">";
    }
  } else if (r.root == "consStatServ") {
    cStat = s.statusCStat;
    answer = retHead(retRoot, versao) + el("tpAmb", "2") + el("verAplic", kVerAplic) + el("cStat", std::to_string(cStat)) +
             el("xMotivo", motivo(cStat)) + el("cUF", cUF) + el("dhRecbto", now) + el("tMed", std::to_string(s.tMed)) +
             (s.xObs.empty() ? std::string() : el("xObs", s.xObs)) + "</" + retRoot + ">";
  } else if (r.root == "enviNFe") {
    bool sincrono = core::trimControl(message.child("indSinc").text()) == "1";
    std::vector<std::string> protocols;
    bool guardou = false;
    // A synchronous answer carries one protocol: a batch of several asking for
    // it is refused whole, none of its documents judged.
    const bool varias = message.children("NFe").size() > 1;
    for (XmlElement nfe : message.children("NFe")) {
      // Stops before the first document is judged, so a batch refused with 452 leaves no key,
      // takes no number and uses no scripted outcome.
      if (sincrono && varias) break;
      XmlElement inf = nfe.child("infNFe");
      std::string id = inf.attribute("Id");
      // The Id is "NFe" followed by the key. Keys are held and compared without that prefix.
      std::string chave = id.rfind("NFe", 0) == 0 ? id.substr(3) : id;
      std::string digest = core::trimControl(nfe.child("Signature").child("SignedInfo").child("Reference").child("DigestValue").text());
      auto campo = [&](const char* grupo, const char* tag) {
        return core::trimControl(inf.child(grupo).child(tag).text());
      };
      const std::string emitente = campo("emit", "CNPJ");
      // The batch's schema was checked: the signer, the environment, the issuer against
      // the certificates and the key against the document's fields, as every DF-e is judged.
      const kit::Verdict sig = s.judge.document(nfe, layoutNFe(), kTpAmb, r.clientCnpj);
      const bool nfce = campo("ide", "mod") == "65";
      int outcome = 100;
      const Authorised* outra = nullptr;
      // The order decides which refusal wins: the judge's verdict, the QR code, a voided number,
      // the same key, the same number under another key, the payment rules and last the test's
      // scripted outcome. A scripted status therefore cannot hide a fault in the document, and
      // waits for the next one that passes.
      if (sig.cStat) {
        outcome = sig.cStat;
      } else if (nfce && !qrCodeConfere(nfe, s.cscCodes)) {
        outcome = 464;
      } else if (s.inutilizada(emitente, campo("ide", "mod"), leftPadded(campo("ide", "serie"), 3),
                               toInt(campo("ide", "nNF")))) {
        outcome = 206;
      } else if (s.keys.count(chave)) {
        outcome = 204;
      } else if ((outra = s.outraChave(chave)) != nullptr) {
        outcome = 539;
      } else if (int regra = regraPagamento(inf)) {
        outcome = regra;
      } else if (!s.outcomes.empty()) {
        outcome = s.outcomes.front();
        s.outcomes.pop_front();
      }
      std::string xMotivo = motivo(outcome);
      std::string nProt, digVal = digest;
      // The duplicate's text names the protocol and time held, from which a client that lost the
      // first answer can recover its authorisation.
      if (outcome == 204) {
        const Authorised& a = s.keys.at(chave);
        xMotivo = "Rejeição: Duplicidade de NF-e [chNFe: " + chave + "][nProt:" + a.nProt + "][dhAut: " + a.dhRecbto + "]";
      } else if (outcome == 539 && outra) {
        // The key it holds for the issuer's model, series and number.
        xMotivo = "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe: " + outra->chave +
                  "][nProt:" + outra->nProt + "][dhAut: " + outra->dhRecbto + "]";
      } else if (outcome == 539) {
        // Reached when the test scripted 539 and no other key is held. The text then names the
        // document's own key with a newly made protocol, which belongs to nothing held.
        xMotivo = "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe: " + chave + "][nProt:" +
                  s.nextProtocol() + "][dhAut: " + now + "]";
      }
      // Authorised and denied documents get a protocol, and with it a place among the keys. Other
      // statuses leave no trace, so the corrected document can be sent again under the same key.
      if (outcome == 100 || outcome == 110 || outcome == 301) nProt = s.nextProtocol();
      std::string prot = "<protNFe versao=\"" + versao + "\"><infProt>" + el("tpAmb", kTpAmb) + el("verAplic", kVerAplic) +
                         el("chNFe", chave) + el("dhRecbto", now) + (nProt.empty() ? "" : el("nProt", nProt)) +
                         (sig.cStat || digVal.empty() ? "" : el("digVal", digVal)) +
                         el("cStat", std::to_string(outcome)) + el("xMotivo", xMotivo) + "</infProt></protNFe>";
      // Sending this document again will now meet the 204 above, also when it was denied.
      if (!nProt.empty()) {
        Authorised& a = s.keys[chave];
        a.chave = chave;
        a.cnpj = emitente;
        a.destinatario = campo("dest", "CNPJ").empty() ? campo("dest", "CPF") : campo("dest", "CNPJ");
        a.nProt = nProt;
        a.dhRecbto = now;
        a.digVal = digVal;
        a.cStat = outcome;
        a.protXml = prot;
        guardou = true;
      }
      protocols.push_back(prot);
    }
    // One write for the whole batch, before the reply is built, so a client does not hear of an
    // authorisation the file lacks.
    if (guardou) s.save();
    if (sincrono && varias) {
      cStat = 452;
      answer = retHead(retRoot, versao) + el("tpAmb", kTpAmb) + el("verAplic", kVerAplic) + el("cStat", "452") +
               el("xMotivo", motivo(452)) + el("cUF", cUF) + el("dhRecbto", now) + "</" + retRoot + ">";
    } else if (sincrono && !s.async) {
      cStat = 104;
      answer = retHead(retRoot, versao) + el("tpAmb", kTpAmb) + el("verAplic", kVerAplic) + el("cStat", "104") +
               el("xMotivo", motivo(104)) + el("cUF", cUF) + el("dhRecbto", now) + s.comoRespondido(protocols.front()) +
               "</" + retRoot + ">";
    } else {
      cStat = 103;
      // The documents are already judged and held at this point. A client that loses the receipt
      // can still find each one by its key.
      std::string nRec = s.nextReceipt();
      s.batches[nRec] = Batch{protocols, s.rounds, r.clientCnpj};
      // The rounds belong to this batch alone: with processingRounds(2) its receipt answers 105
      // twice and then 104, while the next batch answers 104 at once.
      s.rounds = 0;
      answer = retHead(retRoot, versao) + el("tpAmb", kTpAmb) + el("verAplic", kVerAplic) + el("cStat", "103") +
               el("xMotivo", motivo(103)) + el("cUF", cUF) + el("dhRecbto", now) + "<infRec>" + el("nRec", nRec) +
               el("tMed", std::to_string(s.tMed)) + "</infRec></" + retRoot + ">";
    }
  } else if (r.root == "consReciNFe") {
    std::string nRec = core::trimControl(message.child("nRec").text());
    auto it = s.batches.find(nRec);
    std::string protocols;
    if (core::trimControl(message.child("tpAmb").text()) != kTpAmb) {
      cStat = 252;
    } else if (it == s.batches.end()) {
      cStat = 106;
    } else if (it->second.cnpj != r.clientCnpj) {
      // Only the transmitter of a batch may redeem its receipt.
      cStat = 223;
    } else if (it->second.rounds > 0) {
      --it->second.rounds;
      cStat = 105;
    } else {
      // The batch stays in the map, so the receipt can be redeemed again with the same protocols.
      cStat = 104;
      // Only the first protocol goes through comoRespondido, so a wrong digest asked for by the
      // test falls on the batch's first document.
      for (const auto& p : it->second.protocols) protocols += protocols.empty() ? s.comoRespondido(p) : p;
    }
    answer = retHead(retRoot, versao) + el("tpAmb", kTpAmb) + el("verAplic", kVerAplic) + el("nRec", nRec) +
             el("cStat", std::to_string(cStat)) + el("xMotivo", motivo(cStat)) + el("cUF", cUF) + el("dhRecbto", now) +
             protocols + "</" + retRoot + ">";
  } else if (r.root == "consSitNFe") {
    std::string chave = core::trimControl(message.child("chNFe").text());
    auto it = s.keys.find(chave);
    std::string rest, xMotivo;
    // The same issuer, model, series and number authorised under another numeric
    // code: the authority names the key it holds.
    std::string outra;
    // Compares the first 34 characters (state, month, issuer, model, series and number) and the 8
    // of the numeric code from position 35. Position 34, the emission type, is left out: a key
    // that differs only there, or in the check digit, is not named and gets 217.
    if (it == s.keys.end() && chave.size() == 44)
      for (const auto& [k, a] : s.keys)
        if (k.compare(0, 34, chave, 0, 34) == 0 && k.compare(35, 8, chave, 35, 8) != 0) outra = k;
    if (core::trimControl(message.child("tpAmb").text()) != kTpAmb) {
      cStat = 252;
    } else if (!outra.empty()) {
      cStat = 562;
      xMotivo = "Rejeição: Código Numérico informado na Chave de Acesso difere do Código Numérico da NF-e [chNFe:" +
                outra + "]";
    } else if (it == s.keys.end()) {
      cStat = 217;
    } else {
      // The document's original protocol is followed by its events in the order they were
      // registered. A cancelled document reports 101 at the top while its protocol still says 100.
      const Authorised& a = it->second;
      cStat = a.cancelled ? 101 : a.cStat;
      rest = a.protXml;
      for (const auto& e : a.events) rest += e;
    }
    answer = retHead(retRoot, versao) + el("tpAmb", kTpAmb) + el("verAplic", kVerAplic) + el("cStat", std::to_string(cStat)) +
             el("xMotivo", xMotivo.empty() ? motivo(cStat) : xMotivo) + el("cUF", cUF) + el("dhRecbto", now) +
             el("chNFe", chave) + rest + "</" + retRoot + ">";
  } else {  // inutNFe
    XmlElement inf = message.child("infInut");
    const kit::Verdict sig = s.judge.signer(message, "infInut");
    auto valor = [&](const char* tag) { return core::trimControl(inf.child(tag).text()); };
    const Voided faixa{valor("CNPJ"), leftPadded(valor("mod"), 2), leftPadded(valor("serie"), 3), toInt(valor("nNFIni")),
                       toInt(valor("nNFFin"))};
    // A number of the range the issuer already used: a document it holds for it.
    bool usada = false, inutilizada = false;
    for (const auto& [k, a] : s.keys) {
      // Cuts the held key as the chart of its parts gives it: issuer at 6, model at 20, series at
      // 22 and number at 25, with 9 digits.
      const std::int64_t n = toInt(k.substr(25, 9));
      usada |= k.substr(6, 14) == faixa.cnpj && k.substr(20, 2) == faixa.mod && k.substr(22, 3) == faixa.serie &&
               n >= faixa.ini && n <= faixa.fin;
    }
    // Two ranges overlap when each starts no later than the other ends. With 10 to 20 voided,
    // asking for 15 to 30 meets it (10 <= 30 and 15 <= 20); 21 to 30 does not, as 21 > 20.
    for (const Voided& v : s.voided)
      inutilizada |= v.cnpj == faixa.cnpj && v.mod == faixa.mod && v.serie == faixa.serie && v.ini <= faixa.fin &&
                     faixa.ini <= v.fin;
    std::string nProt;
    if (sig.cStat) {
      cStat = sig.cStat;
    } else if (valor("tpAmb") != kTpAmb) {
      cStat = 252;
    } else if (2000 + toInt(valor("ano")) % 100 > toInt(now.substr(0, 4))) {
      cStat = 453;
    } else if (2000 + toInt(valor("ano")) % 100 < 2006) {
      cStat = 454;
    } else if (outraBaseNFe(faixa.cnpj, sig.signerCnpj) || outraBaseNFe(faixa.cnpj, r.clientCnpj)) {
      // The issuer's CNPJ base against the signing and the transmitting certificates.
      cStat = s.judge.codes().issuerBase;
    } else if (inutilizada) {
      cStat = 256;
    } else if (usada) {
      cStat = 241;
    } else {
      cStat = 102;
      // Only an accepted range takes a protocol and is kept. From then on its numbers are refused
      // with 206 when authorised, and a range that touches it with 256.
      nProt = s.nextProtocol();
      s.voided.push_back(faixa);
      s.save();
    }
    auto field = [&](const char* tag) { return el(tag, core::trimControl(inf.child(tag).text())); };
    answer = retHead(retRoot, versao) + "<infInut" + (nProt.empty() ? std::string() : " Id=\"ID" + nProt + "\"") + ">" +
             el("tpAmb", kTpAmb) + el("verAplic", kVerAplic) + el("cStat", std::to_string(cStat)) +
             el("xMotivo", motivo(cStat)) + el("cUF", cUF) + field("ano") + field("CNPJ") + field("mod") +
             field("serie") + field("nNFIni") + field("nNFFin") + el("dhRecbto", now) +
             (nProt.empty() ? std::string() : el("nProt", nProt)) + "</infInut></" + retRoot + ">";
  }

  // Every answer is one the schemas accept.
  pd::SchemaCheck own = s.schema(retRoot + "_v" + versao + ".xsd")->validate(answer);
  if (!own.valid) throw std::logic_error("the authority wrote an invalid " + retRoot + ": " + own.message + "\n" + answer);

  r.cStat = cStat;
  s.requests.push_back(r);
  // Copied while the mutex is held, because it is used after the release, when a test may be
  // changing it.
  const bool escape = s.escape;
  const std::function<void()> step = s.steps.take(r.root);
  lock.unlock();
  if (step) step();
  std::string result = resultElement(r.root, versao);
  // By now the request has had its effect. A fault that replaces the reply loses only the answer,
  // so an enviNFe sent again meets 204.
  if (Reply falha; kit::faultReply(fault, result, falha)) return falha;
  damageLastCStat(fault, answer);
  // Sends the answer as escaped text inside the result element instead of as child elements. Only
  // the messages served in handle itself follow this switch.
  std::string content = escape ? pd::escapeXml(answer) : answer;
  std::string out = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") + kSoap12 +
                    "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
                    "<soap:Body><" + result + " xmlns=\"" + r.bodyNamespace + "\">" + content + "</" + result +
                    "></soap:Body></soap:Envelope>";
  return nettest::respond(200, out, {{"Content-Type", "application/soap+xml; charset=utf-8"}});
}

namespace {

std::string eventDescription(const std::string& tp) {
  if (tp == "110110") return "Carta de Correção registrada";
  if (tp == "110111") return "Cancelamento registrado";
  return "Evento registrado";
}

// The structure every admCscNFCe request must have (there is no published schema).
void checkCscRequest(XmlElement m) {
  // Throws on the first field that is missing or has the wrong form. handle turns the exception
  // into a 400 whose text names the field.
  auto need = [&](const char* tag, const std::regex& re) {
    XmlElement e = m.child(tag);
    if (!e || !std::regex_match(core::trimControl(e.text()), re))
      throw std::runtime_error(std::string("admCscNFCe: ") + tag + " inválido");
  };
  need("tpAmb", std::regex("[12]"));
  need("indOp", std::regex("[123]"));
  need("raizCNPJ", std::regex("[0-9]{8}"));
  // Operation 3 works on a code that exists, so it must say which one; the other two need no
  // dadosCsc.
  if (core::trimControl(m.child("indOp").text()) == "3") {
    XmlElement d = m.child("dadosCsc");
    if (!d || !d.child("idCsc") || !d.child("codigoCsc")) throw std::runtime_error("admCscNFCe: dadosCsc esperado");
  }
}

}  // namespace

// Returns false, with the outputs untouched, for a message it does not serve. Otherwise it fills
// `answer`, `retRoot` and `cStat` for handle to wrap and record. It takes the mutex itself, so the
// caller must not hold it.
bool TaxAuthority::handleOther(const std::string& root, const std::string& versao, const XmlElement& message,
                               const std::string& clientCnpj, const std::string& path, std::string& answer, std::string& retRoot, int& cStat) {
  if (root != "envEvento" && root != "ConsCad" && root != "admCscNFCe" && root != "distDFeInt") return false;
  std::lock_guard lock(state_->mutex);
  State& s = *state_;
  std::string now = s.now();
  if (root == "envEvento") {
    retRoot = "retEnvEvento";
    // An NFC-e contingency (EPEC) batch is checked against its own batch schema, as
    // the state's EPEC service does; every other batch against envEvento.
    bool epecNFCe = false;
    for (XmlElement ev : message.children("evento")) {
      XmlElement inf = ev.child("infEvento");
      std::string ch = core::trimControl(inf.child("chNFe").text());
      // Positions 20 and 21 of the key are the model: 2 + 4 + 14 = 20 characters come before it.
      // One such event is enough to choose the schema for the whole batch.
      if (core::trimControl(inf.child("tpEvento").text()) == "110140" && ch.size() == 44 && ch.substr(20, 2) == "65")
        epecNFCe = true;
    }
    pd::SchemaCheck check =
        s.schema((epecNFCe ? "eventoEPEC_v" : "envEvento_v") + versao + ".xsd")->validate(message);
    std::string idLote = core::trimControl(message.child("idLote").text());
    std::string rets;
    bool registrou = false;
    // 128 says only that the batch was processed. It stands even when all its events are refused,
    // and each event's own status goes in its retEvento.
    cStat = 128;
    if (!check.valid) {
      cStat = 215;
    } else {
      for (XmlElement ev : message.children("evento")) {
        XmlElement inf = ev.child("infEvento");
        auto f = [&](const char* t) { return core::trimControl(inf.child(t).text()); };
        std::string chave = f("chNFe"), tp = f("tpEvento"), seq = f("nSeqEvento");
        const bool nfce = chave.size() == 44 && chave.substr(20, 2) == "65";
        const kit::EventLayout& layout = eventosNFe(s.files.schemaFolder, versao, nfce);
        // The judge: the detail's schema, the signer, the environment, the author
        // against the certificates, the Id, the key held, the author against the issuer,
        // the sequence registered and the protocol named.
        const kit::Verdict v = s.judge.event(ev, layout, kTpAmb, clientCnpj, s.vistaDoEvento(chave));
        int outcome = v.cStat;
        auto held = s.keys.find(chave);
        // The document's state is looked at only when the judge let the event through, and the
        // scripted outcomes only when this found nothing either. A test's script is thus not used
        // up by an event that fails by itself.
        if (!outcome) outcome = s.situacaoDoEvento(inf, layout, held == s.keys.end() ? nullptr : &held->second);
        if (!outcome && !s.eventOutcomes.empty()) {
          outcome = s.eventOutcomes.front();
          s.eventOutcomes.pop_front();
        }
        // 135 when the authority holds the document, 136 when the event names a key it does not
        // hold and is registered without being linked.
        if (!outcome) outcome = held != s.keys.end() ? 135 : 136;
        std::string nProt;
        // The three statuses that register an event. The others, scripted ones included, leave it
        // unregistered, so it may be sent again with the same sequence.
        if (outcome == 135 || outcome == 136 || outcome == 155) {
          nProt = s.nextProtocol();
          // Registered for events of any type. Only cancellations and letters of a document held
          // here also change the document and appear in its protocol query.
          s.registeredEvents.insert(chave + tp + seq);
          // A cancellation or a letter of a document it holds: the protocol query answers with it.
          if (held != s.keys.end() && tp == "110111")
            registrarCancelamento(s.eventSigner.get(), s.registeredEvents, held->second,
                                  core::trimControl(inf.child("detEvento").child("xJust").text()), nProt, now,
                                  ev.standaloneXml());
          if (held != s.keys.end() && tp == "110110")
            registrarCarta(s.eventSigner.get(), s.registeredEvents, held->second, static_cast<int>(toInt(seq)),
                           core::trimControl(inf.child("detEvento").child("xCorrecao").text()), nProt, now,
                           ev.standaloneXml());
          registrou = true;
        }
        std::string xMotivo = outcome == 135   ? "Evento registrado e vinculado a NF-e"
                              : outcome == 136 ? "Evento registrado, mas não vinculado a NF-e"
                              : outcome == 155 ? "Cancelamento homologado fora de prazo"
                              : outcome == 573 ? "Rejeição: Duplicidade de evento"
                                               : motivo(outcome);
        rets += "<retEvento versao=\"" + versao + "\"><infEvento" + (nProt.empty() ? "" : " Id=\"ID" + nProt + "\"") +
                ">" + el("tpAmb", f("tpAmb")) + el("verAplic", kVerAplic) + el("cOrgao", f("cOrgao")) +
                el("cStat", std::to_string(outcome)) + el("xMotivo", xMotivo) + el("chNFe", chave) +
                el("tpEvento", tp) + el("xEvento", eventDescription(tp)) + el("nSeqEvento", seq) +
                el("dhRegEvento", now) + (nProt.empty() ? "" : el("nProt", nProt)) + "</infEvento></retEvento>";
      }
    }
    // Written once after the whole batch, and not at all when every event was refused.
    if (registrou) s.save();
    answer = retHead(retRoot, versao) + (idLote.empty() ? "" : el("idLote", idLote)) + el("tpAmb", "2") +
             el("verAplic", kVerAplic) + el("cOrgao", "35") + el("cStat", std::to_string(cStat)) +
             el("xMotivo", cStat == 128 ? "Lote de Evento Processado" : motivo(cStat)) + rets + "</" + retRoot + ">";
  } else if (root == "ConsCad") {
    retRoot = "retConsCad";
    pd::SchemaCheck check = s.schema("consCad_v" + versao + ".xsd")->validate(message);
    XmlElement inf = message.child("infCons");
    std::string uf = core::trimControl(inf.child("UF").text());
    // The query identifies the taxpayer by one of three fields; the tag chosen here also decides
    // the refusal code and which field is echoed.
    std::string tag = inf.child("IE") ? "IE" : inf.child("CNPJ") ? "CNPJ" : "CPF";
    std::string id = core::trimControl(inf.child(tag).text());
    auto found = s.taxpayers.find(id);
    // The state of the service called ("/NFe/SP/NfeConsultaCadastro").
    std::string ufServico;
    {
      // The path starts with a slash, so its first part is empty: "/NFe/SP/NfeConsultaCadastro"
      // splits into "", "NFe", "SP" and the service. A third part without exactly two characters
      // is no state, and the state check is then skipped.
      const std::vector<std::string> partes = core::split(path, '/');
      if (partes.size() > 2 && partes[2].size() == 2) ufServico = partes[2];
    }
    // From the form of the request to its content: schema, state, check digits, and only then the
    // register. An invalid CNPJ gets 258 even though it is not in the register either.
    if (!check.valid) cStat = 215;
    else if (!ufServico.empty() && uf != ufServico) cStat = 265;
    else if (tag == "CNPJ" && !pd::validarCNPJ(id)) cStat = 258;
    else if (tag == "CPF" && !pd::validarCPF(id)) cStat = 263;
    else if (found == s.taxpayers.end()) cStat = tag == "CNPJ" ? 259 : tag == "IE" ? 261 : 264;
    else cStat = 111;
    std::string xMotivo = cStat == 111 ? "Consulta cadastro com uma ocorrência" : motivo(cStat);
    std::string cad;
    // The register holds only a name for each identification. The one asked for is echoed, and the
    // fields the query did not give are filled with fixed values.
    if (cStat == 111)
      cad = "<infCad>" + el("IE", tag == "IE" ? id : "110042490114") + (tag == "CPF" ? el("CPF", id) : el("CNPJ", tag == "CNPJ" ? id : "11222333000181")) +
            el("UF", uf) + el("cSit", "1") + el("indCredNFe", "1") + el("indCredCTe", "4") +
            el("xNome", found->second) + "</infCad>";
    answer = retHead(retRoot, "2.00") + "<infCons>" + el("verAplic", kVerAplic) + el("cStat", std::to_string(cStat)) +
             el("xMotivo", xMotivo) + el("UF", uf) + el(tag, id) + el("dhCons", now) +
             el("cUF", uf == "MT" ? "51" : uf == "SP" ? "35" : "43") + cad + "</infCons></" + retRoot + ">";
  } else if (root == "admCscNFCe") {
    retRoot = "retAdmCscNFCe";
    checkCscRequest(message);
    std::string op = core::trimControl(message.child("indOp").text());
    // A status set by the test goes first. Otherwise operations 1, 2 and 3 answer 150, 151 and
    // 152, and the codes themselves are listed for the first two only.
    cStat = s.cscCStat ? s.cscCStat : op == "1" ? 150 : op == "2" ? 151 : 152;
    std::string dados;
    if (cStat == 150 || cStat == 151)
      for (const auto& [id, code] : s.cscCodes)
        dados += "<dadosCsc>" + el("idCsc", std::to_string(id)) + el("codigoCsc", code) + "</dadosCsc>";
    answer = retHead(retRoot, versao) + el("tpAmb", "2") + el("indOp", op) + el("cStat", std::to_string(cStat)) +
             el("xMotivo", cStat >= 150 && cStat <= 153 ? "Processado" : "Rejeição: código " + std::to_string(cStat)) +
             dados + "</" + retRoot + ">";
    return true;  // no published answer schema either
  } else {
    retRoot = "retDistDFeInt";
    pd::SchemaCheck check = s.schema("distDFeInt_v" + versao + ".xsd")->validate(message);
    std::string lote, recusa;
    if (!check.valid) {
      cStat = 215;
    } else {
      recusa = s.distMotivo;
      // A refusal set by the test wins over the items. Without one, the answer is 138 when there
      // are items to deliver and 137 when there are none.
      cStat = s.distCStat != 0 ? s.distCStat : s.distItems.empty() ? 137 : 138;
      for (const auto& i : s.distCStat != 0 ? std::vector<DistItem>{} : s.distItems)
        lote += "<docZip NSU=\"" + i.nsu + "\" schema=\"" + i.schema + "\">" +
                (i.base64.empty() ? pd::base64Encode(pd::gzipCompress(i.xml)) : i.base64) + "</docZip>";
      // A delivery empties the list, so the next query gets 137, while a refusal keeps the items:
      // after one, the following query still delivers them. ultNSU and maxNSU stay as they were
      // set.
      if (s.distCStat == 0) s.distItems.clear();
      s.distCStat = 0;
      s.distMotivo.clear();
    }
    answer = retHead(retRoot, versao) + el("tpAmb", "2") + el("verAplic", "1.7.6") + el("cStat", std::to_string(cStat)) +
             el("xMotivo", cStat == 137   ? "Nenhum documento localizado"
                           : cStat == 138 ? "Documento localizado"
                           : !recusa.empty() ? recusa
                                          : motivo(cStat)) +
             el("dhResp", now) + el("ultNSU", s.ultNSU) + el("maxNSU", s.maxNSU) +
             (lote.empty() ? "" : "<loteDistDFeInt>" + lote + "</loteDistDFeInt>") + "</" + retRoot + ">";
  }
  // The answers of the other three messages are checked here; the CSC answer returned above. A
  // failure throws to handle, which replies with a 400 carrying the text.
  pd::SchemaCheck own = s.schema(retRoot + "_v" + versao + ".xsd")->validate(answer);
  if (!own.valid) throw std::logic_error("the authority wrote an invalid " + retRoot + ": " + own.message + "\n" + answer);
  return true;
}

}  // namespace orvane::testkit
