#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "dfe/nfse/core/respostas.h"
#include "dfe/nfse/provider/parametros.h"

// The provider base of every municipal NFS-e family. A service runs one fixed pipeline
// on its response object: Preparar (the family builds the message), Assinar, schema
// validation, the transmission through a transport made for the service, and
// TratarRetorno (the family reads the answer). Failures of the service, the signature,
// the validation or the transport become error items ("X" and three digits); none of
// them is ever reported as success.
namespace orvane::dfe::nfse {

class TZAZiNFSeX;
class TZAZiNFSeXWebservice;
class TNotaFiscal;
class TNFSeWClass;
class TNFSeRClass;

// What the component, the writers and the readers reach of the current provider.
class IZAZiNFSeXProvider {
 public:
  virtual ~IZAZiNFSeXProvider() = default;
  // The name of the provider class ("TZAZiNFSeProviderISSSaoPaulo").
  virtual std::string NomeClasse() const = 0;

  virtual TConfigGeral& ConfigGeral() = 0;
  virtual TConfigWebServices& ConfigWebServices() = 0;
  virtual TConfigMsgDados& ConfigMsgDados() = 0;
  virtual TConfigAssinar& ConfigAssinar() = 0;
  virtual TConfigSchemas& ConfigSchemas() = 0;

  virtual bool SuportaVersao(TVersaoNFSe v) = 0;
  virtual void AlteraVersao(TVersaoNFSe v) = 0;

  // The family's writer: the RPS text of the document, with the writer's alerts (the
  // writer records the RPS identifier and emission date on the document).
  virtual bool GerarXml(TNFSe& nfse, std::string& xml, std::string& alertas) = 0;
  // The family's reader: fills the document from the text and tells what it was (RPS,
  // NFS-e or mirror); `xmlTratado` is the text as the reader kept it.
  virtual bool LerXML(const std::string& xml, TNFSe& nfse, TtpXML& tipo, std::string& xmlTratado) = 0;
  // The document as INI interchange text, and the document filled from such a text.
  virtual std::string GerarIni(TNFSe& nfse) = 0;
  virtual bool LerIni(const std::string& ini, TNFSe& nfse) = 0;

  virtual void GeraLote() = 0;
  virtual void Emite() = 0;
  // The emission's message as the send would transmit it (built, signed, validated)
  // into Emite.ArquivoEnvio, nothing sent; Emite.ModoEnvio the mode it was built for.
  virtual void PreparaEmite() = 0;
  virtual void ConsultaSituacao() = 0;
  virtual void ConsultaLoteRps() = 0;
  virtual void ConsultaNFSeporRps() = 0;
  virtual void ConsultaNFSe() = 0;
  virtual void ConsultaLinkNFSe() = 0;
  virtual void CancelaNFSe() = 0;
  virtual void SubstituiNFSe() = 0;
  virtual void GerarToken() = 0;
  virtual void EnviarEvento() = 0;
  virtual void ConsultarEvento() = 0;
  virtual void ConsultarDFe() = 0;
  virtual void ConsultarParam() = 0;
  virtual void ConsultarSeqRps() = 0;
  virtual void ObterDANFSE() = 0;

  // The codes of the municipal layout: a value outside the table gives an empty text; a
  // code outside it (letter case aside) gives ok false and the table's first value.
  virtual std::string SituacaoLoteRpsToStr(TSituacaoLoteRps t) const = 0;
  virtual TSituacaoLoteRps StrToSituacaoLoteRps(bool& ok, std::string_view s) const = 0;
  virtual std::string SimNaoToStr(TnfseSimNao t) const = 0;
  virtual TnfseSimNao StrToSimNao(bool& ok, std::string_view s) const = 0;
  virtual std::string SimNaoOpcToStr(TnfseSimNaoOpc t) const = 0;
  virtual TnfseSimNaoOpc StrToSimNaoOpc(bool& ok, std::string_view s) const = 0;
  virtual std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const = 0;
  virtual TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const = 0;
  virtual std::string SituacaoTributariaToStr(TnfseSituacaoTributaria t) const = 0;
  virtual TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok, std::string_view s) const = 0;
  virtual std::string ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) const = 0;
  virtual TnfseResponsavelRetencao StrToResponsavelRetencao(bool& ok, std::string_view s) const = 0;
  virtual std::string TipoPessoaToStr(TTipoPessoa t) const = 0;
  virtual TTipoPessoa StrToTipoPessoa(bool& ok, std::string_view s) const = 0;
  virtual std::string ExigibilidadeISSToStr(TnfseExigibilidadeISS t) const = 0;
  virtual TnfseExigibilidadeISS StrToExigibilidadeISS(bool& ok, std::string_view s) const = 0;
  virtual std::string TipoRPSToStr(TTipoRPS t) const = 0;
  virtual TTipoRPS StrToTipoRPS(bool& ok, std::string_view s) const = 0;
  virtual std::string SituacaoTribToStr(TSituacaoTrib t) const = 0;
  virtual TSituacaoTrib StrToSituacaoTrib(bool& ok, std::string_view s) const = 0;
  virtual std::string TributacaoToStr(TTributacao t) const = 0;
  virtual TTributacao StrToTributacao(bool& ok, std::string_view s) const = 0;
  virtual std::string TipoDeducaoToStr(TTipoDeducao t) const = 0;
  virtual TTipoDeducao StrToTipoDeducao(bool& ok, std::string_view s) const = 0;
  virtual std::string DeducaoPorToStr(TDeducaoPor t) const = 0;
  virtual TDeducaoPor StrToDeducaoPor(bool& ok, std::string_view s) const = 0;
  virtual std::string TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const = 0;
  virtual TTipoTributacaoRPS StrToTipoTributacaoRPS(bool& ok, std::string_view s) const = 0;
  virtual std::string CondicaoPagToStr(TnfseCondicaoPagamento t) const = 0;
  virtual TnfseCondicaoPagamento StrToCondicaoPag(bool& ok, std::string_view s) const = 0;
  virtual std::string StatusRPSToStr(TStatusRPS t) const = 0;
  virtual TStatusRPS StrToStatusRPS(bool& ok, std::string_view s) const = 0;
  virtual std::string tpDedRedToStr(TtpDedRed t) const = 0;
  virtual TtpDedRed StrTotpDedRed(bool& ok, std::string_view s) const = 0;
  virtual std::string SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const = 0;
  virtual std::string SimNaoDescricao(TnfseSimNao t) const = 0;
  virtual std::string RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const = 0;
  virtual std::string SituacaoTributariaDescricao(TnfseSituacaoTributaria t) const = 0;
  virtual std::string ResponsavelRetencaoDescricao(TnfseResponsavelRetencao t) const = 0;
  virtual std::string ExigibilidadeISSDescricao(TnfseExigibilidadeISS t) const = 0;
  virtual std::string TributacaoDescricao(TTributacao t) const = 0;
  virtual std::string NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) const = 0;

  // The key of the NFS-e a send as it went (`envio`) names, where the issuer numbers and
  // keys the NFS-e itself and the city is asked for it by that key; empty elsewhere.
  virtual std::string ChaveDaNFSeEnviada(const std::string& envio) const {
    (void)envio;
    return {};
  }
};

using IZAZiNFSeXProviderPtr = std::shared_ptr<IZAZiNFSeXProvider>;

class TZAZiNFSeXProvider : public IZAZiNFSeXProvider {
 public:
  explicit TZAZiNFSeXProvider(TZAZiNFSeX& owner);
  ~TZAZiNFSeXProvider() override;

  TConfigGeral& ConfigGeral() override { return configGeral_; }
  TConfigWebServices& ConfigWebServices() override { return configWebServices_; }
  TConfigMsgDados& ConfigMsgDados() override { return configMsgDados_; }
  TConfigAssinar& ConfigAssinar() override { return configAssinar_; }
  TConfigSchemas& ConfigSchemas() override { return configSchemas_; }
  // The folder of the schema files of this provider and version.
  std::filesystem::path PastaSchemas() const;

  bool SuportaVersao(TVersaoNFSe v) override;
  void AlteraVersao(TVersaoNFSe v) override { configGeral_.Versao = v; }
  // Through the family's writer and reader, filled from the component's settings; a
  // family without them raises that the service is not offered.
  bool GerarXml(TNFSe& nfse, std::string& xml, std::string& alertas) override;
  bool LerXML(const std::string& xml, TNFSe& nfse, TtpXML& tipo, std::string& xmlTratado) override;
  std::string GerarIni(TNFSe& nfse) override;
  bool LerIni(const std::string& ini, TNFSe& nfse) override;

  void GeraLote() override;
  void Emite() override;
  void PreparaEmite() override;
  void ConsultaSituacao() override;
  void ConsultaLoteRps() override;
  void ConsultaNFSeporRps() override;
  void ConsultaNFSe() override;
  void ConsultaLinkNFSe() override;
  void CancelaNFSe() override;
  void SubstituiNFSe() override;
  void GerarToken() override;
  void EnviarEvento() override;
  void ConsultarEvento() override;
  void ConsultarDFe() override;
  void ConsultarParam() override;
  void ConsultarSeqRps() override;
  void ObterDANFSE() override;

  // The codes of the ABRASF layouts; families whose layout uses other codes override them.
  virtual std::string SituacaoLoteRpsToStr(TSituacaoLoteRps t) const override;
  virtual TSituacaoLoteRps StrToSituacaoLoteRps(bool& ok, std::string_view s) const override;
  virtual std::string SimNaoToStr(TnfseSimNao t) const override;
  virtual TnfseSimNao StrToSimNao(bool& ok, std::string_view s) const override;
  virtual std::string SimNaoOpcToStr(TnfseSimNaoOpc t) const override;
  virtual TnfseSimNaoOpc StrToSimNaoOpc(bool& ok, std::string_view s) const override;
  virtual std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override;
  virtual TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const override;
  virtual std::string SituacaoTributariaToStr(TnfseSituacaoTributaria t) const override;
  virtual TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok, std::string_view s) const override;
  virtual std::string ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) const override;
  virtual TnfseResponsavelRetencao StrToResponsavelRetencao(bool& ok, std::string_view s) const override;
  virtual std::string TipoPessoaToStr(TTipoPessoa t) const override;
  virtual TTipoPessoa StrToTipoPessoa(bool& ok, std::string_view s) const override;
  virtual std::string ExigibilidadeISSToStr(TnfseExigibilidadeISS t) const override;
  virtual TnfseExigibilidadeISS StrToExigibilidadeISS(bool& ok, std::string_view s) const override;
  virtual std::string TipoRPSToStr(TTipoRPS t) const override;
  virtual TTipoRPS StrToTipoRPS(bool& ok, std::string_view s) const override;
  virtual std::string SituacaoTribToStr(TSituacaoTrib t) const override;
  virtual TSituacaoTrib StrToSituacaoTrib(bool& ok, std::string_view s) const override;
  virtual std::string TributacaoToStr(TTributacao t) const override;
  virtual TTributacao StrToTributacao(bool& ok, std::string_view s) const override;
  virtual std::string TipoDeducaoToStr(TTipoDeducao t) const override;
  virtual TTipoDeducao StrToTipoDeducao(bool& ok, std::string_view s) const override;
  virtual std::string DeducaoPorToStr(TDeducaoPor t) const override;
  virtual TDeducaoPor StrToDeducaoPor(bool& ok, std::string_view s) const override;
  virtual std::string TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const override;
  virtual TTipoTributacaoRPS StrToTipoTributacaoRPS(bool& ok, std::string_view s) const override;
  virtual std::string CondicaoPagToStr(TnfseCondicaoPagamento t) const override;
  virtual TnfseCondicaoPagamento StrToCondicaoPag(bool& ok, std::string_view s) const override;
  virtual std::string StatusRPSToStr(TStatusRPS t) const override;
  virtual TStatusRPS StrToStatusRPS(bool& ok, std::string_view s) const override;
  virtual std::string tpDedRedToStr(TtpDedRed t) const override;
  virtual TtpDedRed StrTotpDedRed(bool& ok, std::string_view s) const override;
  virtual std::string SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const override;
  virtual std::string SimNaoDescricao(TnfseSimNao t) const override;
  virtual std::string RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const override;
  virtual std::string SituacaoTributariaDescricao(TnfseSituacaoTributaria t) const override;
  virtual std::string ResponsavelRetencaoDescricao(TnfseResponsavelRetencao t) const override;
  virtual std::string ExigibilidadeISSDescricao(TnfseExigibilidadeISS t) const override;
  virtual std::string TributacaoDescricao(TTributacao t) const override;
  virtual std::string NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) const override;

  // The Signature's own Id attribute (' Id="<IdSignatureValue><Id of the element>"'),
  // the element's Id taken from the first `docElemento` of `xml` (from the start of the
  // text when empty); empty when ConfigAssinar.IdSignatureValue is empty. An Id value
  // without its quotation marks raises EZAZiDFeException.
  virtual std::string GetSignatureId(const std::string& xml, const std::string& docElemento,
                                     const std::string& idAttr);
  // The Id attribute of the batch: ' Id="Lote_<numero>"' with the default Identificador.
  virtual std::string DefinirIDLote(const std::string& numeroLote);
  // The cancellation's Id attribute: ' Id="Canc_<a><b><c>"' with the default Identificador.
  virtual std::string DefinirIDCancelamento(const std::string& a, const std::string& b, const std::string& c);
  // The file-name prefix of an NFS-e query: both dates as "yyyymmdd" when both are
  // set, else the first and last numbers in 15 digits and the page in 6.
  static std::string PrefixoConsultaNFSe(const TInfConsultaNFSe& inf);
  // The text actually sent: the base leaves it unchanged.
  virtual std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo);
  // The RPS of one note into its file, when Arquivos.Salvar is on.
  void SalvarXmlRps(TNotaFiscal& nota);
  // A returned NFS-e into its note (read into the model), or, without one, into a note
  // added to the list for it. A text that holds only an RPS stays the note's RPS: it
  // never becomes its NFS-e text.
  TNotaFiscal* CarregarXmlNFSe(TNotaFiscal* nota, const std::string& xml);
  // The NFS-e a municipality returned for a note: names its file (identifier +
  // "-nfse.xml" in the NFS-e folder) and marks the note confirmed, then writes it when
  // Arquivos.Salvar is on. A note without NFS-e text is refused (false): an RPS is
  // never saved or confirmed as an NFS-e.
  bool SalvarXmlNfse(TNotaFiscal& nota);
  // Files named by an answer: the name keeps letters, digits and "-"; an empty name
  // raises EZAZiDFeException. Each returns the full name.
  std::string SalvarXmlNfsePorNome(const std::string& nome, const std::string& conteudo);
  // The PDF an answer carries: the text from its "%PDF-" header on, past a byte-order
  // mark and blanks before it; empty when the answer does not begin as a PDF.
  static std::string_view PdfDaResposta(std::string_view resposta);
  // Written whether or not Arquivos.Salvar is on.
  std::string SalvarPDFNfse(const std::string& nome, const std::string& conteudo);
  std::string SalvarXmlEvento(const std::string& nome, const std::string& conteudo);
  std::string SalvarXmlCancelamento(const std::string& nome, const std::string& conteudo);

  // The layouts that name municipalities by the federal revenue's TOM code in place
  // of the IBGE code (IPM, ISSDSF, CTAConsult): every request first checks that each
  // municipality it names has one, so nothing leaves with an empty or guessed code.
  virtual bool UsaCodigoTOM() const { return false; }
  // The error X020 for each municipality without a TOM code: the configured one and,
  // with `nota`, the provider's, the customer's, the intermediary's and the places of
  // service of the note. Codes that name no municipality (empty, abroad) pass.
  void ConferirCodigosTOM(TNFSeWebserviceResponse& r, const TNFSe* nota);
  // The same for every note of the send.
  void ConferirCodigosTOMNotas(TNFSeWebserviceResponse& r);

  // The fixed "X" error codes and their texts.
  static void AdicionarErro(TNFSeWebserviceResponse& r, const std::string& codigo, const std::string& descricao,
                            const std::string& correcao = {});
  // A cancellation answer naming NFS-e `lida` when another was asked (numbers compared
  // without their leading zeros; an empty one compares with nothing) confirms nothing
  // of ours: the error X204 "O cancelamento <verbo> é da NFS-e ..., não da NFS-e pedida
  // ...." is added and the answer is true.
  static bool CancelamentoDeOutraNFSe(TNFSeWebserviceResponse& r, const std::string& pedida,
                                      const std::string& lida, const char* verbo = "confirmado");

 protected:
  // Fills the records: the base defaults, then the family's, then the addresses and
  // switches of the city table. Families override it, calling the inherited one first.
  virtual void Configuracao();
  // Reads the city and provider sections of the table into the records.
  void CarregarURL();
  // Run once the table is read: settings a family derives from the table's values.
  virtual void AposCarregarURL() {}

  // The family's writer and reader of one document; the base has none and raises.
  virtual std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse);
  virtual std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse);

  // The service's transport; raises when the service has no address.
  virtual std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) = 0;
  // The address of a service in the configured environment (production addresses
  // must be https); raises EZAZiDFeException when there is none.
  std::string EnderecoDoServico(TMetodo metodo);
  // A returned NFS-e read into a document of its own, before any note takes it: throws,
  // naming the element, when it cannot be read. No note of the list is touched.
  void ConferirXmlNFSe(const std::string& xml);

  // The mode a send asked for goes as: the automatic one as the family sends (its
  // ModoEnvio by default).
  virtual TmodoEnvio ModoEnvioEmitir(TmodoEnvio pedido);
  // Family steps of the send.
  virtual void PrepararEmitir(TNFSeEmiteResponse& r);
  virtual void AssinarEmitir(TNFSeEmiteResponse& r);
  virtual void TratarRetornoEmitir(TNFSeEmiteResponse& r);
  // The signing steps of the other services; each signs, with its ConfigAssinar switch
  // on, over its ConfigMsgDados element of the same name (the RPS query's is
  // ConsultarNFSeRps). A family overrides the step its layout signs otherwise.
  virtual void AssinarConsultaSituacao(TNFSeConsultaSituacaoResponse& r);
  virtual void AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r);
  virtual void AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r);
  virtual void AssinarConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r);
  virtual void AssinarGerarToken(TNFSeGerarTokenResponse& r);
  virtual void AssinarEnviarEvento(TNFSeEnviarEventoResponse& r);
  virtual void AssinarConsultarEvento(TNFSeConsultarEventoResponse& r);
  virtual void AssinarConsultarDFe(TNFSeConsultarDFeResponse& r);
  virtual void AssinarConsultarParam(TNFSeConsultarParamResponse& r);
  virtual void AssinarConsultarSeqRps(TNFSeConsultarSeqRpsResponse& r);
  virtual void AssinarObterDANFSE(TNFSeObterDANFSEResponse& r);
  // Family steps of the situation and batch queries.
  virtual void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r);
  virtual void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r);
  virtual void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r);
  virtual void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r);
  virtual void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r);
  // Signed as the query type says: by range or period, by services given or taken,
  // else as the plain NFS-e query.
  virtual void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r);
  virtual void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r);
  virtual void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r);
  virtual void AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r);
  virtual void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r);
  // The other services: each family overrides the steps of the services it offers.
  virtual void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r);
  virtual void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r);
  virtual void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r);
  virtual void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r);
  virtual void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r);
  virtual void AssinarSubstituiNFSe(TNFSeSubstituiNFSeResponse& r);
  virtual void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& r);
  virtual void PrepararGerarToken(TNFSeGerarTokenResponse& r);
  virtual void TratarRetornoGerarToken(TNFSeGerarTokenResponse& r);
  virtual void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r);
  virtual void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r);
  virtual void PrepararConsultarEvento(TNFSeConsultarEventoResponse& r);
  virtual void TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse& r);
  virtual void PrepararConsultarDFe(TNFSeConsultarDFeResponse& r);
  virtual void TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse& r);
  virtual void PrepararConsultarParam(TNFSeConsultarParamResponse& r);
  virtual void TratarRetornoConsultarParam(TNFSeConsultarParamResponse& r);
  virtual void PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse& r);
  virtual void TratarRetornoConsultarSeqRps(TNFSeConsultarSeqRpsResponse& r);
  virtual void PrepararObterDANFSE(TNFSeObterDANFSEResponse& r);
  virtual void TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& r);

  // The schema check of the message: "***" gives X001, a missing schema file or a
  // message that does not match gives X800 (with Validar on).
  // A family that validates only some of its messages overrides it.
  virtual void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo);
  // Signs `xml` on the element `infElemento` (Id attribute `idAttr`), the Signature
  // going into `docElemento`; a failure adds X801 and leaves the text unsigned.
  std::string Assinar(TNFSeWebserviceResponse& r, const std::string& xml, const std::string& docElemento,
                      const std::string& infElemento, const std::string& idAttr);
  // The signing step of a service: with the switch on, the message signed on the
  // element's InfElemento into its DocElemento (with the message prefix), the Id
  // attribute named by ConfigGeral.Identificador with IncluirURI on, else "ID".
  void AssinarServico(TNFSeWebserviceResponse& r, bool ligado, const TDocElement& e);
  // The check of a message with no schema package of its family in place (the program
  // ships none for the families whose cities publish their own, in a namespace of their
  // own): each
  // RPS must carry what every family's layout requires (its number, the provider's
  // CNPJ or CPF, the service's description and value), a lack an X800 naming the RPS
  // and the field, nothing sent; the rest of the layout is the writer's. The messages
  // of queries and cancellations, built from the stored NFS-e and the settings, go as
  // built.
  void ConferirSemSchema(TNFSeWebserviceResponse& r, TMetodo metodo);
  // A value a family's layout always carries in the RPS (`campo`, in words, "o código
  // NBS do serviço"): each RPS of the component without it (`falta`) is an X800 naming
  // the RPS and the value, as above, before anything is written. False when one lacks it.
  bool ConferirCampoRps(TNFSeWebserviceResponse& r, const std::string& campo, bool (*falta)(const TNFSe&));
  // A message whose schema file is not there: refused (SemSchema) where a package of
  // the family's schemas is in place without it, and for the national standard; else
  // checked without a schema (ConferirSemSchema).
  void SemArquivoDeSchema(TNFSeWebserviceResponse& r, TMetodo metodo, const std::filesystem::path& arquivo);
  // X800 for a message whose schema file the program does not have: the provider, its
  // version and the folder it was looked for in named, nothing sent.
  void SemSchema(TNFSeWebserviceResponse& r, const std::filesystem::path& arquivo);
  // The transmission of every service: the service's transport, with `prefixo` for its
  // saved files, runs `transmitir`; the answer and both envelopes go into `r`. A failure
  // propagates, the envelopes kept once the transport was made. A family whose own steps
  // call a service outside the pipeline (a session) sends through it too.
  void Transmitir(TNFSeWebserviceResponse& r, TMetodo metodo, const std::string& prefixo,
                  const std::function<std::string(TZAZiNFSeXWebservice&)>& transmitir);

  TZAZiNFSeX& owner_;

 private:
  template <class R, class Preparar, class AssinarF, class TransmitirF, class Tratar>
  void Pipeline(R& r, const TMetodo& metodo, int status, const std::string& prefixo, Preparar preparar,
                AssinarF assinar, TransmitirF transmitir, Tratar tratar, bool ajustar = false, bool statusEnvio = true,
                bool validar = true);
  void Configurar();
  // The start of a batch's building: the answer cleared, the mode the send goes in and
  // the most RPS it takes.
  void ComecarEmissao(TNFSeEmiteResponse& r);
  friend class TZAZiNFSeXProviderManager;

  TConfigGeral configGeral_;
  TConfigWebServices configWebServices_;
  TConfigMsgDados configMsgDados_;
  TConfigAssinar configAssinar_;
  TConfigSchemas configSchemas_;
};

// The own-layout base: providers whose messages follow no ABRASF layout.
class TZAZiNFSeProviderProprio : public TZAZiNFSeXProvider {
 public:
  using TZAZiNFSeXProvider::TZAZiNFSeXProvider;

 protected:
  void Configuracao() override;
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  // The family's batch message from the RPS texts already written and signed.
  virtual std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) = 0;
  // The batch message from its parameters: Xml the RPS list with each RPS's start tag
  // through AjustarTagRps, TagEnvio the message element of the sending mode, Prefixo and
  // Prefixo2 the message and RPS prefixes, NameSpace their declarations (NameSpace2 the
  // same when the batch element declares them too), IdAttr the batch's Id attribute and
  // Versao its version attribute. A family that builds its message from them overrides
  // this; by default the message is the one above, from the RPS as written.
  virtual std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p, const std::string& rpsDoLote);
  // The family's RPS text of one note.
  virtual std::string GerarRps(TNotaFiscal& nota) = 0;
  // The substitution of one NFS-e by the component's one RPS: the cancellation request
  // built and the RPS written, converted, signed by its own switch and saved as for a
  // batch; the message is the family's (GerarMsgDadosSubstituiNFSe, refused here).
  void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) override;
  virtual std::string GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& r, const std::string& rps);
  // From the parameters of the substitution (TagEnvio, Prefixo, Prefixo2, NameSpace of
  // the substitution element; Xml the RPS through AjustarTagRps; IdAttr "Sub_" and the RPS
  // number's digits under ConfigGeral.Identificador); by default the message above.
  virtual std::string GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& r, TNFSeParamsResponse& p,
                                                 const std::string& rps);
  // The prefixes and namespace declarations of a message element `e`: with an xmlns, the
  // message prefix ConfigMsgDados.Prefixo ("P:") declared (or the default namespace);
  // the RPS namespace, when it differs from `comparar`'s and a prefix is set, declared
  // under PrefixoTS (or as the default one); PrefixoTS alone gives the RPS prefix.
  void RegraNameSpace(const TDocElement& e, TNFSeParamsResponse& p, const TDocElement& comparar);
  // The RPS with its first start tag replaced by a bare "Rps" start tag: "<Rps>" when the
  // text holds one anywhere, else with the PrefixoTS prefix; the rest, its end tag
  // included, as it is.
  virtual std::string AjustarTagRps(const std::string& rps);
  // The text with every line break taken out (a blank text as it is): each RPS and the
  // batch go on one line. A family whose lines carry the layout keeps them.
  virtual std::string RemoverQuebraLinha(const std::string& texto) const;

  // The query of NFS-e goes by its type: the method of the service called is set from
  // it, then the type's own steps run (a family writes those of the queries its city
  // offers; the others refuse). A query by verification code has no steps here (X001).
  // The services an own layout offers only through its family: each refuses in its
  // own words until the family writes it.
  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void PrepararGerarToken(TNFSeGerarTokenResponse& r) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void PrepararConsultarEvento(TNFSeConsultarEventoResponse& r) override;
  void PrepararConsultarDFe(TNFSeConsultarDFeResponse& r) override;
  void PrepararConsultarParam(TNFSeConsultarParamResponse& r) override;
  void PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse& r) override;
  void PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  virtual void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& r);
  virtual void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse&) {}
  // By range, and by period.
  virtual void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r);
  virtual void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse&) {}
  virtual void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r);
  virtual void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse&) {}
  virtual void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r);
  virtual void TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse&) {}
  virtual void PrepararConsultaNFSeporChave(TNFSeConsultaNFSeResponse& r);
  // Signed by the key query's own switch and elements.
  virtual void AssinarConsultaNFSeporChave(TNFSeConsultaNFSeResponse& r);
  virtual void TratarRetornoConsultaNFSeporChave(TNFSeConsultaNFSeResponse&) {}
};

}  // namespace orvane::dfe::nfse
