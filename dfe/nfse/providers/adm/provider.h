#pragma once
// Adm (ABRASF 2.01 on its own layout namespace): SOAP 1.1, the message and header
// escaped inside a request element declaring the city's namespace; the company's
// web-service user, access key and authorisation key go into the batch, the queries
// and the cancellation.
#include <memory>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/abrasf/webservice_v2.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceAdm201 : public TZAZiNFSeXWebserviceABRASFv2 {
 public:
  TZAZiNFSeXWebserviceAdm201(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string nameSpace);

 protected:
  std::string Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho, const std::string& mensagem) override;

 private:
  std::string nameSpace_;
};

class TZAZiNFSeProviderAdm201 : public TZAZiNFSeProviderABRASFv2 {
 public:
  using TZAZiNFSeProviderABRASFv2::TZAZiNFSeProviderABRASFv2;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderAdm201"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  // The credentials go in before the message is signed: the signature covers them.
  // An empty one stops the call (X119, X124, X125: only the first).
  void ConcluirMensagem(TNFSeWebserviceResponse& r, TMetodo metodo) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderAdm201(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
