#pragma once
// Simple over SOAP 1.1 without a client certificate: document-style operations
// ("tem:" on the operation element) carrying the municipal registration, login and
// password; the synchronous batch "tNota", the queries by RPS, by number and by period
// ("ListarNotas"), the cancellation. Answers are "Nota" (or "CancelamentoNota") items
// whose "sRetorno" is "Atualizado OK" or "Nota Cancelada" when done. The namespace of
// "tem" is the city table's NameSpace, else "http://tempuri.org/".
//
// Answer chain (TratarXmlRetornado, in order): the SOAP body (ExtrairCorpoSoap), the
// blanks between tags squeezed (tratamento::ApertarTags), line breaks and "<br>"
// cleaned (tratamento::Limpar), the namespace prefixes removed
// (tratamento::RemoverPrefixos).
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceSimple : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceSimple(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string ns);
  std::string RecepcionarSincrono(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorFaixa(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;
  std::string GetDadosUsuario() const;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;

 private:
  std::string chamar(const std::string& operacao, const std::string& msg, bool usuarioDepois);
  std::string ns_;
};

class TZAZiNFSeProviderSimple : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderSimple"; }
  std::string TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const override;
  TTipoTributacaoRPS StrToTipoTributacaoRPS(bool& ok, std::string_view s) const override;
  static void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

 private:
  void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r);
  // The answer's "Nota" items stored as NFS-e (X203 when none).
  void GuardarNotas(TNFSeWebserviceResponse& r);
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSimple(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
