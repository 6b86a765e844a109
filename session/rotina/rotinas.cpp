#include "session/rotina/rotinas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "session/rotina/detail.h"
#include "core/text.h"

namespace orvane::app {

double TXRotinas::roundzv(double valor, bool boarrendonda, bool boamenor) {
  if (!std::isfinite(valor)) return valor;
  if (!boarrendonda) {
    // Two decimals of the exact binary value, an exact tie going to the even cent.
    // (valor * 100 would itself round: 2.675 * 100 is 267.5 in double.)
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed, 2);
    double out = valor;
    std::from_chars(buf, r.ptr, out);
    return out;
  }
  if (valor < 0) return -roundzv(-valor, true, boamenor);
  if (valor >= 1e15) return valor;  // no cents left to round at this magnitude
  // The digits are those of the decimal value the double stands for, to the
  // fifteen significant digits it holds: 3 x 0.145 is 0.435 (its binary
  // product 0.43499999999999994 would be cut to 0.434).
  const int expoente = valor > 0 ? static_cast<int>(std::floor(std::log10(valor))) : 0;
  const int casas = std::max(3, 14 - expoente);
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed, casas);
  const std::string_view texto(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t ponto = texto.find('.');
  long long inteiro = 0;
  std::from_chars(texto.data(), texto.data() + ponto, inteiro);
  const auto digito = [&](std::size_t k) { return texto[ponto + 1 + k] - '0'; };
  const double cents = static_cast<double>(inteiro * 100 + digito(0) * 10 + digito(1));
  const int third = digito(2);
  if (third < 5 || (third == 5 && boamenor)) return cents / 100;
  return (cents + 1) / 100;
}

}  // namespace orvane::app

// ---------------------------------------------------------------- texts and folders

namespace orvane::app {

std::string TXRotinas::nome_status_treeview(std::string_view texto) {
  const std::size_t p = texto.find('(');
  if (p == std::string_view::npos) return {};
  const std::string_view before = texto.substr(0, p);
  const std::size_t n = core::utf8Length(before);
  if (n < 2) return {};
  return std::string(detail::leftChars(before, n - 1));
}

void TXRotinas::ListarArquivo(const std::string& caminho, std::vector<std::string>& arquivo) {
  std::error_code ec;
  std::filesystem::directory_iterator it(caminho, ec), end;
  for (; !ec && it != end; it.increment(ec)) arquivo.push_back(caminho + "/" + it->path().filename().string());
}

std::string TXRotinas::getchave(std::string_view nuchave) {
  if (core::utf8Length(nuchave) <= 43) return std::string(nuchave);
  std::string up = core::upperAscii(nuchave);
  std::string_view key = up;
  if (up.find("NFE") != std::string::npos) key = detail::copyChars(key, 4);
  std::string out;
  for (std::size_t group = 0; group < 11; ++group) {
    if (group) out += '.';
    out += detail::copyChars(key, group * 4 + 1, 4);
  }
  return out;
}

std::string TXRotinas::GetDateSeparator() { return "/"; }
std::string TXRotinas::SetDecimalSeparator() { return ","; }

}  // namespace orvane::app
