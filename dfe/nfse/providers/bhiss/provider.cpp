// BHISS: CDATA pairs under the "ws" prefix, the short ABRASF namespace for every message,
// the batch signed with its RPS, and the NFS-e query by number range.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfse {

// The operation table of the service. Each row ties a method to its request element, body form,
// SOAP action and the tags that lead to the answer: "outputXML" first, then the response element
// inside it. Request element and action are written out separately because they don't always
// match: the range query sends "ws:ConsultarNfsePorFaixaRequest" under the action "ConsultarNfse".
const TFamiliaSoap& FamiliaBHISS() {
  using M = TMetodo;
  const auto F = TFormaCorpo::CdataPar;
  // Built on the first call and kept until the program ends, so the reference handed to the
  // provider's base stays valid.
  static const TFamiliaSoap f{
      "BHISS",
      false,
      "ws",
      {
          {M::tmRecepcionar, "ws:RecepcionarLoteRpsRequest", F, "{ns}/RecepcionarLoteRps", {"outputXML", "EnviarLoteRpsResposta"}},
          {M::tmGerar, "ws:GerarNfseRequest", F, "{ns}/GerarNfse", {"outputXML", "GerarNfseResposta"}},
          {M::tmConsultarLote, "ws:ConsultarLoteRpsRequest", F, "{ns}/ConsultarLoteRps", {"outputXML", "ConsultarLoteRpsResposta"}},
          {M::tmConsultarSituacao, "ws:ConsultarSituacaoLoteRpsRequest", F, "{ns}/ConsultarSituacaoLoteRps",
           {"outputXML", "ConsultarSituacaoLoteRpsResposta"}},
          {M::tmConsultarNFSePorRps, "ws:ConsultarNfsePorRpsRequest", F, "{ns}/ConsultarNfsePorRps",
           {"outputXML", "ConsultarNfseRpsResposta"}},
          {M::tmConsultarNFSe, "ws:ConsultarNfsePorFaixaRequest", F, "{ns}/ConsultarNfse", {"outputXML", "ConsultarNfseFaixaResposta"}},
          {M::tmCancelarNFSe, "ws:CancelarNfseRequest", F, "{ns}/CancelarNfse", {"outputXML", "CancelarNfseResposta"}},
      },
      {tratamento::FormaUtf8, tratamento::RemoverDeclaracao, tratamento::Limpar, tratamento::DecodificarEntidades}};
  return f;
}

namespace {

// Changes the V1 family in two places: the unitary emission, with its own message and answer
// reading, and the NFS-e query, rebuilt as a number range. The other send modes go back to the
// base class.
class TZAZiNFSeProviderBHISS : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderBHISS(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaBHISS()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.QuebradeLinha = "|";
    g.NumMaxRpsGerar = 3;
    g.ServicosDisponibilizados.EnviarUnitario = true;
    // PrepararEmitir reads this name back to write the version attribute on LoteRps; with an empty
    // name the attribute is left out.
    ConfigWebServices().AtribVerLote = "versao";
    SetXmlNameSpace(kNamespaceAbrasfCurto);
    ConfigMsgDados().DadosCabecalho = GerarDadosCabecalho("");
    TConfigAssinar& a = ConfigAssinar();
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.LoteGerarNFSe = true;
    // Has to stay equal to the root that PrepararConsultaNFSe writes by hand.
    ConfigMsgDados().ConsultarNFSe.DocElemento = "ConsultarNfseFaixaEnvio";
    // These two names describe the message built in PrepararEmitir, where LoteRps sits inside
    // GerarNfseEnvio. Renaming an element there means changing it here too.
    ConfigMsgDados().GerarNFSe.InfElemento = "LoteRps";
    ConfigMsgDados().GerarNFSe.DocElemento = "GerarNfseEnvio";
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.NrOcorrCodigoPaisTomador = -1;
    w.FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
    // On by default; a city turns it off by carrying "NaoDividir100" in its Params.
    w.DivAliq100 = !ConfigGeral().Params.TemParametro("NaoDividir100");
  }

  // The unitary send: one GerarNfseEnvio with every note (three at most), answered
  // with the NFS-e at once.
  void PrepararEmitir(TNFSeEmiteResponse& r) override {
    if (r.ModoEnvio != TmodoEnvio::meUnitario) return TZAZiNFSeProviderFamiliaV1::PrepararEmitir(r);
    TNotasFiscais& notas = owner_.NotasFiscais;
    const int n = static_cast<int>(notas.Count());
    // Both count checks add to the same error list before the method gives up, so no message is
    // built for an empty or oversized set. With MaxRps at 3, three notes pass and a fourth gives
    // X003.
    if (n == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
    if (n > r.MaxRps)
      AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) +
                                   " RPS) excedido. Quantidade atual: " + std::to_string(n));
    if (r.Erros.Count() > 0) return;
    std::string lista;
    // Fills lista with the notes' XML, signed or not by the flag given. On false the method ends
    // with ArquivoEnvio untouched.
    if (!MontarListaRps(r, ConfigAssinar().RpsGerarNFSe, lista)) return;
    const TDocElement& g = ConfigMsgDados().GerarNFSe;
    // The attribute strings start with their own space, or are empty, so they can be joined
    // straight after an element name. Values are escaped here because they are pasted in as ready
    // text.
    const std::string ns = g.xmlns.empty() ? std::string() : " xmlns=\"" + MensagemXml::escapar(g.xmlns) + "\"";
    const std::string& av = ConfigWebServices().AtribVerLote;
    const std::string versao =
        av.empty() ? std::string() : " " + av + "=\"" + MensagemXml::escapar(ConfigWebServices().VersaoDados) + "\"";
    // The batch Id is written only when signatures refer to it by URI. The number goes in trimmed
    // and escaped, since the result becomes part of the start tag.
    const std::string id = ConfigAssinar().IncluirURI ? DefinirIDLote(MensagemXml::escapar(core::trimControl(r.NumeroLote)))
                                                      : std::string();
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    MensagemXml m;
    // The namespace always goes on the root and is repeated on LoteRps only when GerarNSLoteRps is
    // set. QuantidadeRps is the same count checked above, and the list goes in raw because it is
    // already XML; two notes give a quantity of 2 and two entries in ListaRps.
    m.abrir("GerarNfseEnvio", ns)
        .abrir("LoteRps", (ConfigMsgDados().GerarNSLoteRps ? ns : std::string()) + id + versao)
        .elemento("NumeroLote", core::trimControl(r.NumeroLote))
        .elemento("Cnpj", Digitos(e.CNPJ))
        .elemento("InscricaoMunicipal", platform::dfe::lettersAndDigits(e.InscMun))
        .elemento("QuantidadeRps", std::to_string(n))
        .abrir("ListaRps")
        .bruto(lista)
        .fechar("ListaRps")
        .fechar("LoteRps")
        .fechar("GerarNfseEnvio");
    r.ArquivoEnvio = m.texto();
    notas.XMLLoteOriginal = r.ArquivoEnvio;
  }

  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override {
    if (r.ModoEnvio != TmodoEnvio::meUnitario) return TZAZiNFSeProviderFamiliaV1::TratarRetornoEmitir(r);
    pd_xml::XmlDocument d = LerResposta(r);
    // An answer that gives no document ends here, before any field is read and without touching
    // Sucesso.
    if (d.empty()) return;
    pd_xml::XmlElement raiz = d.root();
    // The list of the answer, else the batch's list: read once.
    ProcessarMensagemErros(raiz, r);
    r.Data = LerDataHora(Texto(raiz, "DataRecebimento"), "DataRecebimento");
    r.Protocolo = Texto(raiz, "Protocolo");
    r.CodigoVerificacao = Texto(raiz, "CodigoVerificacao");
    pd_xml::XmlElement lista = FilhoUnico(raiz, "ListaNfse");
    // Errors sent by the service are already in the response by now, so a rejection without a list
    // shows them together with X202.
    if (!lista) {
      AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
      return;
    }
    std::string cv;
    // The list is read in any case; its verification code is used only if the reading succeeds and
    // the root carried no code of its own.
    if (LerListaNfse(lista, r, cv) && r.CodigoVerificacao.empty()) r.CodigoVerificacao = cv;
    // Kept last, because an error added by any of the steps above must turn the result to false.
    r.Sucesso = r.Erros.Count() == 0;
  }

  // The query by number range: the first number is required; the period and the
  // other kinds are not served.
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    const TInfConsultaNFSe& i = r.InfConsultaNFSe;
    // A single number and a range share one message; other kinds stop with X001 before anything is
    // built.
    if (i.tpConsulta != TtpConsulta::tcPorNumero && i.tpConsulta != TtpConsulta::tcPorFaixa) {
      AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
      return;
    }
    if (core::trimControl(i.NumeroIniNFSe).empty()) {
      AdicionarErro(r, "X105", "Número Inicial da NFSe não informado.");
      return;
    }
    // Selects the range row of the operation table, and is set only once the request has passed
    // its checks.
    r.Metodo = TMetodo::tmConsultarNFSe;
    TNFSeParamsResponse p;
    // Gives the prefix and namespace for the root; the closing tag has to use the same prefix.
    AplicarNamespace(ConfigMsgDados().ConsultarNFSe, p);
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    MensagemXml m;
    m.abrir(p.Prefixo + "ConsultarNfseFaixaEnvio", p.NameSpace)
        .abrir("Prestador")
        .elemento("Cnpj", Digitos(e.CNPJ))
        .elemento("InscricaoMunicipal", Digitos(e.InscMun))
        .fechar("Prestador")
        .abrir("Faixa")
        .elemento("NumeroNfseInicial", Digitos(i.NumeroIniNFSe));
    // A blank final number leaves the element out instead of sending it empty. From 10 to 20 both
    // limits are sent; with only 10 filled in, just NumeroNfseInicial goes.
    if (!core::trimControl(i.NumeroFinNFSe).empty()) m.elemento("NumeroNfseFinal", Digitos(i.NumeroFinNFSe));
    m.fechar("Faixa").elemento("Pagina", std::to_string(i.Pagina)).fechar(p.Prefixo + "ConsultarNfseFaixaEnvio");
    r.ArquivoEnvio = m.texto();
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderBHISS(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderBHISS>(c);
}

}  // namespace orvane::dfe::nfse
