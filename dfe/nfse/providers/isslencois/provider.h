#pragma once
// ISSLencois over SOAP 1.2 without a client certificate: one RPS ("Nota" of
// "NotaFiscal-Geracao.xsd") per call and the cancellation ("Nota" of
// "NotaFiscal-Cancelamento.xsd"), each checked against its schema before it is sent and
// carried escaped in "apl2:xml" beside the municipal registration and the web-service
// password. Answers carry "Erros" and the NFS-e in "Retorno/Nota".
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceISSLencois : public TZAZiNFSeXWebserviceSoap12 {
 public:
  static constexpr const char* kNamespace = "http://tempuri.org/";
  using TZAZiNFSeXWebserviceSoap12::TZAZiNFSeXWebserviceSoap12;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;

 private:
  std::string chamar(const char* operacao, const char* campoInscricao, const std::string& msg);
};

class TZAZiNFSeProviderISSLencois : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderISSLencois"; }

  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

 private:
  bool Carregar(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
  // The returned NFS-e into the note of that number, else the RPS's, else a new one.
  TNotaFiscal* Guardar(const std::string& xml, const std::string& numeroNfse, const std::string& numeroRps);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSLencois(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
