#pragma once
// Prescon over SOAP 1.1 (RPC encoding, typed-string parameters) without a client
// certificate: "setInvoice" with the JSON batch and the token, "getNextInvoice" (the
// next NFS-e number, through the query by range), "setCancelNfeOnly" with the
// cancellation JSON, "getToken" with the municipal registration and the password; the
// NFS-e page comes by GET with "?codigo=" (percent-encoded) "&nome=xml". Every answer's
// "retorno" is a success text or a code of the L/S/DT/NF/ATV/ERRO table. The token
// travels only in the messages; saved copies mask it. The L002 text ends with the
// support address of the city parameter "EmailSuporte".
//
// Answer chain (TratarXmlRetornado, in order): the SOAP body (ExtrairCorpoSoap) unless the
// answer is the NFS-e page, the blanks between tags squeezed (tratamento::ApertarTags),
// line breaks and "<br>" cleaned (tratamento::Limpar), the accented entities decoded
// (tratamento::DecodificarEntidades), the declaration removed (tratamento::RemoverDeclaracao).
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebservicePrescon : public TZAZiNFSeXWebserviceSoap11 {
 public:
  using TZAZiNFSeXWebserviceSoap11::TZAZiNFSeXWebserviceSoap11;
  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string RecepcionarSincrono(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorFaixa(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;
  std::string GerarToken(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string MontarEnvelope(const std::string& message, const std::string& soapAction, const std::string& soapHeader,
                             const std::vector<std::string>& namespaces) override;
  std::string TratarXmlRetornado(const std::string& resposta) override;
  // Also the token of the messages and of a token answer.
  std::string Mascarar(const std::string& texto) const override;

 private:
  std::string chamar(const std::string& msg);
};

class TZAZiNFSeProviderPrescon : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderPrescon"; }
  // The description of a "retorno" code (table of the layout).
  std::string ObterMensagemErro(const std::string& texto);
  static std::string TratarQuebraLinha(const std::string& texto);
  // The "retorno" of each message-tag element; texts that are no success become errors.
  void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r, const std::string& mensagem);
  // The word after `marca` in a text (up to a blank or the end).
  static std::string PalavraApos(const std::string& texto, const std::string& marca);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void PrepararGerarToken(TNFSeGerarTokenResponse& r) override;
  void TratarRetornoGerarToken(TNFSeGerarTokenResponse& r) override;

 private:
  // The answer enclosed and parsed, its messages read; the "retorno" of the element, or
  // false with `faltando` recorded when the element is missing.
  bool Retorno(TNFSeWebserviceResponse& r, const std::string& elemento, const char* codigo, const char* faltando,
               std::string& retorno);
  std::string codigoConsulta_;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderPrescon(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
