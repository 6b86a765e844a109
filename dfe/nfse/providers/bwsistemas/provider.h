#pragma once
// BWSistemas (ABRASF 2.00): one RPS at a time over SOAP 1.1, the messages themselves as
// the body; the company's web-service user and password go as "Credenciais" into each
// message; the special tax regimes are coded "0" to "6".
#include <memory>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/abrasf/webservice_v2.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceBWSistemas200 : public TZAZiNFSeXWebserviceABRASFv2 {
 public:
  TZAZiNFSeXWebserviceBWSistemas200(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string credenciais);

 protected:
  std::string Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho, const std::string& mensagem) override;
  std::string TratarXmlRetornado(const std::string& resposta) override;

 private:
  std::string credenciais_;
};

class TZAZiNFSeProviderBWSistemas200 : public TZAZiNFSeProviderABRASFv2 {
 public:
  using TZAZiNFSeProviderABRASFv2::TZAZiNFSeProviderABRASFv2;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderBWSistemas200"; }

  std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override;
  TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const override;
  // The credentials element of the company's user and password, written escaped.
  std::string Credenciais() const;

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  void GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p) override;
  // Without user or password nothing is sent (X119, X120).
  void ConcluirMensagem(TNFSeWebserviceResponse& r, TMetodo metodo) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderBWSistemas200(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
