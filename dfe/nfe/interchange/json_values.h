#pragma once
// The value forms of the NF-e JSON interchange that the writer renders itself.
#include <string>
#include <string_view>

#include "core/datetime.h"

namespace orvane::dfe::nfe::interchange::json {

// At most 15 significant digits, a full stop, no trailing zeros; plain from 0.00001 up
// to 15 integer digits, else the "E" form (1E-6, 1.5E15). A value that is not finite
// is written 0.
std::string number(double v);
// A JSON string literal: quotation mark, reverse solidus, the named control escapes
// and "\u00xx" for the other characters below U+0020; everything else as it is.
std::string quoted(std::string_view s);
// "yyyy-MM-dd" and the 24-character "yyyy-MM-ddThh:nn:ss.zzzZ"; "" for no date.
std::string date(core::DateTime d);
std::string dateTime(core::DateTime d);
// The reader's forms: "" is no date; the date-time by character positions, the
// milliseconds only from the digits after a "." at position 20. Raise for a date
// that is not one.
core::DateTime readDate(std::string_view s);
core::DateTime readDateTime(std::string_view s);

}  // namespace orvane::dfe::nfe::interchange::json
