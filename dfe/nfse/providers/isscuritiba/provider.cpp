// ISS Curitiba: SOAP 1.2, the signed message as markup inside the operation element,
// whose default namespace is the service's; its own layout namespace for every message.
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

const TFamiliaSoap& FamiliaISSCuritiba() {
  using M = TMetodo;
  const auto F = TFormaCorpo::Bruto;
  static const TFamiliaSoap f{
      "ISSCuritiba",
      true,
      "",
      {
          {M::tmRecepcionar, "RecepcionarLoteRps", F, "{ns}RecepcionarLoteRps", {"RecepcionarLoteRpsResult"}},
          {M::tmConsultarLote, "ConsultarLoteRps", F, "{ns}ConsultarLoteRps", {"ConsultarLoteRpsResult"}},
          {M::tmConsultarSituacao, "ConsultarSituacaoLoteRps", F, "{ns}ConsultarSituacaoLoteRps", {"ConsultarSituacaoLoteRpsResult"}},
          {M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", F, "{ns}ConsultarNfsePorRps", {"ConsultarNfsePorRpsResult"}},
          {M::tmConsultarNFSe, "ConsultarNfse", F, "{ns}ConsultarNfse", {"ConsultarNfseResult"}},
          {M::tmCancelarNFSe, "CancelarNfse", F, "{ns}CancelarNfse", {"CancelarNfseResult"}},
      },
      {}};
  return f;
}

namespace {

class TZAZiNFSeProviderISSCuritiba : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderISSCuritiba(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaISSCuritiba()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().Identificador = "id";
    ConfigAssinar().LoteRps = true;
  }
  // The layout namespace holds the municipality's host: the city table's XMLNameSpace
  // of the environment, set on every message before each service is prepared.
  void ajustarNamespace() {
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    const std::string& ns = (producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).XMLNameSpace;
    if (!ns.empty()) SetXmlNameSpace(ns);
  }
  void PrepararEmitir(TNFSeEmiteResponse& r) override {
    ajustarNamespace();
    TZAZiNFSeProviderFamiliaV1::PrepararEmitir(r);
  }
  void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override {
    ajustarNamespace();
    TZAZiNFSeProviderFamiliaV1::PrepararConsultaSituacao(r);
  }
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override {
    ajustarNamespace();
    TZAZiNFSeProviderFamiliaV1::PrepararConsultaLoteRps(r);
  }
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    ajustarNamespace();
    TZAZiNFSeProviderFamiliaV1::PrepararConsultaNFSeporRps(r);
  }
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    ajustarNamespace();
    TZAZiNFSeProviderFamiliaV1::PrepararConsultaNFSe(r);
  }
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    ajustarNamespace();
    TZAZiNFSeProviderFamiliaV1::PrepararCancelaNFSe(r);
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    w.DivAliq100 = true;
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSCuritiba(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSCuritiba>(c);
}

}  // namespace orvane::dfe::nfse
