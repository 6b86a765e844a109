#pragma once
#include <string>
#include <string_view>

#include "core/currency.h"

namespace orvane::platform::widgets {

// Display masks of numeric columns and editors, with the Brazilian separators:
// "0" a digit always written, "#" a digit written only when significant, a ","
// in the integer part turns thousands grouping (".") on, "." marks where the
// decimal comma goes. Values are rounded half away from zero to the mask's
// decimals. Throws std::invalid_argument for any other character in the mask.
std::string formatMask(std::string_view mask, core::Currency value);
std::string formatMask(std::string_view mask, double value);
// A display format: up to three sections separated by ';' (positive,
// negative, zero), each a mask as above with literal text before and after it
// ("R$ ,0.00;-R$ ,0.00"; text in quotes is literal too). A negative value
// shown by a negative section drops its own sign; with one section it is
// written before the whole text. A plain mask formats as formatMask does.
std::string formatDisplay(std::string_view format, core::Currency value);
std::string formatDisplay(std::string_view format, double value);
// The literal text a display format writes before the digits of a positive
// value ("R$ " of "R$ ,0.00;-R$ ,0.00"); empty when it is only blanks.
std::string formatPrefix(std::string_view format);
// The number of decimals a mask (or a display format's first section) shows.
int maskDecimals(std::string_view mask);

inline constexpr std::string_view kMoneyMask = "###,###,##0.00";
inline constexpr std::string_view kQuantityMask = "###,###,##0.000";

}  // namespace orvane::platform::widgets
