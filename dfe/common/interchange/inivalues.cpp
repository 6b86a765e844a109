// The value forms of the INI interchange layouts.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/conversions.h"
#include "dfe/common/interchange/inivalues.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::interchange::ini {

namespace {

// The -1 for a character that is no hex digit lets escapeAt() and integer() test and convert in
// one call.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// True only when a whole escape of four characters, such as "\x0D", starts at i. The length test
// comes first, so an escape cut short at the end of the text counts as plain characters.
bool escapeAt(std::string_view s, std::size_t i) {
  return i + 3 < s.size() && s[i] == '\\' && (s[i + 1] == 'x' || s[i + 1] == 'X') && hexDigit(s[i + 2]) >= 0 &&
         hexDigit(s[i + 3]) >= 0;
}

}  // namespace

// The key starts at the first two digits standing together, so a letter prefix, or a lone digit
// within it, is passed over. Whatever follows the digits stays in the key and goes to the check.
bool validAccessKey(std::string_view id) {
  std::string key;
  for (std::size_t i = 0; i + 1 < id.size(); ++i)
    if (std::isdigit(static_cast<unsigned char>(id[i])) && std::isdigit(static_cast<unsigned char>(id[i + 1]))) {
      key = std::string(id.substr(i));
      break;
    }
  // With no pair of digits the key is still empty here; the fixed positions below are read only
  // once this check has passed.
  if (!platform::dfe::validarChaveAcesso(key)) return false;
  int month = (key[4] - '0') * 10 + (key[5] - '0');
  if (month < 1 || month > 12) return false;
  std::string doc = key.substr(6, 14);
  // The fourteen positions hold a CNPJ, or a CPF of eleven digits behind three zeros:
  // "00012345678909" is tried as "12345678909".
  return platform::dfe::validarCNPJ(doc) || (doc.compare(0, 3, "000") == 0 && platform::dfe::validarCPF(doc.substr(3)));
}

// Only the presence of the three characters is tested, not their order or layout; whether the text
// parses is left to the INI reader.
bool looksLikeIni(std::string_view text) {
  return text.find('[') != std::string_view::npos && text.find(']') != std::string_view::npos &&
         text.find('=') != std::string_view::npos;
}

// The length is measured before trimming. Text holding both angle brackets, or wholly enclosed in
// braces or square brackets, is taken as content and not as a name.
bool possibleIniFileName(std::string_view text) {
  if (text.empty() || text.size() >= 255) return false;
  if (text.find('<') != std::string_view::npos && text.find('>') != std::string_view::npos) return false;
  std::string t = core::trimControl(text);
  bool enclosed = t.size() >= 2 && ((t.front() == '{' && t.back() == '}') || (t.front() == '[' && t.back() == ']'));
  return !t.empty() && !enclosed;
}

// Pads with zeros but never cuts: idx(7, 3) gives "007" and idx(1000, 3) gives "1000".
std::string idx(int n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width - static_cast<int>(s.size())), '0');
  return s;
}

// The largest number of that many digits: width 3 gives 999. It stops at nine digits, since ten
// nines would overflow an int.
int maxIndex(int width) {
  int max = 9;
  for (int i = 1; i < width && i < 9; ++i) max = max * 10 + 9;
  return max;
}

std::string decimal(double v) { return core::formatDouble(v, ','); }

std::string date(DateTime d) { return core::displayDate(core::Date(d)); }

std::string dateTime(DateTime d, bool full) {
  return full ? core::displayDate(core::Date(d)) + " " + core::displayTime(core::Time(d)) : core::displayDateTime(d);
}

// Line breaks are escaped because an INI value ends with its line. A backslash is escaped only
// where it would read back as an escape: "\x41" becomes "\x5Cx41", while "C:\dir" stays as it is.
std::string escaped(std::string_view v) {
  std::string out;
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    char c = v[i];
    if (c == '\r')
      out += "\\x0D";
    else if (c == '\n')
      out += "\\x0A";
    else if (escapeAt(v, i))
      out += "\\x5C";
    else
      out += c;
  }
  return out;
}

// One pass decodes one kind: the line breaks when lineBreaks is true, all other codes when it is
// false. Undoing escaped() takes both passes, line breaks first: "\x5Cx0D" survives the first and
// becomes the literal "\x0D" in the second. In the other order it would end as a carriage return.
std::string unescape(std::string_view text, bool lineBreaks) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (escapeAt(text, i)) {
      unsigned char code = static_cast<unsigned char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
      if ((code == '\r' || code == '\n') != lineBreaks) {
        out += text[i];
        continue;
      }
      // The code is a Windows-1252 byte while the text is UTF-8, so "\xE9" comes out as the two
      // bytes of "é".
      out += core::cp1252ToUtf8(std::string(1, static_cast<char>(code)));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

namespace {

[[noreturn]] void unreadable(std::string_view what, std::string_view text, std::string_view lugar) {
  const std::string t = core::trimControl(text);
  if (lugar.empty()) throw EZAZiException("'" + t + "' não é " + std::string(what) + " válido");
  throw EZAZiException("Conteúdo inválido para " + std::string(what) + " em " + std::string(lugar) + ": \"" + t + "\"");
}

}  // namespace

bool emptyValue(std::string_view text) { return core::trimControl(text).empty(); }

// Call it only from inside a catch block: the bare throw passes on the exception being handled,
// with its type intact. A message that already names the place is passed on too, so nested readers
// do not add it twice.
void refusedAt(const std::exception& what, std::string_view lugar) {
  // A fault of the program (a field the table does not know) is no refusal of the text.
  if (lugar.empty() || !dynamic_cast<const EZAZiException*>(&what) ||
      std::string_view(what.what()).find(lugar) != std::string_view::npos)
    throw;
  throw EZAZiException(std::string(what.what()) + " em " + std::string(lugar));
}

void unreadableInteger(std::string_view text, std::string_view lugar) { unreadable("um valor inteiro", text, lugar); }

void unreadableCode(std::string_view text, std::string_view lugar) { unreadable("um código da tabela", text, lugar); }

void unreadableBoolean(std::string_view text, std::string_view lugar) { unreadable("um valor lógico", text, lugar); }

// A missing key and a blank value both give the default; a value that is present but no integer
// raises, unlike TIniFile::ReadInteger, which falls back to its default.
int integerAt(const TIniFile& ini, std::string_view section, std::string_view key, int def) {
  const std::string v = ini.ReadString(section, key, "");
  if (emptyValue(v)) return def;
  bool ok = false;
  const int n = integer(v, ok);
  if (!ok) unreadableInteger(v, "[" + std::string(section) + "] " + std::string(key));
  return n;
}

double number(std::string_view text, double def, std::string_view lugar) {
  std::string t = core::trimControl(text);
  if (t.empty()) return def;
  try {
    return leitura::Decimal(t, lugar);
  } catch (const EZAZiException&) {
    unreadable("um número", t, lugar);
  }
}

dec4 money(std::string_view text, dec4 def, std::string_view lugar) {
  std::string t = core::trimControl(text);
  if (t.empty()) return def;
  // Eight places first, then ties to the even fourth place.
  std::string n;
  // The last separator is the decimal one and earlier ones are dropped: "1.234,56" and "1,234.56"
  // both become "1234.56", but "1,234" is read as 1.234.
  std::size_t last = t.find_last_of(".,");
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] != '.' && t[i] != ',')
      n += t[i];
    else if (i == last)
      n += '.';
  if (n.find_first_not_of("+-0123456789.eE") != std::string::npos) unreadable("um número", t, lugar);
  std::int64_t raw8 = 0;
  // An int64 with eight places ends near 92 billion; four places leave room for values ten
  // thousand times larger.
  if (!core::scaleDecimal(n, 8, raw8)) {
    std::int64_t raw4 = 0;
    if (!core::scaleDecimal(n, 4, raw4)) unreadable("um número", t, lugar);
    return dec4::fromRaw(raw4);
  }
  // The remainder has the sign of the value, so at most one of the two lines below acts. 1.00015
  // gives q 10001 and r 5000, and the odd q goes up to 1.0002; 1.00005 gives q 10000 and stays at
  // 1.0000.
  std::int64_t q = raw8 / 10000, r = raw8 % 10000;
  if (r > 5000 || (r == 5000 && (q % 2 != 0))) ++q;
  if (r < -5000 || (r == -5000 && (q % 2 != 0))) --q;
  return dec4::fromRaw(q);
}

// Takes an optional sign, then decimal digits or hex after "0x" or "$": "-$1F" is -31. Every
// refusal, blank text included, returns 0 with ok false, so a caller must look at ok to tell it
// from a real zero.
int integer(std::string_view text, bool& ok) {
  std::string t = core::trimControl(text);
  ok = false;
  if (t.empty()) return 0;
  bool neg = false;
  std::size_t i = 0;
  if (t[0] == '-' || t[0] == '+') {
    neg = t[0] == '-';
    i = 1;
  }
  int base = 10;
  if (t.compare(i, 2, "0x") == 0 || t.compare(i, 2, "0X") == 0) {
    base = 16;
    i += 2;
  } else if (i < t.size() && t[i] == '$') {
    base = 16;
    i += 1;
  }
  if (i >= t.size()) return 0;
  std::int64_t v = 0;
  for (; i < t.size(); ++i) {
    int d = base == 16 ? hexDigit(t[i]) : (t[i] >= '0' && t[i] <= '9' ? t[i] - '0' : -1);
    if (d < 0) return 0;
    v = v * base + d;
    // Testing at each digit keeps v far from overflow. 2147483648 itself passes because it is
    // valid after a minus sign; the test after the sign refuses it as a positive.
    if (v > 2147483648LL) return 0;
  }
  if (neg) v = -v;
  if (v > 2147483647LL) return 0;
  ok = true;
  return static_cast<int>(v);
}

int strictInteger(std::string_view text) {
  bool ok = false;
  int v = integer(text, ok);
  if (!ok) throw EZAZiException("'" + std::string(text) + "' não é um valor inteiro válido");
  return v;
}

namespace {

// A time-zone suffix: empty, "Z", or a sign with hours (up to 14) and optional minutes,
// with or without a colon.
bool zonaHoraria(std::string_view z) {
  if (z.empty() || z == "Z") return true;
  if (z[0] != '+' && z[0] != '-') return false;
  std::string d;
  for (std::size_t i = 1; i < z.size(); ++i) {
    // A colon is accepted only between hours and minutes, as in "-03:00".
    if (z[i] == ':' && i == 3) continue;
    if (z[i] < '0' || z[i] > '9') return false;
    d += z[i];
  }
  if (d.size() != 2 && d.size() != 4) return false;
  const int h = (d[0] - '0') * 10 + (d[1] - '0');
  const int m = d.size() == 4 ? (d[2] - '0') * 10 + (d[3] - '0') : 0;
  // The last condition refuses a colon with no minutes after it, as in "-03:".
  return h <= 14 && m <= 59 && (z.size() != 4 || z[3] != ':');
}

}  // namespace

DateTime readDate(std::string_view text, bool withTime) {
  std::string t = core::trimControl(text);
  if (t.empty() || t == "0") return {};
  std::string d = t, rest;
  std::size_t cut = t.find_first_of(" T");
  if (cut != std::string::npos) {
    d = t.substr(0, cut);
    rest = core::trimControl(t.substr(cut + 1));
  }
  // A dash in fifth place marks year-first text, left as it is; otherwise "01-07-2024" and
  // "01.07.2024" both become "01/07/2024".
  bool iso = d.size() >= 5 && d[4] == '-';
  if (!iso)
    for (char& c : d)
      if (c == '-' || c == '.') c = '/';
  core::Date day;
  if (!core::parseDateText(d, day)) throw EZAZiException("'" + t + "' não é uma data válida");
  DateTime r = day.dateTime();
  if (rest.empty()) return r;
  // hh:nn[:ss[.zzz]] and an optional zone ("Z", "-03:00", "-0300", "-03"), which is
  // ignored; anything else after the date is no date. A date-only key takes a time
  // as written by hand but keeps the day alone.
  const std::size_t end = rest.find_first_not_of("0123456789:.");
  const std::string time = rest.substr(0, end);
  const std::string zona = end == std::string::npos ? std::string() : core::trimControl(rest.substr(end));
  core::Time tm;
  // The time and zone are checked even when withTime is false, so a bad tail refuses the date
  // instead of being dropped.
  if (!core::parseTimeText(time, tm) || !zonaHoraria(zona))
    throw EZAZiException("'" + t + "' não é uma data" + (withTime ? " e hora" : "") + " válida");
  if (withTime) r = DateTime::fromMs(r.ms() + tm.msOfDay());
  return r;
}

bool ends(std::string_view v) {
  std::string t = core::trimControl(v);
  return t.empty() || t == "FIM";
}

std::string chain(const TIniFile& ini, std::string_view section, std::string_view keys, std::string def) {
  std::string v = std::move(def);
  std::size_t pos = 0;
  while (pos <= keys.size()) {
    std::size_t bar = keys.find('|', pos);
    std::string_view key = keys.substr(pos, bar == std::string_view::npos ? std::string_view::npos : bar - pos);
    // Presence decides, not content: a later key that is present but blank still replaces an
    // earlier value or the default. Only line-break escapes are decoded here.
    if (ini.HasKey(section, key)) v = unescape(ini.ReadString(section, key, ""), true);
    if (bar == std::string_view::npos) break;
    pos = bar + 1;
  }
  return v;
}

// Each name is filed under every width its trailing digits allow, as long as some prefix remains:
// "Det001" goes under "det00#1", "det0#2" and "det#3", each time with number 1. Five digits at
// most keep std::stoi within range.
NumberedSections::NumberedSections(const TIniFile& ini) {
  for (const std::string& nome : ini.Sections())
    for (std::size_t w = 1; w <= 5; ++w) {
      const std::size_t n = nome.size();
      if (n <= w || nome.find_first_not_of("0123456789", n - w) != std::string::npos) continue;
      byPrefix_[core::lowerAscii(nome.substr(0, n - w)) + "#" + std::to_string(w)].emplace_back(
          std::stoi(nome.substr(n - w)), nome);
    }
}

// Gives the sections numbered above fim, in the order of the text and not of their numbers. The
// prefix ignores ASCII case, but the width must match the one used in the names.
std::vector<std::string> NumberedSections::after(std::string_view prefix, int width, int fim) const {
  std::vector<std::string> r;
  auto it = byPrefix_.find(core::lowerAscii(prefix) + "#" + std::to_string(width));
  if (it != byPrefix_.end())
    for (const auto& [n, nome] : it->second)
      if (n > fim) r.push_back(nome);
  return r;
}

}  // namespace orvane::dfe::interchange::ini

namespace orvane::dfe::interchange {

// Not an EZAZiException, so refusedAt() passes it on unchanged instead of reporting it as a
// refusal of the text.
void unknownField(std::string_view name) {
  throw std::logic_error("campo desconhecido na tabela do intercâmbio: " + std::string(name));
}

}  // namespace orvane::dfe::interchange
