#pragma once
// Actcon (ABRASF 2.01 and 2.02): SOAP 1.1 with the message and its header escaped inside
// a request element that declares the city's namespace; the city table gives the
// namespaces and the SOAP action of each environment, and the schemas are kept in one
// folder per environment ("Homologacao", "Producao").
#include <memory>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/abrasf/webservice_v2.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceActcon200 : public TZAZiNFSeXWebserviceABRASFv2 {
 public:
  TZAZiNFSeXWebserviceActcon200(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string nameSpace,
                                std::string soapAction);

 protected:
  std::string Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho, const std::string& mensagem) override;
  std::string TratarXmlRetornado(const std::string& resposta) override;

 private:
  std::string nameSpace_, soapAction_;
};

class TZAZiNFSeProviderActcon201 : public TZAZiNFSeProviderABRASFv2 {
 public:
  using TZAZiNFSeProviderABRASFv2::TZAZiNFSeProviderABRASFv2;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderActcon201"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::filesystem::path GetSchemaPath() override;
  // The web-service set of the environment in use.
  const TWebserviceInfo& Servicos() const;
};

class TZAZiNFSeProviderActcon202 : public TZAZiNFSeProviderActcon201 {
 public:
  using TZAZiNFSeProviderActcon201::TZAZiNFSeProviderActcon201;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderActcon202"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderActcon201(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderActcon202(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
