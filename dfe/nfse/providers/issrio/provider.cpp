// ISS Rio: the operations of ISS Recife on its own service namespace; the cancellation
// signed.
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

namespace {

class TZAZiNFSeProviderISSRio : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderISSRio(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaISSRio()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().QuebradeLinha = "\r\n";
    ConfigGeral().ServicosDisponibilizados.EnviarUnitario = true;
    ConfigAssinar().CancelarNFSe = true;
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.DivAliq100 = true;
    w.FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSRio(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderISSRio>(c); }

}  // namespace orvane::dfe::nfse
