#pragma once
// ISSDSF and ISSCampinas on ABRASF 2.03: the ABRASF 2 messages over SOAP 1.1 with an
// empty action, the message bare inside the operation's element. ISSDSF's requests
// declare no namespace on their outer element; ISSCampinas empties every namespace and
// writes its rates with two places. Both write the service's description and
// municipality after its NBS code.
#include <memory>
#include <string>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/abrasf/webservice_v2.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceISSDSF203 : public TZAZiNFSeXWebserviceABRASFv2 {
 public:
  using TZAZiNFSeXWebserviceABRASFv2::TZAZiNFSeXWebserviceABRASFv2;
  // The answer element out of a SOAP body: the element itself, or the document held as
  // text by an element, parsed once.
  static std::string ElementoDaResposta(const std::string& corpo, const std::string& elemento);
  // ISSDSF's answers may carry a bare "&" in a text: written as "&amp;" before the body
  // is read, every entity left as it is; NULs, vertical tabs and form feeds are dropped.
  bool EscaparEComercial = false;

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override;
  std::string Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho, const std::string& mensagem) override;
};

class TZAZiNFSeProviderISSDSF203 : public TZAZiNFSeProviderABRASFv2 {
 public:
  using TZAZiNFSeProviderABRASFv2::TZAZiNFSeProviderABRASFv2;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderISSDSF203"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  void GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p) override;
  void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r, TNFSeParamsResponse& p) override;
  void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r, TNFSeParamsResponse& p) override;
  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) override;
  void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& r, TNFSeParamsResponse& p) override;
  void GerarMsgDadosConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override;
  void GerarMsgDadosConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override;
  void GerarMsgDadosConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override;
};

class TZAZiNFSeProviderISSCampinas203 : public TZAZiNFSeProviderABRASFv2 {
 public:
  using TZAZiNFSeProviderABRASFv2::TZAZiNFSeProviderABRASFv2;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderISSCampinas203"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSDSF203(TZAZiNFSeX& componente);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSCampinas203(TZAZiNFSeX& componente);

}  // namespace orvane::dfe::nfse
