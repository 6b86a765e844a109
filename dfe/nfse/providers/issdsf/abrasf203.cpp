/*
 * Adapts the ABRASF 2 provider, writer and web service client to two variants, ISSDSF and
 * ISSCampinas, on layout 2.03. Each provider's Configuracao sets the signing, namespace and schema
 * options, CriarGeradorXml hands out the matching RPS writer, and CriarServiceClient picks the
 * address for the current environment. A call then runs through Chamar, which wraps the message in
 * the operation's element, sends it and has ElementoDaResposta cut the answer element out of the
 * reply. Both providers share one client class; the EscaparEComercial flag decides whether a raw
 * reply is cleaned before it is parsed. Overrides of Configuracao run the inherited one first, so
 * that their own values win.
 */
#include "dfe/nfse/providers/issdsf/abrasf203.h"

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;

class TNFSeW_ISSDSF203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_ISSDSF203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    GerarNSRps = false;
    // The two settings work as a pair: -1 turns off the first position of the description and the
    // municipality, and 1 turns on the second, which comes after the NBS code. Changing only one
    // side would write the fields twice or not at all.
    NrOcorrDiscriminacao_1 = NrOcorrCodigoMunic_1 = -1;
    NrOcorrDiscriminacao_2 = NrOcorrCodigoMunic_2 = 1;
    // The rate keeps the inherited format unless the configuration carries this parameter; the
    // Campinas writer below sets two places without asking.
    if (provider_.ConfigGeral().Params.TemParametro("Aliquota2Casas")) FormatoAliq = TZAZiTipoCampo::tcDe2;
  }
};

class TNFSeW_ISSCampinas203 : public TNFSeW_ISSDSF203 {
 public:
  using TNFSeW_ISSDSF203::TNFSeW_ISSDSF203;
  std::string NomeClasse() const override { return "TNFSeW_ISSCampinas203"; }
  void Configuracao() override {
    TNFSeW_ISSDSF203::Configuracao();
    FormatoAliq = TZAZiTipoCampo::tcDe2;
  }
};

// Drops a namespace prefix: "ns2:Resposta" gives "Resposta", and a name without a colon comes back
// unchanged.
std::string d203Local(const std::string& n) {
  const std::size_t p = n.find(':');
  return p == std::string::npos ? n : n.substr(p + 1);
}

// Depth-first search that tests the element itself before its children, so the outermost match in
// document order wins. Only local names are compared, which lets a reply use whatever prefix it
// likes. A null element gives a null result.
pd::XmlElement d203Achar(pd::XmlElement e, const std::string& nome) {
  if (!e) return {};
  if (d203Local(e.name()) == nome) return e;
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (pd::XmlElement f = d203Achar(c, nome)) return f;
  return {};
}

// The first element whose whole content is a document held as text.
pd::XmlElement d203Texto(pd::XmlElement e) {
  if (!e) return {};
  // Only an element without children can hold a document as text; one with children is searched
  // further down. The test is the first character after trimming, so " <a/>" qualifies and "OK"
  // does not.
  if (!e.firstChild()) {
    const std::string t = core::trimControl(e.text());
    if (!t.empty() && t.front() == '<') return e;
    return {};
  }
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (pd::XmlElement f = d203Texto(c)) return f;
  return {};
}

// Settings common to both providers. ConsultarNFSe is left out of the signing list because the two
// differ on it, and each Configuracao sets it after this call.
void d203Configurar(TZAZiNFSeXProvider& p) {
  TConfigWebServices& w = p.ConfigWebServices();
  w.VersaoDados = w.VersaoAtrib = "2.03";
  TConfigAssinar& a = p.ConfigAssinar();
  a.Rps = a.LoteRps = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSePorFaixa = a.ConsultarNFSeServicoPrestado =
      a.ConsultarNFSeServicoTomado = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = a.SubstituirNFSe = true;
  p.ConfigGeral().UseCertificateHTTP = true;
}

std::unique_ptr<TZAZiNFSeXWebservice> d203Cliente(TZAZiNFSeXProvider& p, TZAZiNFSeX& owner, TMetodo metodo,
                                                  const std::string& url, bool escaparEComercial) {
  const bool producao = p.ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  // A blank address stops here with a message naming the environment, before a client exists or a
  // request is sent.
  if (core::trimControl(url).empty())
    throw EZAZiDFeException(producao ? "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou "
                                       "Provedor."
                                     : "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
                                       "Provedor.");
  auto c = std::make_unique<TZAZiNFSeXWebserviceISSDSF203>(owner, metodo, url, "POST", "text/xml");
  c->EscaparEComercial = escaparEComercial;
  return c;
}

}  // namespace

// Looks for the element in the reply itself first, then inside a document carried as text. A blank
// body gives an empty string, while a body that cannot be parsed, or that lacks the element,
// throws EZAZiNFSeRespostaIlegivel, so callers can tell the two cases apart.
std::string TZAZiNFSeXWebserviceISSDSF203::ElementoDaResposta(const std::string& corpo, const std::string& elemento) {
  if (core::trimControl(corpo).empty()) return {};
  pd::XmlDocument d;
  try {
    d = pd::XmlDocument::parseUntrusted(corpo);
  } catch (const std::exception& e) {
    throw EZAZiNFSeRespostaIlegivel(std::string("Resposta do webservice recusada: ") + e.what());
  }
  // The result is serialised to a string of its own, because the parsed document is local and ends
  // with this function.
  if (pd::XmlElement e = d203Achar(d.root(), elemento)) return e.standaloneXml();
  // Only the first element found with embedded text is opened, and the inner document is not
  // unwrapped a second time.
  if (pd::XmlElement t = d203Texto(d.root())) {
    pd::XmlDocument interno;
    try {
      interno = pd::XmlDocument::parseUntrusted(core::trimControl(t.text()));
    } catch (const std::exception& e) {
      throw EZAZiNFSeRespostaIlegivel(std::string("Documento da resposta recusado: ") + e.what());
    }
    if (pd::XmlElement e = d203Achar(interno.root(), elemento)) return e.standaloneXml();
  }
  throw EZAZiNFSeRespostaIlegivel("A resposta do webservice não tem o elemento " + elemento + ".");
}

std::string TZAZiNFSeXWebserviceISSDSF203::TratarXmlRetornado(const std::string& resposta) {
  // Without the flag, as for Campinas, the reply goes to the body extraction untouched.
  if (!EscaparEComercial) return ExtrairCorpoSoap(resposta);
  // ISSDSF's texts may also carry NULs, vertical tabs and form feeds, which no XML holds.
  std::string limpo;
  // The filter below only removes characters, so the reply's size is an upper bound and one
  // allocation is enough.
  limpo.reserve(resposta.size());
  for (const char ch : resposta)
    if (ch != '\0' && ch != '\v' && ch != '\f') limpo += ch;
  return ExtrairCorpoSoap(tratamento::EscaparEComercialSolto(limpo));
}

// The header argument is unnamed because this service takes none. msgOrig_ keeps the message as it
// was before the operation's element is put around it.
std::string TZAZiNFSeXWebserviceISSDSF203::Chamar(TOperacaoABRASFv2 op, const std::string&, const std::string& mensagem) {
  const std::string acao = NomeAcao(op);
  msgOrig_ = mensagem;
  const std::string corpo = "<nfse:" + acao + ">" + mensagem + "</nfse:" + acao + ">";
  // The nfse prefix used in corpo is declared through this last argument; without it the
  // operation's element would carry an unbound prefix.
  const std::string r =
      Executar("", corpo, {}, {"xmlns:nfse=\"" + std::string(kNamespaceABRASF) + "\""});
  return ElementoDaResposta(r, ElementoResposta(op));
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSDSF203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSDSF203>(c);
}
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSCampinas203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSCampinas203>(c);
}

void TZAZiNFSeProviderISSDSF203::Configuracao() {
  TZAZiNFSeProviderABRASFv2::Configuracao();
  d203Configurar(*this);
  // Campo Grande signs the NFS-e query too.
  ConfigAssinar().ConsultarNFSe = true;
  ConfigSchemas().Validar = false;
}

void TZAZiNFSeProviderISSCampinas203::Configuracao() {
  TZAZiNFSeProviderABRASFv2::Configuracao();
  d203Configurar(*this);
  ConfigAssinar().ConsultarNFSe = false;
  // The doubled backslashes make this the four literal characters \s\n, not a space and a line
  // feed.
  ConfigGeral().QuebradeLinha = "\\s\\n";
  TConfigMsgDados& m = ConfigMsgDados();
  // The loop goes over pointers so that the configuration entries themselves are emptied, not
  // copies. ISSDSF leaves these entries alone and clears the namespace for each request instead.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorChave, &m.ConsultarNFSePorFaixa,
                         &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado, &m.ConsultarLinkNFSe,
                         &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe})
    e->xmlns.clear();
  // No schema of the layout ships with the program.
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderISSDSF203::CriarGeradorXml(TNFSe& n) {
  // The provider goes along with the note because the writer's Configuracao reads its parameters.
  return TNFSeWClass::Criar<TNFSeW_ISSDSF203>(*this, n);
}
std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderISSCampinas203::CriarGeradorXml(TNFSe& n) {
  return TNFSeWClass::Criar<TNFSeW_ISSCampinas203>(*this, n);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderISSDSF203::CriarServiceClient(TMetodo metodo) {
  // The environment selects the address table. A method without an address there is passed on as
  // an empty string, which makes d203Cliente throw its message.
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const TWebserviceInfo& info = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
  return d203Cliente(*this, owner_, metodo, info.Endereco(metodo).empty() ? std::string() : EnderecoDoServico(metodo),
                     true);
}
// Same address choice as ISSDSF, but the final false leaves replies uncleaned.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderISSCampinas203::CriarServiceClient(TMetodo metodo) {
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const TWebserviceInfo& info = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
  return d203Cliente(*this, owner_, metodo, info.Endereco(metodo).empty() ? std::string() : EnderecoDoServico(metodo),
                     false);
}

// The outer request element of ISSDSF 2.03 declares no namespace.
void TZAZiNFSeProviderISSDSF203::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p) {
  // Cleared before the inherited builder runs, since that builder receives p and would otherwise
  // see the namespace. The overrides below keep the same order.
  p.NameSpace.clear();
  TZAZiNFSeProviderABRASFv2::GerarMsgDadosEmitir(r, p);
}
void TZAZiNFSeProviderISSDSF203::GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r, TNFSeParamsResponse& p) {
  p.NameSpace.clear();
  TZAZiNFSeProviderABRASFv2::GerarMsgDadosConsultaLoteRps(r, p);
}
void TZAZiNFSeProviderISSDSF203::GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r,
                                                                 TNFSeParamsResponse& p) {
  p.NameSpace.clear();
  TZAZiNFSeProviderABRASFv2::GerarMsgDadosConsultaNFSeporRps(r, p);
}
void TZAZiNFSeProviderISSDSF203::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) {
  p.NameSpace.clear();
  // Cancellation also empties the second namespace, which the other requests leave as it was.
  p.NameSpace2.clear();
  TZAZiNFSeProviderABRASFv2::GerarMsgDadosCancelaNFSe(r, p);
}
void TZAZiNFSeProviderISSDSF203::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& r, TNFSeParamsResponse& p) {
  p.NameSpace.clear();
  TZAZiNFSeProviderABRASFv2::GerarMsgDadosSubstituiNFSe(r, p);
}
// The three NFS-e queries from here on share one response type but go to different inherited
// builders, so each needs its own override.
void TZAZiNFSeProviderISSDSF203::GerarMsgDadosConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) {
  p.NameSpace.clear();
  TZAZiNFSeProviderABRASFv2::GerarMsgDadosConsultaNFSeporFaixa(r, p);
}
void TZAZiNFSeProviderISSDSF203::GerarMsgDadosConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r,
                                                                          TNFSeParamsResponse& p) {
  p.NameSpace.clear();
  TZAZiNFSeProviderABRASFv2::GerarMsgDadosConsultaNFSeServicoPrestado(r, p);
}
void TZAZiNFSeProviderISSDSF203::GerarMsgDadosConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r,
                                                                        TNFSeParamsResponse& p) {
  p.NameSpace.clear();
  TZAZiNFSeProviderABRASFv2::GerarMsgDadosConsultaNFSeServicoTomado(r, p);
}

}  // namespace orvane::dfe::nfse
