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
using kit::checkDigit;
using kit::cnpjDoCertificado;
using kit::el;
using kit::leftPadded;
using kit::nowText;
using kit::padded;

namespace {

constexpr const char* kNFComNs = "http://www.portalfiscal.inf.br/nfcom";
constexpr const char* kSoap12Ns = "http://www.w3.org/2003/05/soap-envelope";
constexpr const char* kVerAplicNFCom = "RS-NFCom-2025";
constexpr std::size_t kMaxInflatedNFCom = 4u << 20;

std::string tx(const XmlElement& e, const char* tag) { return e ? core::trimControl(e.child(tag).text()) : ""; }

// The key the document's fields make: cUF, the year and month of dhEmi, the issuer's
// CNPJ, mod, série, nNF, tpEmis, nSiteAutoriz, cNF and cDV.
std::string chaveNFCom(const XmlElement& inf) {
  XmlElement ide = inf.child("ide");
  XmlElement emit = inf.child("emit");
  std::string dh = tx(ide, "dhEmi");
  std::string aamm = dh.size() >= 7 ? dh.substr(2, 2) + dh.substr(5, 2) : std::string();
  return leftPadded(tx(ide, "cUF"), 2) + aamm + leftPadded(tx(emit, "CNPJ"), 14) + leftPadded(tx(ide, "mod"), 2) +
         leftPadded(tx(ide, "serie"), 3) + leftPadded(tx(ide, "nNF"), 9) + tx(ide, "tpEmis") +
         tx(ide, "nSiteAutoriz") + leftPadded(tx(ide, "cNF"), 7) + tx(ide, "cDV");
}

std::string motivoNFCom(int c) {
  switch (c) {
    case 100: return "Autorizado o uso da NFCom";
    case 101: return "Cancelamento de NFCom homologado";
    case 107: return "Serviço em Operação";
    case 110: return "Uso Denegado";
    case 135: return "Evento registrado e vinculado a NFCom";
    case 204: return "Rejeição: Duplicidade de NFCom";
    case 213: return "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital";
    case 215: return "Rejeição: Falha no schema XML";
    case 217: return "Rejeição: NFCom não consta na base de dados da SEFAZ";
    case 225: return "Rejeição: Falha no Schema XML da NFCom";
    case 252: return "Rejeição: Ambiente informado diverge do Ambiente de recebimento";
    case 297: return "Rejeição: Assinatura difere do calculado";
    case 301: return "Uso Denegado: Irregularidade fiscal do emitente";
    case 302: return "Uso Denegado: Irregularidade fiscal do destinatário";
    case 502: return "Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes";
    case 539: return "Rejeição: Duplicidade de NFCom, com diferença na Chave de Acesso";
    case 562: return "Rejeição: Código Numérico informado na Chave de Acesso difere do Código Numérico da NFCom";
    case 573: return "Rejeição: Duplicidade de Evento";
    default: return "Rejeição: código " + std::to_string(c);
  }
}

bool denegada(int c) { return c == 110 || (c >= 301 && c <= 303); }

struct Held {
  std::string chave, cnpj, serie, nNF, nProt, dhRecbto, digVal, protXml;
  int cStat = 100;
  std::vector<std::string> events;     // procEventoNFCom elements
  std::vector<std::string> eventKeys;  // "tpEvento/nSeqEvento"
};

}  // namespace

struct NFComAuthority::State {
  NFComAuthorityFiles files;
  mutable std::mutex mutex;
  std::map<std::string, std::deque<NFComFault>> faults;
  std::deque<int> outcomes, eventOutcomes;
  bool wrongDigest = false;
  std::map<std::string, Held> keys;
  std::int64_t counter = 0;
  std::vector<NFComRequest> requests;
  std::vector<std::string> failures;

  std::string nextProtocol() { return "3" + std::string("35") + padded(++counter, 13); }
  std::shared_ptr<const pd::XmlSchema> schema(const std::string& name) const {
    return pd::XmlSchema::load(files.schemaFolder / name);
  }
};

NFComAuthority::NFComAuthority(NFComAuthorityFiles files) : state_(std::make_unique<State>()) {
  state_->files = std::move(files);
  nettest::ServerTls tls;
  tls.certFile = state_->files.serverCert;
  tls.keyFile = state_->files.serverKey;
  tls.clientCaFile = state_->files.clientCa;
  server_ = std::make_unique<nettest::LocalServer>(
      [this](const nettest::ReceivedRequest& rq) {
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

NFComAuthority::~NFComAuthority() { server_.reset(); }

std::string NFComAuthority::url(const std::string& path) const { return server_->url(path); }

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

void NFComAuthority::fault(const std::string& root, NFComFault f) {
  std::lock_guard lock(state_->mutex);
  state_->faults[root].push_back(f);
}
void NFComAuthority::outcomes(std::vector<int> c) {
  std::lock_guard lock(state_->mutex);
  state_->outcomes.assign(c.begin(), c.end());
}
void NFComAuthority::eventOutcomes(std::vector<int> c) {
  std::lock_guard lock(state_->mutex);
  state_->eventOutcomes.assign(c.begin(), c.end());
}
void NFComAuthority::wrongDigestNext() {
  std::lock_guard lock(state_->mutex);
  state_->wrongDigest = true;
}
std::vector<NFComRequest> NFComAuthority::requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}
int NFComAuthority::authorisations(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  return state_->keys.count(key) ? 1 : 0;
}
std::string NFComAuthority::protocolOf(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->keys.find(key);
  return it == state_->keys.end() ? std::string() : it->second.nProt;
}
int NFComAuthority::situationOf(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->keys.find(key);
  return it == state_->keys.end() ? 0 : it->second.cStat;
}
std::vector<std::string> NFComAuthority::failures() const {
  std::lock_guard lock(state_->mutex);
  return state_->failures;
}

namespace {

Reply soapNFCom(const std::string& answer) {
  std::string out = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") + kSoap12Ns +
                    "\"><soap:Body><nfcomResultMsg xmlns=\"" + kNFComNs + "/wsdl\">" + answer +
                    "</nfcomResultMsg></soap:Body></soap:Envelope>";
  return nettest::respond(200, out, {{"Content-Type", "application/soap+xml; charset=utf-8"}});
}

}  // namespace

Reply NFComAuthority::handle(const nettest::ReceivedRequest& rq) {
  NFComRequest r;
  r.path = rq.target;
  std::string contentType = rq.header("Content-Type").value_or("");
  r.action = kit::actionOf(contentType);
  r.envelope = rq.body;
  r.clientCnpj = cnpjDoCertificado(rq.clientCertificate);
  auto refuse = [&](const std::string& why) {
    std::lock_guard lock(state_->mutex);
    state_->requests.push_back(r);
    return nettest::respond(400, why, {{"Content-Type", "text/plain; charset=utf-8"}});
  };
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
  pd::XmlDocument inflated;
  XmlElement message;
  try {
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

  NFComFault fault = NFComFault::None;
  std::unique_lock lock(state_->mutex);
  State& s = *state_;
  if (auto& q = s.faults[r.root]; !q.empty()) {
    fault = q.front();
    q.pop_front();
  }
  std::string now = nowText();
  std::string answer;
  int cStat = 0;
  auto valid = [&](const std::string& xsd, const XmlElement& e) { return s.schema(xsd)->validate(e).valid; };
  const std::string head = "versao=\"1.00\" xmlns=\"" + std::string(kNFComNs) + "\">";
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
    bool schemaOk = valid("nfcom_v1.00.xsd", message);
    XmlElement inf = message.child("infNFCom");
    std::string id = inf ? inf.attribute("Id") : std::string();
    std::string chave = id.rfind("NFCom", 0) == 0 ? id.substr(5) : id;
    std::string digest = core::trimControl(
        message.child("Signature").child("SignedInfo").child("Reference").child("DigestValue").text());
    std::string emitente = tx(inf.child("emit"), "CNPJ");
    std::string serie = tx(inf.child("ide"), "serie"), nNF = tx(inf.child("ide"), "nNF");
    pd::SignatureCheck sig = pd::verifySignature(message.standaloneXml(), "infNFCom", s.files.signerCa);
    int outcome = 100;
    const Held* outra = nullptr;
    for (const auto& [k, h] : s.keys)
      if (k != chave && h.cnpj == emitente && h.serie == serie && h.nNF == nNF) outra = &h;
    if (!schemaOk) outcome = 225;
    else if (!sig.valid) outcome = 297;
    else if (tx(inf.child("ide"), "tpAmb") != "2") outcome = 252;
    else if (r.clientCnpj.size() == 14 && emitente.compare(0, 8, r.clientCnpj, 0, 8) != 0) outcome = 213;
    else if (chaveNFCom(inf) != chave || chave.size() != 44 || checkDigit(chave.substr(0, 43)) != chave[43])
      outcome = 502;
    else if (s.keys.count(chave)) outcome = 204;
    else if (outra) outcome = 539;
    else if (!s.outcomes.empty()) {
      outcome = s.outcomes.front();
      s.outcomes.pop_front();
    }
    std::string xMotivo = motivoNFCom(outcome);
    if (outcome == 204) {
      const Held& a = s.keys.at(chave);
      xMotivo = "Rejeição: Duplicidade de NFCom [chNFCom: " + chave + "][nProt:" + a.nProt + "]";
    } else if (outcome == 539) {
      xMotivo = "Rejeição: Duplicidade de NFCom, com diferença na Chave de Acesso [chNFCom:" + outra->chave + "]";
    }
    bool decidida = outcome == 100 || denegada(outcome);
    std::string nProt = decidida ? s.nextProtocol() : std::string();
    std::string digVal = digest;
    if (outcome == 100 && s.wrongDigest) {
      s.wrongDigest = false;
      digVal = pd::base64Encode(pd::sha1("outro documento"));
    }
    std::string prot = protocolo(chave, nProt, decidida ? digVal : std::string(), outcome, xMotivo);
    if (decidida) {
      Held& a = s.keys[chave];
      a.chave = chave;
      a.cnpj = emitente;
      a.serie = serie;
      a.nNF = nNF;
      a.nProt = nProt;
      a.dhRecbto = now;
      a.digVal = digest;
      a.cStat = outcome;
      a.protXml = protocolo(chave, nProt, digest, outcome, xMotivo);
    }
    cStat = outcome;
    std::string cUF = tx(inf.child("ide"), "cUF");
    answer = "<retNFCom " + head + el("tpAmb", "2") + el("cUF", cUF.empty() ? "35" : cUF) +
             el("verAplic", kVerAplicNFCom) + el("cStat", std::to_string(outcome)) + el("xMotivo", xMotivo) +
             (decidida ? prot : "") + "</retNFCom>";
  } else if (r.root == "consSitNFCom") {
    bool ok = valid("consSitNFCom_v1.00.xsd", message);
    std::string chave = tx(message, "chNFCom");
    auto it = s.keys.find(chave);
    std::string corpo, eventos, xMotivo;
    const Held* outra = nullptr;
    if (ok && it == s.keys.end() && chave.size() == 44)
      for (const auto& [k, h] : s.keys)
        if (h.cnpj == chave.substr(6, 14) && std::stoi(h.serie) == std::stoi(chave.substr(22, 3)) &&
            std::stoi(h.nNF) == std::stoi(chave.substr(25, 9)))
          outra = &h;
    if (!ok) cStat = 215;
    else if (outra) cStat = 562;
    else if (it == s.keys.end()) cStat = 217;
    else {
      cStat = it->second.cStat;
      corpo = it->second.protXml;
      for (const auto& e : it->second.events) eventos += e;
    }
    xMotivo = motivoNFCom(cStat);
    if (cStat == 562) xMotivo += " [chNFCom:" + outra->chave + "]";
    answer = "<retConsSitNFCom " + head + el("tpAmb", "2") + el("verAplic", kVerAplicNFCom) +
             el("cStat", std::to_string(cStat)) + el("xMotivo", xMotivo) + el("cUF", chave.substr(0, 2)) + corpo +
             "</retConsSitNFCom>";
    // The events go in as the processed events they are (the answer's schema takes
    // them as a wildcard it cannot resolve: the answer is checked without them).
    pd::SchemaCheck own = s.schema("retConsSitNFCom_v1.00.xsd")->validate(answer);
    if (!own.valid) throw std::logic_error("the authority wrote an invalid retConsSitNFCom: " + own.message);
    answer.insert(answer.size() - std::string("</retConsSitNFCom>").size(), eventos);
  } else if (r.root == "eventoNFCom") {
    XmlElement inf = message.child("infEvento");
    std::string tp = tx(inf, "tpEvento");
    bool ok = valid("eventoNFCom_v1.00.xsd", message);
    if (ok && tp == "110111") {
      XmlElement det = inf.child("detEvento").child("evCancNFCom");
      std::string doc = "<evCancNFCom xmlns=\"" + std::string(kNFComNs) + "\">";
      for (XmlElement c = det ? det.firstChild() : XmlElement(); c; c = c.nextSibling()) doc += c.outerXml();
      doc += "</evCancNFCom>";
      ok = s.schema("evCancNFCom_v1.00.xsd")->validate(doc).valid;
    }
    pd::SignatureCheck sig = pd::verifySignature(message.standaloneXml(), "infEvento", s.files.signerCa);
    std::string chave = tx(inf, "chNFCom"), seq = tx(inf, "nSeqEvento");
    auto it = s.keys.find(chave);
    std::string ident = tp + "/" + seq;
    if (!ok) cStat = 215;
    else if (!sig.valid) cStat = 297;
    else if (tx(inf, "tpAmb") != "2") cStat = 252;
    else if (it != s.keys.end() &&
             std::find(it->second.eventKeys.begin(), it->second.eventKeys.end(), ident) != it->second.eventKeys.end())
      cStat = 573;
    else if (!s.eventOutcomes.empty()) {
      cStat = s.eventOutcomes.front();
      s.eventOutcomes.pop_front();
    } else cStat = it != s.keys.end() ? 135 : 217;
    std::string nProt = cStat == 135 ? s.nextProtocol() : std::string();
    std::string ret = "<retEventoNFCom " + head + "<infEvento" + (nProt.empty() ? "" : " Id=\"ID" + nProt + "\"") + ">" +
                      el("tpAmb", "2") + el("verAplic", kVerAplicNFCom) + el("cOrgao", tx(inf, "cOrgao")) +
                      el("cStat", std::to_string(cStat)) + el("xMotivo", motivoNFCom(cStat)) + el("chNFCom", chave) +
                      el("tpEvento", tp) + el("xEvento", "Cancelamento") + el("nSeqEvento", seq) +
                      (nProt.empty() ? "" : el("dhRegEvento", now) + el("nProt", nProt)) + "</infEvento></retEventoNFCom>";
    if (!nProt.empty() && it != s.keys.end()) {
      it->second.eventKeys.push_back(ident);
      it->second.events.push_back("<procEventoNFCom versao=\"1.00\">" + message.standaloneXml() + ret +
                                  "</procEventoNFCom>");
      if (tp == "110111") it->second.cStat = 101;
    }
    answer = ret;
  } else {
    lock.unlock();
    return refuse("unknown message " + r.root);
  }
  // Every answer is one the published schemas accept.
  static const std::map<std::string, std::string> kOwn = {{"retConsStatServNFCom", "retConsStatServNFCom_v1.00.xsd"},
                                                          {"retNFCom", "retNFCom_v1.00.xsd"},
                                                          {"retEventoNFCom", "retEventoNFCom_v1.00.xsd"}};
  std::string retRoot = answer.substr(1, answer.find_first_of(" >") - 1);
  if (auto own = kOwn.find(retRoot); own != kOwn.end()) {
    pd::SchemaCheck c = s.schema(own->second)->validate(answer);
    if (!c.valid) throw std::logic_error("the authority wrote an invalid " + retRoot + ": " + c.message + "\n" + answer);
  }
  r.cStat = cStat;
  s.requests.push_back(r);
  lock.unlock();
  switch (fault) {
    case NFComFault::Hang: return Reply{"", false, false, true};
    case NFComFault::Drop: return Reply{"", true, true, false};
    default: break;
  }
  return soapNFCom(answer);
}

}  // namespace orvane::testkit
