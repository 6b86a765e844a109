#pragma once
#include <string>
#include <string_view>

namespace orvane::app {

// Rich text (RTF; a text without the RTF header is read as plain text) as simple
// HTML: for every character the bold, underline, italic, font, centre and
// right-alignment tags that differ from the previous character's, "<br>" before a
// paragraph end, then the character itself with <, >, & and " escaped. Fonts are
// written <font face="name" size=N color="#RRGGBB"> with N from the point size
// (up to 9: 1, 10-11: 2, 12-13: 3, 14-17: 4, 18-21: 5, 22-31: 6, 32 or more: 7).
// Characters without a font of their own take Tahoma, 8 points, black.
class TConverterHTML {
 public:
  TConverterHTML() = delete;
  static std::string Converter(std::string_view value);
};

}  // namespace orvane::app
