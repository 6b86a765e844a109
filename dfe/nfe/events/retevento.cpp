/*
 * Turns the XML received about NF-e events into the fields of TRetEventoNFe. LerXml parses
 * XmlRetorno, looks at the root's name and hands elements to lerEvento, which fills InfEvento, to
 * lerResposta, which fills the batch header and the retEvento list, or to both. The two helpers
 * write straight into the object, so what they stored before an exception remains. LerXml catches
 * that exception and turns it into Erro and false.
 */
#include "dfe/nfe/events/retevento.h"

#include "core/text.h"
#include "dfe/nfe/events/fields_nfe.h"
#include "dfe/common/leitura.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;
namespace lt = leitura;
using pd::XmlElement;
using E = TZAZiTipoEvento;

namespace {

std::string S(XmlElement p, std::string_view tag) { return lt::Texto(p, tag); }
int I(XmlElement p, std::string_view tag) { return lt::Inteiro(p, tag); }

// Gives whatever conv returns for the tag's text. The ok flag only serves conv's signature and is
// not passed on, so a refused code stops the reading only when conv throws.
template <class T>
T listCode(XmlElement p, std::string_view tag, T (*conv)(bool&, std::string_view)) {
  bool ok = false;
  return conv(ok, S(p, tag));
}

// Fills the batch header, then adds one item for each registration. An absent element changes
// nothing.
void lerResposta(TRetEventoNFe& r, XmlElement e) {
  if (!e) return;
  lt::Unicos(e, {"idLote", "tpAmb", "verAplic", "cOrgao", "cStat", "xMotivo"});
  r.versao = e.attribute("versao");
  r.idLote = lt::Inteiro64(e, "idLote");
  r.verAplic = S(e, "verAplic");
  r.cOrgao = I(e, "cOrgao");
  r.cStat = I(e, "cStat");
  r.xMotivo = S(e, "xMotivo");
  // Converted only when there is text, so a root without its own tpAmb keeps the value r already
  // had and conv is not called on an empty code.
  if (!S(e, "tpAmb").empty()) r.tpAmb = listCode(e, "tpAmb", &StrTotpAmb);
  // A batch holds up to 20 events and the answer one registration for each.
  for (XmlElement ret : lt::Repetidos(e, "retEvento", 20)) {
    XmlElement inf = ret.child("infEvento");
    // A retEvento without infEvento adds no item, so the list can be shorter than the number of
    // retEvento elements.
    if (!inf) continue;
    lt::Unicos(inf, {"tpAmb", "cOrgao", "cStat", "xMotivo", "chNFe", "tpEvento", "nSeqEvento", "dhRegEvento", "nProt"});
    TRetInfEvento& i = r.retEvento.New().RetInfEvento;
    // Taken from the whole retEvento, not from infEvento, so the text includes the outer element.
    i.XML = ret.standaloneXml();
    i.Id = inf.attribute("Id");
    i.tpAmb = listCode(inf, "tpAmb", &StrTotpAmb);
    i.verAplic = S(inf, "verAplic");
    i.cOrgao = I(inf, "cOrgao");
    i.cStat = I(inf, "cStat");
    i.xMotivo = S(inf, "xMotivo");
    i.chNFe = S(inf, "chNFe");
    i.tpEvento = listCode(inf, "tpEvento", &StrToTpEventoNFe);
    i.xEvento = S(inf, "xEvento");
    i.nSeqEvento = I(inf, "nSeqEvento");
    i.CNPJDest = S(inf, "CNPJDest");
    // One member serves both kinds of recipient: the CPF is looked up only when CNPJDest came back
    // empty.
    if (i.CNPJDest.empty()) i.CNPJDest = S(inf, "CPFDest");
    i.emailDest = S(inf, "emailDest");
    i.cOrgaoAutor = I(inf, "cOrgaoAutor");
    i.dhRegEvento = lt::DataHora(inf, "dhRegEvento");
    i.nProt = S(inf, "nProt");
    for (XmlElement p : lt::Repetidos(inf, "chNFePend", 50)) {
      // The key is the element's own text, or that of a child of the same name.
      XmlElement inner = p.child("chNFePend");
      i.chNFePend.New().ChavePend = lt::Texto(inner ? inner : p);
    }
  }
}

// Reads the header of the event before its detail, because tpEvento decides which table the detail
// is read with.
void lerEvento(TRetEventoNFe& r, XmlElement inf) {
  if (!inf) return;
  lt::Unicos(inf, {"cOrgao", "tpAmb", "CNPJ", "CPF", "chNFe", "dhEvento", "tpEvento", "nSeqEvento", "verEvento",
                   "detEvento"});
  TInfEvento& ev = r.InfEvento;
  ev.id = inf.attribute("Id");
  ev.setcOrgao(I(inf, "cOrgao"));
  ev.tpAmb = listCode(inf, "tpAmb", &StrTotpAmb);
  ev.CNPJ = lt::CNPJCPF(inf);
  ev.chNFe = S(inf, "chNFe");
  ev.dhEvento = lt::DataHora(inf, "dhEvento", &ev.dhEventoOffset);
  ev.tpEvento = listCode(inf, "tpEvento", &StrToTpEventoNFe);
  ev.nSeqEvento = I(inf, "nSeqEvento");
  ev.versaoEvento = S(inf, "verEvento");
  XmlElement g = inf.child("detEvento");
  // Without detEvento the header fields just read are kept and the detail stays as it was.
  if (!g) return;
  TDetEvento& d = ev.detEvento;
  const eventos::Tabela& todos = detalheLidoDeTodos();
  eventos::lerXml(g, todos, &d);
  if (const TipoEventoNFe* tipo = tipoEventoNFe(ev.tpEvento)) eventos::lerXml(g, tipo->campos, &d, &todos);
}

// Walks down one child per name and throws at the first one missing, with the path up to it: for
// evento/infEvento, a missing infEvento is reported as "evento/infEvento", a missing evento as
// "evento".
XmlElement path(XmlElement e, std::initializer_list<const char*> names) {
  std::string caminho;
  for (const char* n : names) {
    caminho += caminho.empty() ? n : std::string("/") + n;
    if (e) e = e.child(n);
    if (!e) throw EZAZiException("Elemento não encontrado: " + caminho);
  }
  return e;
}

}  // namespace

bool TRetEventoNFe::LerXml() {
  Erro.clear();
  if (XmlRetorno.empty()) {
    Erro = "Resposta vazia";
    return false;
  }
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(XmlRetorno, Limites);
    XmlElement root = doc.root();
    std::string name = root.name();
    // In both roots the event lies at evento/infEvento. The version is stored first, so it
    // survives when path throws.
    if (name == "procEventoNFe" || name == "envEvento") {
      versao = root.attribute("versao");
      lerEvento(*this, path(root, {"evento", "infEvento"}));
      lerResposta(*this, root);
    }
    if (name == "NFeDFe") {
      // The processed event sits inside an element of the same name, hence the repeated step.
      XmlElement inner = path(root, {"procEventoNFe", "procEventoNFe"});
      lerEvento(*this, path(inner, {"evento", "infEvento"}));
      // Must run before versao is set from inner, since lerResposta overwrites versao with the
      // root's attribute.
      lerResposta(*this, root);
      // The wrapper carries no version of its own: the event's is the one kept.
      versao = inner.attribute("versao");
    }
    if (name == "retEnvEvento") lerResposta(*this, root);
    if (name == "evento") lerEvento(*this, path(root, {"infEvento"}));
    // Looks only directly under the root, which is where a bare evento has its signature.
    if (XmlElement sig = root.child("Signature")) {
      lt::ValoresAssinatura v = lt::Assinatura(sig);
      signature.URI = v.URI;
      signature.DigestValue = v.DigestValue;
      signature.SignatureValue = v.SignatureValue;
      signature.X509Certificate = v.X509Certificate;
    }
    return true;
  } catch (const std::exception& e) {
    Erro = e.what();
    return false;
  }
}

}  // namespace orvane::dfe::nfe
