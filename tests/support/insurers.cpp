/*
 * Runs local HTTPS servers that answer as three insurers (ATM, ELT and Porto Seguro) and check the
 * requests they receive. The base class's server callback resets the failure count, demands a
 * client certificate, calls the insurer's own handle, then records the request and may replace the
 * reply. A handle takes the pending fault, checks the transport and the message, extracts the
 * document and its key, and endorses that key at most once. Failed checks do not stop a handle:
 * they are counted per thread and turn the reply into a refusal at the end. State shared with the
 * test's thread sits behind mutex_, which the helper methods lock themselves.
 */
#include "tests/support/insurers.h"

#include <fstream>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/authority_kit.h"

namespace orvane::testkit {

namespace pd = platform::dfe;
using kit::el;

namespace {

constexpr const char* kSoap11 = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kTempuri = "http://tempuri.org/";

// The body goes in as it stands, so callers must pass well-formed XML with free text already
// escaped, as refusal does.
std::string envelope(const std::string& body) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"")
      .append(kSoap11)
      .append("\"><SOAP-ENV:Body>")
      .append(body)
      .append("</SOAP-ENV:Body></SOAP-ENV:Envelope>");
}

nettest::Reply xmlReply(int status, const std::string& body) {
  return nettest::respond(status, body, {{"Content-Type", "text/xml; charset=utf-8"}});
}

// The digits of the Id of the document's information group ("infCte" in the
// published CT-e layout). An MDF-e lists its CT-e in "infCTe" groups without Id:
// the group that names the document is the one with an Id.
std::string keyOf(const pd::XmlDocument& doc) {
  // The first group with an Id wins, and only its digits are kept. Without one the key is empty,
  // which ATM answers with error 0190.
  for (const char* inf : {"infMDFe", "infCte", "infCTe", "infNFe"})
    if (pd::XmlElement e = doc.root().find(inf); e && !e.attribute("Id").empty()) return kit::digits(e.attribute("Id"));
  return {};
}

// The checks the request being handled failed, on the server's thread.
thread_local int falhasDoPedido = 0;
// Meaningful only while falhasDoPedido is above zero. It is not cleared between requests: zeroing
// the counter lets the next fail() overwrite it.
thread_local std::string primeiraFalha;

// Matches literal tags in raw text, so a different prefix or an added attribute means no match. A
// missing tag and empty content both give an empty string.
std::string between(const std::string& text, const std::string& open, const std::string& close) {
  std::size_t a = text.find(open);
  if (a == std::string::npos) return {};
  a += open.size();
  std::size_t b = text.find(close, a);
  return b == std::string::npos ? std::string() : text.substr(a, b - a);
}

}  // namespace

LocalInsurer::LocalInsurer(InsurerFiles files, std::string section, std::string path)
    : section_(std::move(section)), path_(std::move(path)) {
  nettest::ServerTls tls;
  tls.certFile = files.serverCert;
  tls.keyFile = files.serverKey;
  tls.clientCaFile = files.clientCa;
  // The callback captures this and runs on the server's side, so everything it touches besides the
  // per-thread failure state is read and written under mutex_.
  server_ = std::make_unique<nettest::LocalServer>(
      [this](const nettest::ReceivedRequest& rq) {
        InsurerRequest seen;
        seen.method = rq.method;
        seen.target = rq.target;
        seen.contentType = rq.header("Content-Type").value_or("");
        seen.soapAction = rq.header("SOAPAction").value_or("");
        seen.body = rq.body;
        nettest::Reply reply;
        // A thread may serve more than one request; without this reset an earlier failure would
        // refuse the current one too.
        falhasDoPedido = 0;
        try {
          // Without the client certificate the insurer takes nothing.
          if (rq.clientCertificate.empty()) {
            fail("sem certificado do cliente");
            reply = nettest::respond(403, "client certificate required");
          } else {
            // Called with mutex_ free, because takeFault, fail and endorse lock it. If a check
            // failed, whatever handle returned is dropped, an injected InsurerFault reply
            // included.
            reply = handle(rq, seen);
            // A request that failed a check is refused as the insurer refuses it.
            if (refusing()) reply = refusal(primeiraFalha);
          }
        } catch (const std::exception& e) {
          // Malformed XML arrives here as an exception from the parser: it is logged like a failed
          // check and the refusal carries the exception's text.
          fail(e.what());
          reply = refusal(e.what());
        }
        // Both are taken out under the lock but used after it is released, so the step may call
        // requests(), fault() or onRequest() without deadlocking.
        Fault depois;
        std::function<void()> passo;
        {
          std::lock_guard lock(mutex_);
          // Recorded before the step runs, so the step already sees this request in requests().
          requests_.push_back(seen);
          depois = after_;
          after_ = Fault::None;
          passo = std::move(step_);
          // A moved-from std::function has an unspecified state; setting it to null ensures the
          // step runs once.
          step_ = nullptr;
        }
        // Runs before the reply is returned, so the client is still waiting. A Fault set by the
        // step applies to the next request, since this one's was already taken.
        if (passo) passo();
        // This fault comes after handle has finished, so an endorsement made there stands although
        // the client gets a failure. Sending the same document again then finds it already
        // endorsed.
        if (nettest::Reply falha; kit::faultReply(depois, "Response", falha)) return falha;
        return reply;
      },
      tls);
}

// Destroys the server first, while the members its callback uses still exist.
LocalInsurer::~LocalInsurer() { server_.reset(); }

std::string LocalInsurer::url(const std::string& path) const { return server_->url(path); }

std::filesystem::path LocalInsurer::writeServicesFile(const std::filesystem::path& folder) const {
  std::filesystem::create_directories(folder);
  std::filesystem::path file = folder / ("seguradora-" + section_ + ".ini");
  std::ofstream out(file, std::ios::binary);
  // Both entries get the same address, so a client reaches this server whichever of the two it
  // reads. For ATM the file is "seguradora-ATM.ini" with the section "[ATM]".
  out << "[" << section_ << "]\nProEnviar=" << url(path_) << "\nHomEnviar=" << url(path_) << "\n";
  return file;
}

// Held for one request: the next handle takes it before doing its work. A second call before that
// replaces the first.
void LocalInsurer::fault(InsurerFault f) {
  std::lock_guard lock(mutex_);
  fault_ = f;
}

// The parameter's type picks the stage: a Fault replaces the reply after handle, an InsurerFault
// acts inside it.
void LocalInsurer::fault(Fault f) {
  std::lock_guard lock(mutex_);
  after_ = f;
}

void LocalInsurer::onRequest(std::function<void()> step) {
  std::lock_guard lock(mutex_);
  step_ = std::move(step);
}

int LocalInsurer::sends(const std::string& key) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  // Counts refused POSTs too, provided handle got as far as reading the key. Porto Seguro's GET
  // queries carry a key but are left out.
  for (const auto& r : requests_) n += r.method == "POST" && r.key == key;
  return n;
}

// Reading clears the fault, so a handle calls this once, at its start. A request without a client
// certificate never gets there and leaves the fault pending.
InsurerFault LocalInsurer::takeFault() {
  std::lock_guard lock(mutex_);
  InsurerFault f = fault_;
  fault_ = InsurerFault::None;
  return f;
}

std::vector<InsurerRequest> LocalInsurer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<std::string> LocalInsurer::failures() const {
  std::lock_guard lock(mutex_);
  return failures_;
}

// Locks mutex_, so it must not be called while holding it. failures_ grows over the server's whole
// life, while the counter and the first message belong to the current request.
void LocalInsurer::fail(const std::string& why) {
  std::lock_guard lock(mutex_);
  failures_.push_back(why);
  if (falhasDoPedido++ == 0) primeiraFalha = why;
}

bool LocalInsurer::refusing() const { return falhasDoPedido > 0; }

nettest::Reply LocalInsurer::refusal(const std::string& why) const {
  return xmlReply(500, envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode><faultstring>" +
                                pd::escapeXml(why) + "</faultstring></SOAP-ENV:Fault>"));
}

bool LocalInsurer::endorse(const std::string& key) {
  // A request it refuses endorses nothing.
  if (refusing()) return false;
  // False means the key was there already or the request is being refused. In the second case the
  // caller's "already endorsed" answer is discarded for the refusal, so checks must come before
  // this call.
  std::lock_guard lock(mutex_);
  return endorsed_.insert(key).second;
}

bool LocalInsurer::endorsed(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return endorsed_.count(key) > 0;
}

// A fault replaces the answer; Hang is handled before.
static bool faultReply(InsurerFault f, nettest::Reply& reply) {
  switch (f) {
    // These three leave the reply alone: OtherKey is applied by ELT and Porto Seguro when they
    // build the answer, and Hang has already returned from handle.
    case InsurerFault::None:
    case InsurerFault::OtherKey:
    case InsurerFault::Hang: return false;
    case InsurerFault::ServerError:
      reply = xmlReply(500, envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                                     "<faultstring>Falha interna da seguradora</faultstring></SOAP-ENV:Fault>"));
      return true;
    case InsurerFault::FaultNoText:
      // A Fault under HTTP 200 with an empty faultstring: the client can tell it only by reading
      // the body, and finds no reason in it.
      reply = xmlReply(200, envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode><faultstring/>"
                                     "</SOAP-ENV:Fault>"));
      return true;
    case InsurerFault::Fault12:
      // A SOAP 1.2 envelope in answer to a 1.1 request, with the texts directly inside Code,
      // Reason and Detail.
      reply = xmlReply(200, "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body>"
                            "<env:Fault><env:Code>env:Receiver</env:Code><env:Reason>Servico parado</env:Reason>"
                            "<env:Detail>manutencao</env:Detail></env:Fault></env:Body></env:Envelope>");
      return true;
    case InsurerFault::Empty: reply = nettest::respond(200, ""); return true;
    case InsurerFault::NotXml: reply = nettest::respond(200, "servico indisponivel"); return true;
  }
  return false;
}

// ---- ATM

AtmInsurer::AtmInsurer(InsurerFiles files) : LocalInsurer(std::move(files), "ATM", "/20/index.soap?wsdl") {}

void AtmInsurer::login(std::string user, std::string password, std::string codatm) {
  std::lock_guard lock(mutex_);
  user_ = std::move(user);
  password_ = std::move(password);
  codatm_ = std::move(codatm);
}

nettest::Reply AtmInsurer::handle(const nettest::ReceivedRequest& rq, InsurerRequest& seen) {
  InsurerFault f = takeFault();
  // Returns before any check, so the request is recorded with neither a key nor a failure.
  if (f == InsurerFault::Hang) return nettest::Reply{"", false, false, true};
  if (rq.method != "POST") fail("ATM: método " + rq.method);
  if (seen.contentType.rfind("text/xml", 0) != 0) fail("ATM: tipo " + seen.contentType);
  const std::string prefix = "urn:ATMWebSvr#";
  if (seen.soapAction.rfind(prefix, 0) != 0) fail("ATM: SOAPAction " + seen.soapAction);
  // substr throws when the start lies past the end, so min caps it. "urn:ATMWebSvr#averbaCTe"
  // gives "averbaCTe"; a header shorter than the prefix gives an empty operation.
  const std::string op = seen.soapAction.substr(std::min(seen.soapAction.size(), prefix.size()));

  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(rq.body);
  pd::XmlElement env = doc.root();
  if (env.name() != "Envelope" || env.namespaceUri() != kSoap11) fail("ATM: envelope que não é SOAP 1.1");
  pd::XmlElement body = env.child("Body");
  pd::XmlElement call = body ? body.firstChild() : pd::XmlElement{};
  if (!call || call.name() != op + "Request" || call.namespaceUri() != "urn:ATMWebSvr")
    fail("ATM: corpo sem urn:" + op + "Request");
  // Stops because the lines below read children of call. The failure was recorded just above, so
  // the client receives the refusal instead of this reply.
  if (!call) return xmlReply(500, envelope("<SOAP-ENV:Fault><faultcode>Client</faultcode><faultstring>corpo vazio"
                                           "</faultstring></SOAP-ENV:Fault>"));
  std::string user, pass, cod;
  user = call.child("usuario") ? call.child("usuario").text() : "";
  pass = call.child("senha") ? call.child("senha").text() : "";
  cod = call.child("codatm") ? call.child("codatm").text() : "";

  // An empty wrapper marks an operation that carries no document; an empty supl means no
  // supplement check, as for averbaNFe.
  std::string wrapper, inf, supl, response = op + "Response";
  if (op == "averbaNFe") wrapper = "xmlNFe";
  else if (op == "averbaCTe") wrapper = "xmlCTe", supl = "infCTeSupl";
  else if (op == "declaraMDFe") wrapper = "xmlMDFe", supl = "infMDFeSupl";
  else if (op != "AddBackMail") fail("ATM: operação " + op);

  nettest::Reply reply;
  bool okLogin;
  {
    std::lock_guard lock(mutex_);
    // Judged here but answered only after the document checks, so a request with a wrong password
    // still has its format failures and key recorded.
    okLogin = user == user_ && pass == password_ && cod == codatm_;
  }
  auto answer = [&](const std::string& inner) {
    return xmlReply(200, envelope("<ns1:" + response + " xmlns:ns1=\"urn:ATMWebSvr\"><Response>" + inner +
                                  "</Response></ns1:" + response + ">"));
  };
  // Business errors travel under HTTP 200 inside the normal response element, unlike a refusal,
  // which is a SOAP Fault.
  auto erro = [&](const std::string& codigo, const std::string& texto) {
    return answer("<Erros><Erro>" + el("Codigo", codigo) + el("Descricao", texto) +
                  "<ValorEsperado/><ValorInformado/></Erro></Erros>");
  };

  if (!wrapper.empty()) {
    pd::XmlElement w = call.child(wrapper);
    if (!w) fail("ATM: sem " + wrapper);
    // Cut from the raw body because the parsed text no longer shows whether CDATA was used.
    // Nothing, not even a space, may precede the CDATA mark.
    std::string raw = between(rq.body, "<" + wrapper + ">", "</" + wrapper + ">");
    if (raw.rfind("<![CDATA[", 0) != 0) fail("ATM: documento fora de CDATA");
    if (raw.find('\n') != std::string::npos || raw.find('\r') != std::string::npos)
      fail("ATM: documento com quebra de linha");
    seen.document = w ? w.text() : "";
    if (seen.document.find("<?xml") != std::string::npos) fail("ATM: documento com declaração XML");
    if (!supl.empty() && seen.document.find("<" + supl) != std::string::npos) fail("ATM: documento com " + supl);
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(seen.document);
    seen.key = keyOf(d);
  } else {
    // Only presence is checked; an empty element passes.
    for (const char* c : {"aplicacao", "assunto", "remetentes", "destinatarios", "corpo", "chave", "chaveresp"})
      if (!call.child(c)) fail(std::string("ATM: sem ") + c);
  }
  // Placed after the checks and the key, so both are recorded, but before endorse, so a faulted
  // document can still be endorsed when sent again.
  if (faultReply(f, reply)) return reply;
  if (!okLogin) return erro("910", "Usuario ou senha invalidos");
  if (wrapper.empty()) return answer("<Infos><Info><Codigo>0</Codigo><Descricao>Email cadastrado</Descricao></Info></Infos>");
  // The fixed positions cut from the key below hold only for 44 digits, so other lengths leave
  // before anything is endorsed.
  if (seen.key.size() != 44) return erro("0190", "Chave de acesso invalida");
  if (!endorse(seen.key)) return erro("0035", "Documento ja averbado");

  int n;
  bool both;
  std::string tpDoc, prot;
  {
    std::lock_guard lock(mutex_);
    // Reached only by newly endorsed documents, so errors and duplicates use up no number. The
    // overrides read in this block are cleared at once and serve a single answer.
    n = ++protocol_;
    both = declareToo_;
    declareToo_ = false;
    // Positions 20 and 21 of the access key hold the document model, for example "57" for a CT-e.
    tpDoc = tpDocNext_.empty() ? seen.key.substr(20, 2) : tpDocNext_;
    tpDocNext_.clear();
    prot = protocolNext_.empty() ? "ATM" + kit::padded(n, 10) : protocolNext_;
    protocolNext_.clear();
  }
  // Positions in the key: CNPJ from 6 (14 digits), series from 22 (3), number from 25 (9). Passing
  // through an integer drops leading zeros, so "000000123" becomes "123".
  std::string inner = el("Numero", std::to_string(kit::toInt(seen.key.substr(25, 9)))) +
                      el("Serie", std::to_string(kit::toInt(seen.key.substr(22, 3)))) + "<Filial/>" +
                      el("CNPJCli", seen.key.substr(6, 14)) + el("tpDoc", tpDoc) + "<InfAdic/>";
  if (op == "declaraMDFe") {
    inner += "<Declarado><dhChancela>2026-12-31T10:20:30</dhChancela>" + el("Protocolo", prot) + "</Declarado>";
  } else {
    inner += "<Averbado><dhAverbacao>2026-12-31T10:20:30</dhAverbacao>" + el("Protocolo", prot) +
             "<DadosSeguro><NumeroAverbacao>" + kit::padded(n, 20) +
             "</NumeroAverbacao><CNPJSeguradora>61198164000160</CNPJSeguradora>"
             "<NomeSeguradora>SEGURADORA TESTE</NomeSeguradora><NumApolice>1234567</NumApolice><TpMov>1</TpMov>"
             "<TpDDR>1</TpDDR><ValorAverbado>1500.50</ValorAverbado><RamoAverbado>54</RamoAverbado></DadosSeguro>"
             "</Averbado>";
    // Adds a declaration beside the endorsement, its protocol being the same one prefixed with
    // "DEC".
    if (both)
      inner += "<Declarado><dhChancela>2026-12-31T11:00:00</dhChancela>" + el("Protocolo", "DEC" + prot) +
               "</Declarado>";
    inner += "<Infos><Info><Codigo>1</Codigo><Descricao>Averbado com sucesso</Descricao></Info></Infos>";
  }
  return answer(inner);
}

// ---- ELT

EltInsurer::EltInsurer(InsurerFiles files)
    : LocalInsurer(std::move(files), "ELT", "/ELTAverbaService/ELTAverbaService.svc?wsdl") {}

// Another document's key: the same key with its number part changed.
static std::string otherKey(std::string key) {
  // Index 33 is the last digit of the number part (25 to 33). A 9 becomes 8 and anything else
  // becomes 9, so the key always differs. The final check digit is left as it was.
  if (key.size() == 44) key[33] = key[33] == '9' ? '8' : '9';
  return key;
}

static nettest::Reply eltAnswer(bool soap, int code, const std::string& text, const std::string& key, int protocol) {
  std::string inner = el("Codigo", std::to_string(code)) + el("Resultado", text);
  // Codes 3 and 7 carry no document data, so their key goes unused. For the others the key needs
  // at least 6 characters, or substr throws.
  if (code != 3 && code != 7)
    inner += el("CNPJ", key.substr(6, 14)) + el("CTE", key) + "<DataHora>2026-12-31T10:20:30</DataHora>" +
             el("Protocolo", "ELT" + kit::padded(protocol, 10)) + el("status", "AVERBADO");
  if (!soap) return nettest::respond(200, "<Retorno>" + inner + "</Retorno>", {{"Content-Type", "application/xml"}});
  return xmlReply(200, envelope(std::string("<FileUploadResponse xmlns=\"").append(kTempuri).append("\">").append(inner).append(
      "</FileUploadResponse>")));
}

nettest::Reply EltInsurer::handle(const nettest::ReceivedRequest& rq, InsurerRequest& seen) {
  InsurerFault f = takeFault();
  if (f == InsurerFault::Hang) return nettest::Reply{"", false, false, true};
  if (rq.method != "POST") fail("ELT: método " + rq.method);
  if (seen.contentType.rfind("text/xml", 0) != 0) fail("ELT: tipo " + seen.contentType);
  if (seen.soapAction != std::string(kTempuri).append("IELTAverbaService/FileUpload")) fail("ELT: SOAPAction " + seen.soapAction);
  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(rq.body);
  pd::XmlElement env = doc.root();
  if (env.name() != "Envelope" || env.namespaceUri() != kSoap11) fail("ELT: envelope que não é SOAP 1.1");
  pd::XmlElement header = env.child("Header");
  // Kept as raw text for tests to inspect; it stays empty if the envelope uses a prefix other than
  // "soapenv".
  seen.header = between(rq.body, "<soapenv:Header>", "</soapenv:Header>");
  pd::XmlElement len = header ? header.child("Length") : pd::XmlElement{};
  pd::XmlElement name = header ? header.child("FileName") : pd::XmlElement{};
  pd::XmlElement cnpj = header ? header.child("CNPJ") : pd::XmlElement{};
  if (!len || !name || !cnpj) fail("ELT: cabeçalho incompleto");
  // Absent elements are skipped here, having been reported just above.
  for (pd::XmlElement e : {len, name, cnpj})
    if (e && e.namespaceUri() != kTempuri) fail("ELT: cabeçalho fora do namespace do serviço");
  pd::XmlElement info = env.child("Body") ? env.child("Body").child("RemoteFileInfo") : pd::XmlElement{};
  pd::XmlElement stream = info ? info.child("FileByteStream") : pd::XmlElement{};
  if (!stream) fail("ELT: sem tem:FileByteStream");
  std::string b64 = stream ? stream.text() : "";
  seen.document = kit::unb64(b64);
  // Decoding and encoding again must give back the same text, which rejects any form the kit's own
  // encoder would not produce.
  if (kit::b64(seen.document) != b64) fail("ELT: Base64 inválido");
  // The length is that of the decoded document: 300 bytes travel as 400 Base64 characters, and the
  // header must say 300.
  if (len && len.text() != std::to_string(seen.document.size()))
    fail("ELT: tem:Length " + len.text() + " para " + std::to_string(seen.document.size()) + " bytes");
  nettest::Reply reply;
  // Unlike in ATM, this precedes reading the key, so a faulted request is recorded without one and
  // sends(key) does not count it.
  if (faultReply(f, reply)) return reply;
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(seen.document);
  seen.key = keyOf(d);
  int code, n;
  {
    std::lock_guard lock(mutex_);
    // Zero means no code was forced. The protocol number rises here even for duplicates.
    code = nextCode_;
    nextCode_ = 0;
    n = ++protocol_;
  }
  // A forced code other than 3 and 7 still endorses the key, so a later unforced send answers 7. A
  // forced 3 or 7 leaves the endorsed set untouched.
  if (code == 0) code = endorse(seen.key) ? 2 : 7;
  else if (code != 3 && code != 7) endorse(seen.key);
  const char* text = code == 2 ? "Arquivo averbado com sucesso" : code == 1 ? "Averbado com ressalva" :
                     code == 7 ? "Documento ja averbado" : "Arquivo invalido";
  // With OtherKey the real key is the one endorsed; only the answer names a different document.
  return eltAnswer(true, code, text, f == InsurerFault::OtherKey ? otherKey(seen.key) : seen.key, n);
}

// ---- Porto Seguro

PortoSeguroInsurer::PortoSeguroInsurer(InsurerFiles files) : LocalInsurer(std::move(files), "PortoSeguro", "/php/conn.php") {}

// Overrides the SOAP Fault with plain text under status 400, which is why the reason is not
// XML-escaped.
nettest::Reply PortoSeguroInsurer::refusal(const std::string& why) const {
  return nettest::respond(400, why, {{"Content-Type", "text/plain; charset=utf-8"}});
}

void PortoSeguroInsurer::status(const std::string& key, std::string text) {
  std::lock_guard lock(mutex_);
  // Stays until changed, unlike the one-use faults. The text goes unescaped into the JSON answer,
  // so it must hold no quotes or backslashes.
  status_[key] = std::move(text);
}

nettest::Reply PortoSeguroInsurer::handle(const nettest::ReceivedRequest& rq, InsurerRequest& seen) {
  InsurerFault f = takeFault();
  if (f == InsurerFault::Hang) return nettest::Reply{"", false, false, true};
  if (!seen.soapAction.empty()) fail("Porto Seguro: SOAPAction enviado");
  if (rq.method == "GET") {
    // Compared literally: percent-encoded brackets would fail the check.
    const std::string q = "/php/conn.php?out=json&download=1&chave[]=";
    if (rq.target.rfind(q, 0) != 0) fail("Porto Seguro: consulta " + rq.target);
    if (!rq.body.empty()) fail("Porto Seguro: consulta com corpo");
    seen.key = rq.target.substr(std::min(rq.target.size(), q.size()));
    nettest::Reply reply;
    if (faultReply(f, reply)) return reply;
    // An unknown key yields an empty list under status 200, even if a status text was set for it.
    if (!endorsed(seen.key)) return nettest::respond(200, "[]", {{"Content-Type", "application/json"}});
    std::string situacao = "AVERBADO";
    {
      std::lock_guard lock(mutex_);
      if (auto it = status_.find(seen.key); it != status_.end()) situacao = it->second;
    }
    return nettest::respond(200, "[{\"chave\":\"" + seen.key + "\",\"status\":\"" + situacao + "\"}]",
                            {{"Content-Type", "application/json"}});
  }
  if (rq.method != "POST") fail("Porto Seguro: método " + rq.method);
  if (rq.target != "/php/conn.php") fail("Porto Seguro: caminho " + rq.target);
  if (seen.contentType.rfind("application/json", 0) != 0) fail("Porto Seguro: tipo " + seen.contentType);
  // The content type says JSON, yet the body must open with this bare XML fragment. There is no
  // envelope, so the document is cut out as text instead of parsed.
  if (rq.body.rfind("<tem:RemoteFileInfo><tem:FileByteStream>", 0) != 0) fail("Porto Seguro: corpo " + rq.body.substr(0, 60));
  std::string b64 = between(rq.body, "<tem:FileByteStream>", "</tem:FileByteStream>");
  seen.document = kit::unb64(b64);
  if (kit::b64(seen.document) != b64) fail("Porto Seguro: Base64 inválido");
  nettest::Reply reply;
  if (faultReply(f, reply)) return reply;
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(seen.document);
  seen.key = keyOf(d);
  int n;
  {
    std::lock_guard lock(mutex_);
    n = ++protocol_;
  }
  // A duplicate gets code 3 without key or protocol, where ELT answers 7. The number n has been
  // used up all the same.
  if (!endorse(seen.key)) return eltAnswer(false, 3, "Documento ja averbado", seen.key, n);
  return eltAnswer(false, 2, "Averbado", f == InsurerFault::OtherKey ? otherKey(seen.key) : seen.key, n);
}

}  // namespace orvane::testkit
