// Horus: the escaped message in "xml" of a "ser" element; the service address names the
// city's alias ("teste" in homologation) as the first label of the provider's domain.
#include "core/text.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

const TFamiliaSoap& FamiliaHorus() {
  using M = TMetodo;
  const auto F = TFormaCorpo::EscapadoUnico;
  static const TFamiliaSoap f{
      "Horus",
      false,
      "ser",
      {
          {M::tmRecepcionar, "ser:EnviarLoteRpsEnvio", F, "{ns}#EnviarLoteRpsEnvio", {"return", "EnviarLoteRpsResposta"}, "xml"},
          {M::tmConsultarLote, "ser:ConsultarLoteRpsEnvio", F, "{ns}#ConsultarLoteRpsEnvio", {"return", "ConsultarLoteRpsResposta"}, "xml"},
          {M::tmConsultarSituacao, "ser:ConsultarSituacaoLoteRpsEnvio", F, "{ns}#ConsultarSituacaoLoteRpsEnvio",
           {"return", "ConsultarSituacaoLoteRpsResposta"}, "xml"},
          {M::tmConsultarNFSePorRps, "ser:ConsultarNfseRpsEnvio", F, "{ns}#ConsultarNfseRpsEnvio", {"return", "ConsultarNfseRpsResposta"}, "xml"},
          {M::tmConsultarNFSe, "ser:ConsultarNfseEnvio", F, "{ns}#ConsultarNfseEnvio", {"return", "ConsultarNfseResposta"}, "xml"},
          {M::tmCancelarNFSe, "ser:CancelarNfseEnvio", F, "{ns}#CancelarNfseEnvio", {"return", "CancelarNfseResposta"}, "xml"},
      },
      {tratamento::DecodificarEntidades, tratamento::ApertarTags}};
  return f;
}

namespace {

class TZAZiNFSeProviderHorus : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderHorus(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaHorus()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigWebServices().VersaoDados = "1.00";
    ConfigWebServices().VersaoAtrib = "1.00";
    ConfigWebServices().AtribVerLote = "versao";
    SetXmlNameSpace(kNamespaceAbrasfCurto);
  }
  // The provider's domain is the city table's NameSpace. The address names the service
  // in the "ser" namespace and the SOAP action as its description publishes it, with
  // "http://"; it is no address anything is sent to (the service's URL is the city table's).
  std::string ServicoNamespace() override {
    const bool homologacao = ConfigGeral().Ambiente != TZAZiTipoAmbiente::taProducao;
    const std::string alias = homologacao ? std::string("teste") : ConfigGeral().Params.ValorParametro("AliasCidade");
    return "http://" + alias + "." + TZAZiNFSeProviderFamiliaV1::ServicoNamespace() + "/service?wsdl";
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderHorus(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderHorus>(c); }

}  // namespace orvane::dfe::nfse
