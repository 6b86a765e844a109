/*
 * Declares thin layers over the WebFisco classes: constructors are inherited, class names are
 * replaced, and the providers override three creation methods so that the PriMax types are the
 * ones used. The writers, readers and providers of 1.01 derive from the WebFisco 1.01 classes,
 * side by side with the 1.00 ones. The service client is the exception, with 1.01 built on 1.00 so
 * that both share one action base. Callers get the providers through the two factory functions at
 * the end.
 */
#pragma once
// The PriMax family (1.00 and 1.01): the WebFisco layout and service, with the actions
// based on the city table's SoapAction of the environment, else on PriMax's own host.
#include <memory>
#include <string>

#include "dfe/nfse/providers/webfisco/provider.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebservicePriMax : public TZAZiNFSeXWebserviceWebFisco {
 public:
  using TZAZiNFSeXWebserviceWebFisco::TZAZiNFSeXWebserviceWebFisco;
  std::string GetSoapActionBase() override;
};
// Inherits GetSoapActionBase, so a change to the 1.00 rule changes 1.01 as well.
class TZAZiNFSeXWebservicePrimax101 : public TZAZiNFSeXWebservicePriMax {
 public:
  using TZAZiNFSeXWebservicePriMax::TZAZiNFSeXWebservicePriMax;
};

class TNFSeW_PriMax : public TNFSeW_WebFisco {
 public:
  using TNFSeW_WebFisco::TNFSeW_WebFisco;
  std::string NomeClasse() const override { return "TNFSeW_PriMax"; }
};
class TNFSeW_PriMax101 : public TNFSeW_WebFisco101 {
 public:
  using TNFSeW_WebFisco101::TNFSeW_WebFisco101;
  std::string NomeClasse() const override { return "TNFSeW_PriMax101"; }
};
class TNFSeR_PriMax : public TNFSeR_WebFisco {
 public:
  using TNFSeR_WebFisco::TNFSeR_WebFisco;
  std::string NomeClasse() const override { return "TNFSeR_PriMax"; }
};
class TNFSeR_PriMax101 : public TNFSeR_WebFisco101 {
 public:
  using TNFSeR_WebFisco101::TNFSeR_WebFisco101;
  std::string NomeClasse() const override { return "TNFSeR_PriMax101"; }
};

class TZAZiNFSeProviderPriMax : public TZAZiNFSeProviderWebFisco {
 public:
  using TZAZiNFSeProviderWebFisco::TZAZiNFSeProviderWebFisco;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderPriMax"; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
};
// Not derived from TZAZiNFSeProviderPriMax, so a change to that class's creation methods has to be
// repeated here.
class TZAZiNFSeProviderPriMax101 : public TZAZiNFSeProviderWebFisco101 {
 public:
  using TZAZiNFSeProviderWebFisco101::TZAZiNFSeProviderWebFisco101;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderPriMax101"; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderPriMax(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderPriMax101(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
