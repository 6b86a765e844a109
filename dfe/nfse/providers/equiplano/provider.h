#pragma once
// The Equiplano family (own layout 1.00, cities of Paraná): signed batches of "rps"
// documents sent asynchronously, the batch status, the batch, RPS and number queries and
// the cancellation, each message signed and carried escaped in the "xml" parameter of
// its SOAP 1.1 operation, beside "nrVersaoXml". The city is named in every message by
// its number in the system ("CodigoCidade" of the city table's Params).
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceEquiplano : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceEquiplano(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string servicoNs);

  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarSituacao(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

  // The SOAP body of an operation: its element with "nrVersaoXml" and the message
  // escaped ("&" first, then "<" and ">") in "xml".
  static std::string Corpo(const std::string& elemento, const std::string& cabecalho, const std::string& msg);
  // The answer element out of a SOAP body that carries it, escaped or not, inside
  // "return": the family's cleaning, the walk to the element, its prefixes dropped.
  static std::string TratarRetornoEquiplano(const std::string& corpo, const std::string& elementoResposta);

 private:
  std::string chamar(TMetodo m, const std::string& cabecalho, const std::string& msg);
  std::string servicoNs_;
};

class TZAZiNFSeProviderEquiplano : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderEquiplano"; }

  std::string SituacaoLoteRpsToStr(TSituacaoLoteRps t) const override;
  TSituacaoLoteRps StrToSituacaoLoteRps(bool& ok, std::string_view s) const override;
  std::string SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const override;

  // The errors of "mensagemRetorno": each "erro" of "listaErros" (or of the element
  // itself), code "cdMensagem" and text "dsMensagem".
  static void ProcessarMensagemErros(platform::dfe::XmlElement mensagem, TNFSeWebserviceResponse& r);
  // "<rps>" + the content of the RPS document's root, its namespace declaration dropped.
  static std::string PrepararRpsParaLote(const std::string& xmlRps);
  // The NFS-e document a note keeps: the returned NFS-e's own data (its number, code,
  // emission time and cancellation) and the RPS the note sent, in one "nfse" element.
  static std::string MontarXmlNfse(const std::string& xmlRps, platform::dfe::XmlElement nfse);
  // The number of the city in the Equiplano system: Params "CodigoCidade", else the
  // family's table by the municipality's IBGE code; empty for a city it does not know.
  std::string CodigoCidade();
  static std::string CodigoCidadeDoMunicipio(int ibge);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  // Every message is signed into its root, the signature referencing the whole message
  // (the layout's elements carry no Id).
  void AssinarEmitir(TNFSeEmiteResponse& r) override;
  void AssinarConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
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

 private:
  // The common beginning of every answer step: X201 on an empty answer, X999 on one
  // that does not parse; the error list; Sucesso when it is empty.
  void AssinarMensagem(TNFSeWebserviceResponse& r, bool ligado, const TDocElement& e);
  bool LerResposta(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
  // The "prestador" group of the queries and the cancellation.
  void GerarPrestador(platform::dfe::XmlElement pai);
  // A returned "nfse" and the note it goes to (by RPS number and, when the answer gives
  // one, series; none for a new note).
  struct NfseRetornada {
    TNotaFiscal* nota;
    std::string xml;
  };
  // The note and the document of a returned "nfse"; false when no note matches and no
  // new one is wanted (`novaNota` off).
  bool LocalizarNfse(platform::dfe::XmlElement nfse, bool novaNota, NfseRetornada& destino);
  // Every returned NFS-e read aside first, then stored into its note (or a new one) and
  // saved: one that does not read changes no note.
  void ArmazenarNfses(const std::vector<NfseRetornada>& nfses);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderEquiplano(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
