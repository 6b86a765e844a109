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

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
  void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) override;
  bool RespostaDeServico(const std::string& corpo) override;
};

class TZAZiNFSeProviderBauhaus : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderBauhaus"; }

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

  std::string FpPath, FpMethod;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderBauhaus(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
