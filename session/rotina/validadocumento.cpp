/*
 * Strips, pads and masks CPF and CNPJ texts, turns a document into a numeric code, and checks
 * e-mail addresses and PIS numbers. SemMascara is the first step of Formatacnpj and
 * CodigoDoDocumento and keeps letters, while Formatacpf goes through digitsPadded, which drops
 * them. Nothing is kept between calls, and characters are tested as ASCII bytes, so an accented
 * letter never counts as a letter.
 */
#include "session/rotina/validadocumento.h"

#include "session/rotina/detail.h"
#include "core/text.h"

namespace orvane::app {
namespace {

bool isDigitValidadocumento(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Short input is filled with zeros at the left and long input loses its tail, so the result has
// exactly `width` digits and the fixed cuts in Formatacpf stay in range.
std::string digitsPadded(std::string_view s, std::size_t width) {
  std::string d;
  for (char c : s)
    if (isDigitValidadocumento(c)) d += c;
  if (d.size() < width) d.insert(0, width - d.size(), '0');
  return d.substr(0, width);
}

// Trims the characters outside "!" to "~" at both ends.
std::string_view trimNonGraphic(std::string_view s) {
  auto graphic = [](char c) { return c >= '!' && c <= '~'; };
  while (!s.empty() && !graphic(s.front())) s.remove_prefix(1);
  while (!s.empty() && !graphic(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool TCheckDocument::CPFVazio(std::string_view anucpf) {
  return anucpf == " . . - " || anucpf == "   .   .   -  ";
}

std::string TCheckDocument::Formatacnpj(std::string_view nu) {
  std::string d = SemMascara(nu);
  if (d.size() < 14) d.insert(0, 14 - d.size(), '0');
  d.resize(14);
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
}

std::string TCheckDocument::Formatacpf(std::string_view nu) {
  std::string d = digitsPadded(nu, 11);
  return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
}

// "12.345.678/0001-95" becomes "12345678000195"; characters 1 to 8 and 11 to 12 then give
// "1234567801".
std::string TCheckDocument::formatarcnpjcpf(std::string_view nucnpjcpf) {
  std::string s;
  for (char c : nucnpjcpf)
    if (c != '.' && c != '/' && c != '-') s += c;
  return std::string(detail::copyChars(s, 1, 8)) + std::string(detail::copyChars(s, 11, 2));
}

std::string TCheckDocument::SemMascara(std::string_view documento) {
  std::string s;
  for (char c : documento) {
    if (isDigitValidadocumento(c)) s += c;
    else if (isLetter(c)) s += static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
  }
  return s;
}

std::int64_t TCheckDocument::CodigoDoDocumento(std::string_view documento) {
  const std::string s = SemMascara(documento);
  // Eighteen digits always fit a signed 64-bit number; nineteen may not.
  if (s.empty() || s.size() > 18) return 0;
  for (char c : s)
    if (!isDigitValidadocumento(c)) return 0;
  return core::parseInt64(s);
}

bool TCheckDocument::IsValidEmail(std::string_view AEmail) {
  if (core::trimControl(AEmail).empty()) return true;
  auto localChar = [](char c) {
    return isLetter(c) || isDigitValidadocumento(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
  };
  auto domainChar = [](char c) { return isLetter(c) || isDigitValidadocumento(c) || c == '.' || c == '-'; };
  // The first "@" splits the address; a second one falls into the domain, where domainChar refuses
  // it.
  std::size_t at = AEmail.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  for (char c : AEmail.substr(0, at))
    if (!localChar(c)) return false;
  std::string_view domain = AEmail.substr(at + 1);
  for (char c : domain)
    if (!domainChar(c)) return false;
  // The top-level domain follows the last dot, with at least one domain character before it.
  std::size_t dot = domain.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  std::string_view tld = domain.substr(dot + 1);
  if (tld.size() < 2 || tld.size() > 63) return false;
  for (char c : tld)
    if (!isLetter(c)) return false;
  return true;
}

bool TCheckDocument::ValidaPis(std::string_view PIS) {
  std::string_view t = trimNonGraphic(PIS);
  if (t.size() != 11) return false;
  for (char c : t)
    if (!isDigitValidadocumento(c)) return false;
  static const int kWeights[10] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  int sum = 0;
  for (int i = 0; i < 10; ++i) sum += (t[static_cast<std::size_t>(i)] - '0') * kWeights[i];
  // Remainders 0 and 1 give 11 and 10, which both become check digit 0. For 1000000000 the sum is
  // 3, so the eleventh digit must be 8.
  int expected = 11 - sum % 11;
  if (expected >= 10) expected = 0;
  return expected == t[10] - '0';
}

}  // namespace orvane::app
