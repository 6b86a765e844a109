// ISSNet (ABRASF 2.04): "nfse:<Op>" elements with header and message as markup in
// nfseCabecMsg and nfseDadosMsg, actions the service's namespace + "/" + the operation,
// the answer element itself as the body; the queries by RPS, range and services inside
// "Pedido"; a cancellation outside production names the service's test city; signatures
// without URI on the RPS, the batch, the queries and the cancellation.
#include <string_view>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

const char* const kServicoISSNet = "http://nfse.abrasf.org.br";
// The city every cancellation outside production names.
const char* const kCidadeHomologacaoISSNet = "5002704";

class TNFSeW_ISSNet204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_ISSNet204"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = TZAZiTipoCampo::tcDe2;
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrInformacoesComplemetares, 0}, {&W::NrOcorrDiscriminacao_1, -1},
                                            {&W::NrOcorrCodigoMunic_1, -1},           {&W::NrOcorrDiscriminacao_2, 1},
                                            {&W::NrOcorrCodigoMunic_2, 1},            {&W::NrOcorrCodigoPaisServico, -1},
                                            {&W::NrOcorrCodigoPaisTomador, -1}};
    AplicarOcorrencias(*this, k, std::size(k));
    TagTomador = "TomadorServico";
  }
  bool GerarXml() override {
    const TEndereco& t = NFSe.Tomador.Endereco;
    const TnfseExigibilidadeISS x = NFSe.Servico.ExigibilidadeISS;
    if ((digitsOf(t.CodigoMunicipio) == "9999999" || core::trimControl(t.UF) == "EX") &&
        (x == TnfseExigibilidadeISS::exiExigivel || x == TnfseExigibilidadeISS::exiExportacao))
      NrOcorrCodigoPaisServico = 1;
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim ||
        NFSe.RegimeEspecialTributacao == TnfseRegimeEspecialTributacao::retMicroempresarioIndividual) {
      const TZAZiNFSeXConfigParams& p = provider_.ConfigGeral().Params;
      if (p.TemParametro("TagAliquotaObrigSN")) NrOcorrAliquota = 1;
      if (p.TemParametro("TagValorISSObrigSN")) NrOcorrValorIss = 1;
    }
    return TNFSeW_ABRASFv2::GerarXml();
  }
};

class TZAZiNFSeProviderISSNet204 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderISSNet204(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaISSNet204(), "TZAZiNFSeProviderISSNet204") {}

  std::string NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) const override {
    using N = TnfseNaturezaOperacao;
    switch (t) {
      case N::no1: return "1 - Exigível";
      case N::no2: return "2 - Não Incidência";
      case N::no4: return "4 - Exportação";
      case N::no5: return "5 - Imunidade";
      case N::no6: return "6 - Exigibilidade Suspensa por Decisão Judicial";
      case N::no7: return "7 - Exigibilidade Suspensa por Processo Administrativo";
      default: return TZAZiNFSeProviderFamiliaV2::NaturezaOperacaoDescricao(t);
    }
  }

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.QuebradeLinha = "\\s\\n";
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    using A = TConfigAssinar;
    static const TChaveAssinatura k[] = {&A::Rps,
                                         &A::LoteRps,
                                         &A::ConsultarNFSeRps,
                                         &A::ConsultarNFSePorFaixa,
                                         &A::ConsultarNFSeServicoPrestado,
                                         &A::ConsultarNFSeServicoTomado,
                                         &A::ConsultarLinkNFSe,
                                         &A::CancelarNFSe,
                                         &A::RpsGerarNFSe,
                                         &A::SubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    ConfigAssinar().IncluirURI = false;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = "2.04";
    w.VersaoAtrib = "1.00";
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(kNamespaceABRASF);
    ConfigMsgDados().GerarPrestadorLoteRps = true;
  }
  std::string Prestador(const char* tag = "Prestador") {
    return std::string("<") + tag + "><CpfCnpj>" + GetCpfCnpj(CNPJ(), "") + "</CpfCnpj>" + GetInscMunicipal(IM(), "") +
           "</" + tag + ">";
  }
  void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r, TNFSeParamsResponse& p) override {
    r.ArquivoEnvio = "<" + p.TagEnvio + p.NameSpace + "><Pedido><IdentificacaoRps><Numero>" + Escapar(r.NumeroRps) +
                     "</Numero><Serie>" + Escapar(r.SerieRps) + "</Serie><Tipo>" + Escapar(r.TipoRps) +
                     "</Tipo></IdentificacaoRps>" + Prestador() + "</Pedido></" + p.TagEnvio + ">";
  }
  std::string ConsultaEmPedido(const char* raiz, const char* parte, TNFSeConsultaNFSeResponse& r,
                               TNFSeParamsResponse& p) {
    return std::string("<") + raiz + p.NameSpace + "><Pedido>" + Prestador(parte) + p.Xml + "<Pagina>" +
           std::to_string(r.InfConsultaNFSe.Pagina) + "</Pagina></Pedido></" + raiz + ">";
  }
  void GerarMsgDadosConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override {
    r.ArquivoEnvio = ConsultaEmPedido("ConsultarNfseFaixaEnvio", "Prestador", r, p);
  }
  void GerarMsgDadosConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override {
    r.ArquivoEnvio = ConsultaEmPedido("ConsultarNfseServicoPrestadoEnvio", "Prestador", r, p);
  }
  void GerarMsgDadosConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override {
    r.ArquivoEnvio = ConsultaEmPedido("ConsultarNfseServicoTomadoEnvio", "Consulente", r, p);
  }
  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) override {
    const TInfCancelamento& i = r.InfCancelamento;
    const std::string cidade =
        Producao() ? std::to_string(owner_.Configuracoes.Geral.CodigoMunicipio()) : kCidadeHomologacaoISSNet;
    r.ArquivoEnvio = "<CancelarNfseEnvio" + p.NameSpace + "><Pedido><InfPedidoCancelamento" + p.IdAttr + p.NameSpace2 +
                     "><IdentificacaoNfse><Numero>" + Escapar(i.NumeroNFSe) + "</Numero>" + p.Serie + "<CpfCnpj>" +
                     GetCpfCnpj(CNPJ(), "") + "</CpfCnpj>" + GetInscMunicipal(IM(), "") + "<CodigoMunicipio>" +
                     cidade + "</CodigoMunicipio>" + p.CodigoVerificacao +
                     "</IdentificacaoNfse><CodigoCancelamento>" + Escapar(i.CodCancelamento) +
                     "</CodigoCancelamento>" + p.Motivo + "</InfPedidoCancelamento></Pedido></CancelarNfseEnvio>";
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_ISSNet204>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoISSNet; }
};

// A bare "&" of a decoded answer written as an entity; the entities already there kept.
std::string escaparEComercialISSNet(const std::string& t) {
  std::string s;
  s.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '&') {
      s += t[i];
      continue;
    }
    const std::size_t f = t.find(';', i);
    const std::string_view nome = f == std::string::npos || f - i > 10 ? std::string_view()
                                                                        : std::string_view(t).substr(i + 1, f - i - 1);
    const bool entidade = !nome.empty() && (nome[0] == '#' || nome == "amp" || nome == "lt" || nome == "gt" ||
                                            nome == "quot" || nome == "apos");
    s += entidade ? "&" : "&amp;";
  }
  return s;
}

}  // namespace

const TFamiliaSoap& FamiliaISSNet204() {
  using M = TMetodo;
  auto o = [](M m, const char* op, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + op, TFormaCorpo::BrutoPar, std::string("{ns}/") + op, {resposta}};
  };
  // The substitution's answer comes inside its result element.
  static const TFamiliaSoap f = [&] {
    TFamiliaSoap x{
      "ISSNet204",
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
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResult")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, escaparEComercialISSNet, tratamento::ApertarTags,
       tratamento::Limpar}};
    x.operacoes.back().caminhos.push_back("SubstituirNfseResposta");
    return x;
  }();
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSNet204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSNet204>(c);
}

}  // namespace orvane::dfe::nfse
