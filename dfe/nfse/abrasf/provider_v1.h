#pragma once
// The provider of the ABRASF 1.00 layout: the asynchronous batch send, the batch status
// and batch queries, the query by RPS, the NFS-e query and the cancellation. Each
// request message is written element by element through MensagemXml (every value
// escaped); each answer is read by local name in any namespace. The class is abstract:
// the municipal families derive from it and give their writer, reader and transport.
#include <string>
#include <vector>

#include "dfe/nfse/provider/provider.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace pd_xml = ::orvane::platform::dfe;

// The namespace of the published ABRASF 1.00 layout, and the ABRASF site's short one.
inline constexpr const char* kNamespaceAbrasf1 = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";
inline constexpr const char* kNamespaceAbrasfCurto = "http://www.abrasf.org.br/nfse.xsd";

// A request message written element by element: names come from the layout, values
// are always escaped ("&" first), attribute texts are ready declarations of the layout.
class MensagemXml {
 public:
  MensagemXml& abrir(const std::string& nome, const std::string& atributos = {});
  MensagemXml& fechar(const std::string& nome);
  MensagemXml& elemento(const std::string& nome, const std::string& valor);
  // A fragment already written as XML (the signed RPS).
  MensagemXml& bruto(const std::string& xml);
  const std::string& texto() const { return s_; }
  static std::string escapar(const std::string& v);

 private:
  std::string s_;
};

class TZAZiNFSeProviderABRASFv1 : public TZAZiNFSeXProvider {
 public:
  using TZAZiNFSeXProvider::TZAZiNFSeXProvider;

  void AlteraVersao(TVersaoNFSe) override {}
  bool SuportaVersao(TVersaoNFSe) override { return true; }

 protected:
  void Configuracao() override;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  virtual void GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p);
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  // The signer finds elements by their local name: the batch, the queries and the
  // cancellation are signed on the names of the layout, whatever prefix the family writes.
  void AssinarEmitir(TNFSeEmiteResponse& r) override;
  void AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void AssinarConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  // Signs the message with the switch on, on the element names `e` gives.
  void AssinarMensagem(TNFSeWebserviceResponse& r, bool ligado, const TDocElement& e);
  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  virtual void GerarMsgDadosConsultaSituacao(TNFSeConsultaSituacaoResponse& r, TNFSeParamsResponse& p);
  void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  virtual void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r, TNFSeParamsResponse& p);
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  virtual void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r, TNFSeParamsResponse& p);
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  virtual void GerarMsgDadosConsultaNFSe(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p);
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  virtual void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p);
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

  // The services this layout does not have raise "Serviço %s não implementado para
  // este provedor."; the substitution first records X001.
  void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override;
  void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) override;
  void PrepararGerarToken(TNFSeGerarTokenResponse& r) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void PrepararConsultarEvento(TNFSeConsultarEventoResponse& r) override;
  void PrepararConsultarDFe(TNFSeConsultarDFeResponse& r) override;
  void PrepararConsultarParam(TNFSeConsultarParamResponse& r) override;
  void PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse& r) override;
  void PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) override;

  // The message prefix, the type prefix and the declarations of a message whose
  // element is `e` (the layout's namespace rule).
  void AplicarNamespace(const TDocElement& e, TNFSeParamsResponse& p) const;
  // "Cnpj" for 14 digits, "Cpf" otherwise, nothing for an empty document.
  static void GetCpfCnpj(MensagemXml& m, const std::string& documento, const std::string& prefixo);
  static void GetInscMunicipal(MensagemXml& m, const std::string& im, const std::string& prefixo);
  // Each note's RPS written, in UTF-8 form without line breaks, signed when asked, saved,
  // and its start tag made plain; false when a signature failed (the error recorded).
  bool MontarListaRps(TNFSeWebserviceResponse& r, bool assinar, std::string& lista);
  // The RPS start tag without attributes (with the PrefixoTS prefix where it is set).
  std::string AjustarTagRps(const std::string& rps) const;
  // The header of the messages: "cabecalho" with versao and versaoDados, in the namespace
  // given (else that of XmlRps).
  std::string GerarDadosCabecalho(const std::string& ns) const;
  // Sets one namespace for every message of the layout.
  void SetXmlNameSpace(const std::string& ns);

  // The answer's root, or none with X201 (empty) recorded; a text that does not parse
  // is an answer-content error (X201), never a connection error.
  pd_xml::XmlDocument LerResposta(TNFSeWebserviceResponse& r);
  virtual void ProcessarMensagemErros(pd_xml::XmlElement raiz, TNFSeWebserviceResponse& r,
                                      const std::string& lista = "ListaMensagemRetorno",
                                      const std::string& mensagem = "MensagemRetorno");
  virtual void LerNfseCancelamento(pd_xml::XmlElement no, TNFSeWebserviceResponse& r);
  void LerNfseSubstituidora(pd_xml::XmlElement no, TNFSeWebserviceResponse& r);
  // One returned NFS-e into the note list and a result item; false without InfNfse.
  bool PreencherNotaRetornada(pd_xml::XmlElement nfse, pd_xml::XmlElement comp, TNFSeWebserviceResponse& r,
                              std::string& codigoVerificacao);
  // Whether the returned NFS-e `comp` (its Nfse, or those of its tcCompNfse) reads
  // whole; false with X203 (no InfNfse) or X999 (a value the reader refuses) recorded.
  // Nothing is changed.
  bool ConferirNfse(pd_xml::XmlElement comp, TNFSeWebserviceResponse& r);
  // The same for every NFS-e of a list, X203 when it holds none.
  bool ConferirListaNfse(pd_xml::XmlElement lista, TNFSeWebserviceResponse& r);
  // The returned NFS-e of a list: each CompNfse (or ComplNfse, or their tcCompNfse); all
  // checked by ConferirListaNfse before any goes into a note.
  bool LerListaNfse(pd_xml::XmlElement lista, TNFSeWebserviceResponse& r, std::string& codigoVerificacao);

  static std::string Digitos(const std::string& s);
  // A date of an answer, year first: raises naming `nome` when it does not read as
  // one; the one-argument form gives no date instead, for callers that refuse in their own words.
  static core::DateTime LerDataHora(const std::string& s, std::string_view nome);
  static core::DateTime LerDataHora(const std::string& s);
  static pd_xml::XmlElement Filho(pd_xml::XmlElement e, const std::string& nome);
  static std::vector<pd_xml::XmlElement> Filhos(pd_xml::XmlElement e, const std::string& nome);
  static std::string Texto(pd_xml::XmlElement e, const std::string& nome);
  // The child group the layout gives once (the answer's body, its list of notes), refused
  // as Texto refuses a value given twice.
  static pd_xml::XmlElement FilhoUnico(pd_xml::XmlElement e, const std::string& nome);
};

}  // namespace orvane::dfe::nfse
