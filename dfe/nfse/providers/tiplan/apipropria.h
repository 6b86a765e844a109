#pragma once
// Tiplan on its own interface (the city's Params with "APIPropria:"): the national
// JSON bodies of the DPS and of the event request posted to the service address
// itself, the query by RPS number as a GET of "/" + the number, and the service's bare
// {"Message": ...} failure object read as the national answer with one error E9999.
#include <memory>
#include <string>

#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceTiplanAPIPropria : public TZAZiNFSeXWebservicePadraoNacional {
 public:
  using TZAZiNFSeXWebservicePadraoNacional::TZAZiNFSeXWebservicePadraoNacional;

  // An answer that is the service's {"Message": ...} object becomes the national
  // answer with one error E9999 holding that text; any other text is returned as is.
  static std::string TratarMensagem(const std::string& resposta);

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
};

class TZAZiNFSeProviderTiplanAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderTiplanAPIPropria"; }

 protected:
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderTiplanAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
