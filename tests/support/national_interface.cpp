/*
 * Answers over local HTTPS as the national NFS-e interface and, under path prefixes such as /ABase
 * or /Coplan, as providers that speak other dialects. atender holds the mutex for the whole
 * dispatch and passes the request to a dialect's handler or to the common REST routes. Most
 * handlers check a DPS, then call autorizarDps to number, sign and store the NFS-e; several event
 * routes go through registrarPedido. The notes, the DPS index and the protocol tables are shared,
 * so what one dialect stored another can query. Refusals are recorded in recusas_ for the test to
 * read.
 */
#include "tests/support/national_interface.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "core/text.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"
#include "tests/support/xmlsec_verificar.h"

namespace orvane::testkit {

namespace pd = orvane::platform::dfe;
using json = nlohmann::json;

namespace {

// The namespace the national documents are written in, and the one the dialects are checked
// against.
const char* const kNs = "http://www.sped.fazenda.gov.br/nfse";
// Compared and cut off by its exact text and length throughout, with no line break after it.
// Changing a character here changes what the service accepts as well as what it writes.
const char* const kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Drops everything up to the first colon, so "ns1:DPS" and "DPS" compare equal; the namespace has
// to be checked separately where it matters.
std::string nlocal(std::string_view n) {
  std::size_t c = n.find(':');
  return std::string(c == std::string_view::npos ? n : n.substr(c + 1));
}

// Accepts an empty element and returns an empty one, so calls can be nested down a path without
// testing each step. A missing level anywhere simply gives an empty result at the end.
pd::XmlElement nfilho(pd::XmlElement e, std::string_view nome) {
  if (!e) return {};
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (nlocal(c.name()) == nome) return c;
  return {};
}

// Reads a direct child only, not a deeper descendant. A missing child reads as an empty string.
std::string ntexto(pd::XmlElement e, std::string_view nome) {
  pd::XmlElement c = nfilho(e, nome);
  return c ? c.text() : std::string();
}

// Escapes what element text needs. Quotes are not escaped, so the result must not be placed inside
// an attribute.
std::string nesc(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else if (c == '&') r += "&amp;";
    else r += c;
  }
  return r;
}

// An amount of the declaration in cents (empty: 0), and cents written as the layout's decimal.
long long ncentavos(const std::string& s) {
  // Rounds instead of truncating, because the product can fall just below the whole number: 1.15 *
  // 100 is 114.99999999999999 in a double and must give 115 cents.
  return s.empty() ? 0 : std::llround(orvane::core::parseDouble(s) * 100);
}
std::string ndecimal(long long c) {
  char b[32];
  // The sign is written apart because integer division would lose it: -5 cents is 0 whole units,
  // yet has to read "-0.05". 123456 cents gives "1234.56".
  std::snprintf(b, sizeof b, "%s%lld.%02lld", c < 0 ? "-" : "", std::llabs(c) / 100, std::llabs(c) % 100);
  return b;
}

// Gives exactly n characters. Shorter text gets zeros on the left ("123" to 5 is "00123"), and
// longer text keeps its right end ("1234567" to 5 is "34567").
std::string nesquerda(const std::string& s, std::size_t n) {
  return s.size() >= n ? s.substr(s.size() - n) : std::string(n - s.size(), '0') + s;
}

// The form documents travel in inside the JSON answers: gzip first, then base64. A client undoes
// the two in the opposite order.
std::string ncompactar(const std::string& doc) { return pd::base64Encode(pd::gzipCompress(doc)); }

nettest::Reply njson(int status, const json& o) {
  return nettest::respond(status, o.dump(), {{"Content-Type", "application/json; charset=utf-8"}});
}

// One error in a list, the shape the REST routes answer refusals with. The JSON library does the
// escaping of the description.
json nerro(const std::string& codigo, const std::string& descricao) {
  return json{{"erros", json::array({json{{"codigo", codigo}, {"descricao", descricao}, {"complemento", ""}}})}};
}

// A fixed time, so the same request gives the same text on any day the tests run.
const char* const kAgora = "2026-12-31T15:00:00-03:00";

nettest::Reply nxml(int status, const std::string& corpo) {
  return nettest::respond(status, corpo, {{"Content-Type", "application/xml; charset=utf-8"}});
}

// The description is escaped, while the code and the root name go in as they are and must already
// be plain.
std::string nerroXml(const std::string& raiz, const std::string& codigo, const std::string& descricao) {
  return "<" + raiz + "><Erros><Erro><Codigo>" + codigo + "</Codigo><Descricao>" + nesc(descricao) +
         "</Descricao></Erro></Erros></" + raiz + ">";
}

// The interface's codes for a DPS it will not take.
const char* const kAmbienteDiferente = "E0008";
const char* const kIdDiferente = "E0009";
// The holder of the signing certificate is not the emitter of the DPS or the author of the event.
const char* const kAssinanteDeOutro = "E0010";
// The same comparison, made with the certificate of the TLS connection.
const char* const kConexaoDeOutro = "E0011";
// And for an event request it will not take: the same environment and certificate
// codes, and these (the interface's own numbers).
const char* const kAutorNaoEmitente = "E0015";      // a cancellation by someone other than the emitter
const char* const kCancelamentoRepetido = "E0016";  // a second cancellation of the NFS-e

// Whether the event (its six digits) cancels the NFS-e: a cancellation, by substitution
// or not.
bool ncancela(const std::string& seis) { return seis == "101101" || seis == "105102"; }

// The emitter of a DPS (provider, taker or intermediary, as tpEmit says): its CNPJ or CPF.
std::string nemitente(pd::XmlElement inf) {
  const std::string tp = ntexto(inf, "tpEmit");
  // Any value other than 2 or 3, including an absent tpEmit, selects the provider.
  pd::XmlElement parte = nfilho(inf, tp == "2" ? "toma" : tp == "3" ? "interm" : "prest");
  // The CNPJ has precedence; the CPF is read only when there is none. If neither is there the
  // result is empty, which nmesmoTitular refuses.
  const std::string cnpj = ntexto(parte, "CNPJ");
  return cnpj.empty() ? ntexto(parte, "CPF") : cnpj;
}

// The certificate's holder is the emitter: a CNPJ by its base (the head office signs
// for its branches), a CPF whole.
bool nmesmoTitular(const std::string& doCertificado, const std::string& emitente) {
  // Two empty values do not count as a match, and a CPF of 11 digits cannot match a CNPJ of 14.
  if (doCertificado.empty() || emitente.empty() || doCertificado.size() != emitente.size()) return false;
  // For a CNPJ only the first 8 digits are compared, so 11222333000181 and 11222333000262 are the
  // same holder here.
  return emitente.size() == 14 ? doCertificado.compare(0, 8, emitente, 0, 8) == 0 : doCertificado == emitente;
}

// The Id a DPS must carry: "DPS", the emitting municipality (7), 1 for an emitter's CPF
// or 2 for its CNPJ, that inscription (14), the series (5) and the number (15), zeros on
// the left.
std::string nidDaDps(pd::XmlElement inf, const std::string& municipio) {
  // The result has 3 + 7 + 1 + 14 + 5 + 15 = 45 characters. The number is in the last 15, which
  // the queries by DPS number rely on. A municipality given by the caller takes the place of
  // cLocEmi.
  const std::string emitente = nemitente(inf);
  return "DPS" + nesquerda(municipio.empty() ? ntexto(inf, "cLocEmi") : municipio, 7) + (emitente.size() == 11 ? "1" : "2") + nesquerda(emitente, 14) +
         nesquerda(ntexto(inf, "serie"), 5) + nesquerda(ntexto(inf, "nDPS"), 15);
}

// The interface's own signer: the test servers' authority's certificate; or the same
// subject self-signed.
const pd::XmlSigner& nassinante(bool daCadeia = true) {
  // Both signers are built on the first call and kept for the life of the process, so the
  // certificate files are read once, whichever signer is asked for.
  static const pd::XmlSigner s(std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(municipal::certificadoDaAutoridade(), municipal::kSenhaDaAutoridade)));
  static const pd::XmlSigner impostor(std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(municipal::certificadoForaDaCadeia(), municipal::kSenhaDaAutoridade)));
  return daCadeia ? s : impostor;
}

// A document signed by the interface on its infNFSe, written with the one declaration
// line the interface writes (no line break after it).
std::string nassinado(const std::string& nfse, bool daCadeia = true) {
  std::string t = nassinante(daCadeia).signText(nfse, "NFSe", "infNFSe");
  // The declaration is outside infNFSe, the part that is signed, so replacing it does not disturb
  // the signature. Skipping the line breaks after it matters because the handlers expect the root
  // element directly after the declaration.
  if (t.rfind("<?xml", 0) == 0) {
    std::size_t corpo = t.find("?>") + 2;
    while (corpo < t.size() && (t[corpo] == '\n' || t[corpo] == '\r')) ++corpo;
    t = std::string(kDeclaracao) + t.substr(corpo);
  }
  return t;
}

// Needed wherever a stored document is placed inside another one, since an XML declaration is only
// allowed at the very start. Text that does not begin with this exact declaration comes back
// unchanged.
std::string nsemDeclaracao(const std::string& doc) {
  const std::string d = kDeclaracao;
  return doc.rfind(d, 0) == 0 ? doc.substr(d.size()) : doc;
}

}  // namespace

// Signs with the certificate of the chain, so a test can prepare an NFS-e that carries the same
// signature as those issued here.
std::string NationalInterface::assinada(const std::string& nfse) { return nassinado(nfse); }

// numero_ is initialised from config_, so config_ has to be declared before it. With emitidas at
// 10, the next note is the eleventh and gets the number 5011.
NationalInterface::NationalInterface(NationalInterfaceConfig config)
    : config_(std::move(config)), numero_(config_.emitidas) {
  const nettest::Pki& pki = nettest::pki();
  nettest::ServerTls tls;
  tls.certFile = pki.serverCert;
  tls.keyFile = pki.serverKey;
  tls.clientCaFile = config_.ca;
  // The server is started at the end, when the state its callback works on has been set up.
  server_ = std::make_unique<nettest::LocalServer>([this](const nettest::ReceivedRequest& r) { return atender(r); },
                                                   tls);
}

NationalInterface::~NationalInterface() = default;

std::string NationalInterface::url(const std::string& path) const { return server_->url(path); }
std::filesystem::path NationalInterface::caDoServidor() { return nettest::pki().caCert; }

void NationalInterface::recusarConexoes(int n) { server_->refuseConnections(n); }

// Stays in force for later requests until it is set again, unlike falharProximaEmissao.
void NationalInterface::falhar(FalhaNacional f) {
  std::lock_guard<std::mutex> l(mutex_);
  falha_ = f;
}

// Sets a text replacement for later answers. It touches what is sent and not what is stored, so
// clearing it with an empty first argument brings the sound documents back.
void NationalInterface::danificar(const std::string& de, const std::string& para) {
  std::lock_guard<std::mutex> l(mutex_);
  danoDe_ = de;
  danoPara_ = para;
}

// Replaces each occurrence of the text. It reads the fields without locking because its callers
// run under the mutex that atender holds.
std::string NationalInterface::respondido(const std::string& evento) const {
  return danoDe_.empty() ? evento : core::replaceAll(evento, danoDe_, danoPara_);
}

// Used up by the next DPS that emitir authorises. A DPS refused before that point leaves it
// waiting.
void NationalInterface::falharProximaEmissao(FalhaNacional f) {
  std::lock_guard<std::mutex> l(mutex_);
  proximaEmissao_ = f;
}

// Applies to one request: atender swaps the value for zero as it reads it.
void NationalInterface::atrasarProxima(int ms) { atraso_ = ms; }

// Counts from the starting value in the configuration, so it is not the number issued by this
// object alone.
int NationalInterface::emitidas() const {
  std::lock_guard<std::mutex> l(mutex_);
  return numero_;
}

// Returns a copy made under the lock, so the caller can go through it while requests keep
// arriving.
std::map<std::string, NationalInterface::Nota> NationalInterface::notas() const {
  std::lock_guard<std::mutex> l(mutex_);
  return notas_;
}
std::vector<std::string> NationalInterface::membros() const {
  std::lock_guard<std::mutex> l(mutex_);
  return membros_;
}
std::vector<std::string> NationalInterface::recusas() const {
  std::lock_guard<std::mutex> l(mutex_);
  return recusas_;
}
// The server keeps this record itself, so the mutex of this class is not needed.
std::vector<nettest::ReceivedRequest> NationalInterface::pedidos() const { return server_->requests(); }
std::vector<std::string> NationalInterface::caminhos() const {
  std::lock_guard<std::mutex> l(mutex_);
  return caminhos_;
}

// Returns an empty string when the document is sound, otherwise the first reason found. The order
// is declaration, line breaks, schema and signature, so a signature is not looked at until the
// document fits its schema.
std::string NationalInterface::conferir(const std::string& membro, const std::string& schema,
                                        const std::string& elemento) {
  if (membro.rfind(kDeclaracao, 0) != 0) return "sem a declaração UTF-8";
  // A single carriage return or line feed anywhere is enough to refuse, even inside the
  // signature's base64 text.
  if (membro.find_first_of("\r\n") != std::string::npos) return "com quebras de linha";
  try {
    pd::SchemaCheck c = pd::XmlSchema::load(config_.schemas / schema)->validate(membro);
    if (!c.valid) return "schema: " + c.message;
  } catch (const std::exception& e) {
    // A schema that cannot be loaded, or a document it cannot read, is reported as a schema
    // refusal and does not reach the caller as an exception.
    return std::string("schema: ") + e.what();
  }
  return verificarAssinatura(membro, elemento);
}

// The element name is passed with its namespace so that xmlsec1 treats its Id attribute as an
// identifier. Without that, the Reference in the signature could not be resolved to the element.
std::string NationalInterface::verificarAssinatura(const std::string& documento, const std::string& elemento,
                                                   const std::string& ns) {
  // Settled by a plain text search, before a file is written or xmlsec1 is run.
  if (documento.find("Signature") == std::string::npos) return "sem assinatura";
  // Shared by all objects in the process; together with the process id it gives each check its own
  // file name.
  static std::atomic<int> seq{0};
  const std::filesystem::path f = std::filesystem::temp_directory_path() /
                                  ("orvane-nacional-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
  {
    // The stream is closed by the end of this scope, so the file is complete when xmlsec1 reads
    // it. Binary mode keeps the bytes as they were received, which the signature depends on.
    std::ofstream o(f, std::ios::binary);
    o << documento;
  }
  std::string saida;
  const bool ok = verificarComoXmlsec1({"xmlsec1", "--verify", "--id-attr:Id", ns + ":" + elemento, "--trusted-pem",
                                       config_.ca.string(), f.string()},
                                      &saida);
  // Done before the result is tested, so the file goes away on a refusal too.
  std::filesystem::remove(f);
  if (!ok) return "assinatura recusada pelo xmlsec1: " + saida;
  return {};
}

// Goes from the form of the body to the gzip header, the DPS itself and the certificate of the
// connection. Only then does autorizarDps store a note. The failures handled before that call
// leave nothing issued; those after it hide or spoil the answer to a note that exists.
nettest::Reply NationalInterface::emitir(const std::string& corpo, const std::string& tls) {
  json o;
  try {
    o = json::parse(corpo);
  } catch (const std::exception& e) {
    recusas_.push_back(std::string("corpo ilegível: ") + e.what());
    return njson(400, nerro("E0001", "Corpo da requisição inválido."));
  }
  const std::string b64 = o.value("dpsXmlGZipB64", std::string());
  // The body has to be this text byte for byte. A space after the colon, a second key or an
  // escaped slash in the base64 parses as valid JSON but is refused here.
  if (corpo != "{\"dpsXmlGZipB64\":\"" + b64 + "\"}") {
    recusas_.push_back("corpo fora da forma: " + corpo.substr(0, 40));
    return njson(400, nerro("E0001", "Corpo da requisição inválido."));
  }
  const std::string gz = pd::base64Decode(b64);
  // A gzip header has ten bytes. The four at offset 4, the modification time, must be zero and the
  // one at offset 9, the operating system, must be 0xFF. The size test comes first so that these
  // offsets exist.
  if (gz.size() < 10 || gz.substr(4, 4) != std::string(4, '\0') || static_cast<unsigned char>(gz[9]) != 0xFF) {
    recusas_.push_back("cabeçalho gzip");
    return njson(400, nerro("E0002", "Compactação inválida."));
  }
  const std::string dps = pd::gzipDecompress(gz);
  // conferirDps records its own refusal, so it is not added to recusas_ a second time.
  const std::string porque = conferirDps(dps);
  if (!porque.empty()) return njson(400, nerro("E0003", "DPS recusada: " + porque));
  // The connection's certificate is the emitter's too.
  {
    // The DPS is parsed here only to find its emitter. The scope drops the document before
    // autorizarDps parses the text again.
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(dps);
    const std::string emitente = nemitente(nfilho(d.root(), "infDPS"));
    if (!nmesmoTitular(municipal::documentoDoCertificado(tls), emitente)) {
      recusas_.push_back("certificado da conexão de outro titular que " + emitente);
      return njson(400, nerro(kConexaoDeOutro, "O certificado da conexão não é do emitente da DPS (" + emitente + ")."));
    }
  }
  // An error with a description and no code. It comes before autorizarDps, so the DPS stays free
  // to be sent again.
  if (falha_ == FalhaNacional::ErroSemCodigo)
    return njson(400, json{{"erros", json::array({json{{"descricao", "Falha interna do processamento."}}})}});
  // Two lists whose keys differ only in case, and in the second an item with both spellings of its
  // fields. A client has to read both lists and choose between the spellings. Nothing is issued.
  if (falha_ == FalhaNacional::ErrosDuplos)
    return njson(400, json{{"erros", json::array({json{{"codigo", "E0310"}, {"descricao", "Código de tributação inválido."}}})},
                           {"Erros", json::array({json{{"Codigo", "E0620"}, {"Descricao", "Alíquota não informada."},
                                                       {"codigo", "X"}, {"descricao", "não lida"}}})}});
  Recusa recusa;
  // An empty key means refused, with the code and the description left in recusa.
  const std::string chave = autorizarDps(dps, recusa);
  if (chave.empty()) return njson(400, nerro(recusa.codigo, recusa.descricao));
  const Nota& n = notas_[chave];
  // The failure meant for one issue wins over the standing one and is cleared here, after the note
  // was stored.
  const FalhaNacional falha = proximaEmissao_.value_or(falha_);
  proximaEmissao_.reset();
  // The note is already stored, so the client sees a lost connection while the NFS-e exists.
  // Sending the DPS again gives E0014; the key can be found through the query by DPS Id.
  if (falha == FalhaNacional::EmitidaSemResposta) {
    nettest::Reply perdida;
    perdida.drop = true;
    return perdida;
  }
  // As with the lost answer, the note exists behind the error page, and only the status and title
  // differ between the two cases.
  if (falha == FalhaNacional::EmitidaComGateway502 || falha == FalhaNacional::EmitidaComGateway504) {
    const bool tempo = falha == FalhaNacional::EmitidaComGateway504;
    const std::string titulo = tempo ? "504 Gateway Time-out" : "502 Bad Gateway";
    return nettest::respond(tempo ? 504 : 502,
                            "<html><head><title>" + titulo + "</title></head><body><h1>" + titulo + "</h1></body></html>",
                            {{"Content-Type", "text/html"}});
  }
  json resposta{{"tipoAmbiente", 2},      {"versaoAplicativo", "Nacional-Teste 1.0"},
                {"dataHoraProcessamento", kAgora}, {"idDps", n.idDps},
                {"chaveAcesso", chave},   {"nfseXmlGZipB64", ncompactar(n.nfse)},
                {"alertas", json::array()}};
  switch (falha) {
    case FalhaNacional::SemNFSe: resposta.erase("nfseXmlGZipB64"); break;
    // Valid base64 around bytes that are not gzip, so decoding succeeds and decompression is the
    // step that fails.
    case FalhaNacional::NFSeIlegivel: resposta["nfseXmlGZipB64"] = pd::base64Encode("não é gzip"); break;
    default: break;
  }
  return njson(201, resposta);
}

// The document is added to membros_ before it is judged, so a test can inspect refused ones too.
std::string NationalInterface::conferirDps(const std::string& dps) {
  membros_.push_back(dps);
  const std::string porque = conferir(dps, "DPS_v1.01.xsd", "infDPS");
  if (!porque.empty()) recusas_.push_back(porque);
  return porque;
}

// Judges a DPS by its fields, then numbers, signs and stores the NFS-e and returns its key. On
// refusal it returns an empty string with recusa filled and no number used. The text must begin
// with kDeclaracao and have passed the schema, because the fields are cut at fixed positions. It
// does not verify the signature; callers that expect one do so beforehand.
std::string NationalInterface::autorizarDps(const std::string& dps, Recusa& recusa, const std::string& municipioDoId) {
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(dps);
  pd::XmlElement inf = nfilho(d.root(), "infDPS");
  const std::string id = inf.attribute("Id");
  // The environment, the Id built from the DPS's own fields and the signer, as every
  // DPS is judged.
  if (ntexto(inf, "tpAmb") != "2") {
    recusas_.push_back("DPS do ambiente " + ntexto(inf, "tpAmb"));
    recusa = {kAmbienteDiferente, "O tipo de ambiente da DPS difere do ambiente que a recebeu (homologação)."};
    return {};
  }
  // The Id is rebuilt from the fields and compared whole, so a series or number that differs from
  // the one in the Id is refused. The expected value goes into both the record and the answer.
  if (const std::string esperado = nidDaDps(inf, municipioDoId); id != esperado) {
    recusas_.push_back("Id " + id + " em vez de " + esperado);
    recusa = {kIdDiferente, "O identificador da DPS difere do formado pelo município emissor, pelo tipo e número de "
                            "inscrição do emitente, pela série e pelo número da DPS (" + esperado + ")."};
    return {};
  }
  // An unsigned DPS skips this step, which is how the dialects that send one without a signature
  // get through. For a signed one, the certificate inside KeyInfo must belong to the emitter.
  if (pd::XmlElement sig = nfilho(d.root(), "Signature")) {
    const std::string der = pd::base64Decode(ntexto(nfilho(nfilho(sig, "KeyInfo"), "X509Data"), "X509Certificate"));
    const std::string emitente = nemitente(inf);
    if (!nmesmoTitular(municipal::documentoDoCertificado(der), emitente)) {
      recusas_.push_back("DPS assinada por outro titular que " + emitente);
      recusa = {kAssinanteDeOutro, "O certificado que assinou a DPS não é do emitente (" + emitente + ")."};
      return {};
    }
  }
  // Tested before the counter moves, so a repeated DPS leaves no gap in the numbering.
  if (porDps_.count(id)) {
    recusas_.push_back("DPS repetida " + id);
    recusa = {"E0014", "Já existe uma NFS-e gerada a partir da DPS " + id + "."};
    return {};
  }
  // The interface's own number and DF-e number.
  ++numero_;
  // With the counter at 1, the NFS-e is number 5001 and its DF-e number is 900000001.
  const std::string nNFSe = std::to_string(5000 + numero_);
  const std::string nDFSe = std::to_string(900000000 + numero_);
  pd::XmlElement prest = nfilho(inf, "prest");
  // The key and the emit block carry the provider's inscription, even when tpEmit names the taker
  // or the intermediary as emitter.
  std::string insc = ntexto(prest, "CNPJ");
  const bool cpf = insc.empty();
  if (cpf) insc = ntexto(prest, "CPF");
  const std::string cLocEmi = ntexto(inf, "cLocEmi"), dhEmi = ntexto(inf, "dhEmi");
  // Year and month of issue, two digits each: "2026-12-31T15:00:00-03:00" gives "2612".
  const std::string anoMes = dhEmi.substr(2, 2) + dhEmi.substr(5, 2);
  // 7 for the municipality, 1 for the environment, 1 for the inscription type, 14 for the
  // inscription, 13 for the number, 4 for year and month and 9 for the DF-e number make 49 digits.
  // The check digit is the fiftieth. The number starts at offset 23, where the Coplan handler
  // reads it back.
  std::string chave = nesquerda(cLocEmi, 7) + ntexto(inf, "tpAmb") + (cpf ? "1" : "2") + nesquerda(insc, 14) +
                      nesquerda(nNFSe, 13) + anoMes + nesquerda(nDFSe, 9);
  chave += std::to_string(pd::modulo11(chave));
  pd::XmlElement serv = nfilho(inf, "serv"), valores = nfilho(inf, "valores");
  const std::string vServ = ntexto(nfilho(valores, "vServPrest"), "vServ");
  pd::XmlElement tribMun = nfilho(nfilho(valores, "trib"), "tribMun");
  const std::string cLoc = ntexto(nfilho(serv, "locPrest"), "cLocPrestacao");
  // The DPS is embedded in the NFS-e below, where a second declaration would not be well formed.
  // Cutting by length relies on the text starting with it.
  const std::string semDeclaracao = dps.substr(std::string(kDeclaracao).size());
  // The amounts the interface works out, as the national one does: the base
  // (the service less its unconditional discount), the ISSQN of a taxed
  // service at the rate declared, what the taker withholds (the ISSQN when
  // it is withheld, and the federal retentions) and the net value.
  pd::XmlElement descontos = nfilho(valores, "vDescCondIncond"), tribFed = nfilho(nfilho(valores, "trib"), "tribFed");
  // Sums are done in whole cents, so they carry no binary fractions. An absent discount reads as
  // empty text and counts as zero.
  const long long servico = ncentavos(vServ), incondicionado = ncentavos(ntexto(descontos, "vDescIncond")),
                  condicionado = ncentavos(ntexto(descontos, "vDescCond")), base = servico - incondicionado;
  const std::string aliquota = ntexto(tribMun, "pAliq");
  // Without a declared rate there is no ISSQN to work out, even for a taxed service, and vISSQN is
  // left out.
  const bool tributavel = ntexto(tribMun, "tribISSQN") == "1" && !aliquota.empty();
  // The rate is a percentage: 100000 cents at 2.00 gives 2000 cents. The result is rounded to the
  // nearest cent.
  const long long iss = tributavel ? std::llround(static_cast<double>(base) * orvane::core::parseDouble(aliquota) / 100) : 0;
  const std::string retencao = ntexto(tribMun, "tpRetISSQN");
  // The ISSQN counts as withheld for types 2 and 3; the federal retentions are added whatever that
  // type is.
  const long long retido = (retencao == "2" || retencao == "3" ? iss : 0) + ncentavos(ntexto(tribFed, "vRetCP")) +
                           ncentavos(ntexto(tribFed, "vRetIRRF")) + ncentavos(ntexto(tribFed, "vRetCSLL"));
  // A service of 1000.00 with an unconditional discount of 100.00, a rate of 5.00 and retention
  // type 2 gives a base of 900.00, ISSQN of 45.00, total withheld of 45.00 and a net value of
  // 855.00. The rate, the tax and the withheld total are left out when they do not apply.
  const std::string valoresDaNota =
      "<vBC>" + ndecimal(base) + "</vBC>" + (aliquota.empty() ? "" : "<pAliqAplic>" + aliquota + "</pAliqAplic>") +
      (tributavel ? "<vISSQN>" + ndecimal(iss) + "</vISSQN>" : "") +
      (retido > 0 ? "<vTotalRet>" + ndecimal(retido) + "</vTotalRet>" : "") + "<vLiq>" +
      ndecimal(servico - incondicionado - condicionado - retido) + "</vLiq>";
  // The Id is "NFS" followed by the key, so the key is recovered elsewhere by dropping 3
  // characters. The DPS goes in with its own text unchanged.
  std::string nfse = std::string(kDeclaracao) + "<NFSe xmlns=\"" + kNs + "\" versao=\"1.01\"><infNFSe Id=\"NFS" + chave +
                     "\"><xLocEmi>Municipio " + cLocEmi + "</xLocEmi><xLocPrestacao>Municipio " + cLoc +
                     "</xLocPrestacao><nNFSe>" + nNFSe + "</nNFSe><cLocIncid>" + cLocEmi + "</cLocIncid><xLocIncid>Municipio " +
                     cLocEmi + "</xLocIncid><xTribNac>Servico " +
                     nesc(ntexto(nfilho(serv, "cServ"), "cTribNac")) +
                     "</xTribNac><verAplic>Nacional-Teste 1.0</verAplic><ambGer>2</ambGer><tpEmis>1</tpEmis>"
                     "<procEmi>1</procEmi><cStat>100</cStat><dhProc>" + kAgora + "</dhProc><nDFSe>" + nDFSe +
                     "</nDFSe><emit>" + (cpf ? "<CPF>" : "<CNPJ>") + insc + (cpf ? "</CPF>" : "</CNPJ>") +
                     "<xNome>Emitente " + insc + "</xNome><enderNac><xLgr>Rua Um</xLgr><nro>1</nro><xBairro>Centro"
                     "</xBairro><cMun>" + cLocEmi + "</cMun><UF>SP</UF><CEP>01001000</CEP></enderNac></emit>"
                     "<valores>" + valoresDaNota + "</valores>" + semDeclaracao + "</infNFSe></NFSe>";
  // The interface signs what it issues.
  nfse = falha_ == FalhaNacional::AssinaturaForaDaCadeia ? nassinado(nfse, false) : assinada(nfse);
  Nota n;
  n.chave = chave;
  // Kept with the note so that a later cancellation can be compared with the emitter without
  // parsing the NFS-e again.
  n.emitente = nemitente(inf);
  n.idDps = id;
  n.nfse = nfse;
  // The two maps are written together. Queries by DPS Id go from porDps_ to the key and then to
  // the note, so an entry in one without the other would break them.
  notas_[chave] = n;
  porDps_[id] = chave;
  return chave;
}

// Unpacks the request and leaves the judging to registrarPedido. A body that is not JSON, or whose
// content cannot be unpacked, throws, and atender turns that into a 400 with E0000.
nettest::Reply NationalInterface::registrarEvento(const std::string& chave, const std::string& corpo,
                                                 const std::string& tls) {
  json o = json::parse(corpo);
  const std::string b64 = o.value("pedidoRegistroEventoXmlGZipB64", std::string());
  // The same byte for byte rule as for issuing: one key, no spaces.
  if (corpo != "{\"pedidoRegistroEventoXmlGZipB64\":\"" + b64 + "\"}") {
    recusas_.push_back("corpo do evento fora da forma");
    return njson(400, nerro("E0001", "Corpo da requisição inválido."));
  }
  Recusa recusa;
  const std::string evento = registrarPedido(pd::gzipDecompress(pd::base64Decode(b64)), chave, recusa, tls);
  // An unknown NFS-e is the one refusal answered as not found.
  if (evento.empty()) return njson(recusa.codigo == "E0005" ? 404 : 400, nerro(recusa.codigo, recusa.descricao));
  // The event is already stored at this point, so the client loses the answer but finds the event
  // when it queries.
  if (falha_ == FalhaNacional::EventoSemResposta) {
    nettest::Reply perdida;
    perdida.drop = true;
    return perdida;
  }
  // Any damage set by the test is applied to this copy; the stored event stays whole.
  return njson(201, json{{"tipoAmbiente", 2}, {"versaoAplicativo", "Nacional-Teste 1.0"},
                         {"dataHoraProcessamento", kAgora}, {"eventoXmlGZipB64", ncompactar(respondido(evento))}});
}

// Judges an event request, wraps it in an event and stores that with its note. It returns the
// event, or an empty string with recusa filled. An empty path key means the dialect has none and
// the key in the request is used; an empty tls leaves the connection's certificate unjudged.
std::string NationalInterface::registrarPedido(const std::string& ped, const std::string& chaveDoCaminho,
                                               Recusa& recusa, const std::string& tls) {
  membros_.push_back(ped);
  const std::string porque = conferir(ped, "pedRegEvento_v1.01.xsd", "infPedReg");
  if (!porque.empty()) {
    recusas_.push_back(porque);
    recusa = {"E0003", "Pedido recusado: " + porque};
    return {};
  }
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(ped);
  pd::XmlElement inf = nfilho(d.root(), "infPedReg");
  // With a key in the path, the request must name the same one. Without it, the comparison below
  // is between equal values and passes.
  const std::string chave = chaveDoCaminho.empty() ? ntexto(inf, "chNFSe") : chaveDoCaminho;
  if (ntexto(inf, "chNFSe") != chave) {
    recusas_.push_back("chave do caminho difere do pedido");
    recusa = {"E0004", "Chave divergente."};
    return {};
  }
  auto it = notas_.find(chave);
  // Answered as E0005 but not added to recusas_, unlike the refusals around it.
  if (it == notas_.end()) {
    recusa = {"E0005", "NFS-e não encontrada."};
    return {};
  }
  const std::string id = inf.attribute("Id");  // "PRE" + key + six digits
  // 3 characters for "PRE" and 50 for the key put the event type at offset 53.
  const std::string seis = id.substr(53, 6);
  // The environment, the author (the emitter, for a cancellation), the signer and the
  // connection's certificate against the author, a cancellation not registered yet.
  if (ntexto(inf, "tpAmb") != "2") {
    recusas_.push_back("evento do ambiente " + ntexto(inf, "tpAmb"));
    recusa = {kAmbienteDiferente, "O tipo de ambiente do evento difere do ambiente que o recebeu (homologação)."};
    return {};
  }
  // A CNPJ has precedence over a CPF, as for the emitter of a DPS.
  const std::string autor = ntexto(inf, "CNPJAutor").empty() ? ntexto(inf, "CPFAutor") : ntexto(inf, "CNPJAutor");
  // The emitter of the DPS the NFS-e holds (kept when the interface issued it).
  std::string emitente = it->second.emitente;
  // Notes that came in ready made, through DBSeller or Citta, are stored without an emitter. For
  // those it is read from the DPS inside the NFS-e.
  if (emitente.empty()) {
    pd::XmlDocument nota = pd::XmlDocument::parseUntrusted(it->second.nfse);
    emitente = nemitente(nfilho(nfilho(nfilho(nota.root(), "infNFSe"), "DPS"), "infDPS"));
  }
  // Only a cancellation has to come from the emitter. An event of another type may have another
  // author, who is still compared with the certificates below.
  if (ncancela(seis) && !nmesmoTitular(autor, emitente)) {
    recusas_.push_back("cancelamento por " + autor + " em vez do emitente " + emitente);
    recusa = {kAutorNaoEmitente, "O autor do evento não é o emitente da NFS-e (" + emitente + ")."};
    return {};
  }
  {
    pd::XmlElement sig = nfilho(d.root(), "Signature");
    // conferir has verified the signature by now; this asks whose certificate made it.
    const std::string der = pd::base64Decode(ntexto(nfilho(nfilho(sig, "KeyInfo"), "X509Data"), "X509Certificate"));
    if (!nmesmoTitular(municipal::documentoDoCertificado(der), autor)) {
      recusas_.push_back("evento assinado por outro titular que " + autor);
      recusa = {kAssinanteDeOutro, "O certificado que assinou o evento não é do autor (" + autor + ")."};
      return {};
    }
  }
  // The dialects that pass no certificate leave tls empty and skip this comparison.
  if (!tls.empty() && !nmesmoTitular(municipal::documentoDoCertificado(tls), autor)) {
    recusas_.push_back("certificado da conexão de outro titular que " + autor);
    recusa = {kConexaoDeOutro, "O certificado da conexão não é do autor do evento (" + autor + ")."};
    return {};
  }
  // A plain cancellation and one by substitution exclude each other, so either kind among the
  // stored events refuses both.
  if (ncancela(seis))
    for (const std::string& e : it->second.eventos)
      if (e.find("Id=\"EVT" + chave + "101101") != std::string::npos ||
          e.find("Id=\"EVT" + chave + "105102") != std::string::npos) {
        recusas_.push_back("NFS-e já cancelada " + chave);
        recusa = {kCancelamentoRepetido, "A NFS-e " + chave + " já está cancelada."};
        return {};
      }
  // The sequence counts events of the same type on this note: the first gets 001, the next of that
  // type 002. Other types do not move it.
  int nseq = 1;
  for (const std::string& e : it->second.eventos)
    if (e.find("Id=\"EVT" + chave + seis) != std::string::npos) ++nseq;
  char s3[16];
  std::snprintf(s3, sizeof s3, "%03d", nseq);
  // The Id is "EVT", the key (50), the type (6) and the sequence (3), 62 characters. The events
  // query cuts it at those offsets, so the layout has to stay in step with it.
  const std::string evento = std::string(kDeclaracao) + "<evento xmlns=\"" + kNs + "\" versao=\"1.01\"><infEvento Id=\"EVT" +
                             chave + seis + s3 + "\"><verAplic>Nacional-Teste 1.0</verAplic><ambGer>2</ambGer>"
                             "<nSeqEvento>" + std::to_string(nseq) + "</nSeqEvento><dhProc>" + kAgora +
                             "</dhProc><nDFe>" + std::to_string(700 + it->second.eventos.size()) + "</nDFe>" +
                             ped.substr(std::string(kDeclaracao).size()) + "</infEvento></evento>";
  it->second.eventos.push_back(evento);
  return evento;
}

// Checks the token and the content type before looking at the path, so a wrong path with a bad
// token is answered with 401. The path arrives with its leading slash.
nettest::Reply NationalInterface::atenderABase(const nettest::ReceivedRequest& r, const std::string& caminho) {
  const auto autorizacao = r.header("Authorization");
  if (!autorizacao || *autorizacao != "Bearer " + config_.chaveABase) {
    recusas_.push_back("token do ABase");
    return nxml(401, "<Erro>Token de acesso inválido.</Erro>");
  }
  const auto tipo = r.header("Content-Type");
  // The comparison is exact, so "application/xml" without the charset is refused on a POST.
  const std::string esperado = r.method == "POST" ? "application/xml; charset=utf-8" : "application/json";
  if (!tipo || *tipo != esperado) {
    recusas_.push_back("content type " + tipo.value_or(""));
    return nxml(415, "<Erro>Tipo de conteúdo não suportado.</Erro>");
  }
  const std::string recebido = "<DataHoraRecebimento>2026-12-31T15:00:00</DataHoraRecebimento>";
  if (r.method == "POST" && caminho == "/recepcionardps") {
    const std::string raiz = "RecepcionarDpsResposta";
    const std::string porque = conferirDps(r.body);
    // Refusals by schema or signature are answered here; those by number, holder or repetition
    // come from autorizarDps below.
    if (!porque.empty()) return nxml(400, nerroXml(raiz, "E0003", "DPS recusada: " + porque));
    Recusa recusa;
    const std::string chave = autorizarDps(r.body, recusa);
    if (chave.empty()) return nxml(400, nerroXml(raiz, recusa.codigo, recusa.descricao));
    // Nothing is erased from the map, so its size gives a new number each time: 70001, then 70002.
    // Other dialects share the map, so a protocol given elsewhere moves this one on too.
    const std::string protocolo = std::to_string(70001 + porProtocolo_.size());
    porProtocolo_[protocolo] = chave;
    // The answer succeeds and carries a protocol, yet has an entry in its error list. A client
    // that treats any entry there as a refusal would lose a note that was issued.
    const std::string aviso = falha_ == FalhaNacional::AvisoL000
                                  ? "<Erros><Erro><Codigo>L000</Codigo><Descricao>Lote recebido; processamento em "
                                    "fila.</Descricao></Erro></Erros>"
                                  : "";
    return nxml(200, "<" + raiz + ">" + recebido + "<Protocolo>" + protocolo + "</Protocolo>" + aviso + "</" + raiz + ">");
  }
  if (r.method == "POST" && caminho == "/CancelarNfse") {
    Recusa recusa;
    // There is no key in this path, so the one inside the request decides the note.
    const std::string evento = registrarPedido(r.body, "", recusa);
    if (evento.empty()) return nxml(400, nerroXml("CancelarNfseResponse", recusa.codigo, recusa.descricao));
    return nxml(200, "<CancelarNfseResponse>" + recebido + "</CancelarNfseResponse>");
  }
  if (r.method != "GET") return nxml(405, "<Erro>Método não permitido.</Erro>");
  // Recorded for the test to see, but the query is still answered.
  if (!r.body.empty()) recusas_.push_back("GET com corpo");
  const std::string lote = "/consultarlotedps/", dps = "/consultarnfsedps/";
  if (caminho.rfind(lote, 0) == 0) {
    const std::string raiz = "ConsultarLoteDpsResposta";
    if (!porProtocolo_.count(caminho.substr(lote.size())))
      return nxml(404, nerroXml(raiz, "E0006", "Protocolo não encontrado."));
    return nxml(200, "<" + raiz + ">" + recebido + "<Situacao>4</Situacao></" + raiz + ">");
  }
  if (caminho.rfind(dps, 0) == 0) {
    const std::string raiz = "ConsultarNfseDpsResposta";
    const std::string numero = caminho.substr(dps.size());
    // At most 15 digits are let through, which also keeps the conversion below within 64 bits.
    if (numero.empty() || numero.find_first_not_of("0123456789") != std::string::npos || numero.size() > 15)
      return nxml(400, nerroXml(raiz, "E0007", "Número de DPS inválido."));
    // The last 15 characters of the Id are the DPS number. Comparing as integers lets "7" find
    // "000000000000007". The first match in key order is returned.
    for (const auto& [chave, n] : notas_)
      if (std::stoll(n.idDps.substr(n.idDps.size() - 15)) == std::stoll(numero))
        return nxml(200, "<" + raiz + ">" + recebido + "<StatusProcessamento>PROCESSADO</StatusProcessamento>"
                         "<ChaveAcesso>" + chave + "</ChaveAcesso>" + respondido(nsemDeclaracao(n.nfse)) + "</" + raiz + ">");
    return nxml(404, nerroXml(raiz, "E0006", "DPS não encontrada."));
  }
  return nxml(404, "<Erro>Recurso não encontrado.</Erro>");
}

// For the dialects whose documents go unsigned: the word Signature anywhere is a refusal, and the
// schema is checked as in conferir. Line breaks are the caller's concern.
std::string NationalInterface::conferirSemAssinatura(const std::string& documento, const std::string& schema) {
  if (documento.find("Signature") != std::string::npos) return "assinado";
  try {
    pd::SchemaCheck c = pd::XmlSchema::load(config_.schemas / schema)->validate(documento);
    if (!c.valid) return "schema: " + c.message;
  } catch (const std::exception& e) {
    return std::string("schema: ") + e.what();
  }
  return {};
}

// Expects a whole document as escaped text in the xml element of a SOAP call. The client sends a
// ready NFS-e with its own key, so this handler stores it and does not call autorizarDps.
nettest::Reply NationalInterface::atenderDBSeller(const nettest::ReceivedRequest& r) {
  // The namespace contains this server's own address, port included, so it is different for each
  // server started.
  const std::string nsServico = server_->url("") + "/webservice/index/homologacao";
  // The document is escaped into the return element, so the client parses twice: the envelope,
  // then the text. Damage is applied before escaping, so it is written in terms of the plain
  // document.
  auto resposta = [&](const std::string& operacao, const std::string& doc) {
    return nettest::respond(200,
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas."
                            "xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><ns1:" + operacao + "Response xmlns:ns1=\"" +
                                nsServico + "\"><return>" + nesc(respondido(doc)) + "</return></ns1:" + operacao +
                                "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                            {{"Content-Type", "text/xml; charset=utf-8"}});
  };
  auto mensagens = [](const std::string& raiz, const std::string& codigo, const std::string& texto) {
    return "<" + raiz + "><ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" +
           nesc(texto) + "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></" + raiz + ">";
  };
  // SOAPAction has to be present but empty, either with no characters or as a pair of quotes.
  // Leaving the header out is refused.
  if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0 ||
      !r.header("SOAPAction") || !(r.header("SOAPAction")->empty() || *r.header("SOAPAction") == "\"\"")) {
    recusas_.push_back("forma da chamada");
    return nettest::respond(400, "<html><body>Bad Request</body></html>", {{"Content-Type", "text/html"}});
  }
  pd::XmlDocument env = pd::XmlDocument::parseUntrusted(r.body);
  pd::XmlElement corpo = nfilho(env.root(), "Body");
  pd::XmlElement op = corpo ? corpo.firstChild() : pd::XmlElement();
  // Compared by namespace before the name is read, so an operation built for another server's
  // address is refused here.
  if (!op || op.namespaceUri() != nsServico) {
    recusas_.push_back("operação fora do namespace " + nsServico);
    return resposta("Erro", mensagens("Erro", "E0001", "Operação desconhecida."));
  }
  const std::string nome = nlocal(op.name());
  const std::string mensagem = ntexto(op, "xml");
  // The batch goes without its declaration; the event in its UTF-8 form.
  const bool declarada = mensagem.rfind(kDeclaracao, 0) == 0;
  // A batch with a declaration and a cancellation without one are both refused, and neither may
  // contain line breaks.
  if (mensagem.empty() || (nome == "RecepcionarLoteRps" && declarada) || (nome == "CancelarNfse" && !declarada) ||
      mensagem.find_first_of("\r\n") != std::string::npos) {
    recusas_.push_back("mensagem fora da forma em " + nome);
    return resposta(nome, mensagens("Erro", "E0002", "Mensagem inválida."));
  }
  membros_.push_back(mensagem);
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(mensagem);
  if (nome == "RecepcionarLoteRps") {
    const std::string raiz = "EnviarLoteRpsResposta";
    pd::XmlElement inf = nfilho(d.root(), "infNFSe");
    pd::XmlElement dps = nfilho(inf, "DPS");
    // The batch is an NFS-e holding a DPS, with no signature anywhere in it.
    if (nlocal(d.root().name()) != "NFSe" || !dps || mensagem.find("Signature") != std::string::npos) {
      recusas_.push_back("lote sem a NFS-e não assinada");
      return resposta(nome, mensagens(raiz, "E0003", "Documento não é uma NFS-e."));
    }
    // The DPS is taken out and given a declaration, so that it can be checked on its own against
    // the DPS schema.
    const std::string porque = conferirSemAssinatura(std::string(kDeclaracao) + dps.standaloneXml(), "DPS_v1.01.xsd");
    if (!porque.empty()) {
      recusas_.push_back(porque);
      return resposta(nome, mensagens(raiz, "E0003", "DPS recusada: " + porque));
    }
    const std::string idDps = nfilho(dps, "infDPS").attribute("Id");
    if (porDps_.count(idDps)) {
      recusas_.push_back("DPS repetida " + idDps);
      return resposta(nome, mensagens(raiz, "E0014", "DPS já recebida."));
    }
    Nota n;
    // The key is the one the client wrote, found by dropping "NFS" from the Id. No number is drawn
    // and the emitter stays empty, which registrarPedido allows for.
    n.chave = inf.attribute("Id").substr(3);
    n.idDps = idDps;
    // Stored with the declaration the batch came without, so it has the same form as the notes
    // issued here.
    n.nfse = std::string(kDeclaracao) + mensagem;
    notas_[n.chave] = n;
    porDps_[idDps] = n.chave;
    const std::string protocolo = std::to_string(80001 + porProtocolo_.size());
    porProtocolo_[protocolo] = n.chave;
    // A successful receipt that also carries a message, L000, beside the protocol.
    return resposta(nome, "<" + raiz + "><NumeroLote>1</NumeroLote><DataRecebimento>2026-12-31T15:00:00</DataRecebimento>"
                          "<Protocolo>" + protocolo + "</Protocolo><ListaMensagemRetorno><MensagemRetorno><Codigo>L000"
                          "</Codigo><Mensagem>Lote recebido para processamento.</Mensagem></MensagemRetorno>"
                          "</ListaMensagemRetorno></" + raiz + ">");
  }
  if (nome == "ConsultarSituacaoLoteRps") {
    const std::string raiz = "ConsultarSituacaoLoteRpsResposta";
    pd::XmlElement prest = nfilho(d.root(), "Prestador");
    // A query without the provider's CNPJ is recorded and still answered.
    if (ntexto(prest, "Cnpj").empty()) recusas_.push_back("situação sem o prestador");
    // An unknown protocol still reports situation 4; the E0006 message is what tells the two
    // answers apart.
    if (!porProtocolo_.count(ntexto(d.root(), "Protocolo")))
      return resposta(nome, "<" + raiz + "><NumeroLote>1</NumeroLote><Situacao>4</Situacao><ListaMensagemRetorno>"
                            "<MensagemRetorno><Codigo>E0006</Codigo><Mensagem>Protocolo não encontrado.</Mensagem>"
                            "</MensagemRetorno></ListaMensagemRetorno></" + raiz + ">");
    return resposta(nome, "<" + raiz + "><NumeroLote>1</NumeroLote><Situacao>4</Situacao></" + raiz + ">");
  }
  // The client sends the finished event, and the request inside it is what the schema check sees.
  if (nome == "CancelarNfse") {
    const std::string raiz = "CancelarNfseResposta";
    pd::XmlElement inf = nfilho(d.root(), "infEvento");
    pd::XmlElement ped = nfilho(inf, "pedRegEvento");
    if (nlocal(d.root().name()) != "evento" || !ped) {
      recusas_.push_back("cancelamento sem o evento");
      return resposta(nome, mensagens(raiz, "E0003", "Documento não é um evento."));
    }
    const std::string porque = conferirSemAssinatura(std::string(kDeclaracao) + ped.standaloneXml(), "pedRegEvento_v1.01.xsd");
    if (!porque.empty()) {
      recusas_.push_back(porque);
      return resposta(nome, mensagens(raiz, "E0003", "Pedido recusado: " + porque));
    }
    const std::string chave = ntexto(nfilho(ped, "infPedReg"), "chNFSe");
    auto it = notas_.find(chave);
    if (it == notas_.end()) return resposta(nome, mensagens(raiz, "E0005", "NFS-e não encontrada."));
    // An Id that does not begin with "EVT" and the key is recorded, but the event is stored all
    // the same.
    if (inf.attribute("Id").rfind("EVT" + chave, 0) != 0) recusas_.push_back("Id do evento " + inf.attribute("Id"));
    it->second.eventos.push_back(mensagem);
    return resposta(nome, "<" + raiz + "><dhRecebimento>2026-12-31T15:00:00</dhRecebimento><protocolo>EV" +
                          std::to_string(it->second.eventos.size()) + "</protocolo><status>1</status></" + raiz + ">");
  }
  recusas_.push_back("operação " + nome);
  return resposta(nome, mensagens("Erro", "E0001", "Operação não oferecida."));
}

// Unpacks a batch into documents, in the order sent. Writing the parsed JSON out again has to give
// the same text, so spaces, further keys or other escapes are refused. Content that does not
// unpack throws to the caller's handler in atender.
bool NationalInterface::loteCitta(const std::string& corpo, std::vector<std::string>& documentos) {
  json o = json::parse(corpo);
  if (!o.is_object() || o.size() != 1 || !o.contains("LoteXmlGZipB64") || !o["LoteXmlGZipB64"].is_array() ||
      o.dump() != corpo) {
    recusas_.push_back("corpo fora da forma: " + corpo.substr(0, 40));
    return false;
  }
  for (const json& m : o["LoteXmlGZipB64"]) documentos.push_back(pd::gzipDecompress(pd::base64Decode(m.get<std::string>())));
  return true;
}

// Takes batches of finished, signed NFS-e and events, not DPS. The path is what follows /Citta,
// and empty means the batch route.
nettest::Reply NationalInterface::atenderCitta(const nettest::ReceivedRequest& r, const std::string& caminho) {
  const std::string tipo = r.header("Content-Type").value_or("");
  if (tipo.rfind("application/json", 0) != 0) {
    recusas_.push_back("content type " + tipo);
    return njson(415, nerro("E0415", "Tipo de conteúdo não suportado."));
  }
  const std::string agora = "2026-12-31T15:00:00-03:00";
  if (r.method == "POST" && caminho.empty()) {
    std::vector<std::string> docs;
    if (!loteCitta(r.body, docs)) return njson(400, nerro("E0001", "Corpo da requisição inválido."));
    json lote = json::array();
    // Each document gets its own item in the answer, with either its errors or its key. A refused
    // one does not stop the rest, and the status is 200 in both cases.
    for (const std::string& doc : docs) {
      membros_.push_back(doc);
      json item = json::object();
      const std::string porque = conferir(doc, "NFSe_v1.01.xsd", "infNFSe");
      if (!porque.empty()) {
        recusas_.push_back(porque);
        item["Erros"] = json::array({json{{"Codigo", "E0003"}, {"Descricao", "NFS-e recusada: " + porque}}});
        lote.push_back(item);
        continue;
      }
      pd::XmlDocument d = pd::XmlDocument::parseUntrusted(doc);
      pd::XmlElement inf = nfilho(d.root(), "infNFSe");
      // The key comes from the Id without "NFS"; the DPS Id inside is what a repetition is
      // recognised by.
      const std::string chave = inf.attribute("Id").substr(3);
      const std::string idDps = nfilho(nfilho(inf, "DPS"), "infDPS").attribute("Id");
      item["id"] = idDps;
      if (porDps_.count(idDps)) {
        recusas_.push_back("DPS repetida " + idDps);
        item["Erros"] = json::array({json{{"Codigo", "E0014"}, {"Descricao", "DPS já recebida."}}});
        lote.push_back(item);
        continue;
      }
      // The municipality records the NFS-e it received, under the key it carries.
      Nota n;
      n.chave = chave;
      n.idDps = idDps;
      n.nfse = doc;
      notas_[chave] = n;
      porDps_[idDps] = chave;
      item["ChaveAcesso"] = chave;
      item["xmlGZipB64"] = ncompactar(doc);
      lote.push_back(item);
    }
    // Damage is applied to the finished JSON text, so it can hit field names as well as values.
    return nettest::respond(200, respondido(json{{"DataHoraProcessamento", agora}, {"Lote", lote}}.dump()),
                            {{"Content-Type", "application/json; charset=utf-8"}});
  }
  if (r.method == "POST" && caminho == "/eventos") {
    std::vector<std::string> docs;
    // The events route uses the same batch form but accepts exactly one document.
    if (!loteCitta(r.body, docs) || docs.size() != 1) return njson(400, nerro("E0001", "Corpo da requisição inválido."));
    const std::string& ev = docs.front();
    membros_.push_back(ev);
    const std::string porque = conferir(ev, "evento_v1.01.xsd", "infEvento");
    if (!porque.empty()) {
      recusas_.push_back(porque);
      return njson(400, nerro("E0003", "Evento recusado: " + porque));
    }
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(ev);
    pd::XmlElement inf = nfilho(d.root(), "infEvento");
    const std::string chave = ntexto(nfilho(nfilho(inf, "pedRegEvento"), "infPedReg"), "chNFSe");
    auto it = notas_.find(chave);
    if (it == notas_.end()) return njson(404, nerro("E0005", "NFS-e não encontrada."));
    it->second.eventos.push_back(ev);
    // An empty error list is how this dialect says the event was accepted.
    return njson(200, json{{"DataHoraProcessamento", agora},
                           {"Lote", json::array({json{{"id", inf.attribute("Id")}, {"Erros", json::array()}}})}});
  }
  // Dropping the slash leaves the DPS Id itself, which starts with "DPS" and is the key of the
  // index.
  if (r.method == "GET" && caminho.rfind("/DPS", 0) == 0) {
    if (!r.body.empty()) recusas_.push_back("GET com corpo");
    auto it = porDps_.find(caminho.substr(1));
    if (it == porDps_.end()) return njson(404, nerro("E0006", "DPS não encontrada."));
    return njson(200, json{{"url", "https://nfse.citta.test/" + it->second}, {"status", "Autorizada"}});
  }
  return njson(404, nerro("E0404", "Recurso não encontrado."));
}

// Receives an unsigned NFS-e that lacks its Ids and the environment, completes the DPS and has
// autorizarDps issue the real note. Cancellations and substitutions arrive as finished events and
// are stored as received.
nettest::Reply NationalInterface::atenderDigifred(const nettest::ReceivedRequest& r) {
  const std::string nsWsdl = std::string(kNs) + "/wsdl";
  // The result goes in CDATA, unescaped. With a key, a second part carries a JSON answer as
  // escaped text, so a client has one answer in each form to read.
  auto resposta = [&](const std::string& operacao, const std::string& saida, const std::string& chave) {
    std::string adn;
    if (!chave.empty())
      adn = "<respostaADN><RespostaADN><resposta>" +
            nesc(json{{"DataHoraProcessamento", kAgora}, {"Lote", json::array({json{{"ChaveAcesso", chave}}})}}.dump()) +
            "</resposta></RespostaADN></respostaADN>";
    return nettest::respond(200,
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org"
                            "/soap/envelope/\"><soap:Body><tns:" + operacao + "Response xmlns:tns=\"" + nsWsdl +
                                "\"><outputXML><![CDATA[" + saida + "]]></outputXML>" + adn + "</tns:" + operacao +
                                "Response></soap:Body></soap:Envelope>",
                            {{"Content-Type", "text/xml; charset=utf-8"}});
  };
  auto mensagens = [](const std::string& raiz, const std::string& codigo, const std::string& texto) {
    return "<" + raiz + "><ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" +
           nesc(texto) + "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></" + raiz + ">";
  };
  std::string acao = r.header("SOAPAction").value_or("");
  // The quotes around an action are optional. The size test matters because a single quote
  // character would be both the front and the back.
  if (acao.size() >= 2 && acao.front() == '"' && acao.back() == '"') acao = acao.substr(1, acao.size() - 2);
  if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0) {
    recusas_.push_back("forma da chamada");
    return nettest::respond(400, "<html><body>Bad Request</body></html>", {{"Content-Type", "text/html"}});
  }
  pd::XmlDocument env = pd::XmlDocument::parseUntrusted(r.body);
  pd::XmlElement op = nfilho(env.root(), "Body") ? nfilho(env.root(), "Body").firstChild() : pd::XmlElement();
  const std::string nome = op ? nlocal(op.name()) : std::string();
  // The action must equal the local name of the operation in the body, so one without the other is
  // refused.
  if (!op || op.namespaceUri() != nsWsdl || nome != acao) {
    recusas_.push_back("operação " + nome + " com a ação " + acao);
    return resposta("Erro", mensagens("Erro", "E0001", "Operação desconhecida."), "");
  }
  const std::string mensagem = ntexto(op, "param");
  // Unlike the DBSeller batch, the message must carry the declaration, on one line and with no
  // signature.
  if (mensagem.rfind(kDeclaracao, 0) != 0 || mensagem.find_first_of("\r\n") != std::string::npos ||
      mensagem.find("Signature") != std::string::npos) {
    recusas_.push_back("mensagem fora da forma em " + nome);
    return resposta(nome, mensagens(nome + "Resposta", "E0002", "Mensagem inválida."), "");
  }
  membros_.push_back(mensagem);
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(mensagem);
  if (nome == "GerarNfse") {
    const std::string raiz = "GerarNfseResposta";
    pd::XmlElement inf = nfilho(d.root(), "infNFSe");
    pd::XmlElement dps = nfilho(inf, "DPS");
    pd::XmlElement infDps = nfilho(dps, "infDPS");
    // Both Ids have to be empty and tpAmb absent, since the service fills them in itself. A
    // document that already has them is refused.
    if (nlocal(d.root().name()) != "NFSe" || !infDps || !inf.attribute("Id").empty() ||
        !infDps.attribute("Id").empty() || nfilho(infDps, "tpAmb")) {
      recusas_.push_back("NFS-e fora da forma do Digifred");
      return resposta(nome, mensagens(raiz, "E0003", "Documento não é a NFS-e esperada."), "");
    }
    // The service gives the DPS its Id and the environment, then checks it.
    pd::XmlElement prest = nfilho(infDps, "prest");
    const bool cpf = ntexto(prest, "CNPJ").empty();
    // Same layout as nidDaDps, because autorizarDps compares the Id with what that function
    // builds.
    const std::string id = "DPS" + nesquerda(ntexto(infDps, "cLocEmi"), 7) + (cpf ? "1" : "2") +
                           nesquerda(ntexto(prest, cpf ? "CPF" : "CNPJ"), 14) + nesquerda(ntexto(infDps, "serie"), 5) +
                           nesquerda(ntexto(infDps, "nDPS"), 15);
    std::string completa = dps.standaloneXml();
    const std::string vazio = "<infDPS Id=\"\">";
    // The insertion works on this exact start tag, so an infDPS with further attributes is refused
    // as out of form. tpAmb goes in directly after it, as the first child.
    const std::size_t p = completa.find(vazio);
    if (p == std::string::npos) return resposta(nome, mensagens(raiz, "E0003", "DPS fora da forma."), "");
    completa.replace(p, vazio.size(), "<infDPS Id=\"" + id + "\"><tpAmb>2</tpAmb>");
    completa = std::string(kDeclaracao) + completa;
    const std::string porque = conferirSemAssinatura(completa, "DPS_v1.01.xsd");
    if (!porque.empty()) {
      recusas_.push_back(porque);
      return resposta(nome, mensagens(raiz, "E0003", "DPS recusada: " + porque), "");
    }
    Recusa recusa;
    // The completed DPS has no signature, so the comparison of the signer is skipped.
    const std::string chave = autorizarDps(completa, recusa);
    if (chave.empty()) return resposta(nome, mensagens(raiz, recusa.codigo, recusa.descricao), "");
    // The receipt and the NFS-e follow one another in the same CDATA section. The NFS-e loses its
    // declaration because it is not at the start of the text.
    return resposta(nome,
                    "<" + raiz + "><dhRecebimento>2026-12-31T15:00:00</dhRecebimento><protocolo>" +
                        std::to_string(90000 + numero_) + "</protocolo><status>1</status></" + raiz + ">" +
                        nsemDeclaracao(notas_[chave].nfse),
                    chave);
  }
  if (nome == "CancelarNfse" || nome == "SubstituirNfse") {
    const std::string raiz = "CancelarNfseResposta";
    pd::XmlElement inf = nfilho(d.root(), "infEvento");
    pd::XmlElement ped = nfilho(inf, "pedRegEvento");
    if (nlocal(d.root().name()) != "evento" || !ped) {
      recusas_.push_back("evento fora da forma");
      return resposta(nome, mensagens(raiz, "E0003", "Documento não é um evento."), "");
    }
    const std::string porque = conferirSemAssinatura(std::string(kDeclaracao) + ped.standaloneXml(), "pedRegEvento_v1.01.xsd");
    if (!porque.empty()) {
      recusas_.push_back(porque);
      return resposta(nome, mensagens(raiz, "E0003", "Pedido recusado: " + porque), "");
    }
    pd::XmlElement infPed = nfilho(ped, "infPedReg");
    const std::string chave = ntexto(infPed, "chNFSe");
    // The event type is told by the element present, not by the operation called. A mismatch
    // between the two is recorded and the event is still handled.
    const bool substituicao = static_cast<bool>(nfilho(infPed, "e105102"));
    if (substituicao != (nome == "SubstituirNfse")) recusas_.push_back("operação " + nome + " para o evento");
    auto it = notas_.find(chave);
    if (it == notas_.end()) return resposta(nome, mensagens(raiz, "E0005", "NFS-e não encontrada."), "");
    const std::string seis = substituicao ? "105102" : "101101";
    // The event Id ends in sequence 001 and the request Id has no sequence. A difference in either
    // is recorded without refusing the event.
    if (inf.attribute("Id") != "EVT" + chave + seis + "001" || infPed.attribute("Id") != "PRE" + chave + seis)
      recusas_.push_back("Id do evento " + inf.attribute("Id"));
    it->second.eventos.push_back(mensagem);
    return resposta(nome,
                    "<" + raiz + "><dhRecebimento>2026-12-31T15:00:00</dhRecebimento><protocolo>EV" +
                        std::to_string(it->second.eventos.size()) + "</protocolo><status>1</status></" + raiz + ">",
                    chave);
  }
  recusas_.push_back("operação " + nome);
  return resposta(nome, mensagens("Erro", "E0001", "Operação não oferecida."), "");
}

nettest::Reply NationalInterface::atenderCoplan(const nettest::ReceivedRequest& r) {
  // The names one operation goes by in each place: the outer element of the body, the request
  // element inside it, the end of the SOAPAction, the answer's element and the root of the result
  // document.
  struct Op {
    const char* externo;
    const char* requisicao;
    const char* acao;
    const char* resposta;
    const char* elemento;
  };
  // A table is needed because the names do not follow from one another: nfse_ws.CANCELARNFSE is
  // called with the action ANFSE_WEB.CANCELARNFSE.
  static const Op kOps[] = {
      {"nfse_web.GERARNFSE", "Gerarnfserequest", "ANFSE_WEB.GERARNFSE", "Gerarnfseresponse", "GerarNfseResposta"},
      {"nfse_web.RECEPCIONARLOTEDPSSINCRONO", "Recepcionarlotedpssincronorequest", "ANFSE_WEB.RECEPCIONARLOTEDPSSINCRONO",
       "Recepcionarlotedpssincronoresponse", "EnviarLoteDpsSincronoResposta"},
      {"nfse_ws.CONSULTARLOTEDPS", "Consultarlotedpsrequest", "ANFSE_WS.CONSULTARLOTEDPS", "Consultarlotedpsresponse",
       "ConsultarLoteDpsResposta"},
      {"nfse_ws.CONSULTARNFSEPORDPS", "Consultarnfsepordpsrequest", "ANFSE_WS.CONSULTARNFSEPORDPS",
       "Consultarnfsepordpsresponse", "ConsultarNfseRpsResposta"},
      {"nfse_ws.CONSULTARNFSEFAIXA", "Consultarnfseporfaixarequest", "ANFSE_WS.CONSULTARNFSEFAIXA",
       "Consultarnfseporfaixaresponse", "ConsultarNfseProFaixaResposta"},
      {"nfse_ws.CANCELARNFSE", "Cancelarnfserequest", "ANFSE_WEB.CANCELARNFSE", "Cancelarnfseresponse",
       "CancelarNfseResposta"},
      {"nfse_ws.SUBSTITUIRNFSE", "Substituirnfserequest", "ANFSE_WEB.SUBSTITUIRNFSE", "Substituirnfseresponse",
       "SubstituirNfseResposta"},
  };
  std::string acao = r.header("SOAPAction").value_or("");
  if (acao.size() >= 2 && acao.front() == '"' && acao.back() == '"') acao = acao.substr(1, acao.size() - 2);
  if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0) {
    recusas_.push_back("forma da chamada");
    return nettest::respond(400, "<html><body>Bad Request</body></html>", {{"Content-Type", "text/html"}});
  }
  pd::XmlDocument env = pd::XmlDocument::parseUntrusted(r.body);
  // An envelope without a Body gives an empty element, which matches no operation and is refused
  // below.
  pd::XmlElement externo = nfilho(env.root(), "Body") ? nfilho(env.root(), "Body").firstChild() : pd::XmlElement();
  const Op* op = nullptr;
  // op points into the static table, so it stays valid for the lambdas below. With no match it
  // stays null and the next steps yield empty elements.
  for (const Op& o : kOps)
    if (externo && nlocal(externo.name()) == o.externo) op = &o;
  pd::XmlElement req = op ? nfilho(externo, op->requisicao) : pd::XmlElement();
  pd::XmlElement dados = nfilho(req, "nfseDadosMsg");
  // Answered as an HTML page, because the SOAP answer takes its element names from op, which may
  // be null here.
  if (!op || externo.namespaceUri() != "Tributario" || acao != std::string("Tributarioaction/") + op->acao || !dados ||
      dados.namespaceUri() != "Tributario_HOMOLOGACAO_FULL" || !nfilho(req, "nfseCabecMsg")) {
    recusas_.push_back("operação Coplan com a ação " + acao);
    return nettest::respond(500, "<html><body>Operação desconhecida</body></html>", {{"Content-Type", "text/html"}});
  }
  // The header is the layout's "cabecalho" in the national namespace, as its schema has it.
  bool cabecalhoValido = false;
  // The header is a document inside an element's text. Text that does not parse leaves the flag
  // false and is refused with the rest.
  try {
    const pd::XmlDocument cab = pd::XmlDocument::parseUntrusted(nfilho(req, "nfseCabecMsg").text());
    cabecalhoValido = cab.root() && nlocal(cab.root().name()) == "cabecalho" && cab.root().namespaceUri() == kNs &&
                      nfilho(cab.root(), "versaoDados");
  } catch (const std::exception&) {
  }
  if (!cabecalhoValido) {
    recusas_.push_back("cabeçalho Coplan fora do leiaute");
    return nettest::respond(500, "<html><body>Cabeçalho inválido</body></html>", {{"Content-Type", "text/html"}});
  }
  // Relies on op being set, which the checks above have established. The result is a full document
  // with its declaration, inside CDATA.
  auto resposta = [&](const std::string& conteudo) {
    const std::string doc = std::string(kDeclaracao) + "<" + op->elemento + " xmlns=\"" + kNs + "\">" + conteudo + "</" +
                            op->elemento + ">";
    return nettest::respond(200,
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas."
                            "xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><" + std::string(op->resposta) +
                                " xmlns=\"GX_KB_Tributario_Tributario\"><outputXML><![CDATA[" + doc +
                                "]]></outputXML></" + op->resposta + "></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                            {{"Content-Type", "text/xml; charset=utf-8"}});
  };
  auto mensagens = [](const std::string& codigo, const std::string& texto) {
    return "<ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + nesc(texto) +
           "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno>";
  };
  // The NFS-e with its cancellation or its substitution, when it had one.
  auto numeroDe = [](const std::string& chave) { return std::to_string(std::stol(chave.substr(23, 13))); };
  // Goes by the name of the request kept among the note's events, so it sees cancellations made
  // through this dialect.
  auto cancelada = [&](const std::string& chave) {
    for (const std::string& e : notas_[chave].eventos)
      if (e.find("CancelarNfseEnvio") != std::string::npos) return true;
    return false;
  };
  // The key of the NFS-e that replaced this one: the DPS of its substitution request.
  auto substituidora = [&](const std::string& chave) -> std::string {
    for (const std::string& e : notas_[chave].eventos) {
      if (e.find("<SubstituirNfseEnvio") == std::string::npos) continue;
      // The 12 characters of the start tag up to its quote are skipped, which leaves the DPS Id up
      // to the next quote. The index then gives the key of the note issued for that DPS.
      const std::size_t a = e.find("<infDPS Id=\"") + 12;
      auto it = porDps_.find(e.substr(a, e.find('"', a) - a));
      if (it != porDps_.end()) return it->second;
    }
    return {};
  };
  // Rebuilt on each call from the note's events, so a note queried again after a cancellation
  // shows it without its stored text being changed.
  auto comp = [&](const std::string& chave) {
    std::string situacao;
    if (cancelada(chave))
      situacao = "<NfseCancelamento><Confirmacao><DataHora>2026-12-31T15:00:00</DataHora></Confirmacao></NfseCancelamento>";
    if (const std::string nova = substituidora(chave); !nova.empty())
      situacao = "<NfseSubstituicao><SubstituicaoNfse><NfseSubstituidora>" + numeroDe(nova) +
                 "</NfseSubstituidora></SubstituicaoNfse></NfseSubstituicao>";
    return "<CompNfse>" + nsemDeclaracao(notas_[chave].nfse) + situacao + "</CompNfse>";
  };
  const std::string mensagem = dados.text();
  const std::string recebido = "<DataRecebimento>2026-12-31T15:00:00</DataRecebimento>";
  membros_.push_back(mensagem);
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(mensagem);
  pd::XmlElement raiz = d.root();
  if (raiz.namespaceUri() != kNs) {
    recusas_.push_back("mensagem fora do namespace nacional");
    return resposta(mensagens("E0002", "Mensagem inválida."));
  }
  // A DPS of the message: a bare start tag, its national form against the schema.
  auto receber = [&](pd::XmlElement dps, bool assinada, Recusa& recusa) -> std::string {
    std::string porque;
    // In this dialect the DPS starts with a bare tag. A versao attribute is refused here, since
    // the national form below adds its own.
    if (dps.hasAttribute("versao")) porque = "DPS com atributos";
    // The two sides must agree: a single DPS has to be signed and one in a batch or a substitution
    // must not be.
    if (porque.empty() && assinada != (dps.standaloneXml().find("<Signature") != std::string::npos))
      porque = assinada ? "DPS sem assinatura" : "DPS do lote assinada";
    std::string nacional = dps.standaloneXml();
    const std::string aberta = "<DPS xmlns=\"" + std::string(kNs) + "\">";
    if (porque.empty() && nacional.rfind(aberta, 0) != 0) porque = "início da DPS";
    if (porque.empty()) {
      // Only the start tag is rewritten, so that the schema finds the versao attribute it expects;
      // the rest of the text is kept.
      nacional = std::string(kDeclaracao) + "<DPS xmlns=\"" + kNs + "\" versao=\"1.01\">" + nacional.substr(aberta.size());
      try {
        pd::SchemaCheck c = pd::XmlSchema::load(config_.schemas / "DPS_v1.01.xsd")->validate(nacional);
        if (!c.valid) porque = "schema: " + c.message;
      } catch (const std::exception& e) {
        porque = std::string("schema: ") + e.what();
      }
    }
    if (!porque.empty()) {
      recusas_.push_back(porque);
      recusa = {"E0003", "DPS recusada: " + porque};
      return {};
    }
    return autorizarDps(nacional, recusa);
  };
  const std::string nome = op->externo;
  if (nome == "nfse_web.GERARNFSE") {
    const std::vector<pd::XmlElement> dpss = raiz.children("DPS");
    // The text search requires the DPS to follow the root directly, with no attributes and no
    // white space between the tags.
    if (nlocal(raiz.name()) != "GerarNfseEnvio" || dpss.size() != 1 || mensagem.find("Envio xmlns=\"" + std::string(kNs) +
                                                                                     "\"><DPS><infDPS") == std::string::npos) {
      recusas_.push_back("GerarNfseEnvio fora da forma");
      return resposta(mensagens("E0002", "Mensagem inválida."));
    }
    // Verified on the message as it was received, before receber rewrites the start tag.
    const std::string porque = verificarAssinatura(mensagem, "infDPS");
    if (!porque.empty()) {
      recusas_.push_back(porque);
      return resposta(mensagens("E0003", "DPS recusada: " + porque));
    }
    Recusa recusa;
    const std::string chave = receber(dpss[0], true, recusa);
    if (chave.empty()) return resposta(mensagens(recusa.codigo, recusa.descricao));
    return resposta(recebido + "<ListaNfse>" + comp(chave) + "</ListaNfse>");
  }
  if (nome == "nfse_web.RECEPCIONARLOTEDPSSINCRONO") {
    pd::XmlElement lote = nfilho(raiz, "LoteDps");
    const std::vector<pd::XmlElement> dpss = nfilho(lote, "ListaDps").children("DPS");
    // Batch 5 must have the Id "Lote_5". The quantity is compared as text, so two DPS are declared
    // as "2" and not "02".
    if (nlocal(raiz.name()) != "EnviarLoteDpsSincronoEnvio" || lote.attribute("Id") != "Lote_" + ntexto(lote, "NumeroLote") ||
        ntexto(lote, "QuantidadeDps") != std::to_string(dpss.size()) || !nfilho(lote, "Prestador")) {
      recusas_.push_back("lote fora da forma");
      return resposta(mensagens("E0002", "Lote inválido."));
    }
    std::string lista;
    std::vector<std::string> chaves;
    for (pd::XmlElement dps : dpss) {
      Recusa recusa;
      const std::string chave = receber(dps, false, recusa);
      if (chave.empty()) return resposta(mensagens(recusa.codigo, recusa.descricao));
      chaves.push_back(chave);
      lista += comp(chave);
    }
    // Batches have their own table, from protocol to the keys of the notes. The Fiorilli handler
    // stores its batches there too, with a different starting number.
    const std::string protocolo = std::to_string(30001 + lotes_.size());
    lotes_[protocolo] = chaves;
    return resposta(recebido + "<Protocolo>" + protocolo + "</Protocolo><ListaNfse>" + lista + "</ListaNfse>");
  }
  if (nome == "nfse_ws.CONSULTARLOTEDPS") {
    auto it = lotes_.find(ntexto(raiz, "Protocolo"));
    if (it == lotes_.end()) return resposta(mensagens("E0006", "Protocolo não encontrado."));
    std::string lista;
    // The notes are rendered at the time of the query, so a cancellation made after the batch
    // shows up here.
    for (const std::string& c : it->second) lista += comp(c);
    return resposta("<SituacaoLoteRps>4</SituacaoLoteRps><ListaNfse>" + lista + "</ListaNfse>");
  }
  if (nome == "nfse_ws.CONSULTARNFSEPORDPS") {
    // The query gives the full DPS Id, which is the key of the index.
    auto it = porDps_.find(ntexto(raiz, "IdentificacaoDPS"));
    if (it == porDps_.end()) return resposta(mensagens("E0006", "DPS não encontrada."));
    return resposta(comp(it->second));
  }
  if (nome == "nfse_ws.CONSULTARNFSEFAIXA") {
    pd::XmlElement faixa = nfilho(raiz, "Faixa");
    const long ini = std::stol(ntexto(faixa, "NumeroNfseInicial"));
    const std::string f = ntexto(faixa, "NumeroNfseFinal");
    // Without a final number the range is the initial one alone. Both ends are included.
    const long fim = f.empty() ? ini : std::stol(f);
    std::string lista;
    for (const auto& [chave, n] : notas_) {
      // Offset 23 is where the 13 digits of the number sit in the key, as autorizarDps builds it.
      const long numero = std::stol(chave.substr(23, 13));
      if (numero >= ini && numero <= fim) lista += comp(chave);
    }
    if (lista.empty()) return resposta(mensagens("E0006", "Nenhuma NFS-e na faixa."));
    return resposta("<ListaNfse>" + lista + "</ListaNfse>");
  }
  if (nome == "nfse_ws.SUBSTITUIRNFSE") {
    // The signed cancellation request of the NFS-e replaced and one unsigned DPS.
    pd::XmlElement sub = nfilho(raiz, "SubstituicaoNfse");
    pd::XmlElement inf = nfilho(nfilho(sub, "Pedido"), "InfPedidoCancelamento");
    const std::vector<pd::XmlElement> dpss = sub.children("DPS");
    std::string porque = verificarAssinatura(mensagem, "InfPedidoCancelamento");
    // The size test stands before the use of dpss[0], so a request without a DPS is refused
    // without reaching it. For DPS number 8 the Id must be "Sub_8".
    if (porque.empty() && (nlocal(raiz.name()) != "SubstituirNfseEnvio" || !inf || dpss.size() != 1 ||
                           sub.attribute("Id") != "Sub_" + ntexto(nfilho(dpss[0], "infDPS"), "nDPS")))
      porque = "SubstituirNfseEnvio fora da forma";
    if (!porque.empty()) {
      recusas_.push_back("substituição: " + porque);
      return resposta(mensagens("E0003", "Pedido recusado."));
    }
    const std::string numero = ntexto(nfilho(inf, "IdentificacaoNfse"), "Numero");
    std::string antiga;
    // numeroDe gives the number without leading zeros and the comparison is of text, so the
    // request has to write it that way as well.
    for (const auto& [chave, n] : notas_)
      if (numeroDe(chave) == numero) antiga = chave;
    if (antiga.empty()) return resposta(mensagens("E0005", "NFS-e não encontrada."));
    // A note is cancelled or replaced once; either state refuses a substitution.
    if (cancelada(antiga) || !substituidora(antiga).empty())
      return resposta(mensagens("E0004", "NFS-e já cancelada ou substituída."));
    Recusa recusa;
    // The new note is issued first and the request is added to the old one only if that worked. A
    // refused DPS therefore leaves the old note as it was.
    const std::string nova = receber(dpss[0], false, recusa);
    if (nova.empty()) return resposta(mensagens(recusa.codigo, recusa.descricao));
    notas_[antiga].eventos.push_back(mensagem);
    // Rendering the old note finds its replacement through the request just stored and the index
    // entry of the new DPS, so both have to be in place by now.
    return resposta("<RetSubstituicao><NfseSubstituida>" + comp(antiga) + "</NfseSubstituida><NfseSubstituidora>" +
                    comp(nova) + "</NfseSubstituidora></RetSubstituicao>");
  }
  // nfse_ws.CANCELARNFSE
  const std::string porque = verificarAssinatura(mensagem, "InfPedidoCancelamento");
  pd::XmlElement inf = nfilho(nfilho(raiz, "Pedido"), "InfPedidoCancelamento");
  if (!porque.empty() || !inf) {
    recusas_.push_back("cancelamento: " + porque);
    return resposta(mensagens("E0003", "Pedido recusado."));
  }
  const std::string numero = ntexto(nfilho(inf, "IdentificacaoNfse"), "Numero");
  // Here the numbers are compared as integers, so leading zeros in the request do not matter.
  for (auto& [chave, n] : notas_)
    if (std::stol(chave.substr(23, 13)) == std::stol(numero)) {
      n.eventos.push_back(mensagem);
      // The confirmation returns the client's own Pedido, signature included, with the time added.
      return resposta("<RetCancelamento><NfseCancelamento><Confirmacao>" + nfilho(raiz, "Pedido").outerXml() +
                      "<DataHora>2026-12-31T15:00:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>");
    }
  return resposta(mensagens("E0005", "NFS-e não encontrada."));
}

// Handles single, batch and query operations for two versions of the DPS layout, which differ in
// their namespaces. Each DPS is brought to the national form and issued through autorizarDps.
nettest::Reply NationalInterface::atenderFiorilli(const nettest::ReceivedRequest& r) {
  const std::string nsF = "http://www.fiorilli.com.br/nfse-nacional";
  std::string acao = r.header("SOAPAction").value_or("");
  if (acao.size() >= 2 && acao.front() == '"' && acao.back() == '"') acao = acao.substr(1, acao.size() - 2);
  auto resposta = [&](const std::string& raiz, const std::string& conteudo) {
    return nettest::respond(200,
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org"
                            "/soap/envelope/\"><soap:Body><ns2:" + raiz + " xmlns:ns2=\"" + nsF + "\">" + conteudo + "</ns2:" +
                                raiz + "></soap:Body></soap:Envelope>",
                            {{"Content-Type", "text/xml; charset=utf-8"}});
  };
  // The tag is a parameter because its first letter is upper or lower case depending on the
  // version of the DPS.
  auto mensagem = [](const std::string& tag, const std::string& codigo, const std::string& texto, const std::string& id) {
    return "<ListaMensagens><" + tag + "><Codigo>" + codigo + "</Codigo><Mensagem>" + nesc(texto) +
           "</Mensagem><Correcao>Verifique a DPS.</Correcao><IdDPS>" + id + "</IdDPS></" + tag + "></ListaMensagens>";
  };
  if (r.header("Content-Type").value_or("") != "text/xml; charset=utf-8") {
    recusas_.push_back("content type " + r.header("Content-Type").value_or(""));
    return nettest::respond(415, "<html><body>Unsupported</body></html>", {{"Content-Type", "text/html"}});
  }
  pd::XmlDocument env = pd::XmlDocument::parseUntrusted(r.body);
  pd::XmlElement op = nfilho(env.root(), "Body") ? nfilho(env.root(), "Body").firstChild() : pd::XmlElement();
  const std::string nome = op ? nlocal(op.name()) : std::string();
  // Ties each request element to its one valid SOAPAction, so a known operation sent with
  // another's action is refused.
  static const std::map<std::string, std::string> kAcoes = {
      {"RecepcionarDpsEnvio", "recepcionarDPS"}, {"RecepcionarLoteDpsEnvio", "recepcionarLoteDps"},
      {"RecepcionarLoteDpsSincronoEnvio", "recepcionarLoteDpsSincrono"}, {"ConsultarLoteDpsEnvio", "consultarLoteDps"},
      {"ConsultarNfseEnvio", "consultarNfse"}};
  auto a = kAcoes.find(nome);
  if (!op || op.namespaceUri() != nsF || a == kAcoes.end() || a->second != acao) {
    recusas_.push_back("operação " + nome + " com a ação " + acao);
    return resposta("Erro", mensagem("Mensagem", "E0001", "Operação desconhecida.", ""));
  }
  // One DPS received: its version's namespaces, its signature, its national form.
  auto receber = [&](pd::XmlElement dps, std::string& tag, Recusa& recusa) -> std::string {
    const std::string versao = dps.attribute("versao");
    tag = versao == "1.00" ? "Mensagem" : "mensagem";
    pd::XmlElement inf = nfilho(dps, "infDPS");
    const std::string original = dps.standaloneXml();
    membros_.push_back(std::string(kDeclaracao) + original);
    // In version 1.00 the DPS element is in the provider's namespace and infDPS declares the
    // national one again. In other versions the whole DPS is national.
    const std::string nsRaiz = versao == "1.00" ? nsF : std::string(kNs);
    // The comparison of the two booleans works as an exclusive or: the inner declaration must be
    // there in version 1.00 and must not be there otherwise.
    if (dps.namespaceUri() != nsRaiz || !inf || inf.namespaceUri() != kNs ||
        (versao == "1.00") != (original.find("<infDPS xmlns=\"" + std::string(kNs) + "\"") != std::string::npos)) {
      recusas_.push_back("namespaces da DPS " + versao);
      recusa = {"E0010", "Namespaces da DPS fora da versão."};
      return {};
    }
    // The signature is checked on the text as it came, since the steps below rewrite the namespace
    // declarations.
    std::string porque = original.find_first_of("\r\n") != std::string::npos ? "com quebras de linha"
                                                                              : verificarAssinatura(original, "infDPS");
    std::string nacional = original;
    if (versao == "1.00") {
      // The first occurrence is the root's declaration, which becomes national. The one on infDPS
      // is then redundant and is removed; searching from that tag on keeps the root's from being
      // erased instead. The check above made sure both are there.
      nacional.replace(nacional.find(nsF), nsF.size(), kNs);
      const std::string decl = " xmlns=\"" + std::string(kNs) + "\"";
      nacional.erase(nacional.find(decl, nacional.find("<infDPS")), decl.size());
    }
    nacional = std::string(kDeclaracao) + nacional;
    if (porque.empty()) {
      try {
        pd::SchemaCheck c = pd::XmlSchema::load(config_.schemas / "DPS_v1.01.xsd")->validate(nacional);
        if (!c.valid) porque = "schema: " + c.message;
      } catch (const std::exception& e) {
        porque = std::string("schema: ") + e.what();
      }
    }
    if (!porque.empty()) {
      recusas_.push_back(porque);
      recusa = {"E0003", "DPS recusada: " + porque};
      return {};
    }
    return autorizarDps(nacional, recusa);
  };
  const std::string recebido = "<DataRecebimento>2026-12-31T15:00:00</DataRecebimento>";
  if (nome == "RecepcionarDpsEnvio" || nome == "RecepcionarLoteDpsEnvio" || nome == "RecepcionarLoteDpsSincronoEnvio") {
    // Dropping the 5 letters of "Envio" turns RecepcionarDpsEnvio into RecepcionarDpsResposta.
    const std::string raiz = nome.substr(0, nome.size() - 5) + "Resposta";
    std::vector<pd::XmlElement> dpss;
    if (nome == "RecepcionarDpsEnvio") {
      dpss = op.children("DPS");
      if (dpss.size() != 1) recusas_.push_back("envio unitário com " + std::to_string(dpss.size()) + " DPS");
    } else {
      pd::XmlElement lote = nfilho(op, "LoteDps");
      if (!lote || lote.namespaceUri() != nsF) {
        recusas_.push_back("lote fora da forma");
        return resposta(raiz, mensagem("Mensagem", "E0002", "Lote inválido.", ""));
      }
      dpss = nfilho(lote, "ListaDps").children("DPS");
      // A wrong count or a CNPJ that is not 14 long is recorded, and the batch is processed
      // anyway.
      if (ntexto(lote, "QuantidadeDps") != std::to_string(dpss.size()) || ntexto(lote, "CNPJ").size() != 14)
        recusas_.push_back("cabeçalho do lote");
    }
    std::string nfses, erros, tag = "Mensagem";
    std::vector<std::string> chaves;
    // Every DPS is tried, and each refusal is added to the errors together with its own Id, so one
    // answer can report several.
    for (pd::XmlElement dps : dpss) {
      Recusa recusa;
      const std::string chave = receber(dps, tag, recusa);
      if (chave.empty()) {
        erros += mensagem(tag, recusa.codigo, recusa.descricao, nfilho(dps, "infDPS").attribute("Id"));
        continue;
      }
      chaves.push_back(chave);
      nfses += nsemDeclaracao(notas_[chave].nfse);
    }
    // With a single error the answer holds the errors alone, without a protocol or the notes of
    // the others.
    if (!erros.empty()) return resposta(raiz, recebido + erros);
    const std::string protocolo = std::to_string(40001 + lotes_.size());
    lotes_[protocolo] = chaves;
    // The plain batch answers with its protocol, and the notes are fetched by a later query. The
    // other two operations return them at once.
    if (nome == "RecepcionarLoteDpsEnvio") return resposta(raiz, recebido + "<Protocolo>" + protocolo + "</Protocolo>");
    if (nome == "RecepcionarDpsEnvio")
      return resposta(raiz, recebido + "<Protocolo>" + protocolo + "</Protocolo><Status>1</Status>" + nfses);
    return resposta(raiz, recebido + "<Protocolo>" + protocolo + "</Protocolo><ListaNfse>" + nfses + "</ListaNfse>");
  }
  if (nome == "ConsultarLoteDpsEnvio") {
    auto it = lotes_.find(ntexto(op, "Protocolo"));
    if (ntexto(op, "CNPJ").size() != 14) recusas_.push_back("consulta sem o CNPJ");
    if (it == lotes_.end())
      return resposta("ConsultarLoteDpsResposta", mensagem("Mensagem", "E0006", "Protocolo não encontrado.", ""));
    std::string nfses;
    for (const std::string& c : it->second) nfses += nsemDeclaracao(notas_[c].nfse);
    return resposta("ConsultarLoteDpsResposta", "<Situacao>4</Situacao><ListaNfse>" + nfses + "</ListaNfse>");
  }
  // ConsultarNfseEnvio: by key, by DPS Id, or by number and series.
  std::string achada;
  // An empty criterion matches nothing. The number is padded to 15 and compared with the end of
  // the DPS Id. The loop does not stop at a match, so the last one in key order is returned.
  for (const auto& [chave, n] : notas_) {
    const std::string numero = ntexto(op, "NumeroDPS");
    if ((!ntexto(op, "ChaveNFSe").empty() && ntexto(op, "ChaveNFSe") == chave) ||
        (!ntexto(op, "IdDPS").empty() && ntexto(op, "IdDPS") == n.idDps) ||
        (!numero.empty() && n.idDps.substr(n.idDps.size() - 15) == nesquerda(numero, 15)))
      achada = chave;
  }
  if (achada.empty())
    return resposta("ConsultarNfseResposta", mensagem("mensagem", "E0006", "NFS-e não encontrada.", ""));
  return resposta("ConsultarNfseResposta", "<ListaNFSe>" + nsemDeclaracao(notas_[achada].nfse) + "</ListaNFSe>");
}

// Takes a signed DPS in CDATA and signed status queries as escaped text, and returns its results
// as escaped text in a SOAP answer.
nettest::Reply NationalInterface::atenderISSDigital(const nettest::ReceivedRequest& r) {
  const std::string nsServico = "http://www.issdigital.com.br/ws/";
  auto resposta = [&](const std::string& operacao, const std::string& retorno) {
    return nettest::respond(200,
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/"
                            "envelope/\"><S:Body><ns2:" + operacao + "Response xmlns:ns2=\"" + nsServico + "\"><return>" +
                                nesc(respondido(retorno)) + "</return></ns2:" + operacao + "Response></S:Body></S:Envelope>",
                            {{"Content-Type", "text/xml; charset=utf-8"}});
  };
  auto erros = [](const std::string& raiz, const std::string& lista, const std::string& codigo, const std::string& texto) {
    return "<" + raiz + "><" + lista + "><erro><codigo>" + codigo + "</codigo><descricao>" + nesc(texto) +
           "</descricao></erro></" + lista + "></" + raiz + ">";
  };
  std::string acao = r.header("SOAPAction").value_or("x");
  if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0 ||
      !(acao.empty() || acao == "\"\"")) {
    recusas_.push_back("forma da chamada");
    return nettest::respond(400, "<html><body>Bad Request</body></html>", {{"Content-Type", "text/html"}});
  }
  pd::XmlDocument env = pd::XmlDocument::parseUntrusted(r.body);
  pd::XmlElement op = nfilho(env.root(), "Body") ? nfilho(env.root(), "Body").firstChild() : pd::XmlElement();
  const std::string nome = op ? nlocal(op.name()) : std::string();
  if (!op || op.namespaceUri() != nsServico) {
    recusas_.push_back("operação fora do namespace " + nsServico);
    return resposta("Erro", erros("retornoNFSe", "erros", "E0001", "Operação desconhecida."));
  }
  const std::string mensagem = ntexto(op, "xml");
  // The DPS arrives without its declaration, which is put back for both steps because conferir
  // requires it and autorizarDps cuts it off.
  if (nome == "RecepcionarDps") {
    const std::string raiz = "retornoNFSe";
    // The DPS goes as CDATA, without its declaration.
    if (r.body.find("<xml><![CDATA[<DPS") == std::string::npos) recusas_.push_back("DPS fora do CDATA");
    const std::string porque = conferirDps(std::string(kDeclaracao) + mensagem);
    if (!porque.empty()) return resposta(nome, erros(raiz, "erros", "E0003", "DPS recusada: " + porque));
    Recusa recusa;
    const std::string chave = autorizarDps(std::string(kDeclaracao) + mensagem, recusa);
    if (chave.empty()) return resposta(nome, erros(raiz, "erros", recusa.codigo, recusa.descricao));
    const std::string protocolo = std::to_string(60001 + porProtocolo_.size());
    porProtocolo_[protocolo] = chave;
    const Nota& n = notas_[chave];
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(mensagem);
    pd::XmlElement inf = nfilho(d.root(), "infDPS");
    // The counter still stands at the note just issued, so 5000 plus it is that note's number. The
    // ampersand of the link is escaped once here and again by resposta, one level for each time
    // the client parses.
    return resposta(nome, "<" + raiz + "><dhRecebimento>2026-12-31T15:00:00</dhRecebimento><protocolo>" + protocolo +
                              "</protocolo><status>1</status><emissao><idDps>" + n.idDps + "</idDps><chaveAcesso>" + chave +
                              "</chaveAcesso><numeroDps>" + ntexto(inf, "nDPS") + "</numeroDps><serieDps>" +
                              ntexto(inf, "serie") + "</serieDps><numeroNotaFiscal>" + std::to_string(5000 + numero_) +
                              "</numeroNotaFiscal><linkPdf>https://nfse.issdigital.test/pdf?chave=" + chave +
                              "&amp;tipo=1</linkPdf></emissao></" + raiz + ">");
  }
  if (nome == "ConsultarStatusDps" || nome == "ConsultarDps") {
    const std::string raiz = "retornoRTC";
    if (r.body.find("<xml>&lt;" + nome) == std::string::npos) recusas_.push_back("pedido não escapado");
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(mensagem);
    // In these queries the signature covers the root element itself, so the operation's name is
    // the element whose Id is resolved.
    const std::string porque = verificarAssinatura(mensagem, nome);
    if (nlocal(d.root().name()) != nome || !porque.empty()) {
      recusas_.push_back("pedido " + nome + ": " + porque);
      return resposta(nome, erros(raiz, "infRetorno", "E0003", "Pedido recusado."));
    }
    const std::string cnpj = ntexto(d.root(), "CNPJ");
    if (cnpj.size() != 14 || cnpj.find_first_not_of("0123456789") != std::string::npos)
      recusas_.push_back("CNPJ " + cnpj);
    auto it = porProtocolo_.find(ntexto(d.root(), "Protocolo"));
    // The protocol and the DPS Id have to belong together; a valid protocol with another Id is
    // answered as not found.
    if (it == porProtocolo_.end() || notas_[it->second].idDps != d.root().attribute("Id"))
      return resposta(nome, erros(raiz, "infRetorno", "E0006", "DPS não encontrada para o protocolo."));
    return resposta(nome, "<" + raiz + "><infRetorno><status>PROCESSADO</status><erro><codigo>L000</codigo>"
                              "<descricao>Consulta realizada.</descricao></erro></infRetorno></" + raiz + ">");
  }
  recusas_.push_back("operação " + nome);
  return resposta(nome, erros("retornoNFSe", "erros", "E0001", "Operação não oferecida."));
}

std::optional<nettest::Reply> NationalInterface::atenderModernizacao(const nettest::ReceivedRequest& r,
                                                                     const std::string& caminho) {
  // Only a POST to the bare prefix is answered here. Anything else returns no value, and atender
  // goes on to the common routes.
  if (!(r.method == "POST" && caminho.empty())) return std::nullopt;
  // Refusals come with status 200, and the outcome is the text "false", not a JSON boolean. A
  // client has to read the field and cannot go by the status.
  auto falha = [](const std::string& mensagem) {
    return njson(200, json{{"sucesso", "false"}, {"mensagem", mensagem}});
  };
  // The credentials are encoded in code page 1252 before base64. A letter such as ç is then one
  // byte, where UTF-8 would give two, so a client that sends UTF-8 fails with accented passwords.
  const std::string basic = "Basic " + pd::base64Encode(core::utf8ToCp1252(config_.usuarioMP + ":" + config_.senhaMP));
  if (r.header("Authorization").value_or("") != basic) {
    recusas_.push_back("autenticação do ModernizacaoPublica");
    return njson(401, json{{"erro", "401"}, {"mensagem", "Usuário ou senha inválidos."}});
  }
  const std::string tipo = r.header("Content-Type").value_or("");
  if (tipo.rfind("application/json", 0) != 0) {
    recusas_.push_back("content type " + tipo);
    return falha("Tipo de conteúdo não suportado.");
  }
  // One address takes both kinds of document. The content type says JSON, but the body is the XML
  // itself, so its text decides which of the two it is.
  if (r.body.find("<pedRegEvento") != std::string::npos) {
    Recusa motivo;
    const std::string evento = registrarPedido(r.body, "", motivo);
    if (evento.empty()) return falha(motivo.codigo + " " + motivo.descricao);
    return njson(200, json{{"sucesso", "true"}, {"dataHoraProcessamento", kAgora}, {"eventoXmlGZipB64", ncompactar(evento)}});
  }
  const std::string porque = conferirDps(r.body);
  if (!porque.empty()) return falha("DPS recusada: " + porque);
  Recusa motivo;
  const std::string chave = autorizarDps(r.body, motivo);
  if (chave.empty()) return falha(motivo.codigo + " " + motivo.descricao);
  return njson(200, json{{"sucesso", "true"}, {"dataHoraProcessamento", kAgora}, {"chave_acesso", chave},
                         {"xml", nsemDeclaracao(notas_[chave].nfse)}});
}

// Has routes for issuing, events and protocols of its own. Other requests under the prefix return
// no value and are left to the common routes.
std::optional<nettest::Reply> NationalInterface::atenderSpeedGov(const nettest::ReceivedRequest& r,
                                                                 const std::string& caminho) {
  // Errors are a bare array here, without the object around it that nerro builds.
  auto recusa = [](const std::string& codigo, const std::string& mensagem) {
    return njson(400, json::array({json{{"codigo_erro", codigo}, {"mensagem", mensagem}, {"detalhes", ""}}}));
  };
  const std::string tipo = r.header("Content-Type").value_or("");
  const std::string protocolo = "/v101/protocolo/";
  if (r.method == "POST" && caminho == "/v101") {
    if (tipo != "application/xml; charset=utf-8") {
      recusas_.push_back("content type " + tipo);
      return recusa("E0415", "Tipo de conteúdo não suportado.");
    }
    const std::string porque = conferirDps(r.body);
    if (!porque.empty()) return recusa("E0003", "DPS recusada: " + porque);
    // Comes after the DPS passed its checks and before it is issued, so the error leaves no note
    // behind.
    if (falha_ == FalhaNacional::MensagemSpeedGov)
      return njson(500, json{{"Message", "An error has occurred."}});
    Recusa motivo;
    const std::string chave = autorizarDps(r.body, motivo);
    if (chave.empty()) return recusa(motivo.codigo, motivo.descricao);
    // Same base and same table as the ABase protocols. As both count by the table's size, the
    // numbers do not collide.
    const std::string numero = std::to_string(70001 + porProtocolo_.size());
    porProtocolo_[numero] = chave;
    const Nota& n = notas_[chave];
    return njson(201, json{{"tipoAmbiente", 2}, {"versaoAplicativo", "SpeedGov-Teste 1.0"},
                           {"dataHoraProcessamento", kAgora}, {"idDps", n.idDps}, {"chaveAcesso", chave},
                           {"protocolo", numero}, {"nfseXmlGZipB64", ncompactar(n.nfse)}});
  }
  if (r.method == "POST" && caminho.empty()) {
    // The issuing route refuses a wrong content type, while this one records it and goes on.
    if (tipo.rfind("application/json", 0) != 0) recusas_.push_back("content type " + tipo);
    Recusa motivo;
    const std::string evento = registrarPedido(r.body, "", motivo);
    if (evento.empty()) return recusa(motivo.codigo, motivo.descricao);
    return njson(201, json{{"tipoAmbiente", 2}, {"versaoAplicativo", "SpeedGov-Teste 1.0"},
                           {"dataHoraProcessamento", kAgora}, {"eventoXmlGZipB64", ncompactar(evento)}});
  }
  if (r.method == "GET" && caminho.rfind(protocolo, 0) == 0) {
    if (!r.body.empty()) recusas_.push_back("GET com corpo");
    auto it = porProtocolo_.find(caminho.substr(protocolo.size()));
    if (it == porProtocolo_.end()) return recusa("E0006", "Protocolo não encontrado.");
    const json status{{"dataHoraProcessamento", kAgora}, {"chaveAcesso", it->second}};
    // Damage needs the JSON as text, so the answer is sent from the altered dump and not through
    // njson.
    if (!danoDe_.empty()) return nettest::respond(200, respondido(status.dump()), {{"Content-Type", "application/json"}});
    return njson(200, status);
  }
  return std::nullopt;
}

nettest::Reply NationalInterface::atender(const nettest::ReceivedRequest& r) {
  // Done before the lock is taken, so a delayed request does not hold up the others. The exchange
  // makes the delay count once.
  if (const int ms = atraso_.exchange(0)) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  // Held until the answer is built. The handlers change the shared state without locking, and
  // calling one of the public locking methods from them would block on this same mutex.
  std::lock_guard<std::mutex> l(mutex_);
  caminhos_.push_back(r.method + " " + r.target);
  // The path has been recorded, but nothing is processed, so a lost connection here means that
  // nothing was issued.
  if (falha_ == FalhaNacional::ConexaoPerdida) {
    nettest::Reply perdida;
    perdida.drop = true;
    return perdida;
  }
  if (falha_ == FalhaNacional::PaginaHtml)
    return nettest::respond(502, "<html><body><h1>502 Bad Gateway</h1></body></html>", {{"Content-Type", "text/html"}});
  // Gets the first chance at the request; an empty result lets the prefixes below be tried.
  if (auto propria = atenderApis(r)) return *propria;
  if (r.target.rfind("/ABase/", 0) == 0) {
    try {
      // Cutting 6 characters removes "/ABase" and keeps the slash, as the handler's paths expect.
      // An exception is turned into an error in this dialect's own format, and the same is done
      // for each dialect below.
      return atenderABase(r, r.target.substr(6));
    } catch (const std::exception& e) {
      recusas_.push_back(std::string("erro: ") + e.what());
      return nxml(400, std::string("<Erro>") + nesc(e.what()) + "</Erro>");
    }
  }
  if (r.target.rfind("/DBSeller", 0) == 0) {
    try {
      return atenderDBSeller(r);
    } catch (const std::exception& e) {
      recusas_.push_back(std::string("erro: ") + e.what());
      return nettest::respond(500, std::string("<html><body>") + nesc(e.what()) + "</body></html>",
                              {{"Content-Type", "text/html"}});
    }
  }
  if (r.target.rfind("/Citta", 0) == 0) {
    try {
      return atenderCitta(r, r.target.substr(6));
    } catch (const std::exception& e) {
      recusas_.push_back(std::string("erro: ") + e.what());
      return njson(400, nerro("E0000", e.what()));
    }
  }
  if (r.target.rfind("/SpeedGov", 0) == 0) {
    try {
      // The prefix "/SpeedGov" has 9 characters. With no value returned, control leaves the block
      // and reaches the common routes.
      if (auto resposta = atenderSpeedGov(r, r.target.substr(9))) return *resposta;
    } catch (const std::exception& e) {
      recusas_.push_back(std::string("erro: ") + e.what());
      return njson(400, json::array({json{{"codigo_erro", "E0000"}, {"mensagem", e.what()}, {"detalhes", ""}}}));
    }
  }
  // This handler answers a POST to the exact address. A GET or a longer path under the prefix goes
  // on to the common routes.
  if (r.target == "/Coplan" && r.method == "POST") {
    try {
      return atenderCoplan(r);
    } catch (const std::exception& e) {
      recusas_.push_back(std::string("erro: ") + e.what());
      return nettest::respond(500, std::string("<html><body>") + nesc(e.what()) + "</body></html>",
                              {{"Content-Type", "text/html"}});
    }
  }
  if (r.target == "/Fiorilli" && r.method == "POST") {
    try {
      return atenderFiorilli(r);
    } catch (const std::exception& e) {
      recusas_.push_back(std::string("erro: ") + e.what());
      return nettest::respond(500, std::string("<html><body>") + nesc(e.what()) + "</body></html>",
                              {{"Content-Type", "text/html"}});
    }
  }
  if (r.target == "/ISSDigital") {
    try {
      return atenderISSDigital(r);
    } catch (const std::exception& e) {
      recusas_.push_back(std::string("erro: ") + e.what());
      return nettest::respond(500, std::string("<html><body>") + nesc(e.what()) + "</body></html>",
                              {{"Content-Type", "text/html"}});
    }
  }
  if (r.target == "/Digifred") {
    try {
      return atenderDigifred(r);
    } catch (const std::exception& e) {
      recusas_.push_back(std::string("erro: ") + e.what());
      return nettest::respond(500, std::string("<html><body>") + nesc(e.what()) + "</body></html>",
                              {{"Content-Type", "text/html"}});
    }
  }
  if (r.target.rfind("/ModernizacaoPublica", 0) == 0) {
    try {
      // "/ModernizacaoPublica" has 20 characters, so a call to the bare prefix passes an empty
      // path, the one this handler takes.
      if (auto resposta = atenderModernizacao(r, r.target.substr(20))) return *resposta;
    } catch (const std::exception& e) {
      recusas_.push_back(std::string("erro: ") + e.what());
      return njson(400, json{{"sucesso", "false"}, {"mensagem", e.what()}});
    }
  }
  // Applies to GET as well, so a query without a JSON content type is answered with 415.
  if (!r.header("Content-Type") || r.header("Content-Type")->rfind("application/json", 0) != 0) {
    recusas_.push_back("content type");
    return njson(415, nerro("E0415", "Tipo de conteúdo não suportado."));
  }
  if (r.method == "GET" && !r.body.empty()) recusas_.push_back("GET com corpo");
  // The path after the prefix of the service.
  std::string p = r.target;
  // At most one prefix is removed, which lets these services share the routes below. A path
  // without a known prefix is used as it is.
  for (const std::string prefixo : {"/SefinNacional", "/SpeedGov", "/RLZ", "/ModernizacaoPublica", "/Coplan", "/Fiorilli",
                                    "/ISSDigital", "/Digifred"})
    if (p.rfind(prefixo, 0) == 0) {
      p = p.substr(prefixo.size());
      break;
    }
  auto partes = [](const std::string& s) {
    std::vector<std::string> v;
    std::size_t i = 0;
    // Empty segments are dropped, so "/nfse//x/" gives "nfse" and "x". The position ends one past
    // the size, which stops the loop.
    while (i <= s.size()) {
      std::size_t f = s.find('/', i);
      if (f == std::string::npos) f = s.size();
      if (f > i) v.push_back(s.substr(i, f - i));
      i = f + 1;
    }
    return v;
  };
  std::string consulta;
  // The query string is cut off before the path is split, or it would become part of the last
  // segment.
  if (std::size_t q = p.find('?'); q != std::string::npos) {
    consulta = p.substr(q + 1);
    p = p.substr(0, q);
  }
  const std::vector<std::string> v = partes(p);
  try {
    if (r.method == "POST" && v.size() == 1 && v[0] == "nfse") return emitir(r.body, r.clientCertificate);
    if (r.method == "POST" && v.size() == 3 && v[0] == "nfse" && v[2] == "eventos")
      return registrarEvento(v[1], r.body, r.clientCertificate);
    // The two POST routes stand above this line, so any other method is answered with 405 whatever
    // its path.
    if (r.method != "GET") return njson(405, nerro("E0405", "Método não permitido."));
    if (v.size() == 2 && v[0] == "dps") {
      auto it = porDps_.find(v[1]);
      if (it == porDps_.end()) return njson(404, nerro("E0006", "DPS não encontrada."));
      return njson(200, json{{"dataHoraProcessamento", kAgora}, {"idDps", v[1]}, {"chaveAcesso", it->second}});
    }
    if (v.size() == 2 && v[0] == "nfse") {
      auto it = notas_.find(v[1]);
      if (it == notas_.end()) return njson(404, nerro("E0005", "NFS-e não encontrada."));
      return njson(200, json{{"dataHoraProcessamento", kAgora}, {"chaveAcesso", v[1]},
                             {"nfseXmlGZipB64", ncompactar(it->second.nfse)}});
    }
    // The type and the sequence are optional further segments and narrow the list when present. A
    // note without matching events gives an empty list, not an error.
    if (v.size() >= 3 && v[0] == "nfse" && v[2] == "eventos") {
      auto it = notas_.find(v[1]);
      if (it == notas_.end()) return njson(404, nerro("E0005", "NFS-e não encontrada."));
      json lista = json::array();
      std::size_t k = 0;
      for (const std::string& e : it->second.eventos) {
        // The offset 7 skips the text searched for. From there the key takes 50 characters, the
        // type 6 and the sequence 3, as registrarPedido wrote them.
        const std::size_t a = e.find("Id=\"EVT") + 7;
        const std::string seis = e.substr(a + 50, 6), seq = e.substr(a + 56, 3);
        if (v.size() >= 4 && v[3] != seis) continue;
        if (v.size() >= 5 && v[4] != seq) continue;
        std::string arquivo = ncompactar(respondido(e));
        // When a sequence is asked for, the content is base64 encoded a second time, so the client
        // has to decode twice.
        if (v.size() >= 5) arquivo = pd::base64Encode(arquivo);
        // The first event listed keeps its content and the later ones lose it. The counter moves
        // only while this failure is set.
        if (falha_ == FalhaNacional::EventoVazioNaConsulta && k++ > 0) arquivo.clear();
        lista.push_back(json{{"chaveAcesso", v[1]}, {"tipoEvento", seis}, {"arquivoXml", arquivo}});
      }
      return njson(200, json{{"dataHoraProcessamento", kAgora}, {"eventos", lista}});
    }
    if (v.size() == 2 && v[0] == "DFe") {
      const long desde = std::stol(v[1]);
      json lote = json::array();
      long nsu = 0;
      // The numbers are not stored but counted on each call: a note, then its events, in the order
      // of the keys. A note with two events takes 1 to 3 and the next note 4, so asking from 2
      // returns 3 and 4.
      for (const auto& [chave, n] : notas_) {
        if (++nsu > desde)
          lote.push_back(json{{"NSU", nsu}, {"ChaveAcesso", chave}, {"TipoDocumento", "NFSE"},
                              {"TipoEvento", nullptr}, {"ArquivoXml", ncompactar(respondido(n.nfse))}});
        for (const std::string& e : n.eventos)
          if (++nsu > desde)
            lote.push_back(json{{"NSU", nsu}, {"ChaveAcesso", chave}, {"TipoDocumento", "EVENTO"},
                                {"TipoEvento", "CANCELAMENTO"}, {"ArquivoXml", ncompactar(respondido(e))}});
      }
      if (!consulta.empty() && consulta.rfind("cnpjConsulta=", 0) != 0) recusas_.push_back("consulta " + consulta);
      // An empty batch is a normal answer with its own status text, still with code 200.
      return njson(200, json{{"DataHoraProcessamento", kAgora},
                             {"StatusProcessamento", lote.empty() ? "NENHUM_DOCUMENTO_LOCALIZADO" : "DOCUMENTOS_LOCALIZADOS"},
                             {"LoteDFe", lote}});
    }
    if (v.size() >= 3 && v[0] == "parametrizacao") {
      json o{{"dataHoraProcessamento", "31-12-2026"}, {"mensagem", "Parâmetros do município " + v[1]}};
      const std::string& fim = v.back();
      // The rate needs five segments, and the third becomes the name of the field the rates are
      // listed under. With any other count it falls through to the 404.
      if (fim == "aliquota" && v.size() == 5)
        o["aliquotas"] = json{{v[2], json::array({json{{"Incidencia", "Local do estabelecimento"}, {"Aliq", "2.00"},
                                                      {"DtIni", "2025-01-01T00:00:00"}, {"DtFim", nullptr}}})}};
      else if (fim == "convenio")
        o["parametrosConvenio"] = json{{"aderenteAmbienteNacional", 1}, {"aderenteEmissorNacional", 0},
                                       {"aderenteMAN", 1}, {"origCad", 2}, {"permiteAproveitametoDeCreditos", "true"}};
      else
        return njson(404, nerro("E0007", "Parâmetro não encontrado."));
      if (!danoDe_.empty()) return nettest::respond(200, respondido(o.dump()), {{"Content-Type", "application/json"}});
      return njson(200, o);
    }
    if (v.size() == 2 && v[0] == "danfse") {
      // Only the note's existence matters: the PDF is a short fixed text with the key in it. The
      // error has the problem+json form, not that of nerro.
      if (!notas_.count(v[1]))
        return nettest::respond(404, "{\"type\":\"https://tools.ietf.org/html/rfc9110#section-15.5.5\",\"title\":"
                                     "\"Not Found\",\"status\":404,\"traceId\":\"00-1\"}",
                                {{"Content-Type", "application/problem+json"}});
      return nettest::respond(200, "%PDF-1.4\n% DANFSE " + v[1] + "\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n",
                              {{"Content-Type", "application/pdf"}});
    }
  } catch (const std::exception& e) {
    // Reached by content that does not unpack or a DFe position that is not a number, which
    // becomes a 400 instead of leaving the handler.
    recusas_.push_back(std::string("erro: ") + e.what());
    return njson(400, nerro("E0000", e.what()));
  }
  // A GET that matched no route ends here, in plain text and not in the JSON error form.
  return nettest::respond(404, "Not Found", {{"Content-Type", "text/plain"}});
}

}  // namespace orvane::testkit
