#pragma once
// AEG (ABRASF 2.02): SOAP 1.1 to the portal's integration service, without a client
// certificate; each message is rewrapped with a "MetodoInfo" block holding the
// company's access and authorisation keys and the method's version, and the answers
// list their results as "Resultado" entries.
#include <memory>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/abrasf/webservice_v2.h"

namespace orvane::dfe::nfse {

inline constexpr const char* kServicoAEG = "urn:uWSPortalInteg-IWSPortalInteg";

class TZAZiNFSeXWebserviceAEG202 : public TZAZiNFSeXWebserviceABRASFv2 {
 public:
  using TZAZiNFSeXWebserviceABRASFv2::TZAZiNFSeXWebserviceABRASFv2;

 protected:
  std::string Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho, const std::string& mensagem) override;
};

class TZAZiNFSeProviderAEG202 : public TZAZiNFSeProviderABRASFv2 {
 public:
  using TZAZiNFSeProviderABRASFv2::TZAZiNFSeProviderABRASFv2;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderAEG202"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  // After the check against the schema, the message is rewrapped with MetodoInfo.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override;
  // Every "Resultado" entry of the node is an error.
  void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                              const std::string& mensagem) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderAEG202(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
