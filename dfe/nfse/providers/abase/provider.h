#pragma once
// ABase on the ABRASF 2.01 layout: asynchronous batches over SOAP 1.1 without a client
// certificate, the message and header escaped inside a request element of the
// provider's service namespace ("nfs").
//
// ABase on its own interface (the city's Params with "APIPropria:"): the national DPS
// and event request, signed as the national standard signs them, posted as plain XML
// with the access key as a bearer token; the answers are XML. The emission gives a
// protocol; the NFS-e comes from the query by RPS.
#include <memory>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/abrasf/webservice_v2.h"
#include "dfe/nfse/providers/padraonacional/provider.h"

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

class TZAZiNFSeXWebserviceABaseAPIPropria : public TZAZiNFSeXWebservicePadraoNacional {
 public:
  using TZAZiNFSeXWebservicePadraoNacional::TZAZiNFSeXWebservicePadraoNacional;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string EnviarEvento(const std::string& cabecalho, const std::string& msg) override;

 protected:
  // "Authorization: Bearer " + the access key, the one header added.
  void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) override;
  // A PDF as it came; an XML answer kept as received but for its declaration (the
  // NFS-e inside it is stored as those bytes); any other text through the cleaning
  // steps; a bare <Erro> becomes an answer with that one error.
  std::string TratarXmlRetornado(const std::string& resposta) override;
};

class TZAZiNFSeProviderABaseAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderABaseAPIPropria"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) override;

  // The answer's "Erros" list: each "Erro" with a code or a text is an error, an
  // "L000" code an alert.
  void ProcessarMensagemErrosXml(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r);

 private:
  // False (X124 added) when the access key the bearer token carries is empty.
  bool ChaveInformada(TNFSeWebserviceResponse& r);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderABaseAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
