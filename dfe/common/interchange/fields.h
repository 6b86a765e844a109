#pragma once
// The one description of a document's fields that the interchange writers and readers
// of every DF-e family walk: per group, a table of its members in the layout's order,
// each with its kind, the INI key the writer writes, the chain of keys the reader
// tries, the reader's default, and the JSON member name. A new field is one line in its
// group's table; a rule of its own is a flag of that line.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::dfe::interchange {

using dec4 = core::Currency;
using core::DateTime;

// How a value is written and read (INI letters T, I, N, D, DT, C; JSON S, I, N4, N, D,
// DT, C).
enum class Kind {
  Text,
  Int,
  Dec4,      // four decimal places in the model (money, quantities, classic rates)
  Float,     // a floating value of the model
  Date,
  DateTime,  // INI: the time left out at midnight
  DateTimeFull,  // INI: "dd/mm/yyyy hh:nn:ss" also at midnight
  Code,
};

enum Flag : unsigned {
  NoIni = 1u << 0,       // the INI writer does not write it
  NoIniRead = 1u << 1,   // the INI reader does not read it
  NoJson = 1u << 2,      // the JSON layout has no member for it
  KeepIfEmpty = 1u << 3, // INI reader: assigned only when the value read is not empty
  StrictInt = 1u << 4,   // INI reader: a value that is no integer raises
  JsonDate = 1u << 5,    // JSON carries the date-time as a date (D)
  JsonDateTime = 1u << 6, // JSON carries the date as a date-time (DT)
};

// One member of a group of type T: its kind and where it lives. Codes go through the
// conversions of the model's tables; `setCode` gives the ok flag of a list conversion
// (a strict conversion raises instead).
template <class T>
struct Member {
  Kind kind = Kind::Text;
  std::function<void*(T&)> at;
  std::function<std::string(const T&)> getCode;
  std::function<bool(T&, std::string_view)> setCode;

  std::string& text(T& t) const { return *static_cast<std::string*>(at(t)); }
  int& integer(T& t) const { return *static_cast<int*>(at(t)); }
  dec4& money(T& t) const { return *static_cast<dec4*>(at(t)); }
  double& number(T& t) const { return *static_cast<double*>(at(t)); }
  DateTime& date(T& t) const { return *static_cast<DateTime*>(at(t)); }
  const std::string& text(const T& t) const { return text(const_cast<T&>(t)); }
  int integer(const T& t) const { return integer(const_cast<T&>(t)); }
  dec4 money(const T& t) const { return money(const_cast<T&>(t)); }
  double number(const T& t) const { return number(const_cast<T&>(t)); }
  DateTime date(const T& t) const { return date(const_cast<T&>(t)); }
};

template <class T, class F>
Member<T> plain(Kind kind, F T::*m) {
  Member<T> r;
  r.kind = kind;
  r.at = [m](T& t) -> void* { return &(t.*m); };
  return r;
}

// A member reached through a path (a field of a sub-group).
template <class T, class Path>
Member<T> nested(Kind kind, Path path) {
  Member<T> r;
  r.kind = kind;
  r.at = [path](T& t) -> void* { return &path(t); };
  return r;
}

// A list conversion: an unknown text gives the list's first value and ok false.
template <class T, class E>
Member<T> listCode(E T::*m, std::string (*toStr)(E), E (*fromStr)(bool&, std::string_view)) {
  Member<T> r;
  r.kind = Kind::Code;
  r.getCode = [m, toStr](const T& t) { return toStr(t.*m); };
  r.setCode = [m, fromStr](T& t, std::string_view s) {
    bool ok = false;
    t.*m = fromStr(ok, s);
    return ok;
  };
  return r;
}

// A strict conversion: an unknown text raises the conversion's own error.
template <class T, class E>
Member<T> strictCode(E T::*m, std::string (*toStr)(E), E (*fromStr)(std::string_view)) {
  Member<T> r;
  r.kind = Kind::Code;
  r.getCode = [m, toStr](const T& t) { return toStr(t.*m); };
  r.setCode = [m, fromStr](T& t, std::string_view s) {
    t.*m = fromStr(s);
    return true;
  };
  return r;
}

template <class T>
struct Field {
  std::string_view name;      // the model's member name, by which formats refer to it
  Member<T> member;
  std::string_view ini;       // the key the INI writer writes (the name when empty)
  std::string_view iniRead;   // the INI reader's chain of keys, "|" between, the last
                              // present one wins (the INI key when empty)
  std::string_view def;       // the INI reader's default text
  std::string_view json;      // the JSON member (the name when empty)
  unsigned flags = 0;

  Kind kind() const { return member.kind; }
  std::string_view iniKey() const { return ini.empty() ? name : ini; }
  std::string_view jsonKey() const { return json.empty() ? name : json; }
  bool has(unsigned f) const { return (flags & f) != 0; }
};

template <class T>
class Table {
 public:
  Table(std::initializer_list<Field<T>> fields) : fields_(fields) {}
  explicit Table(std::vector<Field<T>> fields) : fields_(std::move(fields)) {}
  const std::vector<Field<T>>& fields() const { return fields_; }
  // The field of that model name; raises std::logic_error for a name the table lacks.
  const Field<T>& operator[](std::string_view name) const;
  auto begin() const { return fields_.begin(); }
  auto end() const { return fields_.end(); }

 private:
  std::vector<Field<T>> fields_;
};

[[noreturn]] void unknownField(std::string_view name);

template <class T>
const Field<T>& Table<T>::operator[](std::string_view name) const {
  for (const auto& f : fields_)
    if (f.name == name) return f;
  unknownField(name);
}

// Shorthands of the tables.
template <class T, class F>
Field<T> fld(std::string_view name, Kind kind, F T::*m, std::string_view ini = {}, std::string_view iniRead = {},
             std::string_view def = {}, unsigned flags = 0, std::string_view json = {}) {
  return Field<T>{name, plain(kind, m), ini, iniRead, def, json, flags};
}

template <class T>
Field<T> fldOf(std::string_view name, Member<T> m, std::string_view ini = {}, std::string_view iniRead = {},
               std::string_view def = {}, unsigned flags = 0, std::string_view json = {}) {
  return Field<T>{name, std::move(m), ini, iniRead, def, json, flags};
}

}  // namespace orvane::dfe::interchange
