#include "app/rotina/rotinas.h"

#include <charconv>
#include <cmath>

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
  const double x = std::trunc(valor * 1000);
  const int third = static_cast<int>(std::fmod(x, 10.0));
  const double cents = std::trunc(x / 10);
  if (third < 5 || (third == 5 && boamenor)) return cents / 100;
  return (cents + 1) / 100;
}

}  // namespace orvane::app
