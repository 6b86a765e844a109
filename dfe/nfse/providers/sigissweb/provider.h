#pragma once
// SigISSWeb over REST without a client certificate: the login ("rest/login") gives a
// bearer text that the send ("rest/nfes"), the NFS-e by RPS and the cancellation carry
// unchanged in "Authorization"; values placed in a path are percent-encoded. The RPS
// goes as one "notafiscal" in ISO-8859-1, as its declaration says.
//
// Answer chain (TratarXmlRetornado, in order): the text as UTF-8 and its declaration
// removed (tratamento::RemoverDeclaracao); a text that is no XML wrapped as the one
// error (EmbrulharTextoSigISSWeb); otherwise the accented entities decoded
// (tratamento::DecodificarEntidades), the blanks between tags squeezed
// (tratamento::ApertarTags), line breaks, tabs and "<br>" cleaned (RetirarQuebrasJson)
// and the namespace prefixes removed (tratamento::RemoverPrefixos). Reading: the
// "erro" items of "erros" (ProcessarMensagensSigISSWeb), the exact "Operação concluída
// com sucesso" being none.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

// A plain-text answer as <a><erros><erro><codigo/><descricao>text</descricao>
// <correcao/></erro></erros></a>.
std::string EmbrulharTextoSigISSWeb(const std::string& texto);
// The "erro" items of the group (else of the root) as errors; the exact success text
// is none.
void ProcessarMensagensSigISSWeb(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r, const std::string& item,
                                 const std::string& grupo);

class TZAZiNFSeXWebserviceSigISSWeb : public TZAZiNFSeXWebserviceRest {
 public:
  using TZAZiNFSeXWebserviceRest::TZAZiNFSeXWebserviceRest;
  std::string GerarToken(const std::string& cabecalho, const std::string& msg) override;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
  void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) override;
  bool RespostaDeServico(const std::string& corpo) override;
  // Also the bearer token held and any "Bearer" text of a login answer.
  std::string Mascarar(const std::string& texto) const override;

 private:
  std::string chamar(const std::string& msg, bool comToken);
  bool FAjustaSetHeader = false;
};

class TZAZiNFSeProviderSigISSWeb : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderSigISSWeb"; }

  std::string TributacaoToStr(TTributacao t) const override;
  TTributacao StrToTributacao(bool& ok, std::string_view s) const override;
  std::string TributacaoDescricao(TTributacao t) const override;

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void PrepararGerarToken(TNFSeGerarTokenResponse& r) override;
  void TratarRetornoGerarToken(TNFSeGerarTokenResponse& r) override;

 private:
  // The answer parsed and its messages read; false when there is nothing to read.
  bool carregar(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
  // The answer's note stored into the note of its RPS (a new note when none).
  void guardarNota(TNFSeWebserviceResponse& r, platform::dfe::XmlElement raiz, const std::string& rps);
  std::string FpPath, FpMethod, FpMimeType;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSigISSWeb(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
