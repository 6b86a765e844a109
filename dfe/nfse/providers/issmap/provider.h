#pragma once
// ISSMap: plain HTTP (an XML body, no SOAP envelope) over TLS without a client
// certificate; the municipality's code (city parameter "CodigoCidade"), the issuer and
// the query keys travel percent-encoded in the path; one RPS per emission, every field
// enciphered under the authorization key but the access key "Key". Answers carry a
// "codigo" of the city's table (100 success).
//
// Smart4: SOAP 1.1 with the one operation "nfse:ExecuteRequest" (1 send, 2 cancellation,
// 3 queries), the user and the MD5 of the password in every call, the message escaped in
// "nfse:Webxml"; the synchronous batch "NFSE" with its competence; the returned "NOTA"
// are stored. The prefix's namespace is the city table's NameSpace, else the service
// host + "/nfse".
//
// Answer chain of both (TratarXmlRetornado, in order): the SOAP body (ExtrairCorpoSoap),
// the escaped document taken out (tratamento::Desescapar), the text as UTF-8, the
// declarations removed (tratamento::RemoverDeclaracoes), the accented entities decoded
// (tratamento::DecodificarEntidades), the blanks between tags squeezed
// (tratamento::ApertarTags).
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

// The message of an ISSMap answer code ("Código de erro não catalogado" outside the table).
std::string MensagemCodigoISSMap(int codigo);
// The MD5 of the password in the single-byte code page, 32 lower-case hex digits.
std::string SenhaSmart4(const std::string& senha);

class TZAZiNFSeXWebserviceISSMap : public TZAZiNFSeXWebserviceNoSoap {
 public:
  using TZAZiNFSeXWebserviceNoSoap::TZAZiNFSeXWebserviceNoSoap;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLinkNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
  // Also the "Key" element's access key, whatever its length.
  std::string Mascarar(const std::string& texto) const override;

 private:
  std::string chamar(const std::string& msg);
};

class TZAZiNFSeXWebserviceSmart4 : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceSmart4(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string ns);
  std::string RecepcionarSincrono(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  // The user and the password digest, built anew on each read.
  std::string DadosUsuario() const;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
  // Also the password digest.
  std::string Mascarar(const std::string& texto) const override;

 private:
  std::string chamar(int operacao, const std::string& msg);
  std::string ns_;
};

class TZAZiNFSeProviderISSMap : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderISSMap"; }
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r);

 protected:
  void Configuracao() override;
  void AposCarregarURL() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override;
  void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

 private:
  void TratarRetorno(TNFSeWebserviceResponse& r);
  std::string FpCodigoCidade, FpPath, FpMethod;
};

class TZAZiNFSeProviderSmart4 : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderSmart4"; }
  // The "INCONSISTENCIA" items of "NFSE" (else of the element) as errors.
  static void ProcessarMensagemErros(platform::dfe::XmlElement no, TNFSeWebserviceResponse& r);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

 private:
  // The answer's "Mensagem"; none adds X202 (an answer without it never counts as done).
  bool Mensagem(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d, platform::dfe::XmlElement& m);
  void GuardarNotas(TNFSeWebserviceResponse& r);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSMap(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSmart4(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
