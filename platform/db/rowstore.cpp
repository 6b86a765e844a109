/*
 * Packs dataset rows into byte strings and converts their cells to and from Value. A Layout turns
 * the field definitions into offsets, and a buffer can be read only with the layout it was made
 * for. put picks a conversion by field type, goes through the number or date helpers, then writes
 * the slot and clears the null bit; get takes the opposite path. A value that is refused raises a
 * DbError naming the field before the buffer is changed.
 */
#include "platform/db/rowstore.h"

#include <cmath>
#include <limits>

#include "core/text.h"

namespace orvane::platform::db {

// When two names fold to the same key, emplace keeps the first index. The null bits are rounded up
// to whole bytes: 9 fields need 2 bytes, so fixedSize is 2 + 72 = 74.
void Layout::build(std::vector<FieldDef> d) {
  defs = std::move(d);
  byName.clear();
  for (std::size_t i = 0; i < defs.size(); ++i) byName.emplace(core::foldCase(defs[i].name), static_cast<int>(i));
  nullBytes = (defs.size() + 7) / 8;
  fixedSize = nullBytes + 8 * defs.size();
}

// The slots are zeroed as well as flagged, so a text slot starts with offset 0 and length 0.
std::string Layout::emptyRow() const {
  std::string b(fixedSize, '\0');
  for (std::size_t i = 0; i < defs.size(); ++i) rb::setNullBit(b, static_cast<int>(i), true);
  return b;
}

namespace rb {
namespace {

[[noreturn]] void bad(const FieldDef& f, const std::string& why) {
  throw DbError(DbErrorKind::Other, 0, "Campo " + columnCaption(f) + ": " + why);
}

// int64 holds powers up to 10^18, so n must not exceed 18. Zero or less gives 1.
std::int64_t pow10(int n) {
  std::int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. The range test is written negated
// so that NaN fails it too, and it comes before the cast because casting an out-of-range value is
// undefined.
std::int64_t roundLd(long double x, const FieldDef& f) {
  long double r = x < 0 ? -std::floor(-x + 0.5L) : std::floor(x + 0.5L);
  if (!(r >= -9.2233720368547758e18L && r <= 9.2233720368547758e18L)) bad(f, "valor fora do intervalo.");
  return static_cast<std::int64_t>(r);
}

// The value as an integer scaled by 10^scale.
std::int64_t scaled(const FieldDef& f, const Value& v, int scale) {
  if (auto* x = std::get_if<std::int32_t>(&v)) return roundLd(static_cast<long double>(*x) * pow10(scale), f);
  if (auto* x = std::get_if<std::int64_t>(&v)) {
    std::int64_t r;
    if (__builtin_mul_overflow(*x, pow10(scale), &r)) bad(f, "valor fora do intervalo.");
    return r;
  }
  if (auto* x = std::get_if<bool>(&v)) return (*x ? 1 : 0) * pow10(scale);
  if (auto* x = std::get_if<double>(&v)) {
    if (!std::isfinite(*x)) bad(f, "número inválido.");
    // Through the 15-digit text so 2.675 is the decimal a person typed.
    std::int64_t r;
    if (!core::scaleDecimal(core::formatDouble(*x), scale, r)) bad(f, "valor fora do intervalo.");
    return r;
  }
  // raw() counts ten-thousandths. 12.3456 has raw 123456: at scale 2 it is divided by 100 and
  // rounds to 1235, at scale 6 it is multiplied by 100 with an overflow check.
  if (auto* x = std::get_if<core::Currency>(&v)) {
    if (scale == 4) return x->raw();
    if (scale > 4) {
      std::int64_t r;
      if (__builtin_mul_overflow(x->raw(), pow10(scale - 4), &r)) bad(f, "valor fora do intervalo.");
      return r;
    }
    return roundLd(static_cast<long double>(x->raw()) / pow10(4 - scale), f);
  }
  if (auto* x = std::get_if<std::string>(&v)) {
    try {
      // Up to four decimals the text goes through Currency, whose precision is enough; a larger
      // scale needs the double path.
      if (scale <= 4) return scaled(f, Value(core::Currency::parse(*x)), scale);
      return scaled(f, Value(core::parseDouble(*x)), scale);
    } catch (const std::invalid_argument&) {
      bad(f, "'" + *x + "' não é um número válido.");
    } catch (const std::overflow_error&) {
      bad(f, "valor fora do intervalo.");
    }
  }
  bad(f, "valor incompatível com número.");
}

std::string asText(const Value& v) { return core::displayText(v); }

core::DateTime asDateTime(const FieldDef& f, const Value& v) {
  if (auto* x = std::get_if<core::DateTime>(&v)) return *x;
  if (auto* x = std::get_if<core::Date>(&v)) return x->dateTime();
  if (auto* x = std::get_if<core::Time>(&v)) return x->dateTime();
  // Text is tried as a date first and as a time of day only when that fails.
  if (auto* x = std::get_if<std::string>(&v)) {
    core::DateTime dt;
    if (core::parseDateTimeText(*x, dt)) return dt;
    core::Time t;
    if (core::parseTimeText(*x, t)) return t.dateTime();
    bad(f, "'" + *x + "' não é uma data válida.");
  }
  bad(f, "valor incompatível com data.");
}

}  // namespace

// Writes over the old text when the new one fits, otherwise appends to the tail and leaves the old
// bytes unused. v must not point into b, because the rebuild below frees the buffer it would refer
// to. Offsets are 32 bits, which limits the size of a row.
void setText(const Layout& l, std::string& b, int i, std::string_view v) {
  std::size_t s = l.slot(i);
  std::uint32_t off, len;
  std::memcpy(&off, b.data() + s, 4);
  std::memcpy(&len, b.data() + s + 4, 4);
  bool wasNull = isNull(b, i);
  // A NULL cell has no region to reuse, and an offset below fixedSize would let the copy overwrite
  // null bits or slots.
  if (!wasNull && v.size() <= len && off >= l.fixedSize) {
    std::memcpy(b.data() + off, v.data(), v.size());
  } else {
    // Small rows are left to grow. With fixedSize 100, a buffer of 6000 bytes and a new text of
    // 1000, 7000 exceeds 2 * 1100 + 256 = 2456, so the tail is rebuilt.
    if (b.size() > 4 * 1024 && b.size() + v.size() > 2 * (l.fixedSize + v.size()) + 256) {
      // Rebuild the tail so rewritten texts do not pile up.
      std::string fresh(b.data(), l.fixedSize);
      // Live texts are read from b, still intact, and their new offsets are written to fresh.
      // Field i is left out because its old text is being replaced; its slot stays stale until the
      // end of the method.
      for (std::size_t k = 0; k < l.defs.size(); ++k) {
        int ki = static_cast<int>(k);
        if (!l.isVar(ki) || isNull(b, ki) || ki == i) continue;
        std::string_view t = text(l, b, ki);
        std::uint32_t no = static_cast<std::uint32_t>(fresh.size());
        std::uint32_t nl = static_cast<std::uint32_t>(t.size());
        fresh.append(t);
        std::memcpy(fresh.data() + l.slot(ki), &no, 4);
        std::memcpy(fresh.data() + l.slot(ki) + 4, &nl, 4);
      }
      b.swap(fresh);
    }
    // The offset must be taken before the append, while the size still marks where the new text
    // begins.
    off = static_cast<std::uint32_t>(b.size());
    b.append(v);
  }
  len = static_cast<std::uint32_t>(v.size());
  std::memcpy(b.data() + s, &off, 4);
  std::memcpy(b.data() + s + 4, &len, 4);
  setNullBit(b, i, false);
}

// A text's bytes stay in the tail until a rebuild drops them.
void setNull(const Layout& l, std::string& b, int i) {
  std::memset(b.data() + l.slot(i), 0, 8);
  setNullBit(b, i, true);
}

// Texts are compared by content, since equal texts may lie at different offsets. Other slots are
// compared bit by bit, so 0.0 and -0.0 count as different. Both buffers must share the layout.
bool sameCell(const Layout& l, const std::string& a, const std::string& b, int i) {
  bool na = isNull(a, i), nb = isNull(b, i);
  if (na || nb) return na == nb;
  if (l.isVar(i)) return text(l, a, i) == text(l, b, i);
  return std::memcmp(a.data() + l.slot(i), b.data() + l.slot(i), 8) == 0;
}

Value get(const Layout& l, const std::string& b, int i) {
  if (isNull(b, i)) return core::Null{};
  const FieldDef& f = l.defs[static_cast<std::size_t>(i)];
  switch (f.type) {
    case FieldType::SmallInt:
    case FieldType::Integer: return static_cast<std::int32_t>(i64(l, b, i));
    case FieldType::BigInt: return i64(l, b, i);
    case FieldType::Numeric: {
      std::int64_t raw = i64(l, b, i);
      // Raises the stored integer to Currency's four decimals: raw 1235 at scale 2 becomes 123500,
      // which is 12.35. Scales above 4 do not fit Currency and come back as double.
      if (f.scale <= 4) return core::Currency::fromRaw(raw * pow10(4 - f.scale));
      return static_cast<double>(raw) / static_cast<double>(pow10(f.scale));
    }
    case FieldType::Double: return f64(l, b, i);
    case FieldType::Text:
    case FieldType::TextBlob: return std::string(text(l, b, i));
    case FieldType::Blob: return core::Blob{std::string(text(l, b, i))};
    case FieldType::Date: return core::Date(core::DateTime::fromMs(i64(l, b, i)));
    case FieldType::Time: return core::Time(core::DateTime::fromMs(i64(l, b, i)));
    case FieldType::Timestamp: return core::DateTime::fromMs(i64(l, b, i));
    case FieldType::Boolean: return i64(l, b, i) != 0;
  }
  return core::Null{};
}

void put(const Layout& l, std::string& b, int i, const Value& v) {
  const FieldDef& f = l.defs[static_cast<std::size_t>(i)];
  if (core::isNull(v)) {
    setNull(l, b, i);
    return;
  }
  switch (f.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: {
      if (auto* s = std::get_if<std::string>(&v)) {
        // Blank text means NULL. Other text is parsed and passed through put again as an int64, so
        // it meets the same range checks as a number.
        std::string t = core::trimBlanks(*s);
        if (t.empty()) { setNull(l, b, i); return; }
        std::int64_t x;
        try { x = core::parseInt64(t); } catch (const std::invalid_argument&) { bad(f, "'" + *s + "' não é um número inteiro válido."); }
        return put(l, b, i, Value(x));
      }
      // Scale 0 rounds a fraction instead of refusing it: a Currency of 2.5 is stored as 3.
      std::int64_t x = scaled(f, v, 0);
      if (f.type == FieldType::SmallInt && (x < -32768 || x > 32767)) bad(f, "valor fora do intervalo.");
      if (f.type == FieldType::Integer &&
          (x < std::numeric_limits<std::int32_t>::min() || x > std::numeric_limits<std::int32_t>::max()))
        bad(f, "valor fora do intervalo.");
      setI64(l, b, i, x);
      return;
    }
    case FieldType::Numeric: {
      if (auto* s = std::get_if<std::string>(&v); s && core::trimBlanks(*s).empty()) { setNull(l, b, i); return; }
      setI64(l, b, i, scaled(f, v, f.scale));
      return;
    }
    case FieldType::Double: {
      double d;
      if (auto* x = std::get_if<double>(&v)) d = *x;
      else if (auto* x = std::get_if<std::int32_t>(&v)) d = *x;
      else if (auto* x = std::get_if<std::int64_t>(&v)) d = static_cast<double>(*x);
      else if (auto* x = std::get_if<core::Currency>(&v)) d = x->toDouble();
      else if (auto* x = std::get_if<bool>(&v)) d = *x ? 1 : 0;
      else if (auto* x = std::get_if<std::string>(&v)) {
        if (core::trimBlanks(*x).empty()) { setNull(l, b, i); return; }
        try { d = core::parseDouble(*x); } catch (const std::invalid_argument&) { bad(f, "'" + *x + "' não é um número válido."); }
      } else bad(f, "valor incompatível com número.");
      setF64(l, b, i, d);
      return;
    }
    case FieldType::Text:
    case FieldType::TextBlob: {
      // Unlike the numeric and date cases there is no blank check, so an empty text is stored as a
      // text and not as NULL.
      std::string t = asText(v);
      // The limit counts characters, not bytes: an accented letter of two UTF-8 bytes counts once.
      // A size of 0 means no limit, and a TextBlob is not checked.
      if (f.type == FieldType::Text && f.size > 0 && core::utf8Length(t) > static_cast<std::size_t>(f.size))
        throw DbError(DbErrorKind::Truncation, 0,
                      "O valor do campo " + columnCaption(f) +
                          " é longo demais (máximo de " + std::to_string(f.size) + " caracteres).");
      setText(l, b, i, t);
      return;
    }
    case FieldType::Blob: {
      if (auto* x = std::get_if<core::Blob>(&v)) setText(l, b, i, x->bytes);
      else setText(l, b, i, asText(v));
      return;
    }
    case FieldType::Date: {
      if (auto* s = std::get_if<std::string>(&v); s && core::trimBlanks(*s).empty()) { setNull(l, b, i); return; }
      // Only the day is kept; the Time case below keeps only the milliseconds within the day.
      setI64(l, b, i, asDateTime(f, v).datePart().ms());
      return;
    }
    case FieldType::Time: {
      if (auto* s = std::get_if<std::string>(&v); s && core::trimBlanks(*s).empty()) { setNull(l, b, i); return; }
      setI64(l, b, i, asDateTime(f, v).msOfDay());
      return;
    }
    case FieldType::Timestamp: {
      if (auto* s = std::get_if<std::string>(&v); s && core::trimBlanks(*s).empty()) { setNull(l, b, i); return; }
      setI64(l, b, i, asDateTime(f, v).ms());
      return;
    }
    case FieldType::Boolean: {
      bool x;
      if (auto* p = std::get_if<bool>(&v)) x = *p;
      else if (auto* p = std::get_if<std::string>(&v)) {
        std::string t = core::upperAscii(core::trimBlanks(*p));
        if (t.empty()) { setNull(l, b, i); return; }
        // Case does not matter. Other non-blank text is stored as false without an error.
        x = t == "S" || t == "TRUE" || t == "1" || t == "SIM";
      } else x = scaled(f, v, 0) != 0;
      setI64(l, b, i, x ? 1 : 0);
      return;
    }
  }
}

}  // namespace rb
}  // namespace orvane::platform::db
