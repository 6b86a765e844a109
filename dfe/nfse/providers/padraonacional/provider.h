#pragma once
// The national standard provider: the DPS goes signed, compressed and encoded inside
// JSON to the national NFS-e interface, which answers JSON carrying the authorised
// NFS-e (or the registered event) compressed. It offers the emission of one DPS, the
// queries by DPS id and by access key, the events and their queries, the DF-e
// distribution, the municipal parameters and the DANFSE PDF.
//
// What the interface returns is stored as received: a document is never rewritten
// before it is kept, and an NFS-e no trusted authority signed is not kept at all. An answer that arrived but could not be read leaves the note's
// situation unknown; before such a note is sent again its DPS id is asked for.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"

namespace orvane::platform::dfe {
class XmlDocument;
}

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebservicePadraoNacional : public TZAZiNFSeXWebserviceRest {
 public:
  using TZAZiNFSeXWebserviceRest::TZAZiNFSeXWebserviceRest;

  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorChave(const std::string& cabecalho, const std::string& msg) override;
  std::string EnviarEvento(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarEvento(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarDFe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarParam(const std::string& cabecalho, const std::string& msg) override;
  std::string ObterDANFSE(const std::string& cabecalho, const std::string& msg) override;

 protected:
  // A PDF stays as it came; JSON is returned as text; anything else (an HTML page, a
  // plain message) becomes an answer with one error E9999 carrying that text.
  std::string TratarXmlRetornado(const std::string& resposta) override;
  // Every body of an error status goes to the answer step, which reports it.
  bool RespostaDeServico(const std::string& corpo) override;
};

class TZAZiNFSeProviderPadraoNacional : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderPadraoNacional"; }

  void Emite() override;
  bool GerarXml(TNFSe& nfse, std::string& xml, std::string& alertas) override;

  std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override;
  TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const override;
  std::string RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const override;

  // The body of the two posts: the message without line breaks, gzip, Base64, as the
  // one member of a JSON object written without blanks.
  static std::string CorpoJson(const std::string& membro, const std::string& mensagem);
  // A returned document: Base64, then gzip (or zlib or zip) inflated; the text as it came.
  static std::string Desempacotar(const std::string& b64, int vezesBase64 = 1);
  // The UTF-8 form of a message: the declaration "1.0"/"UTF-8" in front.
  static std::string FormaUtf8(const std::string& xml);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override;
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void PrepararConsultarEvento(TNFSeConsultarEventoResponse& r) override;
  void TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse& r) override;
  void PrepararConsultarDFe(TNFSeConsultarDFeResponse& r) override;
  void TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse& r) override;
  void PrepararConsultarParam(TNFSeConsultarParamResponse& r) override;
  void TratarRetornoConsultarParam(TNFSeConsultarParamResponse& r) override;
  void PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) override;
  void TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& r) override;

  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override { return rpsDoLote; }
  std::string GerarRps(TNotaFiscal& nota) override;

  std::string FPath, FMethod, FChave;
  int FpTipoConsultaEvento = 0;
  // What the last writer refused (GerarXml): the send stops on it before signing.
  std::vector<std::string> recusas_;

 protected:
  // A returned NFS-e into its note (found by the DPS number, else a new note), saved.
  TNotaFiscal& GuardarNFSe(const std::string& documento, const std::string& nDPS);
  // Whether a returned NFS-e carries the signature of an authority the trust store
  // holds (the file of trusted certificates, else every PEM of the trusted folder); an
  // error X216 in `r` when it does not.
  bool AssinadaPorAutoridade(TNFSeWebserviceResponse& r, const platform::dfe::XmlDocument& nfse);
  // An event document into the response and its file; false when it has no infEvento.
  void LerEvento(TNFSeWebserviceResponse& r, const std::string& documento, bool descricao);

 private:
  // The note whose DPS was sent but whose answer was lost: its NFS-e, asked for by the
  // DPS id and then by the key. True when the interface had it.
  bool RecuperarNFSe(TNotaFiscal& nota);
};

// The provider of the national standard, for the factory.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderPadraoNacional(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
