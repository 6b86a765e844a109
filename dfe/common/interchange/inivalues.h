#pragma once
// The value forms of the INI interchange layouts of every DF-e family and the walk of
// a field table over one section. Numbers and dates never go through the locale: the
// decimal comma and "dd/mm/yyyy hh:nn:ss" are the layout's own forms.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/common/interchange/fields.h"

namespace orvane::dfe::interchange::ini {

// The 1-based index zero-padded to `width`, without a check (the reader stops at the
// first gap anyway).
std::string idx(int n, int width);
// The largest index `width` digits hold.
int maxIndex(int width);
// The padded index, refusing one the width cannot hold with the family's exception E
// naming the document and the group, so that no member overwrites an earlier one.
template <class E>
std::string checkedIndex(std::string_view doc, std::string_view group, int n, int width) {
  int max = maxIndex(width);
  if (n > max)
    throw E(std::string(doc) + " com mais de " + std::to_string(max) + " membros no grupo " + std::string(group) +
            ": o layout INI não os comporta.");
  return idx(n, width);
}

// Whether the digits of a document's Id ("CTe…", "MDFe…") form a valid DF-e access
// key: check digit and state, a month 01 to 12, the issuer's CNPJ or CPF.
bool validAccessKey(std::string_view id);
// Whether an argument is INI text rather than a file name: it holds "[", "]" and "=".
bool looksLikeIni(std::string_view text);
// Whether an argument that is no INI text can be the name of an INI file: not empty,
// no piece of XML ("<" and ">"), no JSON object or list, shorter than 255 characters.
bool possibleIniFileName(std::string_view text);

// ---- writing ----
std::string decimal(double v);  // 1234,5
std::string date(DateTime d);   // dd/mm/yyyy; no date is 30/12/1899
std::string dateTime(DateTime d, bool full);
// The value as a line of the text: line breaks and a backslash that would read as an
// escape are written as "\xHH" escapes, which the reader turns back.
std::string escaped(std::string_view v);

// ---- reading ----
// "\x" and two hexadecimal digits become the character of that code (Windows-1252):
// all but line breaks in the whole text before it is split into lines, the line
// breaks in each value read.
std::string unescape(std::string_view text, bool lineBreaks);
// Decimal with "." or ","; with several separators all but the last are dropped;
// empty gives `def`. A text that is no finite number (a letter, "nan", "inf") raises
// EZAZiException naming `lugar` ("[Secao] chave"): a value is never made of what it
// happens to contain.
double number(std::string_view text, double def = 0, std::string_view lugar = {});
// Four decimal places, ties to the even last place; empty gives `def`, a text that is no
// number raises as `number` does.
dec4 money(std::string_view text, dec4 def = {}, std::string_view lugar = {});
// Decimal or hexadecimal ("0x", "$"); `ok` false when unreadable or empty.
int integer(std::string_view text, bool& ok);
// Strict integer: raises EZAZiException for a text that is no integer.
int strictInteger(std::string_view text);
// Whether the text is empty once blanks and control characters are trimmed.
bool emptyValue(std::string_view text);
// Raises EZAZiException: the text at `lugar` is no integer.
[[noreturn]] void unreadableInteger(std::string_view text, std::string_view lugar);
[[noreturn]] void unreadableCode(std::string_view text, std::string_view lugar);
[[noreturn]] void unreadableBoolean(std::string_view text, std::string_view lugar);
// An integer key: absent or empty gives `def`; any other text that is no integer raises
// naming "[section] key", so that a damaged value is never read as the default.
int integerAt(const TIniFile& ini, std::string_view section, std::string_view key, int def = 0);
// "0" or empty is no date; "/", "-" and "." separate day, month and year; an optional
// time follows; a zone suffix is ignored.
DateTime readDate(std::string_view text, bool withTime);
bool ends(std::string_view v);  // empty or "FIM"

// The value of a chain of keys: each key's value is the default of the next, so the
// last present one wins.
std::string chain(const TIniFile& ini, std::string_view section, std::string_view keys, std::string def);

// The numbered sections of a text by the name before their last one to five digits
// (without ASCII case) and that width: what follows the end of a list is found without
// trying every index.
class NumberedSections {
 public:
  explicit NumberedSections(const TIniFile& ini);
  // The sections named `prefix` and `width` digits whose index is past `fim`.
  std::vector<std::string> after(std::string_view prefix, int width, int fim) const;

 private:
  std::unordered_map<std::string, std::vector<std::pair<int, std::string>>> byPrefix_;
};

// The defaults that depend on the reader's settings and on what was just read.
struct Context {
  std::string versao;
  std::string ambiente = "2";
  std::string tpEmis = "1";
  std::string index = "1";
};

template <class T>
std::string text(const Field<T>& f, const T& obj) {
  const Member<T>& m = f.member;
  switch (f.kind()) {
    case Kind::Text:
      return m.text(obj);
    case Kind::Int:
      return std::to_string(m.integer(obj));
    case Kind::Dec4:
      return decimal(m.money(obj).toDouble());
    case Kind::Float:
      return decimal(m.number(obj));
    case Kind::Date:
      return date(m.date(obj));
    case Kind::DateTime:
      return dateTime(m.date(obj), false);
    case Kind::DateTimeFull:
      return dateTime(m.date(obj), true);
    case Kind::Code:
      return m.getCode(obj);
  }
  return {};
}

// Raises the refusal `what` of a conversion again with the place it was met at
// appended (" em [Identificacao] indPag"); without a place, as it was.
[[noreturn]] void refusedAt(const std::exception& what, std::string_view lugar);

// Assigns the text read to the field; false when a list conversion did not know it.
// The texts that are no value of their kind (letters in a number, a code outside its
// list, an impossible date) raise naming `lugar`; an empty text takes the default.
template <class T>
bool assignValue(const Field<T>& f, T& obj, const std::string& value, const std::string& def, std::string_view lugar) {
  const Member<T>& m = f.member;
  switch (f.kind()) {
    case Kind::Text:
      m.text(obj) = value;
      return true;
    case Kind::Int: {
      if (f.has(StrictInt)) {
        m.integer(obj) = strictInteger(value);
        return true;
      }
      bool ok = false;
      int v = integer(value, ok);
      if (!ok && !emptyValue(value)) unreadableInteger(value, lugar);
      if (!ok) v = integer(def, ok);
      m.integer(obj) = ok ? v : 0;
      return true;
    }
    case Kind::Dec4:
      m.money(obj) = money(value, money(def), lugar);
      return true;
    case Kind::Float:
      m.number(obj) = number(value, number(def), lugar);
      return true;
    case Kind::Date:
      m.date(obj) = readDate(value, false);
      return true;
    case Kind::DateTime:
    case Kind::DateTimeFull:
      m.date(obj) = readDate(value, true);
      return true;
    case Kind::Code: {
      // A code outside its table is no value: reading it as the table's first code
      // would issue a document the file never asked for. An empty key takes the
      // field's default, and what the table gives for it ("0" is the first value of
      // several tables that have no such code).
      const std::string t = core::trimControl(value);
      if (m.setCode(obj, t)) return true;
      if (!t.empty() && t != core::trimControl(def)) unreadableCode(value, lugar);
      return m.setCode(obj, def);
    }
  }
  return true;
}

template <class T>
bool assign(const Field<T>& f, T& obj, const std::string& value, const std::string& def, std::string_view lugar = {}) {
  try {
    return assignValue(f, obj, value, def, lugar);
  } catch (const std::exception& e) {
    refusedAt(e, lugar);
  }
}

template <class T>
void write(TIniFile& ini, const std::string& section, const Field<T>& f, const T& obj) {
  ini.WriteString(section, f.iniKey(), escaped(text(f, obj)));
}

// Every field of the table the writer writes, in the table's order.
template <class T>
void writeAll(TIniFile& ini, const std::string& section, const Table<T>& table, const T& obj) {
  for (const auto& f : table)
    if (!f.has(NoIni)) write(ini, section, f, obj);
}

template <class T>
std::string defaultOf(const Field<T>& f, const T& obj, const Table<T>& table, const Context& c) {
  std::string_view d = f.def;
  if (d == "$Ambiente") return c.ambiente;
  if (d == "$tpEmis") return c.tpEmis;
  if (d == "$index") return c.index;
  if (!d.empty() && d[0] == '@') return text(table[d.substr(1)], obj);
  return std::string(d);
}

// Reads one field: its chain of keys with its default; a KeepIfEmpty field keeps its
// value when nothing was read. Returns the conversion's ok flag.
template <class T>
bool read(const TIniFile& ini, const std::string& section, const Field<T>& f, T& obj, const Table<T>& table,
          const Context& c) {
  std::string def = defaultOf(f, obj, table, c);
  std::string keys = f.iniRead.empty() ? std::string(f.iniKey()) : std::string(f.iniRead);
  std::string v = chain(ini, section, keys, def);
  if (f.has(KeepIfEmpty) && v.empty()) return true;
  return assign(f, obj, v, def, "[" + section + "] " + std::string(f.iniKey()));
}

template <class T>
void readAll(const TIniFile& ini, const std::string& section, const Table<T>& table, T& obj, const Context& c) {
  for (const auto& f : table)
    if (!f.has(NoIniRead)) read(ini, section, f, obj, table, c);
}

}  // namespace orvane::dfe::interchange::ini
