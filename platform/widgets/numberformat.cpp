#include "platform/widgets/numberformat.h"

#include <stdexcept>

#include "core/text.h"

namespace orvane::platform::widgets {
namespace {

struct Mask {
  int decimals = 0;
  int minInteger = 0;
  bool grouping = false;
};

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
      if (inDecimals) ++m.decimals;
      else if (c == '0') ++m.minInteger;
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
  if (whole == "0" && m.minInteger == 0) whole.clear();
  while (static_cast<int>(whole.size()) < m.minInteger) whole.insert(whole.begin(), '0');
  if (m.grouping) {
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<std::size_t>(i), 1, '.');
  }
  std::string out = whole;
  if (m.decimals > 0) {
    std::string frac = std::to_string(scaled % pow10);
    while (static_cast<int>(frac.size()) < m.decimals) frac.insert(frac.begin(), '0');
    out += ',' + frac;
  }
  if (negative && scaled != 0) out.insert(out.begin(), '-');
  return out;
}

}  // namespace

int maskDecimals(std::string_view mask) { return parseMask(mask).decimals; }

std::string formatMask(std::string_view mask, core::Currency value) {
  Mask m = parseMask(mask);
  if (m.decimals > 12) throw std::invalid_argument("number mask with too many decimals");
  std::int64_t raw = value.raw();
  bool negative = raw < 0;
  unsigned long long a = negative ? 0ull - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
  unsigned long long scaled;
  if (m.decimals >= 4) {
    scaled = a;
    for (int i = 4; i < m.decimals; ++i) scaled *= 10;
  } else {
    unsigned long long div = 1;
    for (int i = m.decimals; i < 4; ++i) div *= 10;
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
