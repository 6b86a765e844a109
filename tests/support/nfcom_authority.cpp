/*
 * Plays the tax authority's side of the NFCom exchange for tests: a test thread scripts faults,
 * outcomes and steps, and a local TLS server hands each request to handle(). That method unwraps
 * the SOAP envelope, picks a branch by the root element of the message, asks the judge for a
 * verdict, updates the ledger and writes the answer. Script, ledger and recorded requests sit in
 * one State, whose mutex handle() holds from the moment it takes a fault until the answer is
 * built. Scripted values are used up as requests consume them, and a test reads the results back
 * through the observation methods.
 */
#include "tests/support/nfcom_authority.h"

#include <fstream>
#include <set>
#include <stdexcept>

#include "core/text.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/authority_kit.h"

namespace orvane::testkit {

namespace pd = platform::dfe;
using nettest::Reply;
using pd::XmlElement;
using kit::cnpjDoCertificado;
using kit::el;
using kit::nowText;
using kit::padded;

namespace {

constexpr const char* kNFComNs = "http://www.portalfiscal.inf.br/nfcom";
constexpr const char* kSoap12Ns = "http://www.w3.org/2003/05/soap-envelope";
constexpr const char* kVerAplicNFCom = "RS-NFCom-2025";
// 4u << 20 is 4,194,304 bytes, the limit handed to gzipDecompress for a compressed message.
constexpr std::size_t kMaxInflatedNFCom = 4u << 20;

// An element that tests false gives an empty string, so callers can chain a lookup such as
// tx(inf.child("ide"), "cUF") and then test for empty.
std::string tx(const XmlElement& e, const char* tag) { return e ? core::trimControl(e.child(tag).text()) : ""; }

// The document as the reception reads it (no modal groups), and its one event.
const kit::DocumentLayout& layoutNFCom() {
  static const kit::DocumentLayout kLayout{
      "infNFCom", "NFCom", "nfcom_v1.00.xsd", "nNF", "cNF", 7, "nSiteAutoriz", "", {}};
  return kLayout;
}

const kit::EventLayout& eventosNFCom() {
  // The static local is built on the first call and lives until the program ends, so the returned
  // reference stays valid.
  static const kit::EventLayout kEventos{
      "eventoNFCom_v1.00.xsd", "chNFCom", {{"110111", "evCancNFCom", "evCancNFCom_v1.00.xsd", true, true, true}}, true};
  return kEventos;
}

kit::Codes codigosNFCom() {
  kit::Codes c;
  // Only the code for a document that fails its schema is changed; the other codes keep the kit's
  // defaults.
  c.documentSchema = 225;
  return c;
}

// Codes without a case fall through to the kit's shared texts, which get the document name. 204,
// 539 and 562 are base texts: handle() replaces or extends them when it knows the key already
// held.
std::string motivoNFCom(int c) {
  switch (c) {
    case 100: return "Autorizado o uso da NFCom";
    case 101: return "Cancelamento de NFCom homologado";
    case 107: return "Serviço em Operação";
    case 110: return "Uso Denegado";
    case 135: return "Evento registrado e vinculado a NFCom";
    case 204: return "Rejeição: Duplicidade de NFCom";
    case 225: return "Rejeição: Falha no Schema XML da NFCom";
    case 301: return "Uso Denegado: Irregularidade fiscal do emitente";
    case 302: return "Uso Denegado: Irregularidade fiscal do destinatário";
    case 539: return "Rejeição: Duplicidade de NFCom, com diferença na Chave de Acesso";
    case 562: return "Rejeição: Código Numérico informado na Chave de Acesso difere do Código Numérico da NFCom";
    case 218: return "Rejeição: NFCom já está cancelada na base de dados da SEFAZ";
    case 631: return "Rejeição: Duplicidade de Evento";
    default: return kit::reason(c, "NFCom");
  }
}

// Covers 110 and 301 to 303. A denial is a decision like 100: handle() gives it a protocol and
// keeps it in the ledger, unlike a rejection such as 225.
bool denegada(int c) { return c == 110 || (c >= 301 && c <= 303); }

}  // namespace

struct NFComAuthority::State {
  // Must stay declared before ledger and judge: members are initialised in declaration order, and
  // both of those read files after the constructor argument has been moved into it.
  NFComAuthorityFiles files;
  mutable std::mutex mutex;
  kit::Steps steps;
  // One queue per root element; each request of that root takes at most one fault, oldest first.
  std::map<std::string, std::deque<kit::Fault>> faults;
  std::deque<int> outcomes, eventOutcomes;
  bool wrongDigest = false;
  std::string protocolOf;  // the key whose protocol answers the next query
  kit::Ledger ledger;
  kit::Judge judge;
  std::vector<NFComRequest> requests;
  std::vector<std::string> failures;

  explicit State(NFComAuthorityFiles f)
      : files(std::move(f)),
        ledger(files.stateFolder.empty() ? std::filesystem::path() : files.stateFolder / "autoridade-nfcom.txt"),
        judge(files.signerCa, kit::Schemas({files.schemaFolder}), codigosNFCom()) {}
  // The prefix 335 and the ledger's next number padded to 13 places, 16 characters in all. Call it
  // with the mutex held, as it draws on the ledger.
  std::string nextProtocol() { return "3" + std::string("35") + padded(ledger.next(), 13); }
  std::shared_ptr<const pd::XmlSchema> schema(const std::string& name) const {
    return pd::XmlSchema::load(files.schemaFolder / name);
  }
};

// State is built before the server because the handler reaches it through this, and requests may
// come in as soon as the server exists.
NFComAuthority::NFComAuthority(NFComAuthorityFiles files) : state_(std::make_unique<State>(std::move(files))) {
  nettest::ServerTls tls;
  tls.certFile = state_->files.serverCert;
  tls.keyFile = state_->files.serverKey;
  tls.clientCaFile = state_->files.clientCa;
  server_ = std::make_unique<nettest::LocalServer>(
      [this](const nettest::ReceivedRequest& rq) {
        try {
          return handle(rq);
        } catch (const std::exception& e) {
          // The lock taken inside handle() has been released by stack unwinding at this point, so
          // locking again does not deadlock. The text goes both to failures() and into the 500
          // reply.
          std::lock_guard lock(state_->mutex);
          state_->failures.push_back(e.what());
          return nettest::respond(500, e.what());
        }
      },
      tls);
}

// The server goes first, since its handler uses state_. The destructor is defined here because
// State and LocalServer are incomplete types in the header.
NFComAuthority::~NFComAuthority() { server_.reset(); }

std::string NFComAuthority::url(const std::string& path) const { return server_->url(path); }

// For uf "SP" and "P" this writes [NFCom_SP_P] with Usar=NFCom_SVRS_P, then [NFCom_SVRS_P] with
// the four service addresses. An existing file is overwritten, and the stream closes on return.
// The paths only tell services apart in the recorded requests: handle() dispatches on the message
// root, not on the path.
std::filesystem::path NFComAuthority::writeServicesFile(const std::filesystem::path& folder,
                                                        const std::string& uf) const {
  std::filesystem::create_directories(folder);
  auto file = folder / "servicos-nfcom.ini";
  std::ofstream out(file);
  for (const char* amb : {"P", "H"}) {
    out << "[NFCom_" << uf << "_" << amb << "]\nUsar=NFCom_SVRS_" << amb << "\n";
    out << "[NFCom_SVRS_" << amb << "]\n";
    for (const char* s : {"NFComStatusServico", "NFComRecepcao", "NFComConsulta", "NFComRecepcaoEvento"})
      out << s << "_1.00=" << url(std::string("/WS/") + s) << "\n";
    out << "URL-QRCode_1.00=https://dfe-portal.svrs.rs.gov.br/NFCom/QRCode\n";
    out << "URL-ConsultaNFCom_1.00=\n";
  }
  return file;
}

void NFComAuthority::refuseConnections(int n) { server_->refuseConnections(n); }

// Faults for one root add up, in call order. A request refused before its root is known does not
// use one up.
void NFComAuthority::fault(const std::string& root, kit::Fault f) {
  std::lock_guard lock(state_->mutex);
  state_->faults[root].push_back(f);
}

void NFComAuthority::onRequest(const std::string& root, std::function<void()> step) {
  state_->steps.add(root, std::move(step));
}
// Replaces whatever is left of an earlier list. A code is used only by a document that passed the
// judge and the duplicate check, so a rejected one leaves the list untouched. A 0 in the list ends
// up as 100.
void NFComAuthority::outcomes(std::vector<int> c) {
  std::lock_guard lock(state_->mutex);
  state_->outcomes.assign(c.begin(), c.end());
}
void NFComAuthority::eventOutcomes(std::vector<int> c) {
  std::lock_guard lock(state_->mutex);
  state_->eventOutcomes.assign(c.begin(), c.end());
}
// Stays set until a document is authorised with 100; rejections and denials do not clear it.
void NFComAuthority::wrongDigestNext() {
  std::lock_guard lock(state_->mutex);
  state_->wrongDigest = true;
}
// An empty key means no substitution. The next situation query clears it, even one that fails its
// schema.
void NFComAuthority::protocolOfNext(const std::string& otherKey) {
  std::lock_guard lock(state_->mutex);
  state_->protocolOf = otherKey;
}
// Returns a copy made under the lock, so the caller can read it while the server goes on
// recording.
std::vector<NFComRequest> NFComAuthority::requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}
// A cancelled key still counts as 1, because its cStat is 101 and not 0.
int NFComAuthority::authorisations(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  const kit::Held* h = state_->ledger.find(key);
  return h && h->cStat != 0 ? 1 : 0;
}
std::string NFComAuthority::protocolOf(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  const kit::Held* h = state_->ledger.find(key);
  return h ? h->nProt : std::string();
}
int NFComAuthority::situationOf(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  const kit::Held* h = state_->ledger.find(key);
  return h ? h->cStat : 0;
}
std::vector<std::string> NFComAuthority::failures() const {
  std::lock_guard lock(state_->mutex);
  return state_->failures;
}

namespace {

// The answer is inserted as markup, unescaped, so it must be a single element without an XML
// declaration.
Reply soapNFCom(const std::string& answer) {
  std::string out = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") + kSoap12Ns +
                    "\"><soap:Body><nfcomResultMsg xmlns=\"" + kNFComNs + "/wsdl\">" + answer +
                    "</nfcomResultMsg></soap:Body></soap:Envelope>";
  return nettest::respond(200, out, {{"Content-Type", "application/soap+xml; charset=utf-8"}});
}

}  // namespace

// Parsing and unwrapping run without the lock; the shared state is locked only once the root
// element is known. Refusals before that point answer 400 and leave script and ledger alone.
Reply NFComAuthority::handle(const nettest::ReceivedRequest& rq) {
  NFComRequest r;
  r.path = rq.target;
  std::string contentType = rq.header("Content-Type").value_or("");
  r.action = kit::actionOf(contentType);
  r.envelope = rq.body;
  r.clientCnpj = cnpjDoCertificado(rq.clientCertificate);
  // Records the request as filled in so far, with cStat still 0. It locks the mutex itself, which
  // is not recursive, so it must never be called while handle() holds the lock.
  auto refuse = [&](const std::string& why) {
    std::lock_guard lock(state_->mutex);
    state_->requests.push_back(r);
    return nettest::respond(400, why, {{"Content-Type", "text/plain; charset=utf-8"}});
  };
  // A prefix test, so parameters such as charset and action may follow the media type.
  if (contentType.rfind("application/soap+xml", 0) != 0) return refuse("content type is not SOAP 1.2");
  pd::XmlDocument envelope;
  try {
    envelope = pd::XmlDocument::parseUntrusted(rq.body);
  } catch (const std::exception& e) {
    return refuse(std::string("envelope: ") + e.what());
  }
  XmlElement env = envelope.root();
  if (env.name() != "Envelope" || env.namespaceUri() != kSoap12Ns) return refuse("no SOAP 1.2 envelope");
  if (XmlElement h = env.child("Header"))
    for (XmlElement x = h.firstChild(); x; x = x.nextSibling()) r.header += x.outerXml();
  XmlElement dados = env.child("Body").firstChild();
  if (!dados) return refuse("empty body");
  r.bodyElement = dados.name();
  if (r.bodyElement != "nfcomDadosMsg") return refuse("body element is not nfcomDadosMsg");
  // Declared outside the try block because message is taken from this document and is used until
  // the end of the method.
  pd::XmlDocument inflated;
  XmlElement message;
  try {
    // A child element means the message came as plain XML; otherwise the text is taken as base64
    // of gzip bytes. A failure in either step becomes a 400.
    if (dados.firstChild()) {
      message = dados.firstChild();
      r.message = message.outerXml();
    } else {
      r.compressed = pd::base64Decode(core::trimControl(dados.text()));
      r.message = pd::gzipDecompress(r.compressed, kMaxInflatedNFCom);
      inflated = pd::XmlDocument::parseUntrusted(r.message);
      message = inflated.root();
    }
  } catch (const std::exception& e) {
    return refuse(std::string("message: ") + e.what());
  }
  if (!message) return refuse("no request message");
  r.root = message.name();

  kit::Fault fault = kit::Fault::None;
  // Held until the answer is ready, so checking for a duplicate and storing the key are one step:
  // of two identical documents sent at once, the second finds the first.
  std::unique_lock lock(state_->mutex);
  State& s = *state_;
  // The fault is taken now but mostly applied after processing, so a test can lose an answer while
  // the ledger already holds the document.
  if (auto& q = s.faults[r.root]; !q.empty()) {
    fault = q.front();
    q.pop_front();
  }
  std::string now = nowText();
  std::string answer;
  int cStat = 0;
  auto valid = [&](const std::string& xsd, const XmlElement& e) { return s.schema(xsd)->validate(e).valid; };
  // Ends with the closing bracket of the start tag, so each answer puts its element name before it
  // and its children after it.
  const std::string head = "versao=\"1.00\" xmlns=\"" + std::string(kNFComNs) + "\">";
  // An empty nProt drops both the Id attribute and the nProt element, and an empty digVal drops
  // its element, since an empty element is not the same as an absent one.
  auto protocolo = [&](const std::string& chave, const std::string& nProt, const std::string& digVal, int c,
                       const std::string& xMotivo) {
    return "<protNFCom versao=\"1.00\"><infProt" + (nProt.empty() ? std::string() : " Id=\"NFCom" + nProt + "\"") + ">" +
           el("tpAmb", "2") + el("verAplic", kVerAplicNFCom) + el("chNFCom", chave) + el("dhRecbto", now) +
           (nProt.empty() ? "" : el("nProt", nProt)) + (digVal.empty() ? "" : el("digVal", digVal)) +
           el("cStat", std::to_string(c)) + el("xMotivo", xMotivo) + "</infProt></protNFCom>";
  };

  if (r.root == "consStatServNFCom") {
    cStat = valid("consStatServNFCom_v1.00.xsd", message) ? 107 : 215;
    answer = "<retConsStatServNFCom " + head + el("tpAmb", "2") + el("verAplic", kVerAplicNFCom) +
             el("cStat", std::to_string(cStat)) + el("xMotivo", motivoNFCom(cStat)) + el("cUF", "35") +
             el("dhRecbto", now) + el("tMed", "1") + "</retConsStatServNFCom>";
  } else if (r.root == "NFCom") {
    const kit::Verdict v = s.judge.document(message, layoutNFCom(), "2", r.clientCnpj);
    XmlElement inf = message.child("infNFCom");
    const std::string& chave = v.key;
    const std::string& emitente = v.issuer;
    const std::string& digest = v.digest;
    const kit::Held* outra = nullptr;
    // The order decides: the judge's verdict, then the duplicate check, then the scripted list,
    // then 100. With outcomes({301}) and a duplicate key, the answer is the duplicate code and 301
    // waits for the next good document.
    int outcome = v.cStat ? v.cStat : s.judge.duplicate(chave, s.ledger, &outra);
    if (outcome == 0 && !s.outcomes.empty()) {
      outcome = s.outcomes.front();
      s.outcomes.pop_front();
    }
    if (outcome == 0) outcome = 100;
    std::string xMotivo = motivoNFCom(outcome);
    // outra is null when the code came from the script and not from the ledger; the plain text is
    // then kept.
    if (outcome == 204 && outra) {
      xMotivo = "Rejeição: Duplicidade de NFCom [chNFCom: " + chave + "][nProt:" + outra->nProt + "]";
    } else if (outcome == 539 && outra) {
      xMotivo = "Rejeição: Duplicidade de NFCom, com diferença na Chave de Acesso [chNFCom:" + outra->key + "]";
    }
    // Only a decided document draws a protocol number, enters the ledger and carries protNFCom in
    // its answer.
    bool decidida = outcome == 100 || denegada(outcome);
    std::string nProt = decidida ? s.nextProtocol() : std::string();
    std::string digVal = digest;
    // Only the answer gets the false digest. The ledger entry below is built from the real one, so
    // a later situation query returns the correct protocol.
    if (outcome == 100 && s.wrongDigest) {
      s.wrongDigest = false;
      digVal = pd::base64Encode(pd::sha1("outro documento"));
    }
    std::string prot = protocolo(chave, nProt, decidida ? digVal : std::string(), outcome, xMotivo);
    if (decidida) {
      kit::Held& a = s.ledger.hold(chave);
      a.cnpj = emitente;
      a.nProt = nProt;
      a.when = now;
      a.digVal = digest;
      a.cStat = outcome;
      a.document = message.standaloneXml();
      a.protXml = protocolo(chave, nProt, digest, outcome, xMotivo);
      // Saved after all fields are set, so the stored entry is complete.
      s.ledger.save();
    }
    cStat = outcome;
    std::string cUF = tx(inf.child("ide"), "cUF");
    answer = "<retNFCom " + head + el("tpAmb", "2") + el("cUF", cUF.empty() ? "35" : cUF) +
             el("verAplic", kVerAplicNFCom) + el("cStat", std::to_string(outcome)) + el("xMotivo", xMotivo) +
             (decidida ? prot : "") + "</retNFCom>";
  } else if (r.root == "consSitNFCom") {
    bool ok = valid("consSitNFCom_v1.00.xsd", message);
    std::string chave = tx(message, "chNFCom");
    const kit::Held* h = s.ledger.find(chave);
    // Only the entry is swapped: chave remains the key asked for, so cUF comes from it while the
    // protocol belongs to the other key.
    if (!s.protocolOf.empty()) {
      h = s.ledger.find(s.protocolOf);
      s.protocolOf.clear();
    }
    std::string corpo, eventos, xMotivo;
    // Looked up only for a valid query whose key has no decision, so a non-null outra leads
    // straight to 562 and is safe to read when the text is extended.
    const kit::Held* outra = ok && (!h || h->cStat == 0) ? s.ledger.sameNumber(chave) : nullptr;
    if (!ok) cStat = 215;
    else if (outra) cStat = 562;
    else if (!h || h->cStat == 0) cStat = 217;
    else {
      // Reports the current situation beside the original protocol: after a cancellation cStat is
      // 101 while protXml still says 100, and the events show the change.
      cStat = h->cStat;
      corpo = h->protXml;
      for (const auto& e : h->events) eventos += e;
    }
    xMotivo = motivoNFCom(cStat);
    if (cStat == 562) xMotivo += " [chNFCom:" + outra->key + "]";
    answer = "<retConsSitNFCom " + head + el("tpAmb", "2") + el("verAplic", kVerAplicNFCom) +
             el("cStat", std::to_string(cStat)) + el("xMotivo", xMotivo) + el("cUF", chave.substr(0, 2)) + corpo +
             "</retConsSitNFCom>";
    // The events go in as the processed events they are (the answer's schema takes
    // them as a wildcard it cannot resolve: the answer is checked without them).
    pd::SchemaCheck own = s.schema("retConsSitNFCom_v1.00.xsd")->validate(answer);
    if (!own.valid) throw std::logic_error("the authority wrote an invalid retConsSitNFCom: " + own.message);
    // The answer ends with the closing tag, so its length less that of the tag is the spot just
    // inside the root, after the protocol.
    answer.insert(answer.size() - std::string("</retConsSitNFCom>").size(), eventos);
  } else if (r.root == "eventoNFCom") {
    XmlElement inf = message.child("infEvento");
    const kit::Verdict v = s.judge.event(message, eventosNFCom(), "2", r.clientCnpj, s.ledger);
    const std::string &chave = v.key, &tp = v.tpEvento, &seq = v.nSeqEvento;
    kit::Held* held = s.ledger.find(chave);
    cStat = v.cStat;
    // Reads held without a null test, relying on the judge to return a nonzero cStat for a key the
    // ledger lacks. It comes before the scripted list, so a repeated cancellation does not use up
    // a code.
    if (cStat == 0 && tp == "110111" && held->cStat == 101) cStat = 218;
    if (cStat == 0 && !s.eventOutcomes.empty()) {
      cStat = s.eventOutcomes.front();
      s.eventOutcomes.pop_front();
    }
    if (cStat == 0) cStat = 135;
    // Only 135 registers an event; any other code gets no protocol and leaves the ledger as it
    // was.
    std::string nProt = cStat == 135 ? s.nextProtocol() : std::string();
    // The registration of another event of the key, not of the one sent.
    const bool outro = fault == kit::Fault::OtherEvent;
    const std::string tpResp = outro ? (tp == "110111" ? "110300" : "110111") : tp;
    std::string ret = "<retEventoNFCom " + head + "<infEvento" + (nProt.empty() ? "" : " Id=\"ID" + nProt + "\"") + ">" +
                      el("tpAmb", "2") + el("verAplic", kVerAplicNFCom) + el("cOrgao", tx(inf, "cOrgao")) +
                      el("cStat", std::to_string(cStat)) + el("xMotivo", motivoNFCom(cStat)) + el("chNFCom", chave) +
                      el("tpEvento", tpResp) + el("xEvento", "Cancelamento") + el("nSeqEvento", seq) +
                      (nProt.empty() ? "" : el("dhRegEvento", now) + el("nProt", nProt)) + "</infEvento></retEventoNFCom>";
    // With the OtherEvent fault the sent event is not stored, so the key keeps its situation
    // although the answer says 135.
    if (!nProt.empty() && held && !outro) {
      // The sequence passes through an integer, so leading zeros do not matter: type 110111 with
      // sequence "001" is kept as 110111/1.
      held->eventKeys.push_back(tp + "/" + std::to_string(kit::toInt(seq)));
      held->events.push_back("<procEventoNFCom versao=\"1.00\">" + message.standaloneXml() + ret +
                             "</procEventoNFCom>");
      // From here a situation query gives 101, and a further cancellation that passes the judge
      // gets 218.
      if (tp == "110111") held->cStat = 101;
      s.ledger.save();
    }
    answer = ret;
  } else {
    // refuse() takes the mutex itself, so it has to be released first.
    lock.unlock();
    return refuse("unknown message " + r.root);
  }
  // Every answer is one the published schemas accept.
  static const std::map<std::string, std::string> kOwn = {{"retConsStatServNFCom", "retConsStatServNFCom_v1.00.xsd"},
                                                          {"retNFCom", "retNFCom_v1.00.xsd"},
                                                          {"retEventoNFCom", "retEventoNFCom_v1.00.xsd"}};
  // Cuts the name between the opening bracket and the first space or bracket: "<retNFCom
  // versao=..." gives retNFCom. retConsSitNFCom is not in the map because it was checked before
  // its events were added.
  std::string retRoot = answer.substr(1, answer.find_first_of(" >") - 1);
  if (auto own = kOwn.find(retRoot); own != kOwn.end()) {
    pd::SchemaCheck c = s.schema(own->second)->validate(answer);
    // Ends in the constructor's handler as a 500 and an entry in failures(). The request is not
    // recorded, but ledger changes already made remain.
    if (!c.valid) throw std::logic_error("the authority wrote an invalid " + retRoot + ": " + c.message + "\n" + answer);
  }
  r.cStat = cStat;
  s.requests.push_back(r);
  // Taken under the lock but run after it is released: a step may call methods of this object that
  // lock the same mutex. It already sees this request and its ledger changes.
  const std::function<void()> step = s.steps.take(r.root);
  lock.unlock();
  if (step) step();
  // Applied after the schema check, so the damage is not caught there. For BadNumber, at + 7 is
  // just past "<cStat>", which turns 100 into x100.
  if (Reply falha; kit::faultReply(fault, "nfcomResultMsg", falha)) return falha;
  // A well-formed answer that cannot be read whole: its last cStat holds no number.
  if (fault == kit::Fault::BadNumber)
    if (const std::size_t at = answer.rfind("<cStat>"); at != std::string::npos) answer.insert(at + 7, "x");
  return soapNFCom(answer);
}

}  // namespace orvane::testkit
