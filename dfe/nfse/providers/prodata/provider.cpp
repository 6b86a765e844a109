// Prodata (ABRASF 2.01): header and message escaped in "nfseCabecMsg" and "nfseDadosMsg"
// of the "ser:<op>Request" elements, the action the vendor's namespace followed by the
// operation; the answer inside "outputXML". The withholdings and the rate always go, the
// ISS value never.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// Used both by ServicoNamespace and by the actions in FamiliaProdata, so a change here moves the
// two together.
const char* const kServicoProdata = "http://services.nfse";

class TNFSeW_Prodata201 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Prodata201"; }
  void Configuracao() override {
    // The general ABRASF settings go in first; called later, they could overwrite the ones made
    // below.
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    // The rows hold member pointers, not addresses inside one writer, so a single static table
    // serves whichever writer is being configured.
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrValorPis, 1},  {&W::NrOcorrValorCofins, 1},
                                            {&W::NrOcorrValorInss, 1}, {&W::NrOcorrValorIr, 1},
                                            {&W::NrOcorrValorCsll, 1}, {&W::NrOcorrAliquota, 1},
                                            {&W::NrOcorrValorIss, -1}};
    AplicarOcorrencias(*this, k, std::size(k));
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
  }
};

class TZAZiNFSeProviderProdata201 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  // The operation table is fetched through a function, so it is built on first use and is ready
  // however early a provider is created.
  explicit TZAZiNFSeProviderProdata201(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaProdata(), "TZAZiNFSeProviderProdata201") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    using A = TConfigAssinar;
    // Substitution signs its RPS here too, through RpsSubstituirNFSe.
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe,
                                         &A::RpsSubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.01";
    // The header takes the ABRASF namespace, not the service namespace that ServicoNamespace
    // returns.
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Prodata201>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoProdata; }
};

}  // namespace

const TFamiliaSoap& FamiliaProdata() {
  using M = TMetodo;
  // Builds one operation row. For "GerarNfse" the element is "ser:GerarNfseRequest", the action is
  // the service namespace plus "/GerarNfse", and the answer path is "outputXML" then
  // "GerarNfseResposta". The answer name is a separate argument because it can't always be
  // derived: "RecepcionarLoteRps" is answered by "EnviarLoteRpsResposta".
  auto o = [](M m, const char* x, const char* resposta) {
    return TOperacaoSoap{m, std::string("ser:") + x + "Request", TFormaCorpo::EscapadoPar,
                         std::string(kServicoProdata) + "/" + x, {"outputXML", resposta}};
  };
  // Built once and returned by reference, so every provider of this family shares it and it lives
  // until the program ends.
  static const TFamiliaSoap f{
      "Prodata201",
      false,
      "ser",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfsePorFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::FormaUtf8, tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::ApertarTags, tratamento::RemoverDeclaracao}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderProdata201(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderProdata201>(c);
}

}  // namespace orvane::dfe::nfse
