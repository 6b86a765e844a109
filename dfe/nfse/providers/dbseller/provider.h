#pragma once
// DBSeller on the ABRASF 2.04 layout: SOAP 1.1 operations under the prefix "e" of the
// city's namespace, the message escaped inside "xml", no header and no SOAP action; the
// RPS carries its deduction documents with DBSeller's type codes.
#include <memory>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/abrasf/webservice_v2.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceDBSeller204 : public TZAZiNFSeXWebserviceABRASFv2 {
 public:
  TZAZiNFSeXWebserviceDBSeller204(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string nameSpace);

 protected:
  std::string Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho, const std::string& mensagem) override;
  std::string TratarXmlRetornado(const std::string& resposta) override;

 private:
  std::string nameSpace_;
};

class TZAZiNFSeProviderDBSeller204 : public TZAZiNFSeProviderABRASFv2 {
 public:
  using TZAZiNFSeProviderABRASFv2::TZAZiNFSeProviderABRASFv2;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderDBSeller204"; }

  // "1" materials ... "8" health plan, "99" other deductions; none for the partner
  // professional.
  std::string tpDedRedToStr(TtpDedRed t) const override;
  TtpDedRed StrTotpDedRed(bool& ok, std::string_view s) const override;

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  void GerarMsgDadosConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override;
  // The layout's message lists, else the service's own "ErroWebServiceResposta".
  void ProcessarMensagemErros(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                              const std::string& mensagem) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderDBSeller204(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
