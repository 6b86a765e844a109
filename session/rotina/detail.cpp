#include "session/rotina/detail.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "core/text.h"

namespace orvane::app::detail {
namespace {

bool isLead(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// Pads the digit string at the front so that it holds at least scale + 1 digits.
void normalise(Decimal& d) {
  if (d.digits.empty()) d.digits = "0";
  if (static_cast<int>(d.digits.size()) < d.scale + 1)
    d.digits.insert(0, static_cast<std::size_t>(d.scale + 1) - d.digits.size(), '0');
}

// Adds one to a digit string; returns the string one digit longer on carry out.
void increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::size_t byteOffsetOfChar(std::string_view s, std::size_t n) {
  if (n == 0) return 0;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (isLead(s[i])) {
      if (chars == n) return i;
      ++chars;
    }
  }
  return s.size();
}

std::string_view leftChars(std::string_view s, std::size_t n) { return s.substr(0, byteOffsetOfChar(s, n)); }

std::string_view copyChars(std::string_view s, std::size_t pos, std::size_t count) {
  if (pos < 1) pos = 1;
  std::size_t b = byteOffsetOfChar(s, pos - 1);
  std::string_view rest = s.substr(b);
  return leftChars(rest, count);
}

std::string_view copyChars(std::string_view s, std::size_t pos) {
  if (pos < 1) pos = 1;
  return s.substr(byteOffsetOfChar(s, pos - 1));
}

std::string_view firstChar(std::string_view s) { return leftChars(s, 1); }

std::size_t charPosOfByte(std::string_view s, std::size_t offset) {
  return core::utf8Length(s.substr(0, offset)) + 1;
}

std::string padChars(std::string_view s, int width, std::string_view fill, bool atLeft) {
  std::string_view ch = firstChar(fill);
  std::string out(s);
  if (ch.empty() || width <= 0) return out;
  std::size_t len = core::utf8Length(s);
  if (len >= static_cast<std::size_t>(width)) return out;
  std::string pad;
  for (std::size_t k = len; k < static_cast<std::size_t>(width); ++k) pad += ch;
  return atLeft ? pad + out : out + pad;
}

std::vector<std::string> splitLines(std::string_view s) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '\r' || s[i] == '\n') {
      lines.emplace_back(s.substr(start, i - start));
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < s.size()) lines.emplace_back(s.substr(start));
  return lines;
}

std::string lineListText(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

bool Decimal::isZero() const { return digits.find_first_not_of('0') == std::string::npos; }

std::string Decimal::integerDigits() const {
  std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(scale));
  std::size_t nz = whole.find_first_not_of('0');
  return nz == std::string::npos ? std::string() : whole.substr(nz);
}

std::string Decimal::fractionDigits() const { return digits.substr(digits.size() - static_cast<std::size_t>(scale)); }

Decimal decimalOf(core::Currency v) {
  Decimal d;
  std::int64_t raw = v.raw();
  d.negative = raw < 0;
  std::uint64_t mag = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, mag);
  d.digits.assign(buf, r.ptr);
  d.scale = 4;
  normalise(d);
  return d;
}

Decimal decimalOf(double v) {
  Decimal d;
  if (v == 0 || !(v == v)) return d;
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  std::string_view t(buf, static_cast<std::size_t>(r.ptr - buf));  // [-]d.dddddddddddddde[+-]xx
  if (!t.empty() && t[0] == '-') {
    d.negative = true;
    t.remove_prefix(1);
  }
  std::size_t e = t.find('e');
  if (e == std::string_view::npos) return d;  // inf: callers check finiteness first
  std::string mant;
  for (char c : t.substr(0, e))
    if (c != '.') mant += c;
  int exp = 0;
  std::string_view es = t.substr(e + 1);
  if (!es.empty() && es[0] == '+') es.remove_prefix(1);
  std::from_chars(es.data(), es.data() + es.size(), exp);
  int scale = static_cast<int>(mant.size()) - 1 - exp;
  if (scale < 0) {
    mant.append(static_cast<std::size_t>(-scale), '0');
    scale = 0;
  }
  d.digits = mant;
  d.scale = scale;
  normalise(d);
  return d;
}

Decimal roundHalfAwayFromZero(Decimal d, int decimals) {
  if (decimals < 0) decimals = 0;
  normalise(d);
  if (d.scale <= decimals) {
    d.digits.append(static_cast<std::size_t>(decimals - d.scale), '0');
    d.scale = decimals;
    return d;
  }
  std::size_t drop = static_cast<std::size_t>(d.scale - decimals);
  bool up = d.digits[d.digits.size() - drop] >= '5';
  d.digits.erase(d.digits.size() - drop);
  d.scale = decimals;
  if (up) increment(d.digits);
  normalise(d);
  if (d.isZero()) d.negative = false;
  return d;
}

Decimal truncateDecimals(Decimal d, int decimals) {
  if (decimals < 0) decimals = 0;
  normalise(d);
  if (d.scale <= decimals) {
    d.digits.append(static_cast<std::size_t>(decimals - d.scale), '0');
  } else {
    d.digits.erase(d.digits.size() - static_cast<std::size_t>(d.scale - decimals));
  }
  d.scale = decimals;
  normalise(d);
  if (d.isZero()) d.negative = false;
  return d;
}

}  // namespace orvane::app::detail
