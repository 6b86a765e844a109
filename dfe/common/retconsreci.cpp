/*
 * Turns two answers of the tax authority, the receipt query and the taxpayer register, from XML
 * text into plain fields and item lists. Both readers take the same path: clear Erro, refuse an
 * empty text, parse, pass the expected field names through lt::Unicos, then copy the fields. A
 * std::exception raised on the way ends as its text in Erro and a false result. The caller must
 * put the answer in Leitor.Arquivo or XmlRetorno before calling LerXML.
 */
#include "dfe/common/retconsreci.h"

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe {

namespace pd = platform::dfe;
namespace lt = leitura;
using pd::XmlElement;

namespace {

TZAZiTipoAmbiente ambiente(XmlElement p) {
  bool ok = false;
  return StrTotpAmb(ok, lt::Texto(p, "tpAmb"));
}

// Restores lost leading zeros: "12345678" with width 11 becomes "00012345678". An empty text stays
// empty, so an absent number does not turn into a row of zeros, and a text already at or over the
// width is returned uncut.
std::string zeros(std::string s, std::size_t width) {
  if (!s.empty() && s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

// Every element named `name` in the subtree, in document order.
void collect(XmlElement e, std::string_view name, std::vector<XmlElement>& out) {
  for (XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
    // A match is taken whole and not searched further, so an element of the same name nested
    // inside it is not listed on its own.
    if (c.name() == name) out.push_back(c);
    else collect(c, name, out);
  }
}

}  // namespace

bool TRetConsReciDFe::LerXML() {
  Erro.clear();
  try {
    if (Leitor.Arquivo.empty()) {
      Erro = "Resposta vazia";
      return false;
    }
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(Leitor.Arquivo);
    // The tag chooses the family: with "NFe" the group looked for is retConsReciNFe, and further
    // down the names become protNFe and chNFe.
    XmlElement g = doc.root().find("retConsReci" + tag_);
    if (!g) {
      Erro = "Elemento retConsReci" + tag_ + " não encontrado";
      return false;
    }
    lt::Unicos(g, {"tpAmb", "verAplic", "nRec", "cStat", "xMotivo", "cUF"});
    versao = core::trimControl(g.attribute("versao"));
    tpAmb = ambiente(g);
    verAplic = lt::Texto(g, "verAplic");
    nRec = lt::Texto(g, "nRec");
    cStat = lt::Inteiro(g, "cStat");
    xMotivo = lt::Texto(g, "xMotivo");
    cUF = lt::Inteiro(g, "cUF");
    cMsg = lt::Inteiro(g, "cMsg");
    xMsg = lt::Texto(g, "xMsg");
    if (cStat == 104) {
      std::vector<XmlElement> prots;
      collect(g, "prot" + tag_, prots);
      for (XmlElement p : prots) {
        TProtDFeCollectionItem& i = ProtDFe.New();
        // The text is kept before infProt is looked for: a protocol without that group still gives
        // an item, holding its XML and the default values, such as cStat 0.
        i.XMLprotDFe = p.standaloneXml();
        XmlElement inf = p.find("infProt");
        if (!inf) continue;
        lt::Unicos(inf, {"tpAmb", "ch" + tag_, "dhRecbto", "nProt", "digVal", "cStat", "xMotivo"});
        i.Id = core::trimControl(inf.attribute("Id"));
        i.tpAmb = ambiente(inf);
        i.verAplic = lt::Texto(inf, "verAplic");
        i.chDFe = lt::Texto(inf, "ch" + tag_);
        i.dhRecbto = lt::DataHora(inf, "dhRecbto");
        i.nProt = lt::Texto(inf, "nProt");
        i.digVal = lt::Texto(inf, "digVal");
        i.cStat = lt::Inteiro(inf, "cStat");
        i.xMotivo = lt::Texto(inf, "xMotivo");
        i.cMSg = lt::Inteiro(inf, "cMsg");
        i.xMsg = lt::Texto(inf, "xMsg");
      }
    }
    // True says that the answer was read, not that the documents were accepted: a status other
    // than 104 also ends here, with no protocol added.
    return true;
  } catch (const std::exception& e) {
    Erro = e.what();
    return false;
  }
}

bool TRetConsCad::LerXML() {
  Erro.clear();
  if (XmlRetorno.empty()) {
    Erro = "Resposta vazia";
    return false;
  }
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(XmlRetorno);
    XmlElement root = doc.root();
    versao = core::trimControl(root.attribute("versao"));
    lt::Unicos(root, {"infCons"});
    XmlElement inf = root.child("infCons");
    // An answer without infCons still counts as read, with only versao taken from it; Erro stays
    // empty.
    if (!inf) return true;
    lt::Unicos(inf, {"CNPJ", "CPF", "cStat", "xMotivo", "UF", "IE", "dhCons", "cUF"});
    CNPJ = zeros(lt::Texto(inf, "CNPJ"), 14);
    CPF = zeros(lt::Texto(inf, "CPF"), 11);
    verAplic = lt::Texto(inf, "verAplic");
    cStat = lt::Inteiro(inf, "cStat");
    xMotivo = lt::Texto(inf, "xMotivo");
    UF = lt::Texto(inf, "UF");
    IE = lt::Texto(inf, "IE");
    dhCons = lt::DataHora(inf, "dhCons");
    cUF = lt::Inteiro(inf, "cUF");
    // An entry's situation, credit or address given twice is no answer either: the
    // whole register is refused before any entry is taken.
    for (XmlElement c : inf.children("infCad")) {
      lt::Unicos(c, {"IE", "CNPJ", "CPF", "UF", "cSit", "indCredNFe", "indCredCTe", "xNome", "xFant", "xRegApur",
                     "CNAE", "dIniAtiv", "dUltSit", "dBaixa", "IEUnica", "IEAtual", "ender"});
      lt::Unicos(c.child("ender"), {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "CEP"});
    }
    // Emptied only after the checks above, so an answer they refuse leaves the list as it was. The
    // header fields have already been replaced by then.
    InfCad.Clear();
    for (XmlElement c : inf.children("infCad")) {
      TInfCadCollectionItem& i = InfCad.New();
      i.CNPJ = zeros(lt::Texto(c, "CNPJ"), 14);
      i.CPF = zeros(lt::Texto(c, "CPF"), 11);
      i.IE = lt::Texto(c, "IE");
      i.UF = lt::Texto(c, "UF");
      i.cSit = lt::Inteiro(c, "cSit");
      i.indCredNFe = lt::Inteiro(c, "indCredNFe");
      i.indCredCTe = lt::Inteiro(c, "indCredCTe");
      i.xNome = lt::Texto(c, "xNome");
      i.xFant = lt::Texto(c, "xFant");
      i.xRegApur = lt::Texto(c, "xRegApur");
      i.CNAE = lt::Inteiro(c, "CNAE");
      i.dIniAtiv = lt::Data(c, "dIniAtiv");
      i.dUltSit = lt::Data(c, "dUltSit");
      i.dBaixa = lt::Data(c, "dBaixa");
      i.IEUnica = lt::Texto(c, "IEUnica");
      i.IEAtual = lt::Texto(c, "IEAtual");
      // The address is optional: without it the entry keeps the empty texts and the zero cMun it
      // was created with.
      if (XmlElement e = c.child("ender")) {
        i.xLgr = lt::Texto(e, "xLgr");
        i.nro = lt::Texto(e, "nro");
        i.xCpl = lt::Texto(e, "xCpl");
        i.xBairro = lt::Texto(e, "xBairro");
        i.cMun = lt::Inteiro(e, "cMun");
        i.xMun = lt::Texto(e, "xMun");
        i.CEP = lt::Texto(e, "CEP");
      }
    }
    return true;
  } catch (const std::exception& e) {
    Erro = e.what();
    return false;
  }
}

}  // namespace orvane::dfe
