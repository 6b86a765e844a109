#include "dfe/common/eventfields.h"

#include <cstdint>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::eventos {

namespace lt = leitura;
using json = nlohmann::json;
using platform::dfe::XmlElement;

namespace {

std::string counter(int n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

bool ends(const std::string& v) {
  std::string t = core::trimControl(v);
  return t.empty() || t == "FIM";
}

template <class V>
V& at(const Campo& c, void* r) {
  return *static_cast<V*>(c.membro(r));
}

bool skipped(const Campo& c, std::initializer_list<const Tabela*> lidos) {
  if (!c.iniDef.empty()) return false;
  for (const Tabela* t : lidos)
    if (contem(*t, c.tag)) return true;
  return false;
}

}  // namespace

bool contem(const Tabela& t, std::string_view tag) {
  for (const Campo& c : t)
    if (c.tag == tag) return true;
  return false;
}

core::DateTime dataHoraTexto(const std::string& text) {
  std::string t = core::trimControl(text);
  if (t.empty() || t == "0") return {};
  if (t.size() >= 10 && t[4] == '-') return lt::DataHora(t, "data");
  core::DateTime dt;
  if (core::parseDateTimeText(t, dt)) return dt;
  throw EZAZiException("Data inválida: \"" + t + "\"");
}

int inteiroTexto(const std::string& text, int def, std::string_view nome) {
  std::string t = core::trimControl(text);
  if (t.empty()) return def;
  try {
    const std::int64_t v = core::parseInt64(t);
    if (v >= -2147483647LL - 1 && v <= 2147483647LL) return static_cast<int>(v);
  } catch (const std::exception&) {
  }
  throw EZAZiException("Conteúdo inválido para um número inteiro em " + std::string(nome) + ": \"" + t + "\"");
}

// ---- INI ----

void lerIni(const TIniFile& ini, const std::string& secao, const Tabela& t, void* r, int indice,
            std::initializer_list<const Tabela*> lidos) {
  for (const Campo& c : t) {
    if (!c.lido() || c.has(SemIni) || skipped(c, lidos)) continue;
    std::string key(c.chaveIni());
    auto S = [&](std::string_view def = {}) { return ini.ReadString(secao, key, def); };
    const std::string lugar = "[" + secao + "] " + key;
    switch (c.tipo) {
      case Tipo::Texto: at<std::string>(c, r) = S(c.iniDef); break;
      case Tipo::Inteiro:
        at<int>(c, r) = inteiroTexto(S(), c.iniDef.empty() ? 0 : inteiroTexto(std::string(c.iniDef), 0), lugar);
        break;
      case Tipo::Dec4:
        at<core::Currency>(c, r) = c.has(Dec4Exato) ? lt::Dec4(S(), lugar) : core::Currency::fromDouble(lt::Decimal(S(), lugar));
        break;
      case Tipo::Decimal: at<double>(c, r) = lt::Decimal(S(), lugar); break;
      case Tipo::Data:
      case Tipo::DataHora: at<core::DateTime>(c, r) = dataHoraTexto(S()); break;
      case Tipo::Codigo: (c.lerIni ? c.lerIni : c.ler)(r, S(c.iniDef)); break;
      case Tipo::CnpjCpf: at<std::string>(c, r) = platform::dfe::onlyDigits(S()); break;
      case Tipo::Grupo: {
        std::string s = std::string(c.tag) + counter(indice, 3);
        if (ini.HasSection(s)) lerIni(ini, s, *c.campos, c.membro(r), indice);
        break;
      }
      case Tipo::Lista: {
        auto item = [&](int i) { return std::string(c.chaveIni()) + counter(i, c.largura); };
        auto termina = [&](int i) {
          std::string first = ini.ReadString(item(i), c.primeira, "");
          return ends(first) || (c.has(ParaSemDigitos) && platform::dfe::onlyDigits(first).empty());
        };
        // Counted before any item is made: a text of many bare sections would otherwise
        // hold a model item for each.
        int n = 0;
        while (static_cast<std::size_t>(n) <= c.limite && !termina(n + 1)) ++n;
        // A member numbered past the end would be dropped unread and the event sent
        // without it: the text is refused, naming it and where the list ended.
        for (const std::string& depois : interchange::ini::NumberedSections(ini).after(c.chaveIni(), c.largura, n + 1)) {
          std::string first = ini.ReadString(depois, c.primeira, "");
          if (!ends(first) && !(c.has(ParaSemDigitos) && platform::dfe::onlyDigits(first).empty()))
            throw EZAZiException("A seção [" + depois + "] vem depois do fim da lista em [" + item(n + 1) + "]; o grupo " +
                                 std::string(c.chaveIni()) + " do texto não segue em sequência.");
        }
        // An INI text is a request still to be written: it holds to the writer's limit even
        // where the schema admits any number.
        lt::Repetidos(static_cast<std::size_t>(n), c.chaveIni(), secao, c.limite);
        for (int i = 1; i <= n; ++i) lerIni(ini, item(i), *c.campos, c.novo(r), i);
        break;
      }
      case Tipo::Fixo: break;
    }
  }
}

// ---- JSON ----

std::string jsonTexto(const json& o, const char* key) {
  if (!o.is_object() || !o.contains(key)) return {};
  const json& v = o[key];
  // A group or a list where a text, a code or a date goes is no value of it.
  if (v.is_structured())
    throw EZAZiException(std::string("Conteúdo inválido para um texto em ") + key + ": " + leitura::ValorMostrado(v));
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
  if (v.is_number()) return core::formatDouble(v.get<double>());
  return {};
}

double jsonNumero(const json& o, const char* key) {
  if (!o.is_object() || !o.contains(key)) return 0;
  const json& v = o[key];
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return lt::Decimal(v.get<std::string>(), key);
  if (v.is_null()) return 0;
  throw EZAZiException(std::string("Conteúdo inválido para um número em ") + key + ": " + leitura::ValorMostrado(v));
}

int jsonInteiro(const json& o, const char* key) {
  if (!o.is_object() || !o.contains(key)) return 0;
  const json& v = o[key];
  if (v.is_number_integer()) {
    // A number past the field's range is damage, never the smaller one it would cut to.
    const bool cabe = v.is_number_unsigned() ? v.get<std::uint64_t>() <= 2147483647u
                                             : v.get<std::int64_t>() >= -2147483647LL - 1 &&
                                                   v.get<std::int64_t>() <= 2147483647LL;
    if (cabe) return static_cast<int>(v.get<std::int64_t>());
    throw EZAZiException(std::string("Conteúdo inválido para um número inteiro em ") + key + ": " +
                         leitura::ValorMostrado(v));
  }
  if (v.is_string()) return inteiroTexto(v.get<std::string>(), 0, key);
  if (v.is_null()) return 0;
  throw EZAZiException(std::string("Conteúdo inválido para um número inteiro em ") + key + ": " + leitura::ValorMostrado(v));
}

const json& jsonMembro(const json& o, const char* key) {
  static const json none;
  return o.is_object() && o.contains(key) ? o[key] : none;
}

void lerJson(const json& o, const Tabela& t, void* r, std::string_view pai) {
  bool anterior = false;  // whether the last group was an object
  for (const Campo& c : t) {
    if (!c.lido() || c.has(SemJson)) continue;
    std::string key(c.chaveJson());
    switch (c.tipo) {
      case Tipo::Texto:
      case Tipo::CnpjCpf: at<std::string>(c, r) = jsonTexto(o, key.c_str()); break;
      case Tipo::Inteiro: at<int>(c, r) = jsonInteiro(o, key.c_str()); break;
      case Tipo::Dec4: at<core::Currency>(c, r) = core::Currency::fromDouble(jsonNumero(o, key.c_str())); break;
      case Tipo::Decimal: at<double>(c, r) = jsonNumero(o, key.c_str()); break;
      case Tipo::Data:
      case Tipo::DataHora: at<core::DateTime>(c, r) = dataHoraTexto(jsonTexto(o, key.c_str())); break;
      case Tipo::Codigo: c.ler(r, jsonTexto(o, key.c_str())); break;
      case Tipo::Grupo: {
        const json& g = jsonMembro(o, key.c_str());
        bool objeto = g.is_object();
        if (objeto && (!c.has(JsonComAnterior) || anterior)) lerJson(g, *c.campos, c.membro(r), c.tag);
        anterior = objeto;
        break;
      }
      case Tipo::Lista: {
        const json& a = jsonMembro(o, key.c_str());
        if (c.has(UmSo)) {
          if (a.is_object()) lerJson(a, *c.campos, c.novo(r), c.tag);
        } else if (a.is_array()) {
          std::size_t n = 0;
          for (const json& e : a) n += e.is_object() ? 1 : 0;
          if (!c.has(XmlSemLimite)) lt::Repetidos(n, c.tag, pai, c.limite);
          for (const json& e : a)
            if (e.is_object()) lerJson(e, *c.campos, c.novo(r), c.tag);
        }
        break;
      }
      case Tipo::Fixo: break;
    }
  }
}

// ---- XML ----

namespace {

// `semAtributo`: the item number was given by the position.
void lerXmlDe(XmlElement e, const Tabela& t, void* r, const Tabela* lidos, bool semAtributo) {
  for (const Campo& c : t) {
    if (!c.lido() || c.has(SemXml) || (lidos && contem(*lidos, c.tag))) continue;
    if (semAtributo && c.has(Atributo)) continue;
    // A value of the detail stands once in its layout: given twice, the event is not
    // read as whichever copy comes first (a list read as one entry keeps its first).
    if (c.tipo == Tipo::CnpjCpf)
      lt::Unicos(e, {"CNPJ", "CPF"});
    else if (!c.has(Atributo) && c.tipo != Tipo::Fixo && c.tipo != Tipo::Lista)
      lt::Unicos(e, {c.tag});
    switch (c.tipo) {
      case Tipo::Texto: at<std::string>(c, r) = lt::Texto(e, c.tag); break;
      case Tipo::Inteiro:
        at<int>(c, r) = c.has(Atributo) ? lt::Inteiro(e.attribute(c.tag), c.tag) : lt::Inteiro(e, c.tag);
        break;
      case Tipo::Dec4: at<core::Currency>(c, r) = lt::Dec4(e, c.tag); break;
      case Tipo::Decimal: at<double>(c, r) = lt::Decimal(e, c.tag); break;
      case Tipo::Data: at<core::DateTime>(c, r) = lt::Data(e, c.tag); break;
      case Tipo::DataHora:
        at<core::DateTime>(c, r) = lt::DataHora(e, c.tag, c.offset ? c.offset(r) : nullptr);
        break;
      case Tipo::Codigo: {
        std::string text;
        if (c.has(CodigoInteiro)) {
          int code = lt::Inteiro(e, c.tag);
          text = code < 10 ? "0" + std::to_string(code) : std::to_string(code);
        } else {
          text = lt::Texto(e, c.tag);
        }
        if (c.has(LidoSeNaoVazio) && text.empty()) break;
        c.ler(r, text);
        break;
      }
      case Tipo::CnpjCpf: at<std::string>(c, r) = lt::CNPJCPF(e); break;
      case Tipo::Grupo:
        if (XmlElement g = e.child(c.tag)) lerXmlDe(g, *c.campos, c.membro(r), nullptr, false);
        break;
      case Tipo::Lista: {
        if (c.has(UmSo)) {
          if (XmlElement g = e.child(c.tag)) lerXmlDe(g, *c.campos, c.novo(r), nullptr, false);
          break;
        }
        const std::vector<XmlElement> grupos =
            c.has(XmlSemLimite) ? e.children(c.tag) : lt::Repetidos(e, c.tag, c.limite);
        int n = 0;
        for (XmlElement g : grupos) {
          void* item = c.novo(r);
          ++n;
          // The item number is the element's position among those of its name.
          if (c.has(PelaPosicao))
            for (const Campo& f : *c.campos)
              if (f.has(Atributo)) at<int>(f, item) = n;
          lerXmlDe(g, *c.campos, item, nullptr, c.has(PelaPosicao));
        }
        break;
      }
      case Tipo::Fixo: break;
    }
  }
}

}  // namespace

void lerXml(XmlElement e, const Tabela& t, void* r, const Tabela* lidos) { lerXmlDe(e, t, r, lidos, false); }

}  // namespace orvane::dfe::eventos
