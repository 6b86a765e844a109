/*
 * Builds the XML that asks for a range of invoice numbers to be voided, and reads a request, an
 * answer or a text with both back into objects. GerarXML checks the fields, derives ID and writes
 * the tree; it adds a signature group only once signature is filled, so it can run before and
 * after signing. ObterNomeArquivo needs the ID that GerarXML or a read has set. Reading goes from
 * LerXML through LerXMLFromString to TRetInutNFe::LerXml, which parses the same text again; both
 * sides share lerInfInut.
 */
#include "dfe/nfe/messages/inut.h"

#include <fstream>
#include <iterator>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfe/xml/namespace.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;
namespace lt = leitura;
using pd::XmlElement;

namespace {


// Zeros are added only up to width: 7 at width 3 gives 007, while a longer number comes back
// whole. GerarXML runs fits first, as an extra digit would shift the parts of the identifier after
// it.
std::string padded(long long v, std::size_t width) {
  std::string s = std::to_string(v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

// max is the largest number the places can hold, such as 999 for three digits. A negative is
// refused too, since its sign would take up a place.
void fits(long long v, long long max, const char* what) {
  if (v < 0 || v > max)
    throw EZAZiException(std::string("Inutilização: ") + what + " " + std::to_string(v) +
                         " não cabe no identificador do pedido.");
}

TZAZiTipoAmbiente ambiente(XmlElement p) {
  bool ok = false;
  return StrTotpAmb(ok, lt::Texto(p, "tpAmb"));
}

// The fields of an infInut, of a request or of an answer.
template <class T>
void lerInfInut(XmlElement inf, T& t, std::string& cnpj, int& modelo, int& serie) {
  // cnpj, modelo and serie arrive as references because the two classes do not spell these members
  // alike (modelo and Modelo); the rest is reached by name through T.
  t.tpAmb = ambiente(inf);
  t.cUF = lt::Inteiro(inf, "cUF");
  t.ano = lt::Inteiro(inf, "ano");
  cnpj = lt::CNPJCPF(inf);
  modelo = lt::Inteiro(inf, "mod");
  serie = lt::Inteiro(inf, "serie");
  t.nNFIni = lt::Inteiro(inf, "nNFIni");
  t.nNFFin = lt::Inteiro(inf, "nNFFin");
  t.xJust = lt::Texto(inf, "xJust");
}

}  // namespace

std::string TinutNFe::GerarXML() {
  // An alphanumeric CNPJ keeps its letters: they are part of the voiding's id.
  std::string doc = pd::lettersAndDigits(CNPJ);
  // Comparing doc with its digits alone turns away 11 characters that include a letter.
  bool cpf = cUF == 51 && doc.size() == 11 && pd::onlyDigits(doc) == doc;
  if (doc.size() != 14 && !cpf)
    throw EZAZiException("Inutilização: informe o CNPJ do emitente (ou, em MT, o CPF); recebido \"" + CNPJ + "\".");
  fits(cUF, 99, "código da UF");
  // 2024 becomes 24 and 24 stays as it is; 1999, or 2100 reduced to 100, is then refused by fits.
  int year = ano >= 2000 ? ano - 2000 : ano;
  fits(year, 99, "ano");
  fits(modelo, 99, "modelo");
  fits(serie, 999, "série");
  fits(nNFIni, 999999999, "número inicial");
  fits(nNFFin, 999999999, "número final");
  // Equal ends pass, which voids a single number.
  if (nNFIni > nNFFin)
    throw EZAZiException("Inutilização: o número inicial " + std::to_string(nNFIni) + " é maior que o final " +
                         std::to_string(nNFFin) + ".");
  // The places add up to 2+2+2+14+2+3+9+9 = 43 characters; three zeros bring an 11-digit CPF to
  // the length of a CNPJ. State 35, year 24, model 55, series 1 and numbers 10 to 12 give ID3524,
  // the CNPJ, then 55001000000010000000012.
  ID = "ID" + padded(cUF, 2) + padded(year, 2) + (cpf ? "000" + doc : doc) + padded(modelo, 2) + padded(serie, 3) +
       padded(nNFIni, 9) + padded(nNFFin, 9);
  // Written back only after the checks, so a refused request keeps its ano and its former ID.
  ano = year;

  pd::XmlDocument d;
  XmlElement root = d.createRoot("inutNFe", kNFeNamespace);
  root.setAttribute("versao", Versao);
  XmlElement inf = root.addChild("infInut");
  inf.setAttribute("Id", ID);
  inf.addChild("tpAmb", tpAmbToStr(tpAmb));
  inf.addChild("xServ", "INUTILIZAR");
  inf.addChild("cUF", std::to_string(cUF));
  // Only the year is padded in the body (5 becomes 05); series 1 stands as 1 here and as 001 in
  // the Id.
  inf.addChild("ano", padded(ano, 2));
  inf.addChild(cpf ? "CPF" : "CNPJ", doc);
  inf.addChild("mod", std::to_string(modelo));
  inf.addChild("serie", std::to_string(serie));
  inf.addChild("nNFIni", std::to_string(nNFIni));
  inf.addChild("nNFFin", std::to_string(nNFFin));
  inf.addChild("xJust", xJust);
  // A filled URI marks the request as signed. The values are written as they stand, so a field
  // changed after signing calls for a new signature.
  if (!signature.URI.empty()) {
    XmlElement sig = root.addChildNs("Signature", "http://www.w3.org/2000/09/xmldsig#");
    XmlElement si = sig.addChild("SignedInfo");
    si.addChild("CanonicalizationMethod").setAttribute("Algorithm", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    si.addChild("SignatureMethod").setAttribute("Algorithm", "http://www.w3.org/2000/09/xmldsig#rsa-sha1");
    XmlElement ref = si.addChild("Reference");
    ref.setAttribute("URI", signature.URI);
    XmlElement tr = ref.addChild("Transforms");
    tr.addChild("Transform").setAttribute("Algorithm", "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
    tr.addChild("Transform").setAttribute("Algorithm", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    ref.addChild("DigestMethod").setAttribute("Algorithm", "http://www.w3.org/2000/09/xmldsig#sha1");
    ref.addChild("DigestValue", signature.DigestValue);
    sig.addChild("SignatureValue", signature.SignatureValue);
    sig.addChild("KeyInfo").addChild("X509Data").addChild("X509Certificate", signature.X509Certificate);
  }
  return d.toString(false, false);
}

std::string TinutNFe::ObterNomeArquivo() const { return pd::chaveDoTexto(ID) + "-ped-inu.xml"; }

bool TinutNFe::LerXMLFromString(const std::string& xml) {
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(xml);
    XmlElement root = doc.root();
    // Set only after the text has parsed, so a refused text leaves the former one. Fields are not
    // reset before a read: where a group is missing, they keep what they held.
    XML = xml;
    XmlElement request = root;
    // A processed voiding has the request one level down. Any other root is itself searched for
    // infInut, so a bare answer fills the request fields as well.
    if (core::lowerAscii(root.name()) == "procinutnfe") {
      Versao = core::trimControl(root.attribute("versao"));
      request = root.child("inutNFe");
    }
    if (request) {
      if (XmlElement inf = request.child("infInut")) {
        ID = core::trimControl(inf.attribute("Id"));
        lerInfInut(inf, *this, CNPJ, modelo, serie);
      }
      if (XmlElement s = request.child("Signature")) {
        lt::ValoresAssinatura v = lt::Assinatura(s);
        signature.URI = v.URI;
        signature.DigestValue = v.DigestValue;
        signature.SignatureValue = v.SignatureValue;
        signature.X509Certificate = v.X509Certificate;
      }
    }
    TRetInutNFe answer;
    answer.XmlRetorno = xml;
    // Read into a local object first: an answer refused for a doubled value leaves RetInutNFe
    // untouched, while this method still returns true.
    if (answer.LerXml()) {
      if (ID.empty()) {
        ID = answer.Id;
        tpAmb = answer.tpAmb;
      }
      TRetInutNFe& r = RetInutNFe;
      r.Id = answer.Id;
      r.tpAmb = answer.tpAmb;
      r.verAplic = answer.verAplic;
      r.cStat = answer.cStat;
      r.xMotivo = answer.xMotivo;
      r.cUF = answer.cUF;
      // An answer without a reason of its own takes the one held by the request.
      r.xJust = answer.xJust.empty() ? xJust : answer.xJust;
      r.ano = answer.ano;
      r.CNPJ = answer.CNPJ;
      r.Modelo = answer.Modelo;
      r.Serie = answer.Serie;
      r.nNFIni = answer.nNFIni;
      r.nNFFin = answer.nNFFin;
      r.dhRecbto = answer.dhRecbto;
      r.nProt = answer.nProt;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TinutNFe::LerXML(const std::filesystem::path& file) {
  // A file larger than any XML read from outside is never loaded.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // Tested before any content is read; a missing file sets ec and ends here too.
  if (ec || size > pd::ParseLimits{}.maxBytes) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return LerXMLFromString(text);
}

bool TRetInutNFe::LerXml() {
  if (XmlRetorno.empty()) return false;
  try {
    // A text the parser refuses, a text without a root element included, is no answer.
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(XmlRetorno);
    XmlElement root = doc.root();
    // Taken from the root, so for a processed voiding it is the version of the wrapper.
    versao = core::trimControl(root.attribute("versao"));
    XmlElement group = root.child("retInutNFe") ? root.child("retInutNFe") : root;
    // The voided range is what the company keeps as used: an answer that gives it,
    // or any of its values, twice is no answer.
    lt::Unicos(group, {"infInut"});
    XmlElement inf = group.child("infInut");
    // Without this group the result is still true and the fields stay as they were, so true alone
    // does not mean that a status was read.
    if (inf) {
      lt::Unicos(inf, {"tpAmb", "verAplic", "cUF", "ano", "CNPJ", "CPF", "mod", "serie", "nNFIni", "nNFFin"});
      Id = core::trimControl(inf.attribute("Id"));
      lerInfInut(inf, *this, CNPJ, Modelo, Serie);
      verAplic = lt::Texto(inf, "verAplic");
      // Runs after the range is stored: a doubled status gives false with the range fields already
      // filled, so they do not count on false.
      lt::Unicos(inf, {"cStat", "xMotivo", "nProt", "chNFe", "dhRecbto", "digVal"});
      cStat = lt::Inteiro(inf, "cStat");
      xMotivo = lt::Texto(inf, "xMotivo");
      dhRecbto = lt::DataHora(inf, "dhRecbto");
      nProt = lt::Texto(inf, "nProt");
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace orvane::dfe::nfe
