// Lexsom: the message as markup inside "xml" of an operation element whose default
// namespace is the service's; the action is that namespace followed by the operation.
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

// Maps six provider methods to the service's operations and builds the provider that runs on that
// table. criarProviderLexsom makes the provider, whose constructor hands this table to the family
// base; the two overrides then adjust the general and signing settings and the writer. The table
// is built on the first call and lives until the program ends, so the returned reference stays
// valid.
const TFamiliaSoap& FamiliaLexsom() {
  using M = TMetodo;
  const auto F = TFormaCorpo::UnicoBruto;
  auto o = [&](M m, const char* el, const char* resposta) {
    // The answer path starts with the element's name plus "Result": "RecebeLoteRPS" gives
    // "RecebeLoteRPSResult", then "EnviarLoteRpsResposta".
    return TOperacaoSoap{m, el, F, "{ns}{op}", {std::string(el) + "Result", resposta}, "xml", "", true};
  };
  static const TFamiliaSoap f{"Lexsom",
                              false,
                              "",
                              {o(M::tmRecepcionar, "RecebeLoteRPS", "EnviarLoteRpsResposta"),
                               o(M::tmConsultarLote, "ConsultarLoteRPS", "ConsultarLoteRpsResposta"),
                               o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRPS", "ConsultarSituacaoLoteRpsResposta"),
                               o(M::tmConsultarNFSePorRps, "ConsultarNFSEPorRPS", "ConsultarNfseRpsResposta"),
                               o(M::tmConsultarNFSe, "ConsultaNFSE", "ConsultarNfseResposta"),
                               o(M::tmCancelarNFSe, "CancelamentoNFSE", "CancelarNfseResposta")},
                              {}};
  return f;
}

namespace {

class TZAZiNFSeProviderLexsom : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderLexsom(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaLexsom()) {}

 protected:
  void Configuracao() override {
    // The base runs first, so the values assigned below are the ones that remain.
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().Identificador = "id";
    // One chained assignment turns on both signatures, the batch's and the cancellation's.
    ConfigAssinar().LoteRps = ConfigAssinar().CancelarNFSe = true;
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderLexsom(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderLexsom>(c); }

}  // namespace orvane::dfe::nfse
