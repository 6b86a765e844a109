// EL (ABRASF 2.04): each operation "nfse:<Op>" holding "nfse:<Op>Request" with the
// header and the message as CDATA, the action the service namespace + "/" + the
// operation, the answer escaped in "outputXML" of "<Op>Response"; the taker as
// "TomadorServico", the service's code, discrimination and municipality only in their
// second place.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoEL204 = "http://nfse.abrasf.org.br";

class TNFSeW_EL204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_EL204"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = K::tcDe2;
    TagTomador = "TomadorServico";
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {
        {&W::NrOcorrInformacoesComplemetares, 0}, {&W::NrOcorrCepTomador, 1},     {&W::NrOcorrCodigoPaisTomador, -1},
        {&W::NrOcorrCodTribMun_1, -1},            {&W::NrOcorrDiscriminacao_1, -1}, {&W::NrOcorrCodigoMunic_1, -1},
        {&W::NrOcorrCodTribMun_2, 0},             {&W::NrOcorrDiscriminacao_2, 0},  {&W::NrOcorrCodigoMunic_2, 0}};
    AplicarOcorrencias(*this, k, std::size(k));
  }
};

class TZAZiNFSeProviderEL204 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderEL204(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV2(c, FamiliaEL204(), "TZAZiNFSeProviderEL204") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.04";
    ConfigMsgDados().GerarPrestadorLoteRps = true;
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_EL204>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoEL204; }
};

}  // namespace

const TFamiliaSoap& FamiliaEL204() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* resposta) {
    TOperacaoSoap x{m, std::string("nfse:") + op + "Request", TFormaCorpo::CdataPar, std::string("{ns}/") + op,
                    {std::string(op) + "Response", "outputXML", resposta}};
    x.elementoExterno = std::string("nfse:") + op;
    return x;
  };
  static const TFamiliaSoap f{
      "EL204",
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
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderEL204(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderEL204>(c); }

}  // namespace orvane::dfe::nfse
