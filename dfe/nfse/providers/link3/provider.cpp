// Link3 (ABRASF 2.00): the escaped message as the whole content of the vendor's
// "tns:<operation>" element, the operation's name as SOAP action, no header; the answer
// under "return" and "outputXML". The rate and the ISS value always written. The
// declaration keeps its Id: the RPS is signed, and its signature references the
// declaration by that Id.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoLink3 = "http://nfse.link3.com.br/";

class TNFSeW_Link3200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Link3200"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrValorIss, 1}, {&W::NrOcorrAliquota, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
  }
};

class TZAZiNFSeProviderLink3200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderLink3200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaLink3(), "TZAZiNFSeProviderLink3200") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Link3200>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoLink3; }
};

}  // namespace

const TFamiliaSoap& FamiliaLink3() {
  using M = TMetodo;
  auto o = [](M m, const char* operacao, const char* resposta) {
    return TOperacaoSoap{m, std::string("tns:").append(operacao), TFormaCorpo::Escapado, operacao,
                         {"return", "outputXML", resposta}};
  };
  static const TFamiliaSoap f{
      "Link3200",
      false,
      "tns",
      {o(M::tmRecepcionar, "recepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "recepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "gerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "consultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "consultarNfsePorFaixa", "ConsultarNfsePorFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "consultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "consultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "consultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "cancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "substituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderLink3200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderLink3200>(c);
}

}  // namespace orvane::dfe::nfse
