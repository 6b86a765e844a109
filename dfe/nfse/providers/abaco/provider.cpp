// Abaco 2.04: the escaped pair in "e:Nfsecabecmsg" and "e:Nfsedadosmsg" of the
// "e:A24_<Op>.Execute" elements, actions the service's namespace + "action/AA24_<OP>.Execute",
// the answer in "Outputxml"; batches only asynchronous; versions "201001" and "2.04".
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

class TNFSeW_Abaco204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Abaco204"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrCodigoPaisTomador = -1;
    TagTomador = "TomadorServico";
  }
};

class TZAZiNFSeProviderAbaco204 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderAbaco204(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaAbaco204(), "TZAZiNFSeProviderAbaco204") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    using S = TServicosDispobilizados;
    static const TServicoOferecido fora[] = {&S::EnviarLoteSincrono, &S::EnviarUnitario};
    DesligarServicos(g.ServicosDisponibilizados, fora, std::size(fora));
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::CancelarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = "2.04";
    w.VersaoAtrib = "201001";
    ConfigMsgDados().GerarPrestadorLoteRps = true;
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Abaco204>(*this, nfse);
  }
};

}  // namespace

const TFamiliaSoap& FamiliaAbaco204() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* acao, const char* resposta) {
    TOperacaoSoap x{m, std::string("e:A24_") + op + ".Execute", TFormaCorpo::EscapadoPar,
                    std::string("{ns}action/AA24_") + acao + ".Execute", {"Outputxml", resposta}};
    x.campoCabecalho = "e:Nfsecabecmsg";
    x.campoDados = "e:Nfsedadosmsg";
    return x;
  };
  static const TFamiliaSoap f{
      "Abaco204",
      false,
      "e",
      {o(M::tmRecepcionar, "RecepcionarLoteRPS", "RECEPCIONARLOTERPS", "EnviarLoteRpsResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "CONSULTARLOTERPS", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "CONSULTARNFSEPORRPS", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "CONSULTARNFSEPORFAIXA", "ConsultarNfsePorFaixaResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "CONSULTARNFSESERVICOPRESTADO",
         "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "CONSULTARNFSESERVICOTOMADO",
         "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CANCELARNFSE", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SUBSTITUIRNFSE", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::Limpar, tratamento::DecodificarEntidades, tratamento::ApertarTags}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderAbaco204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderAbaco204>(c);
}

}  // namespace orvane::dfe::nfse
