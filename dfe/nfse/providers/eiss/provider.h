#pragma once
// The eISS import service: a bearer token asked for with the issuer's access key, then
// the batch of up to 50 notes posted as the base64 text of {"Notas":[...]}. With no
// token held, the emission asks for one first and sends nothing when that fails: a
// bare "Bearer " never goes out. The connection carries no client certificate.
//
// Answer chain (TratarXmlRetornado, in order): the SOAP body when there is one
// (ExtrairCorpoSoap), the XML declaration removed (RetirarDeclaracaoXml), line breaks
// and tabs removed (RetirarQuebrasJson), the stray quotation mark of `"}"}` dropped
// (CorrigirFechoJson). Reading: the "message" member as the one error.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"

namespace orvane::dfe::nfse {

std::string RetirarQuebrasJson(const std::string& texto);

class TZAZiNFSeXWebserviceeISS : public TZAZiNFSeXWebserviceRest {
 public:
  using TZAZiNFSeXWebserviceRest::TZAZiNFSeXWebserviceRest;
  std::string GerarToken(const std::string& cabecalho, const std::string& msg) override;
  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
  void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) override;
  bool RespostaDeServico(const std::string& corpo) override;
  // Also the bearer token held, and a bare-text token answer as a whole.
  std::string Mascarar(const std::string& texto) const override;
};

class TZAZiNFSeProvidereISS : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProvidereISS"; }
  void Emite() override;

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararGerarToken(TNFSeGerarTokenResponse& r) override;
  void TratarRetornoGerarToken(TNFSeGerarTokenResponse& r) override;

  std::string FpPath, FpMethod, FpMimeType;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProvidereISS(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
