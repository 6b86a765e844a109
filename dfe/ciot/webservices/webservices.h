#pragma once
// The CIOT web service: the single contract's request in the operator's SOAP 1.1
// envelope, posted to the address of the service table, and the answer read back
// into TRetEnvio by the operator's reader.
#include <memory>
#include <string>

#include "dfe/ciot/xml/reader.h"
#include "dfe/common/webservice.h"

namespace orvane::dfe::ciot {

class TZAZiCIOT;
class TContratos;

// The namespace roots of the envelopes.
inline constexpr const char* kSoapEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kRaizEFrete = "http://schemas.ipc.adm.br";
inline constexpr const char* kRaizPamcard = "http://webservice.pamcard.jee.pamcary.com.br";

class TCIOTWebService : public TDFeWebService {
 public:
  explicit TCIOTWebService(TZAZiCIOT& owner);
  TLayOutCIOT Layout() const { return layout_; }
  TStatusZAZiCIOT Status() const { return status_; }
  void Clear() override;

 protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void MontarEnvelope() override;
  void EncerrarServico() override;
  std::string GerarVersaoDadosSoap() override;

  TZAZiCIOT& ciot_;
  TLayOutCIOT layout_ = TLayOutCIOT::LayeFreteOperacaoTransporte;
  TStatusZAZiCIOT status_ = TStatusZAZiCIOT::stCIOTIdle;
};

class TCIOTEnviar : public TCIOTWebService {
 public:
  TCIOTEnviar(TZAZiCIOT& owner, TContratos& contratos);
  std::string NomeClasse() const override { return "TCIOTEnviar"; }
  void Clear() override;

  TRetornoEnvio& RetornoEnvio() { return *retorno_; }
  int CodRetorno = 0;
  std::string NomePDF;

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  void GravarPedido() override;
  void GravarResposta() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string TextoDeFalha(const std::exception&) override;

 private:
  void SalvarPDF(TRetEnvio& r);
  TContratos& contratos_;
  std::unique_ptr<TRetornoEnvio> retorno_ = std::make_unique<TRetornoEnvio>();
};

// Sends a complete request text the caller gives (XMLEnvio) with the caller's SOAP
// action to an https address on a host of the service table, in the envelope of the
// configured operator; the answer's body is left in RetWS.
class TCIOTEnvioWebService : public TCIOTWebService {
 public:
  explicit TCIOTEnvioWebService(TZAZiCIOT& owner);
  std::string NomeClasse() const override { return "TCIOTEnvioWebService"; }
  void Clear() override;

  std::string XMLEnvio;
  std::string URLEnvio;
  std::string SoapActionEnvio;
  // The first "versao" attribute of XMLEnvio, read by the last send.
  const std::string& Versao() const { return versao_; }

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string TextoDeFalha(const std::exception&) override;
  std::string GerarVersaoDadosSoap() override;

 private:
  std::string versao_;
};

class TWebServices {
 public:
  explicit TWebServices(TZAZiCIOT& owner);
  TCIOTEnviar CIOTEnviar;
  TCIOTEnvioWebService EnvioWebService;
  // Sends the contract; raises with the outcome message when the operator refused.
  bool Envia(const std::string& nomePDF);

 private:
  TZAZiCIOT& owner_;
};

}  // namespace orvane::dfe::ciot
