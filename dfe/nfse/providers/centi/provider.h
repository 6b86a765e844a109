#pragma once
// Centi (ABRASF 2.02 messages over REST): each signed ABRASF message goes as the text of
// a JSON object {"xml", "usuario", "senha"} with the company's web-service user and
// password; the answers are ABRASF 2 XML. One RPS at a time, the query by RPS and the
// cancellation.
#include <memory>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/provider/webservice.h"

namespace orvane::dfe::nfse {

// The address of the service's contract, which names the actions of the hooks.
inline constexpr const char* kContratoCenti = "http://tempuri.org";

class TZAZiNFSeXWebserviceCenti202 : public TZAZiNFSeXWebserviceRest2 {
 public:
  TZAZiNFSeXWebserviceCenti202(TZAZiNFSeX& owner, TMetodo metodo, std::string url, bool homologacao);

  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSePorRps(const std::string& cabecalho, const std::string& msg) override;
  std::string Cancelar(const std::string& cabecalho, const std::string& msg) override;

 private:
  std::string sufixo_;
};

class TZAZiNFSeProviderCenti202 : public TZAZiNFSeProviderABRASFv2 {
 public:
  using TZAZiNFSeProviderABRASFv2::TZAZiNFSeProviderABRASFv2;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderCenti202"; }

  std::string SituacaoTributariaToStr(TnfseSituacaoTributaria t) const override;
  TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok, std::string_view s) const override;
  TnfseSimNao StrToSimNao(bool& ok, std::string_view s) const override;
  std::string SituacaoTributariaDescricao(TnfseSituacaoTributaria t) const override;

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  // The service's own reader (ler_xml.h).
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  // Written and signed with exclusive canonical XML.
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) override;
  // The cancelled NFS-e comes back with status "3"; any other, or none, is X204/X203.
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderCenti202(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
