#pragma once
// ABase on the ABRASF 2.01 layout: asynchronous batches over SOAP 1.1 without a client
// certificate, the message and header escaped inside a request element of the
// provider's service namespace ("nfs"). (The ABase cities on the provider's own
// interface are not served yet.)
#include <memory>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/abrasf/webservice_v2.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceABase201 : public TZAZiNFSeXWebserviceABRASFv2 {
 public:
  TZAZiNFSeXWebserviceABase201(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string nameSpace);

 protected:
  std::string Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho, const std::string& mensagem) override;
  std::string TratarXmlRetornado(const std::string& resposta) override;

 private:
  std::string nameSpace_;
};

class TZAZiNFSeProviderABase201 : public TZAZiNFSeProviderABRASFv2 {
 public:
  using TZAZiNFSeProviderABRASFv2::TZAZiNFSeProviderABRASFv2;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderABase201"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  // The RPS number is the one under InfNfse; an answer that stops short of the NFS-e
  // (no confirmation of its cancellation, no InfNfse, no RPS) is an error.
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderABase201(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
