/*
 * Converts text between UTF-8, Windows-1252 and UTF-16, and changes, trims, splits, quotes,
 * formats and parses it without consulting the locale. Strings are handled as bytes: decodeAt is
 * the strict UTF-8 reader behind validation and the conversion to Windows-1252, and appendUtf8 is
 * the writer for both conversions into UTF-8. Number and date parsers trim blanks first and must
 * consume the whole remaining text. Date parsing shares one index, which readNumber, readDate and
 * readTime advance in turn and which the public functions compare with the end. The file keeps no
 * mutable state, so calls do not depend on one another.
 */
#include "core/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace orvane::core {
namespace {

// Windows-1252 code points of bytes 0x80..0x9F (0 where undefined).
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decodes one code point at s[i]; returns its length in bytes, 0 when invalid.
std::size_t decodeAt(std::string_view s, std::size_t i, char32_t& cp) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) { cp = c; return 1; }
  std::size_t len;
  // The lead byte gives the length and the top bits of the code point; each following byte adds
  // six bits. A stray continuation byte (0x80..0xBF) matches none of the patterns and is refused.
  if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
  else return 0;
  // A sequence cut off by the end of the text is invalid, and this must be known before the loop
  // reads s[i + k].
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Refuses overlong forms (a code point written in more bytes than it needs, such as C0 80 for
  // zero), values above U+10FFFF and surrogates, which are not characters in UTF-8.
  if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return len;
}

// Changes case without changing the byte length, which the size comparisons in equalsIgnoreCase
// and startsWithIgnoreCase rely on. Besides ASCII it handles U+00C0..U+00FF, which UTF-8 writes as
// C3 plus one byte, the two cases lying 0x20 apart: "é" is C3 A9 and "É" is C3 89.
template <bool Upper>
void mapLatinCaseInPlace(std::string& out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (Upper && c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 32);
    else if (!Upper && c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 32);
    else if (c == 0xC3 && i + 1 < out.size()) {
      unsigned char n = static_cast<unsigned char>(out[i + 1]);
      // 0xB7 is the division sign and 0x97 below the multiplication sign; they sit 0x20 apart like
      // a letter pair but are not letters. 0xBF (ÿ) stays out because its capital lies outside
      // this block, and 0x9F (ß) because it is not a capital.
      if (Upper && n >= 0xA0 && n <= 0xBE && n != 0xB7) out[i + 1] = static_cast<char>(n - 0x20);
      else if (!Upper && n >= 0x80 && n <= 0x9E && n != 0x97) out[i + 1] = static_cast<char>(n + 0x20);
      ++i;
    }
  }
}

template <bool Upper>
std::string mapLatinCase(std::string_view s) {
  std::string out(s);
  mapLatinCaseInPlace<Upper>(out);
  return out;
}

}  // namespace

// Writes one to four bytes according to the size of the code point: U+00E9 becomes C3 A9 and
// U+20AC becomes E2 82 AC. The value is not checked, so callers must pass a code point that UTF-8
// may hold.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() / 2);
  auto unit = [&](std::size_t i) -> char32_t {
    unsigned char a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? static_cast<char32_t>(a << 8 | b) : static_cast<char32_t>(b << 8 | a);
  };
  // Advances by whole 16-bit units; an odd byte at the end is ignored.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t u = unit(i);
    // A high surrogate needs a complete unit after it. D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = U+1F600, and the extra step of 2 skips the low half. When the next unit is no low
    // surrogate, only the high one is replaced and the next is read on its own.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    appendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
  }
  return out;
}

// Picks the text by the exact type the variant holds. Currency goes through its own toString
// rather than through double, so only its decimal point is changed. The final branch returns the
// raw bytes unaltered.
std::string displayText(const Value& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, Null>) return {};
        else if constexpr (std::is_same_v<T, bool>) return x ? "S" : "N";
        else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) return formatInt(x);
        else if constexpr (std::is_same_v<T, double>) return formatDouble(x, ',');
        else if constexpr (std::is_same_v<T, Currency>) return replaceAll(x.toString(), ".", ",");
        else if constexpr (std::is_same_v<T, std::string>) return x;
        else if constexpr (std::is_same_v<T, Date>) return displayDate(x);
        else if constexpr (std::is_same_v<T, Time>) return displayTime(x);
        else if constexpr (std::is_same_v<T, DateTime>) return displayDateTime(x);
        else return x.bytes;
      },
      v);
}

// Counts the bytes that are not continuation bytes, hence one per character in valid UTF-8. It
// does not validate, and combining marks count as characters of their own.
std::size_t utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool isValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp;
    std::size_t len = decodeAt(s, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string cp1252ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (unsigned char c : s) {
    char32_t cp = c;
    // Bytes the table leaves undefined keep their own number as code point, so no input byte is
    // dropped: 0x81 becomes U+0081.
    if (c >= 0x80 && c <= 0x9F) cp = kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : c;
    appendUtf8(out, cp);
  }
  return out;
}

std::string utf8ToCp1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp;
    std::size_t len = decodeAt(s, i, cp);
    // Skips a single byte after an invalid one, so reading resumes at the earliest possible
    // character. A three-byte character missing its last byte therefore yields two question marks.
    if (len == 0) { out += '?'; ++i; continue; }
    i += len;
    // ASCII and U+00A0..U+00FF have the same number in Windows-1252. The rest is looked up by its
    // position in the table: "€" is entry 0 and becomes byte 0x80.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) { out += static_cast<char>(cp); continue; }
    char mapped = '?';
    for (int k = 0; k < 32; ++k)
      if (kCp1252High[k] == cp) { mapped = static_cast<char>(0x80 + k); break; }
    out += mapped;
  }
  return out;
}

// The choice is made for the whole text: a single invalid byte makes every byte be read as
// Windows-1252, including sequences that would have been valid UTF-8.
std::string decodeLegacyText(std::string_view s) { return isValidUtf8(s) ? std::string(s) : cp1252ToUtf8(s); }

// The unsigned casts matter: where char is signed, bytes of accented letters are negative and
// would count as below 33.
std::string trimControl(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) < 33) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) < 33) --e;
  return std::string(s.substr(b, e - b));
}

std::string trimRight(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return std::string(s.substr(0, e));
}

// Only the space character is removed; tabs and line breaks stay, so the parsers below refuse a
// number or date that has them around it.
std::string trimBlanks(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

std::string removeAll(std::string_view s, char c) {
  std::string out;
  out.reserve(s.size());
  for (char x : s)
    if (x != c) out += x;
  return out;
}

std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

std::string upperLatin(std::string_view s) { return mapLatinCase<true>(s); }
std::string foldCase(std::string_view s) { return mapLatinCase<false>(s); }
void foldCaseInto(std::string_view s, std::string& out) {
  out.assign(s);
  mapLatinCaseInPlace<false>(out);
}
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Names are mostly ASCII: compared in place, folding only from the first
  // byte outside it (a character boundary in both, what precedes being ASCII).
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    // One byte outside ASCII on either side is enough to leave the quick path. The remainders have
    // equal length, and folding keeps it so.
    if ((x | y) & 0x80) return foldCase(a.substr(i)) == foldCase(b.substr(i));
    if (x == y) continue;
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool startsWithIgnoreCase(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && foldCase(s.substr(0, p.size())) == foldCase(p);
}

std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Runs one step past the end so that the last part is closed too. "a,,b" gives three parts with
  // an empty one in the middle, "a," gives "a" and an empty part, and an empty text gives one
  // empty part.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == sep) {
      parts.emplace_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

// Matches are taken from left to right without overlapping, and inserted text is not searched
// again: replacing "aa" by "b" in "aaa" gives "ba". An empty `from` would match everywhere without
// advancing, so the text is returned as it is.
std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  if (from.empty()) return s;
  std::size_t pos = s.find(from);
  if (pos == std::string::npos) return s;
  // Built in one pass: replacing in place moves the rest of the text at every match, so a
  // long text of many matches would cost its length times their number.
  std::string r;
  r.reserve(s.size());
  std::size_t start = 0;
  for (; pos != std::string::npos; pos = s.find(from, start)) {
    r.append(s, start, pos - start).append(to);
    start = pos + from.size();
  }
  r.append(s, start, std::string::npos);
  return r;
}

std::string quoteSql(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '\'';
  for (char c : s) {
    out += c;
    if (c == '\'') out += '\'';
  }
  out += '\'';
  return out;
}

// Accepts 1 to 31 bytes, an ASCII letter first, then ASCII letters, digits, '_' or '$'. Blanks,
// quotes and accented letters are refused.
bool isSqlIdentifier(std::string_view s) {
  if (s.empty() || s.size() > 31) return false;
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!alpha(s[0])) return false;
  for (char c : s)
    if (!alpha(c) && !(c >= '0' && c <= '9') && c != '_' && c != '$') return false;
  return true;
}

// Returns its own argument so that the check can stand inside an expression that builds a
// statement. With a temporary, the reference is valid only until the end of that full expression.
const std::string& checkSqlIdentifier(const std::string& s) {
  if (!isSqlIdentifier(s)) throw std::invalid_argument("Nome inválido para tabela ou campo: " + s);
  return s;
}

std::string formatDouble(double v, char sep) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  // Also catches negative zero, which would otherwise be written "-0".
  if (v == 0) return "0";
  char buf[64];
  // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written 0.3. The general
  // format turns to an exponent from 1e15 upwards and below 0.0001.
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  std::string s(buf, r.ptr);
  std::size_t e = s.find('e');
  std::string mant = e == std::string::npos ? s : s.substr(0, e);
  std::string exp = e == std::string::npos ? "" : s.substr(e);
  if (mant.find('.') != std::string::npos) {
    while (mant.back() == '0') mant.pop_back();
    if (mant.back() == '.') mant.pop_back();
  }
  if (!exp.empty()) {
    // e+15 -> E15, e-05 -> E-5
    char signc = exp[1];
    std::string digits = exp.substr(2);
    while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
    exp = std::string("E") + (signc == '-' ? "-" : "") + digits;
  }
  std::string out = mant + exp;
  // The separator is changed last because the trimming above looks for '.'.
  if (sep != '.')
    for (char& c : out)
      if (c == '.') c = sep;
  return out;
}

// Works on the decimal digits, never through double, so that 2.675 at scale 2 becomes 268 and not
// 267. `out` is written only on success.
bool scaleDecimal(std::string_view text, int scale, std::int64_t& out) {
  std::string t = trimBlanks(text);
  std::size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
  std::string digits;
  // Number of digits before the separator, -1 while none was seen. A second separator ends the
  // digits and the text is then refused, so grouped numbers such as "1.234,56" are not accepted.
  int pointPos = -1;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') digits += c;
    else if ((c == '.' || c == ',') && pointPos < 0) pointPos = static_cast<int>(digits.size());
    else break;
  }
  if (digits.empty()) return false;
  int exp10 = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool eneg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) eneg = t[i++] == '-';
    int e = 0, n = 0;
    // At most five exponent digits are read, which keeps e within int; a sixth stays unread and
    // fails the end check below.
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9' && n < 5; ++i, ++n) e = e * 10 + (t[i] - '0');
    if (n == 0) return false;
    exp10 = eneg ? -e : e;
  }
  if (i != t.size()) return false;
  if (pointPos < 0) pointPos = static_cast<int>(digits.size());
  // value = 0.digits * 10^(pointPos + exp10); keep `scale` decimals.
  int intLen = pointPos + exp10 + scale;  // digits that form the scaled integer
  std::int64_t v = 0;
  // Positions past the last digit count as zeros. "1.25E+3" at scale 0 has digits 125 and intLen 1
  // + 3 + 0 = 4, giving 1250.
  for (int k = 0; k < intLen; ++k) {
    int d = k < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(k)] - '0' : 0;
    if (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, d, &v)) return false;
  }
  // The first digit left out decides the rounding: "2.675" at scale 2 keeps 267, sees 5 and gives
  // 268. The sign is applied afterwards, so "-1,5" at scale 0 gives -2. With a negative intLen the
  // value lies below a tenth of a unit and stays 0.
  if (intLen >= 0 && intLen < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(intLen)] >= '5') {
    if (__builtin_add_overflow(v, 1, &v)) return false;
  }
  out = neg ? -v : v;
  return true;
}

std::string formatInt(std::int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string shownValue(std::string_view s) {
  constexpr std::size_t kMostrado = 60;
  if (s.size() <= kMostrado) return std::string(s);
  // s[corte] is the first byte dropped. While it is a continuation byte the cut would split a
  // character, so it moves back: a two-byte character at bytes 59 and 60 is left out whole.
  std::size_t corte = kMostrado;
  while (corte > 0 && (static_cast<unsigned char>(s[corte]) & 0xC0) == 0x80) --corte;
  return std::string(s.substr(0, corte)) + "…";
}

std::int64_t parseInt64(std::string_view s) {
  std::string t = trimBlanks(s);
  std::int64_t v = 0;
  const char* b = t.data();
  // std::from_chars does not accept a leading plus sign, so it is stepped over here.
  if (!t.empty() && t[0] == '+') ++b;
  auto r = std::from_chars(b, t.data() + t.size(), v);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
    throw std::invalid_argument("'" + shownValue(s) + "' não é um número inteiro válido.");
  return v;
}

// Each comma becomes a point, so "1.234,5" turns into "1.234.5", reading stops at the second point
// and the text is refused instead of being misread.
double parseDouble(std::string_view s) {
  std::string t = trimBlanks(s);
  for (char& c : t)
    if (c == ',') c = '.';
  double v = 0;
  const char* b = t.data();
  if (!t.empty() && t[0] == '+') ++b;
  auto r = std::from_chars(b, t.data() + t.size(), v);
  // "nan", "inf" and "infinity" are read by from_chars, but they count nothing.
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
    throw std::invalid_argument("'" + shownValue(s) + "' não é um número válido.");
  return v;
}

std::string sqlDate(const Date& d) {
  CivilDateTime c = d.civil();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", c.month, c.day, c.year);
  return buf;
}

std::string sqlTimestamp(const DateTime& dt) {
  CivilDateTime c = dt.civil();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour, c.minute,
                c.second);
  return buf;
}

std::string displayDate(const Date& d) {
  CivilDateTime c = d.civil();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", c.day, c.month, c.year);
  return buf;
}

std::string displayTime(const Time& t) {
  CivilDateTime c = t.civil();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", c.hour, c.minute, c.second);
  return buf;
}

std::string displayDateTime(const DateTime& dt) {
  std::string s = displayDate(Date(dt));
  // Any time of day other than zero is shown, even one below a second, which appears as 00:00:00.
  if (dt.msOfDay() != 0) s += " " + displayTime(Time(dt));
  return s;
}

namespace {

// Stops after maxDigits even if more digits follow; the caller notices them because the next
// character is not the one it expects. Both i and out change even when it returns false.
bool readNumber(std::string_view s, std::size_t& i, int minDigits, int maxDigits, int& out) {
  int n = 0, v = 0;
  while (i < s.size() && n < maxDigits && s[i] >= '0' && s[i] <= '9') {
    v = v * 10 + (s[i] - '0');
    ++i;
    ++n;
  }
  out = v;
  return n >= minDigits;
}

// The first separator and the digits before it decide the order: four digits and '-' mean year
// first, one or two digits and '/' mean day first. It stops right after the date, leaving the
// caller to judge what follows; on failure i may have moved, but out is untouched.
bool readDate(std::string_view s, std::size_t& i, Date& out) {
  int a, b, c;
  std::size_t start = i;
  if (!readNumber(s, i, 1, 4, a)) return false;
  if (i < s.size() && s[i] == '-' && i - start == 4) {  // yyyy-mm-dd
    ++i;
    if (!readNumber(s, i, 1, 2, b) || i >= s.size() || s[i] != '-') return false;
    ++i;
    if (!readNumber(s, i, 1, 2, c) || !isValidDate(a, b, c)) return false;
    out = Date::fromCivil(a, b, c);
    return true;
  }
  if (i >= s.size() || s[i] != '/' || i - start > 2) return false;
  ++i;
  if (!readNumber(s, i, 1, 2, b) || i >= s.size() || s[i] != '/') return false;
  ++i;
  std::size_t ys = i;
  if (!readNumber(s, i, 2, 4, c)) return false;
  // Two-digit years fall in 1950..2049: 49 is 2049 and 50 is 1950. Three-digit years are refused.
  if (i - ys == 2) c += c < 50 ? 2000 : 1900;
  else if (i - ys != 4) return false;
  if (!isValidDate(c, b, a)) return false;
  out = Date::fromCivil(c, b, a);
  return true;
}

bool readTime(std::string_view s, std::size_t& i, Time& out) {
  int h, m, sec = 0, ms = 0;
  if (!readNumber(s, i, 1, 2, h) || i >= s.size() || s[i] != ':') return false;
  ++i;
  if (!readNumber(s, i, 2, 2, m)) return false;
  if (i < s.size() && s[i] == ':') {
    ++i;
    if (!readNumber(s, i, 2, 2, sec)) return false;
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
      ++i;
      std::size_t fs = i;
      if (!readNumber(s, i, 1, 3, ms)) return false;
      // The digits are a decimal fraction of a second, so missing ones count as zeros on the
      // right: ".5" is 500 ms and ".05" is 50 ms.
      for (std::size_t k = i - fs; k < 3; ++k) ms *= 10;
    }
  }
  if (h > 23 || m > 59 || sec > 59) return false;
  out = Time::fromCivil(h, m, sec, ms);
  return true;
}

}  // namespace

bool parseDateText(std::string_view s, Date& out) {
  std::string t = trimBlanks(s);
  std::size_t i = 0;
  // The date is stored before the end is checked, so with trailing text the result is false
  // although out has changed; use out only when the result is true.
  return readDate(t, i, out) && i == t.size();
}

bool parseTimeText(std::string_view s, Time& out) {
  std::string t = trimBlanks(s);
  std::size_t i = 0;
  return readTime(t, i, out) && i == t.size();
}

bool parseDateTimeText(std::string_view s, DateTime& out) {
  std::string t = trimBlanks(s);
  std::size_t i = 0;
  Date d;
  if (!readDate(t, i, d)) return false;
  if (i == t.size()) {
    out = d.dateTime();
    return true;
  }
  // t[i] exists here because the end of the text was handled just above. A text ending in 'T'
  // without a time fails in readTime.
  if (t[i] != ' ' && t[i] != 'T') return false;
  while (i < t.size() && (t[i] == ' ' || t[i] == 'T')) ++i;
  Time tm;
  if (!readTime(t, i, tm) || i != t.size()) return false;
  out = DateTime::fromMs(d.dateTime().ms() + tm.msOfDay());
  return true;
}

}  // namespace orvane::core
