/*
 * Does money arithmetic on a 64-bit count of ten-thousandths. Text and doubles are scaled to that
 * count on the way in, and toString turns it back into text. The operators use checked integer
 * operations, so a result that does not fit throws instead of wrapping.
 */
#include "core/currency.h"

#include "core/text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace orvane::core {
namespace {

[[noreturn]] void overflow() { throw std::overflow_error("Valor monetário fora do intervalo."); }

std::int64_t roundToRaw(long double scaled) {
  // floor(x + 0.5) alone would send -2.5 to -2; working on the magnitude gives -3, away from zero.
  long double r = scaled < 0 ? -std::floor(-scaled + 0.5L) : std::floor(scaled + 0.5L);
  // Written as a negated range test so that a NaN, which fails both comparisons, is refused before
  // the cast.
  if (!(r >= -9223372036854775807.0L && r <= 9223372036854775807.0L)) overflow();
  return static_cast<std::int64_t>(r);
}

}  // namespace

Currency Currency::fromUnits(std::int64_t units) {
  std::int64_t raw;
  if (__builtin_mul_overflow(units, kScale, &raw)) overflow();
  return fromRaw(raw);
}

Currency Currency::fromDouble(double value) {
  if (!std::isfinite(value)) overflow();
  // Through the 15-digit decimal text of the double, so that 2.675 (stored as
  // 2.67499999...) keeps the value a person typed before it is rounded.
  std::int64_t raw;
  if (!scaleDecimal(formatDouble(value), 4, raw)) overflow();
  return fromRaw(raw);
}

Currency Currency::parse(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool neg = false;
  // The sign is only remembered here and applied at the end, so digits and rounding work on the
  // magnitude.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
  std::int64_t whole = 0;
  int digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    if (__builtin_mul_overflow(whole, 10, &whole) || __builtin_add_overflow(whole, text[i] - '0', &whole))
      overflow();
  }
  std::int64_t frac = 0;
  int fracDigits = 0;
  bool roundUp = false;
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
      if (fracDigits < 4) {
        frac = frac * 10 + (text[i] - '0');
        ++fracDigits;
      } else if (fracDigits == 4) {
        // The fifth decimal alone decides the rounding; later digits are read but change nothing.
        roundUp = text[i] >= '5';
        ++fracDigits;
      }
    }
  }
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // Rejects text with no digit at all, such as "-" or ",", and anything left after the number,
  // such as a second separator.
  if (digits == 0 || i != text.size())
    throw std::invalid_argument("Valor monetário inválido: " + std::string(text));
  // Fills up to four decimals: "1234,5" has frac 5, which becomes 5000. A round-up may carry into
  // the units: 0.99995 gives 9999 + 1, which is raw 10000, or 1.
  for (int k = std::min(fracDigits, 4); k < 4; ++k) frac *= 10;
  std::int64_t raw;
  if (__builtin_mul_overflow(whole, kScale, &raw) || __builtin_add_overflow(raw, frac + (roundUp ? 1 : 0), &raw))
    overflow();
  return fromRaw(neg ? -raw : raw);
}

std::string Currency::toString() const {
  // The minimum has no positive counterpart in 64 bits, so it cannot go through the negation
  // below.
  if (raw_ == std::numeric_limits<std::int64_t>::min()) return "-922337203685477.5808";
  std::int64_t a = raw_ < 0 ? -raw_ : raw_;
  std::string s = std::to_string(a / kScale);
  std::int64_t frac = a % kScale;
  if (frac != 0) {
    char f[8];
    // The padding keeps leading zeros: raw 1 prints "0001" and gives 0.0001, while 5000 is trimmed
    // to "5".
    std::snprintf(f, sizeof f, "%04lld", static_cast<long long>(frac));
    std::string fs(f);
    while (!fs.empty() && fs.back() == '0') fs.pop_back();
    s += '.';
    s += fs;
  }
  return raw_ < 0 ? "-" + s : s;
}

Currency Currency::operator-() const {
  if (raw_ == std::numeric_limits<std::int64_t>::min()) overflow();
  return fromRaw(-raw_);
}

Currency Currency::operator+(Currency other) const {
  std::int64_t r;
  if (__builtin_add_overflow(raw_, other.raw_, &r)) overflow();
  return fromRaw(r);
}

Currency Currency::operator-(Currency other) const {
  std::int64_t r;
  if (__builtin_sub_overflow(raw_, other.raw_, &r)) overflow();
  return fromRaw(r);
}

Currency Currency::operator*(std::int64_t factor) const {
  std::int64_t r;
  if (__builtin_mul_overflow(raw_, factor, &r)) overflow();
  return fromRaw(r);
}

Currency Currency::times(double factor) const {
  if (!std::isfinite(factor)) overflow();
  // The raw count is multiplied directly, so the product is already in ten-thousandths and is
  // rounded once.
  return fromRaw(roundToRaw(static_cast<long double>(raw_) * factor));
}

}  // namespace orvane::core
