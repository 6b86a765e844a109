/*
 * Carries a request to a municipal service invoice web service and brings back the useful part of
 * its answer. Executar runs a fixed sequence: MontarEnvelope frames the message, the request is
 * saved, the certificate date is checked, TransmitirMensagem sends it, and ExtrairResposta walks
 * the answer down to the wanted element. The framing classes at the end differ mainly in
 * MontarEnvelope, which also sets headers_ or mimeType_, so it has to run before the transmission.
 * The steps share envio_, retorno_ and Prefixo, the last tying the saved request and answer files
 * together. The issuer's secrets are masked in saved files and in error texts that quote the URL.
 */
#include "dfe/nfse/provider/webservice.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/webservice.h"
#include "dfe/nfse/core/componente.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/xml.h"
#include "platform/net/http.h"

namespace orvane::dfe::nfse {

namespace pd = orvane::platform::dfe;
namespace net = orvane::platform::net;

namespace {

// These two namespace names are compared byte for byte by SOAP processors and tell them which SOAP
// version an envelope uses, so they must stay exactly as written.
const char* const kSoap11 = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const kSoap12 = "http://www.w3.org/2003/05/soap-envelope";

// Ties a service to the middle part of its saved file names, env for the request and resp for the
// answer: tmRecepcionar gives "-env-lot" and "-rec" after the prefix.
struct Partes {
  TMetodo metodo;
  const char* env;
  const char* resp;
};
// Some rows share names: tmConsultarNFSePorChave and tmObterDANFSE use the same pair, and
// tmEnviarEvento and tmConsultarEvento both answer as "eve". Files of such services are told apart
// only by their prefix.
const Partes kPartes[] = {
    {TMetodo::tmRecepcionar, "env-lot", "rec"},
    {TMetodo::tmConsultarSituacao, "con-sit", "sit"},
    {TMetodo::tmConsultarLote, "con-lot", "lista-nfse-con-lot"},
    {TMetodo::tmConsultarNFSePorRps, "con-nfse-rps", "comp-nfse"},
    {TMetodo::tmConsultarNFSe, "con-nfse", "lista-nfse-con"},
    {TMetodo::tmConsultarNFSePorFaixa, "con-nfse-fai", "lista-nfse-fai"},
    {TMetodo::tmConsultarNFSeServicoPrestado, "con-nfse-ser-pres", "lista-nfse-ser-pres"},
    {TMetodo::tmConsultarNFSeServicoTomado, "con-nfse-ser-tom", "lista-nfse-ser-tom"},
    {TMetodo::tmCancelarNFSe, "ped-can", "can"},
    {TMetodo::tmGerar, "ger-nfse", "lista-nfse-ger"},
    {TMetodo::tmGerarLote, "request", "response"},
    {TMetodo::tmRecepcionarSincrono, "env-lot-sinc", "lista-nfse-sinc"},
    {TMetodo::tmSubstituirNFSe, "ped-sub", "sub"},
    {TMetodo::tmAbrirSessao, "abr-ses", "ret-abr"},
    {TMetodo::tmFecharSessao, "fec-ses", "ret-fec"},
    {TMetodo::tmTeste, "env-lot-teste", "rec-teste"},
    {TMetodo::tmTodos, "request", "response"},
    {TMetodo::tmGerarToken, "ped-token", "ret-token"},
    {TMetodo::tmEnviarEvento, "env-eve", "eve"},
    {TMetodo::tmConsultarEvento, "con-eve", "eve"},
    {TMetodo::tmConsultarDFe, "con-dfe", "dfe"},
    {TMetodo::tmConsultarParam, "con-param", "param"},
    {TMetodo::tmConsultarSeqRps, "con-seqrps", "seqrps"},
    {TMetodo::tmConsultarLinkNFSe, "con-link", "link"},
    {TMetodo::tmConsultarNFSePorChave, "con-nfse-chv", "lista-nfse-chv"},
    {TMetodo::tmObterDANFSE, "con-nfse-chv", "lista-nfse-chv"},
};

// Cuts at the first colon, so "soap:Body" and "Body" both give "Body". This lets the lookups below
// ignore whichever prefix a service chose.
std::string localName(std::string_view n) {
  std::size_t c = n.find(':');
  return std::string(c == std::string_view::npos ? n : n.substr(c + 1));
}

// Looks at direct children only, not deeper, and the first match wins. With no match it returns an
// empty element, which tests as false, so callers must check it before use.
pd::XmlElement filhoLocal(pd::XmlElement e, std::string_view nome) {
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (core::equalsIgnoreCase(localName(c.name()), nome)) return c;
  return {};
}

// The one child `nome` of an answer's path (any prefix, any letter case): two of them
// are two answers, and which one the service meant cannot be told, so the answer is
// refused naming the element rather than its first copy being read.
pd::XmlElement filhoUnicoLocal(pd::XmlElement e, std::string_view nome) {
  pd::XmlElement achado;
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (core::equalsIgnoreCase(localName(c.name()), nome)) {
      if (achado)
        throw EZAZiNFSeRespostaIlegivel("O elemento " + localName(c.name()) + " de " + localName(e.name()) +
                                        " aparece mais de uma vez na resposta; o leiaute o admite uma só vez.");
      achado = c;
    }
  // Stays empty when no child matched: absence is not an error here, and ExtrairResposta relies on
  // that to try its fallbacks.
  return achado;
}

// Only the first 50 bytes are searched, enough for a usual declaration, so the word "encoding"
// further down in the document does not count. Lowering the case first makes "UTF-8" and "utf-8"
// equal.
bool declaraUtf8(const std::string& t) {
  std::string h = core::lowerAscii(t.substr(0, 50));
  std::size_t e = h.find("encoding");
  return e != std::string::npos && h.find("utf-8", e) != std::string::npos;
}

// Removes the first XML declaration and keeps whatever stands before and after it. A text without
// a declaration, or with one that is never closed by "?>", comes back unchanged.
std::string semDeclaracao(const std::string& t) {
  std::size_t i = t.find("<?xml");
  if (i == std::string::npos) return t;
  std::size_t f = t.find("?>", i);
  return f == std::string::npos ? t : t.substr(0, i) + t.substr(f + 2);
}

std::string extensao(TFormatoArq f) { return f == TFormatoArq::tfaJson ? ".json" : f == TFormatoArq::tfaTxt ? ".txt" : ".xml"; }

// Pads to eight upper-case digits, so 255 gives "000000FF"; the ninth byte of the buffer holds the
// terminator.
std::string hex8(std::uint32_t v) {
  char b[9];
  std::snprintf(b, sizeof b, "%08X", v);
  return b;
}

// One generator, seeded on first use, serves the whole process, so multipart objects built one
// after the other draw successive values instead of reseeding from the clock.
std::mt19937& gerador() {
  static std::mt19937 g(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return g;
}

}  // namespace

// The file name parts come from kPartes; a method without a row there leaves arqEnv_ and arqResp_
// as they were initialised.
TZAZiNFSeXWebservice::TZAZiNFSeXWebservice(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string method,
                                           std::string mimeType)
    : owner_(owner), metodo_(metodo), url_(std::move(url)), method_(std::move(method)), mimeType_(std::move(mimeType)) {
  for (const Partes& p : kPartes)
    if (p.metodo == metodo) {
      arqEnv_ = p.env;
      arqResp_ = p.resp;
    }
}

std::string TZAZiNFSeXWebservice::BaseURL() const {
  if (url_.empty()) return {};
  std::size_t d = url_.find("//");
  std::size_t s = url_.find('/', d == std::string::npos ? 0 : d + 2);
  return s == std::string::npos ? url_ : url_.substr(0, s + 1);
}

// Has to throw on each call: the service methods below return std::string but have no return
// statement, so coming back from here would be undefined behaviour.
void TZAZiNFSeXWebservice::NaoImplementado(const char* rotulo) const {
  throw EZAZiDFeException(std::string("Serviço ") + rotulo + " não implementado para este provedor.");
}

std::string TZAZiNFSeXWebservice::Recepcionar(const std::string&, const std::string&) { NaoImplementado("Recepcionar"); }
std::string TZAZiNFSeXWebservice::RecepcionarSincrono(const std::string&, const std::string&) {
  NaoImplementado("Recepcionar Síncrono");
}
std::string TZAZiNFSeXWebservice::GerarNFSe(const std::string&, const std::string&) { NaoImplementado("Gerar NFSe"); }
std::string TZAZiNFSeXWebservice::TesteEnvio(const std::string&, const std::string&) { NaoImplementado("Teste Envio"); }
std::string TZAZiNFSeXWebservice::ConsultarSituacao(const std::string&, const std::string&) {
  NaoImplementado("Consultar Situação");
}
std::string TZAZiNFSeXWebservice::ConsultarLote(const std::string&, const std::string&) {
  NaoImplementado("Consultar Lote");
}

std::string TZAZiNFSeXWebservice::ConsultarNFSe(const std::string&, const std::string&) {
  NaoImplementado("Consultar NFSe");
}
std::string TZAZiNFSeXWebservice::ConsultarNFSePorFaixa(const std::string&, const std::string&) {
  NaoImplementado("Consultar NFSe Por Faixa");
}
std::string TZAZiNFSeXWebservice::ConsultarNFSePorChave(const std::string&, const std::string&) {
  NaoImplementado("Consultar NFSe Por Chave");
}
std::string TZAZiNFSeXWebservice::ConsultarNFSeServicoPrestado(const std::string&, const std::string&) {
  NaoImplementado("Consultar Serviço Prestado NFSe");
}
std::string TZAZiNFSeXWebservice::ConsultarNFSeServicoTomado(const std::string&, const std::string&) {
  NaoImplementado("Consultar Serviço Tomado NFSe");
}
std::string TZAZiNFSeXWebservice::Cancelar(const std::string&, const std::string&) { NaoImplementado("Cancelar"); }
std::string TZAZiNFSeXWebservice::ConsultarNFSePorRps(const std::string&, const std::string&) { NaoImplementado("Consultar NFSe Por RPS"); }
std::string TZAZiNFSeXWebservice::ConsultarLinkNFSe(const std::string&, const std::string&) { NaoImplementado("Consultar Link NFSe"); }
std::string TZAZiNFSeXWebservice::SubstituirNFSe(const std::string&, const std::string&) { NaoImplementado("Substituir NFSe"); }
std::string TZAZiNFSeXWebservice::GerarToken(const std::string&, const std::string&) { NaoImplementado("Gerar Token"); }
std::string TZAZiNFSeXWebservice::AbrirSessao(const std::string&, const std::string&) { NaoImplementado("Abrir Sessão"); }
std::string TZAZiNFSeXWebservice::FecharSessao(const std::string&, const std::string&) { NaoImplementado("Fechar Sessão"); }
std::string TZAZiNFSeXWebservice::EnviarEvento(const std::string&, const std::string&) { NaoImplementado("Enviar Evento"); }
std::string TZAZiNFSeXWebservice::ConsultarEvento(const std::string&, const std::string&) { NaoImplementado("Consultar Evento"); }
std::string TZAZiNFSeXWebservice::ConsultarDFe(const std::string&, const std::string&) { NaoImplementado("Consultar DFe"); }
std::string TZAZiNFSeXWebservice::ConsultarParam(const std::string&, const std::string&) { NaoImplementado("Consultar Parâmetro"); }
std::string TZAZiNFSeXWebservice::ConsultarSeqRps(const std::string&, const std::string&) { NaoImplementado("Consultar Sequencial RPS"); }
std::string TZAZiNFSeXWebservice::ObterDANFSE(const std::string&, const std::string&) { NaoImplementado("Obter DANFSE"); }

// Shortcut for services without SOAP header content; the envelope then carries an empty Header
// element.
std::string TZAZiNFSeXWebservice::Executar(const std::string& soapAction, const std::string& message,
                                           const std::vector<std::string>& responseTags,
                                           const std::vector<std::string>& namespaces) {
  return ExecutarRequisicao(soapAction, message, "", responseTags, namespaces);
}

std::string TZAZiNFSeXWebservice::ExecutarRequisicao(const std::string& soapAction, const std::string& message,
                                                     const std::string& soapHeader,
                                                     const std::vector<std::string>& responseTags,
                                                     const std::vector<std::string>& namespaces) {
  // A message already kept in msgOrig_ wins over the argument, so the text saved as the request
  // can differ from the one that is framed and sent.
  if (msgOrig_.empty()) msgOrig_ = message;
  // Besides returning the body, this fills headers_ and may change mimeType_, both of which the
  // transmission reads.
  envio_ = MontarEnvelope(message, soapAction, soapHeader, namespaces);
  // Saved before the certificate check and the transmission, so a request that fails in either
  // still leaves its files behind.
  GravarEnvio(envio_, msgOrig_);
  ConferirCertificado();
  TransmitirMensagem(soapAction);
  // The raw answer is saved before it is interpreted, so an answer that the extraction refuses can
  // still be examined.
  GravarRetornoSoap(retorno_);
  htmlRetorno_.clear();
  std::size_t h = retorno_.find("<codigo_html>");
  if (h != std::string::npos) {
    std::size_t f = retorno_.find("</codigo_html>", h);
    // The cut excludes the closing tag, which is then added back. An answer that breaks off before
    // the closing tag therefore still gives a closed element.
    std::string t = retorno_.substr(h, f == std::string::npos ? std::string::npos : f - h) + "</codigo_html>";
    for (auto [de, para] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}}) {
      for (std::size_t p = 0; (p = t.find(de, p)) != std::string::npos;) {
        t.replace(p, std::string_view(de).size(), para);
        // Moving past the inserted character keeps replaced text from being scanned again.
        // "&lt;b&gt;" becomes "<b>", while "&amp;" is left as it is.
        p += std::string_view(para).size();
      }
    }
    htmlRetorno_ = t;
  }
  std::string r = ExtrairResposta(retorno_, responseTags);
  GravarRetornoMsg(r);
  return r;
}

// Stops an expired certificate before anything is transmitted. The check is skipped when the
// provider does not use a certificate over HTTP, when none is configured, or when
// VerificarValidade is off.
void TZAZiNFSeXWebservice::ConferirCertificado() {
  IZAZiNFSeXProvider* p = owner_.Provider();
  // Without a provider the certificate counts as used, so the date is still checked.
  const bool usa = p ? p->ConfigGeral().UseCertificateHTTP : true;
  if (!usa || !owner_.TemCertificado() || !owner_.Configuracoes.Certificados.VerificarValidade) return;
  auto c = owner_.Certificado();
  if (c->notAfter() < owner_.Relogio.agora()) {
    core::CivilDateTime d = c->notAfter().civil();
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.day, d.month, d.year);
    throw EZAZiDFeException(std::string("Data de Validade do Certificado já expirou: ") + b);
  }
}

// Runs after the framing's own headers are copied in. Earlier Authorization entries, in any letter
// case, are erased first, so exactly one goes out when the provider asks for it.
void TZAZiNFSeXWebservice::DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) {
  IZAZiNFSeXProvider* p = owner_.Provider();
  if (p && p->ConfigGeral().UseAuthorizationHeader) {
    for (auto it = headers.begin(); it != headers.end();)
      it = core::equalsIgnoreCase(it->first, "Authorization") ? headers.erase(it) : it + 1;
    headers.emplace_back("Authorization", owner_.Configuracoes.Geral.Emitente.WSChaveAutoriz);
  }
}

// Tells a service answer from a web server's error page: the text must parse as XML and its root
// must not be "html". Text that does not parse, such as plain text or JSON, counts as no service
// answer.
bool TZAZiNFSeXWebservice::RespostaDeServico(const std::string& corpo) {
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(corpo);
    return d.root() && !core::equalsIgnoreCase(localName(d.root().name()), "html");
  } catch (const std::exception&) {
    return false;
  }
}

// The action is not needed here because MontarEnvelope has already placed it in headers_ or
// mimeType_ for the framings that send one.
void TZAZiNFSeXWebservice::executarHttp(const std::string& soapAction) {
  (void)soapAction;
  net::HttpSettings s = owner_.ConfiguracoesHttp();
  IZAZiNFSeXProvider* p = owner_.Provider();
  // The identity and both file names are cleared together, since any of them could still present a
  // client certificate. s is a local copy, so the owner's settings do not change.
  if (p && !p->ConfigGeral().UseCertificateHTTP) {
    s.tls.clientIdentity.reset();
    s.tls.clientCertFile.clear();
    s.tls.clientKeyFile.clear();
  }
  net::HttpRequest req;
  req.method = method_;
  req.url = url_;
  req.headers = headers_;
  req.headers.emplace_back("Content-Type", mimeType_);
  DefinirCabecalhos(req.headers);
  // The comparison is exact: with any other method, such as "GET", the framed text is not sent as
  // a body.
  if (method_ == "POST") req.body = envio_;
  long status = 0;
  try {
    net::HttpClient client(s);
    net::HttpResponse r = client.send(req);
    status = r.status;
    // Stored before the checks below, so the answer stays in hand for TransmitirMensagem even when
    // one of them throws.
    retorno_ = std::move(r.body);
    const bool vazio = core::trimControl(retorno_).empty();
    // An empty answer of a request the service took says nothing of what it did.
    if (vazio && !respostaVaziaAceita_ && status >= 200 && status <= 299)
      throw EZAZiNFSeRespostaIlegivel("WebService retornou um XML vazio.");
    // What remains here is an empty answer with a status outside 200 to 299, which fails even when
    // respostaVaziaAceita_ is set. An empty 204 passes only with that flag.
    if (vazio && (!respostaVaziaAceita_ || status < 200 || status > 299))
      throw EZAZiDFeException("WebService retornou um XML vazio.");
    if (status < 200 || status > 299) {
      // An error status is an error unless the answer is a service answer or fault
      // (which the extraction reports): an HTML error page never passes.
      const bool xml = RespostaDeServico(retorno_);
      if (!xml) throw EZAZiDFeException("O webservice respondeu com o estado HTTP " + std::to_string(status) + ".");
      // Throws if the answer holds a fault. Other service XML under an error status goes on to the
      // extraction, since some answers of this kind carry the rejection in their own layout.
      VerificarFalhaSoap(retorno_);
    }
  } catch (const EZAZiNFSeRespostaIlegivel&) {
    // Goes on with its type unchanged, so callers can tell an unreadable answer from a plain
    // failure; the handler at the end would turn it into a generic exception if it caught it.
    throw;
  } catch (const net::NetError& e) {
    // Nothing left this machine: the service cannot hold the request.
    if (!e.sent()) throw EZAZiDFeExceptionNaoEnviado(e.what());
    throw EZAZiDFeException("Erro Interno: 0\r\nErro HTTP: " + std::to_string(e.status()) + "\r\nURL: " + Mascarar(url_) +
                            "\r\n" + e.what());
  } catch (const EZAZiDFeException& e) {
    // Rewraps the failures raised above so that the text also carries the HTTP status and the
    // masked URL. The status is 0 if no response was received.
    throw EZAZiDFeException("Erro Interno: 0\r\nErro HTTP: " + std::to_string(status) + "\r\nURL: " + Mascarar(url_) + "\r\n" +
                            e.what());
  }
}

// Sends through the host's OnTransmit when it is set and through executarHttp otherwise. Both
// paths leave the answer in retorno_ and report failure by throwing.
void TZAZiNFSeXWebservice::TransmitirMensagem(const std::string& soapAction) {
  // The host may ask for a retry, three times at most.
  for (int tentativa = 0;; ++tentativa) {
    // Cleared on each attempt, so an answer from a failed try cannot be taken for that of the next
    // one.
    retorno_.clear();
    try {
      if (owner_.OnTransmit) {
        int http = 0, interno = 0;
        std::string resposta;
        owner_.OnTransmit(envio_, url_, soapAction, mimeType_, http, interno, resposta);
        if (interno != 0) throw EZAZiDFeException("Erro ao Transmitir");
        retorno_ = std::move(resposta);
        if (core::trimControl(retorno_).empty() && !respostaVaziaAceita_)
          throw EZAZiDFeException("WebService retornou um XML vazio.");
      } else {
        executarHttp(soapAction);
      }
      return;
    } catch (const std::exception&) {
      bool tratado = false, retentar = false;
      if (owner_.OnTransmitError)
        owner_.OnTransmitError(0, 0, soapAction, Mascarar(envio_), Mascarar(url_), tratado, retentar);
      // tentativa counts from 0, so retries are granted after attempts 0, 1 and 2. Attempt 3 is
      // the last, which makes four transmissions at most.
      if (retentar && tentativa < 3) continue;
      // Handled goes on only with an answer in hand.
      if (tratado && !core::trimControl(retorno_).empty()) return;
      // Rethrows the caught object itself, keeping its type, so the "not sent" and "unreadable
      // answer" cases remain distinct for the caller.
      throw;
    }
  }
}

// Unwraps Envelope and Body and joins the XML of all the children of Body. Anything else,
// including text that does not parse or an envelope without a Body, is returned as received.
std::string TZAZiNFSeXWebservice::ExtrairCorpoSoap(const std::string& resposta) {
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(resposta);
    pd::XmlElement root = d.root();
    if (root && core::equalsIgnoreCase(localName(root.name()), "Envelope")) {
      pd::XmlElement body = filhoLocal(root, "Body");
      if (body) {
        std::string r;
        for (pd::XmlElement c = body.firstChild(); c; c = c.nextSibling()) r += c.standaloneXml();
        return r;
      }
    }
  } catch (const std::exception&) {
  }
  return resposta;
}

// Turns a SOAP fault into an exception and returns quietly otherwise. Text that is not XML holds
// no fault by this test; judging it is left to the caller.
void TZAZiNFSeXWebservice::VerificarFalhaSoap(const std::string& xml) {
  pd::XmlDocument d;
  try {
    d = pd::XmlDocument::parseUntrusted(xml);
  } catch (const std::exception&) {
    return;
  }
  pd::XmlElement root = d.root();
  if (!root) return;
  // A fault is accepted as the root, as a direct child of the root, or inside the Body of an
  // Envelope, because the text may arrive with its outer layers already removed.
  pd::XmlElement f = core::equalsIgnoreCase(localName(root.name()), "Fault") ? root : filhoLocal(root, "Fault");
  if (!f && core::equalsIgnoreCase(localName(root.name()), "Envelope")) {
    pd::XmlElement body = filhoLocal(root, "Body");
    if (body) f = filhoLocal(body, "Fault");
  }
  if (!f) return;
  auto texto = [&](const char* n) {
    pd::XmlElement e = filhoLocal(f, n);
    return e ? core::trimControl(e.text()) : std::string();
  };
  // These are the SOAP 1.1 names. If only one is filled the other gets a default: a lone
  // faultstring "X" gives "999 - X", and a lone faultcode "7" gives "7 - Erro Desconhecido."
  std::string code = texto("faultcode"), msg = texto("faultstring");
  if (!code.empty() || !msg.empty())
    throw EZAZiDFeException((code.empty() ? "999" : code) + " - " + (msg.empty() ? "Erro Desconhecido." : msg));
  // With both SOAP 1.1 fields empty the SOAP 1.2 elements are read instead; a missing one leaves
  // its place between the dashes empty.
  throw EZAZiDFeException(texto("Code") + " - " + texto("Reason") + " - " + texto("Detail"));
}

// Reduces the answer to the element that the path in tags leads to. Faults are reported first,
// then a repeated path element is refused, and a missing one falls back to a wider element instead
// of failing.
std::string TZAZiNFSeXWebservice::ExtrairResposta(const std::string& resposta, const std::vector<std::string>& tags) {
  std::string t = TratarXmlRetornado(resposta);
  if (t.empty()) return {};
  // Text without markup, such as a bare message, is passed on as it is, and so is any answer when
  // the caller gave no tags. Neither is checked for faults.
  if (t.find('<') == std::string::npos || t.find('>') == std::string::npos || tags.empty()) return t;
  VerificarFalhaSoap(t);
  // The received text is checked as well, in case the treatment above removed the layer that holds
  // the fault.
  VerificarFalhaSoap(resposta);
  pd::XmlDocument d;
  try {
    d = pd::XmlDocument::parseUntrusted(t);
  } catch (const std::exception& e) {
    throw EZAZiNFSeRespostaIlegivel(std::string("Resposta do webservice recusada: ") + e.what());
  }
  pd::XmlElement root = d.root();
  pd::XmlElement node = root;
  if (localName(root.name()) != "a") {
    // The path may start at the root or just below it. With tags "A", "B", a root "A" goes
    // straight to its child "B", while any other root must hold "A" and then "B".
    if (core::equalsIgnoreCase(localName(root.name()), tags.front())) {
      for (std::size_t i = 1; i < tags.size() && node; ++i) node = filhoUnicoLocal(node, tags[i]);
    } else {
      for (const std::string& tag : tags) {
        if (!node) break;
        node = filhoUnicoLocal(node, tag);
      }
    }
    // When the full path is not there, the first tag directly under the root is tried, and after
    // that the root itself, so node is never empty at the return.
    if (!node) node = filhoUnicoLocal(root, tags.front());
    if (!node) node = root;
  }
  // standaloneXml keeps the element and its markup; text gives only the content, which suits
  // services that carry the real answer as escaped XML inside a string element.
  return useOuterXml_ ? node.standaloneXml() : node.text();
}

// Drops punctuation and spaces, so "12.345/6-7" gives "1234567". If nothing is left, the owner's
// clock supplies 14 digits, from year to second. Applying it to its own result changes nothing.
std::string TZAZiNFSeXWebservice::PrefixoArquivo() {
  std::string r;
  for (char c : Prefixo)
    if (std::string_view(" (),-./").find(c) == std::string_view::npos) r += c;
  if (r.empty()) {
    core::CivilDateTime d = owner_.Relogio.agora().civil();
    char b[16];
    std::snprintf(b, sizeof b, "%04d%02d%02d%02d%02d%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
    r = b;
  }
  return r;
}

// Encodes byte by byte and leaves only letters, digits and "-_.~" as they are: "a b&c" becomes
// "a%20b%26c". A multi-byte UTF-8 character gives one escape per byte.
std::string CodificarParametroUrl(const std::string& v) {
  static const char* const hex = "0123456789ABCDEF";
  std::string r;
  // The unsigned type matters: bytes above 127 would otherwise be negative, which std::isalnum
  // does not accept and which would break the indexes into hex.
  for (unsigned char c : v) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      r += static_cast<char>(c);
    } else {
      r += '%';
      r += hex[c >> 4];
      r += hex[c & 15];
    }
  }
  return r;
}

namespace {

// The secrets of the issuer that never go into a saved text.
const std::string TEmitenteConfNFSe::* const kSegredosEmitente[] = {
    &TEmitenteConfNFSe::WSSenha, &TEmitenteConfNFSe::WSFraseSecr, &TEmitenteConfNFSe::WSChaveAcesso,
    &TEmitenteConfNFSe::WSChaveAutoriz};

// A secret as written, as a JSON string writes it, as an XML text writes it, as a URL
// query carries it, escaped twice (a header escaped in the body) and as an XML text
// that escapes the quotes too; none for a value under three characters.
std::vector<std::string> formasDoSegredo(const std::string& segredo) {
  const std::string v = core::trimControl(segredo);
  // Replacing one or two characters wherever they occur would destroy unrelated text, so such
  // short values yield no forms. An unset secret ends here as well.
  if (v.size() < 3) return {};
  std::string json, xml, xmlAspas;
  for (char c : v) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
    const std::string x =
        c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;") : std::string(1, c);
    xml += x;
    xmlAspas += c == '"' ? std::string("&quot;") : c == '\'' ? std::string("&#39;") : x;
  }
  std::string xml2;
  for (char c : xml) xml2 += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;") : std::string(1, c);
  // For a&b" the forms are a&b", a&b\", a&amp;b", a%26b%22, a&amp;amp;b" and a&amp;b&quot;. The
  // position of a form is written into its mark, so this order and the count of six must match
  // what RestaurarSegredos expects.
  return {v, json, xml, CodificarParametroUrl(v), xml2, xmlAspas};
}

void trocarTodos(std::string& t, const std::string& de, const std::string& para) {
  t = core::replaceAll(std::move(t), de, para);
}

// The first number is the position in kSegredosEmitente and the second the position among the
// forms. Reordering either would make marks in texts already stored restore the wrong value.
std::string marcaDoSegredo(std::size_t segredo, std::size_t forma) {
  return "{{segredo-do-emitente:" + std::to_string(segredo) + ":" + std::to_string(forma) + "}}";
}

}  // namespace

// One-way masking: each form becomes the same eight asterisks, which reveal neither the length of
// the secret nor which one it was.
std::string MascararSegredosEmitente(const TEmitenteConfNFSe& e, const std::string& texto) {
  std::string t = texto;
  for (const auto campo : kSegredosEmitente)
    for (const std::string& forma : formasDoSegredo(e.*campo)) trocarTodos(t, forma, "********");
  return t;
}

// The reversible counterpart of the masking. Each secret becomes a mark that names it and the way
// it was written, so an escaped occurrence can be put back escaped; the first secret in raw form
// becomes "{{segredo-do-emitente:0:0}}".
std::string GuardarSemSegredos(const TEmitenteConfNFSe& e, const std::string& texto) {
  std::string t = texto;
  for (std::size_t i = 0; i < std::size(kSegredosEmitente); ++i) {
    const std::vector<std::string> formas = formasDoSegredo(e.*kSegredosEmitente[i]);
    for (std::size_t f = 0; f < formas.size(); ++f) trocarTodos(t, formas[f], marcaDoSegredo(i, f));
  }
  return t;
}

// Fills the marks with the values e holds now, not with those in force when the text was stored.
// Text without any mark is returned at once.
std::string RestaurarSegredos(const TEmitenteConfNFSe& e, const std::string& texto) {
  if (texto.find("{{segredo-do-emitente:") == std::string::npos) return texto;
  std::string t = texto;
  for (std::size_t i = 0; i < std::size(kSegredosEmitente); ++i) {
    const std::vector<std::string> formas = formasDoSegredo(e.*kSegredosEmitente[i]);
    // Runs over all six form positions even if the secret now has no forms, so a mark whose secret
    // was since emptied is replaced by nothing and does not stay in the text.
    for (std::size_t f = 0; f < 6; ++f) trocarTodos(t, marcaDoSegredo(i, f), f < formas.size() ? formas[f] : std::string());
  }
  return t;
}

std::string TZAZiNFSeXWebservice::Mascarar(const std::string& texto) const {
  return MascararSegredosEmitente(owner_.Configuracoes.Geral.Emitente, texto);
}

// Common exit for the saved files below; the text is masked here, so a new kind of file should be
// written through this method too.
void TZAZiNFSeXWebservice::gravar(const std::string& nome, const std::string& texto, TFormatoArq formato) {
  std::string t = Mascarar(texto);
  // A declaration that does not name UTF-8 is dropped from XML files, so the saved text does not
  // announce another encoding. JSON and TXT are written without this step.
  if (formato == TFormatoArq::tfaXml && !declaraUtf8(t)) t = semDeclaracao(t);
  owner_.Gravar(nome, t, Path);
}

// Two switches act independently: Geral.Salvar stores the message, and WebServices.Salvar stores
// the framed request under a name ending in "-soap".
void TZAZiNFSeXWebservice::GravarEnvio(const std::string& envelope, const std::string& mensagem) {
  IZAZiNFSeXProvider* p = owner_.Provider();
  // Stands in for the provider's settings when there is no provider; it must outlive g, which may
  // refer to it.
  TConfigGeral padrao;
  const TConfigGeral& g = p ? p->ConfigGeral() : padrao;
  if (!owner_.Configuracoes.Geral.Salvar && !owner_.Configuracoes.WebServices.Salvar) return;
  // Kept in the field so that the answer files reuse it. A time-based prefix computed again later
  // could differ and separate the answer from its request.
  Prefixo = PrefixoArquivo();
  if (owner_.Configuracoes.Geral.Salvar)
    gravar(Prefixo + "-" + arqEnv_ + extensao(g.FormatoArqEnvio), mensagem, g.FormatoArqEnvio);
  if (owner_.Configuracoes.WebServices.Salvar)
    gravar(Prefixo + "-" + arqEnv_ + "-soap" + extensao(g.FormatoArqEnvioSoap), envelope, g.FormatoArqEnvio);
}

void TZAZiNFSeXWebservice::GravarRetornoSoap(const std::string& resposta) {
  if (!owner_.Configuracoes.WebServices.Salvar) return;
  IZAZiNFSeXProvider* p = owner_.Provider();
  TConfigGeral padrao;
  const TConfigGeral& g = p ? p->ConfigGeral() : padrao;
  Prefixo = PrefixoArquivo();
  gravar(Prefixo + "-" + arqResp_ + "-soap" + extensao(g.FormatoArqRetornoSoap), resposta, g.FormatoArqRetornoSoap);
}

// Stores the extracted part only, so nothing is written here when the extraction threw; the raw
// answer is the job of GravarRetornoSoap.
void TZAZiNFSeXWebservice::GravarRetornoMsg(const std::string& resposta) {
  if (!owner_.Configuracoes.Geral.Salvar) return;
  IZAZiNFSeXProvider* p = owner_.Provider();
  TConfigGeral padrao;
  const TConfigGeral& g = p ? p->ConfigGeral() : padrao;
  Prefixo = PrefixoArquivo();
  gravar(Prefixo + "-" + arqResp_ + extensao(g.FormatoArqRetorno), resposta, g.FormatoArqRetorno);
}

// ---------------- framings ----------------

namespace {
std::string envelope(const char* ns, const std::string& message, const std::string& soapHeader,
                     const std::vector<std::string>& namespaces) {
  std::string b = std::string("<soapenv:Envelope xmlns:soapenv=\"") + ns + "\"";
  // Each entry is a complete attribute, such as a whole xmlns declaration with its quotes; only
  // the separating space is added.
  for (const std::string& n : namespaces) b += " " + n;
  b += ">";
  b += soapHeader.empty() ? "<soapenv:Header/>" : "<soapenv:Header>" + soapHeader + "</soapenv:Header>";
  // The message goes in as it stands, without escaping, so it must be well-formed XML content with
  // no declaration of its own.
  b += "<soapenv:Body>" + message + "</soapenv:Body></soapenv:Envelope>";
  return b;
}
}  // namespace

std::string TZAZiNFSeXWebserviceSoap11::MontarEnvelope(const std::string& message, const std::string& soapAction,
                                                       const std::string& soapHeader,
                                                       const std::vector<std::string>& namespaces) {
  // Starting from an empty list keeps a second run on the same object from sending SOAPAction
  // twice.
  headers_.clear();
  headers_.emplace_back("SOAPAction", soapAction);
  return envelope(kSoap11, message, soapHeader, namespaces);
}

// SOAP 1.2 carries the action as a parameter of the content type, so no SOAPAction header is
// added.
std::string TZAZiNFSeXWebserviceSoap12::MontarEnvelope(const std::string& message, const std::string& soapAction,
                                                       const std::string& soapHeader,
                                                       const std::vector<std::string>& namespaces) {
  headers_.clear();
  std::size_t a = mimeType_.find(";action=");
  // Cuts the action left by an earlier run; otherwise mimeType_ would grow by one action per call.
  if (a != std::string::npos) mimeType_.resize(a);
  mimeType_ += ";action=\"" + soapAction + "\"";
  return envelope(kSoap12, message, soapHeader, namespaces);
}

// Sends the message bare but still with the SOAPAction header; the SOAP header and namespaces have
// nowhere to go and are ignored.
std::string TZAZiNFSeXWebserviceNoSoap::MontarEnvelope(const std::string& message, const std::string& soapAction,
                                                       const std::string&, const std::vector<std::string>&) {
  headers_.clear();
  headers_.emplace_back("SOAPAction", soapAction);
  return message;
}

std::string TZAZiNFSeXWebserviceRest::MontarEnvelope(const std::string& message, const std::string&,
                                                     const std::string&, const std::vector<std::string>&) {
  headers_.clear();
  return message;
}

namespace {
// The web-service user and password, both required: a missing one always stops.
std::pair<std::string, std::string> credenciais(TZAZiNFSeX& owner) {
  const TEmitenteConfNFSe& e = owner.Configuracoes.Geral.Emitente;
  const std::string usuario = core::trimControl(e.WSUser), senha = core::trimControl(e.WSSenha);
  // The user is checked before the password, so with both missing the error names WSUser.
  for (const auto& [valor, nome] : {std::pair{&usuario, "WSUser"}, std::pair{&senha, "WSSenha"}}) {
    if (!valor->empty()) continue;
    const std::string m = "O provedor " + owner.Configuracoes.Geral.xProvedor() +
                          " necessita que a propriedade: Configuracoes.Geral.Emitente." + nome + " seja informada.";
    owner.GerarException(m);
    // Ends the function even if GerarException returns, so no request is built with an empty
    // credential.
    throw EZAZiDFeException(m);
  }
  return {usuario, senha};
}
}  // namespace

std::string TZAZiNFSeXWebserviceMisto1::MontarEnvelope(const std::string& message, const std::string& soapAction,
                                                       const std::string& soapHeader,
                                                       const std::vector<std::string>& namespaces) {
  // The content type picks the mode by exact match: JSON goes unwrapped in code page 1252,
  // anything else as SOAP 1.1.
  if (mimeType_ == "application/json") {
    headers_.clear();
    return core::utf8ToCp1252(message);
  }
  return TZAZiNFSeXWebserviceSoap11::MontarEnvelope(message, soapAction, soapHeader, namespaces);
}

TZAZiNFSeXWebserviceMisto3::TZAZiNFSeXWebserviceMisto3(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                       std::string method, std::string mimeType)
    : TZAZiNFSeXWebserviceNoSoap(owner, metodo, std::move(url), std::move(method), std::move(mimeType)) {
  // Any type other than JSON is replaced by multipart. The boundary is drawn once per object
  // because the header and the body must quote the same one.
  if (mimeType_ != "application/json") {
    std::uniform_int_distribution<std::uint32_t> d(0, 2147483646u);
    bound_ = hex8(d(gerador())) + "_Synapse_boundary";
    mimeType_ = "multipart/form-data; boundary=\"" + bound_ + "\"";
  }
}

std::string TZAZiNFSeXWebserviceMisto3::MontarEnvelope(const std::string& message, const std::string&,
                                                       const std::string&, const std::vector<std::string>&) {
  headers_.clear();
  // An empty bound_ marks JSON mode, which needs no credentials in the body and returns before
  // they are required.
  if (bound_.empty()) return core::utf8ToCp1252(message);
  const auto [usuario, senha] = credenciais(owner_);
  const std::string f = PrefixoArquivo() + "-" + arqEnv_ + ".xml";
  const std::string b = "--" + bound_ + "\r\n";
  // Three parts follow: login, senha and the file f1. Each opens with "--" plus the boundary, and
  // the last boundary ends in a further "--" that closes the body. The blank line after the part
  // headers is what separates them from the content.
  return core::utf8ToCp1252(b + "Content-Disposition: form-data; name=\"login\"\r\n\r\n" + usuario + "\r\n" + b +
                            "Content-Disposition: form-data; name=\"senha\"\r\n\r\n" + senha + "\r\n" + b +
                            "Content-Disposition: form-data; name=\"f1\"; filename=\"" + f +
                            "\"\r\nContent-Type: text/xml\r\n\r\n" + message + "\r\n--" + bound_ + "--\r\n");
}

// mimeType is copied, not moved, into the base because json_ reads it afterwards.
TZAZiNFSeXWebserviceMisto4::TZAZiNFSeXWebserviceMisto4(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                       std::string method, std::string mimeType)
    : TZAZiNFSeXWebserviceMulti2(owner, metodo, std::move(url), std::move(method), mimeType),
      json_(mimeType == "application/json") {
  // The base constructor has already put the multipart type in mimeType_, so JSON mode has to set
  // its own again.
  if (json_) mimeType_ = "application/json";
}

std::string TZAZiNFSeXWebserviceMisto4::MontarEnvelope(const std::string& message, const std::string& soapAction,
                                                       const std::string& soapHeader,
                                                       const std::vector<std::string>& namespaces) {
  if (json_) {
    headers_.clear();
    return core::utf8ToCp1252(message);
  }
  return TZAZiNFSeXWebserviceMulti2::MontarEnvelope(message, soapAction, soapHeader, namespaces);
}

std::string TZAZiNFSeXWebserviceRest2::MontarEnvelope(const std::string& message, const std::string&,
                                                      const std::string&, const std::vector<std::string>&) {
  headers_.clear();
  // Fetched before the body is built, so a missing user or password stops the request here.
  const auto [usuario, senha] = credenciais(owner_);
  std::string xml;
  for (char c : message)
    if (c != '\r' && c != '\n') xml += c;
  // The ordered variant writes the keys in insertion order, xml, usuario, senha; the plain json
  // type would sort them. dump throws if a value is not valid UTF-8, so no code page conversion
  // may come before it.
  nlohmann::ordered_json j;
  j["xml"] = xml;
  j["usuario"] = usuario;
  j["senha"] = senha;
  return j.dump();
}

// The content type given by the caller is ignored: this framing is multipart whatever was asked,
// with a boundary fixed for the life of the object.
TZAZiNFSeXWebserviceMulti2::TZAZiNFSeXWebserviceMulti2(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                       std::string method, std::string /*mimeType*/)
    : TZAZiNFSeXWebservice(owner, metodo, std::move(url), std::move(method), "") {
  std::uniform_int_distribution<std::uint32_t> d(0, 2147483646u);
  bound_ = "----=_Part_3_" + hex8(d(gerador()));
  mimeType_ = "multipart/form-data; boundary=\"" + bound_ + "\"";
}

std::string TZAZiNFSeXWebserviceMulti2::MontarEnvelope(const std::string& message, const std::string&,
                                                       const std::string&, const std::vector<std::string>&) {
  headers_.clear();
  const std::string f = PrefixoArquivo() + "-" + arqEnv_ + ".xml";
  // Only the message is converted, matching the Cp1252 charset that its part declares. The closing
  // line repeats the boundary between two pairs of dashes, without which the receiver cannot tell
  // where the body ends.
  return "--" + bound_ + "\r\nContent-Type: text/xml; charset=Cp1252; name=" + f +
         "\r\nContent-Transfer-Encoding: binary\r\nContent-Disposition: form-data; name=\"" + f + "\"; filename=\"" +
         f + "\"\r\n\r\n" + core::utf8ToCp1252(message) + "\r\n--" + bound_ + "--\r\n";
}

}  // namespace orvane::dfe::nfse
