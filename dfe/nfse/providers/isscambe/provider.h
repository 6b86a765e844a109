#pragma once
// ISSCambe over SOAP 1.1 without a client certificate: one "declaracaoPrestacaoServico"
// inside "GeracaoNFSeRequest", the query by number or date range inside
// "ConsultarNFSeRequest", the issuer's user, password and CNPJ in the "auth:authentication"
// SOAP header (values escaped as XML text). The answers carry the NFS-e mirrors of
// "ListaDadosNFSeInfo" and the "MensagemRetorno" items of "ListaMensagemRetorno".
// The host the namespaces name is the city table's NameSpace, else the service's.
//
// Answer chain (TratarXmlRetornado, in order): the SOAP body (ExtrairCorpoSoap), the
// text as UTF-8, the accented entities decoded (tratamento::DecodificarEntidades), the
// namespace prefixes removed (tratamento::RemoverPrefixos).
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceISSCambe : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceISSCambe(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string host);
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorFaixa(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
  // Also the authentication header's password, whatever its length.
  std::string Mascarar(const std::string& texto) const override;

 private:
  std::string Autenticacao() const;
  std::string chamar(const std::string& elemento, const std::string& msg);
  std::string host_;
};

class TZAZiNFSeProviderISSCambe : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderISSCambe"; }

  std::string TipoPessoaToStr(TTipoPessoa t) const override;
  TTipoPessoa StrToTipoPessoa(bool& ok, std::string_view s) const override;
  std::string SituacaoTribToStr(TSituacaoTrib t) const override;
  TSituacaoTrib StrToSituacaoTrib(bool& ok, std::string_view s) const override;
  // The "MensagemRetorno" items of the list with a message, as errors.
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r,
                                     const std::string& mensagem, const std::string& lista);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;

 private:
  void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r);
  // The send and range answers: messages, then every mirror into its note.
  void TratarRetornoEspelhos(TNFSeWebserviceResponse& r, bool envio);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSCambe(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
