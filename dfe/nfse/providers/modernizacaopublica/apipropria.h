#pragma once
// ModernizacaoPublica on its own interface (the city's Params with "APIPropria:"): the
// signed DPS and the signed event request posted as plain XML with basic
// authentication; a JSON answer carrying the issued NFS-e as plain XML in "xml". The
// national queries keep the national steps and paths.
#include <memory>

#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceModernizacaoPublicaAPIPropria : public TZAZiNFSeXWebservicePadraoNacional {
 public:
  using TZAZiNFSeXWebservicePadraoNacional::TZAZiNFSeXWebservicePadraoNacional;

  // The answer as the reading takes it: a PDF unchanged; {"sucesso":"false", ...} and
  // any text that is not JSON become the national answer with one error E9999 (the
  // service's "mensagem", or the text); other JSON unchanged. Texts stay UTF-8.
  static std::string NormalizarResposta(const std::string& resposta);

 protected:
  // "Authorization: Basic " + Base64 of the issuer's web-service user ":" password, in
  // their single-byte (Windows-1252) form.
  void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) override;
  std::string TratarXmlRetornado(const std::string& resposta) override;
};

class TZAZiNFSeProviderModernizacaoPublicaAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderModernizacaoPublicaAPIPropria"; }

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderModernizacaoPublicaAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
