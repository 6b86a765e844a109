// The number, string and date forms of the NF-e JSON interchange.
#include "dfe/nfe/interchange/json_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dfe/common/conversions.h"

namespace orvane::dfe::nfe::interchange::json {

// The value is rounded once, by to_chars in scientific form with 14 decimals, and its digits are
// then laid out again by hand from the decimal exponent. The sign is taken off first and put back
// at the end.
std::string number(double v) {
  // Negative zero also compares equal to 0, so "-0" is not written.
  if (!std::isfinite(v) || v == 0) return "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  std::string s(buf, r.ptr);  // d.dddddddddddddde±xx
  std::size_t e = s.find('e');
  int exp = std::atoi(s.c_str() + e + 1);
  // Drops the point at index 1: "1.23450000000000e+02" leaves "123450000000000", which the next
  // step trims to "12345", with exp 2.
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = v < 0 ? "-" : "";
  if (exp >= -5 && exp < 15) {
    // 0.05 has digits "5" and exp -2, so one zero goes between the point and the digits.
    if (exp < 0) {
      out += "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
    } else if (static_cast<int>(digits.size()) <= exp + 1) {
      // 1200 has digits "12" and exp 3: four integer places less two digits gives two zeros.
      out += digits + std::string(static_cast<std::size_t>(exp + 1) - digits.size(), '0');
    } else {
      // 123.45 has digits "12345" and exp 2, so the point goes after the third digit.
      out += digits.substr(0, static_cast<std::size_t>(exp + 1)) + "." + digits.substr(static_cast<std::size_t>(exp + 1));
    }
  } else {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(exp);
  }
  return out;
}

std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (char ch : s) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would fall into the escape
    // below 0x20 without this conversion.
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20) {
          char b[8];
          std::snprintf(b, sizeof b, "\\u%04x", c);
          out += b;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string date(core::DateTime d) {
  // The zero instant and everything before it count as no date.
  if (d.ms() <= 0) return "";
  core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
  return b;
}

std::string dateTime(core::DateTime d) {
  if (d.ms() <= 0) return "";
  core::CivilDateTime c = d.civil();
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month, c.day, c.hour, c.minute, c.second,
                c.millisecond);
  return b;
}

namespace {

// The number of `n` characters from position `at` (0-based); -1 when they are not all
// digits or the text is shorter.
int digitsAt(std::string_view s, std::size_t at, std::size_t n) {
  // A truncated text yields -1 here, so callers need no length check of their own before asking
  // for digits.
  if (at + n > s.size()) return -1;
  int v = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

[[noreturn]] void invalid(std::string_view s) {
  throw EZAZiException("'" + std::string(s) + "' não é uma data válida");
}

core::DateTime civil(std::string_view s, int y, int m, int d, int hh, int mm, int ss, int ms) {
  if (y < 0 || m < 0 || d < 0 || !core::isValidDate(y, m, d)) invalid(s);
  if (hh > 23 || mm > 59 || ss > 59) invalid(s);
  return core::DateTime::fromCivil(y, m, d, hh, mm, ss, ms);
}

}  // namespace

namespace {

// A zone after the time, which is ignored: "Z", or a sign with two-digit hours and
// optional minutes, with or without a colon.
bool zona(std::string_view z) {
  if (z.empty() || z == "Z") return true;
  if (z[0] != '+' && z[0] != '-') return false;
  // The accepted shapes are "-03", "-0300" and "-03:00".
  const bool dois = z.size() == 3, quatro = z.size() == 5, comDoisPontos = z.size() == 6 && z[3] == ':';
  if (!dois && !quatro && !comDoisPontos) return false;
  const int h = digitsAt(z, 1, 2), m = dois ? 0 : digitsAt(z, comDoisPontos ? 4 : 3, 2);
  return h >= 0 && h <= 14 && m >= 0 && m <= 59;
}

// "yyyy-mm-dd", optionally followed by "Thh:mm[:ss[.fff]]" and a zone; anything else
// is no date (a date is never made of the digits that stand where its year, month and day belong).
core::DateTime ler(std::string_view s, bool comHora) {
  // The length is tested first, which keeps the two index reads within the text.
  if (s.size() < 10 || s[4] != '-' || s[7] != '-') invalid(s);
  const int y = digitsAt(s, 0, 4), m = digitsAt(s, 5, 2), d = digitsAt(s, 8, 2);
  int hh = 0, mm = 0, ss = 0, ms = 0;
  if (s.size() > 10) {
    if (s[10] != 'T' || s.size() < 16 || s[13] != ':') invalid(s);
    hh = digitsAt(s, 11, 2);
    mm = digitsAt(s, 14, 2);
    std::size_t i = 16;
    if (i < s.size() && s[i] == ':') {
      ss = digitsAt(s, 17, 2);
      i = 19;
    }
    if (i < s.size() && s[i] == '.') {
      std::size_t n = 0;
      // Digits after the third are consumed but dropped: ".1239" gives 123.
      for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++n)
        if (n < 3) ms = ms * 10 + (s[i] - '0');
      if (n == 0) invalid(s);
      // Scales a short fraction to milliseconds: ".5" becomes 500.
      for (; n < 3; ++n) ms *= 10;
    }
    // With seconds cut short, as in "T10:20:3", i is already 19 and past the end; the min keeps
    // substr from throwing its own out_of_range, and ss at -1 has refused the text.
    if (hh < 0 || mm < 0 || ss < 0 || !zona(s.substr(std::min(i, s.size())))) invalid(s);
  }
  // The time of a date-only field must still be well formed, but is then dropped.
  if (!comHora) hh = mm = ss = ms = 0;
  return civil(s, y, m, d, hh, mm, ss, ms);
}

}  // namespace

core::DateTime readDate(std::string_view s) {
  if (s.empty()) return {};
  return ler(s, false);
}

core::DateTime readDateTime(std::string_view s) {
  if (s.empty()) return {};
  // A text with the date alone reads as midnight.
  return ler(s, true);
}

}  // namespace orvane::dfe::nfe::interchange::json
