#pragma once
// EL on its own interface (the city's Params with "APIPropria:"): the national paths
// and JSON bodies with the access key as the query parameter "token" (percent-encoded;
// masked wherever a text is kept), the cancellation as a signed national "evento"
// around the request (the request numbered by the next sequence of the note), answered
// by the national message lists.
#include <memory>
#include <string>

#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceELAPIPropria : public TZAZiNFSeXWebservicePadraoNacional {
 public:
  using TZAZiNFSeXWebservicePadraoNacional::TZAZiNFSeXWebservicePadraoNacional;

  // A PDF as it came; otherwise cleaned (line breaks, entities, blanks, declaration,
  // prefixes), and a text that is neither JSON nor XML becomes the national answer
  // with one error E9999 holding it.
  static std::string Limpar(const std::string& resposta);

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
};

class TZAZiNFSeProviderELAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderELAPIPropria"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  void AssinarEnviarEvento(TNFSeEnviarEventoResponse& r) override;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderELAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
