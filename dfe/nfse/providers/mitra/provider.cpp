// Mitra (ABRASF 2.00 in the vendor's "rps_importacao_manual.xsd"): unsigned messages in
// the vendor's namespace, header and message escaped in "nfseCabecMsg" and
// "nfseDadosMsg" of an "ns2:" request element bound to that same namespace; no SOAP
// action; the answer under "return" and "outputXML"; no client certificate.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kNsMitra = "https://www.mitra.com.br/cruzeiro/nfse/xsd/rps_importacao_manual.xsd";

class TZAZiNFSeProviderMitra200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderMitra200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaMitra(), "TZAZiNFSeProviderMitra200") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().UseCertificateHTTP = false;
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNsMitra);
    TConfigSchemas& e = ConfigSchemas();
    SchemaUnico(e, "rps_importacao_manual.xsd");
  }
  // Every message in the vendor's namespace, whatever the table gives.
  void AposCarregarURL() override {
    TZAZiNFSeProviderFamiliaV2::AposCarregarURL();
    TConfigMsgDados& m = ConfigMsgDados();
    MensagensNoNamespace(m, kNsMitra);
  }
  std::string ServicoNamespace() override { return kNsMitra; }
};

}  // namespace

const TFamiliaSoap& FamiliaMitra() {
  using M = TMetodo;
  auto o = [](M m, const char* elemento, const char* resposta) {
    return TOperacaoSoap{m, std::string("ns2:") + elemento, TFormaCorpo::EscapadoPar, "",
                         {"return", "outputXML", resposta}};
  };
  static const TFamiliaSoap f{
      "Mitra200",
      false,
      "ns2",
      {o(M::tmRecepcionar, "RecepcionarLoteRpsRequest", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincronoRequest", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfseRequest", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRpsRequest", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixaRequest", "ConsultarNfsePorFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRpsRequest", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestadoRequest", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomadoRequest", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfseRequest", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfseRequest", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderMitra200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderMitra200>(c);
}

}  // namespace orvane::dfe::nfse
