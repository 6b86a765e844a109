/*
 * Two class families share the work: clients that send one message per operation and return the
 * answer text, and providers that build, sign and read those messages. The provider carries one
 * response object through its Preparar, Assinar and Tratar steps, and gets its client from
 * CriarServiceClient. The DSF classes hold the common behaviour, and the Campinas and Siat classes
 * derive from them and replace just the parts that differ. Base code can tell the variants apart
 * through the virtual Campinas() and Siat() switches, so a change in a DSF class reaches all three
 * providers unless a variant overrides it.
 */
#pragma once
// The DSF own layout (1.00) of ISSDSF, ISSCampinas and Siat over SOAP 1.1 with an empty
// action: requests with prefixed heads ("ns1", "tipos") and "xsi:schemaLocation", the
// batch's "Lote" signed by its Id, the other signed messages whole; the message in
// "mensagemXml" as CDATA (Siat: escaped). The answer document inside the "…Return"
// element is parsed once, never repaired.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

// The operation methods take the same header and message pair, as the Soap 1.1 base requires,
// while the shared helper chamar takes the message alone.
class TZAZiNFSeXWebserviceISSDSF : public TZAZiNFSeXWebserviceSoap11 {
 public:
  // The flag escapar picks how the message is embedded: true for escaped text, false for CDATA. It
  // is fixed for the life of the client.
  TZAZiNFSeXWebserviceISSDSF(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string nameSpace, bool escapar);

  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string RecepcionarSincrono(const std::string& cabecalho, const std::string& msg) override;
  std::string TesteEnvio(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarSeqRps(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
  // Not virtual: a derived client changes an operation by overriding the public method, not this
  // helper. It is protected so that the Siat overrides can reach it, as they can ns_ and escapar_.
  std::string chamar(int operacao, const std::string& msg);
  std::string ns_;
  bool escapar_;
};

// Siat: four operations, the message escaped, the answer document itself handed over.
class TZAZiNFSeXWebserviceSiat : public TZAZiNFSeXWebserviceISSDSF {
 public:
  using TZAZiNFSeXWebserviceISSDSF::TZAZiNFSeXWebserviceISSDSF;
  // Operations not redeclared here, such as ConsultarLote or Cancelar, still resolve to the
  // parent's versions.
  std::string RecepcionarSincrono(const std::string& cabecalho, const std::string& msg) override;
  std::string TesteEnvio(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarSeqRps(const std::string& cabecalho, const std::string& msg) override;
};

class TZAZiNFSeProviderISSDSF : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderISSDSF"; }
  bool UsaCodigoTOM() const override { return true; }

  std::string TipoDeducaoToStr(TTipoDeducao t) const override;
  // The result of the lookup comes back in two parts, the value and the flag ok, so a caller has
  // to look at ok before using the value.
  TTipoDeducao StrToTipoDeducao(bool& ok, std::string_view s) const override;

  // The errors ("Erros"/"Erro") and alerts ("Alertas"/"Alerta") of an answer element.
  void ProcessarMensagemErros(platform::dfe::XmlElement no, TNFSeWebserviceResponse& r);
  // The text of the certificate signature an RPS carries with it.
  std::string TextoAssinaturaRps(const TNFSe& nfse) const;

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  // A new client is handed over for the given method, and the caller owns it.
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;

  std::string GerarRps(TNotaFiscal& nota) override;
  // The RPS texts arrive already joined in rpsDoLote, so GerarRps has to have run for the batch's
  // notes before this step.
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void AssinarEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  // No signing override is paired with the batch query here, nor with the sequence query below;
  // whatever signing they get comes from the inherited step.
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse& r) override;
  void TratarRetornoConsultarSeqRps(TNFSeConsultarSeqRpsResponse& r) override;

  // What ISSCampinas does otherwise.
  virtual bool Campinas() const { return false; }
  // Both switches are virtual, so they answer for the variant only once the object is fully built;
  // called from a base constructor they would still say false.
  virtual bool Siat() const { return false; }

 private:
  // cabeca and fim take the same element name, one for the head and one for the end. Both are
  // const and return text, leaving the provider unchanged.
  std::string cabeca(const std::string& elemento, const std::string& schema) const;
  std::string fim(const std::string& elemento) const;
  std::string codCidade() const;
  void assinarDocumento(TNFSeWebserviceResponse& r, bool ligado);
  // The caller supplies the document to be filled, and has to test the result before reading it.
  bool carregar(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
  // Every returned NFS-e read before any note takes one.
  void lerNotasAntes(const std::vector<platform::dfe::XmlElement>& notas);
  void guardarNota(platform::dfe::XmlElement nota, const std::string& rps, const std::string& nfse);
};

class TZAZiNFSeProviderISSCampinas : public TZAZiNFSeProviderISSDSF {
 public:
  using TZAZiNFSeProviderISSDSF::TZAZiNFSeProviderISSDSF;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderISSCampinas"; }
  // The qualified call goes past the DSF parent straight to the general provider's table. Without
  // these two overrides Campinas would inherit the DSF deduction codes, and both must change
  // together so that writing and reading agree.
  std::string TipoDeducaoToStr(TTipoDeducao t) const override { return TZAZiNFSeXProvider::TipoDeducaoToStr(t); }
  TTipoDeducao StrToTipoDeducao(bool& ok, std::string_view s) const override {
    return TZAZiNFSeXProvider::StrToTipoDeducao(ok, s);
  }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  bool Campinas() const override { return true; }
};

class TZAZiNFSeProviderSiat : public TZAZiNFSeProviderISSDSF {
 public:
  using TZAZiNFSeProviderISSDSF::TZAZiNFSeProviderISSDSF;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderSiat"; }

 protected:
  // Siat replaces the configuration as well as the writer and reader, whereas Campinas keeps the
  // DSF configuration.
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  bool Siat() const override { return true; }
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSDSF(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSCampinas(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSiat(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
