#pragma once
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

#include "dfe/common/component.h"

// The web-service template of every electronic-document family: one call runs a fixed
// sequence of steps (endpoint, request message, SOAP 1.2 envelope, HTTPS exchange with
// the company certificate, copies on disk, reading of the answer), and a service class
// overrides only the steps its layout changes.
namespace orvane::dfe {

// "DD/MM/YYYY hh:nn:ss" as the log texts show date-times; empty for no date.
std::string DataHoraLog(core::DateTime d);

class TDFeWebService {
 public:
  explicit TDFeWebService(TZAZiDFe& owner);
  virtual ~TDFeWebService();
  TDFeWebService(const TDFeWebService&) = delete;
  TDFeWebService& operator=(const TDFeWebService&) = delete;

  // One call: true when the answer says the service did what it was asked. A refusal
  // by the authority is a false result with Msg; transport, certificate, configuration
  // and reading failures are logged as "ERRO: " + message and raised as
  // EZAZiDFeException (EZAZiDFeExceptionTimeOut for a time-out), unless the log
  // handler marks them handled: then the call stops with false and the text in Msg.
  virtual bool Executar();
  // Resets the service; each call starts with it.
  virtual void Clear();
  // The name the log and the errors give the service ("TNFeStatusServico").
  virtual std::string NomeClasse() const = 0;

  std::string SoapVersion = "soap12";
  std::string SoapEnvelopeAtributtes =
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"";
  std::string HeaderElement = "nfeCabecMsg";
  std::string BodyElement = "nfeDadosMsg";
  std::string CabMsg;
  std::string DadosMsg;
  std::string EnvelopeSoap;
  std::string RetornoWS;
  std::string RetWS;
  std::string Msg;
  std::string URL;
  std::string VersaoServico;
  std::string Servico;
  std::string SoapAction;
  std::string MimeType;
  std::string AuthorizationHeader;
  std::string ArqEnv;
  std::string ArqResp;
  bool ValidateReturnCode = true;
  // Without a MIME type: posted as SOAP 1.1 (text/xml and a SOAPAction header) instead
  // of SOAP 1.2.
  bool Soap11 = false;
  // Of the last exchange: the HTTP status and the transport's error code (10060 for a
  // time-out, 10054 for a dropped connection, 12045 for a TLS failure, 0 when none).
  int HttpResultCode = 0;
  int InternalErrorCode = 0;

 protected:
  // Logs the text; shows it when asked, the handler did not take it and
  // WebServices.Visualizar is on.
  virtual void RegistrarMensagem(const std::string& texto, bool exibir);
  // Logs "ERRO: " + text and raises EZAZiDFeException; when the log handler marks it
  // handled, the running call stops with false and the text in Msg instead.
  [[noreturn]] void LevantarErro(const std::string& texto);
  virtual void PrepararServico();
  virtual void DefinirServicoEAction();
  virtual void DefinirURL();
  virtual void DefinirDadosMsg();
  virtual void PrepararIntegrador() {}
  virtual void MontarEnvelope();
  virtual void GravarPedido();
  virtual void Transmitir();
  // The envelope through the attached fiscal integrator (Base64 as parameter "dados");
  // its answer is the sixth line of the integrator's reply.
  void TransmitirPeloIntegrador();
  virtual bool TratarResposta();
  virtual void GravarResposta();
  virtual void EncerrarServico() {}
  // Raises "Erro ao obter resposta do webservice." when RetWS is empty.
  void ExigirResposta();
  virtual std::string UrlBaseWsdl() { return {}; }
  // Signs `xml` on its element `infoElement` with the company certificate, the
  // signature going into `documentElement`; the result becomes DadosMsg.
  void AssinarMensagem(const std::string& xml, const std::string& documentElement, const std::string& infoElement,
                       const std::string& prefixoErro);
  virtual std::string TextoDeLog() { return {}; }
  virtual std::string TextoDeFalha(const std::exception&) { return {}; }
  virtual std::string MontarCabecalho();
  virtual std::string GerarVersaoDadosSoap();
  virtual std::string ElementoCUF() { return {}; }
  // The time stamp "yyyymmddhhnnss" unless the service names its files otherwise.
  virtual std::string PrefixoArquivo();

  // RetWS := the content of the first of the result elements present and not empty in
  // RetornoWS (local names compared without case): the message element it holds, or
  // the message it carries escaped as text. The answer is parsed as outside XML; a
  // refused answer raises naming why.
  void LerResultado(std::initializer_list<std::string_view> elementos);
  // "yyyymmddhhnnss" of the component's clock.
  std::string CarimboDeTempo() const;

  TZAZiDFe& owner_;

 private:
  struct Parada {
    std::string mensagem;
  };
};

}  // namespace orvane::dfe
