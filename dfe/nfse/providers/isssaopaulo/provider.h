#pragma once
// São Paulo's own layout (versions 1 and 2) over SOAP 1.1: each request a text document
// with its "Cabecalho", signed whole (enveloped, Reference URI "") with the company's
// certificate and sent escaped inside "nfe:MensagemXML" of the operation's element,
// the action being the layout's namespace + "/ws/" + the operation. Every RPS carries
// the RSA-SHA1 signature of its fixed-width text. The answer is the document escaped in
// "RetornoXML", parsed once out of the SOAP answer.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceISSSaoPaulo : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceISSSaoPaulo(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string nameSpace);

  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string RecepcionarSincrono(const std::string& cabecalho, const std::string& msg) override;
  std::string TesteEnvio(const std::string& cabecalho, const std::string& msg) override;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarSituacao(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSeServicoPrestado(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSeServicoTomado(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

  // The SOAP body of an operation: the version and the message escaped ("&" first,
  // then "<" and ">").
  static std::string CorpoSoap(const std::string& requisicao, const std::string& versao, const std::string& msg);

 private:
  std::string chamar(int operacao, const std::string& cabecalho, const std::string& msg);
  std::string ns_;
};

class TZAZiNFSeProviderISSSaoPaulo : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderISSSaoPaulo"; }

  bool SuportaVersao(TVersaoNFSe v) override { return v == TVersaoNFSe::ve100 || v == TVersaoNFSe::ve200; }
  void AlteraVersao(TVersaoNFSe v) override;
  const std::string& VersaoDFe() const { return versaoDFe_; }

  std::string SituacaoLoteRpsToStr(TSituacaoLoteRps t) const override;
  TSituacaoLoteRps StrToSituacaoLoteRps(bool& ok, std::string_view s) const override;
  std::string SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const override;

  // The fixed-width text a note's signature covers; a value that does not fit its
  // field leaves the text empty and says why in `erro` (nothing is ever cut).
  static std::string TextoAssinatura(const TNFSe& nfse, bool versao2, std::string& erro);
  // The cancellation's text: the registration in 8 and the NFS-e number in 12 digits.
  static std::string TextoAssinaturaCancelamento(const std::string& inscMun, const std::string& numeroNFSe,
                                                 std::string& erro);
  // The layout's namespace (the city table's NameSpace, else the municipality's) and
  // the fixed production endpoint of version 2 on the municipality's host.
  std::string NameSpace() const;
  std::string EnderecoVersao2() const;
  std::string HostVersao2 = "https://nfews.prefeitura.sp.gov.br";

  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r,
                                     const std::string& tagLista);

 protected:
  void Configuracao() override;
  void AposCarregarURL() override { definirMensagens(); }
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;

  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  // The note's Assinatura; false (with an X801 error) when its text or key fails.
  bool GerarAssinatura(TNotaFiscal& nota, TNFSeWebserviceResponse& r);

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void AssinarEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void AssinarConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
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

 private:
  // The opening of a request: its element with the namespace and the "Cabecalho" up to
  // the sender's CPF/CNPJ (the caller closes both).
  std::string abrir(const std::string& elemento, bool detalhe = false) const;
  std::string remetente() const;
  // The whole request signed (Reference URI ""); a failure adds X801.
  void assinarDocumento(TNFSeWebserviceResponse& r, bool ligado);
  // The common steps of every answer: the document, its errors and alerts.
  bool lerResposta(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
  void lerListaNFSe(TNFSeWebserviceResponse& r);
  void definirMensagens();

  std::string versaoDFe_ = "1";
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSSaoPaulo(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
