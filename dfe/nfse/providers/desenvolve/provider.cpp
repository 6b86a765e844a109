// Desenvolve (ABRASF 2.03): the message alone, escaped, in "xml" of the lower-case
// "tns:" request elements; no SOAP action and no header; the answer inside "return".
// The rate and the CNAE code always go.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoDesenvolve = "http://ws.desenvolve.net.br/";

class TNFSeW_Desenvolve203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Desenvolve203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = K::tcDe2;
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrAliquota, 1}, {&W::NrOcorrCodigoCNAE, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
  }
};

class TZAZiNFSeProviderDesenvolve203 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderDesenvolve203(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaDesenvolve(), "TZAZiNFSeProviderDesenvolve203") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.UseCertificateHTTP = false;
    g.ConsultaNFSe = false;
    TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
    s.ConsultarFaixaNfse = s.ConsultarServicoPrestado = s.ConsultarServicoTomado = s.SubstituirNfse = false;
    // The RPS, batch and cancellation on their Ids; the batch and RPS queries, which
    // carry none, whole.
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps,          &A::LoteRps,      &A::ConsultarLote,
                                         &A::ConsultarNFSeRps, &A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.03";
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Desenvolve203>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoDesenvolve; }
  // The CNAE code always goes, so an RPS without one is refused, naming it, before
  // anything is written (an empty code the layout refuses).
  void PrepararEmitir(TNFSeEmiteResponse& r) override {
    if (ConferirCampoRps(r, "o código CNAE do serviço", semCnae)) TZAZiNFSeProviderFamiliaV2::PrepararEmitir(r);
  }

 private:
  static bool semCnae(const TNFSe& n) { return core::trimControl(n.Servico.CodigoCnae).empty(); }
};

}  // namespace

const TFamiliaSoap& FamiliaDesenvolve() {
  using M = TMetodo;
  auto o = [](M m, const char* pedido, const char* resposta) {
    return TOperacaoSoap{m, std::string("tns:") + pedido, TFormaCorpo::EscapadoUnico, "", {"return", resposta}, "xml"};
  };
  static const TFamiliaSoap f{
      "Desenvolve203",
      false,
      "tns",
      {o(M::tmRecepcionar, "enviarLoteRpsEnvio", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "enviarLoteRpsSincronoEnvio", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "gerarNfseEnvio", "GerarNfseResposta"),
       o(M::tmConsultarLote, "consultarLoteRpsEnvio", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorRps, "consultarNfseRpsEnvio", "ConsultarNfseRpsResposta"),
       o(M::tmCancelarNFSe, "cancelarNfseEnvio", "CancelarNfseResposta")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderDesenvolve203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderDesenvolve203>(c);
}

}  // namespace orvane::dfe::nfse
