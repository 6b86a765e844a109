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

// Bauhaus's transport, without the substitution.
class TZAZiNFSeXWebserviceXTRTecnologia : public TZAZiNFSeXWebserviceBauhaus {
 public:
  using TZAZiNFSeXWebserviceBauhaus::TZAZiNFSeXWebserviceBauhaus;
  std::string SubstituirNFSe(const std::string& cabecalho, const std::string& msg) override {
    return TZAZiNFSeXWebserviceRest::SubstituirNFSe(cabecalho, msg);
  }
};

// Bauhaus's interface: its emission, two queries (GET "?NumeroRps=" or "?NumeroNfse=",
// digits only) and cancellation, with messages of its own; an answer that is no JSON
// object is an error of the answer; the "XmlCompactado" document is not read; no
// substitution.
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
  // "message" and "dados" (LerMensagemDadosJson).
  void LerMensagensRetorno(const std::string& texto, TNFSeWebserviceResponse& r) override;
  // Bauhaus's cancellation object without the replacing number, the NFS-e number cut to
  // its first 18 digits.
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override { CorpoCancelamento(r, false); }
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
