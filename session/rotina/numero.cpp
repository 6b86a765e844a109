#include "session/rotina/numero.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

#include "session/rotina/detail.h"
#include "session/rotina/numbermask.h"

namespace orvane::app {
namespace {

constexpr const char* kUnits[9] = {"um", "dois", "tres", "quatro", "cinco", "seis", "sete", "oito", "nove"};
constexpr const char* kTeens[9] = {"onze",      "doze",      "treze",   "quatorze", "quinze",
                                   "dezesseis", "dezessete", "dezoito", "dezenove"};
constexpr const char* kTens[9] = {"dez",      "vinte",    "trinta",  "quarenta", "cinquenta",
                                  "sessenta", "setenta",  "oitenta", "noventa"};
constexpr const char* kHundreds[9] = {"cento",      "duzentos",   "trezentos",  "quatrocentos", "quinhentos",
                                      "seiscentos", "setecentos", "oitocentos", "novecentos"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string onlyDigits(std::string_view s) {
  std::string out;
  for (char c : s)
    if (isDigit(c)) out += c;
  return out;
}

// Words of one group of three digits ("234" gives "duzentos e trinta e quatro").
std::string groupWords(std::string_view g) {
  const char a = g[0], b = g[1], c = g[2];
  std::string hundreds, tens, units;
  if (b != '1' || c == '0') {
    if (b != '0') tens = kTens[b - '1'];
    if (c != '0') units = kUnits[c - '1'];
  } else {
    tens = kTeens[c - '1'];
  }
  if (a == '1' && tens.empty() && units.empty()) hundreds = "cem";
  else if (a != '0') hundreds = kHundreds[a - '1'];
  std::string out = hundreds;
  if (!hundreds.empty() && (!tens.empty() || !units.empty())) out += " e ";
  out += tens;
  if (!tens.empty() && !units.empty()) out += " e ";
  out += units;
  return out;
}

bool hasE(const std::string& s) { return s.find(" e ") != std::string::npos; }

std::string joinGroups(const std::string& left, const std::string& right, bool comma) {
  if (left.empty()) return right;
  if (right.empty()) return left;
  return left + (comma ? ", " : " e ") + right;
}

}  // namespace

std::string TNumero::SomenteNumeros(std::string_view Texto) { return onlyDigits(Texto); }

bool TNumero::apenas_numero(std::string_view vl) {
  for (char c : vl)
    if (!isDigit(c)) return false;
  return true;
}

bool TNumero::IsInteger(std::string_view numero) {
  while (!numero.empty() && numero.front() == ' ') numero.remove_prefix(1);
  const bool plus = !numero.empty() && numero.front() == '+';
  if (plus) numero.remove_prefix(1);
  if (numero.empty() || (plus && numero.front() == '-')) return false;
  std::int32_t v = 0;
  auto r = std::from_chars(numero.data(), numero.data() + numero.size(), v);
  return r.ec == std::errc() && r.ptr == numero.data() + numero.size();
}

std::string TNumero::Nucep(std::string_view anucep) {
  std::string out;
  for (char c : anucep)
    if (c != '-' && c != ' ') out += c;
  return out;
}

int TNumero::DDDFone(std::string_view anufone) {
  if (onlyDigits(anufone).empty()) return 0;
  std::string_view dd = detail::copyChars(anufone, 2, 2);
  if (dd.size() != 2 || !isDigit(dd[0]) || !isDigit(dd[1]))
    throw std::invalid_argument("'" + std::string(dd) + "' não é um número inteiro válido.");
  return (dd[0] - '0') * 10 + (dd[1] - '0');
}

std::int64_t TNumero::NumeroFone(std::string_view anufone) {
  std::string d = onlyDigits(anufone);
  if (d.size() != 10 && d.size() != 11) return 0;
  std::int64_t v = 0;
  std::from_chars(d.data() + 2, d.data() + d.size(), v);
  return v;
}

std::string TNumero::DDNumeroFone(std::string_view anufone) {
  std::string out;
  for (char c : anufone)
    if (c != '(' && c != ')' && c != '-' && c != ' ') out += c;
  return out;
}

int TNumero::NumeroRandomico(int value) {
  if (value <= 0) return 0;
  thread_local std::mt19937 gen{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, value - 1)(gen);
}

std::string TNumero::Extenso(double Valor, bool Monetario, int tamanho) {
  if (!std::isfinite(Valor)) return {};
  // Twelve integer digits, the decimal comma and two decimals.
  const std::string t = formatNumber("000000000000.00", Valor);
  if (t.size() != 15 || t[0] == '-' || t == "000000000000,00") return {};

  std::string billions = groupWords(std::string_view(t).substr(0, 3));
  std::string millions = groupWords(std::string_view(t).substr(3, 3));
  std::string thousands = groupWords(std::string_view(t).substr(6, 3));
  const std::string units = groupWords(std::string_view(t).substr(9, 3));
  const std::string cents = groupWords("0" + t.substr(13, 2));
  if (!billions.empty()) billions += t.compare(0, 3, "001") == 0 ? " bilhao" : " bilhoes";
  if (!millions.empty()) millions += t.compare(3, 3, "001") == 0 ? " milhao" : " milhoes";
  if (!thousands.empty()) thousands += " mil";

  const std::string lower = joinGroups(thousands, units, hasE(units));
  const std::string middle = joinGroups(millions, lower, hasE(millions) || hasE(lower));
  const std::string whole = joinGroups(billions, middle, hasE(billions) || hasE(middle));

  std::string text;
  if (Monetario) {
    std::int64_t integer = 0;
    std::from_chars(t.data(), t.data() + 12, integer);
    if (lower.empty() && (!billions.empty() || !millions.empty())) {  // a multiple of a million
      text = whole + " de Reais ";
    } else {
      text = whole;
      if (integer == 1) text += " Real ";
      else if (integer > 1) text += " Reais ";
    }
    if (!cents.empty()) {
      if (!text.empty()) text += " e ";
      text += cents;
      text += t.compare(13, 2, "01") == 0 ? " Centavo " : " Centavos ";
    }
    if (tamanho >= 1 && tamanho <= 255)
      for (int k = 0; k < tamanho; ++k) text += "* ";
  } else {
    text = whole;
    if (!cents.empty()) {
      if (!text.empty()) text += " e ";
      text += cents;
    }
  }

  if (text.compare(0, 3, "um ") == 0) return "H" + text;
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

}  // namespace orvane::app
