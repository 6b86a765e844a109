#pragma once
// SpeedGov on its own interface (the city's Params with "APIPropria:"): the national
// standard provider with the DPS posted as plain XML to "/v101", the event request to
// the service address itself, the service's error objects ("codigo_erro", "mensagem",
// "detalhes") and the batch status by protocol.
#include <memory>

#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceSpeedGovAPIPropria : public TZAZiNFSeXWebservicePadraoNacional {
 public:
  using TZAZiNFSeXWebservicePadraoNacional::TZAZiNFSeXWebservicePadraoNacional;
  std::string ConsultarSituacao(const std::string& cabecalho, const std::string& msg) override;

 protected:
  // The national treatment; then an object whose one member is "Message" (the
  // service's failure page) becomes the national answer with one error E9999.
  std::string TratarXmlRetornado(const std::string& resposta) override;
};

class TZAZiNFSeProviderSpeedGovAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderSpeedGovAPIPropria"; }

  // The service's error objects as the national messages: a top-level object or array
  // of them under "Erros", each "codigo_erro"/"mensagem"/"detalhes" as
  // "codigo"/"descricao"/"complemento". Any other text is returned unchanged.
  static std::string NormalizarMensagens(const std::string& resposta);

 protected:
  void Configuracao() override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSpeedGovAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
