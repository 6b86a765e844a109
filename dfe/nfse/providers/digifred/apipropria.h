#pragma once
// Digifred on its own interface over the national documents (the city's Params with
// "APIPropria:"): the national NFS-e document, unsigned, with empty Ids and without the
// environment, as CDATA in "tns:param" of the SOAP operation "GerarNfse"; a cancellation
// or substitution as the national "evento" holding the request, in "CancelarNfse" or
// "SubstituirNfse". Answers are ABRASF message lists under "outputXML", with the
// national answer as JSON in "respostaADN". The national queries go to the national
// interface at the city's address.
#include <memory>

#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::platform::dfe {
class XmlElement;
}

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceDigifredAPIPropria : public TZAZiNFSeXWebserviceSoap11 {
 public:
  using TZAZiNFSeXWebserviceSoap11::TZAZiNFSeXWebserviceSoap11;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string EnviarEvento(const std::string& cabecalho, const std::string& msg) override;

 protected:
  // The body's content; the CDATA markers around the answer, its declarations, blanks
  // between tags and the service prefixes removed. Character references stay as they
  // came: the NFS-e is kept as received.
  std::string TratarXmlRetornado(const std::string& resposta) override;
};

class TZAZiNFSeProviderDigifredAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderDigifredAPIPropria"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) override;

 private:
  // The head of an answer under "outputXML" (`resposta`), and the national answer in
  // "respostaADN": messages, date, protocol, situation, key. False when it is empty.
  bool LerCabecalho(TNFSeWebserviceResponse& r, platform::dfe::XmlElement raiz, const char* resposta,
                    std::string& protocolo);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderDigifredAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
