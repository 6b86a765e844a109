/*
 * Formats values for the printed forms as plain strings. Most document, postal code and phone
 * formatters first reduce the input to its digits, then choose a mask by their count and lay them
 * into it with `aplicar`. That helper does not check lengths, so padding or choosing the mask has
 * to come first. The two text functions at the end walk UTF-8 by its lead bytes instead.
 */
#include "printforms/common/rotina/formatos.h"

#include <cctype>
#include <cstdio>

#include "session/rotina/numbermask.h"
#include "core/text.h"

namespace orvane::printforms {
namespace {

// 2 gives ",0.00" and 0 gives ",0", without a decimal point.
std::string mascara(int casas) {
  std::string m = ",0";
  if (casas > 0) m += "." + std::string(static_cast<std::size_t>(casas), '0');
  return m;
}

// Each '9' takes the next digit and other characters are copied. When digits run out, the
// remaining '9's vanish but the separators stay: "123" in "99999-999" gives "123-". Digits beyond
// the mask are dropped.
std::string aplicar(std::string_view digitos, std::string_view mask) {
  std::string out;
  std::size_t i = 0;
  for (char c : mask) {
    if (c == '9') {
      if (i < digitos.size()) out += digitos[i++];
    } else {
      out += c;
    }
  }
  return out;
}

// Only lengthens: a string already of `n` characters or more comes back whole.
std::string padLeft(std::string s, std::size_t n) {
  if (s.size() < n) s.insert(0, n - s.size(), '0');
  return s;
}

}  // namespace

std::string FormatarValor(core::Currency valor, int casas) { return app::formatNumber(mascara(casas), valor); }
std::string FormatarValor(double valor, int casas) { return app::formatNumber(mascara(casas), valor); }

std::string FormatarValorMascara(std::string_view mascara, double valor) { return app::formatNumber(mascara, valor); }

std::string FormatarData(core::DateTime d) { return d.isEmpty() ? std::string() : core::displayDate(core::Date(d)); }

// Has no test for the empty date; FormatarDataHora makes that test before calling it.
std::string FormatarHora(core::DateTime d) {
  const core::CivilDateTime c = d.civil();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", c.hour, c.minute, c.second);
  return buf;
}

std::string FormatarDataHora(core::DateTime d) {
  if (d.isEmpty()) return {};
  return FormatarData(d) + " " + FormatarHora(d);
}

std::string SomenteNumeros(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

std::string FormatarCNPJouCPF(std::string_view s) {
  const std::string d = SomenteNumeros(s);
  if (d.size() == 14) return aplicar(d, "99.999.999/9999-99");
  if (d.size() == 11) return aplicar(d, "999.999.999-99");
  // Returns the original text, punctuation included, not the extracted digits.
  return std::string(s);
}

std::string FormatarCNPJ(std::string_view s) {
  return aplicar(padLeft(SomenteNumeros(s), 14), "99.999.999/9999-99");
}

std::string FormatarCEP(std::string_view digitos) {
  std::string d = SomenteNumeros(digitos);
  // "1234" becomes "01234" and then "01234-000", while the seven digits "1310100" become
  // "01310-100".
  if (d.size() < 5) d = padLeft(d, 5);
  if (d.size() == 5) d += "000";
  else d = padLeft(d, 8);
  return aplicar(d, "99999-999");
}

// Zero and negative numbers go in as an empty text, which the padding turns into "00000-000".
std::string FormatarCEP(int cep) { return FormatarCEP(cep > 0 ? std::to_string(cep) : std::string()); }

std::string FormatarFone(std::string_view fone) {
  const std::string todos = SomenteNumeros(fone);
  // The count of leading zeros is kept because it later tells a 0800 number from an ordinary one
  // with an area code.
  std::size_t z = 0;
  while (z < todos.size() && todos[z] == '0') ++z;
  std::string d = todos.substr(z);
  if (d.empty()) return {};
  // "55 011 98765-4321" has 14 digits; without the trunk zero 13 remain, printed as
  // "+55(11)98765-4321".
  if (d.size() > 12) {
    // A country code in front of an area code written with its trunk zero
    // (55 011 ...): the zeros after the country code are dropped, and a longer
    // number keeps its last digits, so no subscriber digit is lost.
    std::size_t r = 2;
    while (r < d.size() && d[r] == '0') ++r;
    d = d.substr(0, 2) + d.substr(r);
    if (d.size() > 13) d = d.substr(d.size() - 13);
  }
  switch (d.size()) {
    case 9: return aplicar(d, "99999-9999");
    // "0800 123 4567" arrives as "8001234567" with one zero removed, and that zero is put back:
    // "0800-123-4567". "011 3456-7890" has no "00" after its first digit and becomes
    // "(11)3456-7890".
    case 10:
      // Toll-free and shared-cost numbers (0800, 0300...) keep their own grouping.
      if (z > 0 && d.substr(1, 2) == "00") return "0" + aplicar(d, "999-999-9999");
      return aplicar(d, "(99)9999-9999");
    case 11: return aplicar(d, "(99)99999-9999");
    case 12: return aplicar(d, "+99(99)9999-9999");
    default:
      // Up to four digits stay as they are, such as "190"; five to eight get a hyphen before the
      // last four. Thirteen digits go on to the mask below.
      if (d.size() < 9) {
        if (d.size() <= 4) return d;
        return d.substr(0, d.size() - 4) + "-" + d.substr(d.size() - 4);
      }
      return aplicar(d, "+99(99)99999-9999");
  }
}

std::string FormatarChaveAcesso(std::string_view chave) {
  std::size_t p = 0;
  // Two digits in a row are required, so a letter prefix such as "NFe" is skipped. A text without
  // such a pair gives an empty result.
  while (p + 1 < chave.size() && !(std::isdigit(static_cast<unsigned char>(chave[p])) &&
                                    std::isdigit(static_cast<unsigned char>(chave[p + 1]))))
    ++p;
  if (p + 1 >= chave.size()) return {};
  const std::string resto = core::trimBlanks(chave.substr(p));
  std::string out;
  // The last group may be shorter than four; a key of 44 digits gives eleven full groups.
  for (std::size_t i = 0; i < resto.size(); i += 4) {
    if (!out.empty()) out += ' ';
    out += resto.substr(i, 4);
  }
  return out;
}

std::string FormatarNumeroDocumento(long long numero) {
  // The sign is dropped: 1234 and -1234 both give "000.001.234".
  return aplicar(padLeft(std::to_string(numero < 0 ? -numero : numero), 9), "999.999.999");
}

// "São Paulo" becomes "SAO PAULO": the bytes C3 A3 decode to 0xE3, which falls in the range for
// 'A'.
std::string NormalizarMunicipio(std::string_view nome) {
  std::string out;
  std::size_t i = 0;
  while (i < nome.size()) {
    const unsigned char c = static_cast<unsigned char>(nome[i]);
    if (c < 0x80) {
      ++i;
      if (std::isalnum(c) || c == ' ' || c == '\'' || c == '-') out += static_cast<char>(std::toupper(c));
      continue;
    }
    // One UTF-8 character.
    char32_t cp = 0;
    // A stray continuation byte matches no lead pattern, so it advances one byte and leaves a
    // blank.
    std::size_t len = 1;
    if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    // The bound on `i + k` keeps a sequence cut off at the end of the text from being read past
    // it.
    for (std::size_t k = 1; k < len && i + k < nome.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(nome[i + k]) & 0x3F);
    i += len;
    char r = ' ';
    if ((cp >= 0xC0 && cp <= 0xC5) || (cp >= 0xE0 && cp <= 0xE5)) r = 'A';
    else if (cp == 0xC7 || cp == 0xE7) r = 'C';
    else if ((cp >= 0xC8 && cp <= 0xCB) || (cp >= 0xE8 && cp <= 0xEB)) r = 'E';
    else if ((cp >= 0xCC && cp <= 0xCF) || (cp >= 0xEC && cp <= 0xEF)) r = 'I';
    else if (cp == 0xD1 || cp == 0xF1) r = 'N';
    else if ((cp >= 0xD2 && cp <= 0xD6) || (cp >= 0xF2 && cp <= 0xF6)) r = 'O';
    else if ((cp >= 0xD9 && cp <= 0xDC) || (cp >= 0xF9 && cp <= 0xFC)) r = 'U';
    else if (cp == 0xDD || cp == 0xFD || cp == 0xFF) r = 'Y';
    // One character comes out per code point, so an accent stored as a separate combining mark
    // becomes a blank after its letter.
    out += r;
  }
  return out;
}

std::string CortarTexto(std::string_view s, int tamanho) {
  if (tamanho <= 0) return std::string(s);
  std::size_t chars = 0, i = 0;
  while (i < s.size()) {
    // Tested only at the start of a character, so none is split: "São" cut to 2 gives "Sã", which
    // is three bytes. A text of exactly `tamanho` characters leaves the loop and is returned
    // whole.
    if (chars == static_cast<std::size_t>(tamanho)) return std::string(s.substr(0, i));
    const unsigned char c = static_cast<unsigned char>(s[i]);
    i += (c < 0x80) ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    ++chars;
  }
  return std::string(s);
}

}  // namespace orvane::printforms
