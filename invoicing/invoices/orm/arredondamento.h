#pragma once
#include <string>

#include "core/currency.h"

// The roundings of the invoice computations. A money value computed in floating
// point is first stored at four decimals (ties to even, from the double's exact
// value); the cent roundings then act on that four-decimal value, never on the
// raw double, so 201 × 0.005 (1.0049999... as a double) is 1.0050 and rounds up.
namespace orvane::invoicing {

// Four decimals of `valor`, an exact tie going to the even digit.
core::Currency moeda(double valor);
// H: cut after the third decimal, up one cent when that digit is 5 to 9; a
// negative value rounds as its magnitude (-1.236 gives -1.24).
core::Currency arredondarH(core::Currency valor);
// B: the nearest cent, an exact half going to the even cent (0.125 gives 0.12).
core::Currency arredondarB(core::Currency valor);
// R: H when the invoice type's `boarredondar` is "S", otherwise B.
core::Currency arredondar(core::Currency valor, const std::string& boarredondar);
inline core::Currency arredondar(double valor, const std::string& boarredondar) {
  return arredondar(moeda(valor), boarredondar);
}
inline core::Currency arredondarH(double valor) { return arredondarH(moeda(valor)); }
inline core::Currency arredondarB(double valor) { return arredondarB(moeda(valor)); }

// A flag counts as on only when it is exactly "S".
inline bool sim(const std::string& flag) { return flag == "S"; }

}  // namespace orvane::invoicing
