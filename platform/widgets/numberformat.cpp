/*
 * Writes numbers as text from digit masks and multi-section display formats. A display format is
 * cut into sections, one is chosen by the value's sign or zero, and its digits come from
 * formatMask, with the literal text put around them. Both formatMask overloads reduce the value to
 * a sign and an unsigned integer scaled by the mask's decimals, so rounding is finished before
 * render lays out digits and separators.
 */
#include "platform/widgets/numberformat.h"

#include <stdexcept>
#include <vector>

#include "core/text.h"

namespace orvane::platform::widgets {
namespace {

struct Mask {
  int decimals = 0;
  int minDecimals = 0;  // decimals written even when zero (the last '0' after the point)
  int minInteger = 0;
  bool grouping = false;
};

// A '#' before the point adds nothing to the result, while after it each one allows a decimal. The
// last '0' after the point sets how many decimals stay: "0.0#" gives decimals 2 and minDecimals 1,
// so 1.50 is written "1,5".
Mask parseMask(std::string_view mask) {
  Mask m;
  bool inDecimals = false;
  for (char c : mask) {
    if (c == '.') {
      if (inDecimals) throw std::invalid_argument("number mask with two decimal points");
      inDecimals = true;
    } else if (c == ',') {
      if (inDecimals) throw std::invalid_argument("grouping in the decimals of a number mask");
      m.grouping = true;
    } else if (c == '0' || c == '#') {
      if (inDecimals) {
        ++m.decimals;
        if (c == '0') m.minDecimals = m.decimals;
      } else if (c == '0') {
        ++m.minInteger;
      }
    } else {
      throw std::invalid_argument("character '" + std::string(1, c) + "' in a number mask");
    }
  }
  return m;
}

// `scaled` is the absolute value times 10^decimals.
std::string render(const Mask& m, bool negative, unsigned long long scaled) {
  unsigned long long pow10 = 1;
  for (int i = 0; i < m.decimals; ++i) pow10 *= 10;
  std::string whole = std::to_string(scaled / pow10);
  // Without a '0' before the point a zero integer part vanishes: 0.5 under "#.00" is ",50".
  if (whole == "0" && m.minInteger == 0) whole.clear();
  while (static_cast<int>(whole.size()) < m.minInteger) whole.insert(whole.begin(), '0');
  if (m.grouping) {
    // Runs from the right so that earlier insertions don't shift the positions still to come:
    // 1234567 gets a point at 4, then at 1, giving "1.234.567".
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<std::size_t>(i), 1, '.');
  }
  std::string out = whole;
  if (m.decimals > 0) {
    std::string frac = std::to_string(scaled % pow10);
    while (static_cast<int>(frac.size()) < m.decimals) frac.insert(frac.begin(), '0');
    while (static_cast<int>(frac.size()) > m.minDecimals && frac.back() == '0') frac.pop_back();
    if (!frac.empty()) out += ',' + frac;
  }
  // A value that rounded to zero carries no minus: -0.004 with two decimals is "0,00".
  if (negative && scaled != 0) out.insert(out.begin(), '-');
  return out;
}

// One section of a display format: literal text, the digit mask, literal text.
struct Section {
  std::string before, mask, after;
};

bool maskChar(char c) { return c == '0' || c == '#' || c == '.' || c == ','; }

// The mask is the first unbroken run of mask characters; once it ends, later digits or points are
// literal text. An unclosed quote takes the rest of the section as literal.
Section parseSection(std::string_view text) {
  Section s;
  int part = 0;  // 0 before the mask, 1 in it, 2 after it
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const std::size_t end = text.find(c, i + 1);
      const std::string_view lit = text.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
      if (part == 1) part = 2;
      (part == 0 ? s.before : s.after) += lit;
      if (end == std::string_view::npos) break;
      i = end;
      continue;
    }
    if (maskChar(c) && part < 2) {
      part = 1;
      s.mask += c;
      continue;
    }
    if (part == 1) part = 2;
    (part == 0 ? s.before : s.after) += c;
  }
  return s;
}

// A ';' inside quotes does not split, and a quote of the other kind inside an open one is plain
// text. The loop goes one step past the end to emit the last section, so even an empty format
// yields one, which callers rely on when they take the first.
std::vector<Section> sections(std::string_view format) {
  std::vector<Section> out;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i <= format.size(); ++i) {
    if (i < format.size() && (format[i] == '"' || format[i] == '\'')) {
      quote = quote == format[i] ? 0 : (quote ? quote : format[i]);
      continue;
    }
    if (i == format.size() || (format[i] == ';' && !quote)) {
      out.push_back(parseSection(format.substr(start, i - start)));
      start = i + 1;
    }
  }
  return out;
}

template <class V>
std::string display(std::string_view format, V value, bool negative, bool zero) {
  const std::vector<Section> s = sections(format);
  if (s.size() == 1 && s[0].before.empty() && s[0].after.empty()) return formatMask(s[0].mask, value);
  auto filled = [](const Section& x) { return !x.mask.empty() || !x.before.empty() || !x.after.empty(); };
  const Section* use = &s[0];
  bool sign = negative;
  // An empty zero or negative section counts as absent, and the value falls back to the first
  // section with its own sign.
  if (zero && s.size() >= 3 && filled(s[2])) {
    use = &s[2];
  } else if (negative && s.size() >= 2 && filled(s[1])) {
    use = &s[1];
    sign = false;
  }
  std::string digits = use->mask.empty() ? std::string() : formatMask(use->mask, value);
  // The sign from formatMask is dropped here because it belongs before the literal text: -5 under
  // "R$ ,0.00" becomes "-R$ 5,00", not "R$ -5,00".
  if (!digits.empty() && digits[0] == '-') digits.erase(0, 1);
  std::string out = use->before + digits + use->after;
  // Needs a digit other than zero, so a negative value that rounds to zero, or a section without a
  // mask, gets no minus.
  if (sign && digits.find_first_not_of("0,.") != std::string::npos) out.insert(out.begin(), '-');
  return out;
}

}  // namespace

std::string formatDisplay(std::string_view format, core::Currency value) {
  return display(format, value, value.raw() < 0, value.raw() == 0);
}

std::string formatDisplay(std::string_view format, double value) {
  return display(format, value, value < 0, value == 0);
}

std::string formatPrefix(std::string_view format) {
  const std::string before = sections(format).front().before;
  return core::trimBlanks(before).empty() ? std::string() : before;
}

int maskDecimals(std::string_view mask) {
  for (char c : mask)
    if (!maskChar(c)) return parseMask(sections(mask).front().mask).decimals;
  return parseMask(mask).decimals;
}

std::string formatMask(std::string_view mask, core::Currency value) {
  Mask m = parseMask(mask);
  if (m.decimals > 12) throw std::invalid_argument("number mask with too many decimals");
  std::int64_t raw = value.raw();
  bool negative = raw < 0;
  // Negated as unsigned, since the lowest 64-bit value has no positive signed counterpart.
  unsigned long long a = negative ? 0ull - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
  unsigned long long scaled;
  if (m.decimals >= 4) {
    scaled = a;
    for (int i = 4; i < m.decimals; ++i) scaled *= 10;
  } else {
    unsigned long long div = 1;
    for (int i = m.decimals; i < 4; ++i) div *= 10;
    // The raw value holds four decimals, so fewer means dividing with the half rounded up on the
    // magnitude: 12.345 is raw 123450, and for two decimals 123450 / 100 leaves 50, which lifts
    // 1234 to 1235.
    scaled = a / div + ((a % div) * 2 >= div ? 1 : 0);
  }
  return render(m, negative, scaled);
}

std::string formatMask(std::string_view mask, double value) {
  Mask m = parseMask(mask);
  std::int64_t scaled = 0;
  // Through the 15-significant-digit text, so 2.675 rounds as it reads.
  if (!core::scaleDecimal(core::formatDouble(value), m.decimals, scaled))
    throw std::invalid_argument("number too large for its mask");
  bool negative = scaled < 0;
  unsigned long long a =
      negative ? 0ull - static_cast<unsigned long long>(scaled) : static_cast<unsigned long long>(scaled);
  return render(m, negative, a);
}

}  // namespace orvane::platform::widgets
