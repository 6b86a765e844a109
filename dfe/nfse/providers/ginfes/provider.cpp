// Ginfes: the "v03" revision of the layout, a namespace per message under the prefixes
// "ns3" (messages) and "ns4" (types), the fixed header of version "3", the "V3"
// operations carrying header and message escaped in "arg0" and "arg1", and a
// cancellation of its own shape without Id whose code goes in four digits.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

const TFamiliaSoap& FamiliaGinfes() {
  using M = TMetodo;
  const auto F = TFormaCorpo::EscapadoPar;
  auto o = [&](M m, const char* el, const char* resposta, bool noElemento) {
    return TOperacaoSoap{m, std::string("ns1:") + el, F, "", {"return", resposta}, "arg1", "arg0", noElemento};
  };
  static const TFamiliaSoap f{
      "Ginfes",
      false,
      "ns1",
      {o(M::tmRecepcionar, "RecepcionarLoteRpsV3", "EnviarLoteRpsResposta", true),
       o(M::tmConsultarLote, "ConsultarLoteRpsV3", "ConsultarLoteRpsResposta", true),
       o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRpsV3", "ConsultarSituacaoLoteRpsResposta", true),
       // Its answer names the NFS-e query's element: the path takes it as it comes.
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRpsV3", "ConsultarNfseResposta", true),
       o(M::tmConsultarNFSe, "ConsultarNfseV3", "ConsultarNfseResposta", true),
       o(M::tmCancelarNFSe, "CancelarNfseV3", "CancelarNfseResposta", false)},
      {tratamento::Limpar, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::RemoverPrefixos}};
  return f;
}

namespace {

// The writer of the "v03" revision: every element in the types prefix, the taxes always
// written, the taker always present, the rate for an opter of the Simples Nacional.
class TNFSeW_Ginfes : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeW_Ginfes"; }
  void Configuracao() override {
    TNFSeW_ABRASFv1::Configuracao();
    NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr = NrOcorrValorCsll = NrOcorrValorIss = 1;
    PrefixoPadrao = "ns4";
    GerarTagTomadorMesmoVazia = true;
  }
  bool GerarXml() override {
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim) NrOcorrAliquota = 1;
    return TNFSeW_ABRASFv1::GerarXml();
  }
};

class TZAZiNFSeProviderGinfes : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderGinfes(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaGinfes()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().QuebradeLinha = "\\n";
    ConfigMsgDados().Prefixo = "ns3";
    ConfigMsgDados().PrefixoTS = "ns4";
    ConfigMsgDados().ConsultarNFSePorFaixa.DocElemento = "ConsultarNfseEnvio";
    // The cancellation, which carries no Id, goes unsigned: the signer references the
    // signed element by its Id.
    ConfigAssinar().LoteRps = true;
    ConfigSchemas().Validar = false;
  }
  // The layout's namespaces are the Ginfes site's (the city table's XMLNameSpace of the
  // environment) followed by each message's schema.
  void AposCarregarURL() override {
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    std::string site = (producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).XMLNameSpace;
    if (site.empty()) site = "http://www.ginfes.com.br";
    TConfigMsgDados& m = ConfigMsgDados();
    m.XmlRps.xmlns = site + "/tipos_v03.xsd";
    m.LoteRps.xmlns = site + "/servico_enviar_lote_rps_envio_v03.xsd";
    m.ConsultarSituacao.xmlns = site + "/servico_consultar_situacao_lote_rps_envio_v03.xsd";
    m.ConsultarLote.xmlns = site + "/servico_consultar_lote_rps_envio_v03.xsd";
    m.ConsultarNFSeRps.xmlns = site + "/servico_consultar_nfse_rps_envio_v03.xsd";
    m.ConsultarNFSe.xmlns = m.ConsultarNFSePorFaixa.xmlns = site + "/servico_consultar_nfse_envio_v03.xsd";
    m.CancelarNFSe.xmlns = site + "/servico_cancelar_nfse_envio_v03.xsd";
    m.DadosCabecalho = "<ns2:cabecalho versao=\"3\" xmlns:ns2=\"" + MensagemXml::escapar(site + "/cabecalho_v03.xsd") +
                       "\"><versaoDados>3</versaoDados></ns2:cabecalho>";
  }
  // "ns1" names the service's address of the environment in use.
  std::string ServicoNamespace() override {
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    const TWebserviceInfo& w = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
    return w.NameSpace.empty() ? w.Recepcionar : w.NameSpace;
  }
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    auto w = TNFSeWClass::Criar<TNFSeW_Ginfes>(*this, nfse);
    w->DivAliq100 = !ConfigGeral().Params.TemParametro("NaoDividir100");
    return w;
  }

  // The cancellation carries no Id and no prefixes; a code that is not a number is
  // refused, never sent as another code.
  std::string DefinirIDCancelamento(const std::string&, const std::string&, const std::string&) override { return {}; }
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    const std::string codigo = core::trimControl(r.InfCancelamento.CodCancelamento);
    if (!codigo.empty() && (codigo.size() > 4 || codigo.find_first_not_of("0123456789") != std::string::npos)) {
      AdicionarErro(r, "X109", "Código de Cancelamento não informado.", "O código de cancelamento é um número.");
      return;
    }
    TConfigMsgDados& m = ConfigMsgDados();
    m.Prefixo.clear();
    m.PrefixoTS.clear();
    TZAZiNFSeProviderFamiliaV1::PrepararCancelaNFSe(r);
    m.Prefixo = "ns3";
    m.PrefixoTS = "ns4";
  }
  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) override {
    const TInfCancelamento& i = r.InfCancelamento;
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    std::string codigo = core::trimControl(i.CodCancelamento);
    codigo = std::string(4 - codigo.size(), '0') + codigo;
    const TConfigMsgDados& m = ConfigMsgDados();
    MensagemXml x;
    x.abrir("CancelarNfseEnvio", " xmlns=\"" + MensagemXml::escapar(m.CancelarNFSe.xmlns) +
                                     "\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
                                     " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"")
        .abrir("Pedido", " xmlns=\"\"")
        .abrir("InfPedidoCancelamento", " xmlns=\"" + MensagemXml::escapar(m.XmlRps.xmlns) + "\"")
        .abrir("IdentificacaoNfse")
        .elemento("Numero", core::trimControl(i.NumeroNFSe))
        .elemento("Cnpj", Digitos(e.CNPJ));
    GetInscMunicipal(x, e.InscMun, p.Prefixo2);
    x.elemento("CodigoMunicipio", ConfigGeral().CodIBGE)
        .fechar("IdentificacaoNfse")
        .elemento("CodigoCancelamento", codigo)
        .bruto(p.Motivo)
        .fechar("InfPedidoCancelamento")
        .fechar("Pedido")
        .fechar("CancelarNfseEnvio");
    r.ArquivoEnvio = x.texto();
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderGinfes(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderGinfes>(c);
}

}  // namespace orvane::dfe::nfse
