// Sistemas4R (ABRASF 2): the escaped message alone in "Entrada" of the "<Op>.Execute"
// element, which declares the service's own namespace ("Abrasf2", the batch query's
// "AbrasfNFSe"); no header. Homologation has its own elements and actions, led by "h".
// The answer under "Resposta"; issue date and competence as date-times and the Id on
// "Rps", which is what is signed. Only the synchronous batch, the batch query, the query
// by RPS and the cancellation are offered.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

class TNFSeW_Sistemas4R200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Sistemas4R200"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoEmissao = FormatoCompetencia = K::tcDatHor;
    GerarIDDeclaracao = false;
    GerarIDRps = true;
  }
};

class TZAZiNFSeProvider4R200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProvider4R200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSistemas4R(), "TZAZiNFSeProvider4R200") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.QuebradeLinha = "&lt;br&gt;";
    g.ConsultaNFSe = false;
    using S = TServicosDispobilizados;
    static const TServicoOferecido fora[] = {&S::EnviarLoteAssincrono,     &S::EnviarUnitario,
                                             &S::ConsultarFaixaNfse,       &S::ConsultarServicoPrestado,
                                             &S::ConsultarServicoTomado,   &S::SubstituirNfse};
    DesligarServicos(g.ServicosDisponibilizados, fora, std::size(fora));
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    ConfigMsgDados().XmlRps.InfElemento = ConfigMsgDados().XmlRps.DocElemento = "Rps";
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Sistemas4R200>(*this, nfse);
  }
  // The operations of the environment in use.
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
    return CriarTransporteFamilia(owner_, metodo, EnderecoDoServico(metodo),
                                  Producao() ? FamiliaSistemas4RProducao() : FamiliaSistemas4R(), {}, {});
  }
};

// The four operations: element, namespace, action and answer element, the homologation
// forms led by "h" / "AH".
const TFamiliaSoap& familia4R(bool producao) {
  using M = TMetodo;
  auto o = [](bool producao, M m, const char* elemento, const char* ns, const char* acao, const char* acaoH,
                      const char* resposta) {
    TOperacaoSoap op{m, producao ? std::string(elemento) : std::string("h") + elemento, TFormaCorpo::EscapadoUnico,
                     producao ? acao : acaoH, {"Resposta", resposta}, "Entrada"};
    op.nsOperacao = ns;
    return op;
  };
  auto f = [&o](bool producao) {
    return TFamiliaSoap{
        "Sistemas4R200",
        false,
        "",
        {o(producao, M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono.Execute", "Abrasf2",
           "Abrasf2action/ARECEPCIONARLOTERPSSINCRONO.Execute", "Abrasf2action/AHRECEPCIONARLOTERPSSINCRONO.Execute",
           "EnviarLoteRpsSincronoResposta"),
         o(producao, M::tmConsultarLote, "ConsultarLoteRps.Execute", "AbrasfNFSe", "AbrasfNFSeactionACONSULTARLOTERPS.Execute",
           "AbrasfNFSeactionAHCONSULTARLOTERPS.Execute", "ConsultarLoteRpsResposta"),
         o(producao, M::tmConsultarNFSePorRps, "ConsultarNfsePorRps.Execute", "Abrasf2",
           "Abrasf2action/ACONSULTARNFSEPORRPS.Execute", "Abrasf2action/AHCONSULTARNFSEPORRPS.Execute",
           "ConsultarNfseRpsResposta"),
         o(producao, M::tmCancelarNFSe, "CancelarNfse.Execute", "Abrasf2", "Abrasf2action/ACANCELARNFSE.Execute",
           "Abrasf2action/AHCANCELARNFSE.Execute", "CancelarNfseResposta")},
        // The five XML entities are left to the parser, which decodes them once: an
        // "&" of a name is read as one "&", never as "&amp;"; a bare "&" is escaped
        // so that the answer still reads.
        {tratamento::CorpoSoap, tratamento::Limpar, tratamento::DecodificarEntidades,
         tratamento::EscaparEComercialSolto, tratamento::ApertarTags}};
  };
  static const TFamiliaSoap p = f(true), h = f(false);
  return producao ? p : h;
}

}  // namespace

const TFamiliaSoap& FamiliaSistemas4R() { return familia4R(false); }
const TFamiliaSoap& FamiliaSistemas4RProducao() { return familia4R(true); }

std::shared_ptr<TZAZiNFSeXProvider> criarProvider4R200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProvider4R200>(c);
}

}  // namespace orvane::dfe::nfse
