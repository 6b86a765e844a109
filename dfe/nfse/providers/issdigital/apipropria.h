#pragma once
// ISSDigital on its own interface over the national documents (the city's Params with
// "APIPropria:"): the signed DPS as CDATA in the SOAP operation "RecepcionarDps"; the
// DPS status and the DPS query ("ConsultarStatusDps", "ConsultarDps") as signed requests
// by the DPS key and the protocol, escaped in "xml"; answers read from their "erros" and
// "infRetorno" lists. Events and the national queries go to the national interface at
// the city's address, as the national standard sends them.
#include <memory>

#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceISSDigitalAPIPropria : public TZAZiNFSeXWebserviceSoap11 {
 public:
  using TZAZiNFSeXWebserviceSoap11::TZAZiNFSeXWebserviceSoap11;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarSituacao(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;

 protected:
  // The body's content with the escaped answer decoded, without declarations and
  // without the service prefixes.
  std::string TratarXmlRetornado(const std::string& resposta) override;
};

class TZAZiNFSeProviderISSDigitalAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderISSDigitalAPIPropria"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;

 private:
  std::string PedidoDps(TNFSeWebserviceResponse& r, const char* raiz, const std::string& chave,
                        const std::string& protocolo);
  void LerRetornoRTC(TNFSeWebserviceResponse& r, std::string& situacao);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSDigitalAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
