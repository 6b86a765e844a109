// NotaInteligente (ABRASF 2.00): the batch sent asynchronously; the escaped message in a
// "Body" element of the operation element, in the city's namespace as default; the
// operation's name as SOAP action; no header and no answer path, the answer's blanks
// between tags and its line breaks taken out.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// Inherits the whole XML writing of the ABRASF v2 generator; the class name it reports and the tag
// of the service taker are what differ.
class TNFSeW_NotaInteligente200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_NotaInteligente200"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    // Set after the base call, so that a value the base configuration gives this field cannot
    // replace it.
    TagTomador = "TomadorServico";
  }
};

class TZAZiNFSeProviderNotaInteligente200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderNotaInteligente200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaNotaInteligente(), "TZAZiNFSeProviderNotaInteligente200") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    // As with the generator, the family's defaults are loaded first and the city's choices are
    // then written over them.
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.ConsultaNFSe = false;
    TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
    // The synchronous batch and the four queries closed here have no entry in the table of
    // FamiliaNotaInteligente; one switched on again needs its operation there too.
    s.EnviarLoteSincrono = s.ConsultarRps = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado =
        s.ConsultarServicoTomado = false;
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe,
                                         &A::RpsSubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_NotaInteligente200>(*this, nfse);
  }
};

}  // namespace

const TFamiliaSoap& FamiliaNotaInteligente() {
  using M = TMetodo;
  // One name fills both the operation and its SOAP action: tmGerar carries "GerarNfse" in the two
  // places.
  auto o = [](M m, const char* operacao) {
    TOperacaoSoap op{m, operacao, TFormaCorpo::EscapadoUnico, operacao, {}};
    op.campoDados = "Body";
    op.nsNoElemento = true;
    return op;
  };
  // Built on the first call and kept until the program ends, so the reference passed to the base
  // class by each provider stays valid.
  static const TFamiliaSoap f{"NotaInteligente200",
                              false,
                              "",
                              {o(M::tmRecepcionar, "RecepcionarLoteRps"), o(M::tmGerar, "GerarNfse"),
                               o(M::tmConsultarLote, "ConsultarLoteRps"), o(M::tmCancelarNFSe, "CancelarNfse"),
                               o(M::tmSubstituirNFSe, "SubstituirNfse")},
                              {tratamento::CorpoSoap, tratamento::ApertarTags, tratamento::Limpar}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderNotaInteligente200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderNotaInteligente200>(c);
}

}  // namespace orvane::dfe::nfse
