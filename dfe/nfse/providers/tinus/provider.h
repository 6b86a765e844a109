#pragma once
// Tinus on the ABRASF 2.03 layout: the messages themselves as the SOAP 1.1 body; the
// answers carry NFS-e documents of the national layout inside the ABRASF list, read by
// the national reader. (The Tinus cities of versions 1.00 to 1.02 are served by the
// version 1 families, tinus/abrasf1.cpp.)
#include <memory>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/abrasf/webservice_v2.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceTinus203 : public TZAZiNFSeXWebserviceABRASFv2 {
 public:
  using TZAZiNFSeXWebserviceABRASFv2::TZAZiNFSeXWebserviceABRASFv2;

 protected:
  std::string Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho, const std::string& mensagem) override;
  std::string TratarXmlRetornado(const std::string& resposta) override;
};

class TZAZiNFSeProviderTinus203 : public TZAZiNFSeProviderABRASFv2 {
 public:
  using TZAZiNFSeProviderABRASFv2::TZAZiNFSeProviderABRASFv2;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderTinus203"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  // The national NFS-e of each CompNfse; one without its DPS block is an error.
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  // The layout's request with the national key, reason code and reason after the code.
  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) override;
  // Every RPS names its NBS code, which the layout always carries: one without is
  // refused, naming the RPS, before anything is written or sent.
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) override;

 private:
  // The national document of a CompNfse into its note; false when it has none.
  bool GuardarNacional(platform::dfe::XmlElement comp, TNFSeWebserviceResponse& r, bool consulta);
  bool ConferirNBS(TNFSeWebserviceResponse& r);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderTinus203(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
