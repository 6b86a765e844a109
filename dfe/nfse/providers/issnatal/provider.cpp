// ISS Natal: the escaped pair under "wsn", declared for the municipal service's address;
// the header carries versao "1" and versaoDados "2"; no SOAP action.
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

const TFamiliaSoap& FamiliaISSNatal() {
  using M = TMetodo;
  const auto F = TFormaCorpo::EscapadoPar;
  static const TFamiliaSoap f{
      "ISSNatal",
      false,
      "wsn",
      {
          {M::tmRecepcionar, "wsn:RecepcionarLoteRpsRequest", F, "", {"outputXML", "EnviarLoteRpsResposta"}},
          {M::tmConsultarLote, "wsn:ConsultarLoteRpsRequest", F, "", {"outputXML", "ConsultarLoteRpsResposta"}},
          {M::tmConsultarSituacao, "wsn:ConsultarSituacaoLoteRpsRequest", F, "", {"outputXML", "ConsultarSituacaoLoteRpsResposta"}},
          {M::tmConsultarNFSePorRps, "wsn:ConsultarNfsePorRpsRequest", F, "", {"outputXML", "ConsultarNfseRpsResposta"}},
          {M::tmConsultarNFSe, "wsn:ConsultarNfseRequest", F, "", {"outputXML", "ConsultarNfseResposta"}},
          {M::tmCancelarNFSe, "wsn:CancelarNfseRequest", F, "", {"outputXML", "CancelarNfseResposta"}},
      },
      {tratamento::DecodificarEntidades}};
  return f;
}

namespace {

class TZAZiNFSeProviderISSNatal : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderISSNatal(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaISSNatal()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigWebServices().VersaoDados = "2";
    ConfigWebServices().VersaoAtrib = "1";
    ConfigMsgDados().DadosCabecalho = GerarDadosCabecalho("");
    TConfigAssinar& a = ConfigAssinar();
    a.Rps = a.LoteRps = a.CancelarNFSe = true;
  }
  // The "wsn" prefix names the service's address of the environment in use.
  std::string ServicoNamespace() override {
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    const TWebserviceInfo& w = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
    return w.NameSpace.empty() ? w.Recepcionar : w.NameSpace;
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.NrOcorrBaseCalc = 1;
    w.DivAliq100 = true;
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSNatal(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSNatal>(c);
}

}  // namespace orvane::dfe::nfse
