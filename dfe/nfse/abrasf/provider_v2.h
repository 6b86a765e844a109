#pragma once
// The provider of the ABRASF 2.00 to 2.04 layouts: the send in three modes
// (asynchronous batch, synchronous batch, one RPS), the batch query, the query by RPS,
// the three NFS-e queries (number range, services provided, services taken), the
// cancellation and the substitution with its signed cancellation request. Each message
// is built as one text; each answer is read into the service's response, its messages
// sorted into errors and alerts.
//
// The municipal families of the version 2 layouts derive from it and change their
// settings, their transport and a few steps. It builds no transport of its own, so only
// a family is ever created.
//
// Answers are never taken for more than they say: a coded message other than "L000" is
// an error even without a text, an answer without the NFS-e it should carry is an
// error, and a query fills its result list without emptying the caller's documents.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dfe/nfse/provider/provider.h"

namespace orvane::platform::dfe {
class XmlElement;
class XmlDocument;
}

namespace orvane::dfe::nfse {

// The namespace of the published ABRASF 2 layout.
inline constexpr const char* kNamespaceABRASF = "http://www.abrasf.org.br/nfse.xsd";

class TZAZiNFSeProviderABRASFv2 : public TZAZiNFSeXProvider {
 public:
  using TZAZiNFSeXProvider::TZAZiNFSeXProvider;

  bool SuportaVersao(TVersaoNFSe) override { return true; }
  void AlteraVersao(TVersaoNFSe) override {}

  // A message is an alert when its code holds "L000" and it has a text or a
  // correction; an error when it has any other code, or a text without a code.
  virtual bool TemCodigoL000(const std::string& codigo, const std::string& mensagem, const std::string& correcao);
  virtual bool TemCodigoL000Alerta(const std::string& codigo, const std::string& mensagem,
                                   const std::string& correcao);

  // The digits of a text.
  static std::string Digitos(const std::string& s);
  // The text with "&", "<", ">" and quotes written as entities.
  static std::string Escapar(const std::string& s);
  // "<P + Cnpj>" for 14 digits, else "<P + Cpf>"; nothing for an empty document.
  static std::string GetCpfCnpj(const std::string& documento, const std::string& prefixo);
  static std::string GetInscMunicipal(const std::string& im, const std::string& prefixo);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  // The schema check against the files of GetSchemaPath.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override;
  virtual std::filesystem::path GetSchemaPath();

  // The namespace rule: the message prefix (Prefixo), the type prefix (Prefixo2) and
  // the declarations (NameSpace) of the message element `e`.
  void RegraNameSpace(const TDocElement& e, TNFSeParamsResponse& p, const TDocElement* comparar = nullptr);
  // The start tag of the RPS replaced by a bare "Rps" (with the type prefix when set); a
  // family that sends the RPS as written returns it unchanged.
  virtual std::string AjustarTagRps(const std::string& rps);
  // One RPS as it goes into a message: written, without line breaks, signed when
  // `assinar`, saved, and without its XML declaration.
  std::string RpsDaNota(TNFSeWebserviceResponse& r, TNotaFiscal& nota, bool assinar);
  std::string CNPJ() const;
  // A text with the company's keys and password (as written or escaped) masked, for the
  // copies kept in files.
  std::string MascararSegredos(const std::string& texto) const;
  std::string IM() const;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  virtual void GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p);
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;

  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;

  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  virtual void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r, TNFSeParamsResponse& p);
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;

  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  virtual void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r, TNFSeParamsResponse& p);
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;

  // The NFS-e queries: dispatchers by the query type.
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  virtual void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r);
  virtual void GerarMsgDadosConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p);
  virtual void AssinarConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r);
  virtual void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r);
  virtual void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r);
  virtual void GerarMsgDadosConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p);
  virtual void AssinarConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r);
  virtual void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r);
  virtual void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r);
  virtual void GerarMsgDadosConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p);
  virtual void AssinarConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r);
  virtual void TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r);

  void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override;

  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  virtual void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p);
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

  void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) override;
  virtual void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& r, TNFSeParamsResponse& p);
  void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) override;

  void PrepararGerarToken(TNFSeGerarTokenResponse& r) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void PrepararConsultarEvento(TNFSeConsultarEventoResponse& r) override;
  void PrepararConsultarDFe(TNFSeConsultarDFeResponse& r) override;
  void PrepararConsultarParam(TNFSeConsultarParamResponse& r) override;
  void PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse& r) override;
  void PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) override;

  // The messages of an answer (the list `lista`, else "MensagemRetorno", the batch list
  // and the alert list) into Erros and Alertas.
  virtual void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r,
                                      const std::string& lista = "ListaMensagemRetorno",
                                      const std::string& mensagem = "MensagemRetorno");
  // A date of an answer read by the provider itself (receipt, issue, cancellation):
  // "yyyy-mm-dd[Thh:mm:ss]" or day/month/year; zero when unreadable. A family that dates
  // its answers otherwise reads them here.
  virtual core::DateTime LerDataResposta(const std::string& texto, std::string_view nome) const;
  // The confirmation group of a cancellation answer's "NfseCancelamento"; an empty
  // element (its error added) stops the reading.
  virtual platform::dfe::XmlElement ConfirmacaoDoCancelamento(platform::dfe::XmlElement nfseCancelamento,
                                                              TNFSeCancelaNFSeResponse& r);
  // The cancellation's date and time in that confirmation, and its text as the answer
  // wrote it.
  virtual core::DateTime DataHoraDoCancelamento(platform::dfe::XmlElement confirmacao, std::string& texto);
  // The cancellation data of a returned NFS-e into the response.
  virtual void LerNfseCancelamento(platform::dfe::XmlElement no, TNFSeWebserviceResponse& r);
  void LerNfseSubstituidora(platform::dfe::XmlElement no, TNFSeWebserviceResponse& r);
  // A returned CompNfse into its document (by RPS number, else NFS-e number, else a new
  // one), read and saved; its summary into Resumos. False when it lacks its RPS block.
  bool PreencherNotaRetornada(platform::dfe::XmlElement compNfse, TNFSeWebserviceResponse& r, bool lote);
  // True when every returned NFS-e can be taken in; an unreadable date or value throws.
  bool NotasRetornadasLegiveis(const std::vector<platform::dfe::XmlElement>& comps, bool lote);
  // The message just built, before it is signed: a family that adds its credentials
  // or other parts to its messages does it here, so the signature covers them. An
  // error added here stops the call before anything is sent.
  virtual void ConcluirMensagem(TNFSeWebserviceResponse&, TMetodo) {}
  // The answer's root; X201 for an empty answer, X999 for one that does not parse.
  bool AbrirResposta(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
  // A returned CompNfse into its document (by RPS number, else NFS-e number, else a new
  // one), read and saved.
  // The note of the RPS (by its number and, when two notes share the number, its series),
  // else of the NFS-e number, else a new one, takes the NFS-e.
  TNotaFiscal& CarregarXmlNFSe(const std::string& xml, const std::string& numeroRps, const std::string& numeroNFSe,
                               const std::string& serieRps = {});
  // Each returned CompNfse read on its own, into no note: raises at the first one that
  // does not read, so a list with one damaged NFS-e is refused before any is taken.
  void ConferirNFSesRetornadas(const std::vector<platform::dfe::XmlElement>& comps);

 private:
  void TratarRetornoNFSeQuery(TNFSeConsultaNFSeResponse& r);
  std::string CriteriosServico(const TInfConsultaNFSe& i, bool tomado, const std::string& m, const std::string& t);
};

}  // namespace orvane::dfe::nfse
