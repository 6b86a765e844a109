#pragma once
// The Governa family (own layout, 1.00 and 1.01, reached by configuration): the batch
// "tcLoteRps" of "tcRps", the RPS query and the cancellation, each identified by the
// registration, the file version and the access key, and carried escaped in the
// "pArquivoXML" parameter of its SOAP 1.1 operation, without a client certificate.
// Answers flag each RPS or note "V" (valid) or with another flag (an error).
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceGoverna : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceGoverna(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string ns);

  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;

 private:
  std::string chamar(const char* operacao, const char* resultado, const char* resposta, const std::string& msg);
  std::string ns_;
};

class TZAZiNFSeProviderGoverna : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderGoverna"; }

  // Each message element (under the list element, else the root) whose "tsFlgEtt" is
  // not "V" an error coded with the flag and described by "tsDesOco" (or the element).
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r,
                                     const std::string& lista, const std::string& mensagem);
  static std::string PrepararRpsParaLote(const std::string& xmlRps);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;

  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

 private:
  // The three identification elements of every request.
  void GerarIdentificacao(platform::dfe::XmlElement pai);
  bool Ler(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d, const char* mensagem);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderGoverna(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
