#pragma once
// The XTRTecnologia family: one RPS per emission, its JSON posted to the municipality's
// address; the queries by RPS and by NFS-e number as GET with the number in the query
// string; the cancellation as a small "DadosNota" object. The issuer's authorisation key
// goes as the raw "Authorization" header of every request. The connection carries no
// client certificate; the server is still checked against the trust store.
//
// Answer chain (TratarXmlRetornado, in order): ExtrairCorpoSoap, RetirarDeclaracaoXml,
// CorrigirFechoJson. Reading: LerMensagemDadosJson ("message" and "dados" as the one
// error), then the "DadosNfse" object and, for the emission, the test-environment rule
// (AvisoAmbienteTeste on its "Mensagem"); an answer with neither is an error.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/providers/bauhaus/provider.h"
#include "dfe/nfse/provider/webservice.h"

namespace orvane::dfe::nfse {

// "message" and "dados" of a JSON object answer as one error (code and text); nothing
// when both are empty or the text is no JSON object.
void LerMensagemDadosJson(const std::string& respostaJson, TNFSeWebserviceResponse& r);

class TZAZiNFSeXWebserviceXTRTecnologia : public TZAZiNFSeXWebserviceRest {
 public:
  using TZAZiNFSeXWebserviceRest::TZAZiNFSeXWebserviceRest;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
  void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) override;
  bool RespostaDeServico(const std::string& corpo) override;
};

// Bauhaus's interface: its two queries (GET "?NumeroRps=" or "?NumeroNfse=", digits
// only) with an answer of its own; no substitution.
class TZAZiNFSeProviderXTRTecnologia : public TZAZiNFSeProviderBauhaus {
 public:
  using TZAZiNFSeProviderBauhaus::TZAZiNFSeProviderBauhaus;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderXTRTecnologia"; }
  // The token the municipal test service expects in the RPS in place of the issuer's.
  static constexpr const char* kTokenTeste = "homologacao";
  std::string TokenTeste = kTokenTeste;

  std::string TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const override;
  TTipoTributacaoRPS StrToTipoTributacaoRPS(bool& ok, std::string_view s) const override;

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  // An RPS without its competence is refused (X131) before anything is written.
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  // The NFS-e answered is kept, as received, in its note (a new one when none matches).
  void LerRetornoConsulta(TNFSeWebserviceResponse& r) override;
  // POST of {"DadosNota":{"Numero","Cancelamento","Prestador"}}: the number must be
  // digits (X108), a reason is required (X110), the issuer's registration must fit a
  // 32-bit integer (X118).
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  // Not offered.
  void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) override {
    TZAZiNFSeProviderProprio::PrepararSubstituiNFSe(r);
  }
  void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) override {
    TZAZiNFSeProviderProprio::TratarRetornoSubstituiNFSe(r);
  }
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderXTRTecnologia(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
