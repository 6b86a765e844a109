/*
 * Turns the texts of XML elements and service answers into typed values, and bounds the size,
 * nesting and repetition of what is read. The overloads that take a parent and a tag fetch the
 * trimmed text with Texto and hand it to the text overload, with the tag as the name shown in the
 * error. A blank text usually becomes zero or an empty value, while a malformed one raises
 * EZAZiException through invalid. The date readers build on one another: digitsAt and clockAt pick
 * out the parts, civil checks their ranges, and DataResposta chooses the reader by the shape of
 * the text. No state is kept between calls.
 */
#include "dfe/common/leitura.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <istream>

#include "core/arquivo.h"
#include "core/text.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/timezone.h"

namespace orvane::dfe::leitura {

namespace {

// Money holds a little under 10^15; no layout has an amount of fifteen whole digits.
constexpr double kMaiorDecimal = 1e14;

// Being noreturn lets value-returning callers such as Decimal end on this call with no return
// after it.
[[noreturn]] void invalid(std::string_view what, std::string_view nome, std::string_view text) {
  throw EZAZiException("Conteúdo inválido para " + std::string(what) + " em " + std::string(nome) + ": \"" +
                       std::string(text) + "\"");
}

// Reads exactly n digits and writes out only on success, so a failed read leaves the caller's
// value alone. The length test comes first, which keeps the loop inside the view. No sign or blank
// is accepted: "+5" is not a two-digit field.
bool digitsAt(std::string_view t, std::size_t pos, std::size_t n, int& out) {
  if (pos + n > t.size()) return false;
  int v = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
  }
  out = v;
  return true;
}

// "hh:mm:ss" at pos; false when it is not there.
bool clockAt(std::string_view t, std::size_t pos, int& h, int& m, int& s) {
  // The && order matters: each index is compared with the size before the colon there is read.
  // Ranges are not checked here, so "99:99:99" passes and the caller must refuse it.
  return digitsAt(t, pos, 2, h) && pos + 2 < t.size() && t[pos + 2] == ':' && digitsAt(t, pos + 3, 2, m) &&
         pos + 5 < t.size() && t[pos + 5] == ':' && digitsAt(t, pos + 6, 2, s);
}

// Only upper bounds are tested for the time because digitsAt cannot produce a negative. A second
// of 60 is refused. The original text is passed along just for the error message.
core::DateTime civil(int y, int mo, int d, int h, int mi, int s, std::string_view nome, std::string_view text) {
  if (!core::isValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59) invalid("data", nome, text);
  return core::DateTime::fromCivil(y, mo, d, h, mi, s);
}

// Only the last separator stays, as '.'; those before it group the thousands and are
// dropped. A separator that does not close a group of three digits ("1.2.1500,00")
// is damage, never a thousands mark: the text comes back with a mark no number holds,
// so the callers refuse it rather than read another amount.
std::string normalizedDecimal(std::string_view text) {
  std::string t = core::trimControl(text);
  std::size_t last = t.find_last_of(".,");
  if (last != std::string::npos) {
    // A leading sign is left out of the first group's length, so "-123.456,7" counts three digits
    // before the point, not four.
    const std::size_t inicio = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    std::size_t anterior = std::string::npos;
    for (std::size_t i = inicio; i < last; ++i) {
      if (t[i] != '.' && t[i] != ',') continue;
      // Digits since the previous separator, or since the start for the first one. In
      // "1.234.567,89" the groups before the last separator are 1 and 3 long, and the three digits
      // before the comma are checked after the loop.
      const std::size_t grupo = anterior == std::string::npos ? i - inicio : i - anterior - 1;
      const bool primeiro = anterior == std::string::npos;
      // The first group may have one to three digits, later ones exactly three, and all grouping
      // marks must be the same character: "1.234,567.8" is refused because a point and a comma
      // both group.
      if ((primeiro && (grupo < 1 || grupo > 3)) || (!primeiro && grupo != 3) ||
          (!primeiro && t[i] != t[anterior]))
        return "?";
      anterior = i;
    }
    // The group just before the last separator is not seen by the loop. Without a previous
    // separator there is no grouping to check, so "1234,5" passes.
    if (anterior != std::string::npos && last - anterior - 1 != 3) return "?";
  }
  std::string out;
  out.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == '.' || c == ',') {
      // A lone separator is always the decimal one: "1.234" stays 1.234 and does not become 1234,
      // while "1.234,56" becomes "1234.56".
      if (i == last) out += '.';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// An absent element and a blank one both give an empty text, so the typed readers built on this
// cannot tell them apart.
std::string Texto(XmlElement e) { return e ? core::trimControl(e.text()) : std::string(); }
std::string Texto(XmlElement parent, std::string_view tag) { return Texto(parent.child(tag)); }

std::int64_t Inteiro64(std::string_view text, std::string_view nome) {
  std::string t = core::trimControl(text);
  if (t.empty()) return 0;
  // Eighteen digits always fit in 64 signed bits, so the conversion cannot overflow. Leading zeros
  // count towards the eighteen, and a sign is refused.
  if (t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) invalid("um número inteiro", nome, t);
  return core::parseInt64(t);
}

int Inteiro(std::string_view text, std::string_view nome) {
  std::int64_t v = Inteiro64(text, nome);
  // A value such as 3000000000 passes the 64-bit reader and must be stopped here, before the cast
  // would change it.
  if (v > 2147483647) invalid("um número inteiro", nome, core::trimControl(text));
  return static_cast<int>(v);
}

int Inteiro(XmlElement parent, std::string_view tag) { return Inteiro(Texto(parent, tag), tag); }
std::int64_t Inteiro64(XmlElement parent, std::string_view tag) { return Inteiro64(Texto(parent, tag), tag); }

double Decimal(std::string_view text, std::string_view nome) {
  std::string t = normalizedDecimal(text);
  if (t.empty()) return 0;
  // The character test runs before the parser so that words such as "nan" or "inf" are not taken
  // for numbers. A failed parse or a value out of range falls through to the single refusal below.
  if (t.find_first_not_of("+-0123456789.eE") == std::string::npos) {
    try {
      // No layout has a number of fifteen whole digits: "1e300", or a sum of two
      // such amounts, would reach money only to overflow there, with no element named.
      const double v = core::parseDouble(t);
      if (std::fabs(v) < kMaiorDecimal) return v;
    } catch (const std::exception&) {
    }
  }
  invalid("um número", nome, core::trimControl(text));
}

double Decimal(XmlElement parent, std::string_view tag) { return Decimal(Texto(parent, tag), tag); }

core::Currency Dec4(std::string_view text, std::string_view nome) {
  std::string t = normalizedDecimal(text);
  if (t.empty()) return core::Currency();
  std::int64_t raw = 0;
  // Works on the decimal text without passing through a double, so no binary rounding enters an
  // amount. Unlike Decimal, it refuses an exponent: "1e3" is no amount. The test for a digit
  // rejects a text of signs and points alone.
  const bool numero = t.find_first_not_of("+-0123456789.") == std::string::npos &&
                      t.find_first_of("0123456789") != std::string::npos && core::scaleDecimal(t, 4, raw);
  if (!numero) invalid("um valor", nome, core::trimControl(text));
  return core::Currency::fromRaw(raw);
}

core::Currency Dec4(XmlElement parent, std::string_view tag) { return Dec4(Texto(parent, tag), tag); }

core::Currency Dec4Conferido(std::string_view text, std::string_view nome) { return Dec4(text, nome); }

core::Currency Dec4Conferido(XmlElement parent, std::string_view tag) { return Dec4(parent, tag); }

// For values whose absence must not be read as zero: Decimal would return 0 for the blank text
// refused here.
double NumeroObrigatorio(std::string_view text, std::string_view nome) {
  if (core::trimControl(text).empty()) invalid("um número", nome, "");
  return Decimal(text, nome);
}

core::DateTime Data(std::string_view text, std::string_view nome) {
  std::string t = core::trimControl(text);
  if (t.empty()) return {};
  std::size_t cut = t.find_first_of("T ");
  // Takes at most ten characters, ending earlier at a "T" or blank, so "2024-3-15 10:00:00" yields
  // nine characters and fails the length test instead of being read shifted.
  std::string_view d = std::string_view(t).substr(0, std::min<std::size_t>(cut == std::string::npos ? t.size() : cut, 10));
  int y = 0, m = 0, dd = 0;
  if (d.size() != 10 || !digitsAt(d, 0, 4, y) || d[4] != '-' || !digitsAt(d, 5, 2, m) || d[7] != '-' ||
      !digitsAt(d, 8, 2, dd))
    invalid("data", nome, t);
  // After the date only a time or a zone may follow; a word glued to it is damage.
  if (t.size() > 10 && std::string_view("T +-Z").find(t[10]) == std::string_view::npos) invalid("data", nome, t);
  return civil(y, m, dd, 0, 0, 0, nome, t);
}

core::DateTime Data(XmlElement parent, std::string_view tag) { return Data(Texto(parent, tag), tag); }

// Returns the clock time as written; the zone is handed back through offset and is not applied to
// the result. The offset is reset first, so a blank text or a date alone leaves it empty.
core::DateTime DataHora(std::string_view text, std::string_view nome, std::optional<int>* offset) {
  if (offset) offset->reset();
  std::string t = core::trimControl(text);
  if (t.empty()) return {};
  core::DateTime day = Data(t, nome);
  std::size_t cut = t.find_first_of("T ");
  if (cut == std::string::npos) {
    // A date alone, a zone ("Z", "-03:00") allowed after it; anything else glued to the
    // date ("2024-03-15ontem") is damage, never the date it begins with.
    std::string_view zona = std::string_view(t).substr(10);
    // The zone after a date alone is parsed only to validate it; its value is dropped.
    if (!zona.empty() && zona != "Z") {
      try {
        platform::dfe::parseUtcOffset(zona);
      } catch (const std::exception&) {
        invalid("data e hora", nome, t);
      }
    }
    return day;
  }
  int h = 0, mi = 0, s = 0;
  if (!clockAt(t, cut + 1, h, mi, s)) invalid("data e hora", nome, t);
  // Skips the separator and the eight characters of "hh:mm:ss". In "2024-03-15T10:20:30.123-03:00"
  // cut is 10, so p starts at 19, on the point; the fraction is skipped and "-03:00" remains as
  // the zone.
  std::size_t p = cut + 9;
  if (p < t.size() && t[p] == '.') {
    ++p;
    while (p < t.size() && t[p] >= '0' && t[p] <= '9') ++p;
  }
  std::string_view rest = std::string_view(t).substr(p);
  std::optional<int> off;
  if (rest == "Z") {
    off = 0;
  } else if (!rest.empty()) {
    try {
      off = platform::dfe::parseUtcOffset(rest);
    } catch (const std::exception&) {
      invalid("data e hora", nome, t);
    }
  }
  if (offset) *offset = off;
  // Data has already checked the day, so its parts are joined to the time and go through civil
  // again, which is where an hour such as 25 is refused.
  core::CivilDateTime c = day.civil();
  return civil(c.year, c.month, c.day, h, mi, s, nome, t);
}

core::DateTime DataHora(XmlElement parent, std::string_view tag, std::optional<int>* offset) {
  return DataHora(Texto(parent, tag), tag, offset);
}

namespace {
// Blank, or only zeros and the separators of a date and time ("00/00/0000",
// "0000-00-00T00:00:00"): the answer leaves the date out. A word ("ontem") is no such text.
bool semData(const std::string& t) { return t.find_first_not_of("0 /-:.T") == std::string::npos; }
}  // namespace

core::DateTime DataDiaMesAno(std::string_view text, std::string_view nome) {
  std::string t = core::trimControl(text);
  // A blank or all-zero date ("  /  /    ", "00/00/0000") is how these answers leave a date out.
  if (semData(t)) return {};
  int d = 0, m = 0, y = 0, h = 0, mi = 0, s = 0;
  if (t.size() < 10 || !digitsAt(t, 0, 2, d) || t[2] != '/' || !digitsAt(t, 3, 2, m) || t[5] != '/' ||
      !digitsAt(t, 6, 4, y))
    invalid("data", nome, t);
  std::size_t p = 10;
  if (p < t.size()) {
    // The time after a blank or a "T": "hh:mm" or "hh:mm:ss", a fraction of a second allowed.
    if (t[p] != ' ' && t[p] != 'T') invalid("data", nome, t);
    // Further blanks before the time are skipped. A "T" with nothing after it gives npos, which
    // must be tested before p is used as an index.
    p = t.find_first_not_of(' ', p + 1);
    if (p == std::string::npos || !digitsAt(t, p, 2, h) || p + 2 >= t.size() || t[p + 2] != ':' ||
        !digitsAt(t, p + 3, 2, mi))
      invalid("data", nome, t);
    // Past "hh:mm". For "15/03/2024 10:20" p goes from 11 to 16, the end of the text, and the
    // seconds stay 0.
    p += 5;
    if (p < t.size() && t[p] == ':') {
      if (!digitsAt(t, p + 1, 2, s)) invalid("data", nome, t);
      p += 3;
      if (p < t.size() && (t[p] == '.' || t[p] == ',')) {
        ++p;
        while (p < t.size() && t[p] >= '0' && t[p] <= '9') ++p;
      }
    }
    // Nothing may follow the time, so a zone is refused here, unlike in DataHora.
    if (p != t.size()) invalid("data", nome, t);
  }
  return civil(y, m, d, h, mi, s, nome, t);
}

core::DateTime DataResposta(std::string_view text, std::string_view nome) {
  std::string t = core::trimControl(text);
  if (semData(t)) return {};
  // A slash in third place marks the day-first form; the rest is read as year-first, where more
  // than ten characters mean a time or zone follows. No offset is requested, so a zone in the
  // answer is checked but not reported.
  if (t.size() > 2 && t[2] == '/') return DataDiaMesAno(t, nome);
  return t.size() > 10 ? DataHora(t, nome) : Data(t, nome);
}

core::DateTime Hora(std::string_view text, std::string_view nome) {
  std::string t = core::trimControl(text);
  if (t.empty()) return {};
  int h = 0, m = 0, s = 0;
  if (!clockAt(t, 0, h, m, s) || h > 23 || m > 59 || s > 59) invalid("hora", nome, t);
  // A time alone is carried on 30/12/1899, so only the time part of the result has meaning.
  return core::DateTime::fromCivil(1899, 12, 30, h, m, s);
}

core::DateTime Hora(XmlElement parent, std::string_view tag) { return Hora(Texto(parent, tag), tag); }

// The CNPJ wins when both are filled; a blank CNPJ element falls back to the CPF, and with neither
// the result is empty.
std::string CNPJCPF(XmlElement parent) {
  std::string v = Texto(parent, "CNPJ");
  return v.empty() ? Texto(parent, "CPF") : v;
}

// Only copies the texts of the signature; no digest or signature value is computed or compared
// here.
ValoresAssinatura Assinatura(XmlElement sig) {
  ValoresAssinatura v;
  if (!sig) return v;
  XmlElement ref = sig.child("SignedInfo").child("Reference");
  v.URI = core::trimControl(ref.attribute("URI"));
  v.DigestValue = Texto(ref, "DigestValue");
  v.SignatureValue = Texto(sig, "SignatureValue");
  v.X509Certificate = Texto(sig.child("KeyInfo").child("X509Data"), "X509Certificate");
  return v;
}

// The offset is appended and dt is not shifted by it, so dt must already be the local time of that
// offset.
std::string DataHoraComOffset(core::DateTime dt, int offsetMinutes) {
  return platform::dfe::formatDateTimeT(dt) + platform::dfe::formatUtcOffset(offsetMinutes);
}

std::vector<XmlElement> Repetidos(XmlElement p, std::string_view tag, std::size_t max) {
  std::vector<XmlElement> v = p.children(tag);
  Repetidos(v.size(), tag, p.name(), max);
  return v;
}

// The limit itself is allowed: with max 10, ten groups pass and eleven raise.
void Repetidos(std::size_t quantos, std::string_view tag, std::string_view pai, std::size_t max) {
  if (quantos > max)
    throw EZAZiException("O grupo " + std::string(tag) + " de " + std::string(pai) + " se repete " +
                         std::to_string(quantos) + " vezes; o leiaute admite até " + std::to_string(max) + ".");
}

void Unicos(XmlElement p, std::initializer_list<std::string_view> tags) {
  if (!p) return;
  for (std::string_view tag : tags)
    if (const std::size_t n = p.children(tag).size(); n > 1)
      throw EZAZiException("A tag " + std::string(tag) + " de " + p.name() + " aparece " + std::to_string(n) +
                           " vezes; o leiaute admite uma só.");
}

std::string TextoDoFluxo(std::istream& in) { return TextoDoFluxo(in, platform::dfe::ParseLimits{}.maxBytes); }

// Reads up to one byte more than maximo and does not raise, so the caller can tell a text that is
// too long by its size: with maximo 10, a stream of 25 bytes gives 11.
std::string TextoDoFluxo(std::istream& in, std::size_t maximo) {
  const std::size_t limite = maximo + 1;
  std::string texto;
  char bloco[64 * 1024];
  while (texto.size() < limite) {
    in.read(bloco, static_cast<std::streamsize>(std::min(sizeof bloco, limite - texto.size())));
    // The count is tested and not the stream's state, because a short last block sets the fail
    // flag and still delivers bytes.
    if (in.gcount() <= 0) break;
    texto.append(bloco, static_cast<std::size_t>(in.gcount()));
  }
  return texto;
}

// One pass that keeps just a counter, so deep nesting costs no memory. Brackets within strings do
// not count. Whether each closing bracket matches its opening one is left to the parser.
void ConferirNiveisJson(std::string_view texto, std::size_t maxNiveis) {
  std::size_t nivel = 0;
  bool emTexto = false, escape = false;
  for (const char c : texto) {
    if (emTexto) {
      // An escape covers one character, so an escaped quote does not end the string, while a quote
      // after two backslashes does.
      if (escape) escape = false;
      else if (c == '\\') escape = true;
      else if (c == '"') emTexto = false;
    } else if (c == '"') {
      emTexto = true;
    } else if (c == '{' || c == '[') {
      if (++nivel > maxNiveis)
        throw EZAZiException("Objeto JSON incorreto ou inválido: grupos aninhados em mais de " +
                             std::to_string(maxNiveis) + " níveis.");
    } else if ((c == '}' || c == ']') && nivel > 0) {
      // The test for nivel above zero keeps a stray closing bracket from wrapping the unsigned
      // counter round to a huge depth.
      --nivel;
    }
  }
}

// Reports failure by returning false with the message in erro, and leaves texto empty then; on
// success erro is not touched. The text in oque completes the sentence "mais do que", so it must
// describe the limit.
bool LerArquivoLimitado(const std::filesystem::path& file, std::uintmax_t maximo, std::string_view oque,
                        std::string& texto, std::string& erro) {
  texto.clear();
  const auto grande = [&](const std::string& quanto) {
    texto.clear();
    texto.shrink_to_fit();
    erro = "O arquivo " + file.string() + " tem " + quanto + " bytes, mais do que " + std::string(oque) + ".";
    return false;
  };
  std::error_code ec;
  // The size known beforehand avoids reading a large file at all. If it cannot be obtained, the
  // error code keeps this from raising and the bounded read below still applies the limit.
  if (std::filesystem::is_regular_file(file, ec))
    if (const std::uintmax_t tamanho = std::filesystem::file_size(file, ec); !ec && tamanho > maximo)
      return grande(std::to_string(tamanho));
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    erro = "Arquivo: " + file.string() + " não encontrado.";
    return false;
  }
  if (!core::lerFluxoAte(in, maximo, texto)) return grande("mais de " + std::to_string(maximo));
  // A device error can end the read early, so the part already received is dropped and not
  // returned as the whole file.
  if (in.bad()) {
    texto.clear();
    erro = "Não foi possível ler o arquivo " + file.string() + ".";
    return false;
  }
  return true;
}

std::string ValorMostrado(std::string texto) { return core::shownValue(texto); }

// Returns an empty text when nothing contradicts the request, otherwise the message to show. An
// element absent from the answer is not compared.
std::string FaixaDeOutraInutilizacao(XmlElement infInut,
                                     std::initializer_list<std::pair<const char*, std::int64_t>> faixa,
                                     const std::string& cnpj) {
  auto outra = [](const std::string& tag, const std::string& lido, const std::string& pedido) {
    return "A resposta da inutilização é de outra faixa: " + tag + " " + ValorMostrado(lido) + ", pedido " + pedido +
           ". A numeração pedida não foi registrada como inutilizada.";
  };
  if (!infInut) return {};
  for (const auto& [tag, pedido] : faixa)
    if (const XmlElement e = infInut.child(tag)) {
      const std::string lido = core::trimControl(e.text());
      // Compared as numbers, so "000123" matches a request for 123. Content that is no integer
      // raises from Inteiro64 instead of returning a message.
      if (Inteiro64(lido, tag) != pedido) return outra(tag, lido, std::to_string(pedido));
    }
  if (const XmlElement e = infInut.child("CNPJ"))
    if (platform::dfe::onlyDigits(e.text()) != platform::dfe::onlyDigits(cnpj))
      return outra("CNPJ", e.text(), platform::dfe::onlyDigits(cnpj));
  return {};
}

}  // namespace orvane::dfe::leitura
