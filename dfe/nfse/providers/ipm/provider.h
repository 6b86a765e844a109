#pragma once
// The IPM family's own layout, versions 1.00 and 1.01: each RPS goes alone, as the bare
// "nfse" document posted over HTTP to the city's address (with the query text the
// city's ParametroExtra says), carrying the authorization key (1.00) or the user and
// password as Basic (1.01). The service answers IPM XML, sometimes JSON or plain text,
// and the DANFSE as a PDF; the NFS-e it returns is stored in the note of its RPS, or,
// when it answers only the NFS-e's identification, the sent RPS completed with it.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceIPM : public TZAZiNFSeXWebserviceRest {
 public:
  using TZAZiNFSeXWebserviceRest::TZAZiNFSeXWebserviceRest;

  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;
  std::string ObterDANFSE(const std::string& cabecalho, const std::string& msg) override;

  // A text without markup as a message with the code 999; the HTML tail of an answer cut.
  static std::string AjustarRetorno(const std::string& texto);
  // The answer as the answer steps read it: a PDF unchanged; JSON as one message; XML
  // (or plain text made a message) cleaned.
  static std::string TratarRetornoIPM(const std::string& resposta);

 protected:
  // The DANFSE's JSON (its not-found answer) reaches the answer step as it came.
  std::string TratarXmlRetornado(const std::string& resposta) override;
  bool RespostaDeServico(const std::string& corpo) override;
};

// 1.01: the issuer's user and password as "Basic" (their Windows-1252 bytes in Base64).
class TZAZiNFSeXWebserviceIPM101 : public TZAZiNFSeXWebserviceIPM {
 public:
  using TZAZiNFSeXWebserviceIPM::TZAZiNFSeXWebserviceIPM;
  static std::string AutorizacaoBasic(const std::string& usuario, const std::string& senha);

 protected:
  void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) override;
};

class TZAZiNFSeProviderIPM : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderIPM"; }
  bool UsaCodigoTOM() const override { return true; }

  std::string SimNaoToStr(TnfseSimNao t) const override;
  TnfseSimNao StrToSimNao(bool& ok, std::string_view s) const override;
  std::string SimNaoOpcToStr(TnfseSimNaoOpc t) const override;
  TnfseSimNaoOpc StrToSimNaoOpc(bool& ok, std::string_view s) const override;
  std::string CondicaoPagToStr(TnfseCondicaoPagamento t) const override;
  TnfseCondicaoPagamento StrToCondicaoPag(bool& ok, std::string_view s) const override;

  // The message list of an answer into the response's errors and alerts.
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r,
                                     const std::string& mensagem, const std::string& lista = {});
  // The sent RPS completed with the NFS-e's identification the answer gave; empty
  // when the text holds no "nf".
  static std::string MontarXmlNfse(const std::string& xmlRps, const TNFSeWebserviceResponse& r);
  // The answer to a DANFSE request, the same in the own layout and in 2.04: an empty one
  // X201, the not-found page X214, a PDF saved by `provider` under the NFS-e's key, any
  // other text the service's JSON lists of errors and alerts (X214 when they name none).
  static void LerRespostaDANFSE(TZAZiNFSeXProvider& provider, TNFSeObterDANFSEResponse& r);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void AplicarParams();
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) override;
  void TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& r) override;

  virtual bool Versao101() const { return false; }
  // The query text of the queries ("?formato_saida=2", "?eletron=1" or none).
  std::string ParametroConsulta() const;
  // The service's address, refused when it is not https.
  std::string EnderecoSeguro(TMetodo metodo);

  std::string FpParametro, FPath, FMethod = "POST";

 private:
  enum class Servico { Emitir, Lote, Rps, NFSe, Cancelar };
  template <class R>
  void TratarRetorno(R& r, Servico s, std::string* codigoVerificacao);
  // The NFS-e fields of an answer element into the response and a new summary.
  TNFSeResumoCollectionItem& LerCamposNFSe(platform::dfe::XmlElement no, TNFSeWebserviceResponse& r,
                                           std::string* codigoVerificacao, bool porRps);
  void AtualizarNotaRetorno(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r,
                            TNFSeResumoCollectionItem& resumo);
  TNotaFiscal* GuardarNFSe(const std::string& xml, const std::string& numeroRps, const std::string& numeroNota);
};

class TZAZiNFSeProviderIPM101 : public TZAZiNFSeProviderIPM {
 public:
  using TZAZiNFSeProviderIPM::TZAZiNFSeProviderIPM;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderIPM101"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  bool Versao101() const override { return true; }
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderIPM(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderIPM101(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
