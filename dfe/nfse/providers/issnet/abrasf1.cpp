// ISSNet 1.00 (ABRASF 1): the messages in the provider's schema namespaces with every complex
// element in "tc"; each message escaped, with its declaration, in "xml" of an operation
// element of the service's namespace; the issuer's Cnpj enclosed in CpfCnpj before the
// schema check, and the cancellation request signed as "Pedido" and wrapped in
// "p1:CancelarNfseEnvio" afterwards, outside the signed element.
#include "core/text.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

// Built on the first call and shared by the providers from then on. Each row comes from the lambda
// below, so the settings common to all the operations are written in one place.
const TFamiliaSoap& FamiliaISSNet() {
  using M = TMetodo;
  // One operation name serves three times. For "RecepcionarLoteRps" the action is
  // "{ns}/RecepcionarLoteRps", with "{ns}" left here as a literal mark, and the answer names are
  // "RecepcionarLoteRpsResult" and the "EnviarLoteRpsResposta" passed in.
  auto o = [](M m, const char* op, const char* resposta) {
    TOperacaoSoap x{m, op, TFormaCorpo::EscapadoUnico, std::string("{ns}/") + op, {std::string(op) + "Result", resposta},
                    "xml"};
    x.nsNoElemento = true;
    x.comDeclaracao = true;
    return x;
  };
  // The operation names are not uniform ("ConsultaSituacaoLoteRPS", "ConsultarNFSePorRPS",
  // "ConsultarNfse"). They go into the element, the action and the result name alike, so a change
  // of case or verb changes all three.
  static const TFamiliaSoap f{
      "ISSNet",
      false,
      "",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarSituacao, "ConsultaSituacaoLoteRPS", "ConsultarSituacaoLoteRpsResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNFSePorRPS", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSe, "ConsultarNfse", "ConsultarNfseResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta")},
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::ApertarTags,
       tratamento::RemoverPrefixos, tratamento::Limpar}};
  return f;
}

namespace {

using KI = TZAZiTipoCampo;

// Overrides only the parts where ISSNet's element names or nesting differ from the ABRASF 1
// generator; the rest of the RPS is the base's.
class TNFSeW_ISSNet : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeW_ISSNet"; }
  void Configuracao() override {
    TNFSeW_ABRASFv1::Configuracao();
    const TZAZiNFSeXConfigParams& p = provider_.ConfigGeral().Params;
    // Both city parameters are negative switches: the special treatment is the default, and the
    // presence of "NaoFormatarItemServico" or "NaoDividir100" turns it off. The base configuration
    // has already run, so these values replace its own.
    FormatoItemListaServico = p.TemParametro("NaoFormatarItemServico")
                                  ? TFormatoItemListaServico::filsNaoSeAplica
                                  : TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
    DivAliq100 = !p.TemParametro("NaoDividir100");
    NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr = NrOcorrValorCsll = NrOcorrValorIss =
        NrOcorrAliquota = 1;
    PrefixoPadrao = "tc";
  }

 protected:
  XmlElement GerarPrestador() override {
    XmlElement e = CriarElemento("Prestador");
    XmlElement c = CriarElemento("CpfCnpj");
    const std::string d = digitsOf(NFSe.Prestador.IdentificacaoPrestador.CpfCnpj);
    // Twelve digits or more go out as Cnpj, eleven or fewer as Cpf; an empty document therefore
    // takes the Cpf branch.
    if (d.size() > 11) campo(c, KI::tcStr, "#34", "Cnpj", 14, 14, 1, d, "CNPJ(MF)");
    else campo(c, KI::tcStr, "#34", "Cpf", 11, 11, 1, d, "CPF");
    Anexar(e, c);
    campo(e, KI::tcStr, "#35", "InscricaoMunicipal", 1, 15, 0, NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal,
          "Inscrição Municipal");
    return e;
  }
  void GerarMunicipioServico(XmlElement pai) override {
    campo(pai, KI::tcStr, "#33", "MunicipioPrestacaoServico", 1, 7, 1, digitsOf(NFSe.Servico.CodigoMunicipio),
          "Código IBGE do município");
  }
  // The taker's town and state are named "Cidade" and "Estado" here; both have occurrence 0,
  // unlike the service's municipality above, which has 1.
  void GerarMunicipioTomador(XmlElement pai) override {
    const TEndereco& a = NFSe.Tomador.Endereco;
    campo(pai, KI::tcStr, "#43", "Cidade", 7, 7, 0, digitsOf(a.CodigoMunicipio), "Código IBGE do município");
    campo(pai, KI::tcStr, "#44", "Estado", 2, 2, 0, a.UF, "Sigla da UF");
  }
};

// The calls depend on each other: AposCarregarURL must have run before a cancellation is built,
// because it fills nsCancelamento_, which GerarMsgDadosCancelaNFSe and ValidarSchema both write
// into the message.
class TZAZiNFSeProviderISSNet : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderISSNet(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaISSNet()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().Identificador.clear();
    ConfigMsgDados().PrefixoTS = "tc";
    ConfigAssinar().LoteRps = ConfigAssinar().CancelarNFSe = true;
    // Without an Id the signatures have no URI: each covers the document it is made in.
    ConfigAssinar().IncluirURI = false;
    TConfigSchemas& s = ConfigSchemas();
    // Every name is first set to the same mark and then the operations with a file of their own
    // get it, so this loop has to stay above the assignments. GerarNFSe, RecepcionarSincrono,
    // SubstituirNFSe and the queries by key, by range and by service given or taken keep the mark.
    for (std::string* n : {&s.Recepcionar, &s.ConsultarSituacao, &s.ConsultarLote, &s.ConsultarNFSeRps, &s.ConsultarNFSe,
                           &s.ConsultarNFSePorChave, &s.ConsultarNFSePorFaixa, &s.ConsultarNFSeServicoPrestado,
                           &s.ConsultarNFSeServicoTomado, &s.CancelarNFSe, &s.GerarNFSe, &s.RecepcionarSincrono,
                           &s.SubstituirNFSe, &s.ConsultarLinkNFSe})
      *n = "***";
    s.Recepcionar = "servico_enviar_lote_rps_envio.xsd";
    s.ConsultarSituacao = "servico_consultar_situacao_lote_rps_envio.xsd";
    s.ConsultarLote = "servico_consultar_lote_rps_envio.xsd";
    s.ConsultarNFSeRps = "servico_consultar_nfse_rps_envio.xsd";
    s.ConsultarNFSe = "servico_consultar_nfse_envio.xsd";
    s.CancelarNFSe = "servico_cancelar_nfse_envio.xsd";
    s.ConsultarLinkNFSe = "servico_consultar_url_visualizacao_nfse_serie_envio.xsd";
    s.Validar = true;
  }
  // The schema namespaces are on the provider's host (the city table's XMLNameSpace).
  void AposCarregarURL() override {
    // Runs once the city's addresses are loaded, since Esquema goes through Site, which reads
    // XMLNameSpace of the environment in use. Set in Configuracao, the namespaces could miss the
    // city's host.
    TZAZiNFSeProviderFamiliaV1::AposCarregarURL();
    TConfigMsgDados& m = ConfigMsgDados();
    m.XmlRps.xmlns = Esquema("tipos_complexos.xsd");
    m.LoteRps.xmlns = Esquema("servico_enviar_lote_rps_envio.xsd");
    m.ConsultarSituacao.xmlns = Esquema("servico_consultar_situacao_lote_rps_envio.xsd");
    m.ConsultarLote.xmlns = Esquema("servico_consultar_lote_rps_envio.xsd");
    m.ConsultarNFSeRps.xmlns = Esquema("servico_consultar_nfse_rps_envio.xsd");
    m.ConsultarNFSe.xmlns = m.ConsultarNFSePorFaixa.xmlns = Esquema("servico_consultar_nfse_envio.xsd");
    m.CancelarNFSe.xmlns = Esquema("servico_cancelar_nfse_envio.xsd");
    m.ConsultarLinkNFSe.xmlns = Esquema("servico_consultar_url_visualizacao_nfse_serie_envio.xsd");
    // The text starts with a blank so that it can be glued straight after an element name. The
    // addresses are escaped because they become attribute values.
    nsCancelamento_ = " xmlns:ts=\"" + MensagemXml::escapar(Esquema("tipos_simples.xsd")) + "\" xmlns:tc=\"" +
                      MensagemXml::escapar(Esquema("tipos_complexos.xsd")) + "\" xmlns:p1=\"" +
                      MensagemXml::escapar(Esquema("servico_cancelar_nfse_envio.xsd")) + "\"";
  }
  std::string ServicoNamespace() override {
    const std::string ns = TZAZiNFSeProviderFamiliaV1::ServicoNamespace();
    return ns.empty() ? Site() + "/webservice/nfd" : ns;
  }
  // The request without its outer element: "Pedido" is signed, then wrapped.
  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) override {
    const TInfCancelamento& i = r.InfCancelamento;
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    // "Pedido" carries the declarations itself: it is signed while it still stands alone, before
    // the outer element that could have declared the prefixes exists.
    p.NameSpace = nsCancelamento_;
    const std::string& t = p.Prefixo2;
    MensagemXml m;
    m.abrir("Pedido", nsCancelamento_)
        .abrir(t + "InfPedidoCancelamento", p.IdAttr)
        .abrir(t + "IdentificacaoNfse")
        .elemento(t + "Numero", core::trimControl(i.NumeroNFSe))
        .elemento(t + "Cnpj", Digitos(e.CNPJ));
    // The chain is broken here because GetInscMunicipal writes into the same message; its place
    // puts the registration between Cnpj and CodigoMunicipio.
    GetInscMunicipal(m, e.InscMun, t);
    m.elemento(t + "CodigoMunicipio", ConfigGeral().CodIBGE)
        .fechar(t + "IdentificacaoNfse")
        .elemento(t + "CodigoCancelamento", core::trimControl(i.CodCancelamento))
        .bruto(p.Motivo)
        .fechar(t + "InfPedidoCancelamento")
        .fechar("Pedido");
    r.ArquivoEnvio = m.texto();
  }
  // The issuer's first Cnpj element enclosed in CpfCnpj before the message is signed, so
  // the signature covers what is sent; an issuer without municipal registration gets it
  // too. A message without that element stays as built.
  static void EnvolverCpfCnpj(TNFSeWebserviceResponse& r) {
    std::string& x = r.ArquivoEnvio;
    const std::string fim = "</tc:Cnpj>";
    const std::size_t a = x.find("<tc:Cnpj>");
    // When the opening tag is missing, b takes npos from a, so the single test below covers a
    // missing opening and a missing closing tag.
    const std::size_t b = a == std::string::npos ? a : x.find(fim, a);
    // In "<p><tc:Cnpj>12</tc:Cnpj></p>", a is 3 and b is 14; the slice of 14 + 10 - 3 = 21
    // characters is the whole element, tags included. The element is still found after being
    // enclosed, so a second call on the same message would enclose it again: call it once for each
    // message built.
    if (b != std::string::npos)
      x = x.substr(0, a) + "<tc:CpfCnpj>" + x.substr(a, b + fim.size() - a) + "</tc:CpfCnpj>" + x.substr(b + fim.size());
  }
  void AssinarEmitir(TNFSeEmiteResponse& r) override {
    EnvolverCpfCnpj(r);
    TZAZiNFSeProviderFamiliaV1::AssinarEmitir(r);
  }
  // For the queries this step serves as the last point before the schema check, where the schema's
  // CpfCnpj must already be in place. The cancellation has no such override and keeps its plain
  // Cnpj.
  void AssinarConsultaSituacao(TNFSeConsultaSituacaoResponse& r) override {
    EnvolverCpfCnpj(r);
    TZAZiNFSeProviderFamiliaV1::AssinarConsultaSituacao(r);
  }
  void AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override {
    EnvolverCpfCnpj(r);
    TZAZiNFSeProviderFamiliaV1::AssinarConsultaLoteRps(r);
  }
  void AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    EnvolverCpfCnpj(r);
    TZAZiNFSeProviderFamiliaV1::AssinarConsultaNFSeporRps(r);
  }
  void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    EnvolverCpfCnpj(r);
    TZAZiNFSeProviderFamiliaV1::AssinarConsultaNFSe(r);
  }
  // The signed request wrapped in its message, outside the signed element; it is not
  // checked against a schema. "Pedido" keeps the declarations it was signed with, so the
  // bytes sent still verify.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    std::string& x = r.ArquivoEnvio;
    // The wrapper can only be added here, after the signature. The early return also means that
    // the schema file configured for the cancellation is not used by this method.
    if (metodo == TMetodo::tmCancelarNFSe) {
      x = "<p1:CancelarNfseEnvio" + nsCancelamento_ + ">" + x + "</p1:CancelarNfseEnvio>";
      return;
    }
    TZAZiNFSeProviderFamiliaV1::ValidarSchema(r, metodo);
  }
  // No further setup is needed: the ISSNet settings are made in the generator's own Configuracao.
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_ISSNet>(*this, nfse);
  }

 private:
  // Any environment other than production reads the Homologacao table. Callers append paths that
  // begin with "/", so the configured value must end without one.
  std::string Site() {
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    const std::string& s = (producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).XMLNameSpace;
    return s.empty() ? std::string("http://www.issnetonline.com.br") : s;
  }
  std::string Esquema(const char* arquivo) { return Site() + "/webserviceabrasf/vsd/" + arquivo; }
  // Empty until AposCarregarURL runs; afterwards the "ts", "tc" and "p1" declarations with their
  // leading blank.
  std::string nsCancelamento_;
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSNet(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSNet>(c);
}

}  // namespace orvane::dfe::nfse
