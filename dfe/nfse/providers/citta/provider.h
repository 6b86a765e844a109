#pragma once
// Citta (ABRASF 2.03): the ABRASF messages themselves as the SOAP 1.1 body, their root
// renamed to the service's own name under the "nfse" prefix and without the layout's
// default namespace.
#include <memory>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/abrasf/webservice_v2.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceCitta203 : public TZAZiNFSeXWebserviceABRASFv2 {
 public:
  using TZAZiNFSeXWebserviceABRASFv2::TZAZiNFSeXWebserviceABRASFv2;

 protected:
  std::string Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho, const std::string& mensagem) override;
};

class TZAZiNFSeProviderCitta203 : public TZAZiNFSeProviderABRASFv2 {
 public:
  using TZAZiNFSeProviderABRASFv2::TZAZiNFSeProviderABRASFv2;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderCitta203"; }

  // "1" withheld, "0" normal, "2" substitution, "" none; any other code is not taken
  // for a withholding (ok false, none).
  TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok, std::string_view s) const override;

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  // After the check against the schema: the default namespace dropped and the root
  // (only the root) renamed for the service.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderCitta203(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
