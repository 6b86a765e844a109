#pragma once
// The Aspec family: the emission of one RPS per request, its JSON text posted as the
// body to the municipality's address and answered in JSON. Queries, cancellation and
// substitution are not offered. The connection carries no client certificate; the
// server is still checked against the trust store.
//
// Answer chain (TratarXmlRetornado, in order): the SOAP body when there is one
// (ExtrairCorpoSoap), the XML declaration removed (RetirarDeclaracaoXml), the stray
// quotation mark of `"}"}` dropped (CorrigirFechoJson). Reading the answer: the
// "Message" object into the errors (LerMensagemJson), then the test-environment rule
// (AvisoAmbienteTeste).
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"

namespace orvane::dfe::nfse {

// The cleaning steps of the JSON answers of the REST families.
std::string RetirarDeclaracaoXml(const std::string& texto);
std::string CorrigirFechoJson(const std::string& texto);
// The "Message" object of a JSON answer (a text that is no JSON object gives nothing) as one error: the code from the characters
// 6 to 8 of "Code", "Message" and "MessageDev" as the text, "Detail", "DetailDev" and
// the "DetailError" lines (last first) as the correction. No "Message", no error.
void LerMensagemJson(const std::string& respostaJson, TNFSeWebserviceResponse& r);
// A "msg" carrying "AMBIENTE DE TESTE": the answer came from the system's test
// environment; the number is dropped and X999 (with the answer's "Mensagem", else the
// "msg") tells what to ask the municipality for. True when it applied.
bool AvisoAmbienteTeste(const std::string& msg, const std::string& descricao, TNFSeWebserviceResponse& r);

class TZAZiNFSeXWebserviceAspec : public TZAZiNFSeXWebserviceRest {
 public:
  using TZAZiNFSeXWebserviceRest::TZAZiNFSeXWebserviceRest;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
  // A JSON body of an error status is the service's answer.
  bool RespostaDeServico(const std::string& corpo) override;
};

class TZAZiNFSeProviderAspec : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderAspec"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;

  std::string FpPath, FpMethod;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderAspec(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
