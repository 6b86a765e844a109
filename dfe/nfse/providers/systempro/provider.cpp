// SystemPro (ABRASF 2.01): the synchronous batch, the unit send and the substitution with
// header and message as CDATA, the range query and the cancellation escaped, all in
// "ns2" request elements without a SOAP action; the answer escaped in "return". The
// Rps group inside the declaration only for the cities that ask for it.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

class TNFSeW_SystemPro201 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_SystemPro201"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    // Zero taxes are written all the same.
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrValorPis, 1},  {&W::NrOcorrValorCofins, 1},
                                            {&W::NrOcorrValorInss, 1}, {&W::NrOcorrValorIr, 1},
                                            {&W::NrOcorrValorCsll, 1}, {&W::NrOcorrValorIss, 1},
                                            {&W::NrOcorrAliquota, 1},  {&W::NrOcorrValorTTS, 0},
                                            {&W::NrOcorrQuantDiarias, 0}};
    AplicarOcorrencias(*this, k, std::size(k));
    GerarTagRps = provider_.ConfigGeral().Params.TemParametro("GerarGrupoRps");
  }
};

class TZAZiNFSeProviderSystemPro201 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderSystemPro201(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSystemPro(), "TZAZiNFSeProviderSystemPro201") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    using S = TServicosDispobilizados;
    static const TServicoOferecido fora[] = {&S::EnviarLoteAssincrono, &S::ConsultarLote, &S::ConsultarRps,
                                             &S::ConsultarServicoPrestado, &S::ConsultarServicoTomado};
    DesligarServicos(g.ServicosDisponibilizados, fora, std::size(fora));
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe, &A::RpsSubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.01";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_SystemPro201>(*this, nfse);
  }
};

}  // namespace

const TFamiliaSoap& FamiliaSystemPro() {
  using M = TMetodo;
  auto o = [](M m, const char* elemento, TFormaCorpo forma, const char* resposta) {
    return TOperacaoSoap{m, std::string("ns2:") + elemento, forma, "", {"return", resposta}};
  };
  // The accented entities decoded here; the XML ones once, where "return" is read.
  static const TFamiliaSoap f{
      "SystemPro201",
      false,
      "ns2",
      {o(M::tmRecepcionarSincrono, "EnviarLoteRpsSincrono", TFormaCorpo::CdataPar, "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", TFormaCorpo::CdataPar, "GerarNfseResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", TFormaCorpo::EscapadoPar, "ConsultarNfseFaixaResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", TFormaCorpo::EscapadoPar, "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", TFormaCorpo::CdataPar, "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::Limpar, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSystemPro201(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSystemPro201>(c);
}

}  // namespace orvane::dfe::nfse
