#pragma once
// ADPM (ABRASF 2.03): SOAP 1.1 on the ABRASF service namespace, the message and header
// escaped; the company's authorisation key goes as the HTTP "Authorization" header.
#include <memory>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/abrasf/webservice_v2.h"

namespace orvane::dfe::nfse {

// The namespace of the ABRASF services.
inline constexpr const char* kNamespaceServicoABRASF = "http://nfse.abrasf.org.br";

class TZAZiNFSeXWebserviceADPM203 : public TZAZiNFSeXWebserviceABRASFv2 {
 public:
  using TZAZiNFSeXWebserviceABRASFv2::TZAZiNFSeXWebserviceABRASFv2;

 protected:
  std::string Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho, const std::string& mensagem) override;
  std::string TratarXmlRetornado(const std::string& resposta) override;
};

class TZAZiNFSeProviderADPM203 : public TZAZiNFSeProviderABRASFv2 {
 public:
  using TZAZiNFSeProviderABRASFv2::TZAZiNFSeProviderABRASFv2;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderADPM203"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  // Without the authorisation key nothing is sent.
  void ConcluirMensagem(TNFSeWebserviceResponse& r, TMetodo metodo) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderADPM203(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
