// Ginfes: the "v03" revision of the layout, a namespace per message under the prefixes
// "ns3" (messages) and "ns4" (types), the fixed header of version "3", the "V3"
// operations carrying header and message escaped in "arg0" and "arg1", and a
// cancellation of its own shape without Id whose code goes in four digits. Its RPS adds a
// foreign taker address, the NBS code, foreign trade, the federal contributions and tax
// burden and the IBS/CBS group.
#include <cctype>
#include <cstdint>

#include "core/text.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

namespace {
// The answer of the RPS query names the NFS-e query's element ("ConsultarNfseResposta");
// it is read under the RPS query's name, so that an answer named either way is taken.
// Only a tag name is renamed (after "<", "</", a prefix or an escaped "<"), never a text.
std::string RenomearRespostaRps(const std::string& t) {
  if (t.find("ConsultarNfsePorRpsV3Response") == std::string::npos) return t;
  static const std::string de = "ConsultarNfseResposta", para = "ConsultarNfseRpsResposta";
  std::string s;
  std::size_t i = 0;
  for (std::size_t p = t.find(de); p != std::string::npos; p = t.find(de, p + de.size())) {
    const char antes = p > 0 ? t[p - 1] : ' ';
    const std::size_t f = p + de.size();
    const char depois = f < t.size() ? t[f] : ' ';
    const bool nome = (antes == '<' || antes == '/' || antes == ':' || antes == ';') &&
                      !(std::isalnum(static_cast<unsigned char>(depois)) || depois == '_');
    if (!nome) continue;
    s.append(t, i, p - i).append(para);
    i = f;
  }
  return s.append(t, i, std::string::npos);
}
}  // namespace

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
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRpsV3", "ConsultarNfseRpsResposta", true),
       o(M::tmConsultarNFSe, "ConsultarNfseV3", "ConsultarNfseResposta", true),
       o(M::tmCancelarNFSe, "CancelarNfseV3", "CancelarNfseResposta", false)},
      {tratamento::Limpar, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, RenomearRespostaRps,
       tratamento::RemoverPrefixos}};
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

 protected:
  // The taker element always; its address the national one for Brazil (a country left
  // unset is Brazil), else the foreign one.
  XmlElement GerarTomador() override {
    using K = TZAZiTipoCampo;
    const TDadosTomador& t = NFSe.Tomador;
    XmlElement e = CriarElemento("Tomador");
    if (t.IdentificacaoTomador.CpfCnpj.empty() && t.RazaoSocial.empty() && t.Endereco.Endereco.empty() &&
        t.Contato.Telefone.empty() && t.Contato.Email.empty())
      return e;
    Anexar(e, GerarIdentificacaoTomador());
    campo(e, K::tcStr, "#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão social ou Nome");
    if (t.Endereco.CodigoPais == 1058 || t.Endereco.CodigoPais == 0) {
      Anexar(e, GerarEnderecoTomador());
    } else if (!t.Endereco.Endereco.empty()) {
      const TEndereco& a = t.Endereco;
      XmlElement x = CriarElemento("EnderecoExterior");
      campo(x, K::tcInt, "#38", "CodigoPais", 4, 4, 0, static_cast<std::int64_t>(CodPaisToCodISO(a.CodigoPais)),
            "Código do País");
      campo(x, K::tcStr, "#39", "EnderecoCompletoExterior", 1, 255, 0, a.Endereco, "Logradouro");
      campo(x, K::tcStr, "#1", "cEndPost", 1, 11, 1, a.CEP);
      campo(x, K::tcStr, "#1", "xCidade", 1, 60, 1, a.xMunicipio);
      campo(x, K::tcStr, "#1", "xEstProvReg", 1, 60, 1, a.UF);
      e.append(x);
    }
    Anexar(e, GerarContatoTomador());
    return e;
  }
  // The NBS code and the foreign trade after the layout's service group.
  XmlElement GerarServico() override {
    using K = TZAZiTipoCampo;
    XmlElement e = TNFSeW_ABRASFv1::GerarServico();
    campo(e, K::tcStr, "#32", "CodigoNbs", 1, 9, 0, digitsOf(NFSe.Servico.CodigoNBS), "Código NBS");
    const TComExterior& c = NFSe.Servico.comExt;
    if (c.vServMoeda > 0) {
      XmlElement x = CriarElemento("comExt");
      campo(x, K::tcStr, "#1", "mdPrestacao", 1, 1, 1, mdPrestacaoToStr(c.mdPrestacao));
      campo(x, K::tcStr, "#1", "vincPrest", 1, 1, 1, vincPrestToStr(c.vincPrest));
      campo(x, K::tcInt, "#1", "tpMoeda", 3, 3, 1, static_cast<std::int64_t>(c.tpMoeda));
      campo(x, K::tcDe2, "#1", "vServMoeda", 1, 15, 1, c.vServMoeda);
      campo(x, K::tcStr, "#1", "mecAFComexP", 2, 2, 1, mecAFComexPToStr(c.mecAFComexP));
      campo(x, K::tcStr, "#1", "mecAFComexT", 2, 2, 1, mecAFComexTToStr(c.mecAFComexT));
      campo(x, K::tcStr, "#1", "movTempBens", 1, 1, 1, MovTempBensToStr(c.movTempBens));
      campo(x, K::tcStr, "#1", "nDI", 1, 12, 0, c.nDI);
      campo(x, K::tcStr, "#1", "nRE", 1, 12, 0, c.nRE);
      campo(x, K::tcInt, "#1", "mdic", 1, 1, 1, static_cast<std::int64_t>(c.mdic));
      e.append(x);
    }
    return e;
  }
  // The layout's values, then the federal contributions and tax burden, then the IBS/CBS
  // group when the document holds IBS/CBS data.
  XmlElement GerarValores() override {
    using K = TZAZiTipoCampo;
    XmlElement e = TNFSeW_ABRASFv1::GerarValores();
    const TtotTrib& tt = NFSe.Servico.Valores.totTrib;
    if (tt.pTotTribFed > 0 || tt.pTotTribEst > 0 || tt.pTotTribMun > 0 || tt.pTotTribSN > 0) {
      XmlElement trib = CriarElemento("trib");
      const TtribFed& f = NFSe.Servico.Valores.tribFed;
      if (f.CST != TCST::cstVazio) {
        XmlElement fed = CriarElemento("tribFed");
        XmlElement pc = CriarElemento("piscofins");
        campo(pc, K::tcStr, "#1", "CST", 2, 2, 1, CSTToStr(f.CST));
        const bool cst0406 = f.CST == TCST::cst04 || f.CST == TCST::cst06;
        if (!(f.vBCPisCofins <= 0 && f.pAliqPis <= 0 && f.pAliqCofins <= 0 && f.vPis <= 0 && f.vCofins <= 0 && !cst0406)) {
          campo(pc, K::tcDe2, "#1", "vBCPisCofins", 1, 15, 0, f.vBCPisCofins);
          campo(pc, K::tcDe2, "#1", "pAliqPis", 1, 5, cst0406 ? 1 : 0, f.pAliqPis);
          campo(pc, K::tcDe2, "#1", "pAliqCofins", 1, 5, cst0406 ? 1 : 0, f.pAliqCofins);
          campo(pc, K::tcDe2, "#1", "vPis", 1, 15, 0, f.vPis);
          campo(pc, K::tcDe2, "#1", "vCofins", 1, 15, 0, f.vCofins);
          campo(pc, K::tcStr, "#1", "tpRetPisCofins", 1, 1, 0, tpRetPisCofinsToStr(f.tpRetPisCofins));
        }
        fed.append(pc);
        trib.append(fed);
      }
      XmlElement tot = CriarElemento("totTrib");
      if (tt.pTotTribFed <= 0 && tt.pTotTribEst <= 0 && tt.pTotTribMun <= 0) {
        campo(tot, K::tcDe2, "#1", "pTotTribSN", 1, 5, 1, tt.pTotTribSN);
      } else {
        XmlElement p = CriarElemento("pTotTrib");
        campo(p, K::tcDe2, "#1", "pTotTribFed", 1, 5, 1, tt.pTotTribFed);
        campo(p, K::tcDe2, "#1", "pTotTribEst", 1, 5, 1, tt.pTotTribEst);
        campo(p, K::tcDe2, "#1", "pTotTribMun", 1, 5, 1, tt.pTotTribMun);
        tot.append(p);
      }
      trib.append(tot);
      e.append(trib);
    }
    const TIBSCBSDPS& g = NFSe.IBSCBS;
    if (!g.dest.xNome.empty() || !g.imovel.cCIB.empty() || !g.imovel.ender.CEP.empty() ||
        !g.imovel.ender.endExt.cEndPost.empty() || g.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum)
      Anexar(e, GerarIBSCBSNacional(g));
    return e;
  }
  // The IBS/CBS values of the request, then the incidence, reduction and base of the
  // NFS-e part.
  XmlElement GerarValoresIBSCBS(const Tvalorestrib& valores) override {
    using K = TZAZiTipoCampo;
    XmlElement e = TNFSeW_ABRASFv1::GerarValoresIBSCBS(valores);
    if (!e) return e;
    const TIBSCBSNfse& n = NFSe.infNFSe.IBSCBS;
    campo(e, K::tcInt, "#1", "cLocalidadeIncid", 7, 7, 1, static_cast<std::int64_t>(n.cLocalidadeIncid));
    campo(e, K::tcDe2, "#1", "pRedutor", 1, 7, 1, n.pRedutor);
    campo(e, K::tcDe2, "#1", "vBC", 1, 15, 0, n.valores.vBC);
    return e;
  }
};

// The reader of the "v03" revision: the groups the writer adds, read back.
class TNFSeR_Ginfes : public TNFSeR_ABRASFv1 {
 public:
  using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeR_Ginfes"; }

 protected:
  void LerServico(XmlElement no) override {
    TNFSeR_ABRASFv1::LerServico(no);
    XmlElement g = no.child("Servico");
    if (!g) return;
    // The groups of the revision are given once: a second copy refuses the document,
    // naming it, never read from the first.
    leitura::Unicos(g, {"comExt"});
    TDadosServico& s = NFSe.Servico;
    s.CodigoNBS = Texto(g, "CodigoNbs");
    XmlElement c = g.child("comExt");
    if (!c) return;
    // A code outside its table refuses the document, naming the element: read as the
    // table's first value it would say what the city never wrote.
    auto codigo = [&](const char* nome, auto conv) {
      const std::string t = Texto(c, nome);
      bool ok = false;
      const auto v = conv(ok, t);
      if (!ok && !t.empty()) interchange::ini::unreadableCode(t, std::string("comExt/") + nome);
      return v;
    };
    TComExterior& x = s.comExt;
    x.mdPrestacao = codigo("mdPrestacao", StrTomdPrestacao);
    x.vincPrest = codigo("vincPrest", StrTovincPrest);
    x.tpMoeda = Inteiro(c, "tpMoeda");
    x.vServMoeda = Decimal(c, "vServMoeda");
    x.mecAFComexP = codigo("mecAFComexP", StrTomecAFComexP);
    // Only a code given changes the field.
    if (!Texto(c, "mecAFComexT").empty()) x.mecAFComexT = codigo("mecAFComexT", StrTomecAFComexT);
    x.movTempBens = codigo("movTempBens", StrToMovTempBens);
    x.nDI = Texto(c, "nDI");
    x.nRE = Texto(c, "nRE");
    x.mdic = Inteiro(c, "mdic");
  }
  void LerValores(XmlElement no) override {
    TNFSeR_ABRASFv1::LerValores(no);
    XmlElement g = no.child("Valores");
    if (!g) return;
    leitura::Unicos(g, {"trib", "IBSCBS"});
    TtotTrib& t = NFSe.Servico.Valores.totTrib;
    if (XmlElement trib = g.child("trib")) {
      leitura::Unicos(trib, {"totTrib", "pTotTrib"});
      if (XmlElement tot = trib.child("totTrib")) {
        leitura::Unicos(tot, {"pTotTrib"});
        t.pTotTribSN = Decimal(tot, "pTotTribSN");
        // The percentages' group, where it is written.
        XmlElement p = trib.child("pTotTrib");
        if (!p) p = tot.child("pTotTrib");
        if (p) {
          t.pTotTribFed = Decimal(p, "pTotTribFed");
          t.pTotTribEst = Decimal(p, "pTotTribEst");
          t.pTotTribMun = Decimal(p, "pTotTribMun");
        }
      }
    }
    if (XmlElement i = g.child("IBSCBS")) {
      LerIBSCBSDPS(i, NFSe.IBSCBS);
      LerIBSCBS(i, NFSe.infNFSe.IBSCBS);
    }
  }
  void LerTomador(XmlElement no) override {
    TNFSeR_ABRASFv1::LerTomador(no);
    XmlElement t = no.child("TomadorServico");
    if (!t) t = no.child("Tomador");
    leitura::Unicos(t, {"EnderecoExterior"});
    XmlElement x = t ? t.child("EnderecoExterior") : XmlElement();
    if (!x) return;
    TEndereco& a = NFSe.Tomador.Endereco;
    // A country the ISO table does not hold refuses the document: read as no country
    // the taker would be written back abroad somewhere else.
    const int iso = Inteiro(x, "CodigoPais");
    a.CodigoPais = CodISOToCodPais(iso);
    if (iso != 0 && a.CodigoPais == 0) interchange::ini::unreadableCode(Texto(x, "CodigoPais"), "EnderecoExterior/CodigoPais");
    a.Endereco = Texto(x, "EnderecoCompletoExterior");
    a.CEP = Texto(x, "cEndPost");
    a.xMunicipio = Texto(x, "xCidade");
    a.UF = Texto(x, "xEstProvReg");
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
    // Every message is signed. The queries are signed on their root; the cancellation,
    // which carries no Id, on its request through a reference to the whole message.
    for (TDocElement* e : {&ConfigMsgDados().ConsultarSituacao, &ConfigMsgDados().ConsultarLote,
                           &ConfigMsgDados().ConsultarNFSeRps, &ConfigMsgDados().ConsultarNFSe})
      e->InfElemento = e->DocElemento;
    ConfigMsgDados().ConsultarNFSePorFaixa.InfElemento = ConfigMsgDados().ConsultarNFSePorFaixa.DocElemento;
    TConfigAssinar& a = ConfigAssinar();
    a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe = a.ConsultarNFSePorFaixa =
        a.CancelarNFSe = true;
    a.ReferenciaDocumento = true;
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
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_Ginfes>(*this, nfse);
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
  // The cancellation goes without the message prefixes: its request is signed under its
  // plain name.
  void AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    TConfigMsgDados& m = ConfigMsgDados();
    m.Prefixo.clear();
    m.PrefixoTS.clear();
    TZAZiNFSeProviderFamiliaV1::AssinarCancelaNFSe(r);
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
