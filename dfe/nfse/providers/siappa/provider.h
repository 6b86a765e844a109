#pragma once
// Siappa over SOAP 1.1 with the company's client certificate: four operations of the
// namespace "issqnwebev3v2" (emission, query by number, cancellation, token), each a flat
// record of "ws_00x_in_" elements carrying the registration sequence (WSUser), CNPJ,
// web-service password (WSSenha) and token (WSChaveAutoriz) and the execution option;
// each answer a flat record with a status "S" or "N", a code and a message.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceSiappa : public TZAZiNFSeXWebserviceSoap11 {
 public:
  using TZAZiNFSeXWebserviceSoap11::TZAZiNFSeXWebserviceSoap11;
  std::string RecepcionarSincrono(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;
  std::string GerarToken(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
  // The tokens the service hands out are secrets as the configured one is.
  std::string Mascarar(const std::string& texto) const override;

 private:
  std::string chamar(const char* operacao, const std::string& msg);
};

class TZAZiNFSeProviderSiappa : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderSiappa"; }
  // "T" in homologation, "D" otherwise.
  std::string DadosOpcExecucao() const;

  // The error records of an answer: each `elemento` child of `raiz` whose status
  // (prefix "_out_status_retorno", else "_out_token", else "N") is "N".
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r,
                                     const std::string& prefixo, const std::string& elemento);
  // Line breaks as "&#10;", the doubled escapes of "&" undone.
  static std::string TratarQuebraLinha(const std::string& texto);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void PrepararGerarToken(TNFSeGerarTokenResponse& r) override;
  void TratarRetornoGerarToken(TNFSeGerarTokenResponse& r) override;

 private:
  bool Carregar(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d, const std::string& envolver = {});
  bool Credenciais(TNFSeWebserviceResponse& r);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSiappa(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
