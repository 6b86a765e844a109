/*
 * Writes the small request messages as text and reads the authority's answers into fields. The
 * writers concatenate strings and escape caller text such as versao, nRec and UF, and the root
 * element's name is built once for both of its tags. The readers share one path: an empty text is
 * refused, the rest is parsed as outside XML, and the fields are filled in a fixed order within
 * one try block. A failure on that path becomes a false result with its reason in Erro, so callers
 * test the return value first.
 */
#include "dfe/common/messages.h"

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe {

namespace pd = platform::dfe;
namespace lt = leitura;
using pd::XmlElement;

namespace {

std::string twoMessages(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The authority's average time, in seconds, has at most four digits in every layout:
// a longer one is no answer (it would set the wait before the next query to days), and
// a negative one is no time.
int tempoMedio(XmlElement p) {
  // An absent tMed reads as 0 and passes; 9999 is the last value taken, and 10000 refuses the
  // whole answer.
  const int t = lt::Inteiro(p, "tMed");
  if (t < 0 || t > 9999)
    throw EZAZiException("Conteúdo inválido para o tempo médio (até 4 dígitos) em tMed: " +
                         lt::ValorMostrado(lt::Texto(p, "tMed")));
  return t;
}

// The ok flag is dropped, so this function does not itself refuse an unknown tpAmb; it returns
// whatever StrTotpAmb gives.
TZAZiTipoAmbiente ambienteMessages(XmlElement p) {
  bool ok = false;
  return StrTotpAmb(ok, lt::Texto(p, "tpAmb"));
}

// nameSpace is a whole attribute with its own quotes, so it goes in unescaped; versao is only a
// value and is escaped.
std::string openTag(const std::string& name, const std::string& nameSpace, const std::string& versao) {
  std::string s = "<" + name;
  if (!nameSpace.empty()) s += " " + nameSpace;
  return s + " versao=\"" + pd::escapeXml(versao) + "\">";
}

}  // namespace

TConsStatServ::TConsStatServ(std::string versao, bool gerarcUF, std::string tagGrupoMsg, std::string nameSpace)
    : versao_(std::move(versao)), tagGrupoMsg_(std::move(tagGrupoMsg)), nameSpace_(std::move(nameSpace)),
      gerarcUF_(gerarcUF) {}

std::string TConsStatServ::GerarXML() const {
  std::string name = "consStatServ" + tagGrupoMsg_;
  std::string s = openTag(name, nameSpace_, versao_);
  s += "<tpAmb>" + tpAmbToStr(tpAmb) + "</tpAmb>";
  if (gerarcUF_) s += "<cUF>" + std::to_string(cUF) + "</cUF>";
  s += "<xServ>STATUS</xServ></" + name + ">";
  return s;
}

// 5 March 2024 at 07:08:09 gives 20240305070809-ped-sta.xml; without the padding, names would vary
// in length and not sort by time.
std::string TConsStatServ::ObterNomeArquivo(core::DateTime agora) {
  core::CivilDateTime c = agora.civil();
  return std::to_string(c.year) + twoMessages(c.month) + twoMessages(c.day) + twoMessages(c.hour) + twoMessages(c.minute) + twoMessages(c.second) +
         "-ped-sta.xml";
}

bool TRetConsStatServ::LerXml() {
  // Only Erro is cleared here. When a field fails, those after it keep what an earlier call left
  // in them.
  Erro.clear();
  if (XmlRetorno.empty()) {
    Erro = "Resposta vazia";
    return false;
  }
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(XmlRetorno);
    XmlElement root = doc.root();
    versao = core::trimControl(root.attribute("versao"));
    tpAmb = ambienteMessages(root);
    verAplic = lt::Texto(root, "verAplic");
    lt::Unicos(root, {"cStat", "xMotivo"});
    cStat = lt::Inteiro(root, "cStat");
    xMotivo = lt::Texto(root, "xMotivo");
    cUF = lt::Inteiro(root, "cUF");
    dhRecbto = lt::DataHora(root, "dhRecbto");
    tMed = tempoMedio(root);
    dhRetorno = lt::DataHora(root, "dhRetorno");
    xObs = lt::Texto(root, "xObs");
    return true;
  } catch (const std::exception& e) {
    Erro = e.what();
    return false;
  }
}

TConsReciDFe::TConsReciDFe(std::string versao, std::string tagGrupoMsg, std::string nameSpace)
    : versao_(std::move(versao)), tagGrupoMsg_(std::move(tagGrupoMsg)), nameSpace_(std::move(nameSpace)) {}

bool TConsReciDFe::GerarXML() {
  // Cleared first so that generating twice does not pile up alerts from the earlier number.
  alertas_.clear();
  std::string name = "consReci" + tagGrupoMsg_;
  xml_ = openTag(name, nameSpace_, versao_);
  xml_ += "<tpAmb>" + tpAmbToStr(tpAmb) + "</tpAmb>";
  xml_ += "<nRec>" + pd::escapeXml(nRec) + "</nRec></" + name + ">";
  // The length counts every character of nRec, not just digits: 14 gives this alert, 16 the next
  // one, and 15 gives none whatever the characters are.
  if (nRec.size() < 15) alertas_.push_back("nRec: Tamanho menor que o mínimo permitido");
  if (nRec.size() > 15) alertas_.push_back("nRec: Tamanho maior que o máximo permitido");
  return alertas_.empty();
}

// Keeping digits only means no separator or path character of nRec reaches the file name.
std::string TConsReciDFe::ObterNomeArquivo() const { return pd::onlyDigits(nRec) + "-ped-rec.xml"; }

bool TretEnvDFe::LerXml() {
  Erro.clear();
  if (XmlRetorno.empty()) {
    Erro = "Resposta vazia";
    return false;
  }
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(XmlRetorno);
    XmlElement root = doc.root();
    versao = core::trimControl(root.attribute("versao"));
    tpAmb = ambienteMessages(root);
    cUF = lt::Inteiro(root, "cUF");
    verAplic = lt::Texto(root, "verAplic");
    lt::Unicos(root, {"cStat", "xMotivo"});
    cStat = lt::Inteiro(root, "cStat");
    xMotivo = lt::Texto(root, "xMotivo");
    // Reset so that an answer without the group does not show the receipt of an earlier read.
    infRec = {};
    // The receipt said twice (two numbers to poll) is not read as its first copy.
    lt::Repetidos(root, "infRec", 1);
    // A missing infRec is no failure: the result is still true with an empty nRec, so callers must
    // look at nRec before polling.
    if (XmlElement inf = root.child("infRec")) {
      lt::Unicos(inf, {"nRec", "dhRecbto", "tMed"});
      infRec.nRec = lt::Texto(inf, "nRec");
      // Layout 4.00 carries the receipt time beside the group, not inside it.
      infRec.dhRecbto = inf.child("dhRecbto") ? lt::DataHora(inf, "dhRecbto") : lt::DataHora(root, "dhRecbto");
      infRec.tMed = tempoMedio(inf);
    }
    return true;
  } catch (const std::exception& e) {
    Erro = e.what();
    return false;
  }
}

std::string TConsCad::GerarXML() const {
  std::string s = "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + pd::escapeXml(Versao) + "\">";
  s += "<infCons><xServ>CONS-CAD</xServ><UF>" + pd::escapeXml(UF) + "</UF>";
  // When all three are empty, an empty CPF element is still written, and no error is raised here.
  if (!IE.empty()) s += "<IE>" + pd::escapeXml(IE) + "</IE>";
  else if (!CNPJ.empty()) s += "<CNPJ>" + pd::escapeXml(CNPJ) + "</CNPJ>";
  else s += "<CPF>" + pd::escapeXml(CPF) + "</CPF>";
  return s + "</infCons></ConsCad>";
}

}  // namespace orvane::dfe
