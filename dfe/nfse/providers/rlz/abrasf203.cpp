// RLZ (ABRASF 2.03): header and message escaped in "nfseCabecMsg" and "nfseDadosMsg" of
// the "nfse" request elements, the ABRASF actions; the answer in "outputXML". The rate
// with two decimals, or four where the city's Params say "Aliquota4Casas".
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoRLZ203 = "http://nfse.abrasf.org.br";

class TNFSeW_RLZ203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_RLZ203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = provider_.ConfigGeral().Params.TemParametro("Aliquota4Casas") ? K::tcDe4 : K::tcDe2;
  }
};

class TZAZiNFSeProviderRLZ203 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderRLZ203(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV2(c, FamiliaRLZ203(), "TZAZiNFSeProviderRLZ203") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().UseCertificateHTTP = false;
    static const TChaveAssinatura k[] = {&TConfigAssinar::Rps, &TConfigAssinar::LoteRps};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.03";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao("");
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_RLZ203>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoRLZ203; }
};

}  // namespace

const TFamiliaSoap& FamiliaRLZ203() {
  using M = TMetodo;
  auto o = [](M m, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + acao + "Request", TFormaCorpo::EscapadoPar,
                         std::string(kServicoRLZ203) + "/" + acao, {"outputXML", resposta}};
  };
  static const TFamiliaSoap f{
      "RLZ203",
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

std::shared_ptr<TZAZiNFSeXProvider> criarProviderRLZ203(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderRLZ203>(c); }

}  // namespace orvane::dfe::nfse
