#pragma once
// The Infisc family's own layout, versions 1.00 and 1.01: the "NFS-e" documents sent in
// an "envioLote" (signed in 1.01), the batch status with its NFS-e, the NFS-e by key and
// by number range or period, and the cancellation by key, each the message plain inside
// its SOAP 1.1 operation. Whether the messages of an answer are errors or alerts follows
// the situation that answer gives.
#include <memory>
#include <string>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceInfisc : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceInfisc(TZAZiNFSeX& owner, TMetodo metodo, std::string url);

  std::string Recepcionar(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarLote(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorChave(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorFaixa(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

 private:
  std::string chamar(const char* operacao, const char* resposta, const std::string& msg);
};

class TZAZiNFSeProviderInfisc : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderInfisc"; }

  static const char* const kNamespaceServico;

  std::string SimNaoToStr(TnfseSimNao t) const override;
  TnfseSimNao StrToSimNao(bool& ok, std::string_view s) const override;
  // The reference key ("refNF") of the batch's first NFS-e.
  std::string ChaveDaNFSeEnviada(const std::string& envio) const override;

  // The "mot" of "motivos" (or of the element): alerts when the situation is "100",
  // errors otherwise; empty codes.
  static void ProcessarMensagemErros(platform::dfe::XmlElement no, TNFSeWebserviceResponse& r,
                                     const std::string& situacao);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;

  std::string GerarRps(TNotaFiscal& nota) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  void AssinarEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;

  bool Versao101() const;
  std::string Abertura(const char* elemento) const;
  bool LerResposta(TNFSeWebserviceResponse& r, platform::dfe::XmlDocument& d);
  void AssinarInfisc(TNFSeWebserviceResponse& r, bool ligado, const char* elemento);

  // The situation of the last NFS-e the batch status read.
  std::string FpSituacao;
};

class TZAZiNFSeProviderInfisc101 : public TZAZiNFSeProviderInfisc {
 public:
  using TZAZiNFSeProviderInfisc::TZAZiNFSeProviderInfisc;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderInfisc101"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderInfisc(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderInfisc101(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
