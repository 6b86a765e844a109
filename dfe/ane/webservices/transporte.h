#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "dfe/ane/codes/conversions.h"
#include "platform/net/http.h"

namespace orvane::platform::dfe {
class XmlElement;
}

// One call to an insurer's service: the envelope (SOAP 1.1, the message itself, or a
// REST body), the copies of request and answer, the certificate check, the HTTPS
// exchange with the company's certificate, faults and HTTP errors, and the useful part
// of the answer. Every failure leaves RunService as EZAZiDFeException.
namespace orvane::dfe::ane {

class TZAZiANe;

class TZAZiANeWebservice {
 public:
  TZAZiANeWebservice(TZAZiANe& owner, TMetodo metodo, std::string url, std::string method, std::string mimeType);
  virtual ~TZAZiANeWebservice() = default;
  TZAZiANeWebservice(const TZAZiANeWebservice&) = delete;
  TZAZiANeWebservice& operator=(const TZAZiANeWebservice&) = delete;

  // Prefix of the copies' names (its digits); empty: a time stamp.
  std::string Prefixo;
  // Folder of the copies; empty: the save folder.
  std::filesystem::path Path;

  const std::string& HtmlRetorno() const { return htmlRetorno_; }
  const std::string& Method() const { return method_; }
  const std::string& URL() const { return url_; }
  const std::string& MimeType() const { return mimeType_; }
  const std::string& Envio() const { return envio_; }
  const std::string& Retorno() const { return retorno_; }
  std::string BaseURL() const;

  virtual std::string Enviar(const std::string& cabecalho, const std::string& msg);
  virtual std::string Consultar(const std::string& cabecalho, const std::string& msg);

 protected:
  virtual void LogMessage(const std::string& texto, bool exibir);
  virtual std::string ExtractSoapBody(const std::string& texto);
  virtual std::string FilePrefix();
  virtual void SaveRequest(const std::string& envelope, const std::string& mensagem);
  virtual void SaveRawAnswer(const std::string& resposta);
  virtual void SaveAnswer(const std::string& resposta);
  virtual void AddAuthorization(platform::net::Headers& headers);
  virtual std::string BuildEnvelope(const std::string& mensagem, const std::string& soapAction,
                                    const std::vector<std::string>& namespaces, const std::string& cabecalho) = 0;
  virtual std::string ExtractAnswer(const std::string& resposta, const std::vector<std::string>& tags);
  virtual std::string AnswerBody(const std::string& resposta) { return ExtractSoapBody(resposta); }
  // Raises the fault the element is or holds (SOAP 1.1 or 1.2).
  virtual void CheckFault(const platform::dfe::XmlElement& raiz);
  virtual void PrepareCertificate();
  virtual void Transmit(const std::string& soapAction);
  virtual void HttpExecute(int& httpCode, int& erroInterno);
  // What a copy on disk or a log may show of a message; the ATM client masks its password.
  virtual std::string Mascarar(const std::string& texto) const { return texto; }

  std::string RunService(const std::string& soapAction, const std::string& mensagem,
                         const std::vector<std::string>& namespaces, const std::vector<std::string>& tags,
                         const std::string& cabecalho = {});

  TZAZiANe& owner_;
  // The message before its envelope, kept as the request copy.
  std::string mensagemOriginal_;
  // The SOAPAction header of the exchange; empty: none.
  std::string soapActionHeader_;
  bool temSoapAction_ = false;

 private:
  void gravar(const std::string& sufixo, const std::string& conteudo);
  TMetodo metodo_;
  std::string url_, method_, mimeType_;
  std::string envio_, retorno_, htmlRetorno_;
  std::string arquivoPedido_, arquivoResposta_;
  int httpCode_ = 0;
};

class TZAZiANeWebserviceSoap11 : public TZAZiANeWebservice {
 public:
  using TZAZiANeWebservice::TZAZiANeWebservice;

 protected:
  std::string BuildEnvelope(const std::string& mensagem, const std::string& soapAction,
                            const std::vector<std::string>& namespaces, const std::string& cabecalho) override;
};

class TZAZiANeWebserviceNoSoap : public TZAZiANeWebservice {
 public:
  using TZAZiANeWebservice::TZAZiANeWebservice;

 protected:
  std::string BuildEnvelope(const std::string& mensagem, const std::string& soapAction,
                            const std::vector<std::string>& namespaces, const std::string& cabecalho) override;
  std::string ExtractSoapBody(const std::string& texto) override { return texto; }
};

class TZAZiANeWebserviceRest : public TZAZiANeWebserviceNoSoap {
 public:
  using TZAZiANeWebserviceNoSoap::TZAZiANeWebserviceNoSoap;

 protected:
  std::string BuildEnvelope(const std::string& mensagem, const std::string& soapAction,
                            const std::vector<std::string>& namespaces, const std::string& cabecalho) override;
};

}  // namespace orvane::dfe::ane
