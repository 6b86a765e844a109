// SilTecnologia 1.00 (ABRASF 1): the message alone as CDATA in "xml" of lower-case
// "ns2:<operacao>" elements, no header, an empty SOAP action; the answer in "return" (the
// cancellation's is "return" itself). No client certificate; the batch signed without URI.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

namespace {
const char* const kServicoSilTecnologia100 = "http://nfse.abrasf.org.br";
}  // namespace

const TFamiliaSoap& FamiliaSilTecnologia100() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* resposta) {
    TOperacaoSoap x{m, std::string("ns2:") + op, TFormaCorpo::CdataUnico, "",
                    *resposta ? std::vector<std::string>{"return", resposta} : std::vector<std::string>{"return"}};
    x.campoDados = "xml";
    return x;
  };
  static const TFamiliaSoap f{
      "SilTecnologia",
      false,
      "ns2",
      {o(M::tmRecepcionar, "recepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmConsultarLote, "consultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarSituacao, "consultarSituacaoLoteRPS", "ConsultarSituacaoLoteRpsResposta"),
       o(M::tmConsultarNFSePorRps, "consultarNFSePorRPS", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSe, "consultarNfse", "ConsultarNfseResposta"),
       o(M::tmCancelarNFSe, "cancelarNfse", "")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao}};
  return f;
}

namespace {

class TZAZiNFSeProviderSilTecnologia : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderSilTecnologia(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaSilTecnologia100()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().UseCertificateHTTP = false;
    ConfigAssinar().LoteRps = true;
    ConfigAssinar().IncluirURI = false;
  }
  std::string ServicoNamespace() override { return kServicoSilTecnologia100; }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSilTecnologia(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSilTecnologia>(c);
}

}  // namespace orvane::dfe::nfse
