/*
 * Builds the request that voids a range of CT-e numbers, reads it back together with its answer,
 * and builds the status query by access key. GerarXML rebuilds the ID and fills document_, which
 * XmlTexto then prints, so those two calls go in that order. Reading goes from LerXML, which
 * checks the file size, to LerXMLFromString, which parses into a scratch object and lets
 * TRetInutCTe parse the same text for the answer. The request's fields change once both halves
 * have succeeded; errors in the text travel as exceptions inside the private lerTexto methods and
 * leave them as false.
 */
#include "dfe/cte/messages/inut.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;
using K = TZAZiTipoCampo;

namespace {

constexpr const char* kCTeNsInut = "http://www.portalfiscal.inf.br/cte";

// The width is a minimum, not a limit: 7 in width 3 gives "007", 1234 in width 3 stays "1234", and
// a negative value comes out as zeros.
std::string padInut(std::int64_t v, std::size_t width) {
  std::string s = std::to_string(v < 0 ? 0 : v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

// An absent or empty element reads 0; any other text that is not a whole number
// refuses the whole text, naming the element.
int intInut(const pd::XmlElement& e) {
  std::string t = core::trimControl(e.text());
  if (t.empty()) return 0;
  // Starting at -1 lets one range check refuse both a text that fails to parse and a negative
  // number. The upper bound of nine digits also keeps the cast to int from overflowing.
  std::int64_t v = -1;
  try {
    v = core::parseInt64(t);
  } catch (const std::exception&) {
  }
  if (v < 0 || v > 999999999)
    throw std::invalid_argument("conteúdo inválido em " + e.name() + ": \"" + t + "\"");
  return static_cast<int>(v);
}

std::string txtInut(const pd::XmlElement& e, const char* tag) { return core::trimControl(e.child(tag).text()); }

// An absent environment reads as production; a code that is neither 1 nor 2 refuses
// the text.
TZAZiTipoAmbiente ambInut(const pd::XmlElement& parent) {
  std::string t = txtInut(parent, "tpAmb");
  bool ok = false;
  TZAZiTipoAmbiente v = StrTotpAmb(ok, t);
  if (!ok && !t.empty()) throw std::invalid_argument("conteúdo inválido em tpAmb: \"" + t + "\"");
  return v;
}

}  // namespace

TinutCTe::TinutCTe() { usarOpcoes(&Opcoes); }

// The parts other than the CNPJ take 27 characters at their normal widths, so a 14-character CNPJ
// gives 41. For cUF 35, model 57, series 1 and numbers 1 to 10 the result is ID35, the CNPJ, 57,
// 001, 000000001 and 000000010. The year is not part of it.
std::string TinutCTe::MontarID() const {
  return "ID" + padInut(cUF, 2) + pd::lettersAndDigits(CNPJ) + padInut(modelo, 2) + padInut(serie, 3) + padInut(nCTIni, 9) + padInut(nCTFin, 9);
}

bool TinutCTe::GerarXML() {
  // Alerts and document are emptied first, so a second call does not pile up on the first. An ID
  // that was read or set by hand is replaced as well.
  clearAlerts();
  ID = MontarID();
  document_.clear();
  pd::XmlElement root = document_.createRoot("inutCTe", kCTeNsInut);
  root.setAttribute("versao", Versao);
  pd::XmlElement inf = root.addChild("infInut");
  inf.setAttribute("Id", ID);
  if (ID.size() < 39) alerta("DP04", "ID", "", "ID de inutilização inválido");
  campo(inf, K::tcStr, "DP05", "tpAmb", 1, 1, 1, tpAmbToStr(tpAmb), "Identificação do Ambiente");
  campo(inf, K::tcStr, "DP06", "xServ", 10, 10, 1, "INUTILIZAR");
  campo(inf, K::tcStr, "DP07", "cUF", 2, 2, 1, padInut(cUF, 2), "Código IBGE da UF");
  // Codes from 90 up get the alert even where validarCodigoUF accepts them.
  if (!pd::validarCodigoUF(cUF) || cUF >= 90) alerta("DP07", "cUF", "Código IBGE da UF", "Conteúdo inválido");
  int a = ano > 2000 ? ano - 2000 : ano;
  campo(inf, K::tcStr, "DP08", "ano", 2, 2, 1, padInut(a, 2), "Ano");
  // Punctuation goes before the length is judged: 12.345.678/0001-95 counts as 14 characters, not
  // 18. Letters are kept.
  std::string cnpj = pd::lettersAndDigits(CNPJ);
  campo(inf, K::tcStr, "DP09", "CNPJ", 14, 14, 1, cnpj, "CNPJ(MF)");
  if (!pd::validarCNPJ(cnpj)) alerta("DP09", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
  campo(inf, K::tcStr, "DP10", "mod", 2, 2, 1, padInut(modelo, 2), "Modelo do Documento Fiscal");
  campo(inf, K::tcInt, "DP11", "serie", 1, 3, 1, serie, "Série do Documento Fiscal");
  campo(inf, K::tcInt, "DP12", "nCTIni", 1, 9, 1, nCTIni, "Numero inicial");
  campo(inf, K::tcInt, "DP13", "nCTFin", 1, 9, 1, nCTFin, "Numero final");
  // Equal ends are accepted and void a single number.
  if (nCTFin < nCTIni) alerta("DP13", "nCTFin", "Numero final", "O numero final não pode ser menor que o inicial");
  campo(inf, K::tcStr, "CP14", "xJust", 15, 255, 1, xJust, "Justificativa");
  // An empty URI means unsigned. The block is built under root, beside infInut, which is where
  // lerTexto looks for it.
  if (!signature.URI.empty()) blocoAssinatura(root, assinaturaDe(signature));
  return ListaDeAlertas().empty();
}

// Prints what the last GerarXML left in document_; reading a text does not fill it.
std::string TinutCTe::XmlTexto() const { return document_.toString(false, false); }

bool TinutCTe::LerXMLFromString(const std::string& xml) {
  // Read into a copy so that a refused text leaves the request as it was.
  TinutCTe lido;
  // The present values go in first because lerTexto assigns the request fields only when the text
  // holds a request; an answer read on its own thus keeps the range and justification already
  // here. Opcoes, alerts and document_ are not carried in either direction.
  lido.ID = ID;
  lido.tpAmb = tpAmb;
  lido.Versao = Versao;
  lido.cUF = cUF, lido.ano = ano, lido.CNPJ = CNPJ, lido.modelo = modelo, lido.serie = serie;
  lido.nCTIni = nCTIni, lido.nCTFin = nCTFin, lido.xJust = xJust;
  lido.signature = signature;
  if (!lido.lerTexto(xml)) return false;
  ID = lido.ID;
  tpAmb = lido.tpAmb;
  Versao = lido.Versao;
  cUF = lido.cUF, ano = lido.ano, CNPJ = lido.CNPJ, modelo = lido.modelo, serie = lido.serie;
  nCTIni = lido.nCTIni, nCTFin = lido.nCTFin, xJust = lido.xJust;
  signature = lido.signature;
  RetInutCTe = lido.RetInutCTe;
  return true;
}

bool TinutCTe::lerTexto(const std::string& xml) {
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(xml);
    pd::XmlElement root = doc.root();
    pd::XmlElement inf = root.name() == "infInut" ? root : root.find("infInut");
    // Request and answer both have an infInut, so the parent's name decides: one under retInutCTe,
    // or standing bare, is not taken as the request.
    bool requestFound = inf && inf.parent() && inf.parent().name() == "inutCTe";
    if (requestFound) {
      ID = inf.attribute("Id");
      Versao = inf.parent().attribute("versao");
      tpAmb = ambInut(inf);
      cUF = intInut(inf.child("cUF"));
      ano = intInut(inf.child("ano"));
      CNPJ = txtInut(inf, "CNPJ");
      modelo = intInut(inf.child("mod"));
      serie = intInut(inf.child("serie"));
      nCTIni = intInut(inf.child("nCTIni"));
      nCTFin = intInut(inf.child("nCTFin"));
      xJust = txtInut(inf, "xJust");
      if (pd::XmlElement sig = inf.parent().child("Signature")) {
        signature.URI = sig.child("SignedInfo").child("Reference").attribute("URI");
        signature.DigestValue = core::trimControl(sig.child("SignedInfo").child("Reference").child("DigestValue").text());
        signature.SignatureValue = core::trimControl(sig.child("SignatureValue").text());
        signature.X509Certificate =
            core::trimControl(sig.child("KeyInfo").child("X509Data").child("X509Certificate").text());
      }
    }
    TRetInutCTe ret;
    ret.Arquivo = xml;
    // A request without an answer passes too: TRetInutCTe falls back to the request's own infInut,
    // where the absent cStat reads 0.
    if (!ret.LerXml()) return false;
    // An answer on its own supplies identifier and environment, but an ID already held wins.
    if (ID.empty()) {
      ID = ret.Id;
      tpAmb = ret.tpAmb;
    }
    RetInutCTe = ret;
    RetInutCTe.Arquivo.clear();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TinutCTe::LerXML(const std::filesystem::path& file) {
  // A file larger than any XML read from outside is never loaded.
  std::error_code ec;
  // The error_code form turns a missing file into false instead of an exception.
  auto size = std::filesystem::file_size(file, ec);
  if (ec || size > pd::ParseLimits{}.maxBytes) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  return LerXMLFromString(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

bool TRetInutCTe::LerXml() {
  // Read into a fresh answer so that a refused text leaves no field half-read.
  TRetInutCTe r;
  r.Arquivo = Arquivo;
  if (!r.lerTexto()) {
    // On refusal just the reason is copied back; on success the fresh object replaces the old one
    // whole, so nothing of an earlier answer lingers.
    erro = r.erro;
    return false;
  }
  *this = std::move(r);
  return true;
}

bool TRetInutCTe::lerTexto() {
  erro.clear();
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(Arquivo);
    pd::XmlElement root = doc.root();
    if (pd::XmlElement req = root.name() == "inutCTe" ? root : root.find("inutCTe"))
      if (pd::XmlElement i = req.child("infInut")) Id = i.attribute("Id");
    pd::XmlElement ret = root.name() == "retInutCTe" ? root : root.find("retInutCTe");
    pd::XmlElement inf = ret ? ret.child("infInut") : pd::XmlElement();
    if (!inf) inf = root.name() == "infInut" ? root : root.find("infInut");
    if (!inf) {
      erro = "elemento retInutCTe/infInut ausente";
      return false;
    }
    // A bare answer is named by its own identifier.
    if (Id.empty()) Id = inf.attribute("Id");
    if (ret) versao = ret.attribute("versao");
    // An outcome or a range said twice is not read as its first copy.
    leitura::Unicos(inf, {"tpAmb", "verAplic", "cStat", "xMotivo", "cUF", "ano", "CNPJ", "mod", "serie", "nCTIni",
                          "nCTFin", "dhRecbto", "nProt"});
    tpAmb = ambInut(inf);
    verAplic = txtInut(inf, "verAplic");
    cStat = intInut(inf.child("cStat"));
    xMotivo = txtInut(inf, "xMotivo");
    cUF = intInut(inf.child("cUF"));
    // Under any other cStat the range, date and protocol keep their starting values even if the
    // text has them, and an unreadable number among them does not refuse the answer.
    if (cStat == 102) {
      ano = intInut(inf.child("ano"));
      CNPJ = txtInut(inf, "CNPJ");
      Modelo = intInut(inf.child("mod"));
      Serie = intInut(inf.child("serie"));
      nCTIni = intInut(inf.child("nCTIni"));
      nCTFin = intInut(inf.child("nCTFin"));
      dhRecbto = leitura::DataHora(inf, "dhRecbto");
      nProt = txtInut(inf, "nProt");
    }
    // The justification stands in the request, so an answer without inutCTe leaves xJust empty.
    if (pd::XmlElement req = root.find("inutCTe"); req || root.name() == "inutCTe") {
      pd::XmlElement r = root.name() == "inutCTe" ? root : req;
      xJust = txtInut(r.child("infInut"), "xJust");
    }
    return true;
  } catch (const std::exception& e) {
    erro = e.what();
    return false;
  }
}

// Versao and chCTe start empty, so the caller sets both first; tpAmb starts as production.
std::string TConsSitCTe::GerarXML() const {
  return std::string("<consSitCTe xmlns=\"") + kCTeNsInut + "\" versao=\"" + Versao + "\"><tpAmb>" + tpAmbToStr(tpAmb) +
         "</tpAmb><xServ>CONSULTAR</xServ><chCTe>" + chCTe + "</chCTe></consSitCTe>";
}

// A key with letters in front, such as CTe before the 44 digits, gives the same name as the bare
// digits.
std::string TConsSitCTe::ObterNomeArquivo() const { return pd::onlyDigits(chCTe) + "-ped-sit.xml"; }

}  // namespace orvane::dfe::cte
