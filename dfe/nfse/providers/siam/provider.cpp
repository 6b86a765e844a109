// Siam (ABRASF 2.00 in Siam's own message namespace): the synchronous batch, the batch
// query and the cancellation of the INfse interface; the escaped message alone in
// "tem:param" of the operation element, no header; the actions below the service's
// "/INfse"; the answer under "return" and "outputXML".
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kBaseSiam = "http://siam.com.br";
const char* const kServicoSiam = "http://siam.com.br/";
const char* const kSchemaSiam = "http://siam.com.br/siam/nfse.xsd";

class TZAZiNFSeProviderSiam200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderSiam200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSiam(), "TZAZiNFSeProviderSiam200") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.UseCertificateHTTP = false;
    TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
    s.EnviarLoteAssincrono = s.EnviarUnitario = s.ConsultarRps = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado =
        s.ConsultarServicoTomado = s.SubstituirNfse = false;
  }
  // Every message in Siam's schema namespace, whatever the table gives.
  void AposCarregarURL() override {
    TZAZiNFSeProviderFamiliaV2::AposCarregarURL();
    TConfigMsgDados& m = ConfigMsgDados();
    MensagensNoNamespace(m, kSchemaSiam);
  }
  std::string ServicoNamespace() override { return kServicoSiam; }
};

}  // namespace

const TFamiliaSoap& FamiliaSiam() {
  using M = TMetodo;
  auto o = [](M m, const char* documento, const char* resposta) {
    TOperacaoSoap op{m, std::string("tem:") + documento, TFormaCorpo::EscapadoUnico,
                     std::string(kBaseSiam) + "/INfse/" + documento, {"return", "outputXML", resposta}};
    op.campoDados = "tem:param";
    return op;
  };
  static const TFamiliaSoap f{
      "Siam200",
      false,
      "tem",
      {o(M::tmRecepcionarSincrono, "EnviarLoteRpsSincronoEnvio", "EnviarLoteRpsSincronoResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta"),
       o(M::tmCancelarNFSe, "CancelarNfseEnvio", "CancelarNfseResposta")},
      {tratamento::CorpoSoap}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSiam200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSiam200>(c);
}

}  // namespace orvane::dfe::nfse
