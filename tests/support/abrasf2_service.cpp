/*
 * Plays the municipal NFS-e service for tests on a local TLS server. A request goes from atender
 * to processar, where conferir unwraps and checks it by the configured family's rules, responder
 * builds the ABRASF answer from the message itself, and the family's envelope is put around it.
 * Issued notes live in the ledger inside juiz_, so later queries, cancellations and substitutions
 * answer from what earlier sends left there. The refusals, received messages, canned answer and
 * pending refusal are shared under mutex_, which responder expects its caller to hold. The schema
 * files must be on disk before a message is checked against them.
 */
#include "tests/support/abrasf2_service.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <atomic>
#include <fstream>
#include <regex>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/xmlsec_verificar.h"

namespace orvane::testkit {

namespace pd = orvane::platform::dfe;

namespace {

// Cuts a qualified name at its first colon, so "nfse:Rps" and "Rps" both give "Rps". The checks
// compare local names this way because senders pick their own prefixes; where the namespace
// matters it is compared apart, through namespaceUri().
std::string a2sLocal(std::string_view n) {
  std::size_t c = n.find(':');
  return std::string(c == std::string_view::npos ? n : n.substr(c + 1));
}

// Walks the subtree depth first and appends matches in document order, going on inside a match
// too, so an Rps nested in an Rps is listed after its outer one. The starting element itself is
// not tested. Nothing clears `out`: two calls with different names collect into one list, which
// the callers use for "Rps" and "rps".
void a2sTodos(pd::XmlElement e, std::string_view nome, std::vector<pd::XmlElement>& out) {
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
    if (a2sLocal(c.name()) == nome) out.push_back(c);
    a2sTodos(c, nome, out);
  }
}

// Takes the first descendant of that name in document order, at whatever depth. An absent element
// and an empty one both give an empty string, so callers can only test for "has a value". On a
// wide element the first match may belong to a nested party, which is why callers narrow to a
// group before asking for a Cnpj or a Numero.
std::string a2sTexto(pd::XmlElement e, std::string_view nome) {
  std::vector<pd::XmlElement> v;
  a2sTodos(e, nome, v);
  return v.empty() ? std::string() : v.front().text();
}

// The declaration of an RPS: its child, or inside Tecnos's "tcDeclaracaoPrestacaoServico".
pd::XmlElement a2sDeclaracao(pd::XmlElement rps) {
  // The plain form is tried first and the wrapped one after it. A null element comes back when
  // neither is there, and callers use that to tell a real RPS from the identification element,
  // also named Rps, that sits inside the declaration.
  pd::XmlElement d = rps.child("InfDeclaracaoPrestacaoServico");
  if (d) return d;
  pd::XmlElement t = rps.child("tcDeclaracaoPrestacaoServico");
  return t ? t.child("InfDeclaracaoPrestacaoServico") : pd::XmlElement();
}

// The provider a group names: its CNPJ, CPF or municipal registration.
std::string a2sPrestador(pd::XmlElement e) {
  // The order is a preference: a party with both a CNPJ and a municipal registration is known by
  // its CNPJ. The value becomes the ledger's provider key, so a send and a later query find the
  // same notes only if both lead to the same kind of identifier.
  for (const char* c : {"Cnpj", "Cpf", "InscricaoMunicipal"})
    if (std::string v = a2sTexto(e, c); !v.empty()) return v;
  return {};
}

// Escapes for element text only: quotes are left alone, so the result is not fit for an attribute
// value. Working one character at a time keeps the ampersands it writes from being escaped again:
// "a<b&c" gives "a&lt;b&amp;c". Applied to a whole document, it is how the escaped answer forms
// carry XML inside XML.
std::string a2sEscapar(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else if (c == '&') r += "&amp;";
    else r += c;
  }
  return r;
}

// The layout's namespace, given to the answer documents and to the messages that conferir has to
// rebuild from a bare content.
const char* const kNs = "http://www.abrasf.org.br/nfse.xsd";

// The content type of an answer in the table families, which must match the envelope version
// responderTabela writes.
std::string t_soapTipo(bool soap12) { return soap12 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8"; }

// One refusal in the layout's form. Only the text is escaped; the code goes in as it is, so it
// must hold no markup. responderTabela and the AEG answer look for these exact tags, side by side
// and without spaces, so a change in their spelling or order has to be made there as well.
std::string mensagem(const std::string& codigo, const std::string& texto) {
  return "<ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + a2sEscapar(texto) +
         "</Mensagem></MensagemRetorno></ListaMensagemRetorno>";
}

// The layout's message root of that name in any letter case; empty when none.
std::string a2sRaizDoLeiaute(const std::string& nome) {
  // The layout's own spelling of each message root, against which a name is compared with letter
  // case set aside: "enviarloterpsenvio" gives back "EnviarLoteRpsEnvio". An empty result tells
  // the caller that the root is none of these.
  static const char* const kRaizes[] = {"EnviarLoteRpsEnvio",         "EnviarLoteRpsSincronoEnvio",
                                        "GerarNfseEnvio",             "ConsultarLoteRpsEnvio",
                                        "ConsultarNfseRpsEnvio",      "ConsultarNfseFaixaEnvio",
                                        "ConsultarNfseServicoPrestadoEnvio", "ConsultarNfseServicoTomadoEnvio",
                                        "CancelarNfseEnvio",          "SubstituirNfseEnvio",
                                        "ConsultarUrlNfseEnvio"};
  // Works on a copy and casts through unsigned char, because std::tolower is undefined for
  // negative values, which a plain char can hold for accented letters.
  auto baixo = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  for (const char* r : kRaizes)
    if (baixo(r) == baixo(nome)) return r;
  return {};
}
// The name with only its first letter in capitals.
std::string a2sCapitalizada(std::string t) {
  // Turns "EnviarLoteRpsEnvio" into "Enviarloterpsenvio", the spelling that conferirTabela demands
  // of the families with raizesCapitalizadas. An empty name passes through unchanged since the
  // loop does not run.
  for (std::size_t i = 0; i < t.size(); ++i)
    t[i] = static_cast<char>(i == 0 ? std::toupper(static_cast<unsigned char>(t[i]))
                                    : std::tolower(static_cast<unsigned char>(t[i])));
  return t;
}

// The names the family's services give an operation's request: the operation and its
// ABRASF answer element.
struct Operacao {
  const char* acao;
  const char* resposta;
};
// Serves two ends: conferir refuses an operation that is not listed here, and processar and
// responderTabela take the name of the answer's root from it. The names are the ones the code uses
// internally; a family that calls an operation otherwise is translated to these first.
const Operacao kOperacoes[] = {
    {"RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {"RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"},
    {"GerarNfse", "GerarNfseResposta"},
    {"ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {"ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {"ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"},
    {"ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"},
    {"ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"},
    {"CancelarNfse", "CancelarNfseResposta"},
    {"SubstituirNfse", "SubstituirNfseResposta"},
    {"ConsultarUrlNfse", "ConsultarUrlNfseResposta"},
};

}  // namespace

// The ledger's folder is read from config_ and not from the parameter, which has already been
// moved from. Members are initialised in the order the class declares them, so config_ has to stay
// declared ahead of juiz_.
Abrasf2Service::Abrasf2Service(Abrasf2ServiceConfig config)
    : config_(std::move(config)), juiz_(municipal::codigosAbrasf(), config_.estado) {
  // The test certificates come from the shared test PKI, whose CA is also what caDoServidor()
  // hands to clients so that they can verify this server.
  const nettest::Pki& pki = nettest::pki();
  nettest::ServerTls tls;
  tls.certFile = pki.serverCert;
  tls.keyFile = pki.serverKey;
  // A CA set here without the optional flag makes the client certificate a condition of the
  // connection; an empty one leads to the softer case below.
  tls.clientCaFile = config_.clientCa;
  // Without a required one, the client certificate of the signers' CA is asked for and
  // judged when it comes.
  if (tls.clientCaFile.empty() && !config_.signerCa.empty()) {
    // The handshake then succeeds with or without a client certificate. One that does come reaches
    // processar as r.clientCertificate and is judged against the provider the message names, which
    // gives a layout refusal and not a failed connection.
    tls.clientCaFile = config_.signerCa;
    tls.clientCertOptional = true;
  }
  // Tecnos checks every message whole against its own package.
  if (config_.tabela.tecnos) escreverSchemasTecnos(config_.schemaRps.parent_path() / "tecnos");
  // Created last, because its handler uses the configuration, the judge and the schema files,
  // which must be in place before a first request can arrive. The handler captures this, so the
  // object must stay where it is while the server runs.
  server_ = std::make_unique<nettest::LocalServer>([this](const nettest::ReceivedRequest& r) { return atender(r); },
                                                   tls);
}

// Defined here, where local_server.h is included, so that the owned server can be destroyed as a
// complete type.
Abrasf2Service::~Abrasf2Service() = default;

std::string Abrasf2Service::url(const std::string& path) const { return server_->url(path); }
std::filesystem::path Abrasf2Service::caDoServidor() { return nettest::pki().caCert; }
std::vector<nettest::ReceivedRequest> Abrasf2Service::pedidos() const { return server_->requests(); }
// Returns a copy made under the lock, so a test can read it while requests are still being served.
// It holds the unwrapped messages that passed conferir or failed only on the schema; those
// answered with a 400 or a SOAP fault are not in it.
std::vector<std::string> Abrasf2Service::mensagens() const {
  std::lock_guard<std::mutex> l(mutex_);
  return mensagens_;
}
// A copy of the reasons for refusal, oldest first. A test that expects a clean exchange can
// compare it with an empty list and see the reason when it is not.
std::vector<std::string> Abrasf2Service::recusas() const {
  std::lock_guard<std::mutex> l(mutex_);
  return recusas_;
}
// Arms one whole HTTP body, sent as text/xml with status 200 and without the family's envelope.
// The request is still checked: one refused with a 400 leaves the canned body waiting for the
// next. When it is used, responder is skipped, so the request issues, cancels and books nothing.
void Abrasf2Service::proximaResposta(std::string corpo) {
  std::lock_guard<std::mutex> l(mutex_);
  proximaResposta_ = std::move(corpo);
  temProximaResposta_ = true;
}

// Used by the table families only, on the ABRASF answer before it is put into the envelope. The
// function stays armed while it returns its input unchanged and is dropped after the first answer
// it alters, so it can wait for the one answer that holds the text it damages.
void Abrasf2Service::danificarResposta(std::function<std::string(const std::string&)> dano) {
  std::lock_guard<std::mutex> l(mutex_);
  dano_ = std::move(dano);
}

// A family of the table: its envelope, request element, action and body form.
std::string Abrasf2Service::conferirTabela(const nettest::ReceivedRequest& r, std::string& operacao, std::string& msg) {
  // Goes from the outside in: transport headers, address, envelope, SOAP header, operation, body
  // form, then the message. The first mismatch is returned as text and an empty string means
  // accepted. `operacao` and `msg` are filled on the way, so after a refusal they may already hold
  // values and the returned reason is what counts.
  const TabelaAbrasf2& t = config_.tabela;
  const std::string tipo = r.header("Content-Type").value_or("");
  std::string a;
  if (t.soap12) {
    if (tipo.rfind("application/soap+xml", 0) != 0) return "content type " + tipo;
    // SOAP 1.2 moves the action into the content type. The 8 skipped below are the characters of
    // action=" and the closing quote ends the value, so a type ending in action="urn:x" gives
    // urn:x.
    const std::size_t p = tipo.find("action=\"");
    if (p == std::string::npos) return "sem action no content type";
    a = tipo.substr(p + 8, tipo.find('"', p + 8) - p - 8);
    if (r.header("SOAPAction")) return "SOAPAction em SOAP 1.2";
  } else {
    if (tipo.rfind("text/xml", 0) != 0) return "content type " + tipo;
    auto acao = r.header("SOAPAction");
    // A missing header is treated as an empty action and is judged further down, where the action
    // must equal the operation's own. The quotes are optional: "urn:x" with or without them gives
    // the same value, and the size test keeps a lone quote from being cut twice.
    a = acao.value_or("");
    if (a.size() >= 2 && a.front() == '"' && a.back() == '"') a = a.substr(1, a.size() - 2);
  }
  if (!t.consulta.empty()) {
    // The query part is compared as a whole, so an extra parameter or another order is a refusal.
    // A family with no query configured must be called without a question mark at all.
    const std::size_t q = r.target.find('?');
    if (q == std::string::npos || r.target.substr(q + 1) != t.consulta) return "endereço " + r.target;
  } else if (r.target.find('?') != std::string::npos) {
    return "consulta no endereço " + r.target;
  }
  // Compared whole, scheme included. The header is only looked at when the family has one
  // configured, so one sent to the other families passes unnoticed here.
  if (!t.autorizacao.empty() && r.header("Authorization").value_or("") != t.autorizacao)
    return "Authorization \"" + r.header("Authorization").value_or("") + "\"";
  pd::XmlDocument d;
  try {
    // The parser reports unreadable input by throwing; it is turned into a reason here so that the
    // request ends as a recorded refusal and not as an exception in the server's handler.
    d = pd::XmlDocument::parseUntrusted(r.body);
  } catch (const std::exception& e) {
    return std::string("envelope ilegível: ") + e.what();
  }
  // The envelope's namespace is tied to the SOAP version already established by the content type,
  // so a 1.2 content type around a 1.1 envelope is refused.
  const std::string soapNs = t.soap12 ? "http://www.w3.org/2003/05/soap-envelope" : "http://schemas.xmlsoap.org/soap/envelope/";
  if (a2sLocal(d.root().name()) != "Envelope" || d.root().namespaceUri() != soapNs) return "envelope " + d.root().namespaceUri();
  // The envelope's own declarations, in the family's order.
  {
    // Works on the raw text of the opening tag, because the order in which declarations were
    // written is lost once the document is parsed. Each expected text is searched from the start
    // of the tag and its position must not lie before the previous one: found at 10, 60 and 40,
    // the third is refused.
    const std::size_t ini = r.body.find("Envelope");
    const std::string abre = r.body.substr(ini, r.body.find('>', ini) - ini);
    std::size_t depois = 0;
    for (const std::string& ns : t.nsEnvelope) {
      const std::size_t p = abre.find(ns);
      if (p == std::string::npos || p < depois) return "declaração " + ns + " no envelope";
      depois = p;
    }
  }
  // Both are found by local name whatever their prefix. The SOAP header is optional here and is
  // only missed by the families that need one below.
  pd::XmlElement body, cabecalhoSoap;
  for (pd::XmlElement c = d.root().firstChild(); c; c = c.nextSibling()) {
    if (a2sLocal(c.name()) == "Body") body = c;
    if (a2sLocal(c.name()) == "Header") cabecalhoSoap = c;
  }
  if (t.wsSecurity) {
    const char* const secext = "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
    const char* const texto =
        "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordText";
    // Read by position: the header's first child must be Security, and its first child the
    // UsernameToken. A null element is carried along when a level is missing, so one condition can
    // report the whole group as absent.
    pd::XmlElement seg = cabecalhoSoap ? cabecalhoSoap.firstChild() : pd::XmlElement();
    pd::XmlElement token = seg ? seg.firstChild() : pd::XmlElement();
    if (!seg || a2sLocal(seg.name()) != "Security" || seg.namespaceUri() != secext || !token ||
        a2sLocal(token.name()) != "UsernameToken")
      return "sem WS-Security";
    // Username comes first and Password right after it, the latter typed as plain text. The order
    // is part of what is checked: the same two elements swapped are refused.
    pd::XmlElement u = token.firstChild();
    pd::XmlElement s = u ? u.nextSibling() : pd::XmlElement();
    if (!u || !s || a2sLocal(u.name()) != "Username" || a2sLocal(s.name()) != "Password" || s.attribute("Type") != texto)
      return "UsernameToken";
    // The user is quoted in the refusal and the password is not, so recusas() shows which
    // credentials arrived without revealing the secret.
    if (u.text() != t.usuario || s.text() != t.senha) return "UsernameToken \"" + u.text() + "\"";
    // Families with this setting send the fuller token, where Nonce and Created follow the
    // password in that order.
    if (!t.tokenCriadoCom.empty()) {
      pd::XmlElement n = s.nextSibling();
      pd::XmlElement c = n ? n.nextSibling() : pd::XmlElement();
      if (!n || !c || a2sLocal(n.name()) != "Nonce" || a2sLocal(c.name()) != "Created" ||
          n.attribute("EncodingType") !=
              "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-soap-message-security-1.0#Base64Binary")
        return "sem Nonce e Created";
      // The nonce is a decimal number written in Base64. Its length is tested before std::stol, so
      // the conversion works on eight digits at most and cannot overflow; the digits test keeps it
      // from throwing on text. By this check 99999998 is the largest number accepted.
      const std::string numero = pd::base64Decode(n.text());
      if (numero.empty() || numero.size() > 8 || numero.find_first_not_of("0123456789") != std::string::npos ||
          std::stol(numero) > 99999998)
        return "Nonce " + numero;
      // A test for "ends with": Created must close with the configured text. The length is
      // compared first because the subtraction is unsigned and would wrap round for a shorter
      // value.
      const std::string criado = c.text();
      if (criado.size() < t.tokenCriadoCom.size() ||
          criado.compare(criado.size() - t.tokenCriadoCom.size(), std::string::npos, t.tokenCriadoCom) != 0)
        return "Created " + criado;
      // The token's Id has to be derived from its own content: SHA-1 over the nonce as written
      // (still in Base64), then Created, then the password, the digest in Base64 after a fixed
      // prefix. The client must therefore hash the very strings it sends; hashing the decoded
      // nonce gives another Id. The attribute is accepted with the wsu prefix or without.
      const std::string id = "UsernameToken-" + pd::base64Encode(pd::sha1(n.text() + criado + s.text()));
      if (token.attribute("wsu:Id") != id && token.attribute("Id") != id) return "Id do UsernameToken";
    }
  }
  if (!t.cabecalhoSoap.empty()) {
    // Compares the raw header text, so prefixes and spacing must match the configured text
    // exactly. The 7 skips "Header>", and the find must succeed at position 0, which makes it a
    // "starts with". The slice runs past the first closing tag by the length of the expected text,
    // as that tag may stand inside it.
    const std::size_t ini = r.body.find("Header>");
    const std::size_t fim = ini == std::string::npos ? ini : r.body.find("</", ini);
    if (fim == std::string::npos || r.body.substr(ini + 7, fim - ini - 7 + t.cabecalhoSoap.size()).find(t.cabecalhoSoap) != 0)
      return "cabeçalho SOAP";
  }
  // One request element and no more is expected in the body. From here on `pedido` stands for it,
  // and for its inner element once a wrapped operation is recognised.
  if (!body || !body.firstChild()) return "sem corpo SOAP";
  pd::XmlElement pedido = body.firstChild();
  if (pedido.nextSibling()) return "mais de um elemento no corpo";
  const OperacaoAbrasf2* op = nullptr;
  // The Direto form is exempt, because there the message itself is the request element and carries
  // the layout's namespace and not the service's.
  if (t.corpo != CorpoAbrasf2::Direto && !t.nsElemento.empty() && pedido.namespaceUri() != t.nsElemento)
    return "namespace " + pedido.namespaceUri() + " de " + a2sLocal(pedido.name());
  for (const OperacaoAbrasf2& o : t.operacoes) {
    if (!o.externo.empty() && a2sLocal(pedido.name()) == o.externo) {
      // With an outer element configured, the operation is known by the single element inside it,
      // which then replaces `pedido` for the later checks. A wrapper whose content does not fit
      // does not end the search: several operations may share one outer element, so the next entry
      // is tried.
      pd::XmlElement dentro = pedido.firstChild();
      if (dentro && a2sLocal(dentro.name()) == o.elemento && dentro.namespaceUri() == t.nsElemento && !dentro.nextSibling()) {
        op = &o;
        pedido = dentro;
        break;
      }
    } else if (o.externo.empty() && a2sLocal(pedido.name()) == o.elemento) {
      // Without an outer element, the request element's own name decides and the first entry of
      // that name wins.
      op = &o;
      break;
    }
  }
  if (!op) return "elemento " + pedido.name();
  if (t.corpo != CorpoAbrasf2::Direto && pedido.namespaceUri() != (op->ns.empty() ? t.nsElemento : op->ns))
    return "namespace " + pedido.namespaceUri() + " de " + a2sLocal(pedido.name());
  // Set before the action and the body are checked, since the signature rule at the end is looked
  // up by this name.
  operacao = op->operacao;
  {
    // The operation's own declarations must come after the family's. `depois` starts at the
    // furthest position the family's reached; those were proven present above, so find cannot
    // return npos there and spoil the maximum.
    const std::size_t ini = r.body.find("Envelope");
    const std::string abre = r.body.substr(ini, r.body.find('>', ini) - ini);
    std::size_t depois = 0;
    for (const std::string& ns : t.nsEnvelope) depois = std::max(depois, abre.find(ns));
    for (const std::string& ns : op->nsEnvelope) {
      const std::size_t p = abre.find(ns);
      if (p == std::string::npos || p < depois) return "declaração " + ns + " no envelope";
      depois = p;
    }
  }
  // The whole action must match, letter for letter. An operation configured without one requires
  // it empty or missing.
  if (a != op->acao) return "ação \"" + a + "\" para " + op->elemento;
  // Asked of the raw body because CDATA and escaped text look the same once parsed. It covers the
  // whole request, so one CDATA section anywhere decides it.
  const bool cdata = r.body.find("<![CDATA[") != std::string::npos;
  // The operation's own body form, where it has one, takes the place of the family's.
  const CorpoAbrasf2 forma = op->corpo ? *op->corpo : t.corpo;
  switch (forma) {
    case CorpoAbrasf2::EscapadoPar:
    case CorpoAbrasf2::CdataPar: {
      // These two forms differ only in how the text is protected, so the presence of CDATA must
      // agree with the one configured, in both directions.
      if (cdata != (forma == CorpoAbrasf2::CdataPar)) return cdata ? "CDATA" : "sem CDATA";
      pd::XmlElement cab, dados;
      const std::string& campoDados = op->campo.empty() ? t.campoDados : op->campo;
      // The fields are found by name in either order. One with child elements is refused, because
      // here the header and the message have to travel as text; unprotected markup would otherwise
      // read as an empty or partial message.
      for (pd::XmlElement c = pedido.firstChild(); c; c = c.nextSibling()) {
        if (a2sLocal(c.name()) == t.campoCabecalho) cab = c;
        if (a2sLocal(c.name()) == campoDados) dados = c;
        if (c.firstChild()) return "campo com marcação: " + c.name();
      }
      // The header's root is looked for as text, since the field has not been parsed at this
      // point. A family without a header is held to that as well: sending one is a refusal.
      if (t.cabecalho && (!cab || cab.text().find(t.raizCabecalho) == std::string::npos)) return "sem cabeçalho";
      if (!t.cabecalho && cab) return "cabeçalho enviado";
      for (const std::string& c : t.cabecalhoCom)
        if (!cab || cab.text().find(c) == std::string::npos) return "cabeçalho sem " + c;
      if (!dados) return "sem " + campoDados;
      // text() gives back the message with the escaping or the CDATA already taken off.
      msg = dados.text();
      // The layout's header is an element of the layout: where the messages are in a
      // namespace, a header outside any is refused by the service's schema.
      if (t.cabecalho && t.raizCabecalho == "<cabecalho") {
        // Both documents are parsed only to compare their namespaces. The local names hide the
        // envelope's `d` and the outer variables for the length of this block.
        try {
          const pd::XmlDocument h = pd::XmlDocument::parseUntrusted(cab.text());
          const pd::XmlDocument d = pd::XmlDocument::parseUntrusted(msg);
          if (h.root() && d.root() && !d.root().namespaceUri().empty() && h.root().namespaceUri().empty())
            return "cabeçalho fora de namespace";
        } catch (const std::exception&) {
          // An unreadable header or message is refused by the checks that read them.
        }
      }
      break;
    }
    // The message as markup, then the user and the password as its two siblings: exactly three
    // elements in that order. The first is not tested by name, since it is the message and its
    // root varies with the operation.
    case CorpoAbrasf2::Credenciais: {
      if (cdata) return "CDATA";
      pd::XmlElement m = pedido.firstChild();
      pd::XmlElement u = m ? m.nextSibling() : pd::XmlElement();
      pd::XmlElement s = u ? u.nextSibling() : pd::XmlElement();
      if (!m || !u || !s || s.nextSibling() || a2sLocal(u.name()) != "username" || a2sLocal(s.name()) != "password")
        return "forma do corpo";
      // The header field belongs to other body forms; finding its name anywhere in the body shows
      // that the request was built with the wrong one.
      if (r.body.find("nfseCabecMsg") != std::string::npos) return "nfseCabecMsg enviado";
      if (u.text() != t.usuario || s.text() != t.senha) return "credenciais \"" + u.text() + "\"";
      msg = m.standaloneXml();
      break;
    }
    // The request element wraps the message as its one child. An empty wrapper and a second child
    // are both refused, so a header placed beside the message does not pass.
    case CorpoAbrasf2::Bruto: {
      if (cdata) return "CDATA";
      if (r.body.find("nfseCabecMsg") != std::string::npos) return "nfseCabecMsg enviado";
      pd::XmlElement m = pedido.firstChild();
      if (!m || m.nextSibling()) return "forma do corpo";
      msg = m.standaloneXml();
      break;
    }
    // No wrapper at all: the body's only element is the message. The absence of the data field is
    // checked because other forms would put it there.
    case CorpoAbrasf2::Direto:
      if (r.body.find("nfseDadosMsg") != std::string::npos) return "nfseDadosMsg enviado";
      msg = pedido.standaloneXml();
      break;
    // Header and message both travel as markup inside their own fields. The header field must hold
    // a cabecalho element, and the data field exactly one element, which is the message.
    case CorpoAbrasf2::BrutoPar: {
      if (cdata) return "CDATA";
      pd::XmlElement cab = pedido.child(t.campoCabecalho), dados = pedido.child(t.campoDados);
      if (!cab || !cab.child("cabecalho")) return "sem cabeçalho";
      for (const std::string& c : t.cabecalhoCom)
        if (cab.firstChild().standaloneXml().find(c) == std::string::npos) return "cabeçalho sem " + c;
      if (!dados || !dados.firstChild() || dados.firstChild().nextSibling()) return "sem " + t.campoDados;
      msg = dados.firstChild().standaloneXml();
      break;
    }
    // The request element holds the message directly as escaped text with no field in between, so
    // a child element means the markup was not escaped.
    case CorpoAbrasf2::Escapado:
      if (cdata) return "CDATA";
      if (pedido.firstChild()) return "corpo com marcação: " + pedido.firstChild().name();
      msg = pedido.text();
      break;
    // As markup and by position: the header element first, the message second, nothing after. The
    // header's required texts are looked for in its serialised form.
    case CorpoAbrasf2::BrutoCabecalho: {
      if (cdata) return "CDATA";
      pd::XmlElement cab = pedido.firstChild();
      pd::XmlElement m = cab ? cab.nextSibling() : pd::XmlElement();
      if (!cab || !m || m.nextSibling() || a2sLocal(cab.name()) != t.campoCabecalho) return "forma do corpo";
      const std::string c = cab.standaloneXml();
      for (const std::string& x : t.cabecalhoCom)
        if (c.find(x) == std::string::npos) return "cabeçalho sem " + x;
      msg = m.standaloneXml();
      break;
    }
    // The request element takes the place of the message's root, so what arrives is only the
    // root's content. The root is put back around it here, so that the later checks and responder
    // see an ordinary message.
    case CorpoAbrasf2::Conteudo: {
      if (cdata) return "CDATA";
      if (r.body.find("nfseCabecMsg") != std::string::npos || r.body.find("nfseDadosMsg") != std::string::npos)
        return "campos de cabeçalho ou dados";
      if (!pedido.firstChild()) return "corpo sem marcação";
      // The content as sent, between the request element's tags.
      const std::string nome = a2sLocal(pedido.name());
      // Cuts the content out of the raw body: from the end of the opening tag to the last closing
      // tag of that name. With <n:Op><a/></n:Op> and a field X, the message becomes an X element
      // of the layout's namespace around <a/>. The search needs a prefix on the request element,
      // as it looks for a colon before the name.
      const std::size_t ini = r.body.find('>', r.body.find(":" + nome));
      const std::size_t fim = r.body.rfind("</", r.body.rfind(nome));
      if (ini == std::string::npos || fim == std::string::npos || fim <= ini) return "conteúdo";
      msg = "<" + op->campo + " xmlns=\"" + kNs + "\">" +
            r.body.substr(ini + 1, fim - ini - 1) + "</" + op->campo + ">";
      break;
    }
  }
  pd::XmlDocument m;
  try {
    // Whatever form brought it, the message has to parse on its own. `m` is what the remaining
    // checks read, while `msg` is what processar later answers from.
    m = pd::XmlDocument::parseUntrusted(msg);
  } catch (const std::exception& e) {
    return std::string("mensagem ilegível: ") + e.what();
  }
  if (t.raizesCapitalizadas) {
    // Two conditions: the root is one of the layout's in some letter case, and it is written with
    // only its first letter in capitals. "Enviarloterpsenvio" passes and "EnviarLoteRpsEnvio" does
    // not; responder undoes the spelling afterwards.
    const std::string raiz = a2sLocal(m.root().name());
    if (a2sRaizDoLeiaute(raiz).empty() || a2sCapitalizada(a2sRaizDoLeiaute(raiz)) != raiz) return "raiz " + raiz;
  }
  if (t.credenciaisNaMensagem) {
    // The credentials must be the first child of the message. User, password and key are each
    // compared, and only the user appears in the refusal.
    pd::XmlElement c = m.root().firstChild();
    if (!c || a2sLocal(c.name()) != "credenciais") return "sem credenciais";
    if (a2sTexto(c, "usuario") != t.usuario || a2sTexto(c, "senha") != t.senha || a2sTexto(c, "chavePrivada") != t.chave)
      return "credenciais \"" + a2sTexto(c, "usuario") + "\"";
  }
  if (t.requerente) {
    // The requester's block must carry the configured password, some CNPJ, and Homologa set to
    // "true": a message marked for any other environment is refused.
    pd::XmlElement q = m.root().child("IdentificacaoRequerente");
    if (!q || a2sTexto(q, "Senha") != t.senha || a2sTexto(q, "Homologa") != "true" || a2sTexto(q, "Cnpj").empty())
      return "IdentificacaoRequerente";
  }
  // Only asks that a signature stands directly under the root of an operation that must be signed.
  // Whether it is valid is decided by verificarMensagem, which verifies the signatures it finds
  // but would let an unsigned message through.
  for (const std::string& o : t.assinadas)
    if (o == operacao && !m.root().child("Signature")) return "mensagem de " + operacao + " sem assinatura";
  return verificarMensagem(m);
}

// Puts the ABRASF answer into the table family's form in a fixed order: root, dates, error names,
// protection, wrappers, envelope. The rewrites search for literal tags, so they have to come
// before the document is escaped; after that there would be no "<" left to match.
std::string Abrasf2Service::responderTabela(const std::string& operacao, const std::string& corpo) {
  const TabelaAbrasf2& t = config_.tabela;
  const OperacaoAbrasf2* op = nullptr;
  for (const OperacaoAbrasf2& o : t.operacoes)
    if (o.operacao == operacao) op = &o;
  // The answer's root comes from the common table unless the operation has its own. The entry of
  // the operation is found again by its internal name, since conferirTabela hands on the name
  // only.
  std::string resposta;
  for (const Operacao& o : kOperacoes)
    if (operacao == o.acao) resposta = o.resposta;
  if (op && !op->respostaAbrasf.empty()) resposta = op->respostaAbrasf;
  std::string doc = "<" + resposta + " xmlns=\"" + kNs + "\">" + corpo + "</" + resposta + ">";
  if (t.datasDMA) {
    // Rewrites elements whose whole text is a date or a date and time: 2024-03-15T10:00:00 becomes
    // 15/03/2024 and the time is dropped. The surrounding ">" and "<" keep it off dates inside
    // longer texts, and a time with a zone offset does not match.
    static const std::regex data(">([0-9]{4})-([0-9]{2})-([0-9]{2})(T[0-9:]+)?<");
    doc = std::regex_replace(doc, data, ">$3/$2/$1<");
  }
  if (t.errosComoErro) {
    // The service's refusals as its own "Erro" entries.
    const std::pair<const char*, const char*> trocas[] = {{"<MensagemRetorno><Codigo>", "<Erro><ErroID>"},
                                                          {"</Codigo><Mensagem>", "</ErroID><ErroMensagem>"},
                                                          {"</Mensagem></MensagemRetorno>", "</ErroMensagem><ErroSolucao>"
                                                                                            "</ErroSolucao></Erro>"}};
    // Each replacement steps over what it has just written, so new text is not scanned again. A
    // refusal comes out as an Erro with ErroID, ErroMensagem and an empty ErroSolucao, still
    // inside ListaMensagemRetorno; the pairs cover the three seams between the tags that
    // mensagem() writes.
    for (const auto& [de, para] : trocas)
      for (std::size_t p = 0; (p = doc.find(de, p)) != std::string::npos; p += std::string_view(para).size())
        doc.replace(p, std::string_view(de).size(), para);
  }
  if (t.datasMDA) {
    // Only three named elements change, and to month first: DataEmissao 2024-03-15T10:05:00
    // becomes 03/15/2024. Group 1 keeps the name, 2 is the year, 3 the month and 4 the day. The
    // other dates, such as Competencia, stay as received.
    static const std::regex dataMda(
        "<(DataEmissao|DataHora|DataRecebimento)>([0-9]{4})-([0-9]{2})-([0-9]{2})(T[0-9:]+)?<");
    doc = std::regex_replace(doc, dataMda, "<$1>$3/$4/$2<");
  }
  // CDATA is preferred when both are set. The XML declaration is added only in these two forms,
  // because there the document is text; as plain markup inside the envelope a declaration in the
  // middle would make the whole answer ill-formed.
  if (t.respostaCdata) doc = "<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + doc + "]]>";
  else if (t.respostaEscapada) doc = a2sEscapar("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + doc);
  std::string abre, fecha;
  // Builds the nested wrappers from the outside in: names A and B give <A><B> before the document
  // and </B></A> after it, the closing tags being put in front of those already there. Only the
  // outermost declares the namespace and the inner ones inherit it. An operation with no names has
  // its answer directly in the body.
  for (std::size_t i = 0; op && i < op->resposta.size(); ++i) {
    abre += "<" + op->resposta[i] + (i == 0 ? " xmlns=\"" + t.nsElemento + "\"" : std::string()) + ">";
    fecha = "</" + op->resposta[i] + ">" + fecha;
  }
  const std::string env = t.soap12 ? "http://www.w3.org/2003/05/soap-envelope" : "http://schemas.xmlsoap.org/soap/envelope/";
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"" + env + "\"><s:Body>" + abre + doc + fecha +
         "</s:Body></s:Envelope>";
}

// Writes one schema wide enough for several families: most elements are optional, and the flags
// switch the places where two families contradict each other in order or in content. xs:sequence
// makes order binding, so an element added for one family must stand where that family writes it.
// With listaServicos, Servico is kept but limited to zero occurrences, so the same text still
// forms a valid schema. An existing file is overwritten.
void Abrasf2Service::escreverSchema(const std::filesystem::path& arquivo, const std::string& ns, bool adm,
                                    bool megasoft, bool elotech, bool listaServicos) {
  std::filesystem::create_directories(arquivo.parent_path());
  std::ofstream o(arquivo, std::ios::binary);
  // A text type with length limits. A minimum of 0 accepts the element empty; from 1 on, an empty
  // element is a schema error even where the element itself may be left out.
  auto s = [](int min, int max) {
    return "<xs:simpleType><xs:restriction base=\"xs:string\"><xs:minLength value=\"" + std::to_string(min) +
           "\"/><xs:maxLength value=\"" + std::to_string(max) + "\"/></xs:restriction></xs:simpleType>";
  };
  // Optional unless told otherwise: el("Cep", 8, 8) may be absent, but when present has exactly
  // eight characters. Passing false as the last argument makes the element compulsory.
  auto el = [&](const char* nome, int min, int max, bool opcional = true) {
    return std::string("<xs:element name=\"") + nome + "\"" + (opcional ? " minOccurs=\"0\"" : "") + ">" +
           s(min, max) + "</xs:element>";
  };
  // A money element, limited by tsValor to 15 digits in all and 2 decimals: 10.5 and 10.50 pass,
  // 10.555 does not.
  auto valor = [](const char* nome, bool opcional = true) {
    return std::string("<xs:element name=\"") + nome + "\" type=\"tsValor\"" + (opcional ? " minOccurs=\"0\"" : "") +
           "/>";
  };
  // The token of the families that carry the authorisation key (always optional), then
  // the Adm credentials.
  const std::string cred = el("Token", 1, 255) + el("Senha", 0, 255) + el("FraseSecreta", 0, 255) +
                           (adm ? el("Key", 1, 100) + el("Auth", 1, 100) + el("RequestId", 1, 100) : std::string());
  // Sigep's credentials, first in its messages.
  const std::string credenciais = "<xs:element name=\"credenciais\" minOccurs=\"0\"><xs:complexType><xs:sequence><xs:any processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType></xs:element>";
  // A slot for one element of the XML signature namespace, unvalidated and optional. The schema
  // only reserves the place; the signature itself goes to xmlsec1 in verificarMensagem.
  const std::string assinatura =
      "<xs:any namespace=\"http://www.w3.org/2000/09/xmldsig#\" processContents=\"skip\" minOccurs=\"0\"/>";
  // The schema is a single stream whose order is the order the messages must follow. An empty ns
  // leaves out the target namespace, and the schema then describes elements in no namespace.
  // Attributes spelled "Id" are xs:ID, so they must be unique in the document and cannot begin
  // with a digit; those spelled "id" are plain text.
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""
    << (ns.empty() ? std::string() : " targetNamespace=\"" + ns + "\" xmlns=\"" + ns + "\"")
    << " elementFormDefault=\"qualified\">\n"
       "<xs:simpleType name=\"tsValor\"><xs:restriction base=\"xs:decimal\"><xs:totalDigits value=\"15\"/>"
       "<xs:fractionDigits value=\"2\"/></xs:restriction></xs:simpleType>\n"
       "<xs:simpleType name=\"tsAliquota\"><xs:restriction base=\"xs:decimal\"><xs:totalDigits value=\"6\"/>"
       "<xs:fractionDigits value=\"4\"/></xs:restriction></xs:simpleType>\n"
       "<xs:simpleType name=\"tsData\"><xs:union memberTypes=\"xs:date xs:dateTime\"/></xs:simpleType>\n"
       "<xs:complexType name=\"tcCpfCnpj\"><xs:choice><xs:element name=\"Cpf\">"
    << s(11, 11) << "</xs:element><xs:element name=\"Cnpj\">" << s(14, 14)
    << "</xs:element></xs:choice></xs:complexType>\n"
       "<xs:complexType name=\"tcParte\"><xs:sequence><xs:element name=\"CpfCnpj\" type=\"tcCpfCnpj\"/>"
    << el("InscricaoMunicipal", 1, 15) << cred << "</xs:sequence></xs:complexType>\n"
    // The RPS of the writer's element table.
    << "<xs:complexType name=\"tcTomador\"><xs:sequence>"
       "<xs:element name=\"IdentificacaoTomador\" minOccurs=\"0\"><xs:complexType><xs:sequence>"
       "<xs:element name=\"CpfCnpj\" type=\"tcCpfCnpj\" minOccurs=\"0\"/>"
    // The two registrations in either order (Coplan writes the state's after the city's).
    << "<xs:choice minOccurs=\"0\"><xs:sequence>" << el("InscricaoEstadual", 1, 20, false)
    << el("InscricaoMunicipal", 1, 15) << "</xs:sequence><xs:sequence>" << el("InscricaoMunicipal", 1, 15, false)
    << el("InscricaoEstadual", 1, 20) << "</xs:sequence></xs:choice>"
    << "</xs:sequence></xs:complexType></xs:element>"
    << el("NifTomador", 1, 40)
    << el("RazaoSocial", 1, 115)
    << "<xs:choice minOccurs=\"0\"><xs:element name=\"Endereco\"><xs:complexType><xs:sequence>"
    << el("Endereco", 1, 125) << el("TipoLogradouro", 1, 10) << el("Logradouro", 1, 125) << el("Numero", 1, 10) << el("Complemento", 1, 60) << el("Bairro", 1, 60)
    << (megasoft ? el("Cep", 8, 8) + el("CodigoMunicipio", 7, 7)
                 : el("CodigoMunicipio", 7, 7) + (elotech ? el("CidadeNome", 1, 50) : std::string()) + el("Uf", 2, 2) +
                       "<xs:element name=\"CodigoPais\" type=\"xs:string\" minOccurs=\"0\"/>" + el("Cep", 8, 8))
    << "</xs:sequence></xs:complexType></xs:element>"
       "<xs:element name=\"EnderecoExterior\"><xs:complexType><xs:sequence>"
       "<xs:element name=\"CodigoPais\" type=\"xs:string\"/>"
    << el("EnderecoCompletoExterior", 1, 255) << el("cEndPost", 1, 11) << el("xCidade", 1, 60) << el("xEstProvReg", 1, 60)
    << "</xs:sequence></xs:complexType></xs:element></xs:choice>"
    << "<xs:element name=\"Contato\" minOccurs=\"0\"><xs:complexType><xs:sequence>" << el("Telefone", 1, 11)
    << el("Email", 1, 80) << "</xs:sequence></xs:complexType></xs:element>"
    // EloTech's state registration of the taker, after the contact.
    << (elotech ? el("InscricaoEstadual", 1, 20) : std::string()) << "</xs:sequence></xs:complexType>\n"
    << "<xs:complexType name=\"tcRps\"><xs:sequence>\n"
       "<xs:element name=\"InfDeclaracaoPrestacaoServico\"><xs:complexType><xs:sequence>\n"
    // The declaration's Id as an element, where a family writes it so.
    << el("Id", 1, 15)
    << "<xs:element name=\"Rps\" minOccurs=\"0\"><xs:complexType><xs:sequence>"
       "<xs:element name=\"IdentificacaoRps\"><xs:complexType><xs:sequence>"
    << el("Numero", 1, 15, false) << el("Serie", 1, 5) << el("Tipo", 0, 2)
    << "</xs:sequence></xs:complexType></xs:element>"
       "<xs:element name=\"DataEmissao\" type=\"tsData\"/>"
    << el("Status", 1, 2, megasoft)
    // The RPS a substitute RPS replaces.
    << "<xs:element name=\"RpsSubstituido\" minOccurs=\"0\"><xs:complexType><xs:sequence>"
    << el("Numero", 1, 15, false) << el("Serie", 1, 5, false) << el("Tipo", 1, 2, false)
    << "</xs:sequence></xs:complexType></xs:element>"
    << "</xs:sequence><xs:attribute name=\"Id\" type=\"xs:ID\"/><xs:attribute name=\"id\" type=\"xs:string\"/></xs:complexType></xs:element>\n"
    // fintelISS 2.02: one Servico per item, each with its own values, all of the invoice's
    // item, CNAE and municipality; an invoice without items writes the list empty.
    << (listaServicos
            ? "<xs:element name=\"ListaServicos\"><xs:complexType><xs:sequence>"
              "<xs:element name=\"Servico\" minOccurs=\"0\" maxOccurs=\"unbounded\"><xs:complexType><xs:sequence>"
              "<xs:element name=\"Valores\"><xs:complexType><xs:sequence>" +
                  valor("ValorServicos", false) + valor("ValorDeducoes", false) + valor("ValorIss", false) +
                  "<xs:element name=\"Aliquota\" type=\"tsAliquota\"/>" + valor("BaseCalculo", false) +
                  "</xs:sequence></xs:complexType></xs:element>" + el("IssRetido", 1, 1) + el("ItemListaServico", 1, 5) +
                  el("CodigoCnae", 1, 7) + el("CodigoTributacaoMunicipio", 1, 20) + el("Discriminacao", 1, 2000, false) +
                  el("CodigoMunicipio", 1, 7, false) +
                  "<xs:element name=\"CodigoPais\" type=\"xs:int\" minOccurs=\"0\"/>"
                  "<xs:element name=\"ExigibilidadeISS\" type=\"xs:byte\" minOccurs=\"0\"/>"
                  "<xs:element name=\"MunicipioIncidencia\" type=\"xs:int\" minOccurs=\"0\"/>" +
                  el("NumeroProcesso", 1, 30) + "</xs:sequence></xs:complexType></xs:element>"
                                                "</xs:sequence></xs:complexType></xs:element>\n"
            : std::string())
    << "<xs:element name=\"Competencia\" type=\"tsData\" minOccurs=\"0\"/>\n"
       "<xs:element name=\"Servico\"" << (listaServicos ? " minOccurs=\"0\" maxOccurs=\"0\"" : "")
    << "><xs:complexType><xs:sequence>"
       "<xs:element name=\"Valores\"><xs:complexType><xs:sequence>"
    << valor("ValorServicos", false) << valor("ValorDeducoes");
  // EloTech's values: rate, withholding flag and value of each federal tax.
  if (elotech)
    for (const char* t : {"Pis", "Cofins", "Inss", "Ir", "Csll", "Cpp"})
      o << "<xs:element name=\"Aliquota" << t << "\" type=\"tsAliquota\" minOccurs=\"0\"/>"
        << el((std::string("Retido") + t).c_str(), 1, 1) << valor((std::string("Valor") + t).c_str());
  // The five plain values are left out for EloTech because the loop above has already declared
  // them with their rates: the same optional element twice in one sequence is ambiguous and the
  // schema would not load. Further down, MegaSoft's part closes Servico early and opens an
  // optional Ignorado element, which takes in the common fields that follow, so the closing tags
  // after them fit both cases.
  o << (elotech ? std::string() : valor("ValorPis") + valor("ValorCofins") + valor("ValorInss") + valor("ValorIr") +
                                      valor("ValorCsll"))
    << valor("OutrasRetencoes")
    << valor("ValTotTributos") << valor("ValorIss")
    << "<xs:element name=\"Aliquota\" type=\"tsAliquota\" minOccurs=\"0\"/>" << valor("DescontoIncondicionado")
    << valor("DescontoCondicionado") << valor("vReceb")
    // Tinus 2.03's federal contributions at the end of the values (EloTech has its own above).
    << (elotech ? std::string()
                : std::string("<xs:element name=\"AliquotaPis\" type=\"tsAliquota\" minOccurs=\"0\"/>"
                              "<xs:element name=\"AliquotaCofins\" type=\"tsAliquota\" minOccurs=\"0\"/>"))
    << valor("ValorBaseCalculoPisCofins") << el("CST", 2, 2) << el("TpRetPisCofins", 1, 1) << el("tpRetPisCofins", 1, 1)
    << el("CSTPisCofins", 2, 2)
    << "<xs:element name=\"trib\" minOccurs=\"0\"><xs:complexType><xs:sequence><xs:any processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType></xs:element>"
    // Giss's national IBS/CBS group at the end of the values.
    << "<xs:element name=\"IBSCBS\" minOccurs=\"0\"><xs:complexType><xs:sequence><xs:any processContents=\"skip\" "
       "minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType></xs:element>"
    << "</xs:sequence></xs:complexType></xs:element>"
    // MegaSoft's group of its own.
    << (megasoft ? el("IssRetido", 1, 1, false) + el("CodigoMunicipio", 1, 7, false) +
                       el("CodigoTributacaoMunicipio", 1, 20) +
                       "<xs:element name=\"Exigibilidade\" type=\"xs:byte\"/>" + el("NumeroNbs", 0, 12, false) +
                       el("Discriminacao", 1, 2000, false) + el("InfAdicional", 1, 255) +
                       "</xs:sequence></xs:complexType></xs:element>\n<xs:element name=\"Ignorado\" minOccurs=\"0\">"
                       "<xs:complexType><xs:sequence>"
                 : std::string())
    // BWSistemas's PIS/COFINS situation and withholding before the retention.
    << el("CodSitTribPisCofins", 0, 2) << el("TipoRetPisCofins", 1, 1) << el("IssRetido", 1, 1)
    << el("ResponsavelRetencao", 1, 1) << el("ItemListaServico", 1, 8) << el("CodigoCnae", 1, 9)
    // The NBS code after the municipal taxation code, or before it (Centi).
    << "<xs:choice minOccurs=\"0\"><xs:sequence>" << el("CodigoNbs", 1, 9, false)
    << el("CodigoTributacaoMunicipio", 1, 20) << "</xs:sequence><xs:sequence>"
    << el("CodigoTributacaoMunicipio", 1, 20, false) << el("CodigoNbs", 1, 9) << "</xs:sequence></xs:choice>"
    // DBSeller 2.04's operation and classification codes of the reform.
    << el("cIndOp", 0, 6) << el("cClassTrib", 0, 6) << el("Discriminacao", 1, 2000, false)
    // EloTech's national codes come before the service's municipality.
    << (elotech ? el("CodigoServicoNacional", 1, 20) + el("CodigoNbs", 1, 9) + el("CodigoMunicipio", 1, 7, false)
                : el("CodigoMunicipio", 1, 7, false) + el("CodigoServicoNacional", 1, 20) + el("CodigoNbs", 1, 9))
    << "<xs:element name=\"CodigoPais\" type=\"xs:string\" minOccurs=\"0\"/>"
       "<xs:element name=\"ExigibilidadeISS\" type=\"xs:byte\" minOccurs=\"0\"/>"
    // SimplISS 2.03's other information of the service.
    << el("OutrasInformacoes", 1, 255)
    << "<xs:element name=\"IdentifNaoExigibilidade\" type=\"xs:int\" minOccurs=\"0\"/>"
       "<xs:element name=\"MunicipioIncidencia\" type=\"xs:int\" minOccurs=\"0\"/>"
    << el("NumeroProcesso", 1, 30) << "<xs:element name=\"MunicipioPrestacao\" type=\"xs:int\" minOccurs=\"0\"/>"
    << "<xs:element name=\"PaisPrestacao\" type=\"xs:int\" minOccurs=\"0\"/>" << el("CodigoNBS", 1, 9)
    << el("CIndOp", 6, 6) << el("CClassTribReg", 6, 6) << el("cTribNac", 1, 6) << el("cNBS", 0, 9)
    // HM2's national taxation of the ISSQN after its national codes.
    << el("tribISSQN", 1, 1) << el("tpImunidade", 1, 1)
    << "<xs:element name=\"comExt\" minOccurs=\"0\"><xs:complexType><xs:sequence><xs:any processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType></xs:element>"
    << "<xs:element name=\"ListaItensServico\" minOccurs=\"0\"><xs:complexType><xs:sequence><xs:any "
       "processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType></xs:element>"
    // EloTech's NFS-e IBS/CBS group, last in the service.
    << "<xs:element name=\"IBSCBS\" minOccurs=\"0\"><xs:complexType><xs:sequence><xs:any processContents=\"skip\" "
       "minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType></xs:element>"
    << "</xs:sequence></xs:complexType></xs:element>\n"
    << "<xs:element name=\"Prestador\"><xs:complexType><xs:sequence><xs:element name=\"CpfCnpj\" type=\"tcCpfCnpj\"/>"
    << el("InscricaoMunicipal", 1, 15) << el("Token", 1, 255) << el("Senha", 0, 255) << el("FraseSecreta", 0, 255)
    << "</xs:sequence></xs:complexType></xs:element>\n"
    << "<xs:choice minOccurs=\"0\"><xs:element name=\"Tomador\" type=\"tcTomador\"/>"
       "<xs:element name=\"TomadorServico\" type=\"tcTomador\"/></xs:choice>"
    // The intermediary and the construction work, after the taker.
    << "<xs:element name=\"Intermediario\" minOccurs=\"0\"><xs:complexType><xs:sequence>"
       "<xs:element name=\"IdentificacaoIntermediario\" minOccurs=\"0\"><xs:complexType><xs:sequence>"
       "<xs:element name=\"CpfCnpj\" type=\"tcCpfCnpj\"/>"
    << el("InscricaoMunicipal", 1, 15) << "</xs:sequence></xs:complexType></xs:element>" << el("RazaoSocial", 1, 115)
    << el("CodigoMunicipio", 0, 7) << "</xs:sequence></xs:complexType></xs:element>"
    << "<xs:element name=\"ConstrucaoCivil\" minOccurs=\"0\"><xs:complexType><xs:sequence>" << el("CodigoObra", 1, 15)
    << el("Art", 1, 15) << "</xs:sequence></xs:complexType></xs:element>\n"
    << el("RegimeEspecialTributacao", 1, 2) << el("OptanteSimplesNacional", 1, 1) << el("IncentivoFiscal", 1, 1)
    << el("Producao", 1, 1) << "<xs:element name=\"AtvEvento\" minOccurs=\"0\"><xs:complexType><xs:sequence><xs:any processContents=\"skip\" "
       "minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType></xs:element>"
    // Tinus 2.03's regime of calculation of the simple national.
    << el("regApTribSN", 1, 1)
    // fintelISS 2.02's totals of the invoice, every one written.
    << (listaServicos ? "<xs:element name=\"ValoresServico\"><xs:complexType><xs:sequence>" + valor("ValorPis", false) +
                            valor("ValorCofins", false) + valor("ValorInss", false) + valor("ValorIr", false) +
                            valor("ValorCsll", false) + valor("ValorIss", false) + valor("ValorLiquidoNfse", false) +
                            valor("ValorServicos", false) + "</xs:sequence></xs:complexType></xs:element>"
                      : std::string())
    // DBSeller's event and deduction documents, at the end of the declaration.
    << "<xs:element name=\"Evento\" minOccurs=\"0\"><xs:complexType><xs:choice>" << el("DescricaoEvento", 1, 255, false)
    << el("IdentificacaoEvento", 1, 255, false) << "</xs:choice></xs:complexType></xs:element>"
    << "<xs:element name=\"Deducao\" minOccurs=\"0\" maxOccurs=\"unbounded\"><xs:complexType><xs:sequence>"
    << el("TipoDeducao", 1, 2) << el("DescricaoDeducao", 1, 150)
    << "<xs:element name=\"IdentificacaoDocumentoDeducao\"><xs:complexType><xs:choice>"
       "<xs:element name=\"IdentificacaoNfse\"><xs:complexType><xs:sequence>"
       "<xs:element name=\"CodigoMunicipioGerador\" type=\"xs:int\"/><xs:element name=\"NumeroNfse\" type=\"xs:long\"/>"
    << el("CodigoVerificacao", 1, 9) << "</xs:sequence></xs:complexType></xs:element>"
       "<xs:element name=\"IdentificacaoNfe\"><xs:complexType><xs:sequence>"
       "<xs:element name=\"NumeroNfe\" type=\"xs:int\"/>"
    << el("UfNfe", 2, 2, false)
    << "<xs:element name=\"ChaveAcessoNfe\" minOccurs=\"0\"><xs:simpleType><xs:restriction base=\"xs:string\">"
       "<xs:pattern value=\"[0-9]{44}\"/></xs:restriction></xs:simpleType></xs:element>"
       "</xs:sequence></xs:complexType></xs:element>"
       "<xs:element name=\"OutroDocumento\"><xs:complexType><xs:sequence>"
    << el("IdentificacaoDocumento", 1, 255, false) << "</xs:sequence></xs:complexType></xs:element>"
    << "</xs:choice></xs:complexType></xs:element><xs:element name=\"DadosFornecedor\"><xs:complexType><xs:choice>"
       "<xs:element name=\"IdentificacaoFornecedor\"><xs:complexType><xs:sequence>"
       "<xs:element name=\"CpfCnpj\" type=\"tcCpfCnpj\"/></xs:sequence></xs:complexType></xs:element>"
       "<xs:element name=\"FornecedorExterior\"><xs:complexType><xs:sequence>"
    << el("NifFornecedor", 1, 40) << "<xs:element name=\"CodigoPais\" type=\"xs:int\"/>"
    << "</xs:sequence></xs:complexType></xs:element></xs:choice></xs:complexType></xs:element>"
       "</xs:sequence></xs:complexType></xs:element>"
    // The national IBS/CBS group some families close the declaration with.
    << "<xs:element name=\"IBSCBS\" minOccurs=\"0\"><xs:complexType><xs:sequence><xs:any processContents=\"skip\" "
       "minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType></xs:element>"
    // EloTech's, under its own name.
    << "<xs:element name=\"InfIbsCbs\" minOccurs=\"0\"><xs:complexType><xs:sequence><xs:any processContents=\"skip\" "
       "minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType></xs:element>"
    << "\n</xs:sequence><xs:attribute name=\"Id\" type=\"xs:ID\"/><xs:attribute name=\"id\" type=\"xs:string\"/></xs:complexType></xs:element>\n"
    // Tinus 2.03's reform group after the declaration.
    << "<xs:element name=\"IBSCBS\" minOccurs=\"0\"><xs:complexType><xs:sequence><xs:any processContents=\"skip\" "
       "minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType></xs:element>"
    << assinatura << "</xs:sequence></xs:complexType>\n"
    << "<xs:element name=\"Rps\" type=\"tcRps\"/>\n"
    // The messages.
    << "<xs:complexType name=\"tcLote\"><xs:sequence>" << credenciais << "<xs:element name=\"LoteRps\"><xs:complexType><xs:sequence>"
    << el("NumeroLote", 1, 15, false)
    << "<xs:choice><xs:element name=\"Prestador\" type=\"tcParte\"/><xs:sequence>"
       "<xs:element name=\"CpfCnpj\" type=\"tcCpfCnpj\"/>"
    << el("InscricaoMunicipal", 1, 15) << "</xs:sequence></xs:choice>" << cred
    << "<xs:element name=\"QuantidadeRps\" type=\"xs:positiveInteger\"/>"
    << (adm ? "<xs:element name=\"Resposta\" type=\"xs:int\" minOccurs=\"0\"/>" : "")
    << "<xs:element name=\"ListaRps\"><xs:complexType><xs:sequence>"
       "<xs:element ref=\"Rps\" maxOccurs=\"50\"/></xs:sequence></xs:complexType></xs:element>"
       "</xs:sequence><xs:attribute name=\"Id\" type=\"xs:ID\"/><xs:attribute name=\"id\" type=\"xs:string\"/><xs:attribute name=\"versao\" type=\"xs:string\"/>"
       "</xs:complexType></xs:element>"
    << assinatura << "</xs:sequence></xs:complexType>\n"
    << "<xs:element name=\"EnviarLoteRpsEnvio\" type=\"tcLote\"/>\n"
       "<xs:element name=\"EnviarLoteRpsSincronoEnvio\" type=\"tcLote\"/>\n"
       "<xs:element name=\"GerarNfseEnvio\"><xs:complexType><xs:sequence>" << credenciais << "<xs:element ref=\"Rps\"/>"
       "</xs:sequence></xs:complexType></xs:element>\n"
       "<xs:element name=\"ConsultarLoteRpsEnvio\"><xs:complexType><xs:sequence>" << credenciais
    << "<xs:element name=\"Prestador\" type=\"tcParte\"/>"
    << el("Protocolo", 1, 50, false) << assinatura << "</xs:sequence></xs:complexType></xs:element>\n"
    // The queries' content as it is, or inside "Pedido" (ISSNet 2.04).
    << "<xs:group name=\"gConsultaRps\"><xs:sequence><xs:element name=\"IdentificacaoRps\"><xs:complexType><xs:sequence>"
    << el("Numero", 1, 15, false) << el("Serie", 1, 5) << el("Tipo", 1, 2)
    << "</xs:sequence></xs:complexType></xs:element><xs:element name=\"Prestador\" type=\"tcParte\"/>"
       "</xs:sequence></xs:group>\n"
    << "<xs:element name=\"ConsultarNfseRpsEnvio\"><xs:complexType><xs:sequence>" << credenciais
    << "<xs:choice><xs:group ref=\"gConsultaRps\"/><xs:element name=\"Pedido\"><xs:complexType>"
       "<xs:group ref=\"gConsultaRps\"/></xs:complexType></xs:element></xs:choice>" << assinatura
    << "</xs:sequence></xs:complexType></xs:element>\n"
    << "<xs:group name=\"gConsultaFaixa\"><xs:sequence>"
       "<xs:element name=\"Prestador\" type=\"tcParte\"/><xs:element name=\"Faixa\"><xs:complexType><xs:sequence>"
       "<xs:element name=\"NumeroNfseInicial\" type=\"xs:nonNegativeInteger\"/>"
       "<xs:element name=\"NumeroNfseFinal\" type=\"xs:nonNegativeInteger\" minOccurs=\"0\"/>"
       "</xs:sequence></xs:complexType></xs:element><xs:element name=\"Pagina\" type=\"xs:nonNegativeInteger\"/>"
       "</xs:sequence></xs:group>\n"
    << "<xs:element name=\"ConsultarNfseFaixaEnvio\"><xs:complexType><xs:sequence>"
       "<xs:choice><xs:group ref=\"gConsultaFaixa\"/><xs:element name=\"Pedido\"><xs:complexType>"
       "<xs:group ref=\"gConsultaFaixa\"/></xs:complexType></xs:element></xs:choice>"
    << assinatura << "</xs:sequence></xs:complexType></xs:element>\n"
    << "<xs:complexType name=\"tcPeriodo\"><xs:sequence><xs:element name=\"DataInicial\" type=\"xs:date\"/>"
       "<xs:element name=\"DataFinal\" type=\"xs:date\"/></xs:sequence></xs:complexType>\n"
    << "<xs:group name=\"gCriterios\"><xs:sequence>"
       "<xs:element name=\"NumeroNfse\" type=\"xs:nonNegativeInteger\" minOccurs=\"0\"/>"
       "<xs:choice minOccurs=\"0\"><xs:element name=\"PeriodoEmissao\" type=\"tcPeriodo\"/>"
       "<xs:element name=\"PeriodoCompetencia\" type=\"tcPeriodo\"/></xs:choice></xs:sequence></xs:group>\n"
    // The criteria of the two service queries, or the same inside "Pedido" (ISSNet 2.04).
    << "<xs:element name=\"ConsultarNfseServicoPrestadoEnvio\"><xs:complexType><xs:sequence><xs:choice><xs:sequence>"
       "<xs:element name=\"Prestador\" type=\"tcParte\"/><xs:group ref=\"gCriterios\"/>"
       "<xs:element name=\"Tomador\" type=\"tcParte\" minOccurs=\"0\"/>"
       "<xs:element name=\"Intermediario\" type=\"tcParte\" minOccurs=\"0\"/>"
       "<xs:element name=\"Pagina\" type=\"xs:nonNegativeInteger\"/>"
       "</xs:sequence><xs:element name=\"Pedido\"><xs:complexType><xs:sequence>"
       "<xs:element name=\"Prestador\" type=\"tcParte\"/><xs:group ref=\"gCriterios\"/>"
       "<xs:element name=\"Tomador\" type=\"tcParte\" minOccurs=\"0\"/>"
       "<xs:element name=\"Intermediario\" type=\"tcParte\" minOccurs=\"0\"/>"
       "<xs:element name=\"Pagina\" type=\"xs:nonNegativeInteger\"/>"
       "</xs:sequence></xs:complexType></xs:element></xs:choice>"
    << assinatura << "</xs:sequence></xs:complexType></xs:element>\n"
    << "<xs:element name=\"ConsultarNfseServicoTomadoEnvio\"><xs:complexType><xs:sequence><xs:choice><xs:sequence>"
       "<xs:element name=\"Consulente\" type=\"tcParte\"/><xs:group ref=\"gCriterios\"/>"
       "<xs:element name=\"Prestador\" type=\"tcParte\" minOccurs=\"0\"/>"
       "<xs:element name=\"Tomador\" type=\"tcParte\" minOccurs=\"0\"/>"
       "<xs:element name=\"Intermediario\" type=\"tcParte\" minOccurs=\"0\"/>"
       "<xs:element name=\"Pagina\" type=\"xs:nonNegativeInteger\"/>"
       "</xs:sequence><xs:element name=\"Pedido\"><xs:complexType><xs:sequence>"
       "<xs:element name=\"Consulente\" type=\"tcParte\"/><xs:group ref=\"gCriterios\"/>"
       "<xs:element name=\"Prestador\" type=\"tcParte\" minOccurs=\"0\"/>"
       "<xs:element name=\"Tomador\" type=\"tcParte\" minOccurs=\"0\"/>"
       "<xs:element name=\"Intermediario\" type=\"tcParte\" minOccurs=\"0\"/>"
       "<xs:element name=\"Pagina\" type=\"xs:nonNegativeInteger\"/>"
       "</xs:sequence></xs:complexType></xs:element></xs:choice>"
    << assinatura << "</xs:sequence></xs:complexType></xs:element>\n"
    // ISSNet 2.04's query of the links of an NFS-e: one criterion, inside "Pedido".
    << "<xs:element name=\"ConsultarUrlNfseEnvio\"><xs:complexType><xs:sequence><xs:element name=\"Pedido\">"
       "<xs:complexType><xs:sequence><xs:element name=\"Prestador\" type=\"tcParte\"/><xs:choice>"
       "<xs:element name=\"NumeroNfse\" type=\"xs:nonNegativeInteger\"/>"
       "<xs:element name=\"IdentificacaoRps\"><xs:complexType><xs:sequence>"
    << el("Numero", 1, 15, false) << el("Serie", 1, 5) << el("Tipo", 1, 2)
    << "</xs:sequence></xs:complexType></xs:element><xs:element name=\"PeriodoEmissao\" type=\"tcPeriodo\"/>"
       "<xs:element name=\"PeriodoCompetencia\" type=\"tcPeriodo\"/></xs:choice>"
       "<xs:element name=\"Pagina\" type=\"xs:nonNegativeInteger\"/></xs:sequence></xs:complexType></xs:element>"
    << assinatura << "</xs:sequence></xs:complexType></xs:element>\n"
    << "<xs:complexType name=\"tcPedido\"><xs:sequence><xs:element name=\"InfPedidoCancelamento\">"
       "<xs:complexType><xs:sequence><xs:element name=\"IdentificacaoNfse\"><xs:complexType><xs:sequence>"
    << el("Numero", 1, 15, false) << el("Serie", 1, 5) << "<xs:element name=\"CpfCnpj\" type=\"tcCpfCnpj\"/>"
    << el("InscricaoMunicipal", 1, 15) << cred << "<xs:element name=\"CodigoMunicipio\" type=\"xs:int\" minOccurs=\"0\"/>"
    << el("CodigoVerificacao", 1, 9) << el("DescricaoCancelamento", 1, 255) << el("Id", 1, 60)
    << "</xs:sequence></xs:complexType></xs:element><xs:choice><xs:sequence>" << el("CodigoCancelamento", 1, 4, false)
    << el("CMotivo", 1, 4) << "</xs:sequence>" << el("CMotivo", 1, 4, false) << "</xs:choice>"
    << el("ADNChave", 1, 50) << el("ADNCodMotivo", 1, 2) << el("ADNMotivo", 1, 255) << el("MotivoCancelamento", 1, 255) << el("XMotivo", 1, 255) << el("DescricaoCancelamento", 1, 255)
    << "</xs:sequence><xs:attribute name=\"Id\" type=\"xs:ID\"/><xs:attribute name=\"id\" type=\"xs:string\"/></xs:complexType></xs:element>" << assinatura
    << "</xs:sequence></xs:complexType>\n"
    << "<xs:element name=\"CancelarNfseEnvio\"><xs:complexType><xs:sequence>" << credenciais
    << "<xs:element name=\"Pedido\" type=\"tcPedido\"/></xs:sequence></xs:complexType></xs:element>\n"
    << "<xs:element name=\"SubstituirNfseEnvio\"><xs:complexType><xs:sequence>"
       "<xs:element name=\"SubstituicaoNfse\"><xs:complexType><xs:sequence>"
       "<xs:element name=\"Pedido\" type=\"tcPedido\"/><xs:element ref=\"Rps\"/></xs:sequence>"
       "<xs:attribute name=\"Id\" type=\"xs:ID\"/><xs:attribute name=\"id\" type=\"xs:string\"/></xs:complexType></xs:element>"
    << assinatura << "</xs:sequence></xs:complexType></xs:element>\n</xs:schema>\n";
}

// Writes Giss's set of schemas: the layout and the shared types in one namespace, and one file for
// each request document in a namespace of its own, formed from `base` and the file's name. They
// refer to each other by relative file name, so they must stay together in one folder.
void Abrasf2Service::escreverSchemasGiss(const std::filesystem::path& pasta, const std::string& base) {
  // The types: the layout's schema in the types namespace, and the two types Giss's
  // requests take from there that the layout's keeps inside its messages (the batch, with
  // the provider in its own group; the RPS's identification).
  const std::string tipos = base + "/tipos-v2_04.xsd";
  // Has to come first: it creates the folder, which the streams below do not do.
  escreverSchema(pasta / "leiaute-v2_04.xsd", tipos);
  // Same idea as the helper in escreverSchema, with the choice between optional and compulsory
  // always spelled out by the caller.
  auto texto = [](const char* nome, int min, int max, bool opcional) {
    return std::string("<xs:element name=\"") + nome + "\"" + (opcional ? " minOccurs=\"0\"" : "") +
           "><xs:simpleType><xs:restriction base=\"xs:string\"><xs:minLength value=\"" + std::to_string(min) +
           "\"/><xs:maxLength value=\"" + std::to_string(max) + "\"/></xs:restriction></xs:simpleType></xs:element>";
  };
  // Includes the layout file, which works because both have the same target namespace; that is how
  // tcParte and Rps can be used here without a prefix. The batch differs from the layout's in its
  // compulsory versao attribute. The stream is a temporary, so the file is closed when the
  // statement ends.
  std::ofstream(pasta / "tipos-v2_04.xsd", std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
         "targetNamespace=\""
      << tipos << "\" xmlns=\"" << tipos << "\" elementFormDefault=\"qualified\">\n"
      << "<xs:include schemaLocation=\"leiaute-v2_04.xsd\"/>\n"
      << "<xs:complexType name=\"tcLoteRps\"><xs:sequence>" << texto("NumeroLote", 1, 15, false)
      << "<xs:element name=\"Prestador\" type=\"tcParte\"/><xs:element name=\"QuantidadeRps\" "
         "type=\"xs:positiveInteger\"/><xs:element name=\"ListaRps\"><xs:complexType><xs:sequence><xs:element "
         "ref=\"Rps\" maxOccurs=\"50\"/></xs:sequence></xs:complexType></xs:element></xs:sequence>"
         "<xs:attribute name=\"Id\" type=\"xs:ID\"/><xs:attribute name=\"versao\" type=\"xs:string\" "
         "use=\"required\"/></xs:complexType>\n"
      << "<xs:complexType name=\"tcIdentificacaoRps\"><xs:sequence>" << texto("Numero", 1, 15, false)
      << texto("Serie", 1, 5, true) << texto("Tipo", 1, 1, true) << "</xs:sequence></xs:complexType>\n</xs:schema>\n";
  const std::string assinatura =
      "<xs:any namespace=\"http://www.w3.org/2000/09/xmldsig#\" processContents=\"skip\" minOccurs=\"0\"/>";
  // The fragments from here on use the prefix t for the types' namespace. It is declared only when
  // the loop below writes each file's root, so they mean nothing outside it.
  const std::string parte = "<xs:element name=\"Prestador\" type=\"t:tcParte\"/>";
  const std::string periodos =
      "<xs:element name=\"NumeroNfse\" type=\"xs:nonNegativeInteger\" minOccurs=\"0\"/>"
      "<xs:choice minOccurs=\"0\"><xs:element name=\"PeriodoEmissao\" type=\"t:tcPeriodo\"/>"
      "<xs:element name=\"PeriodoCompetencia\" type=\"t:tcPeriodo\"/></xs:choice>";
  const std::string pagina = "<xs:element name=\"Pagina\" type=\"xs:nonNegativeInteger\"/>";
  const std::string lote = "<xs:element name=\"LoteRps\" type=\"t:tcLoteRps\"/>";
  // Each request document: its file (less ".xsd", also its namespace's path), its root and
  // the root's content.
  const std::pair<std::string, std::string> documentos[] = {
      {"enviar-lote-rps-envio-v2_04", "<xs:element name=\"EnviarLoteRpsEnvio\"><xs:complexType><xs:sequence>" + lote},
      {"enviar-lote-rps-sincrono-envio-v2_04",
        "<xs:element name=\"EnviarLoteRpsSincronoEnvio\"><xs:complexType><xs:sequence>" + lote},
      {"gerar-nfse-envio-v2_04",
        "<xs:element name=\"GerarNfseEnvio\"><xs:complexType><xs:sequence><xs:element name=\"Rps\" type=\"t:tcRps\"/>"},
      {"consultar-lote-rps-envio-v2_04",
        "<xs:element name=\"ConsultarLoteRpsEnvio\"><xs:complexType><xs:sequence>" + parte +
            "<xs:element name=\"Protocolo\"><xs:simpleType><xs:restriction base=\"xs:string\"><xs:minLength "
            "value=\"1\"/><xs:maxLength value=\"50\"/></xs:restriction></xs:simpleType></xs:element>"},
      {"consultar-nfse-rps-envio-v2_04",
        "<xs:element name=\"ConsultarNfseRpsEnvio\"><xs:complexType><xs:sequence><xs:element name=\"IdentificacaoRps\" "
        "type=\"t:tcIdentificacaoRps\"/>" + parte},
      {"consultar-nfse-faixa-envio-v2_04",
        "<xs:element name=\"ConsultarNfseFaixaEnvio\"><xs:complexType><xs:sequence>" + parte +
            "<xs:element name=\"Faixa\"><xs:complexType><xs:sequence>"
            "<xs:element name=\"NumeroNfseInicial\" type=\"xs:nonNegativeInteger\"/>"
            "<xs:element name=\"NumeroNfseFinal\" type=\"xs:nonNegativeInteger\" minOccurs=\"0\"/>"
            "</xs:sequence></xs:complexType></xs:element>" + pagina},
      {"consultar-nfse-servico-prestado-envio-v2_04",
        "<xs:element name=\"ConsultarNfseServicoPrestadoEnvio\"><xs:complexType><xs:sequence>" + parte + periodos +
            "<xs:element name=\"Tomador\" type=\"t:tcParte\" minOccurs=\"0\"/>"
            "<xs:element name=\"Intermediario\" type=\"t:tcParte\" minOccurs=\"0\"/>" + pagina},
      {"consultar-nfse-servico-tomado-envio-v2_04",
        "<xs:element name=\"ConsultarNfseServicoTomadoEnvio\"><xs:complexType><xs:sequence>"
        "<xs:element name=\"Consulente\" type=\"t:tcParte\"/>" + periodos +
            "<xs:element name=\"Prestador\" type=\"t:tcParte\" minOccurs=\"0\"/>"
            "<xs:element name=\"Tomador\" type=\"t:tcParte\" minOccurs=\"0\"/>"
            "<xs:element name=\"Intermediario\" type=\"t:tcParte\" minOccurs=\"0\"/>" + pagina},
      {"cancelar-nfse-envio-v2_04",
        "<xs:element name=\"Pedido\" type=\"t:tcPedido\"/>\n"
        "<xs:element name=\"CancelarNfseEnvio\"><xs:complexType><xs:sequence><xs:element ref=\"Pedido\"/>"},
      // The substitution carries the cancellation's own signed request, in its document's
      // namespace (the signature covers the declarations in scope).
      {"substituir-nfse-envio-v2_04",
        "<xs:import namespace=\"" + base + "/cancelar-nfse-envio-v2_04.xsd\" schemaLocation=\"cancelar-nfse-envio-v2_04.xsd\"/>\n"
        "<xs:element name=\"SubstituirNfseEnvio\"><xs:complexType><xs:sequence><xs:element name=\"SubstituicaoNfse\">"
        "<xs:complexType><xs:sequence><xs:element ref=\"c:Pedido\"/><xs:element name=\"Rps\" "
        "type=\"t:tcRps\"/></xs:sequence><xs:attribute name=\"Id\" type=\"xs:ID\"/></xs:complexType></xs:element>"},
  };
  // Each entry's content stops inside an open sequence, and the loop adds the signature's place
  // and the closing tags. An entry must therefore leave exactly one element, type and sequence
  // open. In the substitution's entry, its import lands right after the one for the types, where
  // imports have to stand: before any declaration. The cancellation declares Pedido at top level
  // so that the substitution can refer to it as c:Pedido.
  for (const auto& d : documentos) {
    const std::string ns = base + "/" + d.first + ".xsd";
    std::ofstream(pasta / (d.first + ".xsd"), std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
           "targetNamespace=\""
        << ns << "\" xmlns=\"" << ns << "\" xmlns:t=\"" << tipos << "\" xmlns:c=\"" << base << "/cancelar-nfse-envio-v2_04.xsd"
        << "\" elementFormDefault=\"qualified\">\n<xs:import namespace=\"" << tipos
        << "\" schemaLocation=\"tipos-v2_04.xsd\"/>\n"
        << d.second << assinatura << "</xs:sequence></xs:complexType></xs:element>\n</xs:schema>\n";
  }
}

// Writes a shared types file and one file for each message, all in the layout's namespace.
// verificarMensagem looks for the file by the message's root name in this same folder, so the file
// names are part of the check and not mere labels.
void Abrasf2Service::escreverSchemasTecnos(const std::filesystem::path& pasta) {
  std::filesystem::create_directories(pasta);
  const std::string ns = "http://www.abrasf.org.br/nfse.xsd";
  // The layout's Ids are digits ("1", the year, the CNPJ...): its schema types them as text.
  // The layout writes some elements always (empty when the invoice has nothing for them):
  // those take an empty text; an element written only with a value has its sizes.
  auto texto = [](const char* nome, int min, int max, bool sempre) {
    // With `sempre` the element is compulsory and its minimum length is dropped to 0, whatever
    // `min` says: texto("SiglaUF", 2, 2, true) must be present but may be empty. Without it the
    // element may be absent and, when present, keeps its sizes, so Uf has exactly two characters.
    return std::string("<xs:element name=\"") + nome + "\"" + (sempre ? "" : " minOccurs=\"0\"") +
           "><xs:simpleType><xs:restriction base=\"xs:string\"><xs:minLength value=\"" +
           std::to_string(sempre ? 0 : min) + "\"/><xs:maxLength value=\"" + std::to_string(max) +
           "\"/></xs:restriction></xs:simpleType></xs:element>";
  };
  // For elements with a real type. Unlike texto, `sempre` does not allow an empty one here: an
  // empty string is neither an xs:int nor an xs:decimal, so these must carry a value.
  auto tipo = [](const char* nome, const char* t, bool sempre) {
    return std::string("<xs:element name=\"") + nome + "\" type=\"" + t + "\"" + (sempre ? "" : " minOccurs=\"0\"") + "/>";
  };
  // An element holding a sequence, whose content is given already as schema text. Nested calls
  // build the tree from the inside out.
  auto grupo = [](const char* nome, const std::string& conteudo, bool sempre) {
    return std::string("<xs:element name=\"") + nome + "\"" + (sempre ? "" : " minOccurs=\"0\"") +
           "><xs:complexType><xs:sequence>" + conteudo + "</xs:sequence></xs:complexType></xs:element>";
  };
  // Content accepted unchecked, for the groups whose inside this schema does not describe.
  const std::string livre =
      "<xs:complexType><xs:sequence><xs:any processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>"
      "</xs:sequence></xs:complexType>";
  const std::string assinatura =
      "<xs:any namespace=\"http://www.w3.org/2000/09/xmldsig#\" processContents=\"skip\" minOccurs=\"0\"/>";
  // Order matters in this sequence: the two rare values come first, then the compulsory
  // ValorServicos, then the optional rest as listed. A new value has to be inserted where the
  // message writes it.
  std::string valores;
  for (const char* v : {"BaseCalculoCRS", "IrrfIndenizacao"}) valores += tipo(v, "xs:decimal", false);
  valores += tipo("ValorServicos", "xs:decimal", true);
  for (const char* v : {"ValorDeducoes", "ValorPis", "ValorCofins", "ValorInss", "ValorIr", "ValorCsll",
                        "OutrasRetencoes", "ValTotTributos", "ValorIss", "Aliquota", "DescontoIncondicionado",
                        "DescontoCondicionado", "IbsMunicipal", "ValorIbsMunicipal", "IbsEstadual", "ValorIbsEstadual",
                        "Cbs", "ValorCbs"})
    valores += tipo(v, "xs:decimal", false);
  // The service's data, which the declaration below wraps in tcDadosServico inside Servico. Mixed
  // compulsory and optional elements show which ones the layout writes even when empty.
  const std::string dados =
      grupo("Valores", valores, true) + texto("IssRetido", 1, 1, true) + texto("ResponsavelRetencao", 1, 1, true) +
      texto("ItemListaServico", 1, 5, true) + texto("CodigoCnae", 1, 7, true) +
      texto("CodigoTributacaoMunicipio", 1, 20, false) + texto("Discriminacao", 1, 2000, true) +
      texto("CodigoMunicipio", 1, 7, true) + tipo("CodigoPais", "xs:int", true) +
      tipo("CodigoPaisPrestacao", "xs:int", false) + texto("ExigibilidadeISS", 1, 1, true) +
      tipo("MunicipioIncidencia", "xs:int", false) + texto("NumeroProcesso", 1, 30, true) + texto("xPed", 1, 999, false) +
      texto("nItemPed", 1, 999, false) + texto("CodigoNBS", 1, 30, false) + texto("CodigoServicoNacional", 1, 30, false) +
      "<xs:element name=\"ComercioExterior\" minOccurs=\"0\">" + livre + "</xs:element>";
  // The outer Endereco is the address group and the inner one its street line; both have the same
  // name in the layout. The group may be left out, but when written must hold Complemento, even if
  // empty, and a numeric CodigoPais.
  const std::string endereco = grupo(
      "Endereco",
      texto("Endereco", 1, 125, false) + texto("Numero", 1, 10, false) + texto("Complemento", 1, 60, true) +
          texto("Bairro", 1, 60, false) + texto("CodigoMunicipio", 7, 7, false) + texto("Uf", 2, 2, false) +
          tipo("CodigoPais", "xs:int", true) + texto("Cep", 8, 8, false),
      false);
  // Optional as a group. Once present, most of its elements are compulsory, and ReformaCivil,
  // NumeroObra and CepObra need a number and cannot be empty.
  const std::string obra = grupo(
      "ConstrucaoCivil",
      texto("LocalConstrucao", 1, 50, true) + texto("CodigoObra", 1, 15, true) + texto("Art", 1, 15, true) +
          tipo("ReformaCivil", "xs:int", true) + tipo("Cib", "xs:long", false) + texto("EstadoObra", 2, 2, true) +
          texto("CidadeObra", 1, 7, true) + texto("EnderecoObra", 1, 125, false) + tipo("NumeroObra", "xs:int", true) +
          texto("BairroObra", 1, 60, true) + tipo("CepObra", "xs:int", true) + texto("ComplementoObra", 1, 60, true),
      false);
  // The content of InfDeclaracaoPrestacaoServico in order. It is not const because the loops below
  // append the elements that close it. Competencia and DataEmissao are full date and time values
  // here, so a bare date such as 2024-03-15 is refused.
  std::string declaracao =
      grupo("Rps",
            "<xs:element name=\"IdentificacaoRps\" type=\"tcIdentificacaoRps\"/>" +
                tipo("DataEmissao", "xs:dateTime", true) + texto("Status", 1, 1, true) +
                "<xs:element name=\"RpsSubstituido\" type=\"tcIdentificacaoRps\" minOccurs=\"0\"/>",
            false) +
      tipo("Competencia", "xs:dateTime", true) + grupo("Servico", grupo("tcDadosServico", dados, true), true) +
      "<xs:element name=\"Prestador\" type=\"tcPrestador\"/>" +
      grupo("Tomador",
            grupo("IdentificacaoTomador",
                  "<xs:element name=\"CpfCnpj\" type=\"tcCpfCnpj\" minOccurs=\"0\"/>" +
                      texto("InscricaoMunicipal", 1, 15, true) + texto("InscricaoEstadual", 1, 20, false),
                  false) +
                texto("RazaoSocial", 1, 150, false) + endereco +
                grupo("Contato", texto("Telefone", 1, 20, false) + texto("Email", 1, 80, false), false),
            false) +
      tipo("DataFatoGerador", "xs:dateTime", false) + "<xs:element name=\"Intermediario\" minOccurs=\"0\">" + livre +
      "</xs:element>" + obra + texto("RegimeEspecialTributacao", 1, 2, true) + texto("NaturezaOperacao", 1, 3, true) +
      texto("OptanteSimplesNacional", 1, 1, true) + texto("IncentivoFiscal", 1, 1, true);
  // Six tax burden figures that have to be written in every declaration, zero included, because an
  // xs:decimal cannot be empty.
  for (const char* c : {"PercentualCargaTributaria", "ValorCargaTributaria", "PercentualCargaTributariaMunicipal",
                        "ValorCargaTributariaMunicipal", "PercentualCargaTributariaEstadual",
                        "ValorCargaTributariaEstadual"})
    declaracao += tipo(c, "xs:decimal", true);
  declaracao += texto("OutrasInformacoes", 0, 255, true) + tipo("TipoNota", "xs:int", true) +
                texto("SiglaUF", 2, 2, true) + texto("IdCidade", 7, 7, true);
  for (const char* c : {"EspecieDocumento", "SerieTalonario", "FormaPagamento", "NumeroParcelas"})
    declaracao += tipo(c, "xs:int", true);
  {
    std::ofstream o(pasta / "TiposNFSe.xsd", std::ios::binary);
    // In the choice between Cpf and Cnpj both branches are passed as always written: were they
    // optional, the choice could be met by neither. The Ids are plain strings here and not xs:ID,
    // which could not begin with a digit.
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
         "targetNamespace=\""
      << ns << "\" xmlns=\"" << ns << "\" elementFormDefault=\"qualified\">\n"
      << "<xs:complexType name=\"tcCpfCnpj\"><xs:choice>" << texto("Cpf", 11, 11, true) << texto("Cnpj", 14, 14, true)
      << "</xs:choice></xs:complexType>\n"
      << "<xs:complexType name=\"tcPrestador\"><xs:sequence><xs:element name=\"CpfCnpj\" type=\"tcCpfCnpj\"/>"
      << texto("RazaoSocial", 0, 150, false) << texto("InscricaoMunicipal", 1, 15, false)
      << "</xs:sequence></xs:complexType>\n"
      << "<xs:complexType name=\"tcIdentificacaoRps\"><xs:sequence>" << texto("Numero", 1, 15, true)
      << texto("Serie", 1, 5, false) << texto("Tipo", 1, 1, false) << "</xs:sequence></xs:complexType>\n"
      << "<xs:complexType name=\"tcRps\"><xs:sequence><xs:element name=\"tcDeclaracaoPrestacaoServico\">"
         "<xs:complexType><xs:sequence><xs:element name=\"InfDeclaracaoPrestacaoServico\"><xs:complexType><xs:sequence>"
      << declaracao
      << "</xs:sequence><xs:attribute name=\"Id\" type=\"xs:string\"/></xs:complexType></xs:element>" << assinatura
      << "</xs:sequence></xs:complexType></xs:element></xs:sequence></xs:complexType>\n"
      << "<xs:complexType name=\"tcPedido\"><xs:sequence><xs:element name=\"InfPedidoCancelamento\"><xs:complexType>"
         "<xs:sequence>"
      << grupo("IdentificacaoNfse",
               texto("Numero", 1, 15, true) + texto("Serie", 1, 5, false) +
                   "<xs:element name=\"CpfCnpj\" type=\"tcCpfCnpj\"/>" + texto("InscricaoMunicipal", 1, 15, false) +
                   tipo("CodigoMunicipio", "xs:int", true) + texto("CodigoVerificacao", 1, 9, false),
               true)
      << texto("CodigoCancelamento", 1, 4, true) << texto("MotivoCancelamento", 1, 255, false)
      << "</xs:sequence><xs:attribute name=\"Id\" type=\"xs:string\"/></xs:complexType></xs:element>" << assinatura
      << "</xs:sequence></xs:complexType>\n</xs:schema>\n";
  }
  const std::string prestador = "<xs:element name=\"Prestador\" type=\"tcPrestador\"/>";
  // The file's name beside the content of its root. The last two entries are empty because their
  // root and content differ from the file's name and are filled in by the loop below.
  const std::pair<const char*, std::string> mensagens[] = {
      {"EnviarLoteRpsSincronoEnvio",
       "<xs:element name=\"LoteRps\"><xs:complexType><xs:sequence>" + texto("NumeroLote", 1, 15, true) +
           "<xs:element name=\"CpfCnpj\" type=\"tcCpfCnpj\"/>" + texto("InscricaoMunicipal", 1, 15, false) +
           "<xs:element name=\"QuantidadeRps\" type=\"xs:positiveInteger\"/>" +
           grupo("ListaRps", "<xs:element name=\"Rps\" type=\"tcRps\" maxOccurs=\"50\"/>", true) +
           "</xs:sequence><xs:attribute name=\"Id\" type=\"xs:string\"/><xs:attribute name=\"versao\" type=\"xs:string\" "
           "use=\"required\"/></xs:complexType></xs:element>"},
      {"ConsultarLoteRpsEnvio", prestador + texto("Protocolo", 1, 50, true)},
      {"ConsultarNfseRpsEnvio", "<xs:element name=\"IdentificacaoRps\" type=\"tcIdentificacaoRps\"/>" + prestador},
      {"ConsultarNfseFaixaEnvio",
       prestador +
           grupo("Faixa",
                 tipo("NumeroNfseInicial", "xs:nonNegativeInteger", true) +
                     tipo("NumeroNfseFinal", "xs:nonNegativeInteger", false),
                 true) +
           tipo("Pagina", "xs:nonNegativeInteger", true)},
      {"ConsultarNfseServicoPrestadoEnvio",
       prestador + tipo("NumeroNfse", "xs:nonNegativeInteger", false) +
           "<xs:choice minOccurs=\"0\"><xs:element name=\"PeriodoEmissao\">" + livre +
           "</xs:element><xs:element name=\"PeriodoCompetencia\">" + livre + "</xs:element></xs:choice>" +
           "<xs:element name=\"Tomador\" minOccurs=\"0\">" + livre + "</xs:element>" +
           "<xs:element name=\"Intermediario\" minOccurs=\"0\">" + livre + "</xs:element>" +
           tipo("Pagina", "xs:nonNegativeInteger", true)},
      {"CancelarNfseEnvio", "<xs:element name=\"Pedido\" type=\"tcPedido\"/>"},
      {"GeracaoNFSe", ""},
      {"SubstituicaoNFSe", ""},
  };
  for (const auto& [arquivo, conteudo] : mensagens) {
    // The generation and the substitution name their files otherwise than their roots.
    const std::string a = arquivo;
    // For most entries the file and the root share one name; the generation and the substitution
    // are the two exceptions, and their content is chosen by the same test just below.
    const std::string raiz = a == "GeracaoNFSe" ? "GerarNfseEnvio" : a == "SubstituicaoNFSe" ? "SubstituirNfseEnvio" : a;
    const std::string c = a == "GeracaoNFSe" ? "<xs:element name=\"Rps\" type=\"tcRps\"/>"
                          : a == "SubstituicaoNFSe"
                              ? grupo("SubstituicaoNfse",
                                      "<xs:element name=\"Pedido\" type=\"tcPedido\"/><xs:element name=\"Rps\" "
                                      "type=\"tcRps\"/>",
                                      true)
                              : conteudo;
    // The message files include the types file by relative name, so no prefix is needed for its
    // types. The signature's place is added last in each root.
    std::ofstream(pasta / (a + ".xsd"), std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
           "targetNamespace=\""
        << ns << "\" xmlns=\"" << ns << "\" elementFormDefault=\"qualified\">\n<xs:include schemaLocation=\"TiposNFSe.xsd\"/>\n"
        << "<xs:element name=\"" << raiz << "\"><xs:complexType><xs:sequence>" << c << assinatura
        << "</xs:sequence></xs:complexType></xs:element>\n</xs:schema>\n";
  }
}

// The framing and the action of the family; the message inside. Empty when sound.
std::string Abrasf2Service::conferir(const nettest::ReceivedRequest& r, std::string& operacao, std::string& msg) {
  // Returns the first mismatch as text, or an empty string when the request is accepted. The table
  // families and Centi leave early with their own framing; the others share the SOAP 1.1 checks,
  // then a branch of their own, then the checks on operation, action and message at the end.
  if (r.method != "POST") return "método " + r.method;
  if (config_.familia == FamiliaAbrasf2::Tabela) return conferirTabela(r, operacao, msg);
  const std::string tipo = r.header("Content-Type").value_or("");
  if (config_.familia == FamiliaAbrasf2::Centi) {
    // One JSON object: the message, the user and the password, in that order.
    if (tipo.rfind("application/json", 0) != 0) return "content type " + tipo;
    // ordered_json keeps the members as they were written; the ordinary json type sorts them by
    // name, and their order could then not be checked.
    nlohmann::ordered_json j;
    try {
      j = nlohmann::ordered_json::parse(r.body);
    } catch (const std::exception& e) {
      return std::string("JSON ilegível: ") + e.what();
    }
    // Compares the list of member names as a whole, which settles presence, order and absence of
    // extras in one step. A body that is JSON but no object leaves the list empty and fails here
    // too.
    std::vector<std::string> chaves;
    if (j.is_object())
      for (auto it = j.begin(); it != j.end(); ++it) chaves.push_back(it.key());
    if (chaves != std::vector<std::string>{"xml", "usuario", "senha"}) return "membros do JSON";
    if (!j["usuario"].is_string() || j["usuario"].get<std::string>().empty() || !j["senha"].is_string() ||
        j["senha"].get<std::string>().empty())
      return "sem usuário ou senha";
    msg = j["xml"].get<std::string>();
    // This service takes the message on one line; a line break inside the string is refused before
    // the XML is read.
    if (msg.find('\n') != std::string::npos) return "quebra de linha na mensagem";
    pd::XmlDocument m;
    try {
      m = pd::XmlDocument::parseUntrusted(msg);
    } catch (const std::exception& e) {
      return std::string("mensagem ilegível: ") + e.what();
    }
    // With neither SOAP nor an action, the message's root is the only thing that tells the
    // operation.
    const std::string raiz = a2sLocal(m.root().name());
    operacao = raiz == "GerarNfseEnvio"          ? "GerarNfse"
               : raiz == "ConsultarNfseRpsEnvio" ? "ConsultarNfsePorRps"
               : raiz == "CancelarNfseEnvio"     ? "CancelarNfse"
                                                 : raiz;
    return verificarMensagem(m);
  }
  if (tipo.rfind("text/xml", 0) != 0) return "content type " + tipo;
  auto acao = r.header("SOAPAction");
  // The header must be there, although its value may be empty: that is just what some families are
  // expected to send, as the comparison further down shows.
  if (!acao) return "sem SOAPAction";
  std::string a = *acao;
  if (a.size() >= 2 && a.front() == '"' && a.back() == '"') a = a.substr(1, a.size() - 2);
  if (!config_.autorizacao.empty() && r.header("Authorization").value_or("") != config_.autorizacao)
    return "Authorization \"" + r.header("Authorization").value_or("") + "\"";
  pd::XmlDocument d;
  try {
    d = pd::XmlDocument::parseUntrusted(r.body);
  } catch (const std::exception& e) {
    return std::string("envelope ilegível: ") + e.what();
  }
  // The body is wanted with at least one element. How many more may follow depends on the family,
  // as BWSistemas may have two.
  pd::XmlElement body = d.root().child("Body");
  if (a2sLocal(d.root().name()) != "Envelope" || !body || !body.firstChild()) return "sem envelope SOAP";
  pd::XmlElement pedido = body.firstChild();
  std::string nome = a2sLocal(pedido.name());
  const FamiliaAbrasf2 f = config_.familia;
  pd::XmlElement dados;
  // Here the operation is read from the action: past the base, "/GerarNfse" gives GerarNfse for
  // BWSistemas.
  if (f == FamiliaAbrasf2::BWSistemas || f == FamiliaAbrasf2::Citta) {
    // The message is the body itself; the action names the operation.
    const std::string base = f == FamiliaAbrasf2::Citta ? "http://nfse.abrasf.org.br/" : "/";
    if (a.rfind(base, 0) != 0) return "ação \"" + a + "\"";
    operacao = a.substr(base.size());
    if (operacao == "ConsultarNfseFaixa") operacao = "ConsultarNfsePorFaixa";
    if (f == FamiliaAbrasf2::Citta) {
      // The raw text is searched because this is about how the message is written: the prefix nfse
      // on the root and no default declaration of the layout's namespace. The namespace the prefix
      // stands for is then checked on the parsed element.
      if (r.body.find("xmlns=\"http://www.abrasf.org.br/nfse.xsd\"") != std::string::npos)
        return "namespace do leiaute na mensagem";
      if (r.body.find("<nfse:" + nome) == std::string::npos || pedido.namespaceUri() != "http://nfse.abrasf.org.br")
        return "raiz " + pedido.name();
      msg = pedido.standaloneXml();
    } else {
      // The credentials come first: beside the message or as its first child.
      const bool aoLado = a2sLocal(pedido.name()) == "Credenciais";
      pd::XmlElement cred = aoLado ? pedido : pedido.firstChild();
      if (!cred || a2sLocal(cred.name()) != "Credenciais" || a2sTexto(cred, "UserName").empty() ||
          a2sTexto(cred, "Password").empty())
        return "sem Credenciais";
      if (aoLado && !pedido.nextSibling()) return "sem mensagem";
      msg = (aoLado ? pedido.nextSibling() : pedido).standaloneXml();
    }
  } else if (f == FamiliaAbrasf2::ABase) {
    // The service's element names differ from the internal ones, so the table translates them. A
    // name that is not in it leaves `operacao` empty, which the check against the known operations
    // then refuses.
    if (pedido.namespaceUri() != config_.nameSpace) return "namespace " + pedido.namespaceUri();
    static const std::pair<const char*, const char*> kABase[] = {{"RecepcionarLoteRps", "RecepcionarLoteRps"},
                                                                {"ConsultaLoteRps", "ConsultarLoteRps"},
                                                                {"ConsultaNfseRps", "ConsultarNfsePorRps"},
                                                                {"CancelaNfse", "CancelarNfse"}};
    for (const auto& [el, op] : kABase)
      if (nome == el) operacao = op;
    // The action is built from the element as sent, "ConsultaLoteRps", and not from the translated
    // operation. Since it is judged here, the general comparison below only meets it with itself.
    if (a != config_.nameSpace + "/" + nome) return "ação \"" + a + "\" para " + nome;
    if (!pedido.child("nfseCabecMsg")) return "sem cabeçalho";
  } else if (f == FamiliaAbrasf2::Tinus) {
    // The message is the body; the action names it after the service's path.
    const std::string base = "http://nfse.abrasf.org.br/WSNFSE203.Service2.nfseSOAP.";
    // The action must end in the very name of the message's root, so a message sent under
    // another's action is refused before its content is read.
    if (a != base + nome) return "ação \"" + a + "\" para " + nome;
    static const std::pair<const char*, const char*> kTinus[] = {
        {"EnviarLoteRpsEnvio", "RecepcionarLoteRps"}, {"EnviarLoteRpsSincronoEnvio", "RecepcionarLoteRpsSincrono"},
        {"GerarNfseEnvio", "GerarNfse"},             {"ConsultarLoteRpsEnvio", "ConsultarLoteRps"},
        {"ConsultarNfseRpsEnvio", "ConsultarNfsePorRps"}, {"CancelarNfseEnvio", "CancelarNfse"}};
    for (const auto& [el, op] : kTinus)
      if (nome == el) operacao = op;
    msg = pedido.standaloneXml();
  } else if (f == FamiliaAbrasf2::IPM) {
    // The message's content in the "net" operation named after it, the sends led by
    // the test marker in homologation; the action the service's namespace, "#", the name.
    const std::string nsIpm = "http://ws.ipm.com.br/nfse";
    // The operation's element is named after the message but stands in the service's namespace,
    // which is why the message is rebuilt in the layout's at the end of this branch.
    if (pedido.namespaceUri() != nsIpm) return "namespace " + pedido.namespaceUri();
    static const std::pair<const char*, const char*> kIpm[] = {
        {"EnviarLoteRpsEnvio", "RecepcionarLoteRps"},       {"EnviarLoteRpsSincronoEnvio", "RecepcionarLoteRpsSincrono"},
        {"GerarNfseEnvio", "GerarNfse"},                     {"ConsultarLoteRpsEnvio", "ConsultarLoteRps"},
        {"ConsultarNfseRpsEnvio", "ConsultarNfsePorRps"},     {"ConsultarNfseFaixaEnvio", "ConsultarNfsePorFaixa"},
        {"ConsultarNfseServicoPrestadoEnvio", "ConsultarNfseServicoPrestado"}, {"CancelarNfseEnvio", "CancelarNfse"},
        {"SubstituirNfseEnvio", "SubstituirNfse"}};
    for (const auto& [el, op] : kIpm)
      if (nome == el) operacao = op;
    if (a != nsIpm + "#" + nome) return "ação \"" + a + "\" para " + nome;
    // True for what issues or replaces a note. Queries and the cancellation fall outside it.
    const bool envio = nome.rfind("Enviar", 0) == 0 || nome == "GerarNfseEnvio" || nome == "SubstituirNfseEnvio";
    pd::XmlElement primeiro = pedido.firstChild();
    const bool teste = primeiro && a2sLocal(primeiro.name()) == "EnvioTeste" && primeiro.text() == "1";
    // The marker is held to both ways: a send must begin with EnvioTeste set to 1, and the other
    // requests must not carry it.
    if (envio != teste) return envio ? "envio sem EnvioTeste" : "EnvioTeste numa consulta";
    std::string interior;
    // Drops the marker and joins the remaining children under a root of the same name in the
    // layout's namespace. The marker belongs to the transport, so neither the schema nor the
    // ledger gets to see it.
    for (pd::XmlElement c = teste ? primeiro.nextSibling() : primeiro; c; c = c.nextSibling()) interior += c.standaloneXml();
    msg = "<" + nome + " xmlns=\"" + std::string(kNs) + "\">" + interior + "</" + nome + ">";
  } else if (f == FamiliaAbrasf2::DBSeller) {
    if (pedido.namespaceUri() != config_.nameSpace) return "namespace " + pedido.namespaceUri();
    operacao = nome;
    // The message is taken as text from this child further down. CDATA is refused on the raw body,
    // as the parsed text would not show it.
    if (!pedido.child("xml")) return "sem xml";
    if (r.body.find("<![CDATA[") != std::string::npos) return "CDATA";
  } else if (f == FamiliaAbrasf2::Asten) {
    if (pedido.namespaceUri() != "http://nfse.abrasf.org.br/") return "namespace " + pedido.namespaceUri();
    operacao = nome;
    // The header and data fields sit one level deeper in this family. Setting `dados` makes the
    // common code below look for nfseDadosMsg there and not in the request element.
    dados = pedido.child("parameters");
    if (!dados || !dados.child("nfseCabecMsg")) return "sem parameters";
  } else if (f == FamiliaAbrasf2::AEG) {
    if (pedido.namespaceUri() != "urn:uWSPortalInteg-IWSPortalInteg") return "namespace " + pedido.namespaceUri();
    operacao = nome;
    if (pedido.child("nfseCabecMsg")) return "cabeçalho enviado";
  } else {
    // The families left over name the request element after the operation plus "Request".
    const std::string nsEsperado = f == FamiliaAbrasf2::ADPM ? "http://nfse.abrasf.org.br" : config_.nameSpace;
    if (pedido.namespaceUri() != nsEsperado) return "namespace " + pedido.namespaceUri();
    // At least one character has to come before the seven of "Request", hence the 8.
    // GerarNfseRequest gives GerarNfse.
    if (nome.size() < 8 || nome.compare(nome.size() - 7, 7, "Request") != 0) return "pedido " + nome;
    operacao = nome.substr(0, nome.size() - 7);
    if (f == FamiliaAbrasf2::Adm && operacao == "ConsultarNfseRps") operacao = "ConsultarNfsePorRps";
    if (!pedido.child("nfseCabecMsg") || pedido.child("nfseCabecMsg").text().find("<cabecalho") == std::string::npos)
      return "sem cabeçalho";
  }
  // Catches names that no branch could translate as well as those read straight from the request.
  bool conhecida = false;
  for (const Operacao& o : kOperacoes) conhecida = conhecida || operacao == o.acao;
  if (!conhecida) return "operação " + operacao;
  // The action each family expects for the operation found. Tinus, ABase and IPM were judged in
  // their branches, so they are given their own value and always agree here. BWSistemas gets its
  // own name for the range query back, undoing the translation made above. DBSeller and Adm expect
  // an empty action.
  const std::string esperada = f == FamiliaAbrasf2::Actcon ? config_.acao + operacao
                               : f == FamiliaAbrasf2::ADPM || f == FamiliaAbrasf2::Asten ||
                                       f == FamiliaAbrasf2::Citta
                                   ? "http://nfse.abrasf.org.br/" + operacao
                               : f == FamiliaAbrasf2::DBSeller ? std::string()
                               : f == FamiliaAbrasf2::Tinus || f == FamiliaAbrasf2::ABase || f == FamiliaAbrasf2::IPM ? a
                               : f == FamiliaAbrasf2::BWSistemas
                                   ? "/" + std::string(operacao == "ConsultarNfsePorFaixa" ? "ConsultarNfseFaixa" : operacao)
                               : f == FamiliaAbrasf2::AEG  ? "urn:uWSPortalInteg-IWSPortalInteg#" + operacao
                                                           : std::string();
  if (a != esperada) return "ação \"" + a + "\" para " + operacao;
  if (f == FamiliaAbrasf2::DBSeller) {
    // The families excluded below have already set `msg` in their branches, having sent it as
    // markup. The rest carry it as text in a field, whose text() takes off the protection.
    msg = pedido.child("xml").text();
  } else if (f != FamiliaAbrasf2::BWSistemas && f != FamiliaAbrasf2::Citta && f != FamiliaAbrasf2::Tinus &&
             f != FamiliaAbrasf2::IPM) {
    pd::XmlElement d = (dados ? dados : pedido).child("nfseDadosMsg");
    if (!d) return "sem nfseDadosMsg";
    msg = d.text();
  }
  pd::XmlDocument m;
  try {
    m = pd::XmlDocument::parseUntrusted(msg);
  } catch (const std::exception& e) {
    return std::string("mensagem ilegível: ") + e.what();
  }
  if (f == FamiliaAbrasf2::AEG) {
    // The block must name the method again: VersaoMetodo equals the message's own root, so the
    // block of one operation cannot be reused for another.
    pd::XmlElement info = m.root().child("MetodoInfo");
    if (!info || a2sTexto(info, "ChaveAcesso").empty() || a2sTexto(info, "ChaveAutorizacao").empty() ||
        a2sTexto(info, "VersaoMetodo") != a2sLocal(m.root().name()))
      return "MetodoInfo";
  }
  // The three credentials are asked only of the asynchronous batch and of the cancellation; Adm's
  // other operations pass without them.
  if (f == FamiliaAbrasf2::Adm && (operacao == "RecepcionarLoteRps" || operacao == "CancelarNfse") &&
      (a2sTexto(m.root(), "Key").empty() || a2sTexto(m.root(), "Auth").empty() ||
       a2sTexto(m.root(), "RequestId").empty()))
    return "credenciais Adm";
  return verificarMensagem(m);
}

// Returns the validator's first complaint, or an empty string when each RPS fits. The RPS are
// validated one at a time as documents of their own, so the wrapping of the message, which varies
// between families, does not matter here.
std::string Abrasf2Service::rpsForaDoSchema(const std::filesystem::path& schema, const pd::XmlElement& mensagem) {
  // Every RPS (Citta's travel as "rps") against the layout's schema.
  std::vector<pd::XmlElement> rps;
  a2sTodos(mensagem, "Rps", rps);
  a2sTodos(mensagem, "rps", rps);
  auto esquema = pd::XmlSchema::load(schema);
  for (pd::XmlElement x : rps) {
    // The search also finds the Rps element inside each declaration, which holds only the
    // identification. It has no declaration as a child and is skipped.
    pd::XmlElement decl = x.child("InfDeclaracaoPrestacaoServico");
    if (!decl) continue;
    std::string t = x.standaloneXml();
    // Renames the root by cutting the text: "<rps" is 4 characters and "</rps>" is 6, hence the
    // 10. From "<rps><a/></rps>", 15 long, the 5 kept are "><a/>", and the result is
    // "<Rps><a/></Rps>". It counts on a root without prefix and with a closing tag.
    if (a2sLocal(x.name()) == "rps") t = "<Rps" + t.substr(4, t.size() - 10) + "</Rps>";
    // Giss: an Rps of its message's namespace around a declaration of the types one.
    if (x.namespaceUri() != decl.namespaceUri()) {
      // The schema describes an Rps in the types' namespace, so the children are moved under a new
      // root of that namespace. The Rps's own attributes are not carried over.
      t = "<Rps xmlns=\"" + decl.namespaceUri() + "\">";
      for (pd::XmlElement c = x.firstChild(); c; c = c.nextSibling()) t += c.standaloneXml();
      t += "</Rps>";
    }
    pd::SchemaCheck c = esquema->validate(t);
    if (!c.valid) return c.message;
  }
  return {};
}

// The RPS of a message against the schema, its signatures with xmlsec1.
std::string Abrasf2Service::verificarMensagem(const pd::XmlDocument& m) {
  // Runs the family's own content rules first, then the schema, then the signatures, and returns
  // the first failure. Schema failures of an RPS begin with "RPS fora do schema: ": processar
  // recognises them by that text and cuts off its 20 characters, so the two places must change
  // together.
  const FamiliaAbrasf2 f = config_.familia;
  if (f == FamiliaAbrasf2::Tinus && a2sLocal(m.root().name()) == "CancelarNfseEnvio" &&
      a2sTexto(m.root(), "ADNCodMotivo") != a2sTexto(m.root(), "CodigoCancelamento"))
    return "ADNCodMotivo";
  // Both pieces of information are asked of each Servico. CodSitTribPisCofins only has to be
  // present and may be empty, whereas TipoRetPisCofins needs a value.
  if (f == FamiliaAbrasf2::BWSistemas) {
    std::vector<pd::XmlElement> servicos;
    a2sTodos(m.root(), "Servico", servicos);
    for (pd::XmlElement s : servicos)
      if (!s.child("CodSitTribPisCofins") || a2sTexto(s, "TipoRetPisCofins").empty())
        return "serviço sem a situação e a retenção de PIS/COFINS";
  }
  if (f == FamiliaAbrasf2::Tinus) {
    // Its declaration carries the regime of the simple national and none of the
    // elements of the other layouts.
    std::vector<pd::XmlElement> decl;
    a2sTodos(m.root(), "InfDeclaracaoPrestacaoServico", decl);
    for (pd::XmlElement d : decl) {
      if (a2sTexto(d, "regApTribSN").empty()) return "declaração sem regApTribSN";
      if (d.child("NaturezaOperacao") || d.child("Id")) return "declaração com elemento de outro leiaute";
    }
  }
  if (f == FamiliaAbrasf2::Asten) {
    // There must be a token somewhere in the message, and none of those found may be empty, so a
    // batch with one filled and one blank is refused.
    std::vector<pd::XmlElement> tokens;
    a2sTodos(m.root(), "Token", tokens);
    if (tokens.empty()) return "sem Token";
    for (pd::XmlElement t : tokens)
      if (t.text().empty()) return "Token vazio";
  }
  if (config_.tabela.tecnos) {
    const std::string raiz = a2sLocal(m.root().name());
    if (raiz == "ConsultarLoteRpsEnvio" || raiz == "ConsultarNfseRpsEnvio") {
      // Looks at the text just before the municipal registration, which has to end with the
      // company name, closed or empty. A query with no registration leaves the whole text in
      // `antes`, ending in the root's closing tag, and is refused as well.
      const std::string x = m.root().standaloneXml();
      const std::string antes = x.substr(0, x.find("<InscricaoMunicipal>"));
      auto termina = [&](const std::string& f) { return antes.size() >= f.size() && antes.compare(antes.size() - f.size(), f.size(), f) == 0; };
      if (!termina("</RazaoSocial>") && !termina("<RazaoSocial/>")) return "consulta sem a razão social antes da inscrição";
    }
    // The wrapped declaration in the layout's namespace, the service data in its group;
    // its extra elements are beyond the layout's schema.
    std::vector<pd::XmlElement> rpsT;
    a2sTodos(m.root(), "Rps", rpsT);
    for (pd::XmlElement x : rpsT) {
      // An Rps with neither the wrapper nor a declaration is the inner identification and is
      // passed over; one with a bare declaration was written in another family's form.
      pd::XmlElement t = x.child("tcDeclaracaoPrestacaoServico");
      if (!t) {
        if (x.child("InfDeclaracaoPrestacaoServico")) return "declaração sem tcDeclaracaoPrestacaoServico";
        continue;
      }
      pd::XmlElement d = t.child("InfDeclaracaoPrestacaoServico");
      if (!d || d.namespaceUri() != "http://www.abrasf.org.br/nfse.xsd") return "declaração fora do namespace do leiaute";
      // tcDadosServico must be there with nothing after it, so service fields left outside the
      // group are caught.
      pd::XmlElement sv = d.child("Servico");
      if (!sv || !sv.child("tcDadosServico") || sv.child("tcDadosServico").nextSibling()) return "serviço sem tcDadosServico";
    }
  }
  // The link query is checked whole: its one criterion and page inside "Pedido".
  if (a2sLocal(m.root().name()) == "ConsultarUrlNfseEnvio") {
    pd::SchemaCheck c = pd::XmlSchema::load(config_.schemaRps)->validate(m.root().standaloneXml());
    if (!c.valid) return "consulta de links fora do schema: " + c.message;
  }
  if (!config_.tabela.tecnos) {
    if (std::string fora = rpsForaDoSchema(config_.schemaRps, m.root()); !fora.empty()) return "RPS fora do schema: " + fora;
  } else {
    // The whole message is validated here, against the file named after its root. For the other
    // families only the RPS and the link query go through a schema, and the rest of a message is
    // read element by element.
    const std::filesystem::path esquema =
        config_.schemaRps.parent_path() / "tecnos" / (a2sLocal(m.root().name()) + ".xsd");
    // The error_code form keeps the test from throwing, so an unknown root ends as a refusal like
    // the others.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(esquema, ec)) return "mensagem " + a2sLocal(m.root().name()) + " desconhecida";
    pd::SchemaCheck c = pd::XmlSchema::load(esquema)->validate(m.root().standaloneXml());
    if (!c.valid) return "RPS fora do schema: " + c.message;
  }
  // Every signature, each on its own element.
  std::vector<pd::XmlElement> assinaturas;
  // Signatures are found at any depth, so a signed batch of signed RPS is verified once for each
  // RPS and once for the batch. A message without signatures passes the loop untouched.
  a2sTodos(m.root(), "Signature", assinaturas);
  // Together with the process id it gives each temporary file its own name. It is atomic and
  // static because requests, and several services in one process, may verify at the same time.
  static std::atomic<int> seq{0};
  for (pd::XmlElement s : assinaturas) {
    pd::XmlElement pai = s.parent();
    // A reference without URI signs the whole document it was made in.
    pd::XmlElement si = s.firstChild();
    pd::XmlElement ref = si ? si.child("Reference") : pd::XmlElement();
    // An attribute that is empty or absent counts the same here. The reference then covers the
    // document as a whole, and the code has to find out which document was meant.
    const bool inteiro = ref && ref.attribute("URI").empty();
    // Such a signature covers the document it was made in: the RPS alone (signed before
    // the message was built around it), else the whole message.
    std::vector<std::string> documentos{pai.standaloneXml()};
    // A second candidate, the whole message, is added only when the reference has no URI and the
    // signed element is not the root already; otherwise both would be the same text.
    if (inteiro && pai.parent()) documentos.push_back(m.root().standaloneXml());
    std::string saida;
    bool ok = false;
    // The candidates are tried in turn up to the first that verifies. `saida` is cleared before
    // each, so a final refusal reports on the last one tried.
    for (std::size_t i = 0; i < documentos.size() && !ok; ++i) {
      std::filesystem::path arq = std::filesystem::temp_directory_path() /
                                  ("orvane-abrasf2-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
      {
        std::ofstream o(arq, std::ios::binary);
        o << documentos[i];
      }
      // Tells xmlsec1 which signature to verify, as a document may hold several. In the first
      // candidate the signed element is the root, so its signature is a direct child; in the whole
      // message it is found through its parent's name.
      std::vector<std::string> args{"xmlsec1", "--verify", "--node-xpath",
                                    i == 0 ? "/*/*[local-name()='Signature']"
                                           : "//*[local-name()='" + a2sLocal(pai.name()) + "']/*[local-name()='Signature']"};
      // Without a DTD xmlsec1 does not know which attributes are ids, and a reference such as
      // "#lote1" would lead nowhere. Both spellings are declared for the four elements that are
      // signed; a new signed element has to be added to this list.
      for (const char* e : {"InfDeclaracaoPrestacaoServico", "LoteRps", "InfPedidoCancelamento", "SubstituicaoNfse"}) {
        for (const char* atributo : {"--id-attr:Id", "--id-attr:id"}) {
          args.push_back(atributo);
          args.push_back(e);
        }
      }
      // The signer's certificate has to lead to this CA, so a correct signature by an unrelated
      // certificate fails too. The temporary file is removed whatever the verdict.
      args.insert(args.end(), {"--trusted-pem", config_.signerCa.string(), arq.string()});
      saida.clear();
      ok = verificarComoXmlsec1(args, &saida);
      std::filesystem::remove(arq);
    }
    if (!ok) return "assinatura recusada pelo xmlsec1 em " + a2sLocal(pai.name()) + ": " + saida;
  }
  return {};
}

// The ABRASF answer to one message, built from it.
std::string Abrasf2Service::responder(const std::string& texto) {
  // A refusal that processar has already decided on is answered before anything is read or issued.
  // The swap empties the member, so it answers one request and does not reach the next. mutex_ is
  // held by the caller here.
  if (!recusaDaMensagem_.empty()) {
    std::string r;
    r.swap(recusaDaMensagem_);
    return r;
  }
  pd::XmlDocument m = pd::XmlDocument::parseUntrusted(texto);
  pd::XmlElement raiz = m.root();
  std::string elemento = a2sLocal(raiz.name());
  // Brings the variants of a root back to the layout's name, so that the branches below compare
  // one spelling only.
  if (config_.tabela.raizesCapitalizadas && !a2sRaizDoLeiaute(elemento).empty()) elemento = a2sRaizDoLeiaute(elemento);
  if (elemento == "RecepcionarLoteRpsEnvio") elemento = "EnviarLoteRpsEnvio";
  if (elemento == "RecepcionarLoteRpsSincronoEnvio") elemento = "EnviarLoteRpsSincronoEnvio";
  // A family whose synchronous batch carries the asynchronous root.
  if (sincronoForcado_ && elemento == "EnviarLoteRpsEnvio") elemento = "EnviarLoteRpsSincronoEnvio";
  municipal::LivroMunicipal& livro = juiz_.livro();
  // The provider a message names: its batch's, its query's or its cancellation's.
  auto prestadorDe = [](pd::XmlElement e) {
    // The groups are tried in order, and the batch comes first: in it the first CNPJ in document
    // order is that of the batch's provider, written ahead of the RPS and their takers. An element
    // that is itself one of the groups counts as well, and with no group present the whole element
    // is searched.
    for (const char* g : {"LoteRps", "Prestador", "IdentificacaoNfse", "IdentificacaoPrestador"})
      if (pd::XmlElement x = a2sLocal(e.name()) == g ? e : e.find(g)) return a2sPrestador(x);
    return a2sPrestador(e);
  };
  const std::string doPedido = prestadorDe(raiz);
  // One NFS-e of an RPS: its declaration as received, a new number and code, kept in
  // the ledger under the provider's RPS (and the batch's protocol).
  auto emitir = [&](pd::XmlElement rps, const std::string& protocolo = {}) {
    // The declaration is altered in place before it is copied into the note, so the tokens are
    // gone from the parsed message as well. `msg`, kept for mensagens(), is separate text and
    // still has them.
    pd::XmlElement decl = a2sDeclaracao(rps);
    // The service keeps the keys it was given to itself: the NFS-e carries none.
    std::vector<pd::XmlElement> tokens;
    a2sTodos(decl, "Token", tokens);
    for (pd::XmlElement t : tokens) t.remove();
    pd::XmlElement idRps = decl.find("IdentificacaoRps");
    // An RPS that names its own provider is booked under that one, and otherwise under the
    // batch's. The repetition check further down uses the same rule; if the two differed, a
    // repeated RPS could be missed.
    const std::string deste = a2sPrestador(decl.child("Prestador"));
    const municipal::NotaEmitida nota = livro.emitir(deste.empty() ? doPedido : deste, a2sTexto(idRps, "Serie"),
                                                     a2sTexto(idRps, "Numero"), protocolo);
    const std::string& numero = nota.numero;
    const std::string valor = a2sTexto(decl, "ValorServicos");
    std::string comp;
    if (config_.familia == FamiliaAbrasf2::Tinus) {
      // The national document of the RPS received.
      pd::XmlElement id = decl.find("IdentificacaoRps");
      // The note's number is padded with zeros to 24 places: number 15 gets 22 zeros before it.
      // The std::min keeps the unsigned subtraction from wrapping round for a longer number.
      comp =
          "<CompNfse><NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.01\"><infNFSe Id=\"NFS35503082" +
          a2sTexto(decl.child("Prestador"), "Cnpj") + std::string(24 - std::min<std::size_t>(24, numero.size()), '0') + numero +
          "\"><xLocEmi>Sao Paulo</xLocEmi><nNFSe>" + numero + "</nNFSe><dhProc>2024-03-15T10:05:00-03:00</dhProc>"
          "<cStat>100</cStat><DPS versao=\"1.01\"><infDPS Id=\"DPS" + numero + "\"><nDPS>" + a2sTexto(id, "Numero") +
          "</nDPS><serie>" + a2sTexto(id, "Serie") + "</serie><toma><CNPJ>" +
          a2sTexto(decl.find("IdentificacaoTomador"), "Cnpj") + "</CNPJ><xNome>" +
          a2sEscapar(a2sTexto(decl.find("Tomador"), "RazaoSocial")) + "</xNome></toma><valores><vServPrest><vServ>" +
          valor + "</vServ></vServPrest></valores></infDPS></DPS></infNFSe></NFSe></CompNfse>";
    } else {
      // The note is built around the declaration as it was received, so a test can find its own
      // values, taker and description in the answer. The issue date is fixed, which keeps answers
      // equal between runs; the number comes from the ledger and the verification code from the
      // number.
      comp =
          "<CompNfse><Nfse versao=\"2.00\"><InfNfse Id=\"nfse" + numero + "\"><Numero>" + numero + "</Numero>" +
          (config_.tabela.numeroRpsNaNfse
               ? "<NumeroRps>" + a2sTexto(decl.find("IdentificacaoRps"), "Numero") + "</NumeroRps>"
               : std::string()) +
          "<CodigoVerificacao>CV" + numero + "X</CodigoVerificacao><DataEmissao>2024-03-15T10:05:00"
          "</DataEmissao><ValoresNfse><BaseCalculo>" + valor + "</BaseCalculo><ValorLiquidoNfse>" + valor +
          "</ValorLiquidoNfse></ValoresNfse><PrestadorServico><RazaoSocial>Prestadora Teste Ltda</RazaoSocial>"
          "</PrestadorServico><OrgaoGerador><CodigoMunicipio>" + a2sTexto(decl, "CodigoMunicipio") +
          "</CodigoMunicipio><Uf>SP</Uf></OrgaoGerador><DeclaracaoPrestacaoServico>" + decl.standaloneXml() +
          "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
      // Puts another level inside CompNfse: 10 characters are its opening tag and 11 its closing
      // one, hence the 21 taken from the length.
      if (config_.tabela.tecnos) comp = "<CompNfse><tcCompNfse>" + comp.substr(10, comp.size() - 21) + "</tcCompNfse></CompNfse>";
    }
    // Stored in a second step because the document contains the number that the ledger has just
    // given out. Queries later answer with this stored text and do not build the note again.
    livro.guardarDocumento(numero, comp);
    return comp;
  };
  auto lista = [&](const std::vector<std::string>& comps) {
    std::string l = "<ListaNfse>";
    for (const std::string& c : comps) l += c;
    return l + "</ListaNfse>";
  };
  // The NFS-e of the provider's ledger as answered: its CompNfse, with its cancellation.
  auto documentos = [](const std::vector<municipal::NotaEmitida>& notas) {
    std::vector<std::string> v;
    for (const municipal::NotaEmitida& n : notas) v.push_back(n.documento);
    return v;
  };
  // The cancellation an NFS-e keeps: the queries answer it so.
  auto marcarCancelada = [&](const municipal::NotaEmitida& n, pd::XmlElement pedido) {
    // Inserts the cancellation before the last closing tag of CompNfse, with the request as it
    // came, and stores the result in place of the old document. The parameter `n` is left
    // unchanged, so its documento still shows the note without it; the altered text is the return
    // value.
    std::string comp = n.documento;
    comp.insert(comp.rfind("</CompNfse>"), "<NfseCancelamento><Confirmacao>" + pedido.standaloneXml() +
                                               "<DataHora>2024-03-16T09:00:00</DataHora></Confirmacao></NfseCancelamento>");
    livro.guardarDocumento(n.numero, comp);
    return comp;
  };
  auto recusa = [](const municipal::Recusa& r) { return mensagem(r.codigo, r.mensagem); };
  std::string corpo;
  // The three ways to send share one path: check everything, then book, then issue. A refusal
  // returns before the ledger is written, so the sender can correct the message and send the same
  // numbers again.
  if (elemento == "EnviarLoteRpsEnvio" || elemento == "EnviarLoteRpsSincronoEnvio" || elemento == "GerarNfseEnvio") {
    std::vector<pd::XmlElement> rps;
    a2sTodos(raiz, "Rps", rps);
    a2sTodos(raiz, "rps", rps);
    // A batch number or an RPS the provider already sent is refused, nothing issued.
    const std::string numeroLote = a2sTexto(raiz, "NumeroLote");
    // A single note has no batch, and a batch without a number has nothing to be compared with; in
    // both cases only the RPS are checked.
    const bool comLote = elemento != "GerarNfseEnvio" && !numeroLote.empty();
    if (comLote && livro.loteTomado(doPedido, numeroLote))
      return mensagem(juiz_.codigos().loteRepetido,
                      "O número do lote " + numeroLote + " já foi utilizado por este prestador.");
    // Holds the RPS seen so far in this message, since the ledger knows only earlier ones. Leading
    // zeros are taken off the number in the key, so 007 and 7 of one series and provider count as
    // the same RPS.
    std::set<std::string> neste;
    for (pd::XmlElement x : rps)
      if (pd::XmlElement decl = a2sDeclaracao(x)) {
        pd::XmlElement id = decl.find("IdentificacaoRps");
        const std::string deste = a2sPrestador(decl.child("Prestador"));
        const std::string prestador = deste.empty() ? doPedido : deste, serie = a2sTexto(id, "Serie"),
                          numero = a2sTexto(id, "Numero");
        if (livro.doRps(prestador, serie, numero) ||
            !neste.insert(prestador + "|" + serie + "|" + municipal::semZeros(numero)).second)
          return mensagem(juiz_.codigos().rpsRepetido, "RPS já informado: série " + serie + ", número " + numero + ".");
      }
    // Past this point the batch is accepted: its number is taken once the last of its RPS has
    // passed.
    if (comLote) livro.tomarLote(doPedido, numeroLote);
    // Only the asynchronous batch gets a protocol. The notes are issued at once in either case,
    // but here the sender learns only the protocol and has to ask for them.
    const std::string protocolo = elemento == "EnviarLoteRpsEnvio" ? "PROT" + livro.novoProtocolo() : std::string();
    std::vector<std::string> comps;
    for (pd::XmlElement x : rps)
      if (a2sDeclaracao(x)) comps.push_back(emitir(x, protocolo));
    if (elemento == "EnviarLoteRpsEnvio") {
      corpo = "<NumeroLote>" + a2sEscapar(a2sTexto(raiz, "NumeroLote")) +
              "</NumeroLote><DataRecebimento>2024-03-15T10:00:00</DataRecebimento><Protocolo>" + protocolo +
              "</Protocolo>";
    } else {
      // The synchronous answers carry the notes themselves; a single note's answer has no batch
      // number to give back.
      corpo = (elemento == "GerarNfseEnvio" ? std::string() : "<NumeroLote>" + a2sTexto(raiz, "NumeroLote") +
                                                                  "</NumeroLote>") +
              lista(comps);
    }
  } else if (elemento == "ConsultarLoteRpsEnvio") {
    // Only a protocol the service gave this provider.
    std::vector<municipal::NotaEmitida> notas = livro.doProtocolo(a2sTexto(raiz, "Protocolo"));
    notas.erase(std::remove_if(notas.begin(), notas.end(),
                               [&](const municipal::NotaEmitida& n) { return n.prestador != doPedido; }),
                notas.end());
    corpo = notas.empty() ? mensagem("E86", "Protocolo não encontrado.")
                          : "<Situacao>4</Situacao>" + lista(documentos(notas));
  } else if (elemento == "ConsultarNfseRpsEnvio") {
    // The provider's RPS of that series and number.
    pd::XmlElement id = raiz.find("IdentificacaoRps");
    // Falls back to the whole message when there is no identification group. The series is part of
    // the key: the right number under another series is not found.
    const std::string numero = a2sTexto(id ? id : raiz, "Numero");
    const std::optional<municipal::NotaEmitida> n = livro.doRps(doPedido, a2sTexto(id ? id : raiz, "Serie"), numero);
    corpo = !n                                ? recusa(juiz_.naoEncontrada("RPS " + numero))
            : config_.tabela.compNfseNaRaiz ? n->documento
                                              : lista({n->documento});
  } else if (elemento == "ConsultarNfseFaixaEnvio" || elemento == "ConsultarNfsePorFaixaEnvio" ||
             elemento == "ConsultarNfseServicoPrestadoEnvio" || elemento == "ConsultarNfseServicoTomadoEnvio") {
    // The provider's NFS-e within the numbers asked (a number alone, a range, or none).
    pd::XmlElement faixa = raiz.find("Faixa");
    // With a range, an open end is allowed: 10 and no last number means from 10 on. Without a
    // Faixa group, a NumeroNfse serves as both ends, so 0015 asks for 15 to 15; with none of them
    // the limits are 0 and INT64_MAX, and period criteria are not looked at.
    std::string inicial = a2sTexto(raiz, "NumeroNfseInicial"), final_ = a2sTexto(raiz, "NumeroNfseFinal");
    if (inicial.empty() && !faixa) inicial = final_ = a2sTexto(raiz, "NumeroNfse");
    const std::int64_t de = inicial.empty() ? 0 : kit::toInt(municipal::semZeros(inicial)),
                       ate = final_.empty() ? INT64_MAX : kit::toInt(municipal::semZeros(final_));
    std::vector<std::string> comps;
    for (const municipal::NotaEmitida& n : livro.todas()) {
      const bool tomado = elemento == "ConsultarNfseServicoTomadoEnvio";
      const std::int64_t x = kit::toInt(n.numero);
      // A query of services taken is not limited to the asking party's own notes, since a ledger
      // entry is compared by its provider only. It gets the notes within the numbers asked.
      if ((tomado || n.prestador == doPedido) && x >= de && x <= ate) comps.push_back(n.documento);
    }
    corpo = comps.empty() ? mensagem("E92", "Nenhuma NFS-e encontrada.") : lista(comps);
  } else if (elemento == "ConsultarUrlNfseEnvio") {
    // The links of the provider's NFS-e the criterion names: its number, its RPS, or the
    // day it was issued or the month of its service within the period.
    pd::XmlElement pedido = raiz.find("Pedido");
    // At most one criterion is used, tried in a fixed order: the note's number, the RPS, the issue
    // period, and last the period of service. A later one is ignored when an earlier one is there.
    pd::XmlElement rpsPedido = pedido.find("IdentificacaoRps");
    pd::XmlElement emissao = pedido.find("PeriodoEmissao"), competencia = pedido.find("PeriodoCompetencia");
    const std::string numero = a2sTexto(pedido, "NumeroNfse");
    std::string links;
    for (const municipal::NotaEmitida& n : livro.todas()) {
      if (n.prestador != doPedido) continue;
      // The ledger entry has no dates, so the stored document is read again to find them. It is
      // also where the RPS number and series of the answer come from.
      const pd::XmlDocument comp = pd::XmlDocument::parseUntrusted(n.documento);
      pd::XmlElement decl = comp.root().find("InfDeclaracaoPrestacaoServico");
      pd::XmlElement id = decl ? decl.find("IdentificacaoRps") : pd::XmlElement();
      // Compares dates as text, which follows the calendar because they are written year first
      // with fixed widths. The first ten characters drop the time: 2024-03-15T10:05:00 counts as
      // 2024-03-15, and both ends of the period are included. A note without the date is left out.
      auto dentro = [](pd::XmlElement periodo, const std::string& data) {
        const std::string dia = data.substr(0, 10);
        return !dia.empty() && dia >= a2sTexto(periodo, "DataInicial") && dia <= a2sTexto(periodo, "DataFinal");
      };
      const bool pedida =
          !numero.empty() ? municipal::semZeros(numero) == municipal::semZeros(n.numero)
          : rpsPedido     ? municipal::semZeros(a2sTexto(rpsPedido, "Numero")) == municipal::semZeros(a2sTexto(id, "Numero")) &&
                            a2sTexto(rpsPedido, "Serie") == a2sTexto(id, "Serie")
          : emissao       ? dentro(emissao, a2sTexto(comp.root().find("InfNfse"), "DataEmissao"))
                          : dentro(competencia, a2sTexto(decl, "Competencia"));
      if (!pedida) continue;
      // The addresses are placed inside XML text, so their ampersand is written as an entity; it
      // becomes a plain one when the client reads the element.
      links += "<Links><IdentificacaoNfse><Numero>" + n.numero + "</Numero><CpfCnpj><Cnpj>" + doPedido +
               "</Cnpj></CpfCnpj><CodigoVerificacao>" + n.codigoVerificacao +
               "</CodigoVerificacao></IdentificacaoNfse><IdentificacaoRps><Numero>" + a2sTexto(id, "Numero") +
               "</Numero><Serie>" + a2sEscapar(a2sTexto(id, "Serie")) +
               "</Serie><Tipo>1</Tipo></IdentificacaoRps><UrlVisualizacaoNfse>https://nfse.issnet.test/visualizar?nfse=" +
               n.numero + "&amp;cv=" + n.codigoVerificacao +
               "</UrlVisualizacaoNfse><UrlVerificaAutenticidade>https://nfse.issnet.test/autenticidade?cv=" +
               n.codigoVerificacao + "</UrlVerificaAutenticidade></Links>";
    }
    corpo = links.empty() ? mensagem("E92", "Nenhuma NFS-e encontrada.") : "<ListaLinks>" + links + "</ListaLinks>";
  } else if (elemento == "CancelarNfseEnvio") {
    pd::XmlElement pedido = raiz.find("Pedido");
    // Centi writes the number without the Pedido group, so it is looked for in the whole message.
    const std::string numero = a2sTexto(config_.familia == FamiliaAbrasf2::Centi ? raiz : pedido, "Numero");
    // Looked up before the cancellation, and used only after the judge has raised no refusal. The
    // code below reads `n` without a test, so it counts on the judge refusing a number that this
    // provider does not have.
    const std::optional<municipal::NotaEmitida> n = livro.daNfse(doPedido, numero);
    if (const municipal::Recusa r = juiz_.cancelar(doPedido, numero)) {
      corpo = recusa(r);
    } else if (config_.familia == FamiliaAbrasf2::Centi) {
      std::string comp = n->documento;
      // The 9 is the length of "</Numero>". The first such tag in the document closes the note's
      // own number, so the status lands right after it and not after the RPS's. The changed note
      // is stored, and later queries show the status as well.
      comp.insert(comp.find("</Numero>") + 9, "<Status>" + config_.statusCancelamento + "</Status>");
      livro.guardarDocumento(n->numero, comp);
      corpo = lista({comp});
    } else {
      // The note is marked in the ledger first, and the answer is built apart from it, as its
      // confirmation stands in a different group from the one kept in the note.
      marcarCancelada(*n, pedido);
      corpo = config_.tabela.cancelamentoEloTech
                  ? "<tcRetCancelamento><NfseCancelamento><ConfirmacaoCancelamento>" + pedido.standaloneXml() +
                        "<DataHora>2024-03-16T09:00:00</DataHora></ConfirmacaoCancelamento></NfseCancelamento>"
                        "</tcRetCancelamento>"
                  : "<RetCancelamento><NfseCancelamento><Confirmacao>" + pedido.standaloneXml() +
                        "<DataHora>2024-03-16T09:00:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>";
    }
  } else if (elemento == "SubstituirNfseEnvio") {
    pd::XmlElement sub = raiz.child("SubstituicaoNfse");
    pd::XmlElement pedido = sub.child("Pedido");
    const std::string numero = a2sTexto(pedido, "Numero");
    // Taken from the cancellation part and not from the whole message, where the new RPS also
    // names parties.
    const std::string prestador = prestadorDe(pedido);
    pd::XmlElement novoRps = sub.child("Rps");
    if (!novoRps) novoRps = sub.child("rps");
    pd::XmlElement decl = novoRps ? a2sDeclaracao(novoRps) : pd::XmlElement();
    pd::XmlElement id = decl ? decl.find("IdentificacaoRps") : pd::XmlElement();
    const std::optional<municipal::NotaEmitida> n = livro.daNfse(prestador, numero);
    // The new RPS is checked before the old note is touched. The other way round, a repeated RPS
    // would leave the old note cancelled with nothing in its place.
    if (id && livro.doRps(prestador, a2sTexto(id, "Serie"), a2sTexto(id, "Numero"))) {
      corpo = mensagem(juiz_.codigos().rpsRepetido, "RPS já informado: série " + a2sTexto(id, "Serie") + ", número " +
                                                        a2sTexto(id, "Numero") + ".");
    } else if (const municipal::Recusa r = juiz_.cancelar(prestador, numero)) {
      corpo = recusa(r);
    } else {
      // The order gives both halves of the answer: the old note with its cancellation, then the
      // new one. The new note gets no protocol, so it is found by its number or its RPS.
      const std::string antiga = marcarCancelada(*n, pedido);
      const std::string nova = emitir(novoRps);
      corpo = "<RetSubstituicao><NfseSubstituida>" + antiga + "</NfseSubstituida><NfseSubstituidora>" + nova +
              "</NfseSubstituidora></RetSubstituicao>";
    }
  } else {
    corpo = mensagem("E1", "Serviço " + elemento + " desconhecido.");
  }
  return corpo;
}

// Finds the CNPJ or CPF of the provider and leaves the comparison with the signer's and the
// connection's certificates to the judge. Unlike a2sPrestador it does not fall back to the
// municipal registration. The search moves on to the next group when one has neither number, and
// an empty text is passed on when none has.
municipal::Recusa Abrasf2Service::certificados(const pd::XmlDocument& m, const std::string& derTls) const {
  pd::XmlElement raiz = m.root();
  std::string documento;
  for (const char* g : {"LoteRps", "Prestador", "IdentificacaoNfse", "IdentificacaoPrestador"})
    if (pd::XmlElement x = raiz.find(g)) {
      for (const char* c : {"Cnpj", "Cpf"})
        if (documento.empty()) documento = a2sTexto(x, c);
      if (!documento.empty()) break;
    }
  return juiz_.certificados(documento, municipal::derDoAssinante(raiz), derTls);
}

// Arms the loss of the next answer, whichever request comes next. A refusal or a DANFSE uses it up
// just as a batch does.
void Abrasf2Service::perderResposta(municipal::PerdaResposta perda) {
  std::lock_guard<std::mutex> l(mutex_);
  perda_ = perda;
}

// The request is processed in full before its answer is lost, so the ledger already holds what it
// issued; that is the situation a client has to recover from. processar takes mutex_ itself, so
// the lock may only be taken here after it has returned. The exchange resets the loss, which makes
// it happen once.
nettest::Reply Abrasf2Service::atender(const nettest::ReceivedRequest& r) {
  nettest::Reply resposta = processar(r);
  std::lock_guard<std::mutex> l(mutex_);
  return municipal::respostaPerdida(std::exchange(perda_, municipal::PerdaResposta::Nenhuma), std::move(resposta));
}

nettest::Reply Abrasf2Service::processar(const nettest::ReceivedRequest& r) {
  // IPM 2.04's DANFSE: a GET of "/danfse/" + the NFS-e's number, without credentials.
  const std::string danfse = "/nfse/danfse/";
  if (config_.familia == FamiliaAbrasf2::IPM && r.method == "GET" && r.target.rfind(danfse, 0) == 0) {
    std::lock_guard<std::mutex> l(mutex_);
    // Credentials on this address are recorded as a fault of the client, yet the document is still
    // served, so a test has to look at recusas() to notice.
    if (r.header("Authorization")) recusas_.push_back("credenciais no DANFSE");
    const std::string numero = r.target.substr(danfse.size());
    // A key that is no number is refused with the service's JSON list of errors.
    if (numero.empty() || numero.find_first_not_of("0123456789") != std::string::npos)
      return nettest::respond(400,
                              "{\"erros\":[{\"codigo\":\"E051\",\"descricao\":\"Chave da NFS-e inválida\","
                              "\"complemento\":\"Informe somente números\"}]}",
                              {{"Content-Type", "application/json"}});
    // The address holds nothing but the number, so the ledger is asked with an empty provider.
    if (!juiz_.livro().daNfse({}, numero))
      return nettest::respond(404, "{\"type\":\"about:blank\",\"title\":\"Not Found\",\"status\":404}",
                              {{"Content-Type", "application/problem+json"}});
    // The text holds the number, so a test can tell that it was given the document of the note it
    // asked for.
    return nettest::respond(200, "%PDF-1.4\n% DANFSE " + numero + "\n%%EOF\n", {{"Content-Type", "application/pdf"}});
  }
  // A body that is no document at all is refused by the service's own stack.
  if (config_.familia != FamiliaAbrasf2::Centi)
    if (const std::string ilegivel = municipal::corpoIlegivel(r.body); !ilegivel.empty()) {
      // Centi is left out of this test because its body is JSON. For the others the body is judged
      // before conferir, and the answer is a SOAP fault in the version the family speaks.
      std::lock_guard<std::mutex> l(mutex_);
      recusas_.push_back(ilegivel);
      return municipal::falhaSoap(config_.familia == FamiliaAbrasf2::Tabela && config_.tabela.soap12,
                                  "Requisição inválida: " + ilegivel);
    }
  std::string operacao, msg;
  // Runs without the lock: it reads the configuration and writes only to its own parameters, while
  // schema checks and xmlsec1 may take a while. From the next line on the lock is held to the end,
  // so ledger and answers are handled one request at a time.
  const std::string porque = conferir(r, operacao, msg);
  std::lock_guard<std::mutex> l(mutex_);
  if (!porque.empty()) {
    // Two kinds of refusal part here. A wrong envelope, action, signature or credential gets a
    // bare 400 and ends. A schema failure goes on, so that the client receives it as an ordinary
    // answer in the family's form.
    recusas_.push_back(porque);
    // An RPS the layout's schema refuses is answered by the layout's message.
    if (porque.rfind("RPS fora do schema: ", 0) != 0)
      return nettest::respond(400, "<html><body>Bad Request</body></html>", {{"Content-Type", "text/html"}});
    // Left for responder, which returns it in place of a real answer. The 20 is the length of the
    // "RPS fora do schema: " prefix, so only the validator's words follow.
    recusaDaMensagem_ = mensagem(municipal::kForaDoSchema, "Arquivo em desacordo com o XML Schema: " + porque.substr(20));
  }
  // The signer's and the connection's certificates are the provider's the message names.
  if (porque.empty() && !msg.empty()) {
    // Only asked of a message that passed the checks, which also means that parsing it again
    // succeeds. A refusal here takes the same route as a schema failure and reaches the client in
    // the family's form.
    const pd::XmlDocument m = pd::XmlDocument::parseUntrusted(msg);
    if (const municipal::Recusa x = certificados(m, r.clientCertificate)) {
      recusas_.push_back(x.mensagem);
      recusaDaMensagem_ = mensagem(x.codigo, x.mensagem);
    }
  }
  mensagens_.push_back(msg);
  std::string resposta;
  for (const Operacao& o : kOperacoes)
    if (operacao == o.acao) resposta = o.resposta;
  const FamiliaAbrasf2 f = config_.familia;
  if (temProximaResposta_) {
    temProximaResposta_ = false;
    // The canned answer replaces a pending refusal too; were it not cleared, responder would give
    // it to the next request.
    recusaDaMensagem_.clear();
    return nettest::respond(200, proximaResposta_, {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  // Some families use the asynchronous root for the synchronous batch as well. responder sees only
  // the message, so it is told here which operation was called; the value is set anew for each
  // request.
  sincronoForcado_ = f == FamiliaAbrasf2::Tabela && operacao == "RecepcionarLoteRpsSincrono";
  if (f == FamiliaAbrasf2::Tabela) {
    std::string abrasf = responder(msg);
    if (dano_) {
      // Compared with the original to see whether the damage took effect. Until it does, the
      // function stays for a later answer.
      std::string danificada = dano_(abrasf);
      if (danificada != abrasf) {
        dano_ = nullptr;
        abrasf = std::move(danificada);
      }
    }
    return nettest::respond(200, responderTabela(operacao, abrasf),
                            {{"Content-Type", t_soapTipo(config_.tabela.soap12)}});
  }
  // This service answers with the bare document and no SOAP envelope.
  if (f == FamiliaAbrasf2::Centi)
    return nettest::respond(200, "<?xml version=\"1.0\" encoding=\"utf-8\"?><" + resposta + " xmlns=\"" + std::string(kNs) +
                                     "\">" + responder(msg) + "</" + resposta + ">",
                            {{"Content-Type", "text/xml; charset=utf-8"}});
  // Adm names these two answers after the operation and not after the layout's message, so the
  // names from the table are replaced.
  if (f == FamiliaAbrasf2::Adm && operacao == "ConsultarNfsePorRps") resposta = "ConsultarNfsePorRpsResposta";
  if (f == FamiliaAbrasf2::Adm && operacao == "ConsultarNfsePorFaixa") resposta = "ConsultarNfsePorFaixaResposta";
  // Called once, before the wrapping: it may issue or cancel notes, so it must not be repeated to
  // build the text a second time.
  const std::string corpo = responder(msg);
  std::string conteudo;
  const std::string ns = f == FamiliaAbrasf2::Adm || f == FamiliaAbrasf2::Actcon ? config_.nameSpace : kNs;
  (void)ns;
  switch (f) {
    // These three return the document as escaped text in outputXML, with its own XML declaration
    // inside.
    case FamiliaAbrasf2::Actcon:
    case FamiliaAbrasf2::Tinus:
    case FamiliaAbrasf2::ADPM:
      conteudo = "<" + operacao + "Response xmlns=\"http://nfse.abrasf.org.br\"><outputXML>" +
                 a2sEscapar("<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + resposta + " xmlns=\"" + ns + "\">" +
                            corpo + "</" + resposta + ">") +
                 "</outputXML></" + operacao + "Response>";
      break;
    case FamiliaAbrasf2::ABase: {
      // Turns the internal names back into the ones this service uses, the reverse of the table in
      // conferir. An operation added there needs its counterpart here.
      const std::string nome = operacao == "ConsultarLoteRps"      ? "ConsultaLoteRps"
                               : operacao == "ConsultarNfsePorRps" ? "ConsultaNfseRps"
                               : operacao == "CancelarNfse"        ? "CancelaNfse"
                                                                   : operacao;
      conteudo = "<" + nome + "Response xmlns=\"" + config_.nameSpace + "\"><" + nome + "Result>" +
                 a2sEscapar("<" + resposta + " xmlns=\"" + ns + "\">" + corpo + "</" + resposta + ">") + "</" + nome +
                 "Result></" + nome + "Response>";
      break;
    }
    // The answer is plain markup here, two levels deep under Response and Result.
    case FamiliaAbrasf2::Adm:
      conteudo = "<" + operacao + "Response><" + operacao + "Result><" + resposta + " xmlns=\"" + ns + "\">" + corpo +
                 "</" + resposta + "></" + operacao + "Result></" + operacao + "Response>";
      break;
    // Escaped text in outputXML once more, with a return level around it.
    case FamiliaAbrasf2::Asten:
      conteudo = "<" + operacao + "Response xmlns=\"http://nfse.abrasf.org.br/\"><return><outputXML>" +
                 a2sEscapar("<" + resposta + " xmlns=\"" + ns + "\">" + corpo + "</" + resposta + ">") +
                 "</outputXML></return></" + operacao + "Response>";
      break;
    case FamiliaAbrasf2::BWSistemas:
      conteudo = "<" + operacao + "Response><" + resposta + " xmlns=\"" + ns + "\">" + corpo + "</" + resposta +
                 "></" + operacao + "Response>";
      break;
    case FamiliaAbrasf2::DBSeller:
      conteudo = "<e:" + operacao + "Response xmlns:e=\"" + config_.nameSpace + "\"><return>" +
                 a2sEscapar("<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + resposta + " xmlns=\"" + ns + "\">" +
                            corpo + "</" + resposta + ">") +
                 "</return></e:" + operacao + "Response>";
      break;
    // No wrapper: the answer document is the only content of the SOAP body.
    case FamiliaAbrasf2::Citta:
      conteudo = "<" + resposta + " xmlns=\"" + ns + "\">" + corpo + "</" + resposta + ">";
      break;
    case FamiliaAbrasf2::IPM: {
      if (operacao == "ConsultarNfsePorRps") resposta = "ConsultarNFSePorRpsResposta";
      // The response element is named after the message's root and not after the operation, so
      // EnviarLoteRpsEnvio is answered by EnviarLoteRpsEnvioResponse.
      const std::string el = a2sLocal(pd::XmlDocument::parseUntrusted(msg).root().name());
      conteudo = "<net:" + el + "Response xmlns:net=\"http://ws.ipm.com.br/nfse\"><return>" +
                 a2sEscapar("<" + resposta + " xmlns=\"" + ns + "\">" + corpo + "</" + resposta + ">") +
                 "</return></net:" + el + "Response>";
      break;
    }
    case FamiliaAbrasf2::AEG: {
      // The portal lists its refusals as Resultado entries.
      std::string c = corpo;
      const std::size_t p = c.find("<ListaMensagemRetorno>");
      // A refusal is recognised by the opening tag that mensagem() writes. It is read back to take
      // its code and text into the portal's own entry, so the two stay in step; other answers go
      // through unchanged.
      if (p != std::string::npos)
        c = "<Resultado><ResultadoCodigo>" + a2sTexto(pd::XmlDocument::parseUntrusted(c).root(), "Codigo") +
            "</ResultadoCodigo><ResultadoErro>" +
            a2sTexto(pd::XmlDocument::parseUntrusted(c).root(), "Mensagem") + "</ResultadoErro></Resultado>";
      conteudo = "<NS1:" + operacao + "Response xmlns:NS1=\"urn:uWSPortalInteg-IWSPortalInteg\"><return>"
                 "<DocumentElement xmlns=\"" + std::string(kNs) + "\">" + c + "</DocumentElement></return></NS1:" +
                 operacao + "Response>";
      break;
    }
    // Listed so that the switch names these families too; both have already returned, and
    // `conteudo` is not used for them.
    case FamiliaAbrasf2::Tabela:
    case FamiliaAbrasf2::Centi:
      break;  // answered above
  }
  // The common SOAP 1.1 envelope for the remaining families. Layout refusals travel in it with
  // status 200 as well, so a client has to read the body to learn the outcome.
  return nettest::respond(200,
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
                          "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" +
                              conteudo + "</s:Body></s:Envelope>",
                          {{"Content-Type", "text/xml; charset=utf-8"}});
}

}  // namespace orvane::testkit
