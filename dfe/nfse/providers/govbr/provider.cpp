// GovBr: the escaped message in "tem:xmlEnvio"; each RPS and the cancellation signed;
// no client certificate.
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

// The table is a function-local static, built on the first call and then shared, so the returned
// reference stays valid for later callers. Sending and cancelling go to INFSEGeracao, the four
// queries to INFSEConsultas. Response names are spelled out because they don't follow the
// operation: ConsultarNfsePorRps answers with ConsultarNfseRpsResposta.
const TFamiliaSoap& FamiliaGovBr() {
  using M = TMetodo;
  const auto F = TFormaCorpo::EscapadoUnico;
  static const TFamiliaSoap f{
      "GovBr",
      false,
      "tem",
      {
          {M::tmRecepcionar, "tem:RecepcionarLoteRps", F, "{ns}/INFSEGeracao/RecepcionarLoteRps", {"outputXML", "EnviarLoteRpsResposta"}, "tem:xmlEnvio"},
          {M::tmConsultarLote, "tem:ConsultarLoteRps", F, "{ns}/INFSEConsultas/ConsultarLoteRps", {"outputXML", "ConsultarLoteRpsResposta"}, "tem:xmlEnvio"},
          {M::tmConsultarSituacao, "tem:ConsultarSituacaoLoteRps", F, "{ns}/INFSEConsultas/ConsultarSituacaoLoteRps",
           {"outputXML", "ConsultarSituacaoLoteRpsResposta"}, "tem:xmlEnvio"},
          {M::tmConsultarNFSePorRps, "tem:ConsultarNfsePorRps", F, "{ns}/INFSEConsultas/ConsultarNfsePorRps",
           {"outputXML", "ConsultarNfseRpsResposta"}, "tem:xmlEnvio"},
          {M::tmConsultarNFSe, "tem:ConsultarNfse", F, "{ns}/INFSEConsultas/ConsultarNfse", {"outputXML", "ConsultarNfseResposta"}, "tem:xmlEnvio"},
          {M::tmCancelarNFSe, "tem:CancelarNfse", F, "{ns}/INFSEGeracao/CancelarNfse", {"outputXML", "CancelarNfseResposta"}, "tem:xmlEnvio"},
      },
      {}};
  return f;
}

namespace {

class TZAZiNFSeProviderGovBr : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderGovBr(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaGovBr()) {}

 protected:
  // The base runs first so that these settings land on top of its own; run last, it could
  // overwrite them.
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().Identificador = "id";
    ConfigGeral().UseCertificateHTTP = false;
    // Signing flags not named here keep what the base configuration gave them.
    ConfigAssinar().Rps = ConfigAssinar().CancelarNFSe = true;
  }
  // The occurrences are set on the writer passed in, so they go with that writer and not with the
  // provider.
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.NrOcorrAliquota = 1;
    w.NrOcorrValorISSRetido_1 = -1;
    w.NrOcorrValorISSRetido_2 = 0;
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderGovBr(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderGovBr>(c); }

}  // namespace orvane::dfe::nfse
