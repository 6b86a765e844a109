// eReceita (ABRASF 2.02): header and message escaped in "nfs:nfseCabecMsg" and
// "nfs:nfseDadosMsg" of the "nfs:<op>Request" elements; the service namespace and the
// action base are the family's own for each environment, and the answer comes inside
// "outputXML". The range query is "ConsultarNfseFaixa".
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kNsEReceitaPro = "http://nfse.ereceita.net.br/soap/NfseWebService";
const char* const kNsEReceitaHom = "http://homologacao.nfse.ereceita.net.br/soap/NfseWebService";
const char* const kAcaoEReceitaPro = "https://ws.ereceita.net.br/";
const char* const kAcaoEReceitaHom = "https://homologacao.ws.ereceita.net.br/";

class TNFSeW_eReceita202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_eReceita202"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = K::tcDe2;
    NrOcorrAliquota = 1;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
  }
};

class TZAZiNFSeProvidereReceita202 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProvidereReceita202(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaeReceita(), "TZAZiNFSeProvidereReceita202") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.UseCertificateHTTP = false;
    g.ServicosDisponibilizados.ConsultarServicoPrestado = false;
    g.ServicosDisponibilizados.ConsultarServicoTomado = false;
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.02";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao("");
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_eReceita202>(*this, nfse);
  }
  std::string ServicoNamespace() override { return Producao() ? kNsEReceitaPro : kNsEReceitaHom; }
  // The action base is the family's of the environment, whatever the city table says.
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
    return CriarTransporteFamilia(owner_, metodo, EnderecoDoServico(metodo), Familia(), ServicoNamespace(),
                                  Producao() ? kAcaoEReceitaPro : kAcaoEReceitaHom);
  }
};

}  // namespace

const TFamiliaSoap& FamiliaeReceita() {
  using M = TMetodo;
  auto o = [](M m, const char* pedido, const char* acao, const char* resposta) {
    return TOperacaoSoap{m,           std::string("nfs:") + pedido, TFormaCorpo::EscapadoPar,
                         std::string("{sa}") + acao, {"outputXML", resposta}, "nfs:nfseDadosMsg",
                         "nfs:nfseCabecMsg"};
  };
  static const TFamiliaSoap f{
      "eReceita202",
      false,
      "nfs",
      {o(M::tmRecepcionar, "RecepcionarLoteRpsRequest", "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincronoRequest", "RecepcionarLoteRpsSincrono",
         "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfseRequest", "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRpsRequest", "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfseFaixaRequest", "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRpsRequest", "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmCancelarNFSe, "CancelarNfseRequest", "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfseRequest", "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProvidereReceita202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProvidereReceita202>(c);
}

}  // namespace orvane::dfe::nfse
