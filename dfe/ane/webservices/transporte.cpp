/*
 * Carries one request to an insurer over HTTPS and cuts the useful element out of the answer.
 * RunService drives it: the derived class builds the envelope, the request is copied, the
 * certificate checked, the exchange made and repeated while a handler asks, and the answer copied
 * before it is parsed. The steps share envio_, retorno_ and the SOAPAction fields, so their order
 * matters and one object handles one call at a time. Failures travel as exceptions, which a
 * handler on the owner may settle during the exchange.
 */
#include "dfe/ane/webservices/transporte.h"

#include <cstdio>

#include "core/interaction.h"
#include "core/text.h"
#include "dfe/ane/component.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::ane {

namespace pd = platform::dfe;
namespace net = platform::net;

namespace {

constexpr const char* kSoap11 = "http://schemas.xmlsoap.org/soap/envelope/";

int codigoInterno(net::NetErrorKind kind) {
  switch (kind) {
    case net::NetErrorKind::Timeout: return 10060;
    case net::NetErrorKind::ConnectFailed: return 10054;
    case net::NetErrorKind::TlsFailed: return 12045;
    case net::NetErrorKind::Http: return 0;
    default: return 1;
  }
}

bool ehXml(const std::string& t) { return t.find('<') != std::string::npos && t.find('>') != std::string::npos; }

std::string substituir(std::string t, const std::string& de, const std::string& para) {
  return core::replaceAll(std::move(t), de, para);
}

// A copy keeps its XML declaration only when it declares UTF-8.
std::string semDeclaracaoEstranha(const std::string& t) {
  // Only a declaration at the very first character counts. One that names ISO-8859-1, or no
  // encoding at all, is cut off whole; an unclosed one leaves the text as it is.
  if (t.rfind("<?xml", 0) != 0) return t;
  std::size_t fim = t.find("?>");
  if (fim == std::string::npos) return t;
  if (core::lowerAscii(t.substr(0, fim)).find("utf-8") != std::string::npos) return t;
  return t.substr(fim + 2);
}

std::string dois(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

TZAZiANeWebservice::TZAZiANeWebservice(TZAZiANe& owner, TMetodo metodo, std::string url, std::string method,
                                       std::string mimeType)
    : owner_(owner),
      metodo_(metodo),
      url_(std::move(url)),
      method_(std::move(method)),
      mimeType_(std::move(mimeType)),
      arquivoPedido_(metodo == TMetodo::tmEnviar ? "ped-ANe" : "con-sit"),
      arquivoResposta_(metodo == TMetodo::tmEnviar ? "res-ANe" : "sit") {}

// Scheme and host with the slash that ends them. The search for that slash starts past the "//",
// or the scheme's own slashes would end it; a URL without a path comes back whole.
std::string TZAZiANeWebservice::BaseURL() const {
  if (url_.empty()) return {};
  std::size_t s = url_.find("//");
  std::size_t from = s == std::string::npos ? 0 : s + 2;
  std::size_t slash = url_.find('/', from);
  return slash == std::string::npos ? url_ : url_.substr(0, slash + 1);
}

std::string TZAZiANeWebservice::Enviar(const std::string&, const std::string&) {
  throw EZAZiDFeException("Serviço não implementado para esta seguradora.");
}

std::string TZAZiANeWebservice::Consultar(const std::string&, const std::string&) {
  throw EZAZiDFeException("Serviço não implementado para esta seguradora.");
}

void TZAZiANeWebservice::LogMessage(const std::string& texto, bool exibir) {
  if (texto.empty()) return;
  bool tratado = false;
  owner_.FazerLog(Mascarar(texto), tratado);
  if (!tratado && exibir && owner_.Configuracoes.WebServices.Visualizar && owner_.Pessoa)
    owner_.Pessoa->inform(Mascarar(texto));
}

std::string TZAZiANeWebservice::ExtractSoapBody(const std::string& texto) {
  // The content of the first Body element, with or without a prefix, in any case. One
  // pass from tag to tag: an answer full of near-misses costs no more than its length.
  const std::string baixo = core::lowerAscii(texto);
  // Offsets found in the lowercase copy are used on the original text, which holds because ASCII
  // lowering keeps each character's position.
  for (std::size_t abre = baixo.find('<'); abre != std::string::npos; abre = baixo.find('<', abre + 1)) {
    const std::size_t fimNome = baixo.find_first_of(" \t\r\n/><", abre + 1);
    if (fimNome == std::string::npos) break;
    const std::string nome = baixo.substr(abre + 1, fimNome - abre - 1);
    const std::size_t dois = nome.rfind(':');
    if (nome.compare(dois == std::string::npos ? 0 : dois + 1, std::string::npos, "body") != 0) continue;
    if (baixo[fimNome] != '>' && baixo[fimNome] != ' ') continue;
    const std::size_t fimTag = baixo.find('>', fimNome);
    if (fimTag == std::string::npos) break;
    // The closing tag must repeat the prefix of the opening one, so nome is searched with it.
    const std::size_t fim = baixo.find("</" + nome + ">", fimTag + 1);
    // A Body that never closes is no element: the answer is taken whole.
    if (fim == std::string::npos) break;
    return texto.substr(fimTag + 1, fim - fimTag - 1);
  }
  return texto;
}

std::string TZAZiANeWebservice::FilePrefix() {
  // Digits only: the prefix names a file and comes from the insurer.
  std::string p = SoDigitos(Prefixo);
  if (!p.empty()) return p;
  core::CivilDateTime c = owner_.Relogio.agora().civil();
  return std::to_string(c.year) + dois(c.month) + dois(c.day) + dois(c.hour) + dois(c.minute) + dois(c.second);
}

void TZAZiANeWebservice::gravar(const std::string& nome, const std::string& conteudo) {
  owner_.Gravar(nome, semDeclaracaoEstranha(Mascarar(conteudo)), Path);
}

// The two settings are independent. With Prefixo "123" a send writes "123-ped-ANe.xml" with the
// message and "123-ped-ANe-soap.xml" with the envelope; the suffix keeps one from replacing the
// other.
void TZAZiANeWebservice::SaveRequest(const std::string& envelope, const std::string& mensagem) {
  if (arquivoPedido_.empty()) return;
  if (owner_.Configuracoes.Geral.Salvar) gravar(FilePrefix() + "-" + arquivoPedido_ + ".xml", mensagem);
  if (owner_.Configuracoes.WebServices.Salvar) gravar(FilePrefix() + "-" + arquivoPedido_ + "-soap.xml", envelope);
}

void TZAZiANeWebservice::SaveRawAnswer(const std::string& resposta) {
  if (!arquivoResposta_.empty() && owner_.Configuracoes.WebServices.Salvar)
    gravar(FilePrefix() + "-" + arquivoResposta_ + "-soap.xml", resposta);
}

void TZAZiANeWebservice::SaveAnswer(const std::string& resposta) {
  if (!arquivoResposta_.empty() && owner_.Configuracoes.Geral.Salvar)
    gravar(FilePrefix() + "-" + arquivoResposta_ + ".xml", resposta);
}

void TZAZiANeWebservice::AddAuthorization(net::Headers& headers) {
  if (owner_.Provider() && owner_.Provider()->GetConfigGeral().UseAuthorizationHeader)
    headers.emplace_back("Authorization", owner_.Configuracoes.Geral.CNPJEmitente);
}

std::string TZAZiANeWebservice::ExtractAnswer(const std::string& resposta, const std::vector<std::string>& tags) {
  std::string corpo = AnswerBody(resposta);
  if (corpo.empty()) return {};
  if (!ehXml(corpo) || tags.empty()) return corpo;
  // The whole answer is parsed, so the Body's elements keep the namespaces the
  // envelope declares; a body of its own (no envelope) is parsed as it is.
  pd::XmlDocument doc;
  // A text that does not parse whole is no failure yet: doc stays empty and the extracted body
  // gets its own try below, where a second failure is raised.
  try {
    doc = pd::XmlDocument::parseUntrusted(core::trimControl(resposta));
  } catch (const pd::XmlParseError&) {
  }
  pd::XmlElement raiz;
  if (!doc.empty() && doc.root().name() == "Envelope") {
    pd::XmlElement body = doc.root().child("Body");
    raiz = body ? body.firstChild() : pd::XmlElement{};
  }
  if (!raiz) {
    try {
      doc = pd::XmlDocument::parseUntrusted(core::trimControl(corpo));
    } catch (const pd::XmlParseError& e) {
      throw EZAZiDFeException(std::string("Resposta da seguradora recusada: ") + e.what());
    }
    raiz = doc.root();
  }
  // Faults are looked for before the walk, which would otherwise fall back to the root and return
  // the fault as an ordinary answer.
  CheckFault(raiz);
  pd::XmlElement no = raiz;
  if (raiz.name() != "a") {
    // Each tag goes one level deeper. With tags "x" and "y", a missing "y" falls back to "x" under
    // the root, and a missing "x" to the root itself.
    for (const std::string& tag : tags) {
      if (!no) break;
      no = tag.empty() ? pd::XmlElement{} : no.child(tag);
    }
    if (!no && !tags.front().empty()) no = raiz.child(tags.front());
    if (!no) no = raiz;
  }
  return no.standaloneXml();
}

void TZAZiANeWebservice::CheckFault(const pd::XmlElement& raiz) {
  if (!raiz) return;
  pd::XmlElement no = raiz.name() == "Fault" ? raiz : raiz.child("Fault");
  if (!no) return;
  auto texto = [&](const char* nome) {
    pd::XmlElement c = no.child(nome);
    return c ? core::trimControl(c.text()) : std::string();
  };
  std::string code = texto("faultcode"), str = texto("faultstring");
  // The SOAP 1.1 names are tried first, and one of the two is enough: a faultstring "Falha" alone
  // gives "999 - Falha". With neither, the SOAP 1.2 names below are read.
  if (!code.empty() || !str.empty())
    throw EZAZiDFeException((code.empty() ? "999" : code) + " - " + (str.empty() ? "Erro Desconhecido." : str));
  throw EZAZiDFeException(texto("Code") + " - " + texto("Reason") + " - " + texto("Detail"));
}

void TZAZiANeWebservice::PrepareCertificate() {
  bool usar = owner_.Provider() && owner_.Provider()->GetConfigGeral().UseCertificateHTTP;
  // An expired certificate stops the call before anything is sent, but only when the provider uses
  // one, one is present and the settings ask for the check.
  if (!usar || !owner_.TemCertificado() || !owner_.Configuracoes.Certificados.VerificarValidade) return;
  core::DateTime validade = owner_.Certificado()->notAfter();
  if (validade < owner_.Relogio.agora()) {
    core::CivilDateTime c = validade.civil();
    throw EZAZiDFeException("Data de Validade do Certificado já expirou: " + dois(c.day) + "/" + dois(c.month) + "/" +
                            std::to_string(c.year));
  }
}

void TZAZiANeWebservice::Transmit(const std::string& soapAction) {
  for (;;) {
    retorno_.clear();
    int http = 0, interno = 0;
    try {
      if (owner_.OnTransmit) {
        owner_.OnTransmit(envio_, url_, soapAction, mimeType_, http, interno, retorno_);
        httpCode_ = http;
        // Raised inside the try, so a failing OnTransmit handler also reaches OnTransmitError. An
        // HTTP error status alone raises nothing on this path.
        if (interno != 0) throw EZAZiDFeException("Erro ao Transmitir");
      } else {
        HttpExecute(http, interno);
      }
      return;
    } catch (const std::exception&) {
      bool tratado = false, retentar = false;
      if (owner_.OnTransmitError) owner_.OnTransmitError(http, interno, soapAction, envio_, url_, tratado, retentar);
      // retentar wins over tratado, and no count limits the retries: the handler must stop asking.
      // tratado ends the exchange as if it had succeeded, and RunService goes on with whatever
      // retorno_ holds.
      if (retentar) continue;
      if (tratado) return;
      throw;
    }
  }
}

void TZAZiANeWebservice::HttpExecute(int& httpCode, int& erroInterno) {
  std::string descricao;
  try {
    // The company's certificate identifies it: never over a plain connection.
    if (core::lowerAscii(url_).rfind("https://", 0) != 0)
      throw EZAZiDFeException("O serviço da seguradora exige HTTPS.");
    net::Headers headers;
    headers.emplace_back("Content-Type", mimeType_);
    if (temSoapAction_) headers.emplace_back("SOAPAction", soapActionHeader_);
    AddAuthorization(headers);
    net::HttpRequest pedido{method_, url_, headers, method_ == "POST" ? envio_ : std::string()};
    net::HttpResponse r;
    try {
      net::HttpClient cliente(owner_.ConfiguracoesHttp());
      r = cliente.send(pedido);
    } catch (const net::NetError& e) {
      httpCode = static_cast<int>(e.status());
      erroInterno = codigoInterno(e.kind());
      // Nothing left this machine: the insurer cannot hold the request.
      if (!e.sent()) throw EZAZiDFeExceptionNaoEnviado(e.what());
      throw;
    }
    httpCode = static_cast<int>(r.status);
    erroInterno = 0;
    httpCode_ = httpCode;
    retorno_ = std::move(r.body);
    // Only 200 to 202 pass: a 204 without a body raises the error below, while an empty 200
    // returns.
    bool falhou = httpCode < 200 || httpCode > 202;
    // An empty answer of a completed call is the insurer's to judge ("X201"); with an
    // error status it is the transport's.
    if (retorno_.empty() && falhou) throw EZAZiDFeException("WebService retornou um XML vazio.");
    // A service may send a fault with an error status such as 500; its text tells more than the
    // bare "HTTP 500" raised when no fault is found or the body does not parse.
    if (falhou && ehXml(retorno_)) {
      pd::XmlDocument doc;
      try {
        doc = pd::XmlDocument::parseUntrusted(core::trimControl(retorno_));
      } catch (const pd::XmlParseError&) {
      }
      pd::XmlElement raiz = doc.empty() ? pd::XmlElement{} : doc.root();
      if (raiz && raiz.name() == "Envelope") raiz = raiz.child("Body") ? raiz.child("Body").firstChild() : raiz;
      CheckFault(raiz);
    }
    if (falhou) throw EZAZiDFeException("HTTP " + std::to_string(httpCode));
  } catch (const EZAZiDFeExceptionNaoEnviado&) {
    // This handler must stay ahead of the general one, whose wrapping would lose the type that
    // says the request was never sent.
    throw;
  } catch (const std::exception& e) {
    // Two 32-bit numbers of up to 11 characters and 34 of fixed text need 56 plus the terminator,
    // so 64 suffices; url_ has no such limit and is appended as a string.
    char cabeca[64];
    std::snprintf(cabeca, sizeof cabeca, "Erro Interno: %d\r\nErro HTTP: %d\r\nURL: ", erroInterno, httpCode);
    throw EZAZiDFeException(cabeca + url_ + "\r\n" + descricao + "\r\n" + e.what());
  }
}

std::string TZAZiANeWebservice::RunService(const std::string& soapAction, const std::string& mensagem,
                                           const std::vector<std::string>& namespaces,
                                           const std::vector<std::string>& tags, const std::string& cabecalho) {
  envio_ = BuildEnvelope(mensagem, soapAction, namespaces, cabecalho);
  // The copy takes mensagemOriginal_, not mensagem, so a client fills it before this call.
  SaveRequest(envio_, mensagemOriginal_);
  PrepareCertificate();
  Transmit(soapAction);
  // Copied before ExtractAnswer, which may raise, so a fault or an unreadable answer still leaves
  // its raw text on disk when saving is on.
  SaveRawAnswer(retorno_);
  htmlRetorno_.clear();
  std::size_t ini = retorno_.find("<codigo_html>");
  if (ini != std::string::npos) {
    std::size_t fim = retorno_.find("</codigo_html>", ini);
    // The 14 is the length of the closing tag, so the cut keeps both tags; without a closing one
    // it runs to the end of the answer.
    std::string html = fim == std::string::npos ? retorno_.substr(ini) : retorno_.substr(ini, fim + 14 - ini);
    htmlRetorno_ = substituir(substituir(substituir(html, "&lt;", "<"), "&gt;", ">"), "&quot;", "\"");
  }
  std::string resultado = ExtractAnswer(retorno_, tags);
  SaveAnswer(resultado);
  return resultado;
}

// mensagem, cabecalho and namespaces go in as they are, with no escaping: the first two must be
// well-formed XML without a declaration, and each namespace a whole xmlns attribute.
std::string TZAZiANeWebserviceSoap11::BuildEnvelope(const std::string& mensagem, const std::string& soapAction,
                                                    const std::vector<std::string>& namespaces,
                                                    const std::string& cabecalho) {
  std::string e = std::string("<soapenv:Envelope xmlns:soapenv=\"") + kSoap11 + "\"";
  for (const std::string& ns : namespaces) e += " " + ns;
  e += ">";
  e += cabecalho.empty() ? "<soapenv:Header/>" : "<soapenv:Header>" + cabecalho + "</soapenv:Header>";
  e += "<soapenv:Body>" + mensagem + "</soapenv:Body></soapenv:Envelope>";
  soapActionHeader_ = soapAction;
  // Set even for an empty action: HttpExecute tests this flag alone and then sends the header with
  // an empty value.
  temSoapAction_ = true;
  return e;
}

std::string TZAZiANeWebserviceNoSoap::BuildEnvelope(const std::string& mensagem, const std::string& soapAction,
                                                    const std::vector<std::string>&, const std::string&) {
  soapActionHeader_ = soapAction;
  temSoapAction_ = true;
  return mensagem;
}

// Clearing the flag is what sets REST apart here: HttpExecute then sends no SOAPAction header.
std::string TZAZiANeWebserviceRest::BuildEnvelope(const std::string& mensagem, const std::string&,
                                                  const std::vector<std::string>&, const std::string&) {
  temSoapAction_ = false;
  return mensagem;
}

}  // namespace orvane::dfe::ane
