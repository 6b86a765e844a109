#pragma once
// Pronim on its own interface (the city's Params with "APIPropria:"): the national
// documents gzip-compressed and Base64-encoded in the JSON member "loteXmlGZipB64" (one
// array element a document), posted to "/EnviarSincrono" for the DPS and for the event
// requests, answered under "lote"; the NFS-e asked for by issuer, series and number
// ("/ConsultarDPS/"), by key ("/ConsultarNFSe/") and the events of a key
// ("/ConsultarEventos/"), all by GET.
#include <memory>
#include <string>
#include <vector>

#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeProviderPronimAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderPronimAPIPropria"; }

  // {"loteXmlGZipB64":[...]}: one string a document, each already packed.
  static std::string CorpoLote(const std::vector<std::string>& documentosB64);

 protected:
  void Configuracao() override;
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void PrepararConsultarEvento(TNFSeConsultarEventoResponse& r) override;
  void TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse& r) override;

 private:
  // A returned NFS-e read into the response and stored under its note; `propria` also
  // takes its Id into CodigoVerificacao (digits) and idNota (whole).
  void LerNFSeRetornada(TNFSeWebserviceResponse& r, const std::string& documento, bool propria);
  std::vector<std::string> lote_;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderPronimAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
