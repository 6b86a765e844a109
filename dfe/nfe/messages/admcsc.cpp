#include "dfe/nfe/messages/admcsc.h"

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfe/xml/namespace.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;
namespace lt = leitura;
using pd::XmlElement;

std::string TAdmCSCNFCe::GerarXML() const {
  pd::XmlDocument d;
  XmlElement root = d.createRoot("admCscNFCe", kNFeNamespace);
  root.setAttribute("versao", Versao);
  root.addChild("tpAmb", tpAmbToStr(tpAmb));
  root.addChild("indOp", IndOperacaoToStr(indOP));
  root.addChild("raizCNPJ", raizCNPJ);
  if (indOP == TpcnIndOperacao::ioRevogaCSC) {
    XmlElement g = root.addChild("dadosCsc");
    std::string id = std::to_string(idCsc);
    if (id.size() < 6) id.insert(0, 6 - id.size(), '0');
    g.addChild("idCsc", id);
    g.addChild("codigoCsc", codigoCsc);
  }
  return d.toString(false, false);
}

std::string TAdmCSCNFCe::GerarXMLMascarado() const { return TRetAdmCSCNFCe::MascararCSC(GerarXML()); }

std::string TAdmCSCNFCe::ObterNomeArquivo(core::DateTime agora) {
  core::CivilDateTime c = agora.civil();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return std::string(buf) + "-ped-csc.xml";
}

std::string TRetAdmCSCNFCe::MascararCSC(const std::string& xml) {
  // Any codigoCsc content, whatever prefix its element carries.
  std::string out;
  out.reserve(xml.size());
  std::size_t pos = 0;
  // The first '>' after the name at hand, looked up again only once the name is past
  // it: an answer of many names before one '>' is read once, not once per name.
  std::size_t close = 0;
  bool procurado = false;
  for (;;) {
    std::size_t tag = xml.find("codigoCsc", pos);
    if (tag == std::string::npos) break;
    if (!procurado || (close != std::string::npos && close < tag)) {
      close = xml.find('>', tag);
      procurado = true;
    }
    bool opening = tag > 0 && (xml[tag - 1] == '<' || xml[tag - 1] == ':') && close != std::string::npos &&
                   xml[close - 1] != '/';
    std::size_t lt = opening ? xml.rfind('<', tag) : std::string::npos;
    if (!opening || lt == std::string::npos || xml[lt + 1] == '/') {
      out.append(xml, pos, tag + 9 - pos);
      pos = tag + 9;
      continue;
    }
    // Everything up to the element's end tag: a code in a CDATA section, or split by
    // a comment, is masked whole.
    std::size_t end = xml.size();
    std::size_t next = xml.find("codigoCsc", close + 1);
    if (next != std::string::npos) {
      std::size_t before = xml.rfind('<', next);
      if (before != std::string::npos && before > close) end = before;
    }
    out.append(xml, pos, close + 1 - pos);
    out += "********";
    pos = end;
  }
  out.append(xml, pos, std::string::npos);
  return out;
}

bool TRetAdmCSCNFCe::LerXml() {
  Erro.clear();
  if (XmlRetorno.empty()) {
    Erro = "Resposta vazia";
    return false;
  }
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(XmlRetorno);
    XmlElement root = doc.root();
    versao = core::trimControl(root.attribute("versao"));
    bool ok = false;
    tpAmb = StrTotpAmb(ok, lt::Texto(root, "tpAmb"));
    indOP = StrToIndOperacao(ok, lt::Texto(root, "indOp"));
    cStat = lt::Inteiro(root, "cStat");
    xMotivo = lt::Texto(root, "xMotivo");
    dadosCsc.Clear();
    for (XmlElement d : root.children("dadosCsc")) {
      TRetdadosCscCollectionItem& i = dadosCsc.New();
      i.idCsc = lt::Inteiro(d, "idCsc");
      i.codigoCsc = lt::Texto(d, "codigoCsc");
    }
    return true;
  } catch (const std::exception& e) {
    Erro = e.what();
    return false;
  }
}

}  // namespace orvane::dfe::nfe
