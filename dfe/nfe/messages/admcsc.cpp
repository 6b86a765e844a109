#include "dfe/nfe/messages/admcsc.h"

#include <algorithm>
#include <string_view>
#include <utility>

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

namespace {

// Where the element whose start tag ends at `from` - 1 ends: the '<' of the first
// end tag named codigoCsc (any prefix) that stands outside a CDATA section and a
// comment; the end of the text when there is none.
std::size_t fimDoCodigo(const std::string& xml, std::size_t from) {
  std::size_t p = from;
  for (;;) {
    const std::size_t lt = xml.find('<', p);
    if (lt == std::string::npos) return xml.size();
    for (const auto& [abre, fecha] : {std::pair{"<![CDATA[", "]]>"}, std::pair{"<!--", "-->"}}) {
      if (xml.compare(lt, std::char_traits<char>::length(abre), abre) != 0) continue;
      const std::size_t e = xml.find(fecha, lt + std::char_traits<char>::length(abre));
      if (e == std::string::npos) return xml.size();
      p = e + std::char_traits<char>::length(fecha);
      break;
    }
    if (p > lt) continue;
    if (lt + 1 < xml.size() && xml[lt + 1] == '/') {
      const std::size_t nome = lt + 2;
      const std::size_t fim = std::min(xml.find_first_of("> \t\r\n", nome), xml.size());
      std::string_view n(xml.data() + nome, fim - nome);
      if (const std::size_t dois = n.rfind(':'); dois != std::string_view::npos) n.remove_prefix(dois + 1);
      if (n == "codigoCsc") return lt;
    }
    p = lt + 1;
  }
}

}  // namespace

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
    // Everything up to the element's own end tag: a code in a CDATA section, or split
    // by a comment, is masked whole, whatever the section or the comment holds.
    const std::size_t end = fimDoCodigo(xml, close + 1);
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
    lt::Unicos(root, {"tpAmb", "indOp", "cStat", "xMotivo"});
    cStat = lt::Inteiro(root, "cStat");
    xMotivo = lt::Texto(root, "xMotivo");
    dadosCsc.Clear();
    for (XmlElement d : root.children("dadosCsc")) {
      lt::Unicos(d, {"idCsc", "codigoCsc"});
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
