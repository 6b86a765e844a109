/*
 * Prepares the text that goes into and comes out of the ABRASF 2 services, and routes ten
 * operation methods into one virtual call. On the way out, a message can be escaped so that it
 * travels as the text of an element. On the way back, an answer is first classified as escaped or
 * plain, because only an escaped one may have its entities decoded; then its XML declarations are
 * cut and, on request, its element prefixes. The operation methods hold no logic of their own:
 * each passes its operation code to Chamar, which a derived class implements.
 */
#include "dfe/nfse/abrasf/webservice_v2.h"

#include <cctype>

#include "core/text.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

// Quotes are left alone, so the result fits element text but not an attribute value. An ampersand
// is escaped even when it already begins an entity, which makes one decoding by the receiver give
// back the same bytes.
std::string EscaparMensagemABRASFv2(const std::string& mensagem) {
  std::string r;
  r.reserve(mensagem.size() + mensagem.size() / 4);
  for (char c : mensagem) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else r += c;
  }
  return r;
}

namespace {

namespace pd = platform::dfe;

// Searches depth first for an element without child elements whose trimmed text begins with '<'
// and ends with '>'. The parser has already decoded the entities once, so such text means that a
// document was carried escaped. One match anywhere is enough.
bool levaDocumentoComoTexto(pd::XmlElement e) {
  pd::XmlElement filho = e.firstChild();
  if (!filho) {
    const std::string t = core::trimControl(e.text());
    return t.size() > 1 && t.front() == '<' && t.back() == '>';
  }
  for (; filho; filho = filho.nextSibling())
    if (levaDocumentoComoTexto(filho)) return true;
  return false;
}

// Whether the answer carries its document escaped as the text of an element. An answer
// written as plain elements is not: decoding its entities would turn an "&amp;" or a
// "&lt;" of a value into markup. A body the parser cannot read is taken as escaped.
bool respostaEscapada(const std::string& corpo) {
  std::string t = corpo;
  // Declarations must go before the text is wrapped, since XML allows one only at the very start
  // of a document. One without its closing mark takes the rest of the text with it.
  for (std::size_t p; (p = t.find("<?xml")) != std::string::npos;) {
    const std::size_t f = t.find("?>", p);
    t.erase(p, f == std::string::npos ? std::string::npos : f + 2 - p);
  }
  if (t.find('<') == std::string::npos) return true;
  try {
    // The wrapper supplies a single root, so a body with several top-level elements still parses.
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted("<corpo>" + t + "</corpo>");
    return levaDocumentoComoTexto(d.root());
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace

std::string TratarRetornoABRASFv2(const std::string& corpo, bool prefixos) {
  // One pass over the entities of an escaped answer: what was escaped twice stays
  // escaped once. A plain answer keeps its entities.
  if (!respostaEscapada(corpo)) {
    std::string t = corpo;
    for (std::size_t p; (p = t.find("<?xml")) != std::string::npos;) {
      const std::size_t f = t.find("?>", p);
      t.erase(p, f == std::string::npos ? std::string::npos : f + 2 - p);
    }
    return prefixos ? SemPrefixosABRASFv2(t) : t;
  }
  std::string t;
  t.reserve(corpo.size());
  static const std::pair<const char*, char> kEntidades[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
  for (std::size_t i = 0; i < corpo.size();) {
    bool trocou = false;
    // The index moves past the whole entity and never looks at the character just produced. So
    // "&amp;lt;" becomes "&lt;" and not '<'. An entity outside the table, such as a numeric one,
    // is copied as it stands.
    if (corpo[i] == '&') {
      for (const auto& [ent, c] : kEntidades) {
        const std::size_t n = std::char_traits<char>::length(ent);
        if (corpo.compare(i, n, ent) == 0) {
          t += c;
          i += n;
          trocou = true;
          break;
        }
      }
    }
    if (!trocou) t += corpo[i++];
  }
  // This has to follow the decoding: a declaration inside the escaped document shows up as "<?xml"
  // only now.
  for (std::size_t p; (p = t.find("<?xml")) != std::string::npos;) {
    const std::size_t f = t.find("?>", p);
    t.erase(p, f == std::string::npos ? std::string::npos : f + 2 - p);
  }
  return prefixos ? SemPrefixosABRASFv2(t) : t;
}

std::string SemPrefixosABRASFv2(const std::string& t) {
  std::string s;
  s.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    s += t[i];
    if (t[i] != '<') continue;
    std::size_t j = i + 1;
    if (j < t.size() && t[j] == '/') s += t[j++];
    std::size_t k = j;
    while (k < t.size() && (std::isalnum(static_cast<unsigned char>(t[k])) || t[k] == '_' || t[k] == '-')) ++k;
    // With "</ns2:Nfse>", '<' and '/' are already copied and k stops at the colon; the loop's
    // increment then resumes at 'N', giving "</Nfse>". Without a colon the scan resumes at j and
    // the name is copied normally. Attributes, xmlns declarations included, are untouched.
    if (k < t.size() && k > j && t[k] == ':') i = k;
    else i = j - 1;
  }
  return s;
}

namespace {
using O = TOperacaoABRASFv2;
}

const char* TZAZiNFSeXWebserviceABRASFv2::NomeAcao(TOperacaoABRASFv2 op) {
  switch (op) {
    case O::Recepcionar: return "RecepcionarLoteRps";
    case O::RecepcionarSincrono: return "RecepcionarLoteRpsSincrono";
    case O::GerarNFSe: return "GerarNfse";
    case O::ConsultarLote: return "ConsultarLoteRps";
    case O::ConsultarNFSePorRps: return "ConsultarNfsePorRps";
    case O::ConsultarNFSePorFaixa: return "ConsultarNfsePorFaixa";
    case O::ConsultarNFSeServicoPrestado: return "ConsultarNfseServicoPrestado";
    case O::ConsultarNFSeServicoTomado: return "ConsultarNfseServicoTomado";
    case O::Cancelar: return "CancelarNfse";
    case O::SubstituirNFSe: return "SubstituirNfse";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new operation lacks its case.
  return "";
}

// These names cannot be built from NomeAcao by adding a suffix: RecepcionarLoteRps is answered by
// EnviarLoteRpsResposta, and ConsultarNfsePorRps by ConsultarNfseRpsResposta.
const char* TZAZiNFSeXWebserviceABRASFv2::ElementoResposta(TOperacaoABRASFv2 op) {
  switch (op) {
    case O::Recepcionar: return "EnviarLoteRpsResposta";
    case O::RecepcionarSincrono: return "EnviarLoteRpsSincronoResposta";
    case O::GerarNFSe: return "GerarNfseResposta";
    case O::ConsultarLote: return "ConsultarLoteRpsResposta";
    case O::ConsultarNFSePorRps: return "ConsultarNfseRpsResposta";
    case O::ConsultarNFSePorFaixa: return "ConsultarNfseFaixaResposta";
    case O::ConsultarNFSeServicoPrestado: return "ConsultarNfseServicoPrestadoResposta";
    case O::ConsultarNFSeServicoTomado: return "ConsultarNfseServicoTomadoResposta";
    case O::Cancelar: return "CancelarNfseResposta";
    case O::SubstituirNFSe: return "SubstituirNfseResposta";
  }
  return "";
}

std::string TZAZiNFSeXWebserviceABRASFv2::Recepcionar(const std::string& c, const std::string& m) {
  return Chamar(O::Recepcionar, c, m);
}
std::string TZAZiNFSeXWebserviceABRASFv2::RecepcionarSincrono(const std::string& c, const std::string& m) {
  return Chamar(O::RecepcionarSincrono, c, m);
}
std::string TZAZiNFSeXWebserviceABRASFv2::GerarNFSe(const std::string& c, const std::string& m) {
  return Chamar(O::GerarNFSe, c, m);
}
std::string TZAZiNFSeXWebserviceABRASFv2::ConsultarLote(const std::string& c, const std::string& m) {
  return Chamar(O::ConsultarLote, c, m);
}
std::string TZAZiNFSeXWebserviceABRASFv2::ConsultarNFSePorRps(const std::string& c, const std::string& m) {
  return Chamar(O::ConsultarNFSePorRps, c, m);
}
std::string TZAZiNFSeXWebserviceABRASFv2::ConsultarNFSePorFaixa(const std::string& c, const std::string& m) {
  return Chamar(O::ConsultarNFSePorFaixa, c, m);
}
std::string TZAZiNFSeXWebserviceABRASFv2::ConsultarNFSeServicoPrestado(const std::string& c, const std::string& m) {
  return Chamar(O::ConsultarNFSeServicoPrestado, c, m);
}
std::string TZAZiNFSeXWebserviceABRASFv2::ConsultarNFSeServicoTomado(const std::string& c, const std::string& m) {
  return Chamar(O::ConsultarNFSeServicoTomado, c, m);
}
std::string TZAZiNFSeXWebserviceABRASFv2::Cancelar(const std::string& c, const std::string& m) {
  return Chamar(O::Cancelar, c, m);
}
std::string TZAZiNFSeXWebserviceABRASFv2::SubstituirNFSe(const std::string& c, const std::string& m) {
  return Chamar(O::SubstituirNFSe, c, m);
}

}  // namespace orvane::dfe::nfse
