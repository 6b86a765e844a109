#pragma once
// Infisc on its own interface (the city's Params with "APIPropria:"): the national
// standard, with the DANFSE asked for under "/nfse/pdf/" + the key, and the rate of
// the municipal taxation always written for a Simples Nacional MEI or ME/EPP provider
// whose ISS is not withheld.
#include <memory>
#include <string>

#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeProviderInfiscAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderInfiscAPIPropria"; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  void PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderInfiscAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
