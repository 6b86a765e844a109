#pragma once
// The EL family's own layout (version 1.00): batches of up to five EL RPS sent inside a
// session. Every send opens its own session (the issuer's CNPJ and web-service
// password give a hash), sends the batch under that hash and closes the session; the
// queries and the cancellation need none. The NFS-e of an RPS is assembled from the
// RPS and the service's answer entry and read back by the EL reader.
#include <functional>
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceEL : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceEL(TZAZiNFSeX& owner, TMetodo metodo, std::string url);

  std::string AbrirSessao(const std::string& cabecalho, const std::string& msg) override;
  std::string FecharSessao(const std::string& cabecalho, const std::string& msg) override;
  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarSituacao(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;

 private:
  std::string chamar(const std::string& msg);
};

class TZAZiNFSeProviderEL : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderEL"; }

  // The layout namespace (of "LoteRps" and the assembled NFS-e) and the services' one.
  static const char* const kNamespaceLayout;
  static const char* const kNamespaceServico;

  void Emite() override;

  std::string SituacaoLoteRpsToStr(TSituacaoLoteRps t) const override;
  TSituacaoLoteRps StrToSituacaoLoteRps(bool& ok, std::string_view s) const override;
  std::string SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const override;
  std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override;
  TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const override;
  std::string SituacaoTributariaToStr(TnfseSituacaoTributaria t) const override;
  TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok, std::string_view s) const override;
  std::string SituacaoTributariaDescricao(TnfseSituacaoTributaria t) const override;

  // The "mensagens" of the answer ("return", else the root): "code - text - correction".
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r);
  // The EL NFS-e: the RPS's groups and the entry's idNota, numero and rpsNumero.
  static std::string MontarXmlNFSe(const std::string& xmlRps, const std::string& entrada);
  // The session hash of the last opening (empty before one, and after a failed one).
  const std::string& Hash() const { return FPHash; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;

  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  // The batch carries the session's hash: a batch built before the session (kept and
  // sent as it was) takes the hash of the session it goes in.
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;

 private:
  void AbreSessao(TNFSeEmiteResponse& envio);
  void FechaSessao(TNFSeEmiteResponse& envio);
  // X201 on an empty answer, X999 on one that does not parse; the message list and
  // Sucesso. False when the answer is not to be read further.
  bool LerResposta(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
  // LerResposta, then `passo` on the "return" element (nothing without one); a failure
  // of the step is an X999 error.
  void LerRetorno(TNFSeWebserviceResponse& r, const std::function<void(platform::dfe::XmlElement ret)>& passo);
  std::string Requisicao(const char* elemento, const std::vector<std::pair<const char*, std::string>>& filhos) const;
  // The note of that RPS number takes the NFS-e assembled with the entry; false without one.
  bool GuardarNFSe(const std::string& numeroRps, const std::string& entrada);

  std::string FPHash;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderEL(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
