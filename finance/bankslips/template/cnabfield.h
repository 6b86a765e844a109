#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

// Field formatters of the CNAB records and the column readers of return files.
// A record is described by a table of fields (columns, kind, name) and filled
// with one value per field; widths and columns count characters (UTF-8 text).
namespace orvane::finance::bankslips {

enum class CnabKind : std::uint8_t {
  Num,         // digits (and the letters of an alphanumeric CNPJ), right-aligned, zero-filled; longer raises
  NumCut,      // as Num, but a longer value keeps its leftmost characters (only where a layout says so)
  Alpha,       // left-aligned, space-filled on the right, cut to its leftmost characters
  AlphaRight,  // right-aligned, space-filled on the left, cut to its leftmost characters
  Fixed,       // a literal exactly as wide as the field
  Blank,       // blanks (the value must be empty)
  Zero,        // zeros (the value must be empty)
};

struct CnabField {
  std::uint16_t from;  // first column, from 1
  std::uint16_t to;    // last column, included
  CnabKind kind;
  std::string_view name;
};

// The columns every CNAB 240 segment begins with: bank, batch, record type,
// sequence in the batch, segment letter, a blank and the movement code (1 to 17).
// The bank is a number zero-filled to its field (Num) unless a layout writes it
// as a literal (Fixed).
constexpr std::array<CnabField, 7> inicioSegmento240(CnabKind banco = CnabKind::Num) {
  return {{{1, 3, banco, "banco"},
           {4, 7, CnabKind::Fixed, "lote"},
           {8, 8, CnabKind::Fixed, "tipo de registro"},
           {9, 13, CnabKind::Num, "sequencial no lote"},
           {14, 14, CnabKind::Fixed, "segmento"},
           {15, 15, CnabKind::Blank, "branco"},
           {16, 17, CnabKind::Num, "movimento"}}};
}

// A CNAB 240 segment's table: the opening columns of inicioSegmento240 followed by
// the layout's own columns from column 18.
template <std::size_t N>
constexpr std::array<CnabField, N + 7> segmento240(CnabKind banco, const CnabField (&colunas)[N]) {
  std::array<CnabField, N + 7> tabela{};
  const std::array<CnabField, 7> inicio = inicioSegmento240(banco);
  for (std::size_t i = 0; i < 7; ++i) tabela[i] = inicio[i];
  for (std::size_t i = 0; i < N; ++i) tabela[7 + i] = colunas[i];
  return tabela;
}
template <std::size_t N>
constexpr std::array<CnabField, N + 7> segmento240(const CnabField (&colunas)[N]) {
  return segmento240(CnabKind::Num, colunas);
}

// Builds one record of `width` characters from its layout table and one value per
// field (empty for Blank and Zero). Control characters of text values become blanks.
// Throws CnabFieldError for a value that does not fit its field, std::logic_error for
// a table whose columns do not run contiguously from 1 to `width` or a value count
// that differs from the table.
std::string buildCnabRecord(std::size_t width, std::span<const CnabField> layout,
                            std::initializer_list<std::string_view> values);
// The same with the values in an array, for records whose forms share runs of fields.
std::string buildCnabRecord(std::size_t width, std::span<const CnabField> layout,
                            std::span<const std::string_view> values);

// --- values -------------------------------------------------------------------

// `v` (digits, or the upper-case letters of an alphanumeric CNPJ) zero-filled on the left to
// `width`; a longer value or any other character raises CnabFieldError naming `field`.
std::string zeroFill(std::string_view v, int width, std::string_view field);
// `v` zero-filled on the left to `width`, keeping its leftmost characters when longer
// (the cut some setters and bank layouts state for themselves).
std::string zeroFillCut(std::string_view v, int width);
// `v` space-filled on the right to `width` characters, keeping its leftmost characters.
std::string spaceFill(std::string_view v, int width);
// The first `count` characters of `v` (all of it when shorter).
std::string firstChars(std::string_view v, int count);
// `v` space-filled on the left to `width` characters, keeping its leftmost characters.
std::string spaceFillLeft(std::string_view v, int width);

std::string digitsOnly(std::string_view v);
// Letters and digits, letters upper-cased (ASCII), as registration numbers are written.
std::string lettersAndDigits(std::string_view v);
// Accented Latin letters become their plain letters; every other character outside
// the printable ASCII range (32-126), except CR, LF and backspace, becomes a blank.
// One character in, one character out.
std::string removeAccents(std::string_view v);
// `s` with its ASCII letters in upper case (other characters as they are), converted
// in place: the form for records built just before.
std::string toUpperAscii(std::string s);
// Control characters (below 32) become blanks; invalid UTF-8 is read as Windows-1252.
std::string cleanText(std::string_view v);
bool isAllDigits(std::string_view v);
// True for a non-empty text of digits all equal to zero.
bool isZeroNumber(std::string_view v);

// The amount in cents, rounded half to even.
std::int64_t toCents(core::Currency v);
// The same as decimal digits (with a sign when negative), for a numeric field.
std::string centsText(core::Currency v);
// `v` x 10^decimals rounded half to even.
std::int64_t scaleHalfEven(double v, int decimals);
// The amount rounded to 2 decimals by the ABNT NBR 5891 rule (halves to the even digit).
core::Currency roundAbnt2(core::Currency v);

// Dates with a picture of "dd", "mm", "yy", "yyyy" and literal characters; an empty
// date gives as many zeros as the picture has characters.
std::string formatDate(core::Date d, std::string_view picture);
// "hhmmss" (or any picture of "hh", "nn", "ss" and literals).
std::string formatTime(core::DateTime t, std::string_view picture);
// Whole days from `a` to `b` (positive when b is later).
std::int64_t daysBetween(core::Date a, core::Date b);
core::Date addDays(core::Date d, std::int64_t days);
// 0 Saturday, 1 Sunday, 2 Monday ... 6 Friday.
int weekdaySat0(core::Date d);
bool isBusinessDay(core::Date d);

// --- reading ------------------------------------------------------------------

// The number a field holds (blanks around it allowed), or `fallback` when it holds
// anything else or nothing.
std::int64_t toIntOr(std::string_view v, std::int64_t fallback);
// "ddmmyy" (years 00-69 are 20yy, 70-99 19yy) or "ddmmyyyy" digits; an empty date
// when the field is zero, not numeric or not a real date. Return readers take their
// dates through CnabLine::data, which refuses what this passes over.
core::Date parseDateDigits(std::string_view v);

// How the digits of a date field are ordered.
enum class OrdemData : std::uint8_t { DiaMesAno, AnoMesDia };

// One line of a return file, addressed by 1-based character columns. Lines of pure
// ASCII (nearly all) are addressed directly; others through a table of offsets.
//
// The typed readers (inteiro, valor, data, digitos) are how a return reader takes
// a field: a field that does not fit its picture raises CnabRetornoError naming the
// line, the columns and `campo`, so that the whole file is refused before anything
// of it is used. A field of blanks only is a field the bank left unfilled: it reads
// as no value (0, no date, empty text); blanks mixed with digits do not fit.
class CnabLine {
 public:
  CnabLine() = default;
  explicit CnabLine(std::string text, std::size_t numero = 0);
  // The line's number in its file (from 1; 0 for a line not read from a file).
  std::size_t numero() const { return numero_; }
  // A 9(n) field: digits only.
  std::int64_t inteiro(std::size_t from, std::size_t len, std::string_view campo) const;
  // A 9(n) field of cents as an amount.
  core::Currency valor(std::size_t from, std::size_t len, std::string_view campo) const;
  // A date of "ddmmyy" (years 00-69 are 20yy), "ddmmyyyy" or, with AnoMesDia,
  // "yyyymmdd" digits; all zeros give no date, any other value must be a real date.
  core::Date data(std::size_t from, std::size_t len, std::string_view campo,
                  OrdemData ordem = OrdemData::DiaMesAno) const;
  // A number kept as text (a nosso numero): digits, with blanks allowed around
  // them, returned without the blanks.
  std::string digitos(std::size_t from, std::size_t len, std::string_view campo) const;
  // Refuses the file at this line: `problema` about columns `from`..`to` (`campo`).
  [[noreturn]] void recusar(std::size_t from, std::size_t to, std::string_view campo,
                            const std::string& problema) const;
  const std::string& text() const { return text_; }
  std::size_t size() const { return chars_; }  // in characters
  bool empty() const { return text_.empty(); }
  // Characters `from` .. `from`+`len`-1 (1-based); shorter or empty past the end.
  std::string_view copy(std::size_t from, std::size_t len) const;
  // The character at `col` (1-based) as a byte when it is ASCII, else '\0'.
  char at(std::size_t col) const;
  // copy() with surrounding blanks removed.
  std::string_view field(std::size_t from, std::size_t len) const;

 private:
  // The field's text, refused when the line ends before the field does.
  std::string_view inteira(std::size_t from, std::size_t len, std::string_view campo) const;
  std::string text_;
  std::size_t chars_ = 0;
  std::size_t numero_ = 0;
  std::vector<std::uint32_t> offsets_;  // byte offset of each character; empty for ASCII lines
};

}  // namespace orvane::finance::bankslips
