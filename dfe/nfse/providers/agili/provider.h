#pragma once
// The Agili own layout: the RPS batch ("EnviarLoteRpsEnvio", two RPS at least) or the
// single RPS ("GerarNfseEnvio") and the queries, cancellation and substitution posted as
// bare XML ("application/xml", no envelope) to the seven "/api/..." addresses of the
// city, over TLS without a client certificate. Every request carries the municipality's
// CNPJ ("UnidadeGestora") and the issuer's access key ("ChaveDigital"); the codes of the
// layout are negative numbers. The answers carry "MensagemRetorno" lists and the
// "Nfse" elements, each stored in the note of its RPS.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceAgili : public TZAZiNFSeXWebserviceNoSoap {
 public:
  using TZAZiNFSeXWebserviceNoSoap::TZAZiNFSeXWebserviceNoSoap;

  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorFaixa(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;
  std::string SubstituirNFSe(const std::string& cabecalho, const std::string& msg) override;

 private:
  std::string postar(const std::string& msg);
};

class TZAZiNFSeProviderAgili : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderAgili"; }

  // The family's namespace, of every message and of the RPS.
  static const char* const kNamespace;

  // The automatic mode sends a batch of two or more RPS and a single RPS alone
  // ("GerarNfseEnvio"): the service takes no batch of one, and the invoice form sends
  // one invoice at a time.
  TmodoEnvio ModoEnvioEmitir(TmodoEnvio pedido) override;

  std::string SimNaoToStr(TnfseSimNao t) const override;
  TnfseSimNao StrToSimNao(bool& ok, std::string_view s) const override;
  std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override;
  TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const override;
  std::string RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const override;
  std::string ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) const override;
  TnfseResponsavelRetencao StrToResponsavelRetencao(bool& ok, std::string_view s) const override;
  std::string ExigibilidadeISSToStr(TnfseExigibilidadeISS t) const override;
  TnfseExigibilidadeISS StrToExigibilidadeISS(bool& ok, std::string_view s) const override;
  std::string TipoRPSToStr(TTipoRPS t) const override;
  TTipoRPS StrToTipoRPS(bool& ok, std::string_view s) const override;

  // The RPS of a batch: the content of its "InfDeclaracaoPrestacaoServico" as a
  // "DeclaracaoPrestacaoServico"; empty when the text has no such element.
  static std::string PrepararRpsParaLote(const std::string& rps);
  // The answer's messages ("MensagemRetorno" in the list, else under the root) as errors.
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r,
                                     const std::string& lista, const std::string& mensagem);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) override;
  void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) override;

 private:
  // The issuer's document refused when it is neither a CPF (11 digits) nor a CNPJ (14).
  bool ConferirEmitente(TNFSeWebserviceResponse& r);
  // A request message: root in the family's namespace with "UnidadeGestora" first.
  platform::dfe::XmlElement IniciarMensagem(platform::dfe::XmlDocument& d, const char* raiz);
  void GerarIdentificacaoPrestador(platform::dfe::XmlElement pai);
  // The answer parsed, its messages read; no document for an empty or unreadable one
  // (the error is added).
  bool LerResposta(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
  // The "Nfse" elements of a list into their notes; an empty list is X203. Gives the
  // RPS number of the last one stored.
  std::string GuardarLista(TNFSeWebserviceResponse& r, const std::vector<platform::dfe::XmlElement>& lista);
  // Every NFS-e of the answer that names its RPS read before any note takes one: a damaged
  // one refuses the answer whole.
  void LerListaAntes(const std::vector<platform::dfe::XmlElement>& lista);
  // One returned "Nfse" into the note of its RPS (a new note when none has it).
  TNotaFiscal* GuardarNFSe(platform::dfe::XmlElement nfse, const std::string& numeroRps);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderAgili(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
