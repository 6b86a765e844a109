#pragma once
// The Conam family (own layout): the batch "Sdt_processarpsin" of "Reg20Item" RPS with
// the taxation block of the first note and the "Reg90" totals, the batch status and
// notes by protocol and the cancellation, each message with the "Login" group
// (`WSUser` and the taxpayer code `WSSenha`) in the body of its SOAP 1.1 operation of
// the namespace "NFe", over TLS without a client certificate.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceConam : public TZAZiNFSeXWebserviceSoap11 {
 public:
  using TZAZiNFSeXWebserviceSoap11::TZAZiNFSeXWebserviceSoap11;

  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarSituacao(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;
  // The message escaped ("&" first, then "<" and ">") as the text of "Xml_entrada".
  std::string ConsultarLinkNFSe(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;

 private:
  std::string chamar(const char* operacao, const std::vector<std::string>& resposta, const std::string& corpo,
                     const std::string& msg);
};

class TZAZiNFSeProviderConam : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderConam"; }

  std::string SituacaoLoteRpsToStr(TSituacaoLoteRps t) const override;
  TSituacaoLoteRps StrToSituacaoLoteRps(bool& ok, std::string_view s) const override;
  std::string SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const override;

  // The messages of the answer: "OK" and "EXITO" nothing, "Arquivo Aceito" an alert,
  // any other "Id" an error.
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r,
                                     const std::string& lista, const std::string& mensagem);
  // "#.00" with a comma ("0,50" is ",50", zero ",00"); with a point for the cancellation.
  static std::string FormatarValor(double v, char separador = ',');

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string&) override { return r.ArquivoEnvio; }
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override;
  void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

 private:
  // X119/X120 when a credential is missing; otherwise the "Login" group into `pai`.
  bool GerarLogin(TNFSeWebserviceResponse& r, platform::dfe::XmlElement pai);
  bool Ler(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderConam(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
