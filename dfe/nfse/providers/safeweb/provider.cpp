// SafeWeb (ABRASF 2.00): each operation an element of SafeWeb's service namespace
// holding "cabecalho" with the escaped CabecalhoEnvio block and the request element with
// the escaped message; the action that namespace's base and the operation; the answer
// under "<Op>Result". Sending is by asynchronous batch. The header names the environment,
// the company (the digits of the web-service user) and the municipality, built for each
// call, so a settings change is seen. The Id on "Rps": "rps" + number digits + series.
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kBaseSafeWeb = "http://www.safeweb.com.br/nfse";
const char* const kServicoSafeWeb = "http://www.safeweb.com.br/nfse/";

std::string cabecalhoSafeWeb(const TContextoChamada& ctx) {
  return std::string("<CabecalhoEnvio versao=\"2\" xmlns=\"") + kNamespaceABRASF +
         "\"><versaoDados>2</versaoDados><TpAmb>" + (ctx.producao ? "1" : "2") + "</TpAmb><Cnpj>" +
         digitsOf(ctx.usuario) + "</Cnpj><CodigoIbge>" + std::to_string(ctx.codigoMunicipio) +
         "</CodigoIbge></CabecalhoEnvio>";
}

class TNFSeW_SafeWeb200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_SafeWeb200"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoEmissao = FormatoCompetencia = K::tcDatHor;
    FormatoAliq = K::tcDe2;
    NrOcorrAliquota = 1;
    GerarIDDeclaracao = false;
    GerarIDRps = true;
  }

 protected:
  void GerarIdRps() override {
    NFSe.InfID.ID = "rps" + digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  }
  void GerarIdDeclaracao() override { NFSe.InfID.ID.clear(); }
};

class TZAZiNFSeProviderSafeWeb200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderSafeWeb200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaSafeWeb(), "TZAZiNFSeProviderSafeWeb200") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.Autenticacao.RequerLogin = true;
    g.Autenticacao.Credenciais = {credencial::Usuario("CNPJ do usuário")};
    using S = TServicosDispobilizados;
    static const TServicoOferecido fora[] = {&S::EnviarLoteSincrono, &S::EnviarUnitario, &S::ConsultarServicoPrestado,
                                             &S::ConsultarServicoTomado};
    DesligarServicos(g.ServicosDisponibilizados, fora, std::size(fora));
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps, &A::LoteRps, &A::CancelarNFSe, &A::RpsGerarNFSe,
                                         &A::RpsSubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    ConfigMsgDados().XmlRps.InfElemento = ConfigMsgDados().XmlRps.DocElemento = "Rps";
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_SafeWeb200>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoSafeWeb; }
};

}  // namespace

const TFamiliaSoap& FamiliaSafeWeb() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* pedido, const char* resultado, const char* resposta) {
    TOperacaoSoap x{m, op, TFormaCorpo::EscapadoPar, std::string(kBaseSafeWeb) + "/" + op, {resultado, resposta},
                    pedido, "cabecalho"};
    x.nsNoElemento = true;
    return x;
  };
  static const TFamiliaSoap f = [&] {
    TFamiliaSoap x{
        "SafeWeb200",
        false,
        "",
        {o(M::tmRecepcionar, "RecepcionarLoteRps", "enviarLoteRpsEnvio", "RecepcionarLoteRpsResult",
           "EnviarLoteRpsResposta"),
         o(M::tmConsultarLote, "ConsultarLoteRps", "consultarLoteRpsEnvio", "ConsultarLoteRpsResult",
           "ConsultarLoteRpsResposta"),
         o(M::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", "consultarNfseFaixaEnvio", "ConsultarNfseFaixaResult",
           "ConsultarNfseFaixaResposta"),
         o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "consultarNfseRpsEnvio", "ConsultarNfsePorRpsResult",
           "ConsultarNfseRpsResposta"),
         o(M::tmCancelarNFSe, "CancelarNfse", "cancelarNfseEnvio", "CancelarNfseResult", "CancelarNfseResposta"),
         o(M::tmSubstituirNFSe, "SubstituirNfse", "substituirNfseEnvio", "SubstituirNfseResult",
           "SubstituirNfseResposta")},
        {tratamento::CorpoSoap, tratamento::FormaUtf8, tratamento::DecodificarEntidades,
         tratamento::RemoverDeclaracao}};
    x.cabecalhoDados = cabecalhoSafeWeb;
    return x;
  }();
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSafeWeb200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSafeWeb200>(c);
}

}  // namespace orvane::dfe::nfse
