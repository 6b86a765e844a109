#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"

// Helpers shared by the utility units; not part of their interface.
namespace orvane::app::detail {

// Character-based views of UTF-8 text (a character is a lead byte with its
// continuation bytes; stray continuation bytes stay with the character before).
std::size_t byteOffsetOfChar(std::string_view s, std::size_t n);  // s.size() past the end
std::string_view leftChars(std::string_view s, std::size_t n);
// Characters pos..pos+count-1 (1-based); out-of-range parts give a shorter or empty text.
std::string_view copyChars(std::string_view s, std::size_t pos, std::size_t count);
std::string_view copyChars(std::string_view s, std::size_t pos);  // to the end
std::string_view firstChar(std::string_view s);
// 1-based character position of the character that starts at byte `offset`.
std::size_t charPosOfByte(std::string_view s, std::size_t offset);
// `fill` (its first character) added at the left or right until `width` characters.
std::string padChars(std::string_view s, int width, std::string_view fill, bool atLeft);

// Lines separated by CR, LF or CR LF; a final line break adds no empty line.
std::vector<std::string> splitLines(std::string_view s);
// Every line followed by CR LF.
std::string lineListText(const std::vector<std::string>& lines);

// A decimal number: digits (at least scale + 1 of them) with `scale` of them decimals.
struct Decimal {
  bool negative = false;
  std::string digits = "0";
  int scale = 0;
  bool isZero() const;
  std::string integerDigits() const;   // without leading zeros; empty for zero
  std::string fractionDigits() const;  // exactly `scale` digits
};
Decimal decimalOf(core::Currency v);
// Fifteen significant digits, the precision of every double-to-text conversion here.
Decimal decimalOf(double v);
Decimal roundHalfAwayFromZero(Decimal d, int decimals);
Decimal truncateDecimals(Decimal d, int decimals);

}  // namespace orvane::app::detail
