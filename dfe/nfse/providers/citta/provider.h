#pragma once
// Citta (ABRASF 2.03): the ABRASF messages themselves as the SOAP 1.1 body, their root
// renamed to the service's own name under the "nfse" prefix and without the layout's
// default namespace.
//
// Citta on its own interface (the city's Params with "APIPropria:"): the national
// NFS-e document itself, signed, gzip and Base64 in the JSON member "LoteXmlGZipB64",
// events as a signed national "evento" holding the request, answers under "Lote".
// Besides the emission it offers only the query by DPS id ("/" + the id after the
// service address) and the events ("/eventos"); the other national services are
// refused before anything is built.
#include <memory>
#include <vector>

#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/abrasf/webservice_v2.h"
#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceCitta203 : public TZAZiNFSeXWebserviceABRASFv2 {
 public:
  using TZAZiNFSeXWebserviceABRASFv2::TZAZiNFSeXWebserviceABRASFv2;

 protected:
  std::string Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho, const std::string& mensagem) override;
};

class TZAZiNFSeProviderCitta203 : public TZAZiNFSeProviderABRASFv2 {
 public:
  using TZAZiNFSeProviderABRASFv2::TZAZiNFSeProviderABRASFv2;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderCitta203"; }

  // "1" withheld, "0" normal, "2" substitution, "" none; any other code is not taken
  // for a withholding (ok false, none).
  TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok, std::string_view s) const override;

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  // After the check against the schema: the default namespace dropped and the root
  // (only the root) renamed for the service.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderCitta203(TZAZiNFSeX& c);

class TZAZiNFSeProviderCittaAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderCittaAPIPropria"; }

  // The body of a post: {"LoteXmlGZipB64":[...]} with one string per document.
  static std::string CorpoLote(const std::vector<std::string>& documentosB64);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  // Not offered by the interface: X001 before anything is built.
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararConsultarEvento(TNFSeConsultarEventoResponse& r) override;
  void PrepararConsultarDFe(TNFSeConsultarDFeResponse& r) override;
  void PrepararConsultarParam(TNFSeConsultarParamResponse& r) override;
  void PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) override;

 private:
  std::vector<std::string> lote_;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderCittaAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
