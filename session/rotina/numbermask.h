#pragma once
#include <string>
#include <string_view>

#include "core/currency.h"

namespace orvane::app {

// Number masks with the Brazilian separators: "0" a digit always written, "#" a
// digit written only when significant, a "," in the integer part turns thousands
// grouping (".") on, "." marks where the decimal comma goes. The value is rounded
// half away from zero to the mask's decimals; a mask sets a minimum number of
// digits, never a maximum. A floating value is read with 15 significant digits.
// Throws std::invalid_argument for a mask with any other character.
std::string formatNumber(std::string_view mask, core::Currency value);
std::string formatNumber(std::string_view mask, double value);

inline constexpr char kDecimalSeparator = ',';
inline constexpr char kThousandsSeparator = '.';

}  // namespace orvane::app
