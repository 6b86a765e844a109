/*
 * Writes fixed-width CNAB records from a table of fields and reads return lines back by column.
 * buildCnabRecord walks the table and the values in step, padding or cutting each value by its
 * kind into a RecordBytes buffer, while the free helpers format single values such as amounts and
 * dates. CnabLine works the other way: its constructor indexes the characters, copy cuts by
 * column, and the typed readers go through inteira, which insists on a complete field, and
 * recusar, which throws. Widths count characters while buffers count bytes, and much of the code
 * exists to keep the two apart.
 */
#include "finance/bankslips/template/cnabfield.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/text.h"
#include "finance/bankslips/core/errors.h"

namespace orvane::finance::bankslips {

// The base class is initialised before the members, so the message is complete before field and
// value are moved from. A `from` of 0 leaves the columns out of the message, which is how zeroFill
// reports a value that has no position.
CnabFieldError::CnabFieldError(std::string field, int from, int to, std::string value, std::string reason)
    : EZAZiBoleto("Valor inválido para o campo " + field +
                  (from > 0 ? " (posições " + std::to_string(from) + " a " + std::to_string(to) + ")" : std::string()) +
                  ": " + reason + " (\"" + value + "\")"),
      field_(std::move(field)),
      from_(from),
      to_(to),
      value_(std::move(value)) {}

namespace {

std::string colunas(std::size_t de, std::size_t ate) {
  return de == ate ? "coluna " + std::to_string(de) : "colunas " + std::to_string(de) + " a " + std::to_string(ate);
}

}  // namespace

CnabRetornoError::CnabRetornoError(std::size_t linha, std::size_t de, std::size_t ate, std::string campo,
                                   std::string problema)
    : EZAZiBoleto("Arquivo de retorno recusado: " +
                  (linha > 0 ? "linha " + std::to_string(linha) + ", " : std::string()) + colunas(de, ate) + " (" +
                  campo + "): " + problema),
      linha_(linha),
      de_(de),
      campo_(std::move(campo)) {}

namespace {

// When this holds, one byte is one character, so callers may compare byte sizes with column widths
// directly.
bool isAsciiPrintable(std::string_view v) {
  for (unsigned char c : v)
    if (c < 32 || c > 126) return false;
  return true;
}

// Byte length of the first `chars` characters of valid UTF-8 text.
std::size_t bytesOfChars(std::string_view v, std::size_t chars) {
  std::size_t i = 0, n = 0;
  while (i < v.size()) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. Returning at the start
    // of the next character keeps the last one whole: for "é1" and one character the result is 2
    // bytes.
    if ((static_cast<unsigned char>(v[i]) & 0xC0) != 0x80) {
      if (n == chars) return i;
      ++n;
    }
    ++i;
  }
  return v.size();
}

// For valid UTF-8 without control characters (what cleanText keeps as it is): its
// first `chars` characters, at most `max`, in `prefix`. False for any other text.
bool utf8Prefix(std::string_view v, std::size_t max, std::string_view& prefix, std::size_t& chars) {
  std::size_t i = 0, n = 0, corte = std::string_view::npos;
  while (i < v.size()) {
    const unsigned char c = static_cast<unsigned char>(v[i]);
    // The cut is only remembered here and the scan goes on, because a bad byte after the cut must
    // still reject the whole text. n stops growing once the cut is set, so chars never exceeds
    // max.
    if (n == max && corte == std::string_view::npos) corte = i;
    std::size_t len;
    if (c < 0x80) {
      if (c < 32 || c == 127) return false;
      len = 1;
    } else {
      char32_t cp;
      if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
      else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
      else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
      else return false;
      if (i + len > v.size()) return false;
      for (std::size_t k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(v[i + k]);
        if ((cc & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (cc & 0x3F);
      }
      // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
      if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
          (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return false;
    }
    i += len;
    if (corte == std::string_view::npos) ++n;
  }
  prefix = v.substr(0, corte == std::string_view::npos ? v.size() : corte);
  chars = n;
  return true;
}

bool isNumChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// Accent folding of U+00C0..U+00FF; a blank for the signs that are not letters.
constexpr char kLatin1Plain[65] =
    "AAAAAAAC"
    "EEEEIIII"
    "DNOOOOO "
    "OUUUUY s"
    "aaaaaaac"
    "eeeeiiii"
    "dnooooo "
    "ouuuuy y";

// Returns how many bytes were consumed, at least 1 even for a malformed sequence, so a caller's
// loop always advances. Malformed input yields U+FFFD, which removeAccents turns into a blank. `i`
// must be inside `s`.
std::size_t decodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) { cp = c; return 1; }
  std::size_t len;
  if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
  else { cp = 0xFFFD; return 1; }
  if (i + len > s.size()) { cp = 0xFFFD; return 1; }
  for (std::size_t k = 1; k < len; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) { cp = 0xFFFD; return 1; }
    cp = (cp << 6) | (cc & 0x3F);
  }
  return len;
}

}  // namespace

std::string cleanText(std::string_view v) {
  if (isAsciiPrintable(v)) return std::string(v);
  std::string s = core::decodeLegacyText(v);
  // Working byte by byte cannot damage a longer UTF-8 character, since all of its bytes are 128 or
  // above.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32 || c == '\x7F') c = ' ';
  return s;
}

std::string buildCnabRecord(std::size_t width, std::span<const CnabField> layout,
                            std::initializer_list<std::string_view> values) {
  return buildCnabRecord(width, layout, std::span<const std::string_view>(values.begin(), values.size()));
}

namespace {

// The bytes of a record being built: a buffer on the stack large enough for any
// record of plain text, growing onto the heap only for long UTF-8 texts.
class RecordBytes {
 public:
  explicit RecordBytes(std::size_t width) {
    // Twice the width leaves room for two-byte accented letters. A width of 400 needs 800 bytes
    // and stays in local_; 513 would need 1026 and goes to the heap.
    if (width * 2 > sizeof(local_)) grow(width * 2);
  }
  // Reserves n bytes and returns where they start. The bytes are not initialised, so the caller
  // must write all of them, and the pointer holds only until the next call that may grow the
  // buffer.
  char* room(std::size_t n) {
    if (size_ + n > capacity_) grow(std::max(capacity_ * 2, size_ + n));
    char* p = data_ + size_;
    size_ += n;
    return p;
  }
  void append(std::string_view v) { copy(room(v.size()), v); }
  // An empty view may have no data at all, which memcpy must not be given.
  static void copy(char* to, std::string_view v) {
    if (!v.empty()) std::memcpy(to, v.data(), v.size());
  }
  void fill(std::size_t n, char c) { std::memset(room(n), c, n); }
  std::string str() const { return std::string(data_, size_); }

 private:
  void grow(std::size_t capacity) {
    std::string bigger(capacity, '\0');
    // The old bytes are copied before heap_ is replaced, because data_ may already point into
    // heap_. data_ is taken again after the move, as a moved string need not keep its address.
    copy(bigger.data(), std::string_view(data_, size_));
    heap_ = std::move(bigger);
    data_ = heap_.data();
    capacity_ = capacity;
  }
  char local_[1024];
  std::string heap_;
  // Points into the object's own storage, first local_ and later heap_, so the object has to be
  // used in place and not copied.
  char* data_ = local_;
  std::size_t size_ = 0, capacity_ = sizeof(local_);
};

}  // namespace

std::string buildCnabRecord(std::size_t width, std::span<const CnabField> layout,
                            std::span<const std::string_view> values) {
  // Mistakes in a table or a call raise logic_error, while bad data raises CnabFieldError, so the
  // two can be told apart.
  if (values.size() != layout.size())
    throw std::logic_error("CNAB record: " + std::to_string(values.size()) + " values for " +
                           std::to_string(layout.size()) + " fields");
  RecordBytes out(width);
  std::size_t col = 1;
  auto value = values.begin();
  for (const CnabField& f : layout) {
    // col is the next free column, so a gap, an overlap or a reversed range stops the build here.
    if (f.from != col || f.to < f.from)
      throw std::logic_error("CNAB record: field " + std::string(f.name) + " does not start at column " +
                             std::to_string(col));
    const std::size_t w = f.to - f.from + 1;
    std::string_view v = *value++;
    switch (f.kind) {
      case CnabKind::Num:
      case CnabKind::NumCut: {
        // After this check the value is plain ASCII, which makes v.size() a character count below.
        // An empty value passes and becomes all zeros.
        for (char c : v)
          if (!isNumChar(c))
            throw CnabFieldError(std::string(f.name), f.from, f.to, cleanText(v), "não é numérico");
        if (v.size() > w) {
          if (f.kind == CnabKind::Num)
            throw CnabFieldError(std::string(f.name), f.from, f.to, std::string(v),
                                 "tem " + std::to_string(v.size()) + " dígitos e o campo " + std::to_string(w));
          v = v.substr(0, w);
        }
        // "42" in a field of 5 becomes "00042".
        char* p = out.room(w);
        std::memset(p, '0', w - v.size());
        RecordBytes::copy(p + (w - v.size()), v);
        break;
      }
      case CnabKind::Alpha:
      case CnabKind::AlphaRight: {
        std::string cleaned;
        std::string_view text = v;
        std::size_t chars;
        // Three routes lead to the same state, a text of at most w characters with its count in
        // chars: plain ASCII is cut by bytes, valid UTF-8 by utf8Prefix, and anything else is
        // cleaned first and then cut. The padding w - chars therefore cannot go below zero.
        if (isAsciiPrintable(v)) {
          if (text.size() > w) text = text.substr(0, w);
          chars = text.size();
        } else if (!utf8Prefix(v, w, text, chars)) {
          cleaned = cleanText(v);
          text = cleaned;
          text = text.substr(0, bytesOfChars(text, w));
          chars = core::utf8Length(text);
        }
        // Room is counted in bytes but padding in characters: "é" in a field of 3 takes 2 bytes
        // and 2 blanks, 4 bytes for 3 columns.
        char* p = out.room(text.size() + (w - chars));
        if (f.kind == CnabKind::AlphaRight) {
          std::memset(p, ' ', w - chars);
          RecordBytes::copy(p + (w - chars), text);
        } else {
          RecordBytes::copy(p, text);
          std::memset(p + text.size(), ' ', w - chars);
        }
        break;
      }
      case CnabKind::Fixed:
        // Literals are written as they stand, without cleaning or padding, so their width must
        // match exactly.
        if (core::utf8Length(v) != w)
          throw std::logic_error("CNAB record: literal of field " + std::string(f.name) + " is not " +
                                 std::to_string(w) + " characters wide");
        out.append(v);
        break;
      case CnabKind::Blank:
      case CnabKind::Zero:
        if (!v.empty())
          throw std::logic_error("CNAB record: filler field " + std::string(f.name) + " takes no value");
        out.fill(w, f.kind == CnabKind::Blank ? ' ' : '0');
        break;
    }
    col = f.to + 1;
  }
  // Each field was already checked to start where the previous one ended, so comparing the last
  // column is enough to prove the table covers the whole width.
  if (col != width + 1)
    throw std::logic_error("CNAB record: fields end at column " + std::to_string(col - 1) + ", not " +
                           std::to_string(width));
  return out.str();
}

std::string zeroFill(std::string_view v, int width, std::string_view field) {
  // A negative width counts as 0, so any non-empty value is then refused as too long.
  if (width < 0) width = 0;
  for (char c : v)
    if (!isNumChar(c)) throw CnabFieldError(std::string(field), 0, 0, cleanText(v), "não é numérico");
  if (v.size() > static_cast<std::size_t>(width))
    throw CnabFieldError(std::string(field), 0, 0, std::string(v),
                         "tem " + std::to_string(v.size()) + " dígitos e o campo " + std::to_string(width));
  std::string out(static_cast<std::size_t>(width) - v.size(), '0');
  out.append(v);
  return out;
}

// Counts bytes and does not check the characters, unlike zeroFill. "12345" with width 3 gives
// "123", and "7" gives "007".
std::string zeroFillCut(std::string_view v, int width) {
  if (width <= 0) return {};
  if (v.size() >= static_cast<std::size_t>(width)) return std::string(v.substr(0, width));
  std::string out(static_cast<std::size_t>(width) - v.size(), '0');
  out.append(v);
  return out;
}

std::string spaceFill(std::string_view v, int width) {
  if (width <= 0) return {};
  std::string_view t = v.substr(0, bytesOfChars(v, width));
  std::string out(t);
  // t was cut to at most width characters, which keeps this unsigned subtraction from wrapping.
  // The text is taken to be valid UTF-8.
  out.append(static_cast<std::size_t>(width) - core::utf8Length(t), ' ');
  return out;
}

std::string firstChars(std::string_view v, int count) {
  if (count <= 0) return {};
  return std::string(v.substr(0, bytesOfChars(v, static_cast<std::size_t>(count))));
}

std::string spaceFillLeft(std::string_view v, int width) {
  if (width <= 0) return {};
  std::string_view t = v.substr(0, bytesOfChars(v, width));
  std::string out(static_cast<std::size_t>(width) - core::utf8Length(t), ' ');
  out.append(t);
  return out;
}

std::string digitsOnly(std::string_view v) {
  std::string out;
  out.reserve(v.size());
  for (char c : v)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

std::string lettersAndDigits(std::string_view v) {
  std::string out;
  out.reserve(v.size());
  // Punctuation, blanks and accented letters are dropped rather than replaced, so "12.ab-3" gives
  // "12AB3".
  for (char c : v) {
    if (c >= '0' && c <= '9') out += c;
    else if (c >= 'A' && c <= 'Z') out += c;
    else if (c >= 'a' && c <= 'z') out += static_cast<char>(c - 32);
  }
  return out;
}

std::string removeAccents(std::string_view v) {
  std::string out;
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size();) {
    char32_t cp;
    std::size_t len = decodeUtf8(v, i, cp);
    i += len;
    char c = ' ';
    if (cp == '\r' || cp == '\n' || cp == '\b' || (cp >= 32 && cp <= 126)) c = static_cast<char>(cp);
    else if (cp >= 0xC0 && cp <= 0xFF) c = kLatin1Plain[cp - 0xC0];
    else if (cp == 0x160) c = 'S';
    else if (cp == 0x161) c = 's';
    else if (cp == 0x17D) c = 'Z';
    else if (cp == 0x17E) c = 'z';
    else if (cp == 0x178) c = 'Y';
    else if (cp == 0x152) c = 'O';
    else if (cp == 0x153) c = 'o';
    out += c;
  }
  return out;
}

std::string toUpperAscii(std::string s) {
  // Eight bytes at a time: the high bit of each byte from 'a' to 'z' (and below 128)
  // is moved to the case bit (0x20) and cleared with it.
  constexpr std::uint64_t kUns = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
  char* p = s.data();
  std::size_t n = s.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    // memcpy reads the eight bytes without any demand on alignment. Each byte is treated alone, so
    // byte order does not matter.
    std::memcpy(&w, p, 8);
    const std::uint64_t sete = w & ~kAltos;
    // Adding 0x1F sets the high bit from 'a' upwards and adding 5 sets it from '{' upwards, so the
    // XOR leaves it set only for 'a' to 'z'. For 'b' the sums are 0x81 and 0x67, which differ; for
    // '{' they are 0x9A and 0x80, which do not. Clearing the high bits first keeps sums from
    // carrying into the next byte, and ~w leaves out bytes of 128 and above.
    const std::uint64_t minuscula = ~w & ((sete + kUns * (0x80 - 'a')) ^ (sete + kUns * (0x7F - 'z'))) & kAltos;
    w ^= minuscula >> 2;
    std::memcpy(p, &w, 8);
  }
  for (; n > 0; ++p, --n)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 32);
  return s;
}

bool isAllDigits(std::string_view v) {
  if (v.empty()) return false;
  for (char c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

bool isZeroNumber(std::string_view v) {
  if (v.empty()) return false;
  for (char c : v)
    if (c != '0') return false;
  return true;
}

std::int64_t toCents(core::Currency v) {
  std::int64_t raw = v.raw();
  // One cent is 100 raw units. Division truncates towards zero, so r is made positive and q moves
  // away from zero when rounding up: raw 12350 gives 124, 12450 also 124, and -12350 gives -124.
  std::int64_t q = raw / 100, r = raw % 100;
  if (r < 0) r = -r;
  if (r > 50 || (r == 50 && (q % 2 != 0))) q += raw < 0 ? -1 : 1;
  return q;
}

std::string centsText(core::Currency v) { return core::formatInt(toCents(v)); }

std::int64_t scaleHalfEven(double v, int decimals) {
  // The powers of ten a field uses are exact doubles; others are computed.
  constexpr double kPotencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  const double fator = decimals >= 0 && decimals < 10 ? kPotencias[decimals] : std::pow(10.0, decimals);
  double scaled = v * fator;
  // Written as a negated comparison so that NaN is refused too. The limit lies just under the
  // largest 64-bit integer, which keeps the cast below defined.
  if (!(std::fabs(scaled) < 9.2e18)) throw EZAZiBoleto("Valor fora da faixa: " + core::formatDouble(v));
  // nearbyint follows the current rounding mode, which is half to even by default: 0.125 with 2
  // decimals scales to 12.5 and gives 12.
  return static_cast<std::int64_t>(std::nearbyint(scaled));
}

core::Currency roundAbnt2(core::Currency v) {
  std::int64_t raw = v.raw();
  bool negative = raw < 0;
  // Rounding the magnitude and restoring the sign afterwards treats debits and credits alike. Raw
  // 12350 becomes 12400, still a Currency but with whole cents.
  std::int64_t a = negative ? -raw : raw;
  std::int64_t q = a / 100, r = a % 100;
  if (r > 50 || (r == 50 && q % 2 != 0)) ++q;
  return core::Currency::fromRaw((negative ? -q : q) * 100);
}

namespace {

// `rest` starts with `token` (ASCII letters, either case).
bool startsWithToken(std::string_view rest, std::string_view token) {
  if (rest.size() < token.size()) return false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    char c = rest[i];
    // Only the picture is folded to lower case, so the token itself must be passed in lower case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != token[i]) return false;
  }
  return true;
}

void appendNumber(std::string& out, int value, int digits) {
  // Digits are filled from the right and higher ones are dropped: 7 with 2 digits gives "07". The
  // buffer limits digits to 12, and value must not be negative.
  char buf[12];
  for (int i = digits - 1; i >= 0; --i) {
    buf[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buf, digits);
}

}  // namespace

std::string formatDate(core::Date d, std::string_view picture) {
  if (d.isEmpty()) return std::string(picture.size(), '0');
  core::CivilDateTime c = d.civil();
  std::string out;
  out.reserve(picture.size());
  for (std::size_t i = 0; i < picture.size();) {
    std::string_view rest = picture.substr(i);
    // "yyyy" has to be tried before "yy", or a four-digit year would come out as its last two
    // digits twice.
    if (startsWithToken(rest, "yyyy")) { appendNumber(out, c.year % 10000, 4); i += 4; }
    else if (startsWithToken(rest, "yy")) { appendNumber(out, c.year % 100, 2); i += 2; }
    else if (startsWithToken(rest, "dd")) { appendNumber(out, c.day, 2); i += 2; }
    else if (startsWithToken(rest, "mm")) { appendNumber(out, c.month, 2); i += 2; }
    else { out += picture[i]; ++i; }
  }
  return out;
}

std::string formatTime(core::DateTime t, std::string_view picture) {
  core::CivilDateTime c = t.civil();
  std::string out;
  for (std::size_t i = 0; i < picture.size();) {
    std::string_view rest = picture.substr(i);
    if (startsWithToken(rest, "hh")) { appendNumber(out, c.hour, 2); i += 2; }
    else if (startsWithToken(rest, "nn") || startsWithToken(rest, "mm")) {
      appendNumber(out, c.minute, 2);
      i += 2;
    } else if (startsWithToken(rest, "ss")) { appendNumber(out, c.second, 2); i += 2; }
    else { out += picture[i]; ++i; }
  }
  return out;
}

std::int64_t daysBetween(core::Date a, core::Date b) {
  return b.dateTime().dayNumber() - a.dateTime().dayNumber();
}

core::Date addDays(core::Date d, std::int64_t days) { return core::Date(d.dateTime().addDays(days)); }

int weekdaySat0(core::Date d) {
  std::int64_t n = d.dateTime().dayNumber() % 7;
  // The remainder of a negative day number is negative in C++, so 7 is added: -1 becomes 6, a
  // Friday.
  return static_cast<int>(n < 0 ? n + 7 : n);
}

// Only Saturday (0) and Sunday (1) are excluded; holidays are not considered.
bool isBusinessDay(core::Date d) { return weekdaySat0(d) >= 2; }

std::int64_t toIntOr(std::string_view v, std::int64_t fallback) {
  std::size_t b = 0, e = v.size();
  while (b < e && v[b] == ' ') ++b;
  while (e > b && v[e - 1] == ' ') --e;
  v = v.substr(b, e - b);
  if (v.empty()) return fallback;
  bool negative = false;
  if (v[0] == '-' || v[0] == '+') {
    negative = v[0] == '-';
    v.remove_prefix(1);
  }
  // Catches a lone sign, which leaves nothing behind it, and caps the length at 18 digits, which
  // always fit in 64 bits, so the loop needs no overflow check.
  if (v.empty() || v.size() > 18) return fallback;
  std::int64_t n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return fallback;
    n = n * 10 + (c - '0');
  }
  return negative ? -n : n;
}

core::Date parseDateDigits(std::string_view v) {
  if ((v.size() != 6 && v.size() != 8) || !isAllDigits(v) || isZeroNumber(v)) return {};
  int day = (v[0] - '0') * 10 + (v[1] - '0');
  int month = (v[2] - '0') * 10 + (v[3] - '0');
  int year = 0;
  for (std::size_t i = 4; i < v.size(); ++i) year = year * 10 + (v[i] - '0');
  // Applies to the six-digit form only: 69 becomes 2069 and 70 becomes 1970, while an eight-digit
  // year is used as written.
  if (v.size() == 6) year += year < 70 ? 2000 : 1900;
  if (!core::isValidDate(year, month, day)) return {};
  return core::Date::fromCivil(year, month, day);
}

CnabLine::CnabLine(std::string text, std::size_t numero) : text_(std::move(text)), numero_(numero) {
  bool ascii = true;
  for (unsigned char c : text_)
    if (c >= 0x80) { ascii = false; break; }
  if (ascii) {
    chars_ = text_.size();
    // Leaving offsets_ empty is the mark by which copy knows that columns and bytes coincide.
    return;
  }
  offsets_.reserve(text_.size());
  for (std::size_t i = 0; i < text_.size(); ++i)
    if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) offsets_.push_back(static_cast<std::uint32_t>(i));
  chars_ = offsets_.size();
}

// The returned view points into text_, so it must not outlive the line. In "aéb" the offsets are
// 0, 1 and 3, so copy(2, 1) takes bytes 1 and 2, the whole "é".
std::string_view CnabLine::copy(std::size_t from, std::size_t len) const {
  if (from < 1 || from > chars_ || len == 0) return {};
  std::size_t first = from - 1;
  std::size_t last = std::min(chars_, first + len);  // one past
  if (offsets_.empty()) return std::string_view(text_).substr(first, last - first);
  std::size_t b = offsets_[first];
  std::size_t e = last < chars_ ? offsets_[last] : text_.size();
  return std::string_view(text_).substr(b, e - b);
}

char CnabLine::at(std::size_t col) const {
  std::string_view c = copy(col, 1);
  // An accented letter comes back from copy as two bytes or more and so gives '\0', as does a
  // column past the end.
  return c.size() == 1 ? c[0] : '\0';
}

std::string_view CnabLine::field(std::size_t from, std::size_t len) const {
  std::string_view v = copy(from, len);
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  return v;
}

void CnabLine::recusar(std::size_t from, std::size_t to, std::string_view campo, const std::string& problema) const {
  throw CnabRetornoError(numero_, from, to, std::string(campo), problema);
}

// Where copy shortens a field that runs past the end, this refuses the line, so a truncated record
// cannot pass for a smaller number. A zero len returns first, because from + len - 1 would not
// name a last column.
std::string_view CnabLine::inteira(std::size_t from, std::size_t len, std::string_view campo) const {
  if (len == 0) return {};
  if (from < 1 || from + len - 1 > chars_)
    recusar(from, from + len - 1, campo, "a linha termina antes do campo (" + std::to_string(chars_) + " caracteres)");
  return copy(from, len);
}

namespace {

bool soBrancos(std::string_view v) {
  for (char c : v)
    if (c != ' ') return false;
  return true;
}

std::string entreAspas(std::string_view v) { return "\"" + cleanText(v) + "\""; }

}  // namespace

std::int64_t CnabLine::inteiro(std::size_t from, std::size_t len, std::string_view campo) const {
  const std::string_view v = inteira(from, len, campo);
  if (v.empty() || soBrancos(v)) return 0;
  if (!isAllDigits(v)) recusar(from, from + len - 1, campo, entreAspas(v) + " não é um número");
  // Eighteen digits cannot overflow the sum below. The limit counts leading zeros as well.
  if (v.size() > 18) recusar(from, from + len - 1, campo, entreAspas(v) + " é grande demais");
  std::int64_t n = 0;
  for (char c : v) n = n * 10 + (c - '0');
  return n;
}

core::Currency CnabLine::valor(std::size_t from, std::size_t len, std::string_view campo) const {
  const std::int64_t centavos = inteiro(from, len, campo);
  // The amount is multiplied by 100 to reach raw units, and an 18-digit number of cents can exceed
  // what that leaves in 64 bits.
  if (centavos > std::numeric_limits<std::int64_t>::max() / 100)
    recusar(from, from + len - 1, campo, entreAspas(copy(from, len)) + " é grande demais");
  return core::Currency::fromRaw(centavos * 100);
}

core::Date CnabLine::data(std::size_t from, std::size_t len, std::string_view campo, OrdemData ordem) const {
  // The width the reader asks for, not the bytes read: an accented letter in the
  // field takes two bytes and is refused below as not a date.
  if ((len != 6 && len != 8) || (ordem == OrdemData::AnoMesDia && len != 8))
    throw std::logic_error("campo de data " + std::string(campo) + " sem 6 ou 8 colunas");
  const std::string_view v = inteira(from, len, campo);
  // Blank and zero fields leave here, so an empty result from parseDateDigits further down can
  // only mean an impossible date such as 31022024.
  if (v.empty() || soBrancos(v) || isZeroNumber(v)) return {};
  if (!isAllDigits(v)) recusar(from, from + len - 1, campo, entreAspas(v) + " não é uma data");
  std::string digitos(v);
  // parseDateDigits reads the day first, so "20240315" is rearranged to "15032024".
  if (ordem == OrdemData::AnoMesDia) digitos = digitos.substr(6, 2) + digitos.substr(4, 2) + digitos.substr(0, 4);
  const core::Date d = parseDateDigits(digitos);
  if (d.isEmpty()) recusar(from, from + len - 1, campo, entreAspas(v) + " não é uma data que existe");
  return d;
}

std::string CnabLine::digitos(std::size_t from, std::size_t len, std::string_view campo) const {
  std::string_view v = inteira(from, len, campo);
  // Keeps the field as read for the error message, since v loses its outer blanks. The number
  // stays text, so leading zeros survive and no 18-digit limit applies: " 00123" gives "00123",
  // while "12 3" is refused.
  const std::string_view lido = v;
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  if (!v.empty() && !isAllDigits(v)) recusar(from, from + len - 1, campo, entreAspas(lido) + " não é um número");
  return std::string(v);
}

}  // namespace orvane::finance::bankslips
