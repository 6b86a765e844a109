#pragma once
// The Bauhaus family: one RPS per emission as {"DadosNota":{...}}, JSON over HTTPS
// without SOAP, the issuer's authorisation key as the raw "Authorization" header of
// every request (also when empty). The connection carries no client certificate.
//
// Answer chain (TratarXmlRetornado, in order): ExtrairCorpoSoap, RetirarDeclaracaoXml,
// CorrigirFechoJson. Reading: LerMensagemJson, then the "DadosNfse" number and the
// test-environment rule (AvisoAmbienteTeste on its "Mensagem"); an answer with
// neither "DadosNfse" nor "Message" is an error.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceBauhaus : public TZAZiNFSeXWebserviceRest {
 public:
  using TZAZiNFSeXWebserviceRest::TZAZiNFSeXWebserviceRest;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;
  std::string SubstituirNFSe(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
  void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) override;
  bool RespostaDeServico(const std::string& corpo) override;
};

class TZAZiNFSeProviderBauhaus : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderBauhaus"; }
  // The most an "XmlCompactado" NFS-e may grow to when unpacked; beyond it the document
  // is refused.
  std::size_t LimiteDescompactado = 20u << 20;

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  // A series with anything but digits is refused (X103) before anything is written.
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  // The query by RPS: GET "?NumeroRps=" + the number, digits only (else X102); the
  // NFS-e answered is kept, as received, in its note (a new one when none matches).
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  // The NFS-e query by number alone: GET "?NumeroNfse=" + the number, digits only
  // (else X108); the other query kinds are not offered (X001).
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  // Cancellation and substitution: POST of a small "DadosNota" object. The NFS-e
  // numbers must be digits (X108, X135); a reason is required (X110); the issuer's
  // registration must fit a 32-bit integer (X118).
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) override;
  void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) override;

  // What the families on this interface share: no client certificate, one RPS per
  // emission, JSON files, no namespaces, no schema check.
  void ConfiguracaoJson();
  // The RPS's document on one line.
  std::string RpsEmUmaLinha(TNotaFiscal& nota);
  // The answer's messages as errors (a family on the same interface reads its own).
  virtual void LerMensagensRetorno(const std::string& texto, TNFSeWebserviceResponse& r);
  // The answer of both queries.
  void LerRetornoConsulta(TNFSeWebserviceResponse& r);
  // The cancellation object with or without the replacing number; false (errors added)
  // when the request cannot be made.
  bool CorpoCancelamento(TNFSeCancelaNFSeResponse& r, bool substituicao);

  std::string FpPath, FpMethod;
  // Where a family on this interface reads or writes otherwise (set in its Configuracao):
  // an answer that is no JSON object is an error of the answer (X999), not an exception;
  bool FpRespostaInvalidaEmErro = false;
  // the query's "XmlCompactado" document is saved beside the answer;
  bool FpSalvarXmlCompactado = true;
  // the cancelled NFS-e number is sent with at most so many leading digits (0: all).
  std::size_t FpDigitosNumeroCancelado = 0;

 private:
  enum class TRetornoJson { Emissao, Consulta, Cancelamento };
  // The answer's text (X201 when empty), its object and messages; then, without errors,
  // what the step reads of its "DadosNfse" object.
  void LerRetornoJson(TNFSeWebserviceResponse& r, TRetornoJson passo);
  // "XmlCompactado": Base64, then gzip, zlib or the first zip entry; its ComplNfse
  // saved under the long or short name.
  void SalvarXmlCompactado(TNFSeWebserviceResponse& r, const std::string& compactado, const TNotaFiscal& nota);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderBauhaus(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
