/*
 * Joins a fiscal document and its authorisation protocol into one processed XML text. GerarXML
 * works on the two texts held in the object or, when both are empty, reads the document from a
 * file and takes the protocol from a receipt answer, a situation answer or the object's own
 * fields. Every route then meets the same checks: both texts must parse and must carry the same
 * key. A missing text gives an empty result, while a text that fails the checks raises. The loaded
 * texts stay in the object and are used again by the next call.
 */
#include "dfe/common/procdfe.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/text.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe {

namespace pd = platform::dfe;
using pd::textBetween;

namespace {

std::string readFile(const std::string& path) {
  std::error_code ec;
  // The error code form makes a failed lookup count as not found instead of raising a filesystem
  // error; a directory is refused too.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) throw std::runtime_error("Arquivo não encontrado");
  // No document or answer comes near what the XML reader takes: a larger file
  // is refused unread.
  if (const std::uintmax_t tamanho = std::filesystem::file_size(path, ec);
      !ec && tamanho > pd::ParseLimits{}.maxBytes)
    throw std::runtime_error("O arquivo " + path + " tem " + std::to_string(tamanho) +
                             " bytes, mais do que um documento XML.");
  // Binary mode leaves line ends untranslated, so the document is joined with the bytes it has on
  // disk.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Copies the inner text as it stands, since it is already XML and escaping it again would double
// its entities. The opening tag is matched literally, so one with attributes is not found.
std::string T(const std::string& tag, std::string_view x) {
  return "<" + tag + ">" + textBetween(x, "<" + tag + ">", "</" + tag + ">") + "</" + tag + ">";
}

// For plain values held in fields, which need escaping, unlike the excerpts T copies.
std::string el(const std::string& tag, const std::string& v) { return "<" + tag + ">" + pd::escapeXml(v) + "</" + tag + ">"; }

// The protocol's optional elements (nProt, digVal and the authority's message pair
// cMsg/xMsg) have no empty form in the families' layouts: an empty one is left out,
// so the processed document still passes its schema.
bool vazio(const std::string& v) { return core::trimBlanks(v).empty(); }
std::string opcional(const std::string& tag, const std::string& v) { return vazio(v) ? std::string() : el(tag, v); }
std::string Topcional(const std::string& tag, std::string_view x) {
  return vazio(textBetween(x, "<" + tag + ">", "</" + tag + ">")) ? std::string() : T(tag, x);
}

}  // namespace

// tagDFe builds the names looked for and written: "NFe" gives protNFe, chNFe and the prefix of the
// document's Id.
TProcDFe::TProcDFe(std::string versao, std::string nameSpace, std::string tagGrupo, std::string tagDFe)
    : versao_(std::move(versao)), nameSpace_(std::move(nameSpace)), tagGrupo_(std::move(tagGrupo)), tagDFe_(std::move(tagDFe)) {}

// Copies the paths, the protocol fields and the texts, but not the four constructor settings, so
// the target keeps its own document family and version.
void TProcDFe::Assign(const TProcDFe& s) {
  PathDFe = s.PathDFe;
  PathRetConsReciDFe = s.PathRetConsReciDFe;
  PathRetConsSitDFe = s.PathRetConsSitDFe;
  Id = s.Id;
  tpAmb = s.tpAmb;
  verAplic = s.verAplic;
  chDFe = s.chDFe;
  dhRecbto = s.dhRecbto;
  nProt = s.nProt;
  digVal = s.digVal;
  cStat = s.cStat;
  xMotivo = s.xMotivo;
  cMsg = s.cMsg;
  xMsg = s.xMsg;
  XML_DFe = s.XML_DFe;
  XML_prot = s.XML_prot;
  TimeZone = s.TimeZone;
}

std::string TProcDFe::GerarXML() {
  // Files are read only when both texts are empty. After a successful load, changing a path has no
  // effect until both texts are cleared.
  if (XML_DFe.empty() && XML_prot.empty()) {
    nProt = pd::onlyDigits(nProt);
    std::string d = readFile(PathDFe);
    // The key is what follows the tag in the Id, up to the closing quote: Id="NFe3524..." gives
    // 3524... It replaces any chDFe the caller had set.
    std::string marker = "Id=\"" + tagDFe_;
    std::size_t p = d.find(marker);
    chDFe.clear();
    if (p != std::string::npos) {
      p += marker.size();
      std::size_t e = d.find('"', p);
      if (e != std::string::npos) chDFe = d.substr(p, e - p);
    }
    if (core::trimBlanks(chDFe).empty()) throw std::runtime_error("Numero da chave da DFe:Nenhum valor informado");
    bool fields = false;
    if (PathRetConsReciDFe.empty() && PathRetConsSitDFe.empty()) {
      if (chDFe.empty() && nProt.empty()) throw std::runtime_error("Arquivo não encontrado");
      fields = true;
    }
    std::string protocol;
    if (!PathRetConsReciDFe.empty() && PathRetConsSitDFe.empty() && !fields) {
      // Read outside the try block: a missing or oversized file raises, while trouble with its
      // content only leaves the protocol out.
      std::string r = readFile(PathRetConsReciDFe);
      try {
        pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(r);
        XML_prot = r;
        std::string prot = "prot" + tagDFe_;
        std::string taken;
        for (pd::XmlElement e = doc.root().firstChild(); e; e = e.nextSibling()) {
          if (e.name() != prot) continue;
          pd::XmlElement inf = e.child("infProt");
          if (inf.child("ch" + tagDFe_).text() == chDFe) nProt = inf.child("nProt").text();
          if (!core::trimBlanks(nProt).empty()) {
            taken = e.outerXml();
            break;
          }
        }
        if (taken.empty()) throw std::runtime_error("Nenhum valor informado");
        // Adds the Id when the protocol has none, so nProt 135 gives the Id "ID135".
        if (taken.find("infProt Id") == std::string::npos)
          taken = core::replaceAll(taken, "<infProt>", "<infProt Id=\"ID" + nProt + "\">");
        protocol = taken;
      } catch (const std::exception&) {
        // The document is kept; only the protocol is missing, so nothing is joined.
        XML_DFe = d;
        // Line of defence for the join: XML_prot held the entire answer, which must not pass for a
        // protocol. XML_DFe stays filled, so a later call returns empty without reading the files
        // again.
        XML_prot.clear();
        return {};
      }
    }
    if (PathRetConsReciDFe.empty() && !PathRetConsSitDFe.empty() && !fields) {
      std::string s = readFile(PathRetConsSitDFe);
      std::string status = core::trimBlanks(textBetween(s, "<cStat>", "</cStat>"));
      // For these three statuses the number and receipt time come from the cancellation group
      // instead of the authorisation. The opening text has no closing bracket, so a group with
      // attributes is found as well.
      std::string p2 = (status == "101" || status == "151" || status == "155") ? textBetween(s, "<infCanc", "</infCanc>")
                                                                               : textBetween(s, "<infProt", "</infProt>");
      // The protocol is assembled here, not copied: versao is the object's own, p2 supplies the
      // number and time, and the rest comes from the whole answer. cMsg and xMsg are written
      // together or not at all.
      protocol = "<prot" + tagDFe_ + " versao=\"" + pd::escapeXml(versao_) + "\"><infProt Id=\"ID" +
                 pd::escapeXml(textBetween(p2, "<nProt>", "</nProt>")) + "\">" + T("tpAmb", s) + T("verAplic", s) +
                 T("ch" + tagDFe_, s) + T("dhRecbto", p2) + Topcional("nProt", p2) + Topcional("digVal", s) +
                 T("cStat", s) + T("xMotivo", s) +
                 (Topcional("cMsg", s).empty() || Topcional("xMsg", s).empty() ? std::string()
                                                                             : T("cMsg", s) + T("xMsg", s)) +
                 "</infProt></prot" + tagDFe_ + ">";
    }
    if (fields) {
      // Chooses the zone for dhRecbto: "SV" when verAplic starts so, otherwise the state of the
      // key's first two digits, so a key starting with 35 looks up code 35.
      std::string uf = verAplic.substr(0, 2) == "SV"
                           ? verAplic.substr(0, 2)
                           : CUFtoUF(chDFe.size() >= 2 ? std::atoi(chDFe.substr(0, 2).c_str()) : 0);
      // nProt needs no escaping in the Id because it was reduced to digits at the start; cMsg is
      // written only when xMsg has text.
      protocol = "<prot" + tagDFe_ + " versao=\"" + pd::escapeXml(versao_) + "\"><infProt Id=\"ID" + nProt + "\">" +
                 el("tpAmb", TipoAmbienteToStr(tpAmb)) + el("verAplic", verAplic) + el("ch" + tagDFe_, chDFe) +
                 el("dhRecbto", pd::formatDateTimeWithZone(dhRecbto, uf, TimeZone)) + opcional("nProt", nProt) +
                 opcional("digVal", digVal) + el("cStat", std::to_string(cStat)) + el("xMotivo", xMotivo) +
                 (vazio(xMsg) ? std::string() : el("cMsg", std::to_string(cMsg)) + el("xMsg", xMsg)) +
                 "</infProt></prot" + tagDFe_ + ">";
    }
    XML_DFe = d;
    XML_prot = protocol;
  }
  // Also reached when both answer paths are set, since neither source is then read and the
  // protocol stays empty.
  if (XML_DFe.empty() || XML_prot.empty()) return {};

  // Joined only when both texts are sound XML and the protocol is the document's.
  std::string open = "<" + tagDFe_ + " xmlns";
  std::string close = "</" + tagDFe_ + ">";
  std::string docKey, protKey;
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(XML_DFe);
    pd::XmlElement doc = d.root().find(tagDFe_);
    pd::XmlElement inf = doc ? doc.firstChild() : pd::XmlElement();
    // The raw text is searched besides the parsed tree because the join cuts by text: a document
    // whose start tag does not begin with xmlns parses but could not be cut out.
    if (!inf || XML_DFe.find(open) == std::string::npos)
      throw std::runtime_error("Documento " + tagDFe_ + " não encontrado no XML");
    std::string id = inf.attribute("Id");
    // Drops the tag so the bare key can be compared: "NFe3524" becomes "3524"; an Id without the
    // tag is compared whole.
    docKey = id.rfind(tagDFe_, 0) == 0 ? id.substr(tagDFe_.size()) : id;
    pd::XmlDocument p = pd::XmlDocument::parseUntrusted(XML_prot);
    if (p.root().name() != "prot" + tagDFe_ || !p.root().find("infProt"))
      throw std::runtime_error("Protocolo prot" + tagDFe_ + " não encontrado");
    protKey = p.root().find("infProt").child("ch" + tagDFe_).text();
  } catch (const pd::XmlParseError& e) {
    // Parser errors leave as runtime_error with their text, like the other refusals here.
    throw std::runtime_error(e.what());
  }
  if (protKey != docKey)
    throw std::runtime_error("A chave do protocolo (" + protKey + ") difere da chave do documento (" + docKey + ")");
  // open ends inside the start tag, so the cut text carries on with the namespace value and the
  // body. Whatever surrounds the document element, such as an XML declaration, is left behind.
  std::string out = "<" + tagGrupo_ + " " + nameSpace_ + " versao=\"" + versao_ + "\">" + open +
                    textBetween(XML_DFe, open, close) + close + XML_prot + "</" + tagGrupo_ + ">";
  try {
    // The parse only checks the result. Its limit follows the joined length, since two texts that
    // each fit the default could exceed it together.
    pd::XmlDocument::parseUntrusted(out, pd::ParseLimits{out.size() + 1});
  } catch (const pd::XmlParseError& e) {
    throw std::runtime_error(e.what());
  }
  return out;
}

}  // namespace orvane::dfe
