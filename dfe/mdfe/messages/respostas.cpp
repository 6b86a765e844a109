/*
 * Builds the two query requests and reads the authority's answers and event documents into their
 * objects. The caller puts the text into XmlRetorno and calls LerXml, which works on a copy and
 * moves it over the object on success. Small helpers fetch values and groups, raising when one is
 * doubled or malformed; the three main readers turn this into a false result, except for a refused
 * list of open manifests. The status answer hands each processed event it holds to the event
 * reader, so both follow the same rules.
 */
#include "dfe/mdfe/messages/respostas.h"

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/mdfe/errors.h"
#include "dfe/mdfe/xml/reader.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::mdfe {

namespace pd = platform::dfe;
using platform::dfe::XmlElement;

namespace {

// Every value of an answer is one element its layout gives once: a status, key or
// protocol said twice makes the whole answer unreadable, never read as its first copy.
std::string textoR(XmlElement p, std::string_view tag) {
  leitura::Unicos(p, {tag});
  return leitura::Texto(p, tag);
}
// A missing element reads as 0; one that holds no number makes the whole answer
// unreadable (a damaged status is never taken for a status).
int inteiroR(XmlElement p, std::string_view tag) { return leitura::Inteiro(textoR(p, tag), tag); }
DateTime dataHoraR(XmlElement p, std::string_view tag) { return leitura::DataHora(textoR(p, tag), tag); }
// The group `tag` the answer gives once (none when absent); a second one refuses it.
XmlElement grupoDaResposta(XmlElement p, std::string_view tag) {
  // The limit of 1 makes Repetidos raise on a second copy. An absent group comes back as an empty
  // element, which callers test with a plain if.
  const std::vector<XmlElement> v = leitura::Repetidos(p, tag, 1);
  return v.empty() ? XmlElement() : v.front();
}
TZAZiTipoAmbiente Amb(XmlElement p) { return StrToTipoAmbiente(textoR(p, "tpAmb")); }
TZAZiTipoEvento Tipo(XmlElement p) {
  bool ok = false;
  // The ok flag is not consulted, so this helper does not itself refuse an unknown code. In
  // lerEvento a type without its own case ends in the default branch.
  return StrToTpEventoMDFe(ok, textoR(p, "tpEvento"));
}

void lerEvento(XmlElement inf, TInfEvento& e) {
  e.Id = inf.attribute("Id");
  e.cOrgao = inteiroR(inf, "cOrgao");
  e.tpAmb = Amb(inf);
  // The number may stand under either tag, and leitura::CNPJCPF is called without textoR, so the
  // single-copy check is made here for both.
  leitura::Unicos(inf, {"CNPJ", "CPF"});
  e.CNPJCPF = leitura::CNPJCPF(inf);
  e.chMDFe = textoR(inf, "chMDFe");
  e.dhEvento = dataHoraR(inf, "dhEvento");
  e.tpEvento = Tipo(inf);
  e.nSeqEvento = inteiroR(inf, "nSeqEvento");
  e.versaoEvento = textoR(inf, "verEvento");
  XmlElement det = grupoDaResposta(inf, "detEvento");
  if (!det) return;
  // The attribute replaces the verEvento value read above, which stands only when detEvento is
  // absent.
  e.versaoEvento = det.attribute("versaoEvento");
  std::string_view grupo;
  // The event type chooses the group that is looked for. A cancellation accepts only evCancMDFe:
  // with another group in detEvento the common fields are filled and the details stay untouched. A
  // type not listed stops here in the same way.
  switch (e.tpEvento) {
    case TZAZiTipoEvento::teCancelamento: grupo = "evCancMDFe"; break;
    case TZAZiTipoEvento::teEncerramento: grupo = "evEncMDFe"; break;
    case TZAZiTipoEvento::teInclusaoCondutor: grupo = "evIncCondutorMDFe"; break;
    case TZAZiTipoEvento::teInclusaoDFe: grupo = "evIncDFeMDFe"; break;
    case TZAZiTipoEvento::tePagamentoOperacao: grupo = "evPagtoOperMDFe"; break;
    case TZAZiTipoEvento::teConfirmaServMDFe: grupo = "evConfirmaServMDFe"; break;
    case TZAZiTipoEvento::teAlteracaoPagtoServMDFe: grupo = "evAlteracaoPagtoServMDFe"; break;
    default: return;
  }
  XmlElement g = grupoDaResposta(det, grupo);
  if (!g) return;
  // One set of fields serves all event types, so every tag is asked for whatever the type. A group
  // without cMunCarrega, for instance, gives 0 there and does not refuse the event.
  TDetEvento& d = e.detEvento;
  d.descEvento = textoR(g, "descEvento");
  d.nProt = textoR(g, "nProt");
  d.dtEnc = leitura::Data(g, "dtEnc");
  d.cUF = inteiroR(g, "cUF");
  d.cMun = inteiroR(g, "cMun");
  d.xJust = textoR(g, "xJust");
  if (XmlElement c = grupoDaResposta(g, "condutor")) {
    d.xNome = textoR(c, "xNome");
    d.CPF = textoR(c, "CPF");
  }
  // Only the text "1" sets the indicator; with anything else the field keeps its value.
  if (textoR(g, "indEncPorTerceiro") == "1") d.indEncPorTerceiro = TIndicador::tiSim;
  d.cMunCarrega = inteiroR(g, "cMunCarrega");
  d.xMunCarrega = textoR(g, "xMunCarrega");
  if (XmlElement v = grupoDaResposta(g, "infViagens")) {
    d.infViagens.qtdViagens = inteiroR(v, "qtdViagens");
    d.infViagens.nroViagem = inteiroR(v, "nroViagem");
  }
  // The schemas leave both lists open: a text of many empty groups is refused
  // whole instead of holding an item for each.
  for (XmlElement c : leitura::Repetidos(g, "infDoc", leitura::kMaxRepeticoes)) {
    // New() appends the item and hands it back to be filled in place. The list was emptied by
    // lerRetEvento, so a second read does not add to the first.
    auto& i = d.infDoc.New();
    i.cMunDescarga = inteiroR(c, "cMunDescarga");
    i.xMunDescarga = textoR(c, "xMunDescarga");
    i.chNFe = textoR(c, "chNFe");
  }
  for (XmlElement c : leitura::Repetidos(g, "infPag", leitura::kMaxRepeticoes)) {
    auto& p = d.infPag.New();
    LerInfPagMDFe(c, p);
    // Instalments belong to a payment in instalments only.
    if (p.indPag != TIndPag::ipPrazo) p.infPrazo.Clear();
  }
}

// Appends one result and lifts its environment, status and reason to the reply itself. Callers
// pass at most one infEvento per reply, so the lifted status is that of the single event.
void lerResultado(XmlElement inf, TRetEventoMDFe& r) {
  // An answer giving its outcome twice says two things: it is not read.
  for (const char* unico : {"cStat", "nProt", "chMDFe", "tpEvento", "nSeqEvento"}) leitura::Repetidos(inf, unico, 1);
  TRetInfEvento& i = r.retEvento.New();
  // The element's own text is kept beside the values taken from it.
  i.XML = inf.outerXml();
  i.Id = inf.attribute("Id");
  i.tpAmb = Amb(inf);
  i.verAplic = textoR(inf, "verAplic");
  i.cOrgao = inteiroR(inf, "cOrgao");
  i.cStat = inteiroR(inf, "cStat");
  i.xMotivo = textoR(inf, "xMotivo");
  i.chMDFe = textoR(inf, "chMDFe");
  i.tpEvento = Tipo(inf);
  i.xEvento = textoR(inf, "xEvento");
  i.nSeqEvento = inteiroR(inf, "nSeqEvento");
  i.dhRegEvento = dataHoraR(inf, "dhRegEvento");
  i.nProt = textoR(inf, "nProt");
  r.tpAmb = i.tpAmb;
  r.cStat = i.cStat;
  r.xMotivo = i.xMotivo;
}

}  // namespace

std::string TConsSitMDFe::GerarXML() const {
  // The layout is a sequence, so tpAmb, xServ and chMDFe must keep this order.
  return std::string("<consSitMDFe xmlns=\"") + kMDFeNamespace + "\" versao=\"" + Versao + "\"><tpAmb>" +
         TipoAmbienteToStr(tpAmb) + "</tpAmb><xServ>CONSULTAR</xServ><chMDFe>" + chMDFe +
         "</chMDFe></consSitMDFe>";
}

std::string TConsSitMDFe::ObterNomeArquivo() const { return pd::onlyDigits(chMDFe) + "-ped-sit.xml"; }

std::string TConsMDFeNaoEnc::GerarXML() const {
  std::string d = pd::onlyDigits(CNPJCPF);
  // The digit count picks the tag: "12.345.678/0001-95" leaves 14 digits and goes out as CNPJ,
  // while 11 digits go out as CPF, as does any other length.
  std::string doc = d.size() == 14 ? "<CNPJ>" + d + "</CNPJ>" : "<CPF>" + d + "</CPF>";
  return std::string("<consMDFeNaoEnc xmlns=\"") + kMDFeNamespace + "\" versao=\"" + Versao + "\"><tpAmb>" +
         tpAmbToStr(tpAmb) + "</tpAmb><xServ>CONSULTAR NÃO ENCERRADOS</xServ>" + doc + "</consMDFeNaoEnc>";
}

namespace {

bool lerRetEvento(TRetEventoMDFe& r) {
  // The object handed in is a copy that still holds the items of an earlier read, so the lists are
  // emptied before anything is added.
  r.retEvento.Clear();
  r.InfEvento.detEvento.infDoc.Clear();
  r.InfEvento.detEvento.infPag.Clear();
  if (r.XmlRetorno.empty()) return false;
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(r.XmlRetorno);
    XmlElement root = doc.root();
    // The name is taken from the outer element and stays valid after root moves inward, because
    // both levels have the same name.
    std::string nome = root.name();
    // The status answer wraps each processed event in an element of the same name.
    if (nome == "procEventoMDFe")
      if (XmlElement interno = grupoDaResposta(root, "procEventoMDFe")) root = interno;
    if (nome == "procEventoMDFe") {
      r.versao = root.attribute("versao");
      // The event inside may be called eventoMDFe or evento; the second name is tried only when
      // the first is absent.
      XmlElement ev = grupoDaResposta(root, "eventoMDFe");
      if (!ev) ev = grupoDaResposta(root, "evento");
      if (!ev) return false;
      XmlElement inf = grupoDaResposta(ev, "infEvento");
      if (!inf) return false;
      lerEvento(inf, r.InfEvento);
      if (XmlElement sig = grupoDaResposta(ev, "Signature")) {
        // An event without a signature is accepted, but a signature lacking its reference or
        // certificate data refuses the whole text.
        if (!sig.find("Reference") || !sig.find("X509Data")) return false;
        leitura::ValoresAssinatura v = leitura::Assinatura(sig);
        r.signature.URI = v.URI;
        r.signature.DigestValue = v.DigestValue;
        r.signature.SignatureValue = v.SignatureValue;
        r.signature.X509Certificate = v.X509Certificate;
      }
      // The reply registers the one event sent.
      if (XmlElement ret = grupoDaResposta(root, "retEventoMDFe"))
        for (XmlElement i : leitura::Repetidos(ret, "infEvento", 1)) lerResultado(i, r);
    } else if (nome == "retEventoMDFe") {
      // A bare reply holds only the result, so InfEvento and the signature keep the values they
      // had.
      for (XmlElement i : leitura::Repetidos(root, "infEvento", 1)) lerResultado(i, r);
    } else if (nome == "eventoMDFe" || nome == "evento") {
      // A bare event has no result to read; the status fields of the reply are left as they were.
      XmlElement inf = grupoDaResposta(root, "infEvento");
      if (!inf) return false;
      lerEvento(inf, r.InfEvento);
    }
    return true;
  } catch (const std::exception&) {
    // Parse errors and the refusals raised by the helpers all end here as false.
    return false;
  }
}

}  // namespace

// Each reader reads into a copy of itself: a text refused halfway leaves every field as
// it was, and only a text read whole replaces them.
bool TRetEventoMDFe::LerXml() {
  TRetEventoMDFe lido = *this;
  if (!lerRetEvento(lido)) return false;
  *this = std::move(lido);
  return true;
}

// The version given goes to protMDFe only; the versao member is filled from the answer when it is
// read.
TRetConsSitMDFe::TRetConsSitMDFe(const std::string& v)
    : protMDFe(v, std::string("xmlns=\"") + kMDFeNamespace + "\"", "mdfeProc", "MDFe") {}

namespace {

bool lerRetConsSit(TRetConsSitMDFe& c) {
  c.procEventoMDFe.Clear();
  if (c.XmlRetorno.empty()) return false;
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(c.XmlRetorno);
    XmlElement root = doc.root();
    c.versao = root.attribute("versao");
    c.verAplic = textoR(root, "verAplic");
    c.tpAmb = Amb(root);
    c.cUF = inteiroR(root, "cUF");
    c.cStat = inteiroR(root, "cStat");
    c.xMotivo = textoR(root, "xMotivo");
    c.chMDFe = textoR(root, "chMDFe");
    // The protocol is read for these three codes alone. With any other one, protMDFe and
    // XMLprotMDFe keep what the copy brought along.
    if (c.cStat == 100 || c.cStat == 101 || c.cStat == 132) {
      if (XmlElement prot = grupoDaResposta(root, "protMDFe")) {
        c.XMLprotMDFe = prot.outerXml();
        if (XmlElement inf = grupoDaResposta(prot, "infProt")) {
          c.protMDFe.tpAmb = Amb(inf);
          c.protMDFe.verAplic = textoR(inf, "verAplic");
          // TProcDFe calls the key chDFe; its source here is the chMDFe of infProt.
          c.protMDFe.chDFe = textoR(inf, "chMDFe");
          c.protMDFe.dhRecbto = dataHoraR(inf, "dhRecbto");
          c.protMDFe.nProt = textoR(inf, "nProt");
          c.protMDFe.digVal = textoR(inf, "digVal");
          c.protMDFe.cStat = inteiroR(inf, "cStat");
          c.protMDFe.xMotivo = textoR(inf, "xMotivo");
          if (XmlElement f = grupoDaResposta(inf, "infFisco")) {
            c.protMDFe.cMsg = inteiroR(f, "cMsg");
            c.protMDFe.xMsg = textoR(f, "xMsg");
          }
        }
        if (XmlElement infra = grupoDaResposta(prot, "procInfraSA")) {
          c.procInfraSA.nProtDTe = textoR(infra, "nProtDTe");
          c.procInfraSA.dhProt = dataHoraR(infra, "dhProt");
        }
      }
    }
    // The published answer carries the infrastructure protocol beside protMDFe.
    if (XmlElement infra = grupoDaResposta(root, "procInfraSA")) {
      // Read after the copy inside protMDFe and for any status, so when both places hold the
      // group, this one wins.
      c.procInfraSA.nProtDTe = textoR(infra, "nProtDTe");
      c.procInfraSA.dhProt = dataHoraR(infra, "dhProt");
    }
    for (XmlElement p : leitura::Repetidos(root, "procEventoMDFe", leitura::kEventosDeUmDocumento)) {
      TRetEventoMDFe& r = c.procEventoMDFe.New().RetEventoMDFe;
      // The event's own text becomes the input of a nested reader, which parses it again as a
      // document of its own.
      r.XmlRetorno = p.outerXml();
      r.XML = r.XmlRetorno;
      // An event that does not read makes the answer unreadable: a half-read
      // cancellation or closing is never taken for one.
      if (!r.LerXml()) return false;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool TRetConsSitMDFe::LerXml() {
  TRetConsSitMDFe lido = *this;
  if (!lerRetConsSit(lido)) return false;
  *this = std::move(lido);
  return true;
}

namespace {

bool lerRetNaoEnc(TRetConsMDFeNaoEnc& c) {
  // As in the other readers, the copy's old items go first, so the list holds this answer's
  // manifests only.
  c.InfMDFe.Clear();
  if (c.XmlRetorno.empty()) return false;
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(c.XmlRetorno);
    XmlElement root = doc.root();
    c.versao = root.attribute("versao");
    c.verAplic = textoR(root, "verAplic");
    c.tpAmb = Amb(root);
    c.cUF = inteiroR(root, "cUF");
    c.cStat = inteiroR(root, "cStat");
    c.xMotivo = textoR(root, "xMotivo");
    std::vector<XmlElement> itens;
    // This inner handler turns a refused list into EZAZiMDFeException, the one type the outer
    // handlers let through; a damaged value elsewhere still gives false.
    try {
      itens = leitura::Repetidos(root, "infMDFe", leitura::kMaxRepeticoes);
    } catch (const EZAZiException& e) {
      throw EZAZiMDFeException(std::string("Resposta do webservice recusada: ") + e.what());
    }
    for (XmlElement i : itens) {
      auto& item = c.InfMDFe.New();
      item.chMDFe = textoR(i, "chMDFe");
      item.nProt = textoR(i, "nProt");
    }
    // True says that the text was read, not that the query succeeded; the caller judges cStat.
    return true;
  } catch (const EZAZiMDFeException&) {
    // This handler must stand before the one for std::exception, which would otherwise turn the
    // refused list into false.
    throw;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool TRetConsMDFeNaoEnc::LerXml() {
  TRetConsMDFeNaoEnc lido = *this;
  // When the reader raises, the exception leaves before the move, so this object keeps its former
  // values.
  if (!lerRetNaoEnc(lido)) return false;
  *this = std::move(lido);
  return true;
}

}  // namespace orvane::dfe::mdfe
