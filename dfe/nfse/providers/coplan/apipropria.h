#pragma once
// Coplan on its own interface over the national documents (the city's Params with
// "APIPropria:"): the signed DPS (one at a time) or a "LoteDps" in messages of ABRASF
// shape with national names, in the national namespace, as CDATA in the Coplan
// operation elements under "trib"/"trib1"; the batch, DPS and NFS-e queries, the
// cancellation and the substitution the same way. A listed NFS-e carries its
// cancellation or substitution, read into its summary. The national services (query by key, events query, DF-e,
// parameters, DANFSE) go as REST/JSON to the national interface at the city's address.
#include <memory>

#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::platform::dfe {
class XmlElement;
}

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceCoplanAPIPropria : public TZAZiNFSeXWebserviceSoap11 {
 public:
  using TZAZiNFSeXWebserviceSoap11::TZAZiNFSeXWebserviceSoap11;
  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string RecepcionarSincrono(const std::string& cabecalho, const std::string& msg) override;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorFaixa(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSeServicoPrestado(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSeServicoTomado(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;
  std::string SubstituirNFSe(const std::string& cabecalho, const std::string& msg) override;

  // The answer as read: declarations, CDATA markers, line breaks and blanks between
  // tags removed, and every "GX_KB_Tributario_Tributario".
  static std::string LimparResposta(const std::string& corpo);

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;

 private:
  std::string Operar(int operacao, const std::string& cabecalho, const std::string& msg);
};

class TZAZiNFSeProviderCoplanAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderCoplanAPIPropria"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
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

  // The service's message lists of `no` into the response ("L000" an alert).
  void ProcessarMensagemErros(platform::dfe::XmlElement no, TNFSeWebserviceResponse& r);
  // The cancellation a "CompNfse" of a list carries: its date, and "Nota Cancelada".
  virtual void LerCancelamentoCompNfse(platform::dfe::XmlElement comp, TNFSeWebserviceResponse& r);

 private:
  // "<Prestador>" (or `nome`) with the CPF/CNPJ and the municipal registration.
  static std::string ElementoParte(const std::string& nome, const std::string& documento, const std::string& inscricao);
  std::string ElementoPrestador() const;
  // A "CompNfse": the national NFS-e into its note (by DPS number), or the ABRASF-like
  // one (by RPS number, else NFS-e number); its summary. False when it holds neither.
  bool LerCompNfse(platform::dfe::XmlElement comp, TNFSeWebserviceResponse& r);
  // The substitution a "CompNfse" of a list carries: the substituting number, and
  // "Nota Substituida".
  void LerSubstituicaoCompNfse(platform::dfe::XmlElement comp, TNFSeWebserviceResponse& r);
  // The NFS-e of an "NfseSubstituida"/"NfseSubstituidora" into its note: its number,
  // empty (X203 when it has no "CompNfse") when it holds none.
  std::string LerNotaDaSubstituicao(platform::dfe::XmlElement no, TNFSeWebserviceResponse& r);
  // The NFS-e of an "NfseSubstituida"/"NfseSubstituidora" read aside as
  // LerNotaDaSubstituicao reads it, nothing taken; throws, naming `lugar` and the
  // element, when a date or the document cannot be read.
  void ConferirNotaDaSubstituicao(platform::dfe::XmlElement no, const std::string& lugar);
  // A "CompNfse" read aside as LerCompNfse reads it, nothing taken: false when it holds
  // no NFS-e; throws, naming the element, when a date or the document cannot be read.
  bool ConferirCompNfse(platform::dfe::XmlElement comp);
  // The "ListaNfse" of an answer into the response; false (X202/X203) when missing.
  bool LerListaNfse(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r, bool listaOpcional);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderCoplanAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
