/*
 * Joins an NF-e and its authorisation protocol into one nfeProc text. GerarXML works on XML_NFe
 * and XML_prot; when both are empty it first fills them, the NF-e from PathNFe and the protocol
 * from a receipt answer, a situation answer or the object's own fields. The file-local helpers cut
 * and build the groups as plain text, while the XML parser only checks the parts and the result.
 * Problems become lines in Gerador.ListaDeAlertas, and GerarXML returns true only while that list
 * is empty.
 */
#include "dfe/nfe/xml/procnfe.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/text.h"
#include "dfe/nfe/xml/namespace.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;
using pd::textBetween;

namespace {


// The text of a file into `out`; otherwise what kept it from being read: a missing
// file, or one larger than any document or answer, which is refused unread.
std::string readFile(const std::string& path, std::string& out) {
  const std::string missing = "Arquivo não encontrado";
  if (path.empty()) return missing;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return missing;
  // The limit is the parser's own default, so a file that could not be parsed later is not loaded
  // into memory. A file of exactly maxBytes is still read.
  if (const std::uintmax_t size = std::filesystem::file_size(path, ec); !ec && size > pd::ParseLimits{}.maxBytes)
    return "O arquivo " + path + " tem " + std::to_string(size) + " bytes, mais do que um documento XML.";
  std::ifstream in(path, std::ios::binary);
  if (!in) return missing;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return {};
}

// Copies an element out of XML text without escaping it, because the text between the tags is
// already escaped; el is the counterpart for plain field values.
std::string T(const std::string& tag, std::string_view x) {
  return "<" + tag + ">" + textBetween(x, "<" + tag + ">", "</" + tag + ">") + "</" + tag + ">";
}

std::string el(const std::string& tag, const std::string& value) {
  return "<" + tag + ">" + pd::escapeXml(value) + "</" + tag + ">";
}

// The protocol's optional elements (nProt, digVal and the authority's message pair
// cMsg/xMsg) have no empty form in the layout: an empty one is left out, so the
// processed document still passes its schema.
std::string opcional(const std::string& tag, const std::string& value) {
  return core::trimBlanks(value).empty() ? std::string() : el(tag, value);
}

std::string Topcional(const std::string& tag, std::string_view x) {
  return core::trimBlanks(textBetween(x, "<" + tag + ">", "</" + tag + ">")).empty() ? std::string() : T(tag, x);
}

// The pair is written whole or not at all. GerarXML passes cMsg through std::to_string, which
// gives at least "0", so there it is xMsg that decides.
std::string mensagem(const std::string& cMsg, const std::string& xMsg) {
  return core::trimBlanks(xMsg).empty() || core::trimBlanks(cMsg).empty() ? std::string()
                                                                          : el("cMsg", cMsg) + el("xMsg", xMsg);
}

// The n-th (0-based) "protNFe" group of a text, with its tags; empty when there is none.
std::string nthGroup(std::string_view text, std::string_view tag, int n) {
  std::string open = "<" + std::string(tag);
  std::string close = "</" + std::string(tag) + ">";
  std::size_t pos = 0;
  for (int i = 0;; ++i) {
    std::size_t a = text.find(open, pos);
    // The character after the name must be '>' or a space, so a longer tag name that merely begins
    // with the wanted one is passed over.
    while (a != std::string_view::npos && a + open.size() < text.size() && text[a + open.size()] != '>' &&
           text[a + open.size()] != ' ')
      a = text.find(open, a + 1);
    if (a == std::string_view::npos) return {};
    std::size_t b = text.find(close, a);
    if (b == std::string_view::npos) return {};
    if (i == n) return std::string(text.substr(a, b + close.size() - a));
    pos = b + close.size();
  }
}

// The first Id attribute whose value begins with "NFe", less those letters.
std::string keyFromIdAttribute(std::string_view n) {
  std::size_t p = n.find("Id=\"NFe");
  if (p == std::string_view::npos) return {};
  // Skips the seven characters of the searched text, up to and including the letters NFe: an Id of
  // "NFe123" gives "123". An Id without its closing quote gives an empty key.
  p += 7;
  std::size_t e = n.find('"', p);
  return e == std::string_view::npos ? std::string() : std::string(n.substr(p, e - p));
}

}  // namespace

void TGerador::wAlerta(const std::string& id, const std::string& tag, const std::string& descricao,
                       const std::string& msg) {
  // GerarXML reads a non-empty list as failure, so a blank message neither adds a line nor fails
  // the call.
  if (core::trimBlanks(msg).empty()) return;
  std::string s = FormatoAlerta;
  s = core::replaceAll(s, "%TAG%", tag);
  s = core::replaceAll(s, "%ID%", id);
  s = core::replaceAll(s, "%MSG%", msg);
  s = core::replaceAll(s, "%DESCRICAO%", core::trimBlanks(descricao));
  ListaDeAlertas.push_back(s);
}

// The fields are copied one by one, so a new property must be added here too. The target keeps its
// own alerts and finished document.
void TProcNFe::Assign(const TProcNFe& s) {
  PathNFe = s.PathNFe;
  PathRetConsReciNFe = s.PathRetConsReciNFe;
  PathRetConsSitNFe = s.PathRetConsSitNFe;
  tpAmb = s.tpAmb;
  verAplic = s.verAplic;
  chNFe = s.chNFe;
  dhRecbto = s.dhRecbto;
  nProt = s.nProt;
  digVal = s.digVal;
  cStat = s.cStat;
  xMotivo = s.xMotivo;
  Versao = s.Versao;
  cMsg = s.cMsg;
  xMsg = s.xMsg;
  XML_NFe = s.XML_NFe;
  XML_prot = s.XML_prot;
  dhRecbtoOffset = s.dhRecbtoOffset;
  TimeZone = s.TimeZone;
}

// Versao and TimeZone are left out as well. The offset counts: the same clock time with another
// offset, or with none, makes two protocols unequal.
bool TProcNFe::operator==(const TProcNFe& o) const {
  return tpAmb == o.tpAmb && verAplic == o.verAplic && chNFe == o.chNFe && dhRecbto == o.dhRecbto &&
         dhRecbtoOffset == o.dhRecbtoOffset && nProt == o.nProt && digVal == o.digVal && cStat == o.cStat &&
         xMotivo == o.xMotivo && cMsg == o.cMsg && xMsg == o.xMsg;
}

// Runs in three stages: obtain the two texts, check each one and that their keys match, then join
// them. A false return leaves ArquivoFormatoXML as it was, possibly with the document of an
// earlier call, so callers must go by the result.
bool TProcNFe::GerarXML() {
  Gerador.ListaDeAlertas.clear();

  // One filled text is enough to skip the paths and fields altogether; the other is then not
  // built, and if it is empty an alert below reports it.
  if (XML_NFe.empty() && XML_prot.empty()) {
    std::string n;
    if (std::string erro = readFile(PathNFe, n); !erro.empty()) Gerador.wAlerta("XR04", "NFE", "NFE", erro);
    // The key in the file replaces whatever chNFe held, and a protocol assembled from the fields
    // carries this key.
    chNFe = keyFromIdAttribute(n);
    if (core::trimBlanks(chNFe).empty())
      Gerador.wAlerta("XR01", "ID/NFE", "Numero da chave da NFe", "Nenhum valor informado");

    bool useFields = false;
    // The fields serve only when neither answer file is named. If both are named, none of the
    // three sources below applies and the protocol stays empty, which ends in the XR01 alert.
    if (PathRetConsReciNFe.empty() && PathRetConsSitNFe.empty()) {
      if (!chNFe.empty() || !nProt.empty()) useFields = true;
      else Gerador.wAlerta("XR06", "RECIBO/SITUAÇÃO", "RECIBO/SITUAÇÃO", "Arquivo não encontrado");
    }

    std::string protocol;
    if (!PathRetConsReciNFe.empty() && PathRetConsSitNFe.empty() && !useFields) {
      std::string r;
      if (std::string erro = readFile(PathRetConsReciNFe, r); !erro.empty()) {
        Gerador.wAlerta("XR06", "PROTOCOLO", "PROTOCOLO", erro);
      } else {
        for (int i = 0;; ++i) {
          std::string g = nthGroup(r, "protNFe", i);
          if (g.empty()) break;
          if (textBetween(g, "<chNFe>", "</chNFe>") == chNFe) nProt = textBetween(g, "<nProt>", "</nProt>");
          if (!core::trimBlanks(nProt).empty()) {
            protocol = g;
            // An infProt without an Id attribute gets one made from the protocol number: nProt 123
            // gives the Id "ID123".
            if (protocol.find("infProt Id") == std::string::npos)
              protocol = core::replaceAll(protocol, "<infProt>", "<infProt Id=\"ID" + nProt + "\">");
            // Drops the alerts of the groups passed over on the way. When the third group is the
            // one taken, the first two have left two alerts that would otherwise fail the call.
            Gerador.ListaDeAlertas.clear();
            break;
          }
          Gerador.wAlerta("XR01", "PROTOCOLO/NFe", "Numero do protocolo", "Nenhum valor informado");
        }
      }
    }

    if (PathRetConsReciNFe.empty() && !PathRetConsSitNFe.empty() && !useFields) {
      std::string s;
      if (std::string erro = readFile(PathRetConsSitNFe, s); !erro.empty()) {
        Gerador.wAlerta("XR06", "SITUAÇÃO", "SITUAÇÃO", erro);
      } else {
        std::string status = core::trimBlanks(textBetween(s, "<cStat>", "</cStat>"));
        // For these three statuses the protocol number and receipt time come from the infCanc
        // group, otherwise from infProt. The remaining elements are looked up in the whole answer.
        std::string p = (status == "101" || status == "151" || status == "155")
                            ? textBetween(s, "<infCanc", "</infCanc>")
                            : textBetween(s, "<infProt", "</infProt>");
        protocol = "<protNFe versao=\"" + pd::escapeXml(Versao) + "\"><infProt Id=\"ID" +
                   pd::escapeXml(textBetween(p, "<nProt>", "</nProt>")) + "\">" + T("tpAmb", s) + T("verAplic", s) +
                   T("chNFe", s) + T("dhRecbto", p) + Topcional("nProt", p) + Topcional("digVal", s) + T("cStat", s) +
                   T("xMotivo", s) +
                   (Topcional("cMsg", s).empty() || Topcional("xMsg", s).empty() ? std::string()
                                                                               : T("cMsg", s) + T("xMsg", s)) +
                   "</infProt></protNFe>";
      }
    }

    if (useFields) {
      // The state is needed only to choose the UTC offset. A verAplic starting with "SV" gives
      // "SV"; otherwise the first two digits of the key are used, so '3' and '5' give 3 * 10 + 5 =
      // 35 for CUFtoUF. A key that does not start with two digits gives 0.
      std::string uf = verAplic.substr(0, 2) == "SV" ? verAplic.substr(0, 2)
                                                      : CUFtoUF(chNFe.size() >= 2 && chNFe[0] >= '0' && chNFe[0] <= '9' &&
                                                                        chNFe[1] >= '0' && chNFe[1] <= '9'
                                                                    ? (chNFe[0] - '0') * 10 + (chNFe[1] - '0')
                                                                    : 0);
      std::string id = nProt.find("ID") != std::string::npos ? nProt : "ID" + nProt;
      std::string when = pd::formatDateTimeT(dhRecbto);
      // This compares text, not numbers: "2.00" sorts before "3.10" and gets no offset, while
      // "3.10" and "4.00" do.
      if (Versao >= "3.10") when += TimeZone.offsetText(uf);
      protocol = "<protNFe versao=\"" + pd::escapeXml(Versao) + "\"><infProt Id=\"" + pd::escapeXml(id) + "\">" +
                 el("tpAmb", tpAmbToStr(tpAmb)) + el("verAplic", verAplic) + el("chNFe", chNFe) +
                 el("dhRecbto", when) + opcional("nProt", nProt) + opcional("digVal", digVal) +
                 el("cStat", std::to_string(cStat)) + el("xMotivo", xMotivo) + mensagem(std::to_string(cMsg), xMsg) +
                 "</infProt></protNFe>";
    }

    // Stored before the alerts are examined, so after a failure a later call finds these texts and
    // skips the sources unless both are empty.
    XML_NFe = n;
    XML_prot = protocol;
  }

  if (!Gerador.ListaDeAlertas.empty()) return false;
  // Nothing to join is a failure, not an empty success.
  if (XML_NFe.empty()) Gerador.wAlerta("XR04", "NFE", "NFE", "Nenhum valor informado");
  if (XML_prot.empty()) Gerador.wAlerta("XR01", "PROTOCOLO", "Protocolo", "Nenhum valor informado");
  if (!Gerador.ListaDeAlertas.empty()) return false;

  // Both texts may come from outside: they are joined only when both parse safely and
  // the protocol belongs to this document.
  std::string docKey, protKey;
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(XML_NFe);
    pd::XmlElement nfe = d.root().find("NFe");
    pd::XmlElement inf = nfe ? nfe.child("infNFe") : pd::XmlElement();
    // The literal text is required besides the parsed element because the join below cuts the NF-e
    // out by it: xmlns must directly follow the tag name.
    if (!inf || XML_NFe.find("<NFe xmlns") == std::string::npos) {
      Gerador.wAlerta("XR07", "NFe", "NF-e", "NF-e não encontrada no XML");
      return false;
    }
    std::string id = inf.attribute("Id");
    docKey = id.rfind("NFe", 0) == 0 ? id.substr(3) : id;
  } catch (const pd::XmlParseError& e) {
    Gerador.wAlerta("XR07", "NFe", "NF-e", e.what());
    return false;
  }
  try {
    pd::XmlDocument p = pd::XmlDocument::parseUntrusted(XML_prot);
    pd::XmlElement root = p.root();
    // The protocol must be a bare protNFe element; a whole answer that merely contains one is
    // refused.
    if (root.name() != "protNFe" || !root.find("infProt")) {
      Gerador.wAlerta("XR08", "protNFe", "Protocolo", "Protocolo de autorização não encontrado");
      return false;
    }
    protKey = root.find("infProt").child("chNFe").text();
  } catch (const pd::XmlParseError& e) {
    Gerador.wAlerta("XR08", "protNFe", "Protocolo", e.what());
    return false;
  }
  if (protKey != docKey) {
    Gerador.wAlerta("XR02", "chNFe", "Chave de acesso",
                    "A chave do protocolo (" + protKey + ") difere da chave da NF-e (" + docKey + ")");
    return false;
  }

  std::string prot = XML_prot;
  // An XML declaration may stand only at the start of a document, so the protocol's own is removed
  // before it is placed inside nfeProc. One that is never closed leaves no protocol text.
  if (std::size_t start = prot.find_first_not_of(" \t\r\n"); start != std::string::npos && prot.compare(start, 5, "<?xml") == 0) {
    std::size_t end = prot.find("?>", start);
    prot = end == std::string::npos ? std::string() : prot.substr(end + 2);
  }

  std::string out;
  out.reserve(XML_NFe.size() + XML_prot.size() + 128);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  out += "<nfeProc versao=\"" + pd::escapeXml(Versao) + "\" xmlns=\"" + kNFeNamespace + "\">";
  out += "<NFe xmlns";
  // The NF-e is copied as text and not rebuilt from the parsed tree, so its signed content is
  // unchanged. Anything around the element, such as a declaration, is left behind.
  out += textBetween(XML_NFe, "<NFe xmlns", "</NFe>");
  out += "</NFe>";
  out += prot;
  out += "</nfeProc>";
  // Markup hidden in comments or CDATA of either text could make the joined text
  // malformed: it is checked once more before it is handed out.
  try {
    // The limit follows the size of the joined text, so two parts that each passed the normal
    // limit are not refused for their combined length.
    pd::XmlDocument::parseUntrusted(out, pd::ParseLimits{out.size() + 1});
  } catch (const pd::XmlParseError& e) {
    Gerador.wAlerta("XR09", "nfeProc", "NF-e processada", e.what());
    return false;
  }
  Gerador.ArquivoFormatoXML = std::move(out);
  return true;
}

}  // namespace orvane::dfe::nfe
