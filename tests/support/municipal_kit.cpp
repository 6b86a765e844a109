/*
 * Judges, records and answers on behalf of the local NFS-e services of the tests. A request's body
 * is checked for being XML, then against a schema or a list of required fields, then its
 * certificates against the provider, and each check gives an empty result when it passes.
 * JuizMunicipal turns failures into a family's codes and asks LivroMunicipal, whose entries live
 * in one ledger file, about batches, RPS and cancellations. Its `envio` only asks, so a service
 * records afterwards with `tomarLote` and `emitir`. The rest replays captured requests with forged
 * bodies, reads and verifies certificates and signatures with OpenSSL, and makes signing
 * certificates with the openssl command.
 */
#include "tests/support/municipal_kit.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>

#include <gtest/gtest.h>

#include "core/text.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"
#include "platform/net/http.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/testkit.h"

namespace orvane::testkit::municipal {

namespace pd = orvane::platform::dfe;

std::string corpoIlegivel(std::string_view corpo) {
  // A body that trims to nothing is told apart here, before the parser, so that it gets its own
  // text and not a parse error.
  if (core::trimControl(std::string(corpo)).empty()) return "corpo vazio";
  try {
    pd::XmlDocument::parseUntrusted(corpo);
  } catch (const std::exception& e) {
    return std::string("corpo ilegível: ") + e.what();
  }
  return {};
}

std::string foraDoSchema(const std::filesystem::path& xsd, std::string_view xml) {
  // The "schema: " put before the message is 8 characters long, and JuizMunicipal::schema cuts
  // exactly that many off: change both together.
  const pd::SchemaCheck c = pd::XmlSchema::load(xsd)->validate(xml);
  return c.valid ? std::string() : "schema: " + c.message;
}

std::string foraDoSchemaTexto(const std::string& xsd, std::string_view xml) {
  // Both statics are shared by the whole process, and the lock is held from the lookup to the end
  // of the writing, so two threads with the same new text write one file and neither gets a path
  // that is not written yet. The validation itself runs outside the lock.
  static std::mutex m;
  static std::map<std::size_t, std::filesystem::path> escritos;
  std::filesystem::path arquivo;
  {
    std::lock_guard<std::mutex> l(m);
    const std::size_t h = std::hash<std::string>{}(xsd);
    auto it = escritos.find(h);
    if (it == escritos.end()) {
      // The counter gives each text a file name of its own. The stream closes at the end of this
      // block, before the lock is released and the schema is loaded from the path.
      static std::atomic<int> seq{0};
      const std::filesystem::path pasta = testkit::pastaDoProcesso() / "schemas";
      std::filesystem::create_directories(pasta);
      arquivo = pasta / ("esquema-" + std::to_string(seq++) + ".xsd");
      std::ofstream o(arquivo, std::ios::binary);
      o << xsd;
      it = escritos.emplace(h, arquivo).first;
    }
    arquivo = it->second;
  }
  return foraDoSchema(arquivo, xml);
}

nettest::Reply respostaPerdida(PerdaResposta perda, nettest::Reply resposta) {
  // Only Nenhuma leaves the switch and reaches the last return; the other losses discard
  // `resposta`, although what the service recorded for the request stays recorded.
  switch (perda) {
    case PerdaResposta::Nenhuma: break;
    case PerdaResposta::Conexao: {
      nettest::Reply perdida;
      perdida.drop = true;
      return perdida;
    }
    case PerdaResposta::Vazia: return nettest::respond(200, "", {{"Content-Type", "text/xml; charset=utf-8"}});
    case PerdaResposta::Http500:
      return nettest::respond(500, "<html><body><h1>500 Internal Server Error</h1></body></html>",
                              {{"Content-Type", "text/html"}});
  }
  return resposta;
}

nettest::Reply falhaSoap(bool soap12, const std::string& texto) {
  // Escaped because the text goes straight into the envelope: a "<" or "&" in it would otherwise
  // make the fault itself malformed XML.
  const std::string t = pd::escapeXml(texto);
  if (soap12)
    return nettest::respond(500,
                            "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://www.w3.org/2003/05/"
                            "soap-envelope\"><s:Body><s:Fault><s:Code><s:Value>s:Sender</s:Value></s:Code><s:Reason>"
                            "<s:Text xml:lang=\"pt-BR\">" + t + "</s:Text></s:Reason></s:Fault></s:Body></s:Envelope>",
                            {{"Content-Type", "application/soap+xml; charset=utf-8"}});
  return nettest::respond(500,
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/"
                          "soap/envelope/\"><s:Body><s:Fault><faultcode>s:Client</faultcode><faultstring>" + t +
                          "</faultstring></s:Fault></s:Body></s:Envelope>",
                          {{"Content-Type", "text/xml; charset=utf-8"}});
}

std::string semZeros(std::string_view numero) {
  std::string d;
  for (char c : numero)
    if (c >= '0' && c <= '9') d += c;
  // Every character that is not a digit has been dropped by now: "00-123" gives "123". All zeros
  // give "0" rather than nothing, and a text without a digit comes back unchanged, so "ABC" stays
  // "ABC" and an empty text stays empty.
  const std::size_t i = d.find_first_not_of('0');
  return i == std::string::npos ? (d.empty() ? std::string(numero) : std::string("0")) : d.substr(i);
}

bool Livro::tomarLote(const std::string& prestador, const std::string& lote) {
  // The insertion is the test as well: it fails when the pair is already there, so "007" after "7"
  // from the same provider returns false.
  return lotes_.emplace(prestador, semZeros(lote)).second;
}

bool Livro::tomado(const std::string& prestador, const std::string& lote) const {
  return lotes_.count({prestador, semZeros(lote)}) > 0;
}

std::string Livro::nfseDoRps(const std::string& prestador, const std::string& serie, const std::string& numero) const {
  auto it = rps_.find({prestador, serie, semZeros(numero)});
  return it == rps_.end() ? std::string() : it->second;
}

void Livro::registrar(const std::string& prestador, const std::string& serie, const std::string& numero,
                      const std::string& nfse) {
  // A second call for the same RPS changes nothing: emplace keeps the NFS-e registered first.
  rps_.emplace(std::make_tuple(prestador, serie, semZeros(numero)), nfse);
}

// ---- The ledger and the judge ----

namespace {

// RPS, NFS-e and batches share one ledger, kept apart by the first letter of the key.
// `doProtocolo`, `todas` and `emitir` select entries by that prefix, so it can't change here
// alone. Provider "P", series "A" and RPS "007" give "R|P|A|7".
std::string chaveRps(const std::string& prestador, const std::string& serie, const std::string& rps) {
  return "R|" + prestador + "|" + serie + "|" + semZeros(rps);
}
// No provider in this key: an NFS-e number is unique in the whole ledger, and the lookups compare
// the provider after finding the entry.
std::string chaveNfse(const std::string& numero) { return "N|" + semZeros(numero); }
std::string chaveLote(const std::string& prestador, const std::string& lote) {
  return "L|" + prestador + "|" + semZeros(lote);
}

// Drops the namespace prefix, whatever the sender chose: "ds:X509Certificate" and
// "X509Certificate" both give "X509Certificate".
std::string nomeLocal(std::string_view n) {
  const std::size_t c = n.find(':');
  return std::string(c == std::string_view::npos ? n : n.substr(c + 1));
}

// Depth first, in document order: a child is tested, then everything inside it, then its next
// sibling. The element passed in is not tested itself, which is why `campos` compares its name
// first.
pd::XmlElement primeiroDescendente(const pd::XmlElement& e, std::string_view nome) {
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
    if (nomeLocal(c.name()) == nome) return c;
    if (pd::XmlElement d = primeiroDescendente(c, nome)) return d;
  }
  return {};
}

// The counter keeps the services of one process apart, and the removal clears whatever a folder of
// that name held, so a service given no state folder starts with an empty ledger.
std::filesystem::path pastaNova() {
  static std::atomic<int> seq{0};
  const std::filesystem::path p = testkit::pastaDoProcesso() / "municipal" / ("servico-" + std::to_string(seq++));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace

// The required field and the certificate of another company are not set here, so they keep the
// kit's defaults.
CodigosFamilia codigosAbrasf() {
  CodigosFamilia c;
  c.rpsRepetido = kRpsJaInformado;
  c.loteRepetido = kLoteJaInformado;
  c.naoEncontrada = "E92";
  c.nfseDesconhecida = "E78";
  c.jaCancelada = "E79";
  c.foraDoSchema = kForaDoSchema;
  return c;
}

CodigosFamilia codigosDeTresDigitos() {
  CodigosFamilia c;
  // Drops the leading letter of each default, "L801" becoming "801". A code added to
  // CodigosFamilia must be added to this list too, or it keeps its letter.
  for (std::string* x : {&c.rpsRepetido, &c.loteRepetido, &c.naoEncontrada, &c.nfseDesconhecida, &c.jaCancelada,
                         &c.foraDoSchema, &c.campoObrigatorio, &c.certificadoDeOutro})
    x->erase(0, 1);
  return c;
}

LivroMunicipal::LivroMunicipal(std::filesystem::path arquivo, std::int64_t primeiraNfse)
    : ledger_(std::move(arquivo)), primeira_(primeiraNfse) {}

// An RPS's entry: cnpj the provider, document the series and RPS number ("serie|rps"),
// nProt the NFS-e number, digVal its verification code, protXml the protocol, when the
// date, events[0] the family's answer; cStat 100 issued, 101 cancelled. An NFS-e's
// entry names its RPS's key in document; a batch's is held with cStat 1.
NotaEmitida LivroMunicipal::nota(const kit::Held& h) const {
  NotaEmitida n;
  n.prestador = h.cnpj;
  const std::size_t barra = h.document.find('|');
  // Without a bar the whole text is the series and the RPS stays empty.
  n.serie = h.document.substr(0, barra);
  n.rps = barra == std::string::npos ? std::string() : h.document.substr(barra + 1);
  n.numero = h.nProt;
  n.codigoVerificacao = h.digVal;
  n.protocolo = h.protXml;
  n.data = h.when;
  n.documento = h.events.empty() ? std::string() : h.events.front();
  n.cancelada = h.cStat == 101;
  return n;
}

bool LivroMunicipal::loteTomado(const std::string& prestador, const std::string& lote) const {
  return ledger_.find(chaveLote(prestador, lote)) != nullptr;
}

void LivroMunicipal::tomarLote(const std::string& prestador, const std::string& lote) {
  kit::Held& h = ledger_.hold(chaveLote(prestador, lote));
  h.cnpj = prestador;
  h.cStat = 1;
  ledger_.save();
}

std::optional<NotaEmitida> LivroMunicipal::doRps(const std::string& prestador, const std::string& serie,
                                                 const std::string& rps) const {
  const kit::Held* h = ledger_.find(chaveRps(prestador, serie, rps));
  if (!h) return std::nullopt;
  return nota(*h);
}

std::optional<NotaEmitida> LivroMunicipal::daNfse(const std::string& prestador, const std::string& numero) const {
  // Two steps: the number's entry gives the key of the RPS's entry, and that one holds the data.
  // Another provider's NFS-e is reported like one that does not exist.
  const kit::Held* n = ledger_.find(chaveNfse(numero));
  const kit::Held* h = n ? ledger_.find(n->document) : nullptr;
  if (!h || (!prestador.empty() && h->cnpj != prestador)) return std::nullopt;
  return nota(*h);
}

std::vector<NotaEmitida> LivroMunicipal::doProtocolo(const std::string& protocolo) const {
  std::vector<NotaEmitida> v;
  // Emissions made without a protocol hold an empty one, so an empty search would return all of
  // those.
  if (protocolo.empty()) return v;
  for (const auto& [k, h] : ledger_.all())
    if (k.rfind("R|", 0) == 0 && h.protXml == protocolo) v.push_back(nota(h));
  return v;
}

std::vector<NotaEmitida> LivroMunicipal::todas() const {
  std::vector<NotaEmitida> v;
  for (const auto& [k, h] : ledger_.all())
    if (k.rfind("R|", 0) == 0) v.push_back(nota(h));
  // Compared as numbers, since as text "10" would come before "9".
  std::sort(v.begin(), v.end(), [](const NotaEmitida& a, const NotaEmitida& b) {
    return kit::toInt(a.numero) < kit::toInt(b.numero);
  });
  return v;
}

std::string LivroMunicipal::novoProtocolo() {
  // Saved at once, before the protocol is handed out, so the advanced counter is in the file even
  // if nothing else is recorded.
  const std::string p = std::to_string(ledger_.next());
  ledger_.save();
  // Padded to 8 digits: "42" gives "00000042". The `min` keeps the unsigned subtraction from
  // wrapping when the number is longer than 8 digits, which then goes out whole.
  return std::string(8 - std::min<std::size_t>(8, p.size()), '0') + p;
}

NotaEmitida LivroMunicipal::emitir(const std::string& prestador, const std::string& serie, const std::string& rps,
                                   const std::string& protocolo, const std::string& data) {
  // An RPS already issued gets its first NFS-e back, even a cancelled one, and the protocol and
  // date passed now are ignored.
  if (const kit::Held* ja = rps.empty() ? nullptr : ledger_.find(chaveRps(prestador, serie, rps))) return nota(*ja);
  // The NFS-e numbers run on their own; the ledger's counter gives the protocols.
  std::int64_t emitidas = 0;
  // One "N|" entry exists per NFS-e issued, and a cancellation leaves it in place, so a cancelled
  // number is not given again. With a first number of 100 and three issued, the next is 103.
  for (const auto& [k, h] : ledger_.all()) emitidas += k.rfind("N|", 0) == 0 ? 1 : 0;
  const std::int64_t numero = primeira_ + emitidas;
  // A family whose message names no RPS: each emission is an RPS of its own.
  const std::string chave = chaveRps(prestador, serie, rps.empty() ? "#" + std::to_string(numero) : rps);
  kit::Held& h = ledger_.hold(chave);
  h.cnpj = prestador;
  // Keeps the RPS as it was sent while the key drops its leading zeros: after "007" is issued, a
  // query for "7" finds it and reports "007".
  h.document = serie + "|" + rps;
  h.nProt = std::to_string(numero);
  // Derived from the number alone, so it is the same on every run: number 1 gives "CV7919", number
  // 200 gives "CV583797" (1583800 less 1000003).
  h.digVal = "CV" + std::to_string(numero * 7919 % 1000003);
  h.protXml = protocolo;
  h.when = data.empty() ? kit::nowText().substr(0, 19) : data;
  h.cStat = 100;
  // This entry holds only the way back to the RPS's entry; `daNfse`, `guardarDocumento` and
  // `cancelar` depend on it. It needs `h.nProt`, so it comes after that is set.
  ledger_.hold(chaveNfse(h.nProt)).document = chave;
  ledger_.save();
  return nota(*ledger_.find(chave));
}

void LivroMunicipal::guardarDocumento(const std::string& numero, const std::string& documento) {
  const kit::Held* n = ledger_.find(chaveNfse(numero));
  kit::Held* h = n ? ledger_.find(n->document) : nullptr;
  // An unknown number is ignored silently; the caller gets no sign of it.
  if (!h) return;
  // Replaces the list instead of adding to it, because `nota` reads the first element: the last
  // answer kept is the one returned.
  h->events.assign(1, documento);
  ledger_.save();
}

LivroMunicipal::Cancelamento LivroMunicipal::cancelar(const std::string& prestador, const std::string& numero) {
  const kit::Held* n = ledger_.find(chaveNfse(numero));
  kit::Held* h = n ? ledger_.find(n->document) : nullptr;
  // The provider is compared before the state, so another provider's cancelled NFS-e answers
  // Desconhecida, not JaCancelada. An empty provider skips the comparison.
  if (!h || (!prestador.empty() && h->cnpj != prestador)) return Cancelamento::Desconhecida;
  if (h->cStat == 101) return Cancelamento::JaCancelada;
  h->cStat = 101;
  ledger_.save();
  return Cancelamento::Feito;
}

std::string rpsDaMensagem(std::string_view mensagem) {
  // The standard promises equal hashes for equal texts only within one run of the program, so
  // these values are not to be written into a test as constants.
  return "M" + std::to_string(std::hash<std::string_view>{}(mensagem));
}

std::string derDoAssinante(const pd::XmlElement& elemento) {
  // A null element is accepted and gives an empty result, as does a certificate text that does not
  // decode.
  const pd::XmlElement c = elemento ? primeiroDescendente(elemento, "X509Certificate") : pd::XmlElement();
  if (!c) return {};
  try {
    return pd::base64Decode(core::trimControl(c.text()));
  } catch (const std::exception&) {
    return {};
  }
}

// `livro_` is built from `estado_`, which works because the class declares `estado_` first:
// members are initialised in the order of declaration, not of this list.
JuizMunicipal::JuizMunicipal(CodigosFamilia codigos, std::filesystem::path estado, std::int64_t primeiraNfse)
    : codigos_(std::move(codigos)),
      estado_(estado.empty() ? pastaNova() : std::move(estado)),
      livro_(estado_ / "livro.txt", primeiraNfse) {}

Recusa JuizMunicipal::schema(const std::filesystem::path& xsd, std::string_view xml) const {
  const std::string porque = foraDoSchema(xsd, xml);
  if (porque.empty()) return {};
  // Skips the 8 characters of "schema: " that foraDoSchema put before the reason.
  return {codigos_.foraDoSchema, "Arquivo em desacordo com o XML Schema: " + porque.substr(8)};
}

Recusa JuizMunicipal::campos(const pd::XmlElement& elemento, const std::vector<std::string>& nomes) const {
  // The first name missing decides the refusal, so the order of `nomes` shows in the answer. With
  // a null element that is simply the first name.
  for (const std::string& n : nomes) {
    const pd::XmlElement c = elemento ? (nomeLocal(elemento.name()) == n ? elemento : primeiroDescendente(elemento, n))
                                      : pd::XmlElement();
    if (const Recusa r = campo(c && !core::trimControl(c.text()).empty(), n)) return r;
  }
  return {};
}

Recusa JuizMunicipal::campo(bool presente, const std::string& nome) const {
  if (presente) return {};
  return {codigos_.campoObrigatorio, "Campo " + nome + " não informado."};
}

Recusa JuizMunicipal::certificados(const std::string& documentoPrestador, const std::string& derAssinante,
                                   const std::string& derTls) const {
  const std::string prestador = kit::digits(documentoPrestador);
  // A request naming the provider by its municipal registration alone is not judged so.
  if (prestador.size() != 14 && prestador.size() != 11) return {};
  // The signer is judged before the connection, so when both certificates belong to someone else
  // the refusal speaks of the signature.
  for (const auto& [der, qual] : {std::pair{derAssinante, "da assinatura"}, std::pair{derTls, "da conexão"}}) {
    if (der.empty()) continue;
    const std::string doc = documentoDoCertificado(der);
    // A CNPJ is compared by its first 8 digits, so a branch may use the head office's certificate:
    // 12345678000195 and 12345678000276 match. The certificate must then name a CNPJ too, and a
    // CPF has to be equal in full. A certificate naming neither is refused as "sem CNPJ".
    const bool dele = prestador.size() == 14 ? doc.size() == 14 && doc.compare(0, 8, prestador, 0, 8) == 0
                                             : doc == prestador;
    if (!dele)
      return {codigos_.certificadoDeOutro, std::string("O certificado ") + qual + " (" + (doc.empty() ? "sem CNPJ" : doc) +
                                               ") não é do prestador " + prestador + "."};
  }
  return {};
}

Recusa JuizMunicipal::envio(const std::string& prestador, const std::string& lote,
                            const std::vector<std::pair<std::string, std::string>>& rps) const {
  // The batch is judged before its RPS, so a batch resent whole is refused for its number. An
  // empty batch number, for a message that carries none, skips this.
  if (!lote.empty() && livro_.loteTomado(prestador, lote))
    return {codigos_.loteRepetido, "O número do lote " + lote + " já foi utilizado por este prestador."};
  // The RPS seen so far in this message: the ledger can't show a repetition inside it, as nothing
  // is recorded yet. "7" and "007" of the same series count as the same RPS.
  std::set<std::pair<std::string, std::string>> neste;
  for (const auto& [serie, numero] : rps)
    if (livro_.doRps(prestador, serie, numero) || !neste.emplace(serie, semZeros(numero)).second)
      return {codigos_.rpsRepetido, "RPS já informado: série " + serie + ", número " + numero + "."};
  return {};
}

Recusa JuizMunicipal::naoEncontrada(const std::string& oque) const {
  return {codigos_.naoEncontrada, oque + " não encontrado."};
}

Recusa JuizMunicipal::nfseDesconhecida(const std::string& numero) const {
  return {codigos_.nfseDesconhecida, "NFS-e " + numero + " não encontrada para este prestador."};
}

Recusa JuizMunicipal::cancelar(const std::string& prestador, const std::string& numero) {
  // The ledger is changed by this call itself; only Feito has written anything, and it gives the
  // empty refusal.
  switch (livro_.cancelar(prestador, numero)) {
    case LivroMunicipal::Cancelamento::Feito: return {};
    case LivroMunicipal::Cancelamento::Desconhecida: return nfseDesconhecida(numero);
    case LivroMunicipal::Cancelamento::JaCancelada:
      return {codigos_.jaCancelada, "NFS-e " + numero + " já está cancelada."};
  }
  return {};
}

Reenvio reenviar(const std::string& origem, const nettest::ReceivedRequest& original, const std::string& corpo,
                 const std::filesystem::path& pkcs12, const std::string& senha) {
  platform::net::HttpSettings s;
  s.timeout = std::chrono::milliseconds(20000);
  s.tls.caFile = nettest::pki().caCert;
  s.tls.pkcs12File = pkcs12;
  s.tls.pkcs12Password = senha;
  platform::net::HttpClient cliente(s);
  platform::net::HttpRequest r;
  r.method = original.method;
  // The original target already begins with the path, so `origem` is just scheme, host and port.
  r.url = origem + original.target;
  for (const auto& [nome, valor] : original.headers) {
    // Lowered because header names ignore case. The length and transfer encoding describe the old
    // body, and the host and connection belong to the old exchange; copied along, they could
    // contradict the new request. What remains, such as the content type or SOAP action, is sent
    // as it was.
    const std::string n = core::lowerAscii(nome);
    if (n != "content-length" && n != "host" && n != "connection" && n != "transfer-encoding" && n != "user-agent")
      r.headers.emplace_back(nome, valor);
  }
  r.body = corpo;
  const platform::net::HttpResponse resposta = cliente.send(r);
  return {resposta.status, resposta.body};
}

std::string documentoDoCertificado(const std::string& der) {
  if (der.empty()) return {};
  // d2i_X509 moves the pointer it is given past what it read, hence a separate pointer. The object
  // it returns belongs to this function until X509_free.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  X509* x = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
  if (!x) return {};
  std::string documento;
  try {
    // An exception is swallowed here so that the common name is still tried and the certificate is
    // still freed below.
    documento = pd::summarizeCertificate(x).cnpj;
  } catch (const std::exception&) {
  }
  if (documento.empty()) {
    // An e-CPF: "NAME:CPF" in the common name.
    char cn[256] = {};
    if (X509_NAME_get_text_by_NID(X509_get_subject_name(x), NID_commonName, cn, sizeof cn) > 0) {
      const std::string nome = cn;
      // The last colon counts, since the name before it may contain others. Without a colon there
      // are no digits, and anything but 11 of them leaves the result empty.
      const std::size_t c = nome.rfind(':');
      std::string d;
      for (char ch : c == std::string::npos ? std::string() : nome.substr(c + 1))
        if (ch >= '0' && ch <= '9') d += ch;
      if (d.size() == 11) documento = d;
    }
  }
  X509_free(x);
  return documento;
}

bool conferirRsaSha1(std::string_view texto, std::string_view assinatura, std::string_view certificadoDer,
                     std::string* porque) {
  std::string motivo;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(certificadoDer.data());
  X509* x = certificadoDer.empty() ? nullptr : d2i_X509(nullptr, &p, static_cast<long>(certificadoDer.size()));
  // Borrowed from the certificate, so it is not freed on its own and `x` must outlive the
  // verification.
  EVP_PKEY* chave = x ? X509_get0_pubkey(x) : nullptr;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  bool ok = false;
  if (!x) {
    motivo = "certificado ilegível";
  } else if (!chave || EVP_PKEY_base_id(chave) != EVP_PKEY_RSA) {
    // Refused before verifying, because a key of another type would select another signature
    // algorithm. For RSA, the context's default padding is PKCS#1 v1.5.
    motivo = "o certificado não tem chave RSA";
  } else if (!ctx || EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, chave) != 1 ||
             EVP_DigestVerifyUpdate(ctx, texto.data(), texto.size()) != 1) {
    motivo = "falha ao preparar a verificação";
  } else {
    // Compared with 1, not tested as a boolean: OpenSSL may return a negative value for an error,
    // which would otherwise count as true.
    ok = EVP_DigestVerifyFinal(ctx, reinterpret_cast<const unsigned char*>(assinatura.data()), assinatura.size()) == 1;
    if (!ok) motivo = "Verification failure";
  }
  // A failed parse or verification leaves entries in the thread's OpenSSL error queue; a later
  // call on this thread could take them for its own.
  ERR_clear_error();
  // Reached on every path; both free functions accept null, so the earlier failures need no exits
  // of their own.
  EVP_MD_CTX_free(ctx);
  X509_free(x);
  if (porque) *porque = ok ? "Verified OK" : motivo;
  return ok;
}

namespace {

// A signing certificate of the authorities' subject as a PKCS#12 file: issued by the test
// servers' CA, or self-signed.
std::filesystem::path fazerCertificadoDaAutoridade(bool daCadeia) {
  const nettest::Pki& pki = nettest::pki();
  const std::string nome = daCadeia ? "autoridade" : "impostora";
  // A set already marked as made is used as it is, without running openssl; one without a folder
  // is made beside the test servers' own certificates.
  const ConjuntoDeCertificados conjunto = conjuntoDeCertificados(nome);
  const std::filesystem::path pasta = conjunto.pasta.empty() ? pki.dir / nome : conjunto.pasta;
  if (conjunto.feito) return pasta / (nome + ".p12");
  std::filesystem::create_directories(pasta);
  const std::string cnf = (pasta / "assinatura.cnf").string();
  // The temporary stream closes at the end of the statement, so the file is complete before
  // openssl reads it. The name in the [dn] section is only there because the request command wants
  // one; `-subj` replaces it.
  std::ofstream(cnf) << "[req]\ndistinguished_name = dn\nprompt = no\n[dn]\nCN = unused\n[assinatura]\n"
                        "basicConstraints = CA:FALSE\nkeyUsage = critical, digitalSignature, nonRepudiation\n";
  const std::string chave = (pasta / "chave.key").string(), pedido = (pasta / "pedido.csr").string(),
                    cert = (pasta / "certificado.pem").string(), p12 = (pasta / (nome + ".p12")).string();
  const std::string sujeito = "/CN=AUTORIDADE FISCAL TESTE:00394460000141";
  std::vector<std::vector<std::string>> passos;
  if (daCadeia) {
    passos.push_back({"openssl", "req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", chave, "-out", pedido,
                      "-subj", sujeito, "-config", cnf});
    // The extensions are passed here by `-extfile` because signing a request doesn't by default
    // copy any from it. The key and request of the step before must already exist.
    passos.push_back({"openssl", "x509", "-req", "-in", pedido, "-CA", pki.caCert.string(), "-CAkey",
                      pki.caKey.string(), "-set_serial", "77", "-days", "2", "-out", cert, "-extfile", cnf,
                      "-extensions", "assinatura"});
  } else {
    // One step makes the key and a certificate signed with that same key, so the test CA does not
    // vouch for it although the subject is identical.
    passos.push_back({"openssl", "req", "-x509", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", chave, "-out",
                      cert, "-days", "2", "-subj", sujeito, "-config", cnf, "-extensions", "assinatura"});
  }
  passos.push_back({"openssl", "pkcs12", "-export", "-in", cert, "-inkey", chave, "-passout",
                    std::string("pass:") + kSenhaDaAutoridade, "-out", p12});
  // Each step reads files written by the one before, so the first failure stops the rest and is
  // thrown with the program's output.
  for (const auto& passo : passos) {
    std::string saida;
    if (!nettest::runProgram(passo, &saida)) throw std::runtime_error("certificado da autoridade: " + saida);
  }
  return p12;
}

}  // namespace

std::filesystem::path certificadoDaAutoridade() {
  // Made on the first call; the language lets one thread run the initialiser while others wait. If
  // it throws, the next call tries again.
  static const std::filesystem::path arquivo = fazerCertificadoDaAutoridade(true);
  return arquivo;
}

std::filesystem::path certificadoForaDaCadeia() {
  static const std::filesystem::path arquivo = fazerCertificadoDaAutoridade(false);
  return arquivo;
}

void conferirForjados(const std::string& origem, const nettest::ReceivedRequest& original,
                      const std::vector<Forjado>& casos, const std::filesystem::path& pkcs12, const std::string& senha) {
  for (const Forjado& k : casos) {
    const Reenvio r = reenviar(origem, original, k.corpo, pkcs12, senha);
    // EXPECT rather than ASSERT, so one failing case does not keep the rest of the table from
    // running. The case's name and the answer are printed, as the line alone would not tell which
    // one failed.
    EXPECT_EQ(r.status, k.status) << k.caso << ": " << r.corpo;
    EXPECT_NE(r.corpo.find(k.texto), std::string::npos) << k.caso << ": " << r.corpo;
  }
}

std::vector<Forjado> ilegiveis(long status, const std::string& vazio, const std::string& ilegivel) {
  // The second body opens two elements and closes neither, so it is not well formed.
  return {{"corpo vazio", "", status, vazio}, {"corpo que não é XML", "<Envelope><Body>", status, ilegivel}};
}

std::string trocar(std::string texto, std::string_view de, std::string_view para) {
  // An empty text is found at every position, so the loop below would never end.
  if (de.empty()) return texto;
  // The search goes on after the text just put in, so a replacement containing `de` is not
  // replaced again: "a" to "aa" turns "aba" into "aabaa".
  for (std::size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
    texto.replace(p, de.size(), para);
  return texto;
}

}  // namespace orvane::testkit::municipal
