#pragma once
// SoftPlan over REST: the OAuth 2 password grant (user, password, client id and secret
// in the form body of the token POST, the client in HTTP Basic), then the bearer token
// on every call; one signed "xmlProcessamentoNfpse" per send, the signed cancellation,
// the signed substitute document; the queries by number or code answer JSON whose "id"
// leads to the NFS-e XML (the DF-e query). Path pieces are percent-encoded. The client
// secret and the bearer token are masked in saved copies.
//
// Answer chain (TratarXmlRetornado, in order): the text as UTF-8 (RetirarDeclaracaoXml
// keeps JSON as it is), line breaks and tabs removed (RetirarQuebrasJson). Reading: an
// XML answer's "message" as the one error (ProcessarMensagemErros), a JSON answer's
// "error" and "error_description" (ProcessarErroJson).
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceSoftPlan : public TZAZiNFSeXWebserviceRest {
 public:
  using TZAZiNFSeXWebserviceRest::TZAZiNFSeXWebserviceRest;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;
  std::string GerarToken(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarDFe(const std::string& cabecalho, const std::string& msg) override;
  std::string SubstituirNFSe(const std::string& cabecalho, const std::string& msg) override;

 protected:
  void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) override;
  std::string TratarXmlRetornado(const std::string& resposta) override;
  bool RespostaDeServico(const std::string& corpo) override;
  std::string Mascarar(const std::string& texto) const override;

 private:
  std::string chamar(const std::string& msg);
};

class TZAZiNFSeProviderSoftPlan : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderSoftPlan"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) override;
  void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) override;
  void PrepararGerarToken(TNFSeGerarTokenResponse& r) override;
  void TratarRetornoGerarToken(TNFSeGerarTokenResponse& r) override;
  void PrepararConsultarDFe(TNFSeConsultarDFeResponse& r) override;
  void TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;

 private:
  // The XML answer of a send, cancellation or substitution; a JSON answer is its error.
  void TratarRetornoXml(TNFSeWebserviceResponse& r, std::string& codigoVerificacao, const char* numero);
  bool EmSubstituicao() const;
  std::string FpPath, FpMethod, FpMimeType;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSoftPlan(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
