/*
 * Exchanges national-layout DPS documents with ISSNet's SOAP service. The Preparar methods check
 * the input and build the request as text, the transport wraps it in an operation element and
 * reduces the answer to XML without prefixes, and the TratarRetorno methods read that into notes,
 * summaries and messages. LerCompNfse is the one place where a returned NFS-e reaches the
 * component's note list. The response's error list carries the outcome: steps add to it and
 * success is taken from its being empty. Queries by access key, and some other national services,
 * go to the inherited national code instead.
 */
#include "dfe/nfse/providers/issnet/apipropria.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/comum/resposta.h"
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

namespace pin = orvane::platform::dfe;

// Serves three purposes that change together: the default namespace of the requests, the "nfse"
// prefix of the SOAP body and the start of the SOAP action.
const char* const kNsIssnetApi = "http://www.sped.fazenda.gov.br/nfse";

// The child group `nome` (prefix ignored) that the answer gives once: a second copy refuses
// the answer naming it, rather than its first copy being taken as what the city said.
pin::XmlElement issnetApiGrupo(pin::XmlElement e, std::string_view nome) {
  // An absent group gives an empty element, and callers chain the function on such a result before
  // testing it. The scan begins after the first match, so any further sibling of that name throws;
  // the methods that read answers catch it and report X999.
  pin::XmlElement c = an::FilhoLocal(e, nome);
  if (!c) return c;
  for (pin::XmlElement o = c.nextSibling(); o; o = o.nextSibling())
    if (an::NomeLocal(o.name()) == nome)
      throw EZAZiException("O grupo " + std::string(nome) + " de " + e.name() +
                           " aparece mais de uma vez; o leiaute o admite uma só vez.");
  return c;
}

// Every "<br>" and "<br/>" (any case) a blank, in one pass: a text of many line tags
// costs no more than its length.
std::string issnetSemBr(const std::string& t) {
  // "a<BR/>b<br>c" becomes "a b c". A tag written with an inner blank, "<br />", is neither form
  // and is copied as it stands. The result is never longer than the input, so one reservation is
  // enough.
  std::string r;
  r.reserve(t.size());
  for (std::size_t p = 0; p < t.size();) {
    const std::string_view resto = std::string_view(t).substr(p);
    if (resto.size() >= 5 && core::equalsIgnoreCase(resto.substr(0, 5), "<br/>")) {
      r += ' ';
      p += 5;
    } else if (resto.size() >= 4 && core::equalsIgnoreCase(resto.substr(0, 4), "<br>")) {
      r += ' ';
      p += 4;
    } else {
      r += t[p++];
    }
  }
  return r;
}

// The national DPS; outside production its Id names the municipality 5002704, and the
// service items are never folded into the discrimination.
class TNFSeW_ISSNetAPIPropria : public TNFSeW_PadraoNacional {
 public:
  using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeW_ISSNetAPIPropria"; }
  bool GerarXml() override {
    // Set before the base generates, because the choice has to be in force while the
    // discrimination is written.
    FormatoDiscriminacao = TFormatoDiscriminacao::fdNenhum;
    const bool r = TNFSeW_PadraoNacional::GerarXml();
    // "DPS" and the seven digits of the municipality take 10 characters, so substr(10) keeps the
    // other 35 and the Id stays at 45. An Id of another length does not have this layout and is
    // left alone.
    if (Ambiente != TZAZiTipoAmbiente::taProducao && NFSe.InfID.ID.size() == 45) {
      NFSe.InfID.ID = "DPS5002704" + NFSe.InfID.ID.substr(10);
      // The document is already built at this point, so its attribute is changed along with the
      // field. This must happen before signing, as the signature can refer to the Id.
      XmlElement inf = document_.root().child("infDPS");
      const std::string& id = provider_.ConfigGeral().Identificador;
      if (inf && !id.empty()) inf.setAttribute(id, NFSe.InfID.ID);
    }
    return r;
  }

 protected:
  XmlElement GerarPrestador() override {
    const TDadosPrestador& p = NFSe.Prestador;
    XmlElement e = CriarElemento("prest");
    const std::string doc = pin::lettersAndDigits(p.IdentificacaoPrestador.CpfCnpj);
    // Shorter documents are filled with zeros on the left: 13 characters become a CNPJ with one
    // zero in front, 10 a CPF with one. An empty document takes the CNPJ branch and gives 14
    // zeros. The size test before the subtraction keeps an unsigned 14 - size from wrapping around
    // on longer input.
    if (doc.size() > 11 || doc.empty())
      Campo(e, K::tcStr, "CNPJ", 14, 14, 1, std::string(doc.size() < 14 ? 14 - doc.size() : 0, '0') + doc, "CNPJ");
    else
      Campo(e, K::tcStr, "CPF", 11, 11, 1, std::string(11 - doc.size(), '0') + doc, "CPF");
    Campo(e, K::tcStr, "CAEPF", 1, 14, 0, p.IdentificacaoPrestador.CAEPF, "CAEPF");
    Campo(e, K::tcStr, "IM", 1, 15, 0, p.IdentificacaoPrestador.InscricaoMunicipal, "Inscrição Municipal");
    e.append(GerarRegimeTributario());
    return e;
  }
};

// The national reader over ISSNet's files: every "<br>" or "<br/>" (any case) a blank,
// a lone " & " of a text escaped, the namespace prefixes and the declaration off.
class TNFSeR_ISSNetAPIPropria : public TNFSeR_PadraoNacional {
 public:
  using TNFSeR_PadraoNacional::TNFSeR_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeR_ISSNetAPIPropria"; }
  bool LerXml() override {
    // The line tags go first, since a "<br>" that is never closed would stop the XML from being
    // parsed. Only an ampersand with a blank on both sides is escaped, so entities already in the
    // text, such as "&amp;", are not escaped twice.
    std::string t = core::replaceAll(issnetSemBr(Arquivo), " & ", " &amp; ");
    Arquivo = tratamento::RemoverDeclaracao(tratamento::RemoverPrefixos(t));
    return TNFSeR_PadraoNacional::LerXml();
  }
};

// The ABRASF-cased message lists of an ISSNet answer: "L000" an alert, another code
// with a text an error; then the alert list.
void issnetApiMensagens(pin::XmlElement raiz, TNFSeWebserviceResponse& r, const char* lista) {
  if (!raiz) return;
  // Gives the message entries of a list. A list without such children is itself taken as the one
  // entry, which covers answers that put Codigo and Mensagem directly in it.
  auto itens = [](pin::XmlElement l) {
    std::vector<pin::XmlElement> v;
    for (pin::XmlElement c = l.firstChild(); c; c = c.nextSibling())
      if (c.name().find("MensagemRetorno") != std::string::npos) v.push_back(c);
    if (v.empty()) v.push_back(l);
    return v;
  };
  // Every copy of the list is read: an error of a second list is never passed over.
  for (pin::XmlElement l = raiz.firstChild(); l; l = l.nextSibling()) {
    if (an::NomeLocal(l.name()) != lista) continue;
    for (pin::XmlElement m : itens(l)) {
      const std::string codigo = an::TextoLocal(m, "Codigo"), texto = an::TextoLocal(m, "Mensagem"),
                        correcao = an::TextoLocal(m, "Correcao");
      // A code alone is still a refusal (an L000 an alert): only an empty entry is passed over.
      if (codigo.empty() && texto.empty() && correcao.empty()) continue;
      // The choice decides the outcome: success is judged by Erros, so an entry whose code
      // contains "L000" is shown without making the operation fail.
      TNFSeEventoCollectionItem& e = codigo.find("L000") != std::string::npos ? r.Alertas.New() : r.Erros.New();
      e.Codigo = codigo;
      e.Descricao = texto;
      e.Correcao = correcao;
    }
  }
  // Everything in this list is an alert whatever its code, and an entry without a text is passed
  // over, unlike in the loop above, where a code alone is enough.
  if (pin::XmlElement l = an::FilhoLocal(raiz, "ListaMensagemAlertaRetorno"))
    for (pin::XmlElement m : itens(l)) {
      if (an::TextoLocal(m, "Mensagem").empty()) continue;
      TNFSeEventoCollectionItem& e = r.Alertas.New();
      e.Codigo = an::TextoLocal(m, "Codigo");
      e.Descricao = an::TextoLocal(m, "Mensagem");
      e.Correcao = an::TextoLocal(m, "Correcao");
    }
}

// The request element in ISSNet's namespace around its content.
std::string issnetApiEnvio(const std::string& raiz, const std::string& conteudo) {
  // Both parts are joined as they are, so the callers escape the values they put into the content.
  return "<" + raiz + " xmlns=\"" + kNsIssnetApi + "\">" + conteudo + "</" + raiz + ">";
}

// "<CNPJ>" for 14 digits, else "<CPF>"; nothing without digits.
std::string issnetApiDoc(const std::string& documento) {
  const std::string n = an::Digitos(documento);
  if (n.empty()) return std::string();
  return n.size() == 14 ? "<CNPJ>" + n + "</CNPJ>" : "<CPF>" + n + "</CPF>";
}

// An issuer without municipal registration sends no IM element, rather than an empty one.
std::string issnetApiIm(const std::string& v) { return v.empty() ? std::string() : "<IM>" + pin::escapeXml(v) + "</IM>"; }

// The time of day is dropped; month and day are filled to two digits, so 7 becomes "07". The ten
// characters and the terminator fit the buffer.
std::string issnetApiData(core::DateTime d) {
  const core::CivilDateTime x = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", x.year, x.month, x.day);
  return b;
}

// The `ordem`-th NFSe element of the answer text, as it came.
std::string issnetApiNfseDoTexto(const std::string& t, std::size_t ordem) {
  // Counts from 0 and is case-sensitive, so "CompNfse" and "ListaNfse" do not match. The character
  // after "<NFSe" must be a blank or ">", which skips longer names; at the end of the text t[a +
  // 5] is the string's terminator, so the read stays in range. It looks for names without a
  // prefix, which is how Limpar leaves the answer.
  std::size_t a = 0;
  for (std::size_t i = 0;; ++i) {
    a = t.find("<NFSe", a);
    while (a != std::string::npos && t[a + 5] != ' ' && t[a + 5] != '>') a = t.find("<NFSe", a + 5);
    if (a == std::string::npos) return {};
    if (i == ordem) break;
    a += 5;
  }
  // The 7 is the length of "</NFSe>", so the slice includes the closing tag. Without one the
  // result is empty and the caller falls back to the parsed element.
  const std::size_t f = t.find("</NFSe>", a);
  return f == std::string::npos ? std::string() : t.substr(a, f + 7 - a);
}

// The document a CompNfse gives its note: the bytes received, else the element's text.
std::string issnetApiDocumento(const std::string& arquivo, pin::XmlElement nfse, std::size_t ordem) {
  // The element is written out anew only when the text search finds nothing. `ordem` must
  // therefore advance in step with the CompNfse elements being read, or a note would receive
  // another note's document.
  std::string doc = issnetApiNfseDoTexto(arquivo, ordem);
  return doc.empty() ? nfse.standaloneXml() : doc;
}

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceISSNetAPIPropria::chamar(const char* operacao, const char* resposta,
                                                        const std::string& cabecalho, const std::string& msg) {
  // The message loses its declaration because an XML declaration may stand only at the start of a
  // document, and here it lands inside the SOAP body. Header and message go in as markup, not
  // escaped.
  msgOrig_ = msg;
  const std::string corpo = std::string("<nfse:") + operacao + "><nfseCabecMsg>" + cabecalho +
                            "</nfseCabecMsg><nfseDadosMsg>" + an::SemDeclaracaoInicial(msg) + "</nfseDadosMsg></nfse:" +
                            operacao + ">";
  // The action is the namespace, "/" and the operation. A null answer name is derived: "GerarNfse"
  // expects "GerarNfseResposta".
  return Executar(std::string(kNsIssnetApi) + "/" + operacao, corpo,
                  {resposta ? std::string(resposta) : std::string(operacao) + "Resposta"},
                  {std::string("xmlns:nfse=\"") + kNsIssnetApi + "\""});
}

// The batch operations pass the answer name, as it does not follow from the operation: the answer
// to "RecepcionarLoteDps" is "EnviarLoteDpsResposta".
std::string TZAZiNFSeXWebserviceISSNetAPIPropria::Recepcionar(const std::string& c, const std::string& m) {
  return chamar("RecepcionarLoteDps", "EnviarLoteDpsResposta", c, m);
}
std::string TZAZiNFSeXWebserviceISSNetAPIPropria::RecepcionarSincrono(const std::string& c, const std::string& m) {
  return chamar("RecepcionarLoteDpsSincrono", "EnviarLoteDpsSincronoResposta", c, m);
}
// The other operations answer in the operation's name with "Resposta".
std::string TZAZiNFSeXWebserviceISSNetAPIPropria::GerarNFSe(const std::string& c, const std::string& m) {
  return chamar("GerarNfse", nullptr, c, m);
}
std::string TZAZiNFSeXWebserviceISSNetAPIPropria::ConsultarNFSePorRps(const std::string& c, const std::string& m) {
  return chamar("ConsultarNfseDps", nullptr, c, m);
}
// The event request uses the "CancelarNfse" operation, matching the "CancelarNfseEnvio" root that
// PrepararEnviarEvento builds.
std::string TZAZiNFSeXWebserviceISSNetAPIPropria::EnviarEvento(const std::string& c, const std::string& m) {
  return chamar("CancelarNfse", nullptr, c, m);
}
std::string TZAZiNFSeXWebserviceISSNetAPIPropria::ConsultarLote(const std::string& c, const std::string& m) {
  return chamar("ConsultarLoteDps", nullptr, c, m);
}
std::string TZAZiNFSeXWebserviceISSNetAPIPropria::ConsultarLinkNFSe(const std::string& c, const std::string& m) {
  return chamar("ConsultarUrlNfse", nullptr, c, m);
}
std::string TZAZiNFSeXWebserviceISSNetAPIPropria::ConsultarNFSePorFaixa(const std::string& c, const std::string& m) {
  return chamar("ConsultarNfsePorFaixa", nullptr, c, m);
}
std::string TZAZiNFSeXWebserviceISSNetAPIPropria::ConsultarNFSeServicoPrestado(const std::string& c, const std::string& m) {
  return chamar("ConsultarNfseServicoPrestado", nullptr, c, m);
}
std::string TZAZiNFSeXWebserviceISSNetAPIPropria::ConsultarNFSeServicoTomado(const std::string& c, const std::string& m) {
  return chamar("ConsultarNfseServicoTomado", nullptr, c, m);
}

std::string TZAZiNFSeXWebserviceISSNetAPIPropria::Limpar(const std::string& resposta) {
  // Only an answer that starts as a PDF is one.
  if (const std::string_view pdf = TZAZiNFSeXProvider::PdfDaResposta(resposta); !pdf.empty()) return std::string(pdf);
  // Order matters: the byte order mark precedes everything else, and the blanks are trimmed after
  // the declarations are gone, so that the text begins with the root element. The prefixes have to
  // go because the later reading compares some names whole, such as "CompNfse".
  std::string t = resposta;
  if (t.rfind("\xEF\xBB\xBF", 0) == 0) t = t.substr(3);
  t = an::SemQuebras(t);
  t = tratamento::RemoverDeclaracoes(t);
  t = core::trimControl(t);
  return issnetSemBr(tratamento::RemoverPrefixos(t));
}

std::string TZAZiNFSeXWebserviceISSNetAPIPropria::TratarXmlRetornado(const std::string& resposta) {
  std::string t = resposta;
  // The envelope can open with a byte order mark of its own, which is dropped before the body is
  // extracted; Limpar repeats the test on the extracted document.
  if (t.rfind("\xEF\xBB\xBF", 0) == 0) t = t.substr(3);
  return Limpar(ExtrairCorpoSoap(t));
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSNetAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSNetAPIPropria>(c);
}

std::string TZAZiNFSeProviderISSNetAPIPropria::DpsDaLista(const std::string& dps) {
  // Replaces the start tag and keeps the content untouched: "<x:DPS a="1"><infDPS/></x:DPS>"
  // becomes a DPS element with versao "1.01" around the same "<infDPS/>". Attributes and
  // declarations of the old start tag are dropped; the new one takes the default namespace of the
  // request it is placed in.
  const std::string t = an::SemDeclaracaoInicial(dps);
  std::size_t a = std::string::npos;
  for (std::size_t p = t.find('<'); p != std::string::npos; p = t.find('<', p + 1)) {
    // The name ends at the first blank or ">". Prefix and case are ignored in the comparison, and
    // other tags before the DPS are stepped over.
    const std::size_t fimNome = t.find_first_of(" >", p);
    std::string nome = core::lowerAscii(t.substr(p + 1, fimNome - p - 1));
    const std::size_t dp = nome.find(':');
    if ((dp == std::string::npos ? nome : nome.substr(dp + 1)) == "dps") {
      a = t.find('>', p);
      break;
    }
  }
  if (a == std::string::npos) throw EZAZiDFeException("DPS não encontrada na mensagem.");
  // The last closing tag of the text is taken as the DPS's own, so nothing may follow the element.
  // A closing tag before the start tag's end means there is no complete element, and it throws.
  const std::size_t f = t.rfind("</");
  if (f == std::string::npos || f < a) throw EZAZiDFeException("DPS não encontrada na mensagem.");
  return "<DPS versao=\"1.01\">" + t.substr(a + 1, f - a - 1) + "</DPS>";
}

void TZAZiNFSeProviderISSNetAPIPropria::Configuracao() {
  // The base configuration runs first; what follows replaces parts of it. The element names set
  // here become the roots of the requests in the Preparar methods.
  TZAZiNFSeProviderPadraoNacional::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.QuebradeLinha = "|";
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = TFormatoArq::tfaXml;
  g.ServicosDisponibilizados.EnviarLoteSincrono = true;
  TConfigMsgDados& m = ConfigMsgDados();
  m.LoteRpsSincrono.DocElemento = "EnviarLoteDpsSincronoEnvio";
  m.LoteRps.DocElemento = "EnviarLoteDpsEnvio";
  m.ConsultarLote.DocElemento = "ConsultarLoteDpsEnvio";
  m.ConsultarNFSeRps.DocElemento = "ConsultarNfseDpsEnvio";
  m.GerarNFSe.DocElemento = "GerarNfseEnvio";
  // Turns on signing for the batch modes only; single emission follows RpsGerarNFSe, which this
  // method leaves as the base set it.
  ConfigAssinar().Rps = true;
  // ISSNet's own schema is not among the national ones the program carries.
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderISSNetAPIPropria::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_ISSNetAPIPropria>(*this, nfse);
  // The generator gets the configured time zone, as the reader below gets the component's clock,
  // so neither depends on settings of its own.
  w->FusoHorario = owner_.Configuracoes.WebServices.TimeZoneConf;
  return w;
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderISSNetAPIPropria::CriarLeitorXml(TNFSe& nfse) {
  auto r = TNFSeRClass::Criar<TNFSeR_ISSNetAPIPropria>(*this, nfse);
  r->Relogio = owner_.Relogio;
  return r;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderISSNetAPIPropria::CriarServiceClient(TMetodo metodo) {
  // Resolved before the choice, since both kinds of client start from this address. The national
  // ones add the FPath and FMethod in force at that moment.
  const std::string url = EnderecoDoServico(metodo);
  switch (metodo) {
    case TMetodo::tmConsultarEvento:
    case TMetodo::tmConsultarDFe:
    case TMetodo::tmConsultarParam:
    case TMetodo::tmConsultarNFSePorChave:
    case TMetodo::tmObterDANFSE:
      // The national services: GETs of the national paths.
      return std::make_unique<TZAZiNFSeXWebservicePadraoNacional>(owner_, metodo, url + FPath, FMethod,
                                                                  "application/json");
    default: break;
  }
  // Path and method are members and may still hold values from an earlier national query; they are
  // reset so that the SOAP call is a plain POST to the service address.
  FPath.clear();
  FMethod = "POST";
  return std::make_unique<TZAZiNFSeXWebserviceISSNetAPIPropria>(owner_, metodo, url, FMethod, "text/xml");
}

std::string TZAZiNFSeProviderISSNetAPIPropria::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  if (metodo == TMetodo::tmGerar || metodo == TMetodo::tmEnviarEvento) return an::SemQuebras(mensagem);
  return mensagem;
}

// Kept apart from Emitente because the query of services taken puts the same identification inside
// "Consulente" instead.
std::string TZAZiNFSeProviderISSNetAPIPropria::Prestador() const {
  return "<Prestador>" + Emitente() + "</Prestador>";
}

std::string TZAZiNFSeProviderISSNetAPIPropria::Emitente() const {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  return issnetApiDoc(e.CNPJ) + issnetApiIm(e.InscMun);
}

void TZAZiNFSeProviderISSNetAPIPropria::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  // The checks up to the return below add their errors without stopping, so a missing batch number
  // and a wrong count are reported together. The minimum does not apply to single emission.
  const int n = static_cast<int>(notas.Count());
  if (r.NumeroLote.empty()) AdicionarErro(r, "X111", "Número do Lote não informado.");
  if (n == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (n > r.MaxRps)
    AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) + " RPS)" +
                                 " excedido. Quantidade atual: " + std::to_string(n));
  if (n < r.MinRps && r.ModoEnvio != TmodoEnvio::meUnitario)
    AdicionarErro(r, "X005", "Conjunto de RPS transmitidos (mínimo de " + std::to_string(r.MinRps) + " RPS)" +
                                 ". Quantidade atual: " + std::to_string(n));
  if (r.Erros.Count() > 0) return;
  // meTeste counts as a batch here and, not being meLoteSincrono, is sent under the LoteRps
  // element.
  const bool lote = r.ModoEnvio == TmodoEnvio::meLoteAssincrono || r.ModoEnvio == TmodoEnvio::meLoteSincrono ||
                    r.ModoEnvio == TmodoEnvio::meTeste;
  const TConfigAssinar& a = ConfigAssinar();
  // Each flag belongs to one way of sending: Rps signs the DPS of a batch, RpsGerarNFSe the one
  // sent alone.
  const bool assinar = (a.Rps && lote) || (a.RpsGerarNFSe && r.ModoEnvio == TmodoEnvio::meUnitario);
  const std::string idAttr = a.IncluirURI ? ConfigGeral().Identificador : std::string("ID");
  std::string lista;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& nota = notas[i];
    nota.GerarXML();
    // Refusals met while generating stop the emission at the first note that has them.
    // ArquivoEnvio is assigned only at the end, so no partial request is left behind.
    for (const std::string& x : recusas_) AdicionarErro(r, "X800", "Erro de Validação: " + x);
    if (r.Erros.Count() > 0) return;
    // Line breaks come out before signing: the digest covers the text of infDPS, and a break
    // removed from it afterwards would make the signature fail.
    std::string xml = an::SemQuebras(FormaUtf8(nota.XmlRps));
    if (assinar) {
      xml = Assinar(r, xml, "DPS", "infDPS", idAttr);
      if (r.Erros.Count() > 0) return;
    }
    nota.XmlRps = an::SemQuebras(FormaUtf8(xml));
    // The note is updated and saved before it joins the list, so the stored file holds the
    // document with its own start tag, not the one DpsDaLista writes.
    SalvarXmlRps(nota);
    try {
      lista += DpsDaLista(nota.XmlRps);
    } catch (const std::exception& e) {
      return AdicionarErro(r, "X999", e.what());
    }
  }
  const TConfigMsgDados& m = ConfigMsgDados();
  if (!lote) {
    // Single emission has no LoteDps: the DPS goes directly inside the GerarNFSe element.
    r.ArquivoEnvio = issnetApiEnvio(m.GerarNFSe.DocElemento, lista);
    return;
  }
  const std::string tag = r.ModoEnvio == TmodoEnvio::meLoteSincrono ? m.LoteRpsSincrono.DocElemento : m.LoteRps.DocElemento;
  // The attribute appears only when the city configures its name. Its leading blank is part of the
  // text, so an empty value leaves the start tag well formed.
  const std::string versao = ConfigWebServices().AtribVerLote.empty()
                                 ? std::string()
                                 : " " + ConfigWebServices().AtribVerLote + "=\"" + ConfigWebServices().VersaoDados + "\"";
  // The batch carries its Id ("Lote_" + number with the default identifier) before the
  // version, and the namespace again only where the city asks for it.
  const std::string ns2 = m.GerarNSLoteRps ? std::string(" xmlns=\"") + kNsIssnetApi + "\"" : std::string();
  const std::string idLote = DefinirIDLote(pin::escapeXml(core::trimControl(r.NumeroLote)));
  r.ArquivoEnvio = issnetApiEnvio(tag, "<LoteDps" + ns2 + idLote + versao + "><NumeroLote>" + pin::escapeXml(r.NumeroLote) +
                                           "</NumeroLote>" + Prestador() + "<QuantidadeDps>" + std::to_string(n) +
                                           "</QuantidadeDps><ListaDps>" + lista + "</ListaDps></LoteDps>");
}

bool TZAZiNFSeProviderISSNetAPIPropria::LerCompNfse(pin::XmlElement comp, TNFSeWebserviceResponse& r, std::size_t ordem) {
  // Returning false tells the caller to stop reading the list. A repeated NFSe, infNFSe, DPS or
  // infDPS throws before anything is stored.
  pin::XmlElement nfse = issnetApiGrupo(comp, "NFSe");
  pin::XmlElement inf = issnetApiGrupo(nfse, "infNFSe");
  // A CompNfse without its NFS-e is the answer's fault, not an empty success.
  if (!inf) {
    AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return false;
  }
  // nDFSe is preferred as the verification code; cVerif is used only when it is empty.
  std::string codigo = an::TextoLocal(inf, "nDFSe");
  if (codigo.empty()) codigo = an::TextoLocal(inf, "cVerif");
  pin::XmlElement infDps = issnetApiGrupo(issnetApiGrupo(inf, "DPS"), "infDPS");
  const std::string nDPS = an::TextoLocal(infDps, "nDPS"), serie = an::TextoLocal(infDps, "serie");
  r.NumeroNota = an::TextoLocal(inf, "nNFSe");
  r.CodigoVerificacao = codigo;
  r.Data = an::DataHora(an::TextoLocal(inf, "dhProc"), "dhProc");
  TNFSeResumoCollectionItem& s = r.Resumos.New();
  s.NumeroNota = r.NumeroNota;
  s.CodigoVerificacao = codigo;
  s.NumeroRps = nDPS;
  s.SerieRps = serie;
  // Kept as the bytes received; read aside first, so that one that cannot be read leaves
  // the list as it was.
  const std::string doc = issnetApiDocumento(r.ArquivoRetorno, nfse, ordem);
  ConferirXmlNFSe(doc);
  TNotasFiscais& notas = owner_.NotasFiscais;
  // The note is looked up by the DPS number when the answer has one, else by the NFS-e number.
  // When nothing is found a new note is added, so an answer can bring notes that were not in the
  // list.
  TNotaFiscal* n = nDPS.empty() ? notas.FindByNFSe(r.NumeroNota) : notas.FindByRps(nDPS);
  if (!n) n = &notas.New();
  n->SetXmlNfse(doc);
  n->SituacaoDesconhecida = false;
  SalvarXmlNfse(*n);
  // Copied after the save, so the summary shows the name the note has once its file is written.
  s.NomeArq = n->NomeArq;
  return true;
}

std::size_t TZAZiNFSeProviderISSNetAPIPropria::LerCompNfses(pin::XmlElement lista, pin::XmlElement itens,
                                                          TNFSeWebserviceResponse& r, bool paraSemNfse,
                                                          const char* situacaoLida) {
  // `lista` may be empty while `itens` is not: the query of services taken passes the root as
  // `itens` when there is no ListaNfse.
  if (lista) issnetApiMensagens(lista, r, "ListaMensagemRetorno");
  // Every NFS-e the list gives a note read first, its processing time and its document:
  // one that cannot be read refuses the answer before any note is given its NFS-e.
  std::vector<std::string> docs;
  for (pin::XmlElement c = itens.firstChild(); c; c = c.nextSibling()) {
    if (c.name() != "CompNfse") continue;
    // With paraSemNfse a CompNfse without its NFSe ends the reading quietly. Otherwise LerCompNfse
    // reports it as X203 in the second pass. Both passes stop at the same entry.
    if (paraSemNfse && !issnetApiGrupo(c, "NFSe")) break;
    pin::XmlElement nfse = issnetApiGrupo(c, "NFSe");
    pin::XmlElement inf = issnetApiGrupo(nfse, "infNFSe");
    if (!inf) break;
    // Called only for the exception it can throw; the value is read again in LerCompNfse.
    an::DataHora(an::TextoLocal(inf, "dhProc"), "dhProc");
    // docs.size() is the position of this NFS-e in the text, from 0, just as k is in the second
    // pass.
    docs.push_back(issnetApiDocumento(r.ArquivoRetorno, nfse, docs.size()));
  }
  comum::LerNotasAntes(*this, docs);
  std::size_t k = 0;
  for (pin::XmlElement c = itens.firstChild(); c; c = c.nextSibling()) {
    if (c.name() != "CompNfse") continue;
    if (paraSemNfse && !issnetApiGrupo(c, "NFSe")) break;
    // k advances even when LerCompNfse refuses the entry. If the first one is refused, the result
    // is 1 with X203 already in the list, so callers that test for 0 do not report it twice.
    if (!LerCompNfse(c, r, k++)) break;
    if (situacaoLida) r.Situacao = situacaoLida;
  }
  return k;
}

// Common frame of the readers. When the answer cannot be opened or the step returns false, Sucesso
// keeps the value it has by then; otherwise it follows from the error list. An exception becomes
// X999, which makes that list non-empty.
void TZAZiNFSeProviderISSNetAPIPropria::LerResposta(TNFSeWebserviceResponse& r,
                                                    const std::function<bool(pin::XmlElement)>& passo) {
  try {
    pin::XmlDocument d;
    if (!an::AbrirResposta(r, d)) return;
    if (!passo(d.root())) return;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  r.Sucesso = r.Erros.Count() == 0;
}

void TZAZiNFSeProviderISSNetAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  LerResposta(r, [&](pin::XmlElement raiz) {
    issnetApiMensagens(raiz, r, "ListaMensagemRetorno");
    issnetApiMensagens(raiz, r, "ListaMensagemRetornoLote");
    r.Data = an::DataHora(an::TextoLocal(raiz, "DataRecebimento"), "DataRecebimento");
    r.Protocolo = an::TextoLocal(raiz, "Protocolo");
    r.Situacao = an::TextoLocal(raiz, "status");
    // Only these two modes are expected to bring the notes at once. The others end with the
    // protocol, date and status read above, and the notes are fetched by a later query.
    if (r.ModoEnvio == TmodoEnvio::meLoteSincrono || r.ModoEnvio == TmodoEnvio::meUnitario) {
      pin::XmlElement lista = issnetApiGrupo(raiz, "ListaNfse");
      if (!lista) {
        // The missing list is reported only when the city gave no error of its own, so a refusal
        // is not followed by a second, misleading message.
        if (r.Erros.Count() == 0) AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
      } else if (LerCompNfses(lista, lista, r, false) == 0 && r.Erros.Count() == 0) {
        AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      }
    }
    return true;
  });
}

void TZAZiNFSeProviderISSNetAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  // The number alone is required; an empty series is sent as an empty SerieDPS element.
  if (r.NumeroRps.empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  r.ArquivoEnvio = issnetApiEnvio(ConfigMsgDados().ConsultarNFSeRps.DocElemento,
                                  "<IdentificacaoDps><NumDPS>" + pin::escapeXml(r.NumeroRps) + "</NumDPS><SerieDPS>" +
                                      pin::escapeXml(r.SerieRps) + "</SerieDPS></IdentificacaoDps>" + Prestador());
}

void TZAZiNFSeProviderISSNetAPIPropria::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  LerResposta(r, [&](pin::XmlElement raiz) {
    issnetApiMensagens(raiz, r, "ListaMensagemRetorno");
    pin::XmlElement lista = issnetApiGrupo(raiz, "ListaNfse");
    // The note may come inside ListaNfse or directly under the root; both are accepted.
    pin::XmlElement comp = an::FilhoLocal(lista ? lista : raiz, "CompNfse");
    if (!comp) {
      if (r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return true;
    }
    // The NFS-e's Id is "NFS" and its access key; one without it is refused before its
    // note is touched.
    const pin::XmlElement inf = issnetApiGrupo(issnetApiGrupo(comp, "NFSe"), "infNFSe");
    // A valid Id is "NFS" and 50 digits, 53 characters in all. With infNFSe missing the key test
    // is skipped on purpose, and LerCompNfse reports the absence.
    const std::string id = inf ? inf.attribute("Id") : std::string();
    const std::string chave = id.size() > 3 ? id.substr(3) : std::string();
    if (inf && (id.compare(0, 3, "NFS") != 0 || chave.size() != 50 || an::Digitos(chave) != chave)) {
      AdicionarErro(r, "X203", "A NFSe retornada não traz a chave de acesso no Id: \"" + core::shownValue(id) + "\".");
    } else if (LerCompNfse(comp, r, 0)) {
      r.idNota = chave;
    }
    return true;
  });
}

void TZAZiNFSeProviderISSNetAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) {
  // A reference: the request number and ID worked out below are written back to the response,
  // where the reading of the answer and the caller find them.
  TpedRegEvento& p = r.InfEvento.pedRegEvento;
  if (p.chNFSe.empty()) return AdicionarErro(r, "X004", "Nenhum Evento adicionado ao componente");
  if (p.chNFSe.size() != 50 || an::Digitos(p.chNFSe) != p.chNFSe)
    return AdicionarErro(r, "X118", "Chave da NFSe inválida: " + p.chNFSe);
  const std::string autor = pin::lettersAndDigits(owner_.Configuracoes.Geral.Emitente.CNPJ);
  const std::string codigo = tpEventoToStr(p.tpEvento);
  // The code loses its first character to form the number used in the identifiers: "e101101" gives
  // "101101". The full code is still needed further down as an element name.
  const std::string seis = codigo.size() > 1 ? codigo.substr(1) : std::string();
  p.nPedRegEvento = TZAZiNFSeProviderSilTecnologiaAPIPropria::ProximoPedido(
      owner_.Configuracoes.Arquivos.GetPathEvento({}, "", ""), p.chNFSe + seis, p.nPedRegEvento);
  char s3[16];
  // The sequence takes at least three digits, 1 becoming "001". With the 50 of the key and a
  // six-digit event number the ID has 59 digits, and the Id attribute adds "PRE" in front.
  std::snprintf(s3, sizeof s3, "%03d", p.nPedRegEvento);
  p.ID = p.chNFSe + seis + s3;
  const std::string dh = pin::formatDateTimeWithZone(p.dhEvento, owner_.Configuracoes.WebServices.UF,
                                                     owner_.Configuracoes.WebServices.TimeZoneConf);
  pin::XmlDocument d;
  pin::XmlElement raiz = d.createRoot("CancelarNfseEnvio", ConfigMsgDados().EnviarEvento.xmlns);
  pin::XmlElement ped = raiz.addChild("pedRegEvento");
  ped.setAttribute("versao", ConfigWebServices().VersaoAtrib);
  pin::XmlElement inf = ped.addChild("infPedReg");
  inf.setAttribute("Id", "PRE" + p.ID);
  inf.addChild("tpAmb", std::to_string(p.tpAmb));
  inf.addChild("verAplic", p.verAplic);
  inf.addChild("dhEvento", dh);
  // Fourteen characters or more are written as CNPJAutor, anything shorter as CPFAutor. Letters in
  // the document were kept above.
  inf.addChild(autor.size() > 13 ? "CNPJAutor" : "CPFAutor", autor);
  inf.addChild("chNFSe", p.chNFSe);
  inf.addChild("nPedRegEvento", s3);
  pin::XmlElement ev = inf.addChild(codigo);
  an::GerarDetalheEvento(ev, p, false);
  r.ArquivoEnvio = an::SemQuebras(FormaUtf8(d.toString(false, false)));
  // The key is remembered in the provider, outside the response, for the steps that follow the
  // preparation.
  FChave = p.chNFSe;
  r.PathNome = SalvarXmlEvento(p.ID + "-pedRegEvento", r.ArquivoEnvio);
}

void TZAZiNFSeProviderISSNetAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) {
  try {
    pin::XmlDocument d;
    if (!an::AbrirResposta(r, d)) return;
    pin::XmlElement raiz = d.root();
    // Messages are read before the Evento is looked for, so X211 is added only when the city gave
    // no reason of its own.
    issnetApiMensagens(raiz, r, "ListaMensagemRetorno");
    pin::XmlElement ev = issnetApiGrupo(raiz, "Evento");
    if (!ev) {
      if (r.Erros.Count() == 0) AdicionarErro(r, "X211", "Não foi retornado nenhum Evento.");
      r.Sucesso = false;
      return;
    }
    // An Evento without its infEvento reports nothing. Said as an error: the service
    // step sets success from the error list.
    if (!issnetApiGrupo(ev, "infEvento")) {
      AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
      r.Sucesso = false;
      return;
    }
    r.idEvento = an::Digitos(ev.attribute("Id"));
    // The event's Id opens with the key of the NFS-e it is about ("EVT" + key + event):
    // an answer about another NFS-e never marks the one asked for cancelled.
    const std::string& pedida = r.InfEvento.pedRegEvento.chNFSe;
    // With a 50-digit key the comparison needs at least 56 digits, the key and six of the event; a
    // shorter Id does not carry the whole pair and is not compared.
    if (!pedida.empty() && r.idEvento.size() >= pedida.size() + 6 && r.idEvento.compare(0, pedida.size(), pedida) != 0) {
      AdicionarErro(r, "X999", "O Evento retornado é da NFS-e de chave " + r.idEvento.substr(0, pedida.size()) +
                                   ", não da chave pedida " + pedida + ".");
      r.Sucesso = false;
      return;
    }
    r.DataCanc = an::DataHora(an::TextoLocal(ev, "dhProc"), "dhProc");
    r.NumeroNota = an::TextoLocal(ev, "nDFe");
    // Without the processing time nothing says the event was registered.
    if (r.Erros.Count() == 0 && r.DataCanc.dayNumber() == 0)
      AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
    r.Sucesso = r.Erros.Count() == 0;
    // From here on the cancellation is confirmed: the Evento and its infEvento are there, the
    // processing date was read and no error was listed. The state fields below must not be set any
    // earlier.
    if (!r.Sucesso) return;
    r.Situacao = "Cancelado";
    r.SucessoCanc = true;
    r.DescSituacao = "Nota Cancelada";
    r.tpEvento = r.InfEvento.pedRegEvento.tpEvento;
    r.idNota = r.InfEvento.pedRegEvento.chNFSe;
    // Named by the key the request carried (its 50 digits), never by the answer.
    r.PathNome = SalvarXmlCancelamento(r.idNota + "-procCancNFSe", r.ArquivoRetorno);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    r.Sucesso = false;
  }
}

// ---------------- batch and list queries ----------------

void TZAZiNFSeProviderISSNetAPIPropria::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  if (r.Protocolo.empty()) return AdicionarErro(r, "X101", "Número do Protocolo não informado.");
  // The protocol is the only query key; the issuer goes with it. The protocol is free text and is
  // therefore escaped.
  r.ArquivoEnvio = issnetApiEnvio(ConfigMsgDados().ConsultarLote.DocElemento,
                                  Prestador() + "<Protocolo>" + pin::escapeXml(r.Protocolo) + "</Protocolo>");
}

void TZAZiNFSeProviderISSNetAPIPropria::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  LerResposta(r, [&](pin::XmlElement raiz) {
    r.Situacao = "3";
    issnetApiMensagens(raiz, r, "ListaMensagemRetorno");
    // The answer's own situation stands only until a note is read: LerCompNfses then sets it to
    // "4".
    r.Situacao = an::TextoLocal(raiz, "Situacao");
    pin::XmlElement lista = issnetApiGrupo(raiz, "ListaNfse");
    if (!lista)
      AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
    else if (LerCompNfses(lista, lista, r, false, "4") == 0)
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return true;
  });
}

void TZAZiNFSeProviderISSNetAPIPropria::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  const TInfConsultaLinkNFSe& c = r.InfConsultaLinkNFSe;
  if (e.CNPJ.empty()) return AdicionarErro(r, "X130", "Emitente.CNPJ não informado.");
  if (e.InscMun.empty()) return AdicionarErro(r, "X129", "Emitente.InscMun não informada.");
  // Without an NFS-e number one other criterion is required: an RPS number, a competence or an
  // issue date. An RPS number also needs its series and type.
  if (c.NumeroNFSe.empty()) {
    if (c.NumeroRps == 0 && c.Competencia.dayNumber() == 0 && c.DtEmissao.dayNumber() == 0)
      return AdicionarErro(r, "X108", "Número da NFSe não informado.");
    if (c.NumeroRps != 0 && c.SerieRps.empty()) return AdicionarErro(r, "X103", "Série do Rps não informada.");
    if (c.NumeroRps != 0 && c.TipoRps.empty()) return AdicionarErro(r, "X104", "Tipo do Rps não informado.");
  }
  if (c.Pagina == 0) return AdicionarErro(r, "X132", "Página de retorno da consulta não informada.");
  const auto data = issnetApiData;
  std::string periodo;
  // The issue date takes precedence over the competence and gives a period of a single day, the
  // same date at both ends.
  if (c.DtEmissao.dayNumber() > 0) {
    periodo = "<PeriodoEmissao><DataInicial>" + data(c.DtEmissao) + "</DataInicial><DataFinal>" + data(c.DtEmissao) +
              "</DataFinal></PeriodoEmissao>";
  } else if (c.Competencia.dayNumber() > 0) {
    const core::CivilDateTime m = c.Competencia.civil();
    // The last day is found as the day before the first of the next month, which handles months of
    // any length, a leap February included. For December the next month is 1 of the following
    // year.
    core::DateTime inicio = core::DateTime::fromCivil({m.year, m.month, 1, 0, 0, 0, 0});
    core::DateTime fim = core::DateTime::fromCivil({m.month == 12 ? m.year + 1 : m.year, m.month == 12 ? 1 : m.month + 1, 1,
                                                    0, 0, 0, 0});
    // The last day of the month, never after today.
    core::DateTime ultimo = fim.addDays(-1);
    const core::DateTime hoje = owner_.Relogio.agora();
    if (ultimo.dayNumber() > hoje.dayNumber()) ultimo = hoje;
    periodo = "<PeriodoCompetencia><DataInicial>" + data(inicio) + "</DataInicial><DataFinal>" + data(ultimo) +
              "</DataFinal></PeriodoCompetencia>";
  }
  // A given NFS-e number replaces the period altogether; only its digits are sent.
  const std::string filtro =
      c.NumeroNFSe.empty() ? periodo : "<NumeroNfse>" + pin::escapeXml(an::Digitos(c.NumeroNFSe)) + "</NumeroNfse>";
  r.ArquivoEnvio =
      issnetApiEnvio("ConsultarUrlNfseEnvio", Prestador() + filtro + "<Pagina>" + std::to_string(c.Pagina) + "</Pagina>");
}

void TZAZiNFSeProviderISSNetAPIPropria::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) {
  LerResposta(r, [&](pin::XmlElement raiz) {
    pin::XmlElement lista = issnetApiGrupo(raiz, "ListaLinks");
    if (!lista) {
      issnetApiMensagens(raiz, r, "ListaMensagemRetorno");
      // Neither links nor a refusal: no link was found.
      if (r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      r.Sucesso = false;
      // False keeps LerResposta from recomputing the success, so the value set just above stands.
      return false;
    }
    std::size_t k = 0;
    for (pin::XmlElement l = lista.firstChild(); l; l = l.nextSibling()) {
      if (l.name() != "Links") continue;
      ++k;
      pin::XmlElement nfse = issnetApiGrupo(l, "IdentificacaoNfse");
      if (!nfse) break;
      // An entry without the DPS identification has an empty RPS number and series.
      pin::XmlElement dps = issnetApiGrupo(l, "IdentificacaoDps");
      TNFSeResumoCollectionItem& s = r.Resumos.New();
      s.NumeroNota = an::TextoLocal(nfse, "nDFSe");
      s.NumeroRps = an::TextoLocal(dps, "NumDPS");
      s.SerieRps = an::TextoLocal(dps, "SerieDPS");
      s.Link = an::TextoLocal(l, "UrlVisualizacaoNfse");
      s.LinkVerificacao = an::TextoLocal(l, "UrlVerificaAutenticidade");
      // An entry without a viewing link keeps its summary but does not reach the response's own
      // fields. With several entries the last one that has a link fills them.
      if (s.Link.empty()) continue;
      r.NumeroNota = s.NumeroNota;
      r.NumeroRps = s.NumeroRps;
      r.SerieRps = s.SerieRps;
      r.Link = s.Link;
      r.LinkVerificacao = s.LinkVerificacao;
    }
    if (k == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return true;
  });
}

void TZAZiNFSeProviderISSNetAPIPropria::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& c = r.InfConsultaNFSe;
  using C = TtpConsulta;
  // A query by key goes to the national service, whose preparation and, further down, reading are
  // inherited whole.
  if (r.Metodo == TMetodo::tmConsultarNFSePorChave || c.tpConsulta == C::tcPorChave)
    return TZAZiNFSeProviderPadraoNacional::PrepararConsultaNFSe(r);
  const auto doc = issnetApiDoc;
  const auto im = issnetApiIm;
  const auto data = issnetApiData;
  std::string raiz, ident = Prestador(), criterios;
  if (c.tpConsulta == C::tcServicoPrestado || c.tpConsulta == C::tcServicoTomado) {
    const bool tomado = c.tpConsulta == C::tcServicoTomado;
    // The method is changed in the response itself because the reading of the answer goes by it,
    // including whether a missing ListaNfse is an error.
    r.Metodo = tomado ? TMetodo::tmConsultarNFSeServicoTomado : TMetodo::tmConsultarNFSeServicoPrestado;
    raiz = tomado ? "ConsultarNfseServicoTomadoEnvio" : "ConsultarNfseServicoPrestadoEnvio";
    // In this query the issuer is the one asking, so it is named Consulente, and Prestador becomes
    // an optional filter for the other party.
    if (tomado) ident = "<Consulente>" + Emitente() + "</Consulente>";
    const std::string numero = an::Digitos(c.NumeroIniNFSe);
    if (!numero.empty()) criterios += "<NumeroNfse>" + numero + "</NumeroNfse>";
    // Both ends are needed: with only one date filled in, no period is sent.
    if (c.DataInicial.dayNumber() > 0 && c.DataFinal.dayNumber() > 0) {
      const std::string periodo = c.tpPeriodo == TtpPeriodo::tpCompetencia ? "PeriodoCompetencia" : "PeriodoEmissao";
      criterios += "<" + periodo + "><DataInicial>" + data(c.DataInicial) + "</DataInicial><DataFinal>" +
                   data(c.DataFinal) + "</DataFinal></" + periodo + ">";
    }
    if (tomado && !c.CNPJPrestador.empty())
      criterios += "<Prestador>" + doc(c.CNPJPrestador) + im(c.IMPrestador) + "</Prestador>";
    if (!c.CNPJTomador.empty()) criterios += "<Tomador>" + doc(c.CNPJTomador) + im(c.IMTomador) + "</Tomador>";
    if (!c.CNPJInter.empty()) criterios += "<Intermediario>" + doc(c.CNPJInter) + im(c.IMInter) + "</Intermediario>";
  } else {
    r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    raiz = "ConsultarNfseFaixaEnvio";
    const std::string ini = an::Digitos(c.NumeroIniNFSe), fim = an::Digitos(c.NumeroFinNFSe);
    criterios = "<Faixa><NumeroNfseInicial>" + ini + "</NumeroNfseInicial>";
    // For a single note, 10 to 10, only the initial number is sent unless the city's setting asks
    // for both; 10 to 12 sends both.
    if (ini != fim || ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal)
      criterios += "<NumeroNfseFinal>" + fim + "</NumeroNfseFinal>";
    criterios += "</Faixa>";
  }
  r.ArquivoEnvio = issnetApiEnvio(raiz, ident + criterios + "<Pagina>" + std::to_string(c.Pagina) + "</Pagina>");
}

void TZAZiNFSeProviderISSNetAPIPropria::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  if (r.Metodo == TMetodo::tmConsultarNFSePorChave) return TZAZiNFSeProviderPadraoNacional::TratarRetornoConsultaNFSe(r);
  // Every NFS-e read is a new note of the list.
  owner_.NotasFiscais.Clear();
  // The list has been emptied by now, so a refused or unreadable answer leaves the component
  // without the notes it had before the query.
  LerResposta(r, [&](pin::XmlElement raiz) {
    issnetApiMensagens(raiz, r, "ListaMensagemRetorno");
    pin::XmlElement lista = issnetApiGrupo(raiz, "ListaNfse");
    // The query of services taken may give CompNfse directly under the root, so there the missing
    // list is not an error and the root is searched instead.
    if (!lista && r.Metodo != TMetodo::tmConsultarNFSeServicoTomado)
      AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
    else if (LerCompNfses(lista, lista ? lista : raiz, r, true) == 0 && r.Erros.Count() == 0)
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    return true;
  });
}

}  // namespace orvane::dfe::nfse
