#pragma once
// Betha on its own interface (the city's Params with "APIPropria:"): the national DPS
// written with the prefix "dps", taken out of its root and sent inside Betha's
// "dps:RecepcionarDpsEnvio" under Betha's DPS namespace (version "1.0"), the status of
// a protocol by its integration kind, and the events as a signed "evt:evento" holding
// the request, through SOAP 1.1 operations of the DPS service; XML answers with lists
// of lower-case messages, "L000" an alert. The other queries are the national ones.
#include <memory>
#include <string>

#include "dfe/nfse/provider/webservice.h"
#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::platform::dfe {
class XmlElement;
}

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceBethaAPIPropria : public TZAZiNFSeXWebserviceSoap11 {
 public:
  using TZAZiNFSeXWebserviceSoap11::TZAZiNFSeXWebserviceSoap11;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarSituacao(const std::string& cabecalho, const std::string& msg) override;
  std::string EnviarEvento(const std::string& cabecalho, const std::string& msg) override;

  // The body of the emission: the content of the DPS as the writer starts it, inside
  // Betha's request element; raises when that start tag is not there.
  static std::string CorpoEmissao(const std::string& dps);

 protected:
  // The SOAP body, prefixes removed.
  std::string TratarXmlRetornado(const std::string& resposta) override;
};

class TZAZiNFSeProviderBethaAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderBethaAPIPropria"; }

  // Betha's DPS namespace; its operations' actions begin with it.
  static const char* const kNamespaceDps;

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;
  void AssinarEnviarEvento(TNFSeEnviarEventoResponse& r) override;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) override;

 private:
  // The "emissao" group of an answer into the response.
  void LerEmissao(platform::dfe::XmlElement e, TNFSeWebserviceResponse& r);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderBethaAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
