#pragma once
// RLZ on the national interface (the city's Params with "APIPropria:"): the national
// standard provider under the family's own writer, reader and transport classes, which
// change nothing of the national behaviour.
#include <memory>

#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceRLZAPIPropria : public TZAZiNFSeXWebservicePadraoNacional {
 public:
  using TZAZiNFSeXWebservicePadraoNacional::TZAZiNFSeXWebservicePadraoNacional;
};

class TZAZiNFSeProviderRLZAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderRLZAPIPropria"; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderRLZAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
