/*
 * Issues, queries and cancels NFS-e through Betha's DPS service, which takes the national layout
 * in SOAP messages of its own. For emission, status query and events, a Preparar method fills
 * ArquivoEnvio and sets FPath and FMethod; CriarServiceClient reads those two when it builds the
 * transport, so preparing has to come first. The transport then wraps the message in the
 * operation's element and reduces the answer to plain names. The TratarRetorno methods parse that
 * answer, collect its messages first and derive Sucesso from the number of errors. Other methods
 * go to the national service as JSON.
 */
#include "dfe/nfse/providers/betha/apipropria.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/padraonacional/apipropria.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"
#include "dfe/nfse/providers/padraonacional/ler_xml.h"
#include "dfe/nfse/providers/siltecnologia/apipropria.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace an = orvane::dfe::nfse::apinacional;

namespace pbt = orvane::platform::dfe;

// The namespace the writer declares on the DPS. CorpoEmissao searches for it literally and drops
// it, so it is not the namespace the emission travels in.
const char* const kNsNacionalBetha = "http://www.sped.fazenda.gov.br/nfse";

// The national DPS with every element under the prefix "dps"; the municipal taxation
// in Betha's order (benefit and suspension before the immunity, the rate before the
// withholding).
class TNFSeW_BethaAPIPropria : public TNFSeW_PadraoNacional {
 public:
  using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeW_BethaAPIPropria"; }
  // The base runs first because it sets the national defaults that the next lines replace.
  // CorpoEmissao depends on the prefix "dps": with another one it would not find the start tag and
  // would throw.
  void Configuracao() override {
    TNFSeW_PadraoNacional::Configuracao();
    PrefixoPadrao = "dps";
    GerargReeRepRes = false;
  }

 protected:
  // The name and address branch also holds the trade name.
  XmlElement GerarPrestador() override {
    const TDadosPrestador& p = NFSe.Prestador;
    XmlElement e = CriarElemento("prest");
    GerarIdentificacao(e, p.IdentificacaoPrestador);
    // When the provider issues the DPS itself, names and address are left out; identification,
    // phone, e-mail and tax regime are handled alike in both cases.
    if (NFSe.tpEmit != TtpEmit::tePrestador) {
      Campo(e, K::tcStr, "xNome", 1, 300, 0, p.RazaoSocial, "Razão Social");
      Campo(e, K::tcStr, "xFant", 1, 300, 0, p.NomeFantasia, "Nome Fantasia");
      if (!p.Endereco.Endereco.empty()) Anexar(e, GerarEnderecoParte(p.Endereco, true));
    }
    Campo(e, K::tcStr, "fone", 6, 20, 0, digitsOf(p.Contato.Telefone), "Telefone");
    Campo(e, K::tcStr, "email", 1, 80, 0, p.Contato.Email, "E-mail");
    e.append(GerarRegimeTributario());
    return e;
  }
  // The work code or its CIB, and always the work address.
  XmlElement GerarObra() override {
    const TDadosConstrucaoCivil& o = NFSe.ConstrucaoCivil;
    // The work's code, a positive CIB or a postal code is enough to create the group. A property
    // registration alone is not, and then an empty element is returned.
    if (o.CodigoObra.empty() && o.Cib <= 0 && o.Endereco.CEP.empty()) return {};
    XmlElement e = CriarElemento("obra");
    Campo(e, K::tcStr, "inscImobFisc", 1, 30, 0, o.inscImobFisc, "Inscrição imobiliária fiscal");
    if (!o.CodigoObra.empty()) {
      Campo(e, K::tcStr, "cObra", 1, 30, 1, o.CodigoObra, "Código da obra");
    } else if (o.Cib > 0) {
      const std::string cib = std::to_string(o.Cib);
      // Pads with zeros on the left to eight digits: 12345 becomes "00012345". The size test keeps
      // the unsigned subtraction from wrapping when the number already has eight digits or more.
      Campo(e, K::tcStr, "cCIB", 1, 8, 1, std::string(cib.size() < 8 ? 8 - cib.size() : 0, '0') + cib, "Código CIB");
    }
    // Country codes 0 and 1058 both pass false, so an address whose country was not filled in is
    // written like one with 1058.
    Anexar(e, GerarEnderecoSitio(o.Endereco, o.Endereco.CodigoPais != 0 && o.Endereco.CodigoPais != 1058));
    return e;
  }
  // The supplier of a deduction document without phone and e-mail.
  XmlElement GerarFornecedor(const TInfoPessoa& f) override {
    if (f.RazaoSocial.empty()) return {};
    XmlElement e = CriarElemento("fornec");
    GerarIdentificacao(e, f.Identificacao);
    Campo(e, K::tcStr, "xNome", 1, 300, 1, f.RazaoSocial, "Razão Social");
    // Either a municipality or a country is enough for the address; with neither, the supplier
    // goes with identification and name only.
    if (!f.Endereco.CodigoMunicipio.empty() || f.Endereco.CodigoPais != 0) Anexar(e, GerarEnderecoParte(f.Endereco, false));
    return e;
  }
  // A work address abroad starts with its country's name.
  XmlElement GerarEnderecoExteriorObra(const TEndereco& d) override {
    XmlElement x = CriarElemento("endExt");
    Campo(x, K::tcStr, "cPais", 1, 200, 1, d.xPais, "País");
    Campo(x, K::tcStr, "cEndPost", 1, 11, 1, d.CEP, "Código postal");
    Campo(x, K::tcStr, "xCidade", 1, 60, 1, d.xMunicipio, "Cidade");
    Campo(x, K::tcStr, "xEstProvReg", 1, 60, 1, d.UF, "Estado, província ou região");
    return x;
  }
  // The IBS/CBS data without the government operation, the referenced NFS-e and the
  // property; the recipient indicator named "indPessoas".
  XmlElement GerarIBSCBSNacional(const TIBSCBSDPS& r) override {
    XmlElement e = CriarElemento(TagIBSCBS);
    campo(e, K::tcStr, "#1", "finNFSe", 1, 1, NrOcorrfinNFSe, finNFSeToStr(r.finNFSe));
    campo(e, K::tcStr, "#1", "indFinal", 1, 1, NrOcorrindFinal, indFinalToStr(r.indFinal));
    campo(e, K::tcStr, "#1", "cIndOp", 6, 6, NrOcorrcIndOp, r.cIndOp);
    campo(e, K::tcStr, "#1", "tpEnteGov", 1, 1, 0, TipoEnteGovToStr(r.tpEnteGov));
    // Only the element's name differs here; the value is still indDest. LerIBSCBSDPS reads it back
    // from the same name, so the two must change together.
    campo(e, K::tcStr, "#1", "indPessoas", 1, 1, NrOcorrindDest, indDestToStr(r.indDest));
    // A recipient needs both a name and GerarDest switched on; otherwise the group is skipped,
    // while the indicator above is still handed to the writer.
    if (!r.dest.xNome.empty() && GerarDest) Anexar(e, GerarDestinatarioIBSCBS(r.dest));
    Anexar(e, GerarValoresIBSCBS(r.valores));
    return e;
  }
  // The situation, classification and presumed credit alone.
  XmlElement GerargIBSCBS(const TgIBSCBS& g) override {
    XmlElement e = CriarElemento("gIBSCBS");
    campo(e, K::tcStr, "#1", TagCST, 3, 3, NrOcorrCST, CSTIBSCBSToStr(g.CST));
    campo(e, K::tcStr, "#1", "cClassTrib", 6, 6, 1, g.cClassTrib);
    campo(e, K::tcStr, "#1", "cCredPres", 2, 2, NrOcorrcCredPres, CredPresToStr(g.cCredPres));
    return e;
  }
  // Elements are appended in the order of these statements, so moving a block changes the layout
  // sent.
  XmlElement GerarTributacaoMunicipal() override {
    const TtribMun& m = NFSe.Servico.Valores.tribMun;
    XmlElement e = CriarElemento("tribMun");
    Campo(e, K::tcStr, "tribISSQN", 1, 1, 1, tribISSQNToStr(m.tribISSQN), "Tributação do ISSQN");
    if (m.cPaisResult > 0) Campo(e, K::tcStr, "cPaisResult", 2, 2, 0, CodPaisToSiglaISO2(m.cPaisResult), "País do resultado");
    if (!m.nBM.empty()) {
      XmlElement b = CriarElemento("BM");
      Campo(b, K::tcStr, "nBM", 14, 14, 1, m.nBM, "Benefício municipal");
      // The amount wins over the percentage: with vRedBCBM 150.00 and pRedBCBM 10, only the amount
      // is written. The percentage is used when the amount is zero or less, and it is optional.
      if (m.vRedBCBM > 0) Campo(b, K::tcDe2, "vRedBCBM", 1, 15, 1, m.vRedBCBM, "Redução da base");
      else Campo(b, K::tcDe2, "pRedBCBM", 1, 5, 0, m.pRedBCBM, "Percentual de redução da base");
      e.append(b);
    }
    if (!m.nProcesso.empty()) {
      XmlElement s = CriarElemento("exigSusp");
      Campo(s, K::tcStr, "tpSusp", 1, 1, 1, tpSuspToStr(m.tpSusp), "Tipo de suspensão");
      Campo(s, K::tcStr, "nProcesso", 30, 30, 1, m.nProcesso, "Número do processo");
      e.append(s);
    }
    // The kind of immunity is tied to the taxation code, so a tpImunidade left over in a note with
    // another code is not written.
    if (m.tribISSQN == TtribISSQN::tiImunidade)
      Campo(e, K::tcStr, "tpImunidade", 1, 1, 0, tpImunidadeToStr(m.tpImunidade), "Tipo de imunidade");
    Campo(e, K::tcDe2, "pAliq", 1, 3, 0, m.pAliq, "Alíquota");
    Campo(e, K::tcStr, "tpRetISSQN", 2, 2, 1, tpRetISSQNToStr(m.tpRetISSQN), "Retenção do ISSQN");
    return e;
  }
};

// The IBS/CBS data as Betha writes it: the recipient indicator under "indPessoas", and
// neither the government operation nor referenced NFS-e.
class TNFSeR_BethaAPIPropria : public TNFSeR_PadraoNacional {
 public:
  using TNFSeR_PadraoNacional::TNFSeR_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeR_BethaAPIPropria"; }

 protected:
  // Lets the base reader do the work, then puts back the two fields that this layout does not
  // carry, so r leaves with the values it came with.
  void LerIBSCBSDPS(XmlElement no, TIBSCBSDPS& r) override {
    const TtpOperGovNFSe tpOper = r.tpOper;
    // These copies have to be taken before the base call, which receives r and may overwrite both.
    const TgRefNFSeCollection refs = r.gRefNFSe;
    TNFSeR_PadraoNacional::LerIBSCBSDPS(no, r);
    r.tpOper = tpOper;
    r.gRefNFSe = refs;
    XmlElement g = no ? no.child("IBSCBS") : XmlElement();
    const std::string pessoas = g ? Texto(g, "indPessoas") : std::string();
    // Without "indPessoas" the indicator stays as the base reader left it; an absent element does
    // not reset it.
    if (!pessoas.empty()) r.indDest = StrToindDest(pessoas);
  }
};

// Builds the SOAP action: "RecepcionarDps" gives the namespace followed by
// "/e-nota-dps-service/RecepcionarDps".
std::string bethaAcao(const std::string& operacao) {
  return std::string(TZAZiNFSeProviderBethaAPIPropria::kNamespaceDps) + "/e-nota-dps-service/" + operacao;
}

}  // namespace

// Shared by the SOAP actions, the prefix declarations of the envelopes and the documents built for
// queries and events; changing it changes all of them together.
const char* const TZAZiNFSeProviderBethaAPIPropria::kNamespaceDps = "http://www.betha.com.br/e-nota-dps";

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceBethaAPIPropria::CorpoEmissao(const std::string& dps) {
  // Takes the content of the written DPS and puts it in a new "dps:DPS" without a declaration of
  // its own. The prefix then resolves to the one GerarNFSe passes to Executar, which moves the
  // content from the national namespace to Betha's. The start tag is matched character by
  // character, including the order of its attributes and the version "1.01", so a change in how
  // the writer prints it makes the emission throw.
  const std::string t = an::SemDeclaracaoInicial(dps);
  const std::string inicio = std::string("<dps:DPS xmlns:dps=\"") + kNsNacionalBetha + "\" versao=\"1.01\">";
  const std::size_t a = t.find(inicio);
  // A missing start tag carries npos over into f, so the single test below covers both a missing
  // start and a missing end.
  const std::size_t f = a == std::string::npos ? a : t.find("</dps:DPS>", a);
  // A DPS that does not start as the writer writes it is not sent empty.
  if (f == std::string::npos) throw EZAZiDFeException("DPS fora do padrão esperado: a marca inicial <dps:DPS> não foi encontrada.");
  // The version also changes on the way: the DPS is written as 1.01 and sent in an element marked
  // 1.0.
  return "<dps:RecepcionarDpsEnvio><dps:DPS versao=\"1.0\">" + t.substr(a + inicio.size(), f - a - inicio.size()) +
         "</dps:DPS></dps:RecepcionarDpsEnvio>";
}

std::string TZAZiNFSeXWebserviceBethaAPIPropria::GerarNFSe(const std::string&, const std::string& m) {
  msgOrig_ = m;
  // The body uses the prefix "dps" without declaring it, so the declaration has to go along in the
  // last argument.
  return Executar(bethaAcao("RecepcionarDps"), CorpoEmissao(m), {},
                  {std::string("xmlns:dps=\"") + TZAZiNFSeProviderBethaAPIPropria::kNamespaceDps + "\""});
}

std::string TZAZiNFSeXWebserviceBethaAPIPropria::ConsultarSituacao(const std::string&, const std::string& m) {
  msgOrig_ = m;
  // The message is a row of sibling elements without a root, as PrepararConsultaSituacao cuts it.
  // This element gives them their root and declares their prefix, which is why no declaration is
  // passed separately.
  return Executar(bethaAcao("ConsultarStatusDpsEnvio"),
                  std::string("<dps:ConsultarStatusDpsEnvio xmlns:dps=\"") + TZAZiNFSeProviderBethaAPIPropria::kNamespaceDps +
                      "\">" + m + "</dps:ConsultarStatusDpsEnvio>",
                  {}, {});
}

std::string TZAZiNFSeXWebserviceBethaAPIPropria::EnviarEvento(const std::string&, const std::string& m) {
  msgOrig_ = m;
  // PrepararEnviarEvento names the detail element after the event's code, and that name is what is
  // looked for here. Any message without "e105102" goes out as a cancellation.
  const std::string op = m.find("e105102") != std::string::npos ? "RecepcionarEventoSubstituicaoEnvio"
                                                                 : "RecepcionarEventoCancelamentoEnvio";
  return Executar(bethaAcao(op), "<evt:" + op + ">" + an::SemDeclaracaoInicial(m) + "</evt:" + op + ">", {},
                  {std::string("xmlns:evt=\"") + TZAZiNFSeProviderBethaAPIPropria::kNamespaceDps + "\""});
}

std::string TZAZiNFSeXWebserviceBethaAPIPropria::TratarXmlRetornado(const std::string& resposta) {
  // The SOAP body is taken out first, so that the two cleanings work on the service's own answer
  // and not on the envelope.
  std::string t = ExtrairCorpoSoap(resposta);
  t = tratamento::RemoverDeclaracoes(t);
  return tratamento::RemoverPrefixos(t);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderBethaAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderBethaAPIPropria>(c);
}

void TZAZiNFSeProviderBethaAPIPropria::Configuracao() {
  TZAZiNFSeProviderPadraoNacional::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.QuebradeLinha = "|";
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = TFormatoArq::tfaXml;
  // Makes available the status query that PrepararConsultaSituacao and its answer reader
  // implement.
  g.ServicosDisponibilizados.ConsultarSituacao = true;
  TConfigMsgDados& m = ConfigMsgDados();
  // These names must match the elements PrepararEnviarEvento creates; AssinarEnviarEvento repeats
  // them as literals.
  m.EnviarEvento.InfElemento = "infEvento";
  m.EnviarEvento.DocElemento = "evento";
  // With the check off, the element order kept by the writer is not compared with a schema before
  // sending.
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderBethaAPIPropria::CriarLeitorXml(TNFSe& nfse) {
  auto r = TNFSeRClass::Criar<TNFSeR_BethaAPIPropria>(*this, nfse);
  r->Relogio = owner_.Relogio;
  return r;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderBethaAPIPropria::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_BethaAPIPropria>(*this, nfse);
  // The same time zone setting that PrepararEnviarEvento uses for the event's date, so DPS and
  // events follow one configuration.
  w->FusoHorario = owner_.Configuracoes.WebServices.TimeZoneConf;
  return w;
}

// The address is checked before any client exists. FPath and FMethod are taken at this moment, so
// a value set later would not reach the client. For the three SOAP methods the path was cleared
// while preparing, and the POST goes to the configured address itself.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderBethaAPIPropria::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  const std::string url = EnderecoDoServico(metodo);
  if (metodo == TMetodo::tmGerar || metodo == TMetodo::tmEnviarEvento || metodo == TMetodo::tmConsultarSituacao)
    return std::make_unique<TZAZiNFSeXWebserviceBethaAPIPropria>(owner_, metodo, url + FPath, FMethod, "text/xml");
  // The national services: GETs of the national paths.
  return std::make_unique<TZAZiNFSeXWebservicePadraoNacional>(owner_, metodo, url + FPath, FMethod, "application/json");
}

std::string TZAZiNFSeProviderBethaAPIPropria::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  // Emissions and events lose their line breaks here; messages of the other methods are returned
  // unchanged.
  if (metodo == TMetodo::tmGerar || metodo == TMetodo::tmEnviarEvento) return an::SemQuebras(mensagem);
  return mensagem;
}

void TZAZiNFSeProviderBethaAPIPropria::AssinarEnviarEvento(TNFSeEnviarEventoResponse& r) {
  // The event and its request name their Id attribute "id".
  if (!ConfigAssinar().EnviarEvento) return;
  // XML names are case-sensitive, and PrepararEnviarEvento writes the attribute as "id". Without
  // IncluirURI the name passed is "ID", which the event does not carry.
  r.ArquivoEnvio = Assinar(r, r.ArquivoEnvio, "evento", "infEvento", ConfigAssinar().IncluirURI ? "id" : "ID");
}

namespace {

// The emission group of an answer, given once: a second copy refuses the answer rather
// than the first being taken as the note issued.
pbt::XmlElement emissaoBetha(pbt::XmlElement raiz) {
  // Both callers run this inside their try and before LerEmissao. A repeated group therefore ends
  // as an X999 error, with no field of the note taken from either copy.
  const pbt::XmlElement e = an::FilhoLocal(raiz, "emissao");
  for (pbt::XmlElement o = e ? e.nextSibling() : pbt::XmlElement(); o; o = o.nextSibling())
    if (an::NomeLocal(o.name()) == "emissao")
      throw EZAZiException("A tag emissao de " + raiz.name() + " aparece mais de uma vez; o leiaute admite uma só.");
  return e;
}

}  // namespace

void TZAZiNFSeProviderBethaAPIPropria::LerEmissao(pbt::XmlElement e, TNFSeWebserviceResponse& r) {
  // Without an emission the response keeps what it already had in these fields, since an answer
  // may bring only a protocol.
  if (!e) return;
  r.idRps = an::TextoLocal(e, "idDps");
  r.idNota = an::TextoLocal(e, "chaveAcesso");
  r.NumeroRps = an::TextoLocal(e, "numeroDps");
  r.SerieRps = an::TextoLocal(e, "serieDps");
  r.NumeroNota = an::TextoLocal(e, "numeroNotaFiscal");
  r.Link = an::TextoLocal(e, "linkPdf");
}

void TZAZiNFSeProviderBethaAPIPropria::PrepararEmitir(TNFSeEmiteResponse& r) {
  TZAZiNFSeProviderPadraoNacional::PrepararEmitir(r);
  // Replaces the path and method left by the base preparation, so this has to stay after that
  // call.
  FPath.clear();
  FMethod = "POST";
}

void TZAZiNFSeProviderBethaAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  try {
    pbt::XmlDocument d;
    // When the answer cannot be opened the method ends here, and the line that sets Sucesso at the
    // end does not run.
    if (!an::AbrirResposta(r, d)) return;
    pbt::XmlElement raiz = d.root();
    // Messages are read before anything else because the receipt test further down applies only
    // when they brought no error.
    TZAZiNFSeProviderSilTecnologiaAPIPropria::LerMensagens(raiz, r, "listaMensagens", "mensagem", false);
    r.Data = an::DataHora(an::TextoLocal(raiz, "dhRecebimento"), "dhRecebimento");
    r.Protocolo = an::TextoLocal(raiz, "protocolo");
    r.Situacao = an::TextoLocal(raiz, "status");
    const pbt::XmlElement emissao = emissaoBetha(raiz);
    LerEmissao(emissao, r);
    // Without errors, the protocol or the emission is the receipt of the DPS: an answer
    // with neither received nothing.
    if (r.Erros.Count() == 0 && r.Protocolo.empty() && !emissao)
      AdicionarErro(r, "X202", "Resposta sem \"protocolo\" nem \"emissao\": a DPS não foi recebida.",
                    "Consulte a situação da DPS antes de enviá-la de novo.");
  } catch (const std::exception& e) {
    // Whatever is thrown while reading, not just a connection failure, ends up under this code and
    // text, for example a repeated emission group.
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  // Set after the catch so that an error added there also counts.
  r.Sucesso = r.Erros.Count() == 0;
}

void TZAZiNFSeProviderBethaAPIPropria::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  // Without a protocol nothing is built, and ArquivoEnvio, FPath and FMethod stay as they were.
  if (r.Protocolo.empty()) return AdicionarErro(r, "X101", "Número do Protocolo não informado.");
  ConfigMsgDados().Prefixo.clear();
  // Tells the service which kind of submission the protocol belongs to. Event types other than the
  // two tested here are queried as an emission.
  const char* tipo = r.tpEvento == TtpEvento::teCancelamento               ? "CANCELAMENTO"
                     : r.tpEvento == TtpEvento::teCancelamentoSubstituicao ? "CANCELAMENTO_POR_SUBSTICAO"
                                                                           : "EMISSAO";
  // Every value enters through the XML writer, which escapes what it must.
  pbt::XmlDocument d;
  // The root "a" exists only to give its children the prefix and its declaration while they are
  // serialised; it is cut off again below.
  pbt::XmlElement raiz = d.createRoot("a", kNamespaceDps, "dps");
  raiz.addChild("tpAmb", ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao ? "1" : "2");
  raiz.addChild("codigoIbge", std::to_string(owner_.Configuracoes.Geral.CodigoMunicipio()));
  // Punctuation is removed but letters are kept, so an identifier containing letters arrives
  // whole.
  raiz.addChild("cpfCnpjPrestador", pbt::lettersAndDigits(owner_.Configuracoes.Geral.Emitente.CNPJ));
  raiz.addChild("protocolo", r.Protocolo);
  raiz.addChild("tipoIntegracao", tipo);
  const std::string t = d.toString(false, false);
  // Keeps the text from the first child up to, but not including, the end tag of "a". It relies on
  // tpAmb being the first child: an element added before it would be cut away with the root.
  const std::size_t a = t.find("<dps:tpAmb>");
  const std::size_t f = t.rfind("</dps:a>");
  r.ArquivoEnvio = t.substr(a, f - a);
  FPath.clear();
  FMethod = "POST";
}

void TZAZiNFSeProviderBethaAPIPropria::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  try {
    pbt::XmlDocument d;
    if (!an::AbrirResposta(r, d)) return;
    pbt::XmlElement raiz = d.root();
    const std::string nome = an::NomeLocal(raiz.name());
    // The answer may be the root itself or sit one level below it. The root is tried first, then
    // the emission form, then the general one; if none is found the answer is refused.
    pbt::XmlElement e = nome == "ConsultarStatusDpsResposta" || nome == "ConsultarStatusDpsEmissaoResposta" ? raiz
                                                                                                             : pbt::XmlElement();
    if (!e) e = an::FilhoLocal(raiz, "ConsultarStatusDpsEmissaoResposta");
    if (!e) e = an::FilhoLocal(raiz, "ConsultarStatusDpsResposta");
    if (!e) return AdicionarErro(r, "X999", "Resposta DPS fora do padrão esperado");
    TZAZiNFSeProviderSilTecnologiaAPIPropria::LerMensagens(e, r, "listaMensagens", "mensagem", false);
    r.Protocolo = an::TextoLocal(e, "protocolo");
    // The DPS identifier at this level goes to NumeroLote, while LerEmissao puts the one inside
    // the emission group in idRps.
    r.NumeroLote = an::TextoLocal(e, "idDps");
    r.Situacao = an::TextoLocal(e, "statusProcessamento");
    r.Data = an::DataHora(an::TextoLocal(e, "dataHoraRecebimento"), "dataHoraRecebimento");
    // Checked for repetition after the status fields are filled, so these keep their values even
    // if the check throws.
    const pbt::XmlElement emissao = emissaoBetha(e);
    LerEmissao(emissao, r);
    // Without errors, the status or the emission is the answer: one with neither tells
    // nothing of the DPS.
    if (r.Erros.Count() == 0 && r.Situacao.empty() && !emissao)
      AdicionarErro(r, "X202", "Resposta sem \"statusProcessamento\": a situação da DPS não foi informada.");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  r.Sucesso = r.Erros.Count() == 0;
}

void TZAZiNFSeProviderBethaAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) {
  TpedRegEvento& p = r.InfEvento.pedRegEvento;
  if (p.chNFSe.empty()) return AdicionarErro(r, "X004", "Nenhum Evento adicionado ao componente");
  const std::string autor = pbt::lettersAndDigits(owner_.Configuracoes.Geral.Emitente.CNPJ);
  const std::string codigo = tpEventoToStr(p.tpEvento);
  // The identifier is the NFS-e key followed by the event code without its first letter: "e105102"
  // adds "105102". It is stored in the event and reused for both id attributes and the saved
  // file's name.
  p.ID = p.chNFSe + (codigo.size() > 1 ? codigo.substr(1) : std::string());
  // Formatted once and used for both dhProc and dhEvento, so the two are identical.
  const std::string dh = pbt::formatDateTimeWithZone(p.dhEvento, owner_.Configuracoes.WebServices.UF,
                                                     owner_.Configuracoes.WebServices.TimeZoneConf);
  const std::string versao = ConfigWebServices().VersaoAtrib;
  pbt::XmlDocument d;
  pbt::XmlElement raiz = d.createRoot("evento", kNamespaceDps, "evt");
  raiz.setAttribute("versao", versao);
  pbt::XmlElement inf = raiz.addChild("infEvento");
  inf.setAttribute("id", "EVT" + p.ID);
  inf.addChild("verAplic", p.verAplic);
  // ambGer, nSeqEvento and nDFe are constants written whatever the event holds, unlike tpAmb
  // further down, which comes from it.
  inf.addChild("ambGer", "1");
  inf.addChild("nSeqEvento", "001");
  inf.addChild("dhProc", dh);
  inf.addChild("nDFe", "0");
  pbt::XmlElement ped = inf.addChild("pedRegEvento");
  ped.setAttribute("versao", versao);
  pbt::XmlElement ip = ped.addChild("infPedReg");
  ip.setAttribute("id", "PRE" + p.ID);
  ip.addChild("chNFSe", p.chNFSe);
  // After punctuation is removed, 14 characters go as CNPJAutor, while the 11 of a CPF go as
  // CPFAutor.
  ip.addChild(autor.size() > 13 ? "CNPJAutor" : "CPFAutor", autor);
  ip.addChild("dhEvento", dh);
  ip.addChild("tpAmb", std::to_string(p.tpAmb));
  ip.addChild("verAplic", p.verAplic);
  // The element is named after the event code, and EnviarEvento chooses the operation by that
  // name.
  pbt::XmlElement ev = ip.addChild(codigo);
  an::GerarDetalheEvento(ev, p, true);
  // Line breaks are removed before AssinarEnviarEvento signs this text; taking them out of the
  // signed part afterwards would invalidate the signature.
  r.ArquivoEnvio = an::SemQuebras(an::SemDeclaracaoInicial(d.toString(false, false)));
  // The copy saved here is the request before signing.
  r.PathNome = SalvarXmlEvento(p.ID + "-pedRegEvento", r.ArquivoEnvio);
  FPath.clear();
  FMethod = "POST";
}

void TZAZiNFSeProviderBethaAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) {
  try {
    pbt::XmlDocument d;
    if (!an::AbrirResposta(r, d)) return;
    pbt::XmlElement raiz = d.root();
    // Read first for the same reason as in the emission: a message that is an error already
    // explains a missing protocol, and X202 is then not added.
    TZAZiNFSeProviderSilTecnologiaAPIPropria::LerMensagens(raiz, r, "listaMensagens", "mensagem", false);
    r.Data = an::DataHora(an::TextoLocal(raiz, "dhRecebimento"), "dhRecebimento");
    r.Protocolo = an::TextoLocal(raiz, "protocolo");
    r.Situacao = an::TextoLocal(raiz, "status");
    // Without errors, the protocol is the registration of the event: an answer without
    // it (an empty root, say) registers nothing and cancels nothing.
    if (r.Erros.Count() == 0 && r.Protocolo.empty())
      AdicionarErro(r, "X202", "Resposta sem \"protocolo\": o evento não foi confirmado.",
                    "Consulte os eventos da NFS-e antes de enviar de novo.");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  r.Sucesso = r.Erros.Count() == 0;
  // Runs once Sucesso is final, also after an exception, but not when the answer could not be
  // opened.
  an::ConcluirEvento(r, true);
}

}  // namespace orvane::dfe::nfse
