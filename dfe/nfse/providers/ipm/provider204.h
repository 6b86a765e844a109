#pragma once
// IPM 2.04: the ABRASF 2 layout over the provider's SOAP service, each message's
// content inside the operation of the prefix "net" (in homologation the sends start with
// <EnvioTeste>1</EnvioTeste>), the issuer's user and password as "Basic"; its answers in
// "return", the service's JSON or "<retorno><msg>" texts turned into ABRASF messages.
// The national IBS/CBS group follows the declaration; an NFS-e may come inside "item".
#include <memory>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/abrasf/webservice_v2.h"

namespace orvane::dfe::nfse {

// The service's namespace, also the start of its actions.
inline constexpr const char* kNamespaceServicoIPM = "http://ws.ipm.com.br/nfse";

class TZAZiNFSeXWebserviceIPM204 : public TZAZiNFSeXWebserviceABRASFv2 {
 public:
  using TZAZiNFSeXWebserviceABRASFv2::TZAZiNFSeXWebserviceABRASFv2;
  // The service's answer texts as ABRASF message lists; a PDF unchanged.
  static std::string TratarRetornoIPM204(const std::string& resposta);

 protected:
  std::string Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho, const std::string& mensagem) override;
  std::string TratarXmlRetornado(const std::string& resposta) override;
  void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) override;
};

class TZAZiNFSeProviderIPM204 : public TZAZiNFSeProviderABRASFv2 {
 public:
  using TZAZiNFSeProviderABRASFv2::TZAZiNFSeProviderABRASFv2;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderIPM204"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override;
  // The service may wrap each NFS-e of a list as CompNfse / item / Nfse: read as CompNfse / Nfse.
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r) override;
  // The DANFSE, as the own layout fetches it: GET of "/danfse/" + the key after the
  // service's address, a PDF saved, the service's not-found answer X214.
  void PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) override;
  void TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& r) override;

 private:
  std::string FPath;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderIPM204(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
