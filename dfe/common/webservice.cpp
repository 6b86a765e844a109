#include "dfe/common/webservice.h"

#include "dfe/integrator/integrador.h"
#include "platform/dfe/crypto.h"

#include <chrono>

#include "core/interaction.h"
#include "core/text.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "platform/net/http.h"

namespace orvane::dfe {

namespace pd = platform::dfe;
namespace net = platform::net;

namespace {

std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

core::DateTime utcNow() {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return core::DateTime::fromCivil(1970, 1, 1).addMs(ms);
}

// The transport's error code of a failure, in the numbering the events hand on.
int internalCode(net::NetErrorKind kind) {
  switch (kind) {
    case net::NetErrorKind::Timeout: return 10060;
    case net::NetErrorKind::ConnectFailed: return 10054;
    case net::NetErrorKind::TlsFailed: return 12045;
    case net::NetErrorKind::Http: return 0;
    default: return 1;
  }
}

bool hasElementChild(pd::XmlElement e) {
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) return true;
  return false;
}

pd::XmlElement findIgnoringCase(pd::XmlElement e, std::string_view name) {
  if (!e) return {};
  if (core::equalsIgnoreCase(e.name(), name)) return e;
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (pd::XmlElement f = findIgnoringCase(c, name)) return f;
  return {};
}

}  // namespace

std::string DataHoraLog(core::DateTime d) {
  if (d.isEmpty()) return {};
  core::CivilDateTime c = d.civil();
  return two(c.day) + "/" + two(c.month) + "/" + std::to_string(c.year) + " " + two(c.hour) + ":" + two(c.minute) +
         ":" + two(c.second);
}

TDFeWebService::TDFeWebService(TZAZiDFe& owner) : owner_(owner) {}
TDFeWebService::~TDFeWebService() = default;

void TDFeWebService::Clear() {
  DadosMsg.clear();
  RetornoWS.clear();
  RetWS.clear();
  Msg.clear();
  HttpResultCode = 0;
  InternalErrorCode = 0;
}

void TDFeWebService::RegistrarMensagem(const std::string& texto, bool exibir) {
  if (texto.empty()) return;
  bool tratado = false;
  owner_.FazerLog(texto, tratado);
  if (!tratado && exibir && owner_.ConfWebServices().Visualizar && owner_.Pessoa) owner_.Pessoa->inform(texto);
}

void TDFeWebService::LevantarErro(const std::string& texto) {
  if (owner_.GerarException(texto)) throw Parada{texto};
  throw EZAZiDFeException(texto);  // not reached: GerarException raises when not handled
}

bool TDFeWebService::Executar() {
  RegistrarMensagem("Inicio " + NomeClasse(), false);
  bool result = false;
  bool preparado = false;
  try {
    PrepararServico();
    preparado = true;
    DefinirDadosMsg();
    if (owner_.IntegradorAtivo()) PrepararIntegrador();
    MontarEnvelope();
    GravarPedido();
    if (owner_.BeforeTransmit) owner_.BeforeTransmit(DadosMsg);
    Transmitir();
    try {
      result = TratarResposta();
    } catch (...) {
      // What was read goes to the log and to the files before the failure propagates.
      try {
        RegistrarMensagem(TextoDeLog(), true);
        GravarResposta();
      } catch (...) {
      }
      throw;
    }
    if (owner_.OnTransmitted) owner_.OnTransmitted(EnvelopeSoap, HttpResultCode);
    RegistrarMensagem(TextoDeLog(), true);
    GravarResposta();
  } catch (const Parada& p) {
    Msg = p.mensagem;
    result = false;
  } catch (const EZAZiDFeException& e) {
    bool tratado = false;
    owner_.FazerLog(std::string("ERRO: ") + e.what(), tratado);
    if (!tratado) {
      if (preparado) EncerrarServico();
      throw;
    }
    Msg = e.what();
    result = false;
  } catch (const std::exception& e) {
    std::string falha = TextoDeFalha(e);
    std::string texto = falha.empty() ? std::string(e.what()) : falha + "\r\n" + e.what();
    try {
      LevantarErro(texto);
    } catch (const Parada& p) {
      Msg = p.mensagem;
    } catch (...) {
      if (preparado) EncerrarServico();
      throw;
    }
    result = false;
  }
  if (preparado) EncerrarServico();
  return result;
}

void TDFeWebService::PrepararServico() {
  Clear();
  DefinirURL();
  if (URL.empty()) LevantarErro("URL não definida para: " + NomeClasse());
  DefinirServicoEAction();
  if (Servico.empty()) LevantarErro("Servico não definido para: " + NomeClasse());
  if (SoapAction.empty()) LevantarErro("SoapAction não definido para: " + NomeClasse());
  if (SoapAction == "*") SoapAction.clear();
}

void TDFeWebService::DefinirServicoEAction() {
  throw EZAZiDFeException("DefinirServicoEAction não implementado para: " + NomeClasse());
}
void TDFeWebService::DefinirURL() { throw EZAZiDFeException("DefinirURL não implementado para: " + NomeClasse()); }
void TDFeWebService::DefinirDadosMsg() {
  throw EZAZiDFeException("DefinirDadosMsg não implementado para: " + NomeClasse());
}
bool TDFeWebService::TratarResposta() {
  throw EZAZiDFeException("TratarResposta não implementado para: " + NomeClasse());
}
std::string TDFeWebService::GerarVersaoDadosSoap() {
  throw EZAZiDFeException("GerarVersaoDadosSoap não implementado para: " + NomeClasse());
}

std::string TDFeWebService::MontarCabecalho() { return ElementoCUF() + GerarVersaoDadosSoap(); }

void TDFeWebService::MontarEnvelope() {
  const std::string& p = SoapVersion;
  std::string e = "<" + p + ":Envelope " + SoapEnvelopeAtributtes + ">";
  if (!HeaderElement.empty())
    e += "<" + p + ":Header><" + HeaderElement + " xmlns=\"" + Servico + "\">" + MontarCabecalho() + "</" +
         HeaderElement + "></" + p + ":Header>";
  e += "<" + p + ":Body><" + BodyElement + " xmlns=\"" + Servico + "\">" + DadosMsg + "</" + BodyElement + "></" + p +
       ":Body></" + p + ":Envelope>";
  EnvelopeSoap = std::move(e);
}

std::string TDFeWebService::CarimboDeTempo() const {
  core::CivilDateTime c = owner_.Relogio.agora().civil();
  return std::to_string(c.year) + two(c.month) + two(c.day) + two(c.hour) + two(c.minute) + two(c.second);
}

std::string TDFeWebService::PrefixoArquivo() { return CarimboDeTempo(); }

void TDFeWebService::GravarPedido() {
  if (ArqEnv.empty()) return;
  bool dados = owner_.ConfGeral().Salvar, soap = owner_.ConfWebServices().Salvar;
  if (!dados && !soap) return;
  std::string prefixo = PrefixoArquivo();
  if (dados) owner_.Gravar(prefixo + "-" + ArqEnv + ".xml", DadosMsg);
  if (soap) owner_.Gravar(prefixo + "-" + ArqEnv + "-soap.xml", EnvelopeSoap);
}

void TDFeWebService::GravarResposta() {
  if (ArqResp.empty()) return;
  bool dados = owner_.ConfGeral().Salvar, soap = owner_.ConfWebServices().Salvar;
  if (!dados && !soap) return;
  std::string prefixo = PrefixoArquivo();
  if (dados) owner_.Gravar(prefixo + "-" + ArqResp + ".xml", RetWS);
  if (soap) owner_.Gravar(prefixo + "-" + ArqResp + "-soap.xml", RetornoWS);
}

void TDFeWebService::TransmitirPeloIntegrador() {
  integrator::TZAZiIntegrador& i = *owner_.Integrador;
  i.AdicionarParametro("dados", platform::dfe::base64Encode(EnvelopeSoap));
  try {
    i.Enviar(true);
  } catch (const std::exception& e) {
    throw EZAZiDFeException(e.what());
  }
  const std::vector<std::string>& linhas = i.Respostas();
  if (linhas.size() < 2) throw EZAZiDFeException("Resposta do Integrador inválida");
  if (linhas.size() < 6) throw EZAZiDFeException(linhas[1]);
  std::string resposta = core::trimControl(linhas[5]);
  try {
    std::string decodificada = platform::dfe::base64Decode(resposta);
    if (!decodificada.empty()) resposta = decodificada;
  } catch (const std::exception&) {
    // not Base64: the answer as it came
  }
  HttpResultCode = 200;
  InternalErrorCode = 0;
  RetornoWS = std::move(resposta);
}

void TDFeWebService::Transmitir() {
  RetWS.clear();
  RetornoWS.clear();
  if (owner_.TemCertificado() && owner_.ConfCertificados().VerificarValidade) {
    auto certificate = owner_.Certificado();
    if (certificate->notAfter() < utcNow())
      throw EZAZiDFeException("Data de Validade do Certificado já expirou: " + DataHoraLog(certificate->notAfter()));
  }
  std::string mime = core::lowerAscii(MimeType);
  if ((mime.empty() || mime.find("xml") != std::string::npos) && !EnvelopeSoap.empty() &&
      core::lowerAscii(EnvelopeSoap).find("<signature") == std::string::npos) {
    std::string head = core::lowerAscii(EnvelopeSoap.substr(0, 60));
    bool declared = head.rfind("<?xml", 0) == 0;
    if (!declared) EnvelopeSoap = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + EnvelopeSoap;
    else if (head.find("utf-8") == std::string::npos) {
      std::size_t end = EnvelopeSoap.find("?>");
      EnvelopeSoap = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + EnvelopeSoap.substr(end + 2);
    }
  }
  for (;;) {
    RetWS.clear();
    RetornoWS.clear();
    try {
      if (!owner_.OnTransmit && owner_.IntegradorAtivo()) {
        TransmitirPeloIntegrador();
        return;
      }
      if (owner_.OnTransmit) {
        int http = 0, interno = 0;
        std::string resposta;
        owner_.OnTransmit(EnvelopeSoap, URL, SoapAction, MimeType, http, interno, resposta);
        HttpResultCode = http;
        InternalErrorCode = interno;
        if (interno != 0) throw EZAZiDFeException("Erro ao Transmitir");
        RetornoWS = std::move(resposta);
        return;
      }
      net::HttpClient client(owner_.ConfiguracoesHttp());
      net::Headers headers;
      if (!AuthorizationHeader.empty()) headers.emplace_back("Authorization", AuthorizationHeader);
      net::HttpResponse r;
      if (MimeType.empty()) {
        r = client.postSoap(URL, SoapAction, EnvelopeSoap, !Soap11, headers);
      } else {
        headers.emplace_back("Content-Type", MimeType);
        r = client.send(net::HttpRequest{"POST", URL, headers, EnvelopeSoap});
      }
      HttpResultCode = static_cast<int>(r.status);
      InternalErrorCode = 0;
      if (ValidateReturnCode) r.raiseForStatus();
      RetornoWS = std::move(r.body);
      return;
    } catch (const net::NetError& e) {
      HttpResultCode = static_cast<int>(e.status());
      InternalErrorCode = internalCode(e.kind());
      bool tratado = false, retentar = false;
      if (owner_.OnTransmitError)
        owner_.OnTransmitError(HttpResultCode, InternalErrorCode, SoapAction, EnvelopeSoap, URL, tratado, retentar);
      if (retentar) continue;
      if (tratado) {
        RetornoWS.clear();
        return;
      }
      if (!e.sent()) throw EZAZiDFeExceptionNaoEnviado(e.what());
      if (InternalErrorCode == 10060) throw EZAZiDFeExceptionTimeOut("Connection Time Out");
      throw;
    }
  }
}

void TDFeWebService::LerResultado(std::initializer_list<std::string_view> elementos) {
  RetWS.clear();
  if (core::trimControl(RetornoWS).empty()) return;
  pd::XmlDocument doc;
  try {
    doc = pd::XmlDocument::parseUntrusted(RetornoWS);
  } catch (const pd::XmlParseError& e) {
    throw EZAZiDFeException(std::string("Resposta do webservice recusada: ") + e.what());
  }
  for (std::string_view name : elementos) {
    pd::XmlElement e = findIgnoringCase(doc.root(), name);
    if (!e) continue;
    std::string content;
    if (hasElementChild(e)) {
      for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) content += c.standaloneXml();
    } else {
      content = e.text();  // a message sent escaped as text: the parser decoded it
    }
    content = core::trimControl(content);
    if (!content.empty()) {
      RetWS = std::move(content);
      return;
    }
  }
}

void TDFeWebService::ExigirResposta() {
  if (!RetWS.empty()) return;
  throw EZAZiDFeException("Erro ao obter resposta do webservice." +
                          (RetornoWS.empty() ? std::string() : "\r\n" + RetornoWS));
}

void TDFeWebService::AssinarMensagem(const std::string& xml, const std::string& documentElement,
                                     const std::string& infoElement, const std::string& prefixoErro) {
  try {
    std::string signedText = owner_.Assinador().signText(xml, documentElement, infoElement);
    if (signedText.rfind("<?xml", 0) == 0) signedText = signedText.substr(signedText.find("?>") + 2);
    DadosMsg = core::trimControl(signedText);
  } catch (const std::exception& e) {
    throw EZAZiDFeException(prefixoErro + e.what());
  }
}

}  // namespace orvane::dfe
