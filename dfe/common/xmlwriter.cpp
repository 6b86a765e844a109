/*
 * Turns single values into XML elements and gathers an alert for each value that breaks its
 * field's rules. Nearly every value goes through campo, which formats it by kind, checks its
 * length, records alerts and then adds the element; cnpjCpf, cnpj and the group writers build on
 * it. The helpers above the class work on decimal text or scaled integers, so that rounding does
 * not depend on binary fractions. usarOpcoes must have been called first, because campo, alerta
 * and processText read opcoes_ without testing it. The signature block at the end is written from
 * ready values and computes nothing.
 */
#include "dfe/common/xmlwriter.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/text.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/timezone.h"

namespace orvane::dfe {

namespace pd = platform::dfe;
using XmlElement = platform::dfe::XmlElement;
using K = TZAZiTipoCampo;
using core::DateTime;

namespace {


std::string trimmed(std::string_view s) { return core::trimControl(s); }

// A text already at or over the width comes back unchanged, so a width of zero or less does
// nothing: "7" at width 3 gives "007", "1234" stays.
std::string padLeft(std::string s, int width) {
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

// Keeps the last two digits of a non-negative number and always gives two characters: 7 gives
// "07".
std::string two(int v) {
  std::string s(2, '0');
  s[0] = static_cast<char>('0' + (v / 10) % 10);
  s[1] = static_cast<char>('0' + v % 10);
  return s;
}

// 2024 is split into 20 and 24, each written by two(), so a year below 1000 keeps its leading
// zeros.
std::string four(int v) { return two(v / 100) + two(v % 100); }

// Rounds a plain decimal text ("-12.345") to `places` decimals, half away from zero.
std::string roundDecimalText(std::string_view text, int places, char sep) {
  // Works on the digits as text. For "-12.345" and 2 places the sign is set aside, the parts are
  // "12" and "345", the third decimal 5 rounds up, "1234" becomes "1235" and the result is
  // "-12.35".
  bool neg = !text.empty() && text[0] == '-';
  if (neg) text.remove_prefix(1);
  std::size_t dot = text.find('.');
  std::string ip(text.substr(0, dot));
  std::string fp = dot == std::string_view::npos ? std::string() : std::string(text.substr(dot + 1));
  if (ip.empty()) ip = "0";
  // Only the first dropped digit decides, which is enough for half away from zero; it must be read
  // before the resize below cuts it off.
  bool up = static_cast<int>(fp.size()) > places && fp[static_cast<std::size_t>(places)] >= '5';
  if (static_cast<int>(fp.size()) > places) fp.resize(static_cast<std::size_t>(places));
  // The fraction is at most `places` long by now, so the count of zeros to add cannot go below
  // zero.
  fp.append(static_cast<std::size_t>(places) - fp.size(), '0');
  if (up) {
    // Both parts are joined so that a carry can cross the decimal point: 1.996 at 2 places goes
    // from "199" to "200", then splits into "2" and "00".
    std::string all = ip + fp;
    int k = static_cast<int>(all.size()) - 1;
    while (k >= 0) {
      if (all[static_cast<std::size_t>(k)] == '9') {
        all[static_cast<std::size_t>(k)] = '0';
        --k;
      } else {
        ++all[static_cast<std::size_t>(k)];
        break;
      }
    }
    // The carry ran past the first digit, as in 9.996 at 2 places: "999" has become "000" and
    // needs the leading 1 to read "1000", that is 10.00.
    if (k < 0) all.insert(0, 1, '1');
    // The split counts from the right because only the integer part can have grown.
    ip = all.substr(0, all.size() - fp.size());
    fp = all.substr(all.size() - fp.size());
  }
  // A negative value that rounds to nothing loses its sign: "-0.004" at 2 places is "0.00", not
  // "-0.00".
  bool zero = ip.find_first_not_of('0') == std::string::npos && fp.find_first_not_of('0') == std::string::npos;
  std::string out = (neg && !zero) ? "-" : "";
  out += ip;
  if (places > 0) {
    out += sep;
    out += fp;
  }
  return out;
}

// Gives the shortest decimal text that reads back as the same double, without an exponent. Thus
// 1.005 is "1.005" and rounds to 1.01, although the stored binary value lies slightly below it.
// The buffer must hold the longest fixed form, over 300 characters for extreme exponents.
std::string doubleText(double v) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

// The value as plain decimal text; false when it cannot be read as a number.
bool decimalText(const Val& v, std::string& out, bool& isZeroValue) {
  // isZeroValue speaks of the value before rounding. An optional 0.001 written with 2 places is
  // therefore not zero, and campo still writes it as "0.00".
  switch (v.kind) {
    case Val::Cur: {
      std::int64_t raw = v.c.raw();
      isZeroValue = raw == 0;
      // Adding 1 before the negation and again after it keeps the lowest 64-bit value from
      // overflowing, since its positive counterpart does not fit the signed type.
      std::uint64_t a = raw < 0 ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
      // The raw amount counts ten-thousandths, so the fraction needs its leading zeros back: raw
      // 12 gives f = "12" and the text "0.0012".
      std::string f = std::to_string(a % 10000);
      out = (raw < 0 ? "-" : "") + std::to_string(a / 10000) + "." + std::string(4 - f.size(), '0') + f;
      return true;
    }
    case Val::Dbl:
      if (!std::isfinite(v.d)) return false;
      isZeroValue = v.d == 0;
      out = doubleText(v.d);
      return true;
    case Val::Int:
      isZeroValue = v.i == 0;
      out = std::to_string(v.i);
      return true;
    case Val::Str: {
      std::string t = trimmed(v.s);
      // A blank text counts as zero, not as an invalid number; campo then leaves it out when the
      // field is optional and writes a zero when it is required.
      if (t.empty()) {
        isZeroValue = true;
        out = "0";
        return true;
      }
      try {
        double d = core::parseDouble(t);
        if (!std::isfinite(d)) return false;
        isZeroValue = d == 0;
        out = doubleText(d);
        return true;
      } catch (const std::exception&) {
        return false;
      }
    }
    // A date is no number; campo reports it as invalid content.
    case Val::Dt:
      return false;
  }
  return false;
}

// A four-decimal amount with `places` decimals, rounded half away from zero.
std::string currencyText(core::Currency c, int places, char sep) {
  // Stays in integers all the way. 1.2345 has raw 12345; for 2 places div is 100, (12345 + 50) /
  // 100 is 123, and the text is "1.23".
  std::int64_t raw = c.raw();
  bool neg = raw < 0;
  std::uint64_t a = neg ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
  std::uint64_t scaled;
  int frac;
  // The amount has only four decimals, so from four places up there is nothing to round; the
  // missing places are filled with zeros at the end.
  if (places >= 4) {
    scaled = a;
    frac = 4;
  } else {
    std::uint64_t div = 1;
    for (int i = places; i < 4; ++i) div *= 10;
    // Half the divisor is added to the absolute value, which makes a tie move away from zero for
    // both signs.
    scaled = (a + div / 2) / div;
    frac = places;
  }
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, scaled);
  std::string digits(buf, r.ptr);
  // At least one digit must stand before the separator: scaled 5 with two decimals becomes "005"
  // and is written "0.05".
  if (static_cast<int>(digits.size()) <= frac) digits.insert(0, static_cast<std::size_t>(frac + 1) - digits.size(), '0');
  std::string out;
  out.reserve(digits.size() + 8);
  // The sign depends on the rounded amount, so a small negative one that rounds to zero is written
  // without it.
  if (neg && scaled != 0) out += '-';
  out.append(digits, 0, digits.size() - static_cast<std::size_t>(frac));
  if (places > 0) {
    out += sep;
    out.append(digits, digits.size() - static_cast<std::size_t>(frac), std::string::npos);
    out.append(static_cast<std::size_t>(places - frac), '0');
  }
  return out;
}

bool integerValue(const Val& v, std::int64_t& out) {
  switch (v.kind) {
    case Val::Int: out = v.i; return true;
    case Val::Dbl: out = static_cast<std::int64_t>(v.d); return std::isfinite(v.d);
    case Val::Cur: out = v.c.raw() / 10000; return true;
    case Val::Str: {
      std::string t = trimmed(v.s);
      // A blank text reads as 0, which campo treats as no value in an optional field.
      if (t.empty()) {
        out = 0;
        return true;
      }
      auto r = std::from_chars(t.data(), t.data() + t.size(), out);
      // The whole text must have been consumed, so "12a" and "12.5" are refused instead of being
      // read as 12; a number beyond 64 bits fails through ec.
      return r.ec == std::errc() && r.ptr == t.data() + t.size();
    }
    case Val::Dt: return false;
  }
  return false;
}

// The value unformatted. campo quotes it in alerts, so the reader sees what was handed in and not
// the rounded or padded text, and uses it as content when a text field gets a value of another
// type.
std::string valueText(const Val& v) {
  switch (v.kind) {
    case Val::Str: return std::string(v.s);
    case Val::Int: return std::to_string(v.i);
    case Val::Dbl: return core::formatDouble(v.d);
    case Val::Cur: return v.c.toString();
    case Val::Dt: return v.t.iso();
  }
  return {};
}

// A kind added to the decimal cases of campo needs its line here too; otherwise the -1 would reach
// the rounding as a number of places.
int decimalsOf(K k) {
  switch (k) {
    case K::tcDe2: return 2;
    case K::tcDe3: return 3;
    case K::tcDe4: return 4;
    case K::tcDe5: return 5;
    case K::tcDe6: return 6;
    case K::tcDe7: return 7;
    case K::tcDe8: return 8;
    case K::tcDe10: return 10;
    default: return -1;
  }
}

// The decimal places a value carries, trailing zeros aside. A double is read to 15
// significant digits, so the noise of binary arithmetic (7.000000000000001) is no place.
int casasDoValor(const Val& v) {
  // Counts the decimals of a printed number, moving the point by the exponent: "1.5e-07" has 1
  // decimal and exponent -7, hence 8 places; "1e+20" would give -20 and is held at 0.
  auto casasDoTexto = [](std::string_view t) {
    std::size_t e = t.find_first_of("eE");
    int expoente = 0;
    if (e != std::string_view::npos) {
      // from_chars does not accept a plus sign, so it is stepped over; a minus is left for it to
      // read.
      std::from_chars(t.data() + e + (t[e + 1] == '+' ? 2 : 1), t.data() + t.size(), expoente);
      t = t.substr(0, e);
    }
    std::size_t ponto = t.find('.');
    int casas = 0;
    if (ponto != std::string_view::npos) {
      std::string_view f = t.substr(ponto + 1);
      while (!f.empty() && f.back() == '0') f.remove_suffix(1);
      casas = static_cast<int>(f.size());
    }
    return std::max(0, casas - expoente);
  };
  switch (v.kind) {
    case Val::Cur: {
      // The four stored decimals, cut back one trailing zero at a time: raw 12500 (1.25) leaves
      // 2500, then 250, then 25, and casas falls from 4 to 2. A zero fraction must leave earlier,
      // as the loop would never end on it.
      std::int64_t f = v.c.raw() % 10000;
      if (f == 0) return 0;
      int casas = 4;
      while (f % 10 == 0) {
        f /= 10;
        --casas;
      }
      return casas;
    }
    case Val::Dbl:
    case Val::Str: {
      double d = 0;
      if (v.kind == Val::Dbl) {
        d = v.d;
      } else {
        try {
          d = core::parseDouble(trimmed(v.s));
        } catch (const std::exception&) {
          return 0;
        }
      }
      if (!std::isfinite(d)) return 0;
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.15g", d);
      return casasDoTexto(buf);
    }
    default: return 0;
  }
}

// Accent-free base letters of Windows-1252 0xC0 to 0xFF.
constexpr char kBaseLetters[] = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbBaaaaaaaceeeeiiiidnooooo/0uuuuyby";

}  // namespace

std::string digitsOf(std::string_view s) { return pd::onlyDigits(s); }

// Rounds on the shortest decimal text, with the same rule as the decimal fields: 4 with 2 places
// is "4.00".
std::string decimalFixo(double v, int places) { return roundDecimalText(doubleText(v), places, '.'); }

std::string ZERUdOveRuzize::Alertas() const { return core::join(alerts_, "\n"); }

std::string ZERUdOveRuzize::processText(std::string_view text) const {
  // Most texts are plain printable ASCII without runs of blanks: nothing to change.
  bool plain = true;
  // The scan stops at the first character that needs work: a control character, one outside ASCII,
  // or a blank followed by another. A text that passes is returned as it is, without the trim at
  // the end.
  for (std::size_t i = 0; i < text.size() && plain; ++i) {
    unsigned char ch = static_cast<unsigned char>(text[i]);
    plain = ch >= 32 && ch <= 126 && !(ch == ' ' && i + 1 < text.size() && text[i + 1] == ' ');
  }
  if (plain) return std::string(text);
  std::string s;
  if (opcoes_->RetirarAcentos) {
    // Windows-1252 has one byte per character, which lets the table be indexed by byte minus 0xC0:
    // "ç" is 0xE7, index 39, and becomes "c". Bytes from 127 to 0xBF and control characters, tabs
    // included, turn into blanks; line breaks are kept for the steps below.
    std::string cp = core::utf8ToCp1252(core::decodeLegacyText(text));
    s.reserve(cp.size());
    for (unsigned char b : cp) {
      if (b >= 0xC0) s += kBaseLetters[b - 0xC0];
      else if (b == 10 || b == 13) s += static_cast<char>(b);
      else if (b < 32 || b > 126) s += ' ';
      else s += static_cast<char>(b);
    }
  } else {
    // With accents kept, only control characters are blanked. UTF-8 bytes of accented letters are
    // 128 or more as unsigned values, so the cast is what protects them.
    s = core::decodeLegacyText(text);
    for (char& c : s)
      if (static_cast<unsigned char>(c) < 32 && c != '\n' && c != '\r' && c != '\t') c = ' ';
  }
  // Comes after the replacements above because they can create new runs of blanks.
  if (opcoes_->RetirarEspacos) {
    std::string c;
    c.reserve(s.size());
    for (char ch : s)
      if (!(ch == ' ' && !c.empty() && c.back() == ' ')) c += ch;
    s.swap(c);
  }
  if (s.find('\r') != std::string::npos) {
    // The pair goes first; replacing single carriage returns first would turn one Windows line
    // break into two.
    s = core::replaceAll(s, "\r\n", "\n");
    s = core::replaceAll(s, "\r", "\n");
  }
  // With the default ";" the text "a", line break, "b" is written "a;b".
  if (opcoes_->QuebraLinha != "\n" && s.find('\n') != std::string::npos) s = core::replaceAll(s, "\n", opcoes_->QuebraLinha);
  return trimmed(s);
}

void ZERUdOveRuzize::alerta(std::string_view id, std::string_view tag, std::string_view desc, std::string_view msg) {
  // campo calls this for each field it has checked, with an empty message when all is well.
  if (trimmed(msg).empty()) return;
  std::string s = opcoes_->FormatoAlerta;
  s = core::replaceAll(s, "%TAGNIVEL%", "");
  // The group is the one set by the last campo call, so an alert raised directly belongs to that
  // element; order matters when calling it after writing another group.
  s = core::replaceAll(s, "%GRUPO%", grupoAlerta_);
  s = core::replaceAll(s, "%TAG%", tag);
  s = core::replaceAll(s, "%ID%", id);
  s = core::replaceAll(s, "%MSG%", msg);
  s = core::replaceAll(s, "%DESCRICAO%", trimmed(desc));
  alerts_.push_back(std::move(s));
}

// Shows the limit itself as the maximum; the other overload takes a separate text for it.
void ZERUdOveRuzize::limite(std::string_view id, std::string_view tag, std::string_view desc, std::size_t count,
                            std::size_t max) {
  limite(id, tag, desc, count, max, std::to_string(max));
}

// maxText is only displayed while max is compared; a count equal to max raises nothing.
void ZERUdOveRuzize::limite(std::string_view id, std::string_view tag, std::string_view desc, std::size_t count,
                            std::size_t max, std::string_view maxText) {
  if (count > max)
    alerta(id, tag, desc, "Número de ocorrências maior que o máximo permitido - Máximo " + std::string(maxText));
}

// Runs in a fixed order: format by kind, check, record alerts, and only then write. occ 1 means
// required; 0 or above 1 means optional, left out when empty. min and max count characters, and
// for numbers min is also the zero-filled width. A required field with no value still gets its
// empty element.
XmlElement ZERUdOveRuzize::campo(XmlElement parent, K kind, std::string_view idIn, std::string_view tagIn, int min,
                                int max, int occ, const Val& value, std::string_view desc, bool process,
                                std::string_view attrIn) {
  // A negative occ switches the field off altogether: no check, no alert, and the group name for
  // alerts stays as it was.
  if (occ < 0) return {};
  grupoAlerta_ = parent ? parent.name() : std::string();
  std::string_view id = idIn, tag = tagIn;  // literals of the group writers
  bool required = occ == 1;
  std::string text;
  bool empty = false;
  bool invalid = false;
  bool isText = false;
  int casasExcedentes = -1;  // the places allowed, when the value carries more
  switch (kind) {
    case K::tcStr:
    case K::tcStrOrig:
    case K::tcNumStr:
    case K::tcEsp: {
      isText = true;
      if (value.kind == Val::Str) {
        std::string_view v = value.s;
        // tcStrOrig keeps its outer blanks; the other text kinds lose blanks and control
        // characters at both ends before being measured.
        if (kind != K::tcStrOrig) {
          while (!v.empty() && static_cast<unsigned char>(v.front()) < 33) v.remove_prefix(1);
          while (!v.empty() && static_cast<unsigned char>(v.back()) < 33) v.remove_suffix(1);
        }
        text.assign(v);
      } else {
        text = kind == K::tcStrOrig ? valueText(value) : trimmed(valueText(value));
      }
      empty = text.empty();
      // Filled only when there is something to fill, so a missing number text does not become a
      // row of zeros.
      if (kind == K::tcNumStr && !empty) text = padLeft(text, min);
      // This kind demands digits only and reports an empty content too, even in an optional field.
      if (kind == K::tcEsp && (empty || text.find_first_not_of("0123456789") != std::string::npos))
        alerta(id, tag, desc, "Conteúdo inválido");
      break;
    }
    case K::tcInt:
    case K::tcInt64: {
      std::int64_t v = 0;
      // tcInt must also fit 32 bits; 3000000000 is invalid there and accepted as tcInt64.
      if (!integerValue(value, v) || (kind == K::tcInt && (v > 2147483647LL || v < -2147483648LL))) {
        invalid = true;
        break;
      }
      text = padLeft(std::to_string(v), min);
      // Zero means "not given" only in an optional field; a required one writes it, filled to min,
      // so 0 with min 3 is "000".
      empty = v == 0 && !required;
      break;
    }
    case K::tcDe2:
    case K::tcDe3:
    case K::tcDe4:
    case K::tcDe5:
    case K::tcDe6:
    case K::tcDe7:
    case K::tcDe8:
    case K::tcDe10: {
      int places = decimalsOf(kind);
      bool zero = false;
      // Amounts take the integer path directly; other types go through decimal text first.
      if (value.kind == Val::Cur) {
        zero = value.c.raw() == 0;
        text = currencyText(value.c, places, opcoes_->DecimalChar);
      } else {
        std::string plain;
        if (!decimalText(value, plain, zero)) {
          invalid = true;
          break;
        }
        text = roundDecimalText(plain, places, opcoes_->DecimalChar);
      }
      if (opcoes_->AlertarCasasDecimais && casasDoValor(value) > places) casasExcedentes = places;
      // Drops the decimals when they are all zeros: "10.00" becomes "10", while "10.50" keeps
      // both.
      if (opcoes_->SuprimirDecimais) {
        std::string frac = text.substr(text.find(opcoes_->DecimalChar) + 1);
        if (frac.find_first_not_of('0') == std::string::npos) text = text.substr(0, text.find(opcoes_->DecimalChar));
      } else {
        // The separator takes one character of the text, so both limits grow by one: with min 5
        // and tcDe2, 1.5 is padded to 6 characters, "001.50".
        ++min;
        ++max;
      }
      text = padLeft(text, min);
      empty = zero && !required;
      break;
    }
    case K::tcDat:
    case K::tcDatCFe:
    case K::tcDatVcto:
    case K::tcDatHor: {
      // A value that is not a date is treated as no date, through day number 0, and not as invalid
      // content.
      DateTime t = value.kind == Val::Dt ? value.t : DateTime();
      empty = t.dayNumber() == 0;
      if (!empty) {
        core::CivilDateTime c = t.civil();
        if (kind == K::tcDat) text = four(c.year) + "-" + two(c.month) + "-" + two(c.day);
        else if (kind == K::tcDatCFe) text = four(c.year) + two(c.month) + two(c.day);
        else if (kind == K::tcDatVcto) text = two(c.day) + "/" + two(c.month) + "/" + four(c.year);
        else text = pd::formatDateTimeT(t);
      }
      break;
    }
    case K::tcHor:
    case K::tcHorCFe: {
      DateTime t = value.kind == Val::Dt ? value.t : DateTime();
      core::CivilDateTime c = t.civil();
      // A time of 00:00:00 counts as no value.
      empty = c.hour == 0 && c.minute == 0 && c.second == 0;
      if (!empty) text = kind == K::tcHor ? two(c.hour) + ":" + two(c.minute) + ":" + two(c.second)
                                          : two(c.hour) + two(c.minute) + two(c.second);
      break;
    }
    case K::tcBool: {
      // Takes a nonzero integer or the exact texts "true" and "1" as true, anything else as false.
      // empty stays false, so even an optional flag is written.
      bool b = value.kind == Val::Int ? value.i != 0 : (value.kind == Val::Str && (value.s == "true" || value.s == "1"));
      text = b ? "true" : "false";
      break;
    }
  }

  if (invalid) {
    // A value that cannot be converted is reported and not replaced by a false "0".
    alerta(id, tag, desc, "Conteúdo inválido [" + valueText(value) + "]");
    // An optional value that could not be converted writes nothing; a required one keeps its place
    // as an empty element.
    if (opcoes_->SomenteValidar || !required) return {};
    return parent.addChild(tag);
  }

  // Counted in characters, not bytes, since an accented letter takes two bytes in UTF-8.
  int len = static_cast<int>(core::utf8Length(text));
  std::string msg;
  // A single character below min is let through without an alert; from two characters on it is
  // reported. An excess over max replaces either message, and the decimals alert comes only when
  // there is no other.
  if (required && empty && min > 0) msg = "Nenhum valor informado";
  else if (len < min && len >= 2) msg = "Tamanho menor que o mínimo permitido";
  if (len > max) msg = "Tamanho maior que o máximo permitido";
  if (msg.empty() && casasExcedentes >= 0)
    msg = "Numero máximo de casas decimais permitidas " + std::to_string(casasExcedentes);
  if (!msg.empty() && msg != "Nenhum valor informado" && !empty) msg += " [" + valueText(value) + "]";
  alerta(id, tag, desc, msg);

  // Stands after the checks, so validating alone gives the same alerts as writing.
  if (opcoes_->SomenteValidar) return {};
  if (empty && !required) return {};
  XmlElement e = parent.addChild(tag);
  if (!empty) {
    // Only text kinds are cleaned; numbers and dates are already in final form. The length was
    // checked before this cleaning.
    std::string content = (process && isText) ? processText(text) : text;
    // A value wrapped whole in the CDATA markers (the writer's own wrapping of a
    // QR code) goes as a CDATA section; markers inside a typed text are text, so
    // nothing around them is lost.
    constexpr std::string_view abre = "<![CDATA[", fecha = "]]>";
    // The size test keeps the two markers from overlapping, and the last one demands that the
    // first closing marker is also the end, because a CDATA section cannot contain it.
    const bool envolto = content.size() >= abre.size() + fecha.size() && content.compare(0, abre.size(), abre) == 0 &&
                         content.compare(content.size() - fecha.size(), fecha.size(), fecha) == 0 &&
                         content.find(fecha, abre.size()) == content.size() - fecha.size();
    if (envolto) e.setCData(content.substr(abre.size(), content.size() - abre.size() - fecha.size()));
    else e.setText(content);
  }
  std::string attr = trimmed(attrIn);
  if (!attr.empty()) {
    // Splits at the first "=", so later ones stay in the value; without one the attribute is
    // written empty.
    std::size_t eq = attr.find('=');
    e.setAttribute(trimmed(attr.substr(0, eq)), eq == std::string::npos ? "" : trimmed(attr.substr(eq + 1)));
  }
  return e;
}

// The length after lettersAndDigits picks the element: 1 to 11 characters go as CPF, more, or none
// at all, as CNPJ. With zeroFill, 10 characters become an 11-character CPF and 12 or 13 a
// 14-character CNPJ.
void ZERUdOveRuzize::cnpjCpf(XmlElement parent, std::string_view idCnpj, std::string_view idCpf, std::string_view value,
                            int occ, bool zeroFill) {
  std::string v = pd::lettersAndDigits(trimmed(value));
  std::size_t n = v.size();
  if (n >= 1 && n <= 11) {
    if (zeroFill && n != 11) v = padLeft(v, 11);
    campo(parent, K::tcStr, idCpf, "CPF", 0, 11, occ, v);
    if (!pd::validarCPF(v)) alerta(idCpf, "CPF", "CPF", "Conteúdo inválido");
  } else {
    // A missing CNPJ/CPF is reported; it is never replaced by fourteen zeros.
    if (zeroFill && n > 14) v = v.substr(0, 14);
    else if (zeroFill && n > 0 && n != 14) v = padLeft(v, 14);
    // The minimum of 0 stops campo from reporting a missing value itself, so the test below gives
    // the single alert for it.
    campo(parent, K::tcStr, idCnpj, "CNPJ", 0, 14, occ, v);
    if (v.empty() && occ == 1) alerta(idCnpj, "CNPJ", "CNPJ", "Nenhum valor informado");
    else if (!v.empty() && !pd::validarCNPJ(v)) alerta(idCnpj, "CNPJ", "CNPJ", "Conteúdo inválido");
  }
  // A length that is neither CPF nor CNPJ gets one more alert carrying both ids, for example 9
  // characters without zeroFill.
  if (v.size() != 0 && v.size() != 11 && v.size() != 14)
    alerta(std::string(idCnpj) + "-" + std::string(idCpf), "CNPJ-CPF", "CNPJ/CPF", "Conteúdo inválido");
}

void ZERUdOveRuzize::cnpj(XmlElement parent, std::string_view id, std::string_view value, bool required, int cPais) {
  // For another country the element is written empty and the value is neither read nor checked.
  if (cPais != 1058) {
    parent.addChild("CNPJ");
    return;
  }
  std::string v = pd::lettersAndDigits(trimmed(value));
  // tcEsp reports content that is not all digits; the check after it is separate, so one bad value
  // can raise more than one alert.
  campo(parent, K::tcEsp, id, "CNPJ", 14, 14, required ? 1 : 0, v, "CNPJ(MF)");
  if (!pd::validarCNPJ(v)) alerta(id, "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
}


// The two conditional options are not opposites: a signature with a digest but no certificate is
// neither complete nor absent, so neither of them writes it. The URI plays no part.
bool escreverAssinatura(TZAZiTagAssinatura opcao, const AssinaturaXml& a) {
  const bool toda = !a.digest.empty() && !a.valor.empty() && !a.certificado.empty();
  const bool nenhuma = a.digest.empty() && a.valor.empty() && a.certificado.empty();
  switch (opcao) {
    case TZAZiTagAssinatura::taSempre: return true;
    case TZAZiTagAssinatura::taNunca: return false;
    case TZAZiTagAssinatura::taSomenteSeAssinada: return toda;
    case TZAZiTagAssinatura::taSomenteParaNaoAssinada: return nenhuma;
  }
  return false;
}

// The digest and signature value must have been computed with the very algorithms declared here,
// since a verifier repeats the calculation from these names. Changing one means changing the
// signing as well.
void blocoAssinatura(platform::dfe::XmlElement parent, const AssinaturaXml& a) {
  using platform::dfe::XmlElement;
  // The namespace is declared on Signature. The XML signature schema fixes the order of its
  // children: SignedInfo, SignatureValue, KeyInfo.
  XmlElement sig = parent.addChildNs("Signature", "http://www.w3.org/2000/09/xmldsig#");
  XmlElement si = sig.addChild("SignedInfo");
  si.addChild("CanonicalizationMethod").setAttribute("Algorithm", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
  si.addChild("SignatureMethod").setAttribute("Algorithm", "http://www.w3.org/2000/09/xmldsig#rsa-sha1");
  XmlElement ref = si.addChild("Reference");
  ref.setAttribute("URI", std::string(a.uri));
  // Transforms apply in the order listed: the signature is first taken out of the signed content,
  // and what remains is then canonicalized.
  XmlElement tr = ref.addChild("Transforms");
  tr.addChild("Transform").setAttribute("Algorithm", "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
  tr.addChild("Transform").setAttribute("Algorithm", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
  ref.addChild("DigestMethod").setAttribute("Algorithm", "http://www.w3.org/2000/09/xmldsig#sha1");
  ref.addChild("DigestValue", std::string(a.digest));
  sig.addChild("SignatureValue", std::string(a.valor));
  sig.addChild("KeyInfo").addChild("X509Data").addChild("X509Certificate", std::string(a.certificado));
}

}  // namespace orvane::dfe
