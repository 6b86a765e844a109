#pragma once
// SimplISS on the national interface (the city's Params with "APIPropria:"): the
// national standard with the DPS series in five digits, answers that are neither JSON
// nor XML (a gateway's text) read as the national answer with one error E9999, the
// rejections' motive inside "infRej", each event request kept in a file of its own
// sequence, and the event answer read by its message lists.
#include <memory>
#include <string>

#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceSimplISSAPIPropria : public TZAZiNFSeXWebservicePadraoNacional {
 public:
  using TZAZiNFSeXWebservicePadraoNacional::TZAZiNFSeXWebservicePadraoNacional;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
};

class TZAZiNFSeProviderSimplISSAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderSimplISSAPIPropria"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSimplISSAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
