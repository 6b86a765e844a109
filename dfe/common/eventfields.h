#pragma once
// The one description of an event's detail group that the event writer and readers of
// every document walk: per event type, a table of its fields in the layout's order, each
// with its tag, the INI key, the JSON member, how the writer writes it (kind, size,
// occurrence and the layout's field id) and the few rules of its own as flags. A
// repeated group (the items of an event) or a sub-group is a row holding the table of
// its own fields. What a table cannot say stays as code beside the walker that needs it.
//
// The rows reach the model through member pointers (the builders below check that every
// row of a table belongs to the same record type); the walkers see records as untyped
// pointers and never cast them to anything but the member a row names.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/objectlist.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe {
class TIniFile;
}

namespace orvane::dfe::eventos {

// What a row holds in the model.
enum class Tipo {
  Texto,     // std::string
  Inteiro,   // int
  Dec4,      // core::Currency
  Decimal,   // double
  Data,      // core::DateTime written as a date
  DataHora,  // core::DateTime written with its UTC offset
  Codigo,    // a code of a conversion table (or a text the model sets through a setter)
  CnpjCpf,   // a CNPJ or CPF written as the one of the two its digits make
  Fixo,      // no model member: the writer writes the row's fixed text
  Grupo,     // a sub-group: its own element (INI section, JSON object)
  Lista,     // a repeated group: one element (INI section, JSON array member) per item
};

enum Flag : unsigned {
  SemXml = 1u << 0,          // neither written nor read in XML (an INI key only)
  SemIni = 1u << 1,          // the INI reader does not read it
  SemJson = 1u << 2,         // the JSON reader does not read it
  LidoSeNaoVazio = 1u << 3,  // XML reader: a code assigned only when its text is not empty
  Atributo = 1u << 4,        // an attribute of the item's element (the item number)
  ZonaDaUF = 1u << 5,        // date-time: written in the zone of the detail's UF, not of the authoring body
  Dec4Exato = 1u << 6,       // INI reader: kept with four decimal places exactly, not through a double
  CodigoInteiro = 1u << 7,   // XML reader: the code is read as an integer and converted as its two digits
  PelaPosicao = 1u << 8,     // list: the XML reader numbers the items by their position, not by the attribute
  UmSo = 1u << 9,            // list: the XML reader takes the first element, JSON carries one object
  ParaSemDigitos = 1u << 10, // list: the INI reader stops at an item whose first key holds no digit
  JsonComAnterior = 1u << 11,// group: the JSON reader reads it only when the group before it is an object
  XmlSemLimite = 1u << 12,   // list: the schema admits any number of items; only the writer and the INI
                             // reader (a request still to be written) hold to the limit
};

struct Campo;
using Tabela = std::vector<Campo>;

struct Campo {
  std::string_view tag;  // the XML tag, the model's member name
  Tipo tipo = Tipo::Texto;
  // ---- the writer ----
  std::string_view id;     // the layout's field id (of the CNPJ when the row is a CNPJ or CPF)
  std::string_view idCpf;  // the field id of the CPF
  TZAZiTipoCampo tc = TZAZiTipoCampo::tcStr;
  int min = 0, max = 0, occ = 0;
  std::string_view desc;
  std::string_view fixo;  // written instead of the model's value when not empty
  std::function<bool(const void*)> se;  // written only when true (always when empty)
  // ---- the readers ----
  std::string_view ini;     // the INI key (the tag when empty)
  std::string_view iniDef;  // the INI reader's default (of the text; of the number for Inteiro)
  std::string_view json;    // the JSON member (the tag when empty)
  unsigned flags = 0;
  // ---- the model ----
  std::function<void*(void*)> membro;  // the member (the record itself for a group of the same record)
  std::function<std::optional<int>*(void*)> offset;       // DataHora: the offset kept with the value
  std::function<std::string(const void*)> codigo;         // Codigo: the model's text
  std::function<void(void*, std::string_view)> ler;       // Codigo: the text into the model
  std::function<void(void*, std::string_view)> lerIni;    // Codigo: the INI reader's own conversion
  // ---- groups and lists ----
  const Tabela* campos = nullptr;  // the fields of the group or of each item
  std::function<std::size_t(const void*)> quantos;
  std::function<const void*(const void*, std::size_t)> item;
  std::function<void*(void*)> novo;
  std::size_t limite = 0;      // the most items the layout allows: the writer alerts past it, the readers refuse
  int largura = 3;             // INI: the width of the section counter
  std::string_view primeira;   // INI: the key whose end ends the list

  bool has(unsigned f) const { return (flags & f) != 0; }
  std::string_view chaveIni() const { return ini.empty() ? tag : ini; }
  std::string_view chaveJson() const { return json.empty() ? tag : json; }
  // Whether the readers have a member to fill (fixed texts have none).
  bool lido() const { return tipo != Tipo::Fixo && (membro || ler || novo); }
};

// A row of a table of records of type T, with the modifiers the tables chain.
template <class T>
struct Linha {
  Campo c;
  Linha&& xml(std::string_view id, TZAZiTipoCampo tc, int min, int max, int occ, std::string_view desc = {}) && {
    c.id = id;
    c.tc = tc;
    c.min = min;
    c.max = max;
    c.occ = occ;
    c.desc = desc;
    return std::move(*this);
  }
  Linha&& cpf(std::string_view id) && {
    c.idCpf = id;
    return std::move(*this);
  }
  Linha&& escreve(std::string_view fixo) && {
    c.fixo = fixo;
    return std::move(*this);
  }
  template <class P>
  Linha&& se(P p) && {
    c.se = [p](const void* r) { return p(*static_cast<const T*>(r)); };
    return std::move(*this);
  }
  Linha&& chave(std::string_view ini) && {
    c.ini = ini;
    return std::move(*this);
  }
  Linha&& padrao(std::string_view def) && {
    c.iniDef = def;
    return std::move(*this);
  }
  Linha&& com(unsigned flags) && {
    c.flags |= flags;
    return std::move(*this);
  }
  // INI: the width of the list's counter and the key that ends it.
  Linha&& secoes(int largura, std::string_view primeira) && {
    c.largura = largura;
    c.primeira = primeira;
    return std::move(*this);
  }
  // The INI reader's own conversion of a code.
  template <class F>
  Linha&& iniLendo(F f) && {
    c.lerIni = [f](void* r, std::string_view s) { f(*static_cast<T*>(r), s); };
    return std::move(*this);
  }
};

template <class T>
Tabela tabela(std::initializer_list<Linha<T>> linhas) {
  Tabela t;
  t.reserve(linhas.size());
  for (const auto& l : linhas) t.push_back(l.c);
  return t;
}

namespace detail {
template <class V>
constexpr Tipo tipoDe() {
  if constexpr (std::is_same_v<V, std::string>) return Tipo::Texto;
  else if constexpr (std::is_same_v<V, int>) return Tipo::Inteiro;
  else if constexpr (std::is_same_v<V, core::Currency>) return Tipo::Dec4;
  else if constexpr (std::is_same_v<V, double>) return Tipo::Decimal;
  else if constexpr (std::is_same_v<V, core::DateTime>) return Tipo::Data;
  else static_assert(sizeof(V) == 0, "a member of no kind the event tables know");
}
}  // namespace detail

// A plain member; its kind follows from its type (a date-time member is a date).
template <class T, class V>
Linha<T> de(std::string_view tag, V T::*m) {
  Linha<T> l;
  l.c.tag = tag;
  l.c.tipo = detail::tipoDe<V>();
  l.c.membro = [m](void* r) -> void* { return &(static_cast<T*>(r)->*m); };
  return l;
}

// A member reached through a path (a field of a group kept in the same record).
template <class T, class Path>
Linha<T> via(std::string_view tag, Path path) {
  using V = std::remove_reference_t<decltype(path(std::declval<T&>()))>;
  Linha<T> l;
  l.c.tag = tag;
  l.c.tipo = detail::tipoDe<V>();
  l.c.membro = [path](void* r) -> void* { return &path(*static_cast<T*>(r)); };
  return l;
}

// A date-time written with the offset it was read with (else the zone's).
template <class T>
Linha<T> dataHora(std::string_view tag, core::DateTime T::*m, std::optional<int> T::*off) {
  Linha<T> l = de(tag, m);
  l.c.tipo = Tipo::DataHora;
  l.c.offset = [off](void* r) { return &(static_cast<T*>(r)->*off); };
  return l;
}

// A text the model gives and takes through functions of its own.
template <class T, class G, class S>
Linha<T> codigo(std::string_view tag, G get, S set) {
  Linha<T> l;
  l.c.tag = tag;
  l.c.tipo = Tipo::Codigo;
  l.c.codigo = [get](const void* r) { return std::string(get(*static_cast<const T*>(r))); };
  l.c.ler = [set](void* r, std::string_view s) { set(*static_cast<T*>(r), s); };
  return l;
}

// A code of a list conversion: an unknown text gives the list's first value.
template <class T, class E>
Linha<T> lista(std::string_view tag, E T::*m, std::string (*toStr)(E), E (*fromStr)(bool&, std::string_view)) {
  Linha<T> l = codigo<T>(
      tag, [m, toStr](const T& t) { return toStr(t.*m); },
      [m, fromStr](T& t, std::string_view s) {
        bool ok = false;
        t.*m = fromStr(ok, s);
      });
  l.c.membro = [m](void* r) -> void* { return &(static_cast<T*>(r)->*m); };
  return l;
}

// A code of a strict conversion: an unknown text raises the conversion's own error.
template <class T, class E>
Linha<T> estrito(std::string_view tag, E T::*m, std::string (*toStr)(E), E (*fromStr)(std::string_view)) {
  Linha<T> l = codigo<T>(
      tag, [m, toStr](const T& t) { return toStr(t.*m); }, [m, fromStr](T& t, std::string_view s) { t.*m = fromStr(s); });
  l.c.membro = [m](void* r) -> void* { return &(static_cast<T*>(r)->*m); };
  return l;
}

template <class T>
Linha<T> cnpjCpf(std::string_view tag, std::string T::*m) {
  Linha<T> l = de(tag, m);
  l.c.tipo = Tipo::CnpjCpf;
  return l;
}

// A fixed text of the layout, with no member in the model.
template <class T>
Linha<T> fixo(std::string_view tag, std::string_view text) {
  Linha<T> l;
  l.c.tag = tag;
  l.c.tipo = Tipo::Fixo;
  l.c.fixo = text;
  return l;
}

// A sub-group kept in a member of the record.
template <class T, class G>
Linha<T> grupo(std::string_view tag, G T::*m, const Tabela& campos) {
  Linha<T> l;
  l.c.tag = tag;
  l.c.tipo = Tipo::Grupo;
  l.c.campos = &campos;
  l.c.membro = [m](void* r) -> void* { return &(static_cast<T*>(r)->*m); };
  return l;
}

// A sub-group whose fields the record itself holds (the table is of T's rows).
template <class T>
Linha<T> grupoDoRegistro(std::string_view tag, const Tabela& campos) {
  Linha<T> l;
  l.c.tag = tag;
  l.c.tipo = Tipo::Grupo;
  l.c.campos = &campos;
  l.c.membro = [](void* r) -> void* { return r; };
  return l;
}

// A repeated group: one item of the list per element.
template <class T, class I>
Linha<T> itens(std::string_view tag, TZAZiObjectList<I> T::*m, const Tabela& campos, std::size_t limite) {
  Linha<T> l;
  l.c.tag = tag;
  l.c.tipo = Tipo::Lista;
  l.c.campos = &campos;
  l.c.limite = limite;
  l.c.primeira = "nItem";
  l.c.quantos = [m](const void* r) { return (static_cast<const T*>(r)->*m).Count(); };
  l.c.item = [m](const void* r, std::size_t i) -> const void* { return &(static_cast<const T*>(r)->*m)[i]; };
  l.c.novo = [m](void* r) -> void* { return &(static_cast<T*>(r)->*m).New(); };
  return l;
}

// Whether the table has a row of the tag.
bool contem(const Tabela& t, std::string_view tag);

// ---- the readers (eventfields.cpp) ----

// Fill the record from INI section `secao`. A row whose tag one of `lidos` holds is
// skipped unless it names a default of its own (those tables were read before it, from
// the same section). `indice` is the number of the item the section belongs to (the
// sub-groups' sections carry it).
void lerIni(const TIniFile& ini, const std::string& secao, const Tabela& t, void* registro, int indice = 0,
            std::initializer_list<const Tabela*> lidos = {});
// Fill the record from a JSON object, the member `pai` of its parent. A repeated group
// past its limit refuses the object, naming the group and `pai`, as in the INI text
// (there the section the list belongs to).
void lerJson(const nlohmann::json& objeto, const Tabela& t, void* registro, std::string_view pai = "detEvento");
// Fill the record from the children of an element; a row whose tag `lidos` holds is
// skipped. A repeated group past its limit refuses the detail, naming the group and its
// parent, before any of its items is made.
void lerXml(platform::dfe::XmlElement elemento, const Tabela& t, void* registro, const Tabela* lidos = nullptr);

// The text forms the INI and JSON readers take: an empty text or "0" is no date; ISO
// and the Brazilian forms are taken; anything else raises "Data inválida".
core::DateTime dataHoraTexto(const std::string& text);
// A whole number; empty text gives the default, any other text that is no whole
// number raises naming `nome`.
int inteiroTexto(const std::string& text, int def, std::string_view nome = "");
// The JSON member as text (numbers in their shortest form), number and integer; absent
// or null: empty, 0. A group or list where a text goes, or a number or integer member
// that is not one, raises naming the member.
std::string jsonTexto(const nlohmann::json& o, const char* key);
double jsonNumero(const nlohmann::json& o, const char* key);
int jsonInteiro(const nlohmann::json& o, const char* key);
const nlohmann::json& jsonMembro(const nlohmann::json& o, const char* key);

}  // namespace orvane::dfe::eventos
