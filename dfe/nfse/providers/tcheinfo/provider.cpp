// TcheInfo (ABRASF 2.04): one RPS per send, the query by RPS and the cancellation; header
// and message escaped in "nfse:Nfsecabecmsg" and "nfse:Nfsedadosmsg" of the
// "NfseWebService.<OPERACAO>" elements. The header carries the city, the user and the
// token of the emitter, built for each call; no client certificate on the connection
// (the server's is still checked).
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

class TNFSeW_TcheInfo204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_TcheInfo204"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    // The table holds pointers to members and no values, so one static copy serves every writer.
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrInformacoesComplemetares, 0},
                                            {&W::NrOcorrCodigoPaisServico, -1},
                                            {&W::NrOcorrCodigoPaisTomador, -1}};
    // Applied after the base configuration, so these three counts replace the ones the base gave.
    AplicarOcorrencias(*this, k, std::size(k));
    FormatoAliq = TZAZiTipoCampo::tcDe2;
    TagTomador = "TomadorServico";
  }
};

class TZAZiNFSeProviderTcheInfo204 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderTcheInfo204(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaTcheInfo(), "TZAZiNFSeProviderTcheInfo204") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    // Goes with IncluirURI being false below: without an Id attribute name there is no Id for a
    // signature to point at.
    g.Identificador.clear();
    g.UseCertificateHTTP = false;
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.ConsultaNFSe = false;
    g.Autenticacao.RequerLogin = true;
    g.Autenticacao.Credenciais = {credencial::Usuario("CPF/CNPJ do usuário"), credencial::Senha("Token")};
    using S = TServicosDispobilizados;
    // The services left on must match the three operations of FamiliaTcheInfo: generation, query
    // by RPS and cancellation. Turning another one on needs an entry there too.
    static const TServicoOferecido fora[] = {&S::EnviarLoteAssincrono, &S::EnviarLoteSincrono, &S::ConsultarLote,
                                             &S::ConsultarFaixaNfse, &S::ConsultarServicoPrestado,
                                             &S::ConsultarServicoTomado, &S::SubstituirNfse};
    DesligarServicos(g.ServicosDisponibilizados, fora, std::size(fora));
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::CancelarNFSe, &A::RpsGerarNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    ConfigAssinar().IncluirURI = false;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.04";
    ConfigMsgDados().GerarPrestadorLoteRps = true;
    // What the settings give now; every call sends the header of its own moment.
    TContextoChamada ctx;
    // These four fields are the ones cabecalhoTcheInfo reads; a new value in that header has to be
    // filled here as well.
    ctx.producao = Producao();
    ctx.codigoMunicipio = owner_.Configuracoes.Geral.CodigoMunicipio();
    ctx.usuario = owner_.Configuracoes.Geral.Emitente.WSUser;
    ctx.senha = owner_.Configuracoes.Geral.Emitente.WSSenha;
    // Reached through the family's hook because cabecalhoTcheInfo is defined after this class and
    // is not yet visible at this point.
    ConfigMsgDados().DadosCabecalho = FamiliaTcheInfo().cabecalhoDados(ctx);
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_TcheInfo204>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kNamespaceABRASF; }
};

// Outside production the city code is replaced by the fixed "9999999"; in production a city
// 1234567 goes out as "1234567". The data version is a literal here, apart from the "2.04" of the
// configuration, so the two must be changed together. User and token are free text and therefore
// escaped.
std::string cabecalhoTcheInfo(const TContextoChamada& ctx) {
  return std::string("<cabecalho versao=\"1.00\" xmlns=\"") + kNamespaceABRASF + "\"><versaoDados>2.04</versaoDados>" +
         "<CodigoIBGE>" + (ctx.producao ? std::to_string(ctx.codigoMunicipio) : std::string("9999999")) +
         "</CodigoIBGE><CpfCnpj>" + Escapar(ctx.usuario) + "</CpfCnpj><Token>" + Escapar(ctx.senha) +
         "</Token></cabecalho>";
}

}  // namespace

const TFamiliaSoap& FamiliaTcheInfo() {
  using M = TMetodo;
  // "GERARNFSE" gives the element "nfse:NfseWebService.GERARNFSE" and an action ending in
  // "ANFSEWEBSERVICE.GERARNFSE". The "{ns}" mark stays in the action text here, to be filled with
  // the service namespace when the request is made. Both field names carry the prefix themselves.
  auto o = [](M m, const char* op, const char* resposta) {
    TOperacaoSoap x{m, std::string("nfse:NfseWebService.") + op, TFormaCorpo::EscapadoPar,
                    std::string("{ns}action/ANFSEWEBSERVICE.") + op, {"Outputxml", resposta}};
    x.campoCabecalho = "nfse:Nfsecabecmsg";
    x.campoDados = "nfse:Nfsedadosmsg";
    return x;
  };
  static const TFamiliaSoap f = [&] {
    TFamiliaSoap x{"TcheInfo204",
                   false,
                   "nfse",
                   {o(M::tmGerar, "GERARNFSE", "GerarNfseResposta"),
                    o(M::tmConsultarNFSePorRps, "CONSULTARNFSERPS", "ConsultarNfseRpsResposta"),
                    o(M::tmCancelarNFSe, "CANCELARNFSE", "CancelarNfseResposta")},
                   {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::Limpar}};
    // Stored as a function, so the header is made from the context of the call and not from the
    // settings found at start.
    x.cabecalhoDados = cabecalhoTcheInfo;
    return x;
  }();
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderTcheInfo204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderTcheInfo204>(c);
}

}  // namespace orvane::dfe::nfse
