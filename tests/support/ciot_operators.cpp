/*
 * Plays two freight payment operators over local TLS, so that a client can be tested against
 * answers that depend on what it sent before. The base class receives each request in handle(),
 * records it, applies any failure a test has armed and otherwise calls the derived answer(), which
 * checks the envelope against a table and then changes the stored operations. Both operators use
 * the same maps for an operation's state, its owner, its payments and the client's id of it. One
 * mutex covers these maps, the records and the armed failures, and handle() holds it for the whole
 * request.
 */
#include "tests/support/ciot_operators.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "platform/dfe/crypto.h"
#include "tests/support/authority_kit.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"

namespace orvane::testkit {

namespace pd = platform::dfe;

namespace {

const std::string S = "http://schemas.xmlsoap.org/soap/envelope/";
// The table of services extends this base: with outerNs it gives a request's namespace, and with
// actionBase and the operation's name its SOAPAction. AdicionarViagem must thus arrive with this
// text followed by /efrete/pefV2/AdicionarViagem.
const std::string E = "http://schemas.ipc.adm.br";
// Serves both as the namespace of the execute element and as the start of the single SOAPAction
// the second operator accepts.
const std::string P = "http://webservice.pamcard.jee.pamcary.com.br";

// Lets soap:Envelope and soapenv:Envelope both compare as Envelope, since the sender chooses the
// prefix. The namespace behind it is compared separately.
std::string localName(const std::string& n) {
  auto c = n.find(':');
  return c == std::string::npos ? n : n.substr(c + 1);
}

// Cuts blanks and control characters from both ends. The cast to unsigned char matters: where char
// is signed, the bytes of an accented UTF-8 letter are negative and would be cut as if they were
// blanks.
std::string trimmed(std::string s) {
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
  return s.substr(i);
}

pd::XmlElement firstElement(pd::XmlElement e) {
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) return c;
  return {};
}

// Escapes the value but not the tag. XML that is already built has to be joined outside this
// function, or its markup would arrive as text.
std::string el(const std::string& tag, const std::string& value) {
  return "<" + tag + ">" + pd::escapeXml(value) + "</" + tag + ">";
}

// The operator's refusal of an envelope it cannot take.
struct Recusa {
  // The type does not derive from std::exception, so handle() can tell it from an unexpected
  // error: a Recusa is only recorded as a refusal, while anything else also enters failures().
  std::string texto;
};

}  // namespace

// ---- common

CiotOperator::CiotOperator(const CiotOperatorFiles& files) {
  nettest::ServerTls tls;
  tls.certFile = files.serverCert;
  tls.keyFile = files.serverKey;
  tls.clientCaFile = files.clientCa;
  // The handler keeps a pointer to this object, so the operator must stay where it is while the
  // server runs.
  server_ = std::make_unique<nettest::LocalServer>([this](const nettest::ReceivedRequest& rq) { return handle(rq); },
                                                   tls);
}

CiotOperator::~CiotOperator() { server_.reset(); }

std::string CiotOperator::url(const std::string& path) const { return server_->url(path); }

// Pairs keys and paths by position, so the lists of serviceKeys() and servicePaths() must keep the
// same order and length. Both sections receive the same addresses, and these come from the running
// server, so the file is good only for this operator object.
std::filesystem::path CiotOperator::writeServicesFile(const std::filesystem::path& folder) const {
  std::filesystem::create_directories(folder);
  auto file = folder / "servicos-ciot.ini";
  std::ofstream out(file);
  auto paths = servicePaths();
  auto keys = serviceKeys();
  for (const char* section : {"CIOT_XX_P", "CIOT_XX_H"}) {
    out << "[" << section << "]\n";
    for (std::size_t i = 0; i < keys.size(); ++i) out << keys[i] << "=" << url(paths[i]) << "\n";
  }
  return file;
}

// Returns a copy made under the lock, so a test can go through it while further requests are being
// recorded.
std::vector<CiotRequest> CiotOperator::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<std::string> CiotOperator::failures() const {
  std::lock_guard lock(mutex_);
  return failures_;
}

// Arms one SOAP fault for the next request that gets this far in handle(). A second call before
// that request replaces the text, and an empty text disarms it.
void CiotOperator::faultNext(const std::string& text) {
  std::lock_guard lock(mutex_);
  faultNext_ = text;
}

// This is a flag and not a count: two calls before one request still give a single HTTP 500.
void CiotOperator::serverErrorNext() {
  std::lock_guard lock(mutex_);
  serverErrorNext_ = true;
}

// Unlike the one-shot failures above, these queue up per operation and are used one per request,
// in the order added. The name must equal the recorded operation: the outer element for the first
// operator, the context for the second.
void CiotOperator::fault(const std::string& operation, Fault f) {
  std::lock_guard lock(mutex_);
  faults_[operation].push_back(f);
}

void CiotOperator::onRequest(const std::string& operation, std::function<void()> step) {
  steps_.add(operation, std::move(step));
}

std::string CiotOperator::ciotOf(const std::string& idOperacaoCliente) const {
  std::lock_guard lock(mutex_);
  auto it = ciotPorCliente_.find(idOperacaoCliente);
  return it == ciotPorCliente_.end() ? std::string() : it->second;
}

// Gives "EmViagem", "Encerrado" or "Cancelado", the three values the operators store, or an empty
// text for a CIOT they never issued.
std::string CiotOperator::stateOf(const std::string& ciot) const {
  std::lock_guard lock(mutex_);
  auto it = estado_.find(ciot);
  return it == estado_.end() ? std::string() : it->second;
}

// Asks only whether the id is known. A cancelled payment keeps its entry with the value true, so
// it still counts as taken here.
bool CiotOperator::paymentTaken(const std::string& ciot, const std::string& idPagamentoCliente) const {
  std::lock_guard lock(mutex_);
  auto it = pagamentos_.find(ciot);
  return it != pagamentos_.end() && it->second.count(idPagamentoCliente) > 0;
}

// Only the text is escaped; the prefix is used as given, for the namespace declaration as well as
// for every element name.
std::string CiotOperator::soapFault(const std::string& prefix, const std::string& text) {
  return "<" + prefix + ":Envelope xmlns:" + prefix + "=\"" + S + "\"><" + prefix + ":Body><" + prefix +
         ":Fault><faultcode>" + prefix + ":Client</faultcode>" + el("faultstring", text) + "</" + prefix +
         ":Fault></" + prefix + ":Body></" + prefix + ":Envelope>";
}

// The lock is held from the first record to the reply, so requests are answered one at a time and
// a test never sees a half-made change. answer() runs under it too and must not call the public
// methods that lock, such as ciotOf() or stateOf().
nettest::Reply CiotOperator::handle(const nettest::ReceivedRequest& rq) {
  std::lock_guard lock(mutex_);
  CiotRequest record;
  record.path = rq.target;
  record.action = trimmed(rq.header("SOAPAction").value_or(""));
  // SOAP 1.1 clients send the action between quotes: of the five characters "abc" with its quotes,
  // substr(1, 3) leaves abc. The size test keeps a lone quote from giving a length below zero.
  if (record.action.size() >= 2 && record.action.front() == '"') record.action = record.action.substr(1, record.action.size() - 2);
  record.envelope = rq.body;
  // This value is the identity that tokens and operations are tied to. When no CNPJ can be read
  // from the certificate, a hash of the certificate takes its place, so two such clients are still
  // told apart.
  record.clientCnpj = kit::cnpjDoCertificado(rq.clientCertificate);
  if (record.clientCnpj.empty() && !rq.clientCertificate.empty())
    record.clientCnpj = pd::base64Encode(pd::sha1(rq.clientCertificate));
  const nettest::Headers xml = {{"Content-Type", "text/xml; charset=utf-8"}};
  // Comes before the armed failures, so a request without a certificate does not use one up.
  if (rq.clientCertificate.empty()) {
    record.refusal = "sem certificado do cliente";
    requests_.push_back(record);
    return nettest::respond(403, "client certificate required");
  }
  // Answered before answer() runs: nothing is stored, the record has no operation name, and a
  // fault queued for an operation stays queued. When a SOAP fault is armed as well, this one goes
  // first and the fault waits for the next request.
  if (serverErrorNext_) {
    serverErrorNext_ = false;
    record.refusal = "HTTP 500";
    requests_.push_back(record);
    return nettest::respond(500, "Internal Server Error", {{"Content-Type", "text/plain"}});
  }
  if (!faultNext_.empty()) {
    // The text is copied before the member is cleared, because both the record and the reply still
    // need it.
    std::string text = faultNext_;
    faultNext_.clear();
    record.refusal = text;
    requests_.push_back(record);
    return nettest::respond(500, soapFault("soap", text), xml);
  }
  std::string body;
  try {
    // answer() fills the record by reference, so the operation's name survives even when it throws
    // after reading it.
    body = answer(rq.target, record.action, rq.body, record);
  } catch (const Recusa& r) {
    record.refusal = r.texto;
    requests_.push_back(record);
    return nettest::respond(500, soapFault("soap", r.texto), xml);
  } catch (const std::exception& e) {
    // An exception other than Recusa was not foreseen by the operator's own checks, so it is kept
    // for failures() besides being sent to the client as a fault.
    failures_.push_back(e.what());
    record.refusal = e.what();
    requests_.push_back(record);
    return nettest::respond(500, soapFault("soap", e.what()), xml);
  }
  // Business refusals come this way too: they are ordinary bodies sent with HTTP 200, and only
  // record.refusal marks them.
  requests_.push_back(record);
  // What the operator took stays taken whatever happens to its answer.
  Fault f = Fault::None;
  // Reached only when answer() returned, so an envelope refused with Recusa leaves the queue as it
  // was, while a business refusal uses up an entry.
  if (auto it = faults_.find(record.operation); it != faults_.end() && !it->second.empty()) {
    f = it->second.front();
    it->second.pop_front();
  }
  // The step runs after the state has changed and before the client gets its reply. mutex_ is
  // still held and is not recursive, so a step that calls requests(), stateOf() or another locking
  // method of this operator would hang.
  if (auto step = steps_.take(record.operation)) step();
  if (nettest::Reply falha; kit::faultReply(f, record.operation + "Result", falha)) return falha;
  return nettest::respond(200, body, xml);
}

// ---- eFrete

namespace {

// One row for each operation served. The request element has its own column because it does not
// always follow the operation's name: AlterarDataLiberacaoPagamento carries
// EditarPagamentoRequest.
struct EFreteServico {
  const char* path;
  const char* outer;       // the request's outer element
  const char* outerNs;     // its namespace, after E
  const char* actionBase;  // after E
  const char* request;     // the request element
  int version;             // the header's version (0: checked elsewhere)
  std::vector<std::string> required;
};

// Gravar stands here three times, for owners, vehicles and drivers, so a row is known only by
// operation and path together. All three are recorded as "Gravar", which means a fault or step set
// for that name goes to whichever of them arrives first. A new row without a branch in answer()
// gets the plain success at its end.
const std::vector<EFreteServico>& servicos() {
  static const std::vector<EFreteServico> s = {
      {"/Services/LogonService.asmx", "Login", "/efrete/logon", "/efrete/logon/", "LoginRequest", 1, {"Versao"}},
      {"/Services/LogonService.asmx", "Logout", "/efrete/logon", "/efrete/logon/", "LogoutRequest", 1, {"Versao"}},
      {"/Services/ProprietariosServiceV2.asmx", "Gravar", "/efrete/proprietarios", "/efrete/proprietarios/",
       "GravarRequest", 4, {"Versao", "CNPJ", "TipoPessoa", "RNTRC"}},
      {"/Services/VeiculosService.asmx", "Gravar", "/efrete/veiculos", "/efrete/veiculos/", "GravarRequest", 1,
       {"Versao"}},
      {"/Services/MotoristasService.asmx", "Gravar", "/efrete/motoristas", "/efrete/motoristas/", "GravarRequest", 2,
       {"Versao", "CPF", "CNH", "DataNascimento"}},
      {"/Services/PefServiceV2.asmx", "AdicionarOperacaoTransporte", "/efrete/pefV2", "/efrete/pefV2/",
       "AdicionarOperacaoTransporteRequest", 8,
       {"Versao", "TipoViagem", "TipoPagamento", "MatrizCNPJ", "DataFimViagem", "QuantidadeSaques",
        "QuantidadeTransferencias", "ValorSaques", "ValorTransferencias"}},
      {"/Services/PefServiceV2.asmx", "AdicionarViagem", "/efrete/pefV2", "/efrete/pefV2/", "AdicionarViagemRequest",
       0, {"Versao", "Viagens", "Pagamentos", "NaoAdicionarParcialmente"}},
      {"/Services/PefServiceV2.asmx", "AdicionarPagamento", "/efrete/pefV2", "/efrete/pefV2/",
       "AdicionarPagamentoRequest", 3, {"Versao", "Pagamentos"}},
      {"/Services/PefServiceV2.asmx", "ObterCodigoIdentificacaoOperacaoTransportePorIdOperacaoCliente",
       "/efrete/pefV2", "/efrete/pefV2/", "ObterCodigoIdentificacaoOperacaoTransportePorIdOperacaoClienteRequest", 1,
       {"Versao"}},
      {"/Services/PefServiceV2.asmx", "ObterOperacaoTransportePdf", "/efrete/pefV2", "/efrete/pefV2/",
       "ObterOperacaoTransportePdfRequest", 1, {"Versao"}},
      {"/Services/PefServiceV2.asmx", "RetificarOperacaoTransporte", "/efrete/pefV2", "/efrete/pefV2/",
       "RetificarOperacaoTransporteRequest", 3, {"Versao", "QuantidadeSaques", "QuantidadeTransferencias"}},
      {"/Services/PefServiceV2.asmx", "CancelarOperacaoTransporte", "/efrete/pefV2", "/efrete/pefV2/",
       "CancelarOperacaoTransporteRequest", 1, {"Versao"}},
      {"/Services/PefServiceV2.asmx", "CancelarPagamento", "/efrete/pefV2", "/efrete/pefV2/",
       "CancelarPagamentoRequest", 2, {"Versao"}},
      {"/Services/PefServiceV2.asmx", "EncerrarOperacaoTransporte", "/efrete/pefV2", "/efrete/pefV2/",
       "EncerrarOperacaoTransporteRequest", 2, {"Versao", "CodigoIdentificacaoOperacao"}},
      {"/Services/PefServiceV2.asmx", "ConsultarTipoCarga", "/efrete/pefV2", "/efrete/pefV2/",
       "ConsultarTipoCargaRequest", 1, {"Versao"}},
      {"/Services/PefServiceV2.asmx", "AlterarDataLiberacaoPagamento", "/efrete/pefV2", "/efrete/pefV2/",
       "EditarPagamentoRequest", 1, {"Versao"}},
      {"/Services/PefServiceV2.asmx", "RegistrarQuantidadeDaMercadoriaNoDesembarque", "/efrete/pefV2",
       "/efrete/pefV2/", "RegistrarQuantidadeDaMercadoriaNoDesembarqueRequest", 1, {"Versao"}},
      {"/Services/PefServiceV2.asmx", "RegistrarPagamentoQuitacao", "/efrete/pefV2", "/efrete/pefV2/",
       "RegistrarPagamentoQuitacaoRequest", 1, {"Versao", "CodigoIdentificacaoOperacao", "TokenCompra"}},
  };
  return s;
}

// An absent element and a blank one both give an empty text, so callers cannot tell them apart and
// treat both as not informed.
std::string texto(pd::XmlElement g, const std::string& nome) {
  pd::XmlElement e = g.find(nome);
  return e ? trimmed(e.text()) : std::string();
}

}  // namespace

// The counter is raised before use, so the first number handed out is 900000000001. Protocols and
// CIOTs both come from it.
EFreteOperator::EFreteOperator(const CiotOperatorFiles& files) : CiotOperator(files) { proximo_ = 900000000000; }
EFreteOperator::~EFreteOperator() = default;

void EFreteOperator::pdf(const std::string& bytes) {
  std::lock_guard lock(mutex_);
  pdf_ = bytes;
}

// Sets the text placed in the Sucesso element of accepted requests, for all later answers until it
// is set again. Refusals write false whatever it holds.
void EFreteOperator::sucesso(const std::string& texto) {
  std::lock_guard lock(mutex_);
  sucesso_ = texto;
}

// The XML goes into the answer unescaped, after ProtocoloServico, so it must be well formed by
// itself.
void EFreteOperator::extraNext(const std::string& xml) {
  std::lock_guard lock(mutex_);
  extraNext_ = xml;
}

void EFreteOperator::credentials(std::string usuario, std::string senha, std::string integrador) {
  std::lock_guard lock(mutex_);
  usuario_ = std::move(usuario);
  senha_ = std::move(senha);
  integrador_ = std::move(integrador);
}

// The order must match serviceKeys(): the fifth path, for instance, is written under the fifth
// key, the one for transport operations.
std::vector<std::string> EFreteOperator::servicePaths() const {
  return {"/Services/LogonService.asmx",        "/Services/ProprietariosServiceV2.asmx",
          "/Services/VeiculosService.asmx",     "/Services/MotoristasService.asmx",
          "/Services/PefServiceV2.asmx",        "/Services/FaturamentoTransportadoraService.asmx"};
}

std::vector<std::string> EFreteOperator::serviceKeys() const {
  return {"eFreteLogon_5.00",      "eFreteProprietarios_5.00",   "eFreteVeiculos_5.00",
          "eFreteMotoristas_5.00", "eFreteOperacaoTransporte_5.00", "eFreteFaturamentoTransportadora_5.00"};
}

// Checks in two stages. A wrong envelope, path, namespace or SOAPAction throws Recusa and becomes
// a SOAP fault with HTTP 500; a wrong content returns through recusar() as a normal answer with
// Sucesso false. Required fields, version, integrator and token are checked in that order before
// any state is touched, so when several are wrong the client learns of the first only.
std::string EFreteOperator::answer(const std::string& path, const std::string& action, const std::string& envelope,
                                   CiotRequest& record) {
  pd::XmlDocument doc;
  try {
    doc = pd::XmlDocument::parseUntrusted(envelope);
  } catch (const std::exception& e) {
    throw Recusa{std::string("Envelope inválido: ") + e.what()};
  }
  pd::XmlElement env = doc.root();
  if (localName(env.name()) != "Envelope" || env.namespaceUri() != S) throw Recusa{"Envelope SOAP 1.1 esperado"};
  pd::XmlElement body = env.child("Body");
  if (!env.child("Header") || !body) throw Recusa{"Header e Body esperados"};
  pd::XmlElement outer = firstElement(body);
  if (!outer) throw Recusa{"Body vazio"};
  const std::string op = localName(outer.name());
  // Set before the lookup, so that a request for an operation that is not served is still recorded
  // under its name.
  record.operation = op;
  const EFreteServico* sv = nullptr;
  for (const auto& s : servicos())
    if (s.outer == op && s.path == path) sv = &s;
  if (!sv) throw Recusa{"Operação " + op + " não atendida em " + path};
  if (outer.namespaceUri() != E + sv->outerNs) throw Recusa{"Namespace inválido: " + outer.namespaceUri()};
  if (action != E + sv->actionBase + op) throw Recusa{"SOAPAction inválida: " + action};
  pd::XmlElement req = outer.child(sv->request);
  if (!req) throw Recusa{std::string("Elemento ") + sv->request + " ausente"};

  const std::string resposta = op + "Response", resultado = op + "Result";
  // Wraps the content in the response and result elements named after the operation, in the
  // namespace of its row: Login gives LoginResponse and LoginResult. The content must be finished
  // XML.
  auto responder = [&](const std::string& conteudo) {
    return "<soap:Envelope xmlns:soap=\"" + S + "\"><soap:Body><" + resposta + " xmlns=\"" + E + sv->outerNs +
           "\"><" + resultado + ">" + conteudo + "</" + resultado + "></" + resposta + "></soap:Body></soap:Envelope>";
  };
  auto recusar = [&](const std::string& codigo, const std::string& mensagem) {
    record.refusal = mensagem;
    return responder(el("Versao", "1") + el("Sucesso", "false") + "<Excecao>" + el("Codigo", codigo) +
                     el("Mensagem", mensagem) + "</Excecao>");
  };
  // Viagens and Pagamentos hold elements and no text of their own, so for them being present is
  // enough; the other fields must have a text that is not blank.
  for (const auto& r : sv->required) {
    pd::XmlElement e = req.find(r);
    bool grupo = r == "Viagens" || r == "Pagamentos";
    if (!e || (!grupo && trimmed(e.text()).empty())) return recusar("100", "Campo obrigatório não informado: " + r);
  }
  const std::string versao = texto(req, "Versao");
  // The comparison is between texts: a row with version 8 accepts "8" and refuses "08". A row with
  // 0 passes any version that is not blank, since Versao is in its required list.
  if (sv->version && versao != std::to_string(sv->version)) return recusar("101", "Versão inválida: " + versao);
  // Every request names the integrator the operator registered.
  if (texto(req, "Integrador") != integrador_)
    return recusar(ciotcodes::kEFreteIntegradorInvalido, "Integrador não autorizado");
  const std::string token = texto(req, "Token");
  if (op != "Login" && token.empty()) return recusar("102", "Token não informado");
  // The token is one its login issued to this certificate, not ended by a logout.
  if (op != "Login") {
    // The value stored with a token is the identity that logged in, so a token copied to a client
    // with another certificate is refused with the same code as an unknown one.
    auto t = tokens_.find(token);
    if (t == tokens_.end() || t->second != record.clientCnpj)
      return recusar(ciotcodes::kEFreteTokenInvalido, "Token inválido ou expirado");
  }

  // Taken only after the common checks, but before those of the operation: a refusal further down
  // still uses up a number, leaving a gap in the sequence.
  const std::string protocolo = std::to_string(++proximo_);
  std::string ok = el("Versao", versao) + el("Sucesso", sucesso_) + el("ProtocoloServico", protocolo) + extraNext_;
  // The extra XML is spent by the first request that passes the common checks, even when the
  // operation then refuses it and the text is never sent.
  extraNext_.clear();
  if (op == "Login") {
    if (texto(req, "Usuario") != usuario_ || texto(req, "Senha") != senha_)
      return recusar("103", "Usuário ou senha inválidos");
    // The protocol number makes each token different, so a client may log in twice and hold both;
    // Logout ends only the one it names. On a fresh operator the first token starts with
    // TOKEN-900000000001 and ends with 12 characters of a hash.
    const std::string novo = "TOKEN-" + protocolo + "-" + pd::base64Encode(pd::sha1(record.clientCnpj + protocolo)).substr(0, 12);
    tokens_[novo] = record.clientCnpj;
    return responder(ok + el("Token", novo));
  }
  if (op == "Logout") {
    tokens_.erase(token);
    return responder(ok);
  }
  if (op == "AdicionarOperacaoTransporte") {
    // Ids stay in ciotPorCliente_ after a cancellation, so the id of a cancelled operation cannot
    // be used again. A request without an id is accepted each time, but its operation can be found
    // by its CIOT only.
    const std::string cliente = texto(req, "IdOperacaoCliente");
    if (!cliente.empty() && ciotPorCliente_.count(cliente))
      return recusar("200", "Operação de transporte já cadastrada: " + ciotPorCliente_[cliente]);
    // The same number as the protocol above, with no further step of the counter: after one Login,
    // the first operation has both protocol and CIOT 900000000002.
    const std::string ciot = std::to_string(proximo_);
    if (!cliente.empty()) ciotPorCliente_[cliente] = ciot;
    estado_[ciot] = "EmViagem";
    contratante_[ciot] = record.clientCnpj;
    return responder(ok + el("CodigoIdentificacaoOperacao", ciot) + el("Data", "2026-01-10T08:30:00") +
                     el("Protocolo", "P" + protocolo) + "<DocumentoViagem><string>CTE-1</string></DocumentoViagem>");
  }
  if (op == "ObterCodigoIdentificacaoOperacaoTransportePorIdOperacaoCliente") {
    auto it = ciotPorCliente_.find(texto(req, "IdOperacaoCliente"));
    if (it == ciotPorCliente_.end()) return recusar("201", "Operação não encontrada");
    // The owner is compared before anything is told, so a client with another certificate learns
    // neither the CIOT nor its state.
    if (contratante_[it->second] != record.clientCnpj)
      return recusar(ciotcodes::kEFreteOutroContratante, "Operação de transporte de outro contratante");
    return responder(ok + el("CodigoIdentificacaoOperacao", it->second) + el("EstadoCiot", estado_[it->second]));
  }
  const std::string ciot = texto(req, "CodigoIdentificacaoOperacao");
  // What names an operation is refused for a CIOT this operator never issued, and what
  // changes one for an operation no longer in trip.
  static const std::set<std::string> daOperacao = {
      "AdicionarViagem", "AdicionarPagamento", "EncerrarOperacaoTransporte", "CancelarOperacaoTransporte",
      "CancelarPagamento", "AlterarDataLiberacaoPagamento", "RetificarOperacaoTransporte", "RegistrarPagamentoQuitacao",
      "RegistrarQuantidadeDaMercadoriaNoDesembarque", "ObterOperacaoTransportePdf"};
  // This set is looked up only inside the branch for daOperacao, so a name added here must be
  // there as well. The three names found only in the larger set, the PDF, the settlement and the
  // unloaded quantity, are accepted for a closed or cancelled operation.
  static const std::set<std::string> emViagem = {
      "AdicionarViagem",   "AdicionarPagamento",           "EncerrarOperacaoTransporte", "CancelarOperacaoTransporte",
      "CancelarPagamento", "AlterarDataLiberacaoPagamento", "RetificarOperacaoTransporte"};
  if (daOperacao.count(op)) {
    auto it = estado_.find(ciot);
    if (it == estado_.end()) return recusar("201", "Operação não encontrada");
    // estado_ and contratante_ are filled together when an operation is created, so the CIOT found
    // above has its owner here.
    if (contratante_[ciot] != record.clientCnpj)
      return recusar(ciotcodes::kEFreteOutroContratante, "Operação de transporte de outro contratante");
    if (emViagem.count(op) && it->second != "EmViagem")
      return recusar("202", "Operação já " + std::string(it->second == "Cancelado" ? "cancelada" : "encerrada"));
  }
  // A payment is taken once per operation: by the client's id of it.
  std::vector<std::string> novos;
  if (pd::XmlElement g = req.find("Pagamentos"))
    for (pd::XmlElement p = g.firstChild(); p; p = p.nextSibling()) {
      const std::string id = texto(p, "IdPagamentoCliente");
      if (id.empty()) continue;
      // Checks against the payments stored and against those already seen in this request, so one
      // id given twice is refused as well. Ids are only collected in this loop: if the third of
      // three is a duplicate, the first two are not stored either.
      if (pagamentos_[ciot].count(id) || std::find(novos.begin(), novos.end(), id) != novos.end())
        return recusar("203", "Pagamento já cadastrado na operação: " + id);
      novos.push_back(id);
    }
  if (op == "CancelarPagamento") {
    const std::string id = texto(req, "IdPagamentoCliente");
    // The map's value tells whether a payment is cancelled: false when taken, true once cancelled.
    // The entry is never erased, so a second cancellation gets 205 instead of 204 and the id
    // cannot be added again.
    auto& deste = pagamentos_[ciot];
    auto p = deste.find(id);
    if (p == deste.end()) return recusar("204", "Pagamento não encontrado: " + id);
    if (p->second) return recusar("205", "Pagamento já cancelado: " + id);
    p->second = true;
  }
  // Runs only when no payment was refused, which makes the request take all of its payments or
  // none.
  for (const auto& id : novos) pagamentos_[ciot][id] = false;
  if (op == "CancelarOperacaoTransporte" || op == "EncerrarOperacaoTransporte") {
    // The emViagem check above has let only an operation in trip come this far, so neither of
    // these states is ever changed into the other.
    estado_[ciot] = op == "CancelarOperacaoTransporte" ? "Cancelado" : "Encerrado";
    return responder(ok + el("CodigoIdentificacaoOperacao", ciot) + el("Protocolo", "P" + protocolo));
  }
  if (op == "ObterOperacaoTransportePdf")
    return responder(ok + el("CodigoIdentificacaoOperacao", ciot) + el("Pdf", pd::base64Encode(pdf_)));
  if (op == "ConsultarTipoCarga")
    return responder(ok + "<TipoCargas><TipoCarga>" + el("CodigoTipoCarga", "5") + el("DescricaoTipoCarga", "5") +
                     "</TipoCarga></TipoCargas>");
  // The common ending of the operations with no answer of their own, among them the three Gravar
  // and AdicionarPagamento. The CIOT is repeated only when the request named one.
  return responder(ok + (ciot.empty() ? std::string() : el("CodigoIdentificacaoOperacao", ciot)));
}

// ---- Pamcard

namespace {

struct PamcardContexto {
  const char* context;
  std::vector<std::string> required;
};

// Lists the fields each context needs besides the contractor's document number, which answer()
// asks of all of them. PayParcel and PayToll have empty lists and need that number alone, though
// PayParcel goes on to look for its contract.
const std::vector<PamcardContexto>& contextos() {
  static const std::vector<PamcardContexto> c = {
      {"InsertFreightContract",
       {"viagem.favorecido.qtde", "viagem.id.cliente", "viagem.data.partida", "viagem.data.termino",
        "viagem.veiculo.categoria", "viagem.veiculo.altodesempenho.indicador", "viagem.veiculo.qtde",
        "viagem.carga.tipo", "viagem.carga.natureza", "viagem.carga.peso", "viagem.frete.valor.bruto",
        "viagem.frete.item.qtde"}},
      {"PayParcel", {}},
      {"FindFreightContract",
       {"viagem.pedagio.obter.praca", "viagem.pedagio.obter.rota", "viagem.obter.favorecido", "viagem.obter.documento",
        "viagem.obter.valores", "viagem.obter.veiculo", "viagem.obter.quitacao", "viagem.obter.uf",
        "viagem.obter.postos"}},
      {"CancelTrip", {"viagem.antt.cancelamento.motivo"}},
      {"CloseFreightContract", {"viagem.frete.valor.bruto", "viagem.frete.item.qtde", "viagem.carga.peso"}},
      {"InsertRoute", {"viagem.origem.eixo.indicador", "viagem.destino.eixo.indicador", "viagem.pedagio.caminho"}},
      {"Router",
       {"viagem.veiculo.categoria.eixo.suspenso", "viagem.origem.eixo.indicador", "viagem.destino.eixo.indicador",
        "viagem.pedagio.caminho", "viagem.obter.uf", "viagem.obter.posto"}},
      {"InsertCardFreight",
       {"viagem.cartao.numero", "viagem.cartao.portador.documento.tipo", "viagem.cartao.portador.documento.numero",
        "viagem.cartao.portador.rg", "viagem.cartao.portador.uf.rg", "viagem.cartao.portador.nome",
        "viagem.cartao.portador.endereco.logradouro", "viagem.cartao.portador.endereco.numero",
        "viagem.cartao.portador.endereco.bairro", "viagem.cartao.portador.endereco.cidade",
        "viagem.cartao.portador.endereco.uf", "viagem.cartao.portador.endereco.pais",
        "viagem.cartao.portador.endereco.cep", "viagem.cartao.portador.telefone.ddd",
        "viagem.cartao.portador.telefone.numero"}},
      {"PayToll", {}},
  };
  return c;
}

// Writes the pairs in the order given. An empty value still gets its key with an empty value
// element, as with viagem.digito, so the client sees a field that is present and blank.
std::string pares(const std::vector<std::pair<std::string, std::string>>& v) {
  std::string s;
  for (const auto& [k, val] : v)
    s += val.empty() ? "<fields><key>" + k + "</key><value/></fields>" : "<fields>" + el("key", k) + el("value", val) + "</fields>";
  return s;
}

}  // namespace

// The counter moves only when a contract is accepted, so the first CIOT is 100000000001 and
// refusals leave no gaps.
PamcardOperator::PamcardOperator(const CiotOperatorFiles& files) : CiotOperator(files) { proximo_ = 100000000000; }
PamcardOperator::~PamcardOperator() = default;

std::string PamcardOperator::routeIdOf(const std::string& nome) const {
  std::lock_guard<std::mutex> l(mutex_);
  auto it = rotas_.find(nome);
  return it == rotas_.end() ? std::string() : it->second;
}

// Waits for the next route that is accepted; a refused one leaves it armed.
void PamcardOperator::routeWithoutIdNext() {
  std::lock_guard<std::mutex> l(mutex_);
  rotaSemId_ = true;
}

std::vector<std::string> PamcardOperator::servicePaths() const { return {"/sistemapamcard/services/WSTransacional"}; }
std::vector<std::string> PamcardOperator::serviceKeys() const { return {"Pamcard_5.00"}; }

// Everything arrives at one path with one SOAPAction, so the context text inside arg0 decides what
// is done. As with the first operator, a malformed envelope throws Recusa, while a refused content
// is an ordinary answer whose mensagem.codigo is not "0".
std::string PamcardOperator::answer(const std::string& path, const std::string& action, const std::string& envelope,
                                    CiotRequest& record) {
  if (path != "/sistemapamcard/services/WSTransacional") throw Recusa{"Serviço inexistente: " + path};
  if (action != P + "/WSTransacional/executeRequest") throw Recusa{"SOAPAction inválida: " + action};
  pd::XmlDocument doc;
  try {
    doc = pd::XmlDocument::parseUntrusted(envelope);
  } catch (const std::exception& e) {
    throw Recusa{std::string("Envelope inválido: ") + e.what()};
  }
  pd::XmlElement env = doc.root();
  if (localName(env.name()) != "Envelope" || env.namespaceUri() != S) throw Recusa{"Envelope SOAP 1.1 esperado"};
  pd::XmlElement body = env.child("Body");
  pd::XmlElement exec = body ? body.child("execute") : pd::XmlElement();
  if (!env.child("Header") || !exec || exec.namespaceUri() != P) throw Recusa{"web:execute esperado no Body"};
  pd::XmlElement arg0 = exec.child("arg0");
  pd::XmlElement ctx = arg0 ? arg0.child("context") : pd::XmlElement();
  if (!ctx) throw Recusa{"arg0/context esperado"};
  const std::string contexto = trimmed(ctx.text());
  record.operation = contexto;
  std::map<std::string, std::string> campos;
  for (pd::XmlElement f : arg0.children("fields")) {
    pd::XmlElement k = f.child("key"), v = f.child("value");
    if (!k || !v) throw Recusa{"fields sem key ou value"};
    // emplace() keeps the first value when a key comes twice; later ones are ignored.
    campos.emplace(trimmed(k.text()), trimmed(v.text()));
  }
  const PamcardContexto* c = nullptr;
  for (const auto& x : contextos())
    if (contexto == x.context) c = &x;
  if (!c) throw Recusa{"Contexto inexistente: " + contexto};

  auto responder = [&](const std::vector<std::pair<std::string, std::string>>& v) {
    return "<env:Envelope xmlns:env=\"" + S + "\"><env:Header/><env:Body><ns2:executeResponse xmlns:ns2=\"" + P +
           "\"><return>" + pares(v) + "</return></ns2:executeResponse></env:Body></env:Envelope>";
  };
  // Sets record.refusal along with the answer. A branch that builds its own refusal, as PayParcel
  // does, has to set it by itself.
  auto recusar = [&](const std::string& codigo, const std::string& msg) {
    record.refusal = msg;
    return responder({{"mensagem.codigo", codigo}, {"mensagem.descricao", msg}});
  };
  auto valor = [&](const std::string& k) {
    auto it = campos.find(k);
    return it == campos.end() ? std::string() : it->second;
  };
  // A copy, because the table is shared by all requests. The contractor's number goes in front, so
  // its absence is reported before that of any other field.
  std::vector<std::string> obrigatorios = c->required;
  obrigatorios.insert(obrigatorios.begin(), "viagem.contratante.documento.numero");
  for (const auto& k : obrigatorios)
    if (valor(k).empty()) return recusar("1", "Campo obrigatório não informado: " + k);

  const std::string cliente = valor("viagem.id.cliente");
  if (contexto == "InsertFreightContract") {
    if (ciotPorCliente_.count(cliente)) return recusar("2", "Contrato de frete já cadastrado: " + ciotPorCliente_[cliente]);
    // The client gets two names for the contract: the CIOT and, as viagem.id, the same text
    // without its first six digits. 100000000001 thus has the id 000001, which PayParcel can use
    // later.
    const std::string ciot = std::to_string(++proximo_);
    ciotPorCliente_[cliente] = ciot;
    estado_[ciot] = "EmViagem";
    contratante_[ciot] = record.clientCnpj;
    return responder({{"mensagem.codigo", "0"},
                      {"mensagem.descricao", "Contrato de frete inserido"},
                      {"viagem.id", ciot.substr(6)},
                      {"viagem.digito", ""},
                      {"viagem.antt.ciot.numero", ciot},
                      {"viagem.antt.ciot.protocolo", "PROT" + ciot}});
  }
  std::string ciot = valor("viagem.antt.ciot.numero");
  // The client's own id is tried only when no CIOT was sent; a CIOT that is sent but unknown is
  // not replaced by it.
  if (ciot.empty() && ciotPorCliente_.count(cliente)) ciot = ciotPorCliente_[cliente];
  auto it = estado_.find(ciot);
  // PayParcel may name the contract by viagem.id alone, so the states are searched for a CIOT
  // whose text from the seventh digit on equals it. Here the iterator moves but ciot does not,
  // which is why the PayParcel branch uses it->first. The other contexts never come this way, so
  // in them ciot and it->first agree.
  if (contexto == "PayParcel" && it == estado_.end() && !valor("viagem.id").empty())
    for (auto e = estado_.begin(); e != estado_.end(); ++e)
      if (e->first.size() > 6 && e->first.substr(6) == valor("viagem.id")) it = e;
  // A contract is another company's to find, pay, cancel or close.
  if (it != estado_.end() && contratante_[it->first] != record.clientCnpj)
    return recusar(ciotcodes::kPamcardOutroContratante, "Contrato de frete de outro contratante");
  if (contexto == "FindFreightContract") {
    if (it == estado_.end()) return recusar("3", "Contrato de frete não encontrado");
    std::vector<std::pair<std::string, std::string>> v = {
        {"mensagem.codigo", "0"}, {"mensagem.descricao", "Sucesso"}, {"viagem.antt.ciot.numero", ciot}};
    // The protocol fields exist only for a closed or a cancelled contract; one still in trip is
    // answered without either, and that is how a client can tell the states apart.
    if (it->second == "Encerrado") v.push_back({"viagem.antt.ciot.encerramento.protocolo", "ENC" + ciot});
    if (it->second == "Cancelado") v.push_back({"viagem.antt.ciot.cancelamento.protocolo", "CAN" + ciot});
    return responder(v);
  }
  if (contexto == "CancelTrip" || contexto == "CloseFreightContract") {
    if (it == estado_.end()) return recusar("3", "Contrato de frete não encontrado");
    if (it->second != "EmViagem") return recusar("4", "Contrato de frete não está em viagem");
    // Changes the stored state through the iterator. A second CancelTrip or CloseFreightContract
    // then gets code 4, as does a later PayParcel.
    it->second = contexto == "CancelTrip" ? "Cancelado" : "Encerrado";
    return responder({{"mensagem.codigo", "0"},
                      {"mensagem.descricao", "Sucesso"},
                      {"viagem.antt.ciot.numero", ciot},
                      {"viagem.antt.ciot.encerramento.numero", contexto == "CancelTrip" ? "" : "ENC" + ciot}});
  }
  if (contexto == "PayParcel") {
    if (it == estado_.end()) return recusar("3", "Contrato de frete não encontrado");
    if (it->second != "EmViagem") return recusar("4", "Contrato de frete não está em viagem");
    // Each parcel is paid once: one already paid refuses the whole request, naming it.
    const int n = std::atoi(valor("viagem.parcela.qtde").c_str());
    // parcelas keeps all parcels of the request in order, and pagas those that cannot be taken. A
    // missing or non-numeric count reads as 0, which leaves both empty.
    std::vector<std::string> parcelas, pagas;
    for (int i = 1; i <= n; ++i) {
      const std::string base = "viagem.parcela" + std::to_string(i) + ".numero";
      // For parcel 1 the key viagem.parcela1.numero.cliente is tried first and
      // viagem.parcela1.numero next. A parcel with neither has an empty id: it is counted in the
      // answer but neither checked nor stored.
      std::string id = valor(base + ".cliente");
      if (id.empty()) id = valor(base);
      if (!id.empty() && (pagamentos_[it->first].count(id) ||
                          std::find(parcelas.begin(), parcelas.end(), id) != parcelas.end()))
        pagas.push_back(id);
      parcelas.push_back(id);
    }
    std::vector<std::pair<std::string, std::string>> v;
    // One paid parcel stops them all. If A was paid before and the request brings A and B, the
    // answer has code 5, a count of 1 and the message for A, and B stays unpaid and can be sent
    // again.
    if (!pagas.empty()) {
      record.refusal = "Parcela já paga: " + pagas.front();
      v = {{"mensagem.codigo", "5"}, {"mensagem.descricao", "Parcela já paga"},
           {"mensagem.parcela.qtde", std::to_string(pagas.size())}};
      // The numbering follows the list of paid parcels, not the request: if only the third parcel
      // sent was already paid, it is reported as mensagem.parcela1.
      for (std::size_t i = 0; i < pagas.size(); ++i) {
        v.push_back({"mensagem.parcela" + std::to_string(i + 1) + ".codigo", "5"});
        v.push_back({"mensagem.parcela" + std::to_string(i + 1) + ".descricao", "Parcela " + pagas[i] + " já paga"});
      }
      return responder(v);
    }
    // Stored only now, after every parcel has passed, with false as in the first operator, so
    // paymentTaken() reads both in the same way.
    for (const auto& id : parcelas)
      if (!id.empty()) pagamentos_[it->first][id] = false;
    v = {{"mensagem.codigo", "0"}, {"mensagem.descricao", "Sucesso"}, {"mensagem.parcela.qtde", std::to_string(n)}};
    // One pair of fields for each parcel of the request, numbered from 1. Code "1" here belongs to
    // the parcel, while success of the whole request is mensagem.codigo "0".
    for (int i = 1; i <= n; ++i) {
      v.push_back({"mensagem.parcela" + std::to_string(i) + ".codigo", "1"});
      v.push_back({"mensagem.parcela" + std::to_string(i) + ".descricao", "ok"});
    }
    return responder(v);
  }
  if (contexto == "InsertRoute") {
    // Each route included gets an id of its own; a name already included is refused.
    const std::string nome = valor("viagem.rota.nome");
    if (nome.empty()) return recusar("1", "Campo obrigatório não informado: viagem.rota.nome");
    if (rotas_.count(nome)) return recusar("2", "Rota já cadastrada: " + rotas_[nome]);
    const std::string id = std::to_string(++proximaRota_);
    // Stored before the flag is looked at, so a route answered without its id does exist:
    // routeIdOf() gives the id, and sending the name again is refused with code 2 and a message
    // that names it.
    rotas_[nome] = id;
    if (rotaSemId_) {
      rotaSemId_ = false;
      return responder({{"mensagem.codigo", "0"}, {"mensagem.descricao", "Rota incluida"}});
    }
    return responder({{"mensagem.codigo", "0"}, {"mensagem.descricao", "Rota incluida"}, {"viagem.rota.id", id}});
  }
  // Router, InsertCardFreight and PayToll end here: once their required fields are present they
  // succeed without storing anything. If one of them names a known contract, the ownership check
  // above still applies.
  return responder({{"mensagem.codigo", "0"}, {"mensagem.descricao", "Sucesso"}});
}

}  // namespace orvane::testkit
