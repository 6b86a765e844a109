/*
 * Turns amounts, dates, flags and free text into the forms that SQL statements, fixed-width lines
 * and screens need, and cuts, filters, splits and searches text. The methods are static and share
 * only the constant masks and small helpers below, so no call depends on an earlier one. Amounts
 * go through formatNumber with a mask, lose or swap separators where needed, and are then padded
 * to a width. Widths and positions count UTF-8 characters, not bytes, so an accented letter takes
 * one place. SQL helpers return a complete literal or the bare word null, ready to be joined into
 * a statement.
 */
#include "session/rotina/strings.h"

#include <algorithm>
#include <cmath>

#include "session/rotina/detail.h"
#include "session/rotina/numbermask.h"
#include "core/text.h"

namespace orvane::app {
namespace {

using detail::copyChars;
using detail::firstChar;
using detail::leftChars;
using detail::padChars;

// In a mask "," marks grouping and "." the decimals; the output carries kThousandsSeparator and
// kDecimalSeparator instead. kMaskFile has no grouping, so its callers have only the decimal
// separator to deal with.
constexpr std::string_view kMaskMoney = "###,###,##0.00";
constexpr std::string_view kMaskQuantity = "###,###,##0.000";
constexpr std::string_view kMaskFile = "########0.00";
constexpr std::string_view kMaskWhole = "###,###,##0";

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// An alignment of "E" or "e" puts the filling on the left of the value; other texts, the empty one
// included, put it on the right.
bool fillsLeft(std::string_view alin) { return core::upperAscii(alin) == "E"; }

// Zeros at the left up to `width`, after the sign of a negative number.
std::string zeroFillNumber(std::string_view s, int width) {
  // The sign takes one place of the width, hence width - 1: "-150" at width 6 gives "-00150".
  // Padding the whole text would put the zeros in front of the sign.
  if (!s.empty() && s[0] == '-') return "-" + padChars(s.substr(1), width - 1, "0", true);
  return padChars(s, width, "0", true);
}

std::string keepDigits(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

std::string dropDigits(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c < '0' || c > '9') out += c;
  return out;
}

std::string stripLeading(std::string_view s, std::string_view ch) {
  // An empty prefix matches at every step without shortening the text, so the loop below would not
  // end.
  if (ch.empty()) return std::string(s);
  while (s.substr(0, ch.size()) == ch) s.remove_prefix(ch.size());
  return std::string(s);
}

bool isAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Name case of one word: first character upper, the rest lower (ASCII and Latin-1 letters).
std::string capitalise(std::string_view w) {
  // Takes a whole UTF-8 character, so a two-byte accented initial is raised as one letter instead
  // of being split.
  std::string_view first = firstChar(w);
  return core::upperLatin(first) + core::foldCase(w.substr(first.size()));
}

// Accented Latin-1 letters (second byte after 0xC3) to their plain letter; 0 when not mapped.
char plainLetter(unsigned char b) {
  // Small letters stand 0x20 above their capitals, so the second half of the tests repeats the
  // first. Bytes in the gaps return 0 and the caller keeps such characters unchanged.
  if (b >= 0x80 && b <= 0x84) return 'A';
  if (b == 0x87) return 'C';
  if (b >= 0x88 && b <= 0x8B) return 'E';
  if (b >= 0x8C && b <= 0x8F) return 'I';
  if (b >= 0x92 && b <= 0x96) return 'O';
  if (b >= 0x99 && b <= 0x9C) return 'U';
  if (b >= 0xA0 && b <= 0xA4) return 'a';
  if (b == 0xA7) return 'c';
  if (b >= 0xA8 && b <= 0xAB) return 'e';
  if (b >= 0xAC && b <= 0xAF) return 'i';
  if (b >= 0xB2 && b <= 0xB6) return 'o';
  if (b >= 0xB9 && b <= 0xBC) return 'u';
  return 0;
}

// Keeps empty pieces and returns at least one: "a||b" on "|" gives "a", "" and "b", and an empty
// text gives one empty piece. `sep` must not be empty, since the search would then find it at
// `start` forever.
std::vector<std::string> splitOn(std::string_view s, std::string_view sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t p = s.find(sep, start);
    if (p == std::string_view::npos) {
      parts.emplace_back(s.substr(start));
      return parts;
    }
    parts.emplace_back(s.substr(start, p - start));
    start = p + sep.size();
  }
}

}  // namespace

// ---- SQL literal texts -------------------------------------------------------

std::string TXStr::get_aspas(std::string_view texto) {
  // Keeps the escaping that quoteSql applies inside the text and drops just its outer quotes, for
  // callers that write the quotes themselves. This relies on one quote byte at each end, even for
  // an empty text.
  std::string q = core::quoteSql(texto);
  return q.substr(1, q.size() - 2);
}

// Only the exact word "string" brings quotes; with another `tipo` the text enters the statement as
// it stands.
std::string TXStr::getnull(std::string_view texto, std::string_view tipo) {
  if (texto.empty()) return "null";
  return tipo == "string" ? core::quoteSql(texto) : std::string(texto);
}

std::string TXStr::GetNullString(std::string_view texto) { return texto.empty() ? "null" : core::quoteSql(texto); }

// An empty text goes through quoteSql like the others, unlike in GetNullString, where it becomes
// null.
std::string TXStr::getNullBlob(std::string_view texto) { return core::quoteSql(texto); }

// Zero stands for "no value" here, so a column that must hold a real 0 cannot be written through
// this method.
std::string TXStr::getNullInteger(std::int64_t inteiro) { return inteiro == 0 ? "null" : core::formatInt(inteiro); }

std::string TXStr::getNullDouble(double dobro) {
  if (dobro == 0 || !std::isfinite(dobro)) return "null";
  return core::formatDouble(dobro, '.');
}

std::string TXStr::getcurrencys(core::Currency vl) { return vl.toString(); }

std::string TXStr::getnullcurrencys(core::Currency vl) { return vl.isZero() ? "null" : vl.toString(); }

// Unlike getNullDouble, a zero is written as a number; only NaN and the infinities, which have no
// plain numeric form, become null.
std::string TXStr::getfloats(double qt) {
  if (!std::isfinite(qt)) return "null";
  return core::formatDouble(qt, '.');
}

std::string TXStr::getbooleans(bool bo) { return bo ? "'S'" : "'N'"; }

// The time of day is dropped; GetNullts is the variant that keeps it.
std::string TXStr::GetNullDate(core::DateTime dt) {
  return dt.isEmpty() ? "null" : quoted(core::sqlDate(core::Date(dt)));
}

std::string TXStr::GetNullts(core::DateTime ts) { return ts.isEmpty() ? "null" : GettsBanco(ts); }

// Midnight cannot be told from a missing time, since both are 0 ms of the day, so 00:00:00 is
// written as null.
std::string TXStr::GetNullTime(core::Time hr) { return hr.msOfDay() == 0 ? "null" : GethrBanco(hr); }

std::string TXStr::GethrBanco(core::Time hr) { return quoted(core::displayTime(hr)); }

std::string TXStr::GettsBanco(core::DateTime dt) { return quoted(core::sqlTimestamp(dt)); }

std::string TXStr::BooleanToStr(bool bo) { return bo ? "S" : "N"; }

// Reverses BooleanToStr. The comparison is exact: "s", "'S'" and an empty text all give false.
bool TXStr::StrToBoolean(std::string_view valor) { return valor == "S"; }

// ---- Amounts and numbers -----------------------------------------------------

std::string TXStr::getmoeda(core::Currency vl) { return formatNumber(kMaskMoney, vl); }

std::string TXStr::FormatarMoeda(core::Currency valor, int tam, std::string_view alin) {
  return padChars(formatNumber(kMaskMoney, valor), tam, " ", fillsLeft(alin));
}

// The "R$ " prefix counts towards `tam`: 5 gives "R$ 5,00", seven characters before any filling.
std::string TXStr::FormatarMoedaRs(core::Currency valor, int tam, std::string_view alin) {
  return padChars("R$ " + formatNumber(kMaskMoney, valor), tam, " ", fillsLeft(alin));
}

// Uses "." for the decimals and no grouping. A `tam` of zero or less means no filling at all.
std::string TXStr::FormatarMoedaA(core::Currency valor, int tam, std::string_view alin) {
  std::string s = formatNumber(kMaskFile, valor);
  std::replace(s.begin(), s.end(), kDecimalSeparator, '.');
  return tam > 0 ? padChars(s, tam, " ", fillsLeft(alin)) : s;
}

// The decimal separator goes but both decimals stay, so the field reads as cents: 1234.56 at width
// 10 gives "0000123456".
std::string TXStr::FormatarMoedaSPonto_(core::Currency valor, int tam) {
  return zeroFillNumber(core::removeAll(formatNumber(kMaskFile, valor), kDecimalSeparator), tam);
}

// keepDigits drops the minus sign along with the separator, so -1.50 and 1.50 both give "000150"
// at width 6. The result is also cut to `tamanho`, keeping the leading digits.
std::string TXStr::FormatarMoeda2(core::Currency valor, int tamanho) {
  return FormatarTextoEsquerda(keepDigits(formatNumber(kMaskFile, valor)), tamanho, "0");
}

std::string TXStr::Formatarinteiro(core::Currency valor, int tam) {
  return padChars(formatNumber(kMaskWhole, valor), tam, " ", true);
}

std::string TXStr::FormatarDecimal(core::Currency valor, int tam, std::string_view alin) {
  return padChars(formatNumber(kMaskQuantity, valor), tam, " ", fillsLeft(alin));
}

std::string TXStr::FormatarDecimal2(core::Currency valor, int tam, std::string_view alin, std::string_view) {
  return padChars(formatNumber(kMaskMoney, valor), tam, " ", fillsLeft(alin));
}

// Three decimals are implied by position: 1234.5 becomes "1.234,500", then "1234500", and at width
// 10 "0001234500".
std::string TXStr::FormatarDecimal3(double valor, int Tamanho) {
  std::string s = formatNumber(kMaskQuantity, valor);
  s = core::removeAll(core::removeAll(s, kThousandsSeparator), kDecimalSeparator);
  return zeroFillNumber(s, Tamanho);
}

std::string TXStr::FormatarDecimal3sponto(core::Currency valor, int tam, std::string_view alin,
                                          std::string_view caracter) {
  std::string s = formatNumber(kMaskQuantity, valor);
  std::size_t p = s.find(',');
  // Only the decimal comma goes; the grouping points stay, so 1234.5 gives "1.234500" before
  // filling.
  if (p != std::string::npos) s.erase(p, 1);
  return padChars(s, tam, caracter, fillsLeft(alin));
}

// Shortens the decimals in two steps: 12.50 goes from "12,50" to "12,5", and 12.00 from "12,00" to
// "12,0" and then "12". Zero arrives at "0,0" and gives "0", or an empty text when `vldefault` is
// exactly "00".
std::string TXStr::set_zero(core::Currency vl, std::string_view vldefault) {
  std::string s = formatNumber(kMaskFile, vl);
  if (s.size() >= 3 && s.back() == '0' && s[s.size() - 3] == kDecimalSeparator) s.pop_back();
  if (s == "0,0") return vldefault == "00" ? "" : "0";
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, ",0") == 0) s.resize(s.size() - 2);
  return s;
}

std::string TXStr::FormatarDataAbreviada(core::DateTime Data, int tam, std::string_view alin,
                                         std::string_view caracter) {
  core::Date d(Data);
  // An empty date becomes a single fill character, so padding then produces a field made only of
  // that character.
  std::string s = d.isEmpty() ? std::string(firstChar(caracter)) : core::displayDate(d);
  return padChars(s, tam, caracter, fillsLeft(alin));
}

// ---- Filling, cutting and alignment ------------------------------------------

std::string TXStr::FormatarTextoEsquerda(std::string_view texto, int tam, std::string_view caracter) {
  // A negative width must become 0 before the cast, or it would turn into a huge count and cut
  // nothing. Cutting keeps the start of the text, even though the filling goes on the left.
  return padChars(leftChars(texto, static_cast<std::size_t>(std::max(tam, 0))), tam, caracter, true);
}

std::string TXStr::FormatarTextoDireita(std::string_view texto, int tam, std::string_view caracter) {
  return padChars(leftChars(texto, static_cast<std::size_t>(std::max(tam, 0))), tam, caracter, false);
}

std::string TXStr::FormatarTextoCentralizado(std::string_view texto, int tam, std::string_view caracter) {
  return CentralizarString(leftChars(texto, static_cast<std::size_t>(std::max(tam, 0))), tam, caracter);
}

// An odd remainder puts the extra character on the right: "abc" at width 6 with "*" gives
// "*abc**". A longer text is returned whole; FormatarTextoCentralizado cuts it beforehand.
std::string TXStr::CentralizarString(std::string_view texto, int Tamanho, std::string_view caracter) {
  // Signed arithmetic lets a text longer than the field give a negative difference instead of
  // wrapping round.
  long long d = static_cast<long long>(Tamanho) - static_cast<long long>(core::utf8Length(texto));
  std::string_view ch = firstChar(caracter);
  if (d <= 0 || ch.empty()) return std::string(texto);
  std::string out;
  for (long long k = 0; k < d / 2; ++k) out += ch;
  out += texto;
  for (long long k = 0; k < d - d / 2; ++k) out += ch;
  return out;
}

// The letter names the side where the text sits, so "E" fills on the right, the reverse of what
// fillsLeft does with the same letter. A direction other than E, D or C gives an empty text, not
// the original one.
std::string TXStr::FormatarTexto(std::string_view texto, std::string_view direcao, int tam,
                                 std::string_view caracter) {
  std::string dir = core::upperAscii(direcao);
  if (dir == "E") return FormatarTextoDireita(texto, tam, caracter);
  if (dir == "D") return FormatarTextoEsquerda(texto, tam, caracter);
  if (dir == "C") return FormatarTextoCentralizado(texto, tam, caracter);
  return {};
}

std::string TXStr::LeftVazio(std::string_view value, int atamanho) { return FormatarTextoEsquerda(value, atamanho, " "); }
std::string TXStr::RightVazio(std::string_view value, int atamanho) { return FormatarTextoDireita(value, atamanho, " "); }
std::string TXStr::LeftZerado(std::string_view value, int atamanho) { return FormatarTextoEsquerda(value, atamanho, "0"); }
std::string TXStr::RightZerado(std::string_view value, int atamanho) { return FormatarTextoDireita(value, atamanho, "0"); }

// The test keeps a negative count from becoming an enormous size in the cast.
std::string TXStr::espaco(int valor) { return valor > 0 ? std::string(static_cast<std::size_t>(valor), ' ') : ""; }
std::string TXStr::fSpace(int Count) { return espaco(Count); }

// Builds one run of fixed-width segments with no line breaks, so a reader must cut it by the same
// widths. A first line of 130 characters gives segments of 59, 59 and 12, the last padded to 59.
std::string TXStr::MontarLinha(std::string_view linha) {
  std::string out;
  int segments = 0;
  for (const std::string& line : detail::splitLines(linha)) {
    // The width is chosen once per input line: the first eight segments take 59 characters and
    // later ones 125, but a long line begun before the eighth is full keeps 59 to its end.
    const std::size_t width = segments < 8 ? 59 : 125;
    std::string_view rest = line;
    // Strictly greater, so a line of exactly `width` characters is one segment with no blank one
    // after it.
    while (core::utf8Length(rest) > width) {
      std::string_view seg = leftChars(rest, width);
      out += seg;
      rest.remove_prefix(seg.size());
      ++segments;
    }
    out += padChars(rest, static_cast<int>(width), " ", false);
    ++segments;
  }
  return out;
}

// ---- Removing and filtering ----------------------------------------------------

std::string TXStr::removechar(std::string_view texto) { return keepDigits(texto); }
std::string TXStr::removernumeros(std::string_view texto) { return dropDigits(texto); }

// Only the first character of `simbolo` counts; passing "./" removes the points and leaves the
// slashes.
std::string TXStr::RemoverChar(std::string_view texto, std::string_view simbolo) {
  return core::replaceAll(std::string(texto), firstChar(simbolo), "");
}

std::string TXStr::RemoveCharInicio(std::string_view sTexto, std::string_view sub) {
  return stripLeading(sTexto, firstChar(sub));
}

std::string TXStr::RemoverEspacosVazios(std::string_view Texto) { return core::removeAll(Texto, ' '); }
std::string TXStr::RemoverEspacosVaziosInicio(std::string_view sTexto) { return stripLeading(sTexto, " "); }

std::string TXStr::RetiraAcentos(std::string_view txt, bool boaspas) {
  std::string out;
  out.reserve(txt.size());
  for (std::size_t i = 0; i < txt.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(txt[i]);
    if (c == 0xC3 && i + 1 < txt.size()) {
      // Both bytes of the accented letter are consumed here. When plainLetter gives 0, the lead
      // byte is copied below and the next pass copies the second, so the character survives
      // intact.
      if (char plain = plainLetter(static_cast<unsigned char>(txt[i + 1]))) {
        out += plain;
        ++i;
        continue;
      }
    }
    if (c == '|' || (boaspas && c == '\'')) continue;
    out += static_cast<char>(c);
  }
  // Done last, so blanks that stood behind a removed "|" go too: "| abc" gives "abc".
  return stripLeading(out, " ");
}

std::string TXStr::RemoverPipe(std::string_view linha) {
  // These three bytes are the UTF-8 form of the en dash; a "|" in the text is left alone.
  return core::replaceAll(std::string(linha), "\xE2\x80\x93", "-");
}

// Filters a typed key in place, 0 meaning that it is discarded. Codes 8 and 13 (backspace and
// Enter) pass so that editing still works; accented letters and blanks do not.
void TXStr::ApenasCaracteresAlfaNumericos(char32_t& key) {
  bool pass = key == 8 || key == 13 || key == '-' || key == '.' || key == '/' || (key >= '0' && key <= '9') ||
              isAsciiLetter(key);
  if (!pass) key = 0;
}

// ---- Searching -------------------------------------------------------------------

std::size_t TXStr::get_ultima_posicao(std::string_view substring, std::string_view texto) {
  // Accepts exactly one character, which may take several bytes; longer or empty search texts give
  // 0, the same answer as not found.
  if (core::utf8Length(substring) != 1) return 0;
  std::size_t p = texto.rfind(substring);
  return p == std::string_view::npos ? 0 : detail::charPosOfByte(texto, p);
}

std::size_t TXStr::LastPos(std::string_view Substr, std::string_view S) {
  // rfind reports an empty search text as found at the end, so it is turned away first.
  if (Substr.empty() || Substr.size() > S.size()) return 0;
  std::size_t p = S.rfind(Substr);
  return p == std::string_view::npos ? 0 : detail::charPosOfByte(S, p);
}

bool TXStr::ExisteString(std::string_view StrText, std::string_view strChar) {
  std::string_view ch = firstChar(strChar);
  // Without the emptiness test, an empty search text would count as present in every text.
  return !ch.empty() && StrText.find(ch) != std::string_view::npos;
}

// ---- Lists and lines ---------------------------------------------------------------

void TXStr::prepararlista(std::vector<std::string>& lst, std::string_view nm, std::string_view id) {
  // Pieces are appended and earlier entries of `lst` stay, so a caller wanting a fresh list clears
  // it first.
  if (nm.empty()) return;
  std::string_view sep = firstChar(id);
  if (sep.empty()) {
    lst.emplace_back(nm);
    return;
  }
  for (std::string& piece : splitOn(nm, sep)) lst.push_back(std::move(piece));
}

std::string TXStr::SepararLista(std::string_view texto, std::string_view simbolo) {
  return core::replaceAll(std::string(texto), firstChar(simbolo), "\r");
}

std::string TXStr::set_criterio_report(std::string_view nm) {
  if (nm.empty()) return {};
  return detail::lineListText(splitOn(nm, "|"));
}

std::string TXStr::TratarInformacaoAdicional(std::string_view value) {
  std::string out;
  for (const std::string& line : detail::splitLines(value)) {
    // Tests the text gathered so far, not the line number, so empty lines before the first text
    // leave no ";" behind.
    if (!out.empty()) out += ';';
    out += line;
  }
  return out;
}

std::string TXStr::Retornar1Linha(std::string_view avalue) {
  std::vector<std::string> lines = detail::splitLines(avalue);
  // A single line returns exactly as received, including any line ending it carries.
  if (lines.size() <= 1) return std::string(avalue);
  std::string out;
  for (const std::string& line : lines) {
    if (!out.empty()) out += ' ';
    out += line;
  }
  return out;
}

std::string TXStr::ClassificarTextoCrescente(std::string_view alista) {
  std::vector<std::string> lines = detail::splitLines(alista);
  // Compares bytes, not dictionary order: "Z" comes before "a", and accented letters come after
  // "z".
  std::sort(lines.begin(), lines.end());
  return detail::lineListText(lines);
}

// ---- Other operations ----------------------------------------------------------------

std::string TXStr::Maiuscula(std::string_view Texto) {
  if (Texto.empty()) return {};
  std::vector<std::string> words = splitOn(Texto, " ");
  std::string out;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i].empty()) {
      out += "  ";
      continue;
    }
    std::string w = capitalise(words[i]);
    // Runs after capitalise, so any typed case matches: "maria DA silva" gives "Maria da Silva".
    // The last word is handled outside the loop and keeps its capital.
    if (w == "De" || w == "Do" || w == "Dos" || w == "Das" || w == "Da") w = core::lowerAscii(w);
    out += w;
    out += ' ';
  }
  out += capitalise(words.back());
  return out;
}

std::string TXStr::StringParametro(std::string_view texto, std::string_view parametro, bool bostring) {
  return StringParametro(texto, parametro, ":", bostring);
}

// Replaces each marker together with the name behind it, up to the next blank or CR: "id = :cod
// and" with 5 gives "id = 5 and". All markers in the text receive the same value.
std::string TXStr::StringParametro(std::string_view texto, std::string_view parametro, std::string_view nmparametro,
                                   bool bostring) {
  std::string result(texto);
  if (nmparametro.empty()) return result;
  const std::string value = bostring ? core::quoteSql(parametro) : std::string(parametro);
  // Scanning goes on after each inserted value, so a value holding the marker is left alone.
  std::size_t from = 0;
  for (;;) {
    std::size_t p = result.find(nmparametro, from);
    if (p == std::string::npos) break;
    std::size_t end = result.find_first_of(" \r", p);
    // When the marker itself begins with a blank or CR, the first search stops on it; searching
    // one place further finds the real end of the name.
    if (end == p) end = result.find_first_of(" \r", p + 1);
    std::string tail = end == std::string::npos ? std::string() : result.substr(end);
    result = result.substr(0, p) + value + tail;
    from = p + value.size();
  }
  return result;
}

std::string TXStr::formatarCNPJ(std::string_view nucnpj) {
  std::string n(nucnpj);
  std::size_t len = core::utf8Length(n);
  // Restores leading zeros lost when the number was held as an integer: "1234567890123" gives
  // "01.234.567/8901-23". Other lengths are not filled, and the punctuation is written regardless.
  if (len == 13) n = "0" + n;
  else if (len == 12) n = "00" + n;
  std::string out(copyChars(n, 1, 2));
  out += '.';
  out += copyChars(n, 3, 3);
  out += '.';
  out += copyChars(n, 6, 3);
  out += '/';
  out += copyChars(n, 9, 4);
  out += '-';
  out += copyChars(n, 13, 2);
  return out;
}

// No zeros are restored here, unlike in formatarCNPJ, so the caller must pass all eleven digits:
// "12345678901" gives "123.456.789-01".
std::string TXStr::formatarCPF(std::string_view nucpf) {
  std::string out(copyChars(nucpf, 1, 3));
  out += '.';
  out += copyChars(nucpf, 4, 3);
  out += '.';
  out += copyChars(nucpf, 7, 3);
  out += '-';
  out += copyChars(nucpf, 10, 2);
  return out;
}

// Text is already treated as UTF-8 throughout these methods, so it passes through unchanged.
std::string TXStr::qUTF8Encode(std::string_view value) { return std::string(value); }

}  // namespace orvane::app
