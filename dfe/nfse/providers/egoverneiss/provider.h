#pragma once
// The eGoverneISS family: the batch ("eis:Notas" of "eis1:NotaFiscalLote_RTC_DTO") or one
// note ("eis:NotaFiscal_RTC"), the batch query by the code the batch answer gave, the
// query by RPS and the cancellation, each in "tem:request" of its SOAP 1.1 operation
// with the issuer's access key, without a client certificate. Every result object says
// whether it is an error ("Erro") and carries its message.
#include <memory>
#include <string>
#include <vector>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceeGoverneISS : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceeGoverneISS(TZAZiNFSeX& owner, TMetodo metodo, std::string url);

  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

  // The service contract's namespace, the base of every action.
  static const char* const kNsContrato;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;

 private:
  std::string chamar(const char* operacao, const std::string& msg);
};

class TZAZiNFSeProvidereGoverneISS : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProvidereGoverneISS"; }

  // Each result object under the root: "Erro" "false" makes its "Mensagem" an alert;
  // anything else an error ("MensagemErro", else "Mensagem", else a fixed text).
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
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

 private:
  bool Ler(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d, const char* resultado);
  // The generated notes of a query result into the response and its summaries.
  static void ConferirNumeros(const std::vector<platform::dfe::XmlElement>& notas);
  void LerNotas(TNFSeWebserviceResponse& r, platform::dfe::XmlElement resultado, const char* item, const char* codigo,
                const char* link, std::string& codigoVerificacao);
  std::string Chave() const;
  // The batch code the last batch answer gave, for the next batch query.
  std::string FPCodigoLote;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProvidereGoverneISS(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
