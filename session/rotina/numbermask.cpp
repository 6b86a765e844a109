#include "session/rotina/numbermask.h"

#include <cmath>
#include <stdexcept>

#include "session/rotina/detail.h"

namespace orvane::app {
namespace {

struct MaskSpec {
  int minInteger = 0;   // digits always written in the integer part
  bool grouping = false;
  int decimals = 0;     // rounding places
  int minDecimals = 0;  // decimals always written
};

MaskSpec parseMask(std::string_view mask) {
  MaskSpec m;
  bool inDecimals = false;
  int placeholders = 0;
  int firstZero = -1;
  for (char c : mask) {
    if (c == '.' && !inDecimals) {
      inDecimals = true;
    } else if (c == ',' && !inDecimals) {
      m.grouping = true;
    } else if (c == '0' || c == '#') {
      if (inDecimals) {
        ++m.decimals;
        if (c == '0') m.minDecimals = m.decimals;
      } else {
        if (c == '0' && firstZero < 0) firstZero = placeholders;
        ++placeholders;
      }
    } else {
      throw std::invalid_argument("Máscara numérica inválida: " + std::string(mask));
    }
  }
  m.minInteger = firstZero < 0 ? 0 : placeholders - firstZero;
  return m;
}

std::string render(const MaskSpec& m, detail::Decimal d) {
  d = detail::roundHalfAwayFromZero(std::move(d), m.decimals);
  std::string whole = d.integerDigits();
  if (static_cast<int>(whole.size()) < m.minInteger)
    whole.insert(0, static_cast<std::size_t>(m.minInteger) - whole.size(), '0');
  std::string frac = d.fractionDigits();
  while (static_cast<int>(frac.size()) > m.minDecimals && frac.back() == '0') frac.pop_back();

  std::string out;
  if (d.negative && !d.isZero()) out += '-';
  if (m.grouping) {
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (i > 0 && (whole.size() - i) % 3 == 0) out += kThousandsSeparator;
      out += whole[i];
    }
  } else {
    out += whole;
  }
  if (!frac.empty()) {
    out += kDecimalSeparator;
    out += frac;
  }
  return out;
}

}  // namespace

std::string formatNumber(std::string_view mask, core::Currency value) {
  return render(parseMask(mask), detail::decimalOf(value));
}

std::string formatNumber(std::string_view mask, double value) {
  MaskSpec m = parseMask(mask);
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  return render(m, detail::decimalOf(value));
}

}  // namespace orvane::app
