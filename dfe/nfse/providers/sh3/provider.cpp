// SH3 (ABRASF 2.00): header and message escaped in "nfseCabecMsg" and "nfseDadosMsg" of
// the "nfse" request elements; the answer's outer element named by the city table's
// "ResponseTag", taken afresh at every call.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoSH3 = "http://nfse.abrasf.org.br";

class TNFSeW_SH3200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_SH3200"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrValorIss, 1}, {&W::NrOcorrAliquota, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
  }
};

class TZAZiNFSeProviderSH3200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderSH3200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSH3(), "TZAZiNFSeProviderSH3200") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().QuebradeLinha = "&lt;br&gt";
    static const TChaveAssinatura k[] = {&TConfigAssinar::LoteRps};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_SH3200>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoSH3; }
};

}  // namespace

const TFamiliaSoap& FamiliaSH3() {
  using M = TMetodo;
  auto o = [](M m, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + acao + "Request", TFormaCorpo::EscapadoPar,
                         std::string(kServicoSH3) + "/" + acao, {"{ResponseTag}", resposta}};
  };
  static const TFamiliaSoap f{
      "SH3200",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::ApertarTags, tratamento::RemoverCdata, tratamento::RemoverDeclaracoes,
       tratamento::Limpar}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSH3200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSH3200>(c);
}

}  // namespace orvane::dfe::nfse
