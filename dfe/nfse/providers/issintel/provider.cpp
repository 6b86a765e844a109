// ISSIntel: the message unchanged inside a "urn" operation element, the service namespace
// and the SOAP action taken from the city table; an HTML error page read as the
// service's message; the messages also under lower-case names. Its RPS adds the national
// service code, the NBS and the federal PIS/COFINS data.
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

namespace {
// An HTML page (its root, or the doctype, says so) is the service's message: the first
// heading. A description that holds the word "center" is no page. A bare "&" of a text is
// written as "&amp;" before the answer is parsed.
std::string paginaDeErroISSIntel(const std::string& t) {
  const std::string inicio = core::lowerAscii(core::trimControl(t).substr(0, 200));
  if (inicio.rfind("<!doctype html", 0) != 0 && inicio.rfind("<html", 0) != 0) return t;
  std::string msg;
  const std::string baixo = core::lowerAscii(t);
  const std::size_t i = baixo.find("<h1");
  if (i != std::string::npos) {
    const std::size_t a = t.find('>', i);
    const std::size_t f = baixo.find("</h1>", a);
    if (a != std::string::npos && f != std::string::npos) msg = core::trimControl(t.substr(a + 1, f - a - 1));
  }
  if (msg.empty()) msg = "O webservice respondeu com uma página HTML sem mensagem.";
  return "<a><ListaMensagemRetorno><MensagemRetorno><Codigo></Codigo><Mensagem>" + Escapar(msg) +
         "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></a>";
}
}  // namespace

const TFamiliaSoap& FamiliaISSIntel() {
  using M = TMetodo;
  const auto F = TFormaCorpo::BrutoPrefixado;
  auto o = [&](M m, const char* el, const char* resposta) {
    return TOperacaoSoap{m, std::string("urn:") + el, F, std::string("{sa}") + el, {resposta}};
  };
  static const TFamiliaSoap f{"ISSIntel",
                              false,
                              "urn",
                              {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
                               o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
                               o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResposta"),
                               o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
                               o(M::tmConsultarNFSe, "ConsultarNfse", "ConsultarNfseResposta"),
                               o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta")},
                              {paginaDeErroISSIntel, tratamento::DecodificarEntidades, tratamento::ApertarTags,
                               tratamento::EscaparEComercialSolto}};
  return f;
}

namespace {

// The RPS with the national service code and the NBS after the item, the federal
// PIS/COFINS data after the values, and the rate always written for an opter of the
// Simples Nacional or an operation of nature 4.
class TNFSeW_ISSIntel : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeW_ISSIntel"; }
  bool GerarXml() override {
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim || NFSe.NaturezaOperacao == TnfseNaturezaOperacao::no4)
      NrOcorrAliquota = 1;
    return TNFSeW_ABRASFv1::GerarXml();
  }

 protected:
  XmlElement GerarServico() override {
    using K = TZAZiTipoCampo;
    XmlElement e = TNFSeW_ABRASFv1::GerarServico();
    // The children after the item move behind the two codes.
    std::vector<XmlElement> depois;
    bool item = false;
    for (XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
      if (item) depois.push_back(c);
      else item = c.name() == "ItemListaServico";
    }
    campo(e, K::tcStr, "#1", "CodigoServicoNacional", 1, 12, 0, NFSe.Servico.CodigoServicoNacional,
          "Código do serviço nacional");
    campo(e, K::tcStr, "#1", "CodigoNbs", 1, 12, 0, NFSe.Servico.CodigoNBS, "Código NBS");
    for (XmlElement c : depois) e.append(c);
    return e;
  }
  XmlElement GerarValores() override {
    using K = TZAZiTipoCampo;
    XmlElement e = TNFSeW_ABRASFv1::GerarValores();
    const TtribFed& t = NFSe.Servico.Valores.tribFed;
    campo(e, K::tcStr, "#1", "TpRetPisCofins", 1, 1, 1, tpRetPisCofinsToStr(t.tpRetPisCofins),
          "Tipo de retenção do PIS/COFINS");
    campo(e, K::tcStr, "#1", "PisCofinsCst", 2, 2, 1, CSTToStr(t.CST), "CST do PIS/COFINS");
    campo(e, K::tcDe2, "#1", "BcPisCofins", 1, 15, 0, t.vBCPisCofins, "Base de cálculo do PIS/COFINS");
    campo(e, FormatoAliq, "#1", "AliquotaPis", 1, 5, 0, t.pAliqPis, "Alíquota do PIS");
    campo(e, FormatoAliq, "#1", "AliquotaCofins", 1, 5, 0, t.pAliqCofins, "Alíquota do COFINS");
    return e;
  }
};

class TZAZiNFSeProviderISSIntel : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderISSIntel(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaISSIntel()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigWebServices().AtribVerLote = "versao";
    SetXmlNameSpace(kNamespaceAbrasfCurto);
    ConfigAssinar().LoteRps = ConfigAssinar().CancelarNFSe = true;
  }
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.DivAliq100 = !ConfigGeral().Params.TemParametro("NaoDividir100");
    w.FormatoItemListaServico = ConfigGeral().Params.TemParametro("NaoFormatarItemServico")
                                    ? TFormatoItemListaServico::filsSemFormatacao
                                    : TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
  }
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    auto w = TNFSeWClass::Criar<TNFSeW_ISSIntel>(*this, nfse);
    ConfigurarGerador(*w);
    return w;
  }
  // The layout's messages, then those whose fields have lower-case names ("codigo",
  // "mensagem", "correcao"): the service writes them in the layout's list and item, or
  // with the list and the item in lower case too.
  void ProcessarMensagemErros(pd_xml::XmlElement raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                              const std::string& mensagem) override {
    TZAZiNFSeProviderFamiliaV1::ProcessarMensagemErros(raiz, r, lista, mensagem);
    const std::string l = core::lowerAscii(lista), m = core::lowerAscii(mensagem);
    // Every list, in either case: an empty one in the layout's name beside one in lower
    // case would otherwise hide the refusal.
    std::vector<pd_xml::XmlElement> listas = Filhos(raiz, lista);
    if (l != lista)
      for (pd_xml::XmlElement x : Filhos(raiz, l)) listas.push_back(x);
    std::vector<pd_xml::XmlElement> itens;
    for (pd_xml::XmlElement lst : listas) {
      for (pd_xml::XmlElement i : Filhos(lst, mensagem)) itens.push_back(i);
      if (m != mensagem)
        for (pd_xml::XmlElement i : Filhos(lst, m)) itens.push_back(i);
    }
    for (pd_xml::XmlElement item : itens) {
      const std::string texto = Texto(item, "mensagem");
      if (!texto.empty()) AdicionarErro(r, Texto(item, "codigo"), texto, Texto(item, "correcao"));
    }
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSIntel(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSIntel>(c);
}

}  // namespace orvane::dfe::nfse
