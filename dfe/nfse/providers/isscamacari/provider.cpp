// ISSCamacari (ABRASF 2.01): header and message escaped in "nfseCabecMsg" and
// "nfseDadosMsg" of "nfse:<Op>Request", the actions on the ABRASF service namespace, the
// answer under "outputXML", escaped or in CDATA; the service-list item written as the
// document holds it.
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoISSCamacari = "http://nfse.abrasf.org.br";

class TNFSeW_ISSCamacari201 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_ISSCamacari201"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsNaoSeAplica;
  }
};

class TZAZiNFSeProviderISSCamacari201 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderISSCamacari201(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaISSCamacari(), "TZAZiNFSeProviderISSCamacari201") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe,
                                         &A::RpsSubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.01";
    w.AtribVerLote = "versao";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao("");
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_ISSCamacari201>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoISSCamacari; }
};

}  // namespace

const TFamiliaSoap& FamiliaISSCamacari() {
  using M = TMetodo;
  auto o = [](M m, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:").append(acao).append("Request"), TFormaCorpo::EscapadoPar,
                         std::string(kServicoISSCamacari).append("/").append(acao), {"outputXML", resposta}};
  };
  static const TFamiliaSoap f{
      "ISSCamacari201",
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
      // A document in a CDATA section loses its own declaration with the section's markers.
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverCdata}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSCamacari201(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSCamacari201>(c);
}

}  // namespace orvane::dfe::nfse
