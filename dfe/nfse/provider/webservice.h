#pragma once
#include <string>
#include <vector>

#include "dfe/common/errors.h"
#include "dfe/nfse/codes/tipos.h"
#include "dfe/nfse/provider/parametros.h"

// The transport of one call to a municipal NFS-e web service: frames the message
// (SOAP 1.1, SOAP 1.2, multipart), saves the debug files, checks the certificate,
// sends it over HTTPS with the component's client certificate and trust store (or
// through OnTransmit), finds SOAP faults and cuts the answer element out of the answer.
// Every failure is an EZAZiDFeException for the provider to turn into an error item.
//
// It stands beside TDFeWebService rather than on it: the municipal layouts frame each
// call themselves (nine framings, the family's element path into the answer, their own
// file names and fault texts), while the NF-e template's steps build one SOAP 1.2
// envelope of its own. Both send through platform/net's client with the component's
// HTTP settings (ConfiguracoesHttp: trust store, client certificate, time-out), so the
// TLS side is one and the same.
namespace orvane::dfe::nfse {

class TZAZiNFSeX;

// An answer arrived but could not be read: the service may have done what it was
// asked, so the outcome is unknown.
class EZAZiNFSeRespostaIlegivel : public EZAZiDFeException {
 public:
  using EZAZiDFeException::EZAZiDFeException;
};

// A text with the issuer's password, secret phrase and keys masked (also as a JSON
// string writes them), for saved copies and logs.
struct TEmitenteConfNFSe;
std::string MascararSegredosEmitente(const TEmitenteConfNFSe& emitente, const std::string& texto);
// The same secrets, in every form the masking finds, replaced by marks that name the
// secret and the form, so that a message can be kept without them; and the marks put
// back with the issuer's secrets as they are now.
std::string GuardarSemSegredos(const TEmitenteConfNFSe& emitente, const std::string& texto);
std::string RestaurarSegredos(const TEmitenteConfNFSe& emitente, const std::string& texto);
// A value of a URL query: letters, digits and "-_.~" as they are, every other byte %HH.
std::string CodificarParametroUrl(const std::string& valor);

class TZAZiNFSeXWebservice {
 public:
  TZAZiNFSeXWebservice(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string method,
                       std::string mimeType);
  virtual ~TZAZiNFSeXWebservice() = default;
  TZAZiNFSeXWebservice(const TZAZiNFSeXWebservice&) = delete;
  TZAZiNFSeXWebservice& operator=(const TZAZiNFSeXWebservice&) = delete;

  const std::string& URL() const { return url_; }
  std::string BaseURL() const;
  const std::string& MimeType() const { return mimeType_; }
  const std::string& Envio() const { return envio_; }
  const std::string& Retorno() const { return retorno_; }
  const std::string& HtmlRetorno() const { return htmlRetorno_; }
  std::string Prefixo;
  std::filesystem::path Path;

  // The service operations; the base raises "Serviço %s não implementado para este
  // provedor." with the service's label.
  virtual std::string Recepcionar(const std::string& cabecalho, const std::string& msg);
  virtual std::string RecepcionarSincrono(const std::string& cabecalho, const std::string& msg);
  virtual std::string GerarNFSe(const std::string& cabecalho, const std::string& msg);
  virtual std::string TesteEnvio(const std::string& cabecalho, const std::string& msg);
  virtual std::string ConsultarSituacao(const std::string& cabecalho, const std::string& msg);
  virtual std::string ConsultarLote(const std::string& cabecalho, const std::string& msg);
  virtual std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg);
  virtual std::string ConsultarNFSePorFaixa(const std::string& cabecalho, const std::string& msg);
  virtual std::string ConsultarNFSePorChave(const std::string& cabecalho, const std::string& msg);
  virtual std::string ConsultarNFSeServicoPrestado(const std::string& cabecalho, const std::string& msg);
  virtual std::string ConsultarNFSeServicoTomado(const std::string& cabecalho, const std::string& msg);
  virtual std::string Cancelar(const std::string& cabecalho, const std::string& msg);
  virtual std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg);
  virtual std::string ConsultarLinkNFSe(const std::string& cabecalho, const std::string& msg);
  virtual std::string SubstituirNFSe(const std::string& cabecalho, const std::string& msg);
  virtual std::string GerarToken(const std::string& cabecalho, const std::string& msg);
  virtual std::string AbrirSessao(const std::string& cabecalho, const std::string& msg);
  virtual std::string FecharSessao(const std::string& cabecalho, const std::string& msg);
  virtual std::string EnviarEvento(const std::string& cabecalho, const std::string& msg);
  virtual std::string ConsultarEvento(const std::string& cabecalho, const std::string& msg);
  virtual std::string ConsultarDFe(const std::string& cabecalho, const std::string& msg);
  virtual std::string ConsultarParam(const std::string& cabecalho, const std::string& msg);
  virtual std::string ConsultarSeqRps(const std::string& cabecalho, const std::string& msg);
  virtual std::string ObterDANFSE(const std::string& cabecalho, const std::string& msg);

  // The request pipeline: frame, save, check the certificate, send, save, extract.
  std::string Executar(const std::string& soapAction, const std::string& message,
                       const std::vector<std::string>& responseTags, const std::vector<std::string>& namespaces);
  std::string ExecutarRequisicao(const std::string& soapAction, const std::string& message,
                                 const std::string& soapHeader, const std::vector<std::string>& responseTags,
                                 const std::vector<std::string>& namespaces);

 protected:
  virtual std::string MontarEnvelope(const std::string& message, const std::string& soapAction,
                                     const std::string& soapHeader, const std::vector<std::string>& namespaces) = 0;
  virtual std::string ExtrairCorpoSoap(const std::string& resposta);
  virtual std::string TratarXmlRetornado(const std::string& resposta) { return ExtrairCorpoSoap(resposta); }
  virtual void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers);
  // Whether the body of an error status is the service's own answer, for the family's
  // answer step to read: an XML document that is not an HTML page.
  virtual bool RespostaDeServico(const std::string& corpo);
  std::string ExtrairResposta(const std::string& resposta, const std::vector<std::string>& tags);
  void VerificarFalhaSoap(const std::string& xml);
  void ConferirCertificado();
  void TransmitirMensagem(const std::string& soapAction);
  std::string PrefixoArquivo();
  void GravarEnvio(const std::string& envelope, const std::string& mensagem);
  void GravarRetornoSoap(const std::string& resposta);
  void GravarRetornoMsg(const std::string& resposta);
  // A text with passwords, tokens and Authorization values masked, for saved copies
  // and logs.
  virtual std::string Mascarar(const std::string& texto) const;
  [[noreturn]] void NaoImplementado(const char* rotulo) const;

  TZAZiNFSeX& owner_;
  TMetodo metodo_;
  std::string url_, method_, mimeType_;
  std::string envio_, retorno_, htmlRetorno_, msgOrig_;
  std::string arqEnv_, arqResp_;
  std::vector<std::pair<std::string, std::string>> headers_;
  bool useOuterXml_ = true;
  // An empty body of a 2xx answer is handed on as the answer (the family's answer step
  // reports it as an empty answer) instead of being refused here as a transport error.
  bool respostaVaziaAceita_ = false;

 private:
  void gravar(const std::string& nome, const std::string& texto, TFormatoArq formato);
  void executarHttp(const std::string& soapAction);
};

class TZAZiNFSeXWebserviceSoap11 : public TZAZiNFSeXWebservice {
 public:
  using TZAZiNFSeXWebservice::TZAZiNFSeXWebservice;

 protected:
  std::string MontarEnvelope(const std::string& message, const std::string& soapAction, const std::string& soapHeader,
                             const std::vector<std::string>& namespaces) override;
};

class TZAZiNFSeXWebserviceSoap12 : public TZAZiNFSeXWebservice {
 public:
  using TZAZiNFSeXWebservice::TZAZiNFSeXWebservice;

 protected:
  std::string MontarEnvelope(const std::string& message, const std::string& soapAction, const std::string& soapHeader,
                             const std::vector<std::string>& namespaces) override;
};

// The message alone, with a SOAPAction header (also an empty one).
class TZAZiNFSeXWebserviceNoSoap : public TZAZiNFSeXWebservice {
 public:
  using TZAZiNFSeXWebservice::TZAZiNFSeXWebservice;

 protected:
  std::string MontarEnvelope(const std::string& message, const std::string& soapAction, const std::string& soapHeader,
                             const std::vector<std::string>& namespaces) override;
  std::string ExtrairCorpoSoap(const std::string& resposta) override { return resposta; }
};

// The message unchanged (JSON mostly), no further header.
class TZAZiNFSeXWebserviceRest : public TZAZiNFSeXWebserviceNoSoap {
 public:
  using TZAZiNFSeXWebserviceNoSoap::TZAZiNFSeXWebserviceNoSoap;

 protected:
  std::string MontarEnvelope(const std::string& message, const std::string& soapAction, const std::string& soapHeader,
                             const std::vector<std::string>& namespaces) override;
};

// A JSON object with the message, the web-service user and password; without a user
// or a password nothing is sent.
class TZAZiNFSeXWebserviceRest2 : public TZAZiNFSeXWebserviceNoSoap {
 public:
  using TZAZiNFSeXWebserviceNoSoap::TZAZiNFSeXWebserviceNoSoap;

 protected:
  std::string MontarEnvelope(const std::string& message, const std::string& soapAction, const std::string& soapHeader,
                             const std::vector<std::string>& namespaces) override;
};

// A multipart form with the message as its one file part; the boundary is new for
// each transport.
class TZAZiNFSeXWebserviceMulti2 : public TZAZiNFSeXWebservice {
 public:
  TZAZiNFSeXWebserviceMulti2(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string method,
                             std::string mimeType);
  const std::string& Bound() const { return bound_; }

 protected:
  std::string MontarEnvelope(const std::string& message, const std::string& soapAction, const std::string& soapHeader,
                             const std::vector<std::string>& namespaces) override;
  std::string ExtrairCorpoSoap(const std::string& resposta) override { return resposta; }

 private:
  std::string bound_;
};

// "application/json": the message alone in the single-byte code page; otherwise SOAP 1.1.
class TZAZiNFSeXWebserviceMisto1 : public TZAZiNFSeXWebserviceSoap11 {
 public:
  using TZAZiNFSeXWebserviceSoap11::TZAZiNFSeXWebserviceSoap11;

 protected:
  std::string MontarEnvelope(const std::string& message, const std::string& soapAction, const std::string& soapHeader,
                             const std::vector<std::string>& namespaces) override;
};

// "application/json": the message alone; otherwise a form of the user, the password and
// the message as a file (both credentials required).
class TZAZiNFSeXWebserviceMisto3 : public TZAZiNFSeXWebserviceNoSoap {
 public:
  TZAZiNFSeXWebserviceMisto3(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string method,
                             std::string mimeType);
  const std::string& Bound() const { return bound_; }

 protected:
  std::string MontarEnvelope(const std::string& message, const std::string& soapAction, const std::string& soapHeader,
                             const std::vector<std::string>& namespaces) override;

 private:
  std::string bound_;
};

// "application/json": the message alone; otherwise the multipart form of Multi2.
class TZAZiNFSeXWebserviceMisto4 : public TZAZiNFSeXWebserviceMulti2 {
 public:
  TZAZiNFSeXWebserviceMisto4(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string method,
                             std::string mimeType);

 protected:
  std::string MontarEnvelope(const std::string& message, const std::string& soapAction, const std::string& soapHeader,
                             const std::vector<std::string>& namespaces) override;

 private:
  bool json_ = false;
};

}  // namespace orvane::dfe::nfse
