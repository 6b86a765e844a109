// MetropolisWeb: the escaped pair one level down, inside an element named after the
// operation with "Request"; the "end" prefix for the endpoint namespace; no SOAP action.
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

const TFamiliaSoap& FamiliaMetropolisWeb() {
  using M = TMetodo;
  static const TFamiliaSoap f = [] {
    auto o = [](M m, const std::string& nome, const char* resposta) {
      TOperacaoSoap x{m, "end:" + nome, TFormaCorpo::EscapadoPar, "", {nome + "Response", "outputXML", resposta}};
      x.campoInterno = nome + "Request";
      return x;
    };
    return TFamiliaSoap{"MetropolisWeb",
                        false,
                        "end",
                        {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
                         o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
                         o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResposta"),
                         o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
                         o(M::tmConsultarNFSe, "ConsultarNfse", "ConsultarNfseResposta"),
                         o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta")},
                        {tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao}};
  }();
  return f;
}

namespace {

class TZAZiNFSeProviderMetropolisWeb : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderMetropolisWeb(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaMetropolisWeb()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().QuebradeLinha = "&#xd;";
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().Identificador = "id";
    TConfigAssinar& a = ConfigAssinar();
    a.Rps = a.LoteRps = a.CancelarNFSe = true;
  }
  // A rate below 1 is a fraction and becomes a percentage first; then, without the
  // city's "NaoDividir100", it is written divided by 100 (5 and 0.05 both as 0.05).
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.NrOcorrAliquota = 1;
    w.DivAliq100 = !ConfigGeral().Params.TemParametro("NaoDividir100");
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderMetropolisWeb(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderMetropolisWeb>(c);
}

}  // namespace orvane::dfe::nfse
