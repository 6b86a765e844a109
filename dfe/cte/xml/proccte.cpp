#include "dfe/cte/xml/proccte.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/text.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;
using pd::textBetween;

namespace {

constexpr std::string_view kProcNamespace = "http://www.portalfiscal.inf.br/cte";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text of a document or answer file; on failure `motivo` tells why. A file
// larger than any document the XML reader takes is not read into memory.
bool readFile(const std::string& path, std::string& out, std::string& motivo) {
  motivo = "Arquivo não encontrado";
  if (path.empty()) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const std::uintmax_t tamanho = std::filesystem::file_size(path, ec);
  if (ec) return false;
  if (tamanho > pd::ParseLimits{}.maxBytes) {
    motivo = "Arquivo com " + std::to_string(tamanho) + " bytes, maior que o permitido";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The key of the first Id attribute beginning with CTe.
std::string keyOf(std::string_view x) {
  std::size_t p = x.find("Id=\"CTe");
  if (p == std::string_view::npos) return {};
  p += 7;
  std::size_t e = x.find('"', p);
  return e == std::string_view::npos ? std::string() : std::string(x.substr(p, e - p));
}

// The model written in a key: two digits from the 21st character of the part that
// starts at the first two digits in a row; 57 when there are none.
int modelOf(std::string_view key) {
  std::size_t i = 0;
  while (i + 1 < key.size() && !(isDigit(key[i]) && isDigit(key[i + 1]))) ++i;
  if (i + 22 > key.size()) return 57;
  std::string_view m = key.substr(i + 20, 2);
  if (!isDigit(m[0]) || !isDigit(m[1])) return 57;
  return (m[0] - '0') * 10 + (m[1] - '0');
}

// Field values are character data: markup characters are escaped.
std::string el(std::string_view tag, std::string_view value) {
  return "<" + std::string(tag) + ">" + pd::escapeXml(value) + "</" + std::string(tag) + ">";
}

// A copied element: the source's content is XML text already and goes as it stands.
std::string copied(std::string_view tag, std::string_view source) {
  std::string t(tag);
  return "<" + t + ">" + textBetween(source, "<" + t + ">", "</" + t + ">") + "</" + t + ">";
}

std::string aparado(std::string_view s) { return core::trimBlanks(s); }

// The protCTe groups of an answer, tags included, in order.
std::vector<std::string> groups(std::string_view text, std::string_view tag) {
  std::vector<std::string> out;
  std::string open = "<" + std::string(tag), close = "</" + std::string(tag) + ">";
  std::size_t pos = 0;
  for (;;) {
    std::size_t a = text.find(open, pos);
    while (a != std::string_view::npos && a + open.size() < text.size() && text[a + open.size()] != '>' &&
           text[a + open.size()] != ' ')
      a = text.find(open, a + 1);
    if (a == std::string_view::npos) return out;
    std::size_t b = text.find(close, a);
    if (b == std::string_view::npos) return out;
    out.emplace_back(text.substr(a, b + close.size() - a));
    pos = b + close.size();
  }
}

}  // namespace

void TGerador::wAlerta(const std::string& id, const std::string& tag, const std::string& descricao,
                       const std::string& msg) {
  if (aparado(msg).empty()) return;
  std::string s = FormatoAlerta;
  s = core::replaceAll(s, "%TAG%", tag);
  s = core::replaceAll(s, "%ID%", id);
  s = core::replaceAll(s, "%MSG%", msg);
  s = core::replaceAll(s, "%DESCRICAO%", aparado(descricao));
  ListaDeAlertas.push_back(s);
}

bool TProcCTe::GerarXML() {
  Gerador.ListaDeAlertas.clear();
  if (XML_CTe.empty() && XML_prot.empty()) {
    std::string prot;
    // The protocol number given assembles the protocol from the fields; an answer
    // file's search starts from none.
    const std::string protocoloDado = nProt;
    nProt.clear();
    std::string doc;
    std::string motivo;
    if (!readFile(PathCTe, doc, motivo)) {
      Gerador.wAlerta("XR04", "CTe", "CTe", motivo);
      doc.clear();
    }
    chCTe = keyOf(doc);
    if (aparado(chCTe).empty()) Gerador.wAlerta("XR01", "ID/CTe", "Numero da chave do CTe", "Nenhum valor informado");

    bool reci = !PathRetConsReciCTe.empty(), sit = !PathRetConsSitCTe.empty();
    auto build = [&](const std::string& id, const std::string& body, const std::string& fisco) {
      std::string p = "<protCTe versao=\"" + pd::escapeXml(Versao) + "\">";
      p += id.empty() ? "<infProt>" : "<infProt Id=\"" + pd::escapeXml(id) + "\">";
      p += body + "</infProt>" + fisco + "</protCTe>";
      return p;
    };
    if (!reci && !sit) {
      if (!chCTe.empty()) {
        // The layout's reception time carries the state's UTC offset, and its optional
        // protocol number and digest have no empty form: an empty one is left out, and
        // the authority's message group goes only with both its code and its text, so
        // the processed document passes its schema.
        nProt = protocoloDado;
        const int cuf = chCTe.size() >= 2 && chCTe[0] >= '0' && chCTe[0] <= '9' && chCTe[1] >= '0' && chCTe[1] <= '9'
                            ? (chCTe[0] - '0') * 10 + (chCTe[1] - '0')
                            : 0;
        const auto opcional = [](std::string_view tag, const std::string& v) {
          return aparado(v).empty() ? std::string() : el(tag, v);
        };
        std::string body = el("tpAmb", tpAmbToStr(tpAmb)) + el("verAplic", verAplic) + el("chCTe", chCTe) +
                           el("dhRecbto", pd::formatDateTimeT(dhRecbto) + TimeZone.offsetText(CUFtoUF(cuf))) +
                           opcional("nProt", nProt) + opcional("digVal", digVal) + el("cStat", std::to_string(cStat)) +
                           el("xMotivo", xMotivo);
        std::string fisco;
        if (cMsg > 0 && !aparado(xMsg).empty())
          fisco = "<infFisco>" + el("cMsg", std::to_string(cMsg)) + el("xMsg", xMsg) + "</infFisco>";
        prot = build(Id, body, fisco);
      } else {
        Gerador.wAlerta("XR06", "RECIBO/SITUAÇÃO", "RECIBO/SITUAÇÃO", "Arquivo não encontrado");
      }
    } else if (reci && !sit) {
      std::string answer;
      if (!readFile(PathRetConsReciCTe, answer, motivo)) {
        Gerador.wAlerta("XR06", "PROTOCOLO", "PROTOCOLO", motivo);
      } else {
        for (const std::string& g : groups(answer, "protCTe")) {
          if (textBetween(g, "<chCTe>", "</chCTe>") == chCTe) nProt = textBetween(g, "<nProt>", "</nProt>");
          if (!aparado(nProt).empty()) {
            prot = g;
            Gerador.ListaDeAlertas.clear();
            break;
          }
          Gerador.wAlerta("XR01", "PROTOCOLO/CTe", "Numero do protocolo", "Nenhum valor informado");
        }
      }
    } else if (sit && !reci) {
      std::string answer;
      if (!readFile(PathRetConsSitCTe, answer, motivo)) {
        Gerador.wAlerta("XR06", "SITUAÇÃO", "SITUAÇÃO", motivo);
      } else {
        std::string stat = aparado(textBetween(answer, "<cStat>", "</cStat>"));
        std::string src;
        if (stat == "101") {
          src = textBetween(answer, "<infCanc", "</infCanc>");
          if (src.empty()) src = textBetween(answer, "<infProt", "</infProt>");
        } else {
          src = textBetween(answer, "<infProt", "</infProt>");
        }
        std::string id = textBetween(src, "Id=\"", "\">");
        std::string body;
        for (std::string_view t : {"tpAmb", "verAplic", "chCTe", "dhRecbto", "nProt", "digVal", "cStat", "xMotivo"})
          body += copied(t, src);
        std::string fisco;
        if (!textBetween(src, "<cMsg>", "</cMsg>").empty())
          fisco = "<infFisco>" + copied("cMsg", src) + copied("xMsg", src) + "</infFisco>";
        prot = build(id, body, fisco);
      }
    }
    XML_CTe = doc;
    XML_prot = prot;
  }

  if (Gerador.ListaDeAlertas.empty() && !XML_CTe.empty() && !XML_prot.empty()) {
    chCTe = keyOf(XML_CTe);
    int model = modelOf(chCTe);
    std::string wrapper = "cteProc", element = "CTe";
    if (model == 64) {
      wrapper = "GTVeProc";
      element = "GTVe";
    } else if (model == 67) {
      wrapper = "cteOSProc";
      element = "CTeOS";
    } else if (XML_CTe.find("<CTe xmlns") == std::string::npos) {
      wrapper = "cteSimpProc";
      element = "CTeSimp";
    }
    std::string eol = Gerador.IdentarXML ? "\r\n" : "";
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + eol;
    out += "<" + wrapper + " versao=\"" + pd::escapeXml(Versao) + "\" xmlns=\"" + std::string(kProcNamespace) + "\">" + eol;
    std::string open = "<" + element + " xmlns", close = "</" + element + ">";
    std::size_t a = XML_CTe.find(open);
    std::size_t b = a == std::string::npos ? std::string::npos : XML_CTe.find(close, a);
    if (a != std::string::npos && b != std::string::npos) out += XML_CTe.substr(a, b + close.size() - a);
    out += XML_prot;
    out += "</" + wrapper + ">" + eol;
    Gerador.ArquivoFormatoXML = std::move(out);
  }
  return Gerador.ListaDeAlertas.empty();
}

}  // namespace orvane::dfe::cte
