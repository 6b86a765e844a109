#pragma once
// The Sam family (1.00 and 1.01): the WebFisco layout and service, with the actions
// always based on Sam's own host, whatever the city table says.
#include <memory>
#include <string>

#include "dfe/nfse/providers/webfisco/provider.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceSam : public TZAZiNFSeXWebserviceWebFisco {
 public:
  using TZAZiNFSeXWebserviceWebFisco::TZAZiNFSeXWebserviceWebFisco;
  std::string GetSoapActionBase() override;
};
class TZAZiNFSeXWebserviceSam101 : public TZAZiNFSeXWebserviceSam {
 public:
  using TZAZiNFSeXWebserviceSam::TZAZiNFSeXWebserviceSam;
};

class TNFSeW_Sam : public TNFSeW_WebFisco {
 public:
  using TNFSeW_WebFisco::TNFSeW_WebFisco;
  std::string NomeClasse() const override { return "TNFSeW_Sam"; }
};
class TNFSeW_Sam101 : public TNFSeW_WebFisco101 {
 public:
  using TNFSeW_WebFisco101::TNFSeW_WebFisco101;
  std::string NomeClasse() const override { return "TNFSeW_Sam101"; }
};
class TNFSeR_Sam : public TNFSeR_WebFisco {
 public:
  using TNFSeR_WebFisco::TNFSeR_WebFisco;
  std::string NomeClasse() const override { return "TNFSeR_Sam"; }
};
class TNFSeR_Sam101 : public TNFSeR_WebFisco101 {
 public:
  using TNFSeR_WebFisco101::TNFSeR_WebFisco101;
  std::string NomeClasse() const override { return "TNFSeR_Sam101"; }
};

class TZAZiNFSeProviderSam : public TZAZiNFSeProviderWebFisco {
 public:
  using TZAZiNFSeProviderWebFisco::TZAZiNFSeProviderWebFisco;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderSam"; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
};
class TZAZiNFSeProviderSam101 : public TZAZiNFSeProviderWebFisco101 {
 public:
  using TZAZiNFSeProviderWebFisco101::TZAZiNFSeProviderWebFisco101;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderSam101"; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSam(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSam101(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
