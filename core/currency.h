#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::core {

// Fixed-point money: a count of ten-thousandths, stored exactly as NUMERIC(18,4).
// There is no implicit conversion from double; every lossy conversion rounds half
// away from zero to four decimals, and overflow raises std::overflow_error.
class Currency {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Currency() = default;
  static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.raw_ = raw; return c; }
  static Currency fromUnits(std::int64_t units);
  static Currency fromDouble(double value);
  // Parses "1234.5", "-0.0001", "1234,50" (either decimal separator, no grouping);
  // more than four decimals are rounded half away from zero. Throws std::invalid_argument.
  static Currency parse(std::string_view text);

  constexpr std::int64_t raw() const { return raw_; }
  double toDouble() const { return static_cast<double>(raw_) / kScale; }
  constexpr bool isZero() const { return raw_ == 0; }

  // Shortest text with '.' as decimal separator: 1234.5, 0, -0.0001.
  std::string toString() const;

  Currency operator-() const;
  Currency operator+(Currency other) const;
  Currency operator-(Currency other) const;
  Currency& operator+=(Currency other) { return *this = *this + other; }
  Currency& operator-=(Currency other) { return *this = *this - other; }
  Currency operator*(std::int64_t factor) const;
  // Product with a quantity or rate, rounded to four decimals.
  Currency times(double factor) const;

  constexpr auto operator<=>(const Currency&) const = default;

 private:
  std::int64_t raw_ = 0;
};

}  // namespace orvane::core
