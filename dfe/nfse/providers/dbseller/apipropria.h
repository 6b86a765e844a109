#pragma once
// DBSeller on its own interface over the national documents (the city's Params with
// "APIPropria:"): the NFS-e document of the national layout, unsigned, as CDATA in the
// DBSeller SOAP operations of layout 1.00, answered by ABRASF message lists. It offers
// the batch of one note, the status of a batch by its protocol and the cancellation as
// a national event (through the cancellation operation); the unitary send and the
// national queries are refused before anything is built.
#include <memory>

#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::platform::dfe {
class XmlElement;
}

namespace orvane::dfe::nfse {

class TZAZiNFSeProviderDBSellerAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderDBSellerAPIPropria"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  // Not offered: X001 before anything is built.
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararConsultarEvento(TNFSeConsultarEventoResponse& r) override;
  void PrepararConsultarDFe(TNFSeConsultarDFeResponse& r) override;
  void PrepararConsultarParam(TNFSeConsultarParamResponse& r) override;
  void PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) override;

  // The ABRASF message list of `e` (`lista` of `mensagem` items): a coded message is an
  // error, also without text, an "L000" code an alert; then the alert list; or the
  // service's "ErroWebServiceResposta".
  void ProcessarMensagemErrosXml(platform::dfe::XmlElement e, TNFSeWebserviceResponse& r, const std::string& lista,
                                 const std::string& mensagem);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderDBSellerAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
