#include "dfe/nfse/providers/padraonacional/apipropria.h"

#include <cstdio>

#include "core/text.h"

namespace orvane::dfe::nfse::apinacional {

namespace pd = orvane::platform::dfe;

std::string SemDeclaracao(const std::string& xml) {
  std::string t = xml;
  for (std::size_t p; (p = t.find("<?xml")) != std::string::npos;) {
    const std::size_t f = t.find("?>", p);
    t.erase(p, f == std::string::npos ? std::string::npos : f + 2 - p);
  }
  return t;
}

std::string SemQuebras(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != '\r' && c != '\n') r += c;
  return r;
}

std::string EscaparMarcas(const std::string& s) {
  std::string r;
  r.reserve(s.size() + 16);
  for (char c : s) {
    if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else r += c;
  }
  return r;
}

std::string SemBrancosEntreTags(const std::string& s) {
  std::string t = core::trimControl(SemQuebras(s));
  std::string r;
  r.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if ((c == ' ' || c == '\t') && !r.empty() && r.back() == '>') {
      std::size_t j = i;
      while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
      if (j < t.size() && t[j] == '<') {
        i = j - 1;
        continue;
      }
    }
    r += c;
  }
  return r;
}

std::string SemPrefixos(const std::string& s) {
  static const char* const kPrefixos[] = {"ns1:", "ns2:", "ns3:", "ns4:", "ns5:", "tc:", "ii:", "p1:", "nfse:", "m:", "s01:"};
  std::string t = s;
  for (const char* p : kPrefixos) {
    const std::string a = std::string("<") + p, f = std::string("</") + p;
    for (std::size_t k; (k = t.find(f)) != std::string::npos;) t.replace(k, f.size(), "</");
    for (std::size_t k; (k = t.find(a)) != std::string::npos;) t.replace(k, a.size(), "<");
  }
  return t;
}

std::string Texto(pd::XmlElement e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? core::trimControl(c.text()) : std::string();
}

core::DateTime DataHora(const std::string& s) {
  int a = 0, m = 0, d = 0, h = 0, mi = 0, se = 0;
  if (s.size() < 10 || std::sscanf(s.c_str(), "%d-%d-%dT%d:%d:%d", &a, &m, &d, &h, &mi, &se) < 3) return {};
  try {
    return core::DateTime::fromCivil({a, m, d, h, mi, se, 0});
  } catch (const std::exception&) {
    return {};
  }
}

std::string Digitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

namespace {

std::vector<pd::XmlElement> apiItens(pd::XmlElement lista, const char* item) {
  std::vector<pd::XmlElement> v = *item ? lista.children(item) : std::vector<pd::XmlElement>();
  if (v.empty()) v.push_back(lista);
  return v;
}

}  // namespace

void LerMensagens(pd::XmlElement no, TNFSeWebserviceResponse& r, const TRegraMensagens& g) {
  if (!no) return;
  if (pd::XmlElement lista = *g.lista ? no.child(g.lista) : pd::XmlElement()) {
    const std::vector<pd::XmlElement> itens = apiItens(lista, g.item);
    const bool propria = *g.item == 0 || lista.children(g.item).empty();
    for (pd::XmlElement m : itens) {
      const std::string codigo = Texto(m, g.codigo);
      std::string texto = Texto(m, g.mensagem);
      if (texto.empty() && *g.mensagemAlt && propria) texto = Texto(m, g.mensagemAlt);
      std::string correcao = *g.correcao ? Texto(m, g.correcao) : std::string();
      if (*g.sufixoCorrecao) correcao += " " + Texto(m, g.sufixoCorrecao);
      if (codigo.empty() && texto.empty()) continue;
      if (g.exigeTexto && texto.empty() && core::trimControl(correcao).empty()) continue;
      TNFSeEventoCollectionItem& i = codigo.find("L000") != std::string::npos ? r.Alertas.New() : r.Erros.New();
      i.Codigo = codigo;
      i.Descricao = texto;
      i.Correcao = correcao;
    }
  }
  if (pd::XmlElement a = *g.listaAlertas ? no.child(g.listaAlertas) : pd::XmlElement()) {
    for (pd::XmlElement m : apiItens(a, g.item)) {
      if (Texto(m, g.aMensagem).empty()) continue;
      TNFSeEventoCollectionItem& i = r.Alertas.New();
      i.Codigo = Texto(m, g.aCodigo);
      i.Descricao = Texto(m, g.aMensagem);
      i.Correcao = Texto(m, g.aCorrecao);
    }
  }
}

}  // namespace orvane::dfe::nfse::apinacional
