#pragma once
// Asten (ABRASF 2.02): SOAP 1.1 without a client certificate; the company's
// authorisation key goes as "Token" into the provider group of every RPS, every batch,
// every query and the cancellation request; header and message travel escaped inside
// "parameters".
#include <memory>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/abrasf/webservice_v2.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceAsten202 : public TZAZiNFSeXWebserviceABRASFv2 {
 public:
  using TZAZiNFSeXWebserviceABRASFv2::TZAZiNFSeXWebserviceABRASFv2;

 protected:
  std::string Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho, const std::string& mensagem) override;
  std::string TratarXmlRetornado(const std::string& resposta) override;
};

class TZAZiNFSeProviderAsten202 : public TZAZiNFSeProviderABRASFv2 {
 public:
  using TZAZiNFSeProviderABRASFv2::TZAZiNFSeProviderABRASFv2;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderAsten202"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p) override;
  void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r, TNFSeParamsResponse& p) override;
  void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r, TNFSeParamsResponse& p) override;
  void GerarMsgDadosConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override;
  void GerarMsgDadosConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override;
  void GerarMsgDadosConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override;
  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) override;
  // Without the key nothing is sent.
  void ConcluirMensagem(TNFSeWebserviceResponse& r, TMetodo metodo) override;

 private:
  std::string Token(const std::string& prefixo) const;
  std::string Parte(const std::string& prefixo) const;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderAsten202(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
