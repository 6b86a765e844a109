#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/value.h"

// Text helpers every layer needs. Strings are UTF-8; widths count characters.
// Nothing here goes through the C or C++ locale.
namespace orvane::core {

std::size_t utf8Length(std::string_view s);
bool isValidUtf8(std::string_view s);
// Windows-1252 bytes to UTF-8, and UTF-8 to Windows-1252 ('?' for what it cannot hold).
std::string cp1252ToUtf8(std::string_view s);
std::string utf8ToCp1252(std::string_view s);
// Valid UTF-8 stays; anything else is read as Windows-1252 (older files).
std::string decodeLegacyText(std::string_view s);
void appendUtf8(std::string& out, char32_t codePoint);
// UTF-16 bytes (without their byte-order mark) to UTF-8; unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian);

// Removes leading and trailing characters below code 33 (blanks, tabs, line breaks).
std::string trimControl(std::string_view s);
std::string trimRight(std::string_view s);
std::string trimBlanks(std::string_view s);
std::string removeAll(std::string_view s, char c);

std::string upperAscii(std::string_view s);
std::string lowerAscii(std::string_view s);
// Upper and lower case of ASCII letters and of the accented Latin-1 letters.
std::string upperLatin(std::string_view s);
std::string foldCase(std::string_view s);
// foldCase into a buffer the caller keeps (no allocation once it is large enough).
void foldCaseInto(std::string_view s, std::string& out);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool startsWith(std::string_view s, std::string_view prefix);
bool startsWithIgnoreCase(std::string_view s, std::string_view prefix);

// A value of outside input as an error message shows it: cut short (at a
// character's start, with "…") past 60 bytes, so that a huge value read from a
// file never makes a huge message.
std::string shownValue(std::string_view s);

std::vector<std::string> split(std::string_view s, char sep);
std::string join(const std::vector<std::string>& parts, std::string_view sep);
std::string replaceAll(std::string s, std::string_view from, std::string_view to);

// SQL text: the one quoting helper ('O''Brien') and the one identifier check.
std::string quoteSql(std::string_view s);
bool isSqlIdentifier(std::string_view s);
// Throws std::invalid_argument unless isSqlIdentifier.
const std::string& checkSqlIdentifier(const std::string& s);

// Numbers: shortest text with at most 15 significant digits and the given separator.
std::string formatDouble(double v, char decimalSeparator = '.');
std::string formatInt(std::int64_t v);
// Whole text must be a number; throws std::invalid_argument otherwise.
std::int64_t parseInt64(std::string_view s);
// Accepts '.' or ','; a number that is not finite ("nan", "inf") is no number.
double parseDouble(std::string_view s);
// A decimal number text ("2.675", "-1,5", "1.25E+3") as an integer scaled by
// 10^scale, rounded half away from zero on its decimal digits; false when the
// text is not a number or the result does not fit 64 bits.
bool scaleDecimal(std::string_view text, int scale, std::int64_t& out);

// Dates for SQL literals and display (Brazilian order for display).
std::string sqlDate(const Date& d);              // mm/dd/yyyy
std::string sqlTimestamp(const DateTime& dt);    // mm/dd/yyyy hh:mm:ss
std::string displayDate(const Date& d);          // dd/mm/yyyy
std::string displayTime(const Time& t);          // hh:mm:ss
std::string displayDateTime(const DateTime& dt); // dd/mm/yyyy hh:mm:ss, time left out at midnight
// The display text of a value: ',' decimals without grouping, dd/mm/yyyy dates,
// date-times without the time at midnight, "S"/"N" for booleans, "" for NULL.
std::string displayText(const Value& v);

// Reads "dd/mm/yyyy" (also "dd/mm/yy" and ISO "yyyy-mm-dd"), "hh:mm[:ss[.zzz]]" and a date
// followed by a time; false for anything else or an impossible date.
bool parseDateText(std::string_view s, Date& out);
bool parseTimeText(std::string_view s, Time& out);
bool parseDateTimeText(std::string_view s, DateTime& out);

}  // namespace orvane::core
