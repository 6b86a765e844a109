#pragma once
#include <string>

#include "core/currency.h"

// The roundings of the goods-receipt calculation. A value computed in floating
// point is first stored at four decimals (ties to even, from the double's
// exact value); the cent roundings act on that four-decimal value.
namespace orvane::receipts {

// Four decimals of `valor`, an exact tie going to the even digit.
core::Currency moeda(double valor);
// The third-decimal rule: cut after the third decimal, up one cent when that
// digit is 5 to 9; a negative value rounds as its magnitude.
core::Currency arredondarTerceira(core::Currency valor);
// The nearest cent, an exact half going to the even cent.
core::Currency arredondarPar(core::Currency valor);
// The receipt's rounding: the third-decimal rule when `boarredondar` is "S",
// otherwise the nearest cent with halves to even.
inline core::Currency arredondar(core::Currency valor, const std::string& boarredondar) {
  return boarredondar == "S" ? arredondarTerceira(valor) : arredondarPar(valor);
}
inline core::Currency arredondar(double valor, const std::string& boarredondar) {
  return arredondar(moeda(valor), boarredondar);
}
inline core::Currency arredondarTerceira(double valor) { return arredondarTerceira(moeda(valor)); }
inline core::Currency arredondarPar(double valor) { return arredondarPar(moeda(valor)); }

inline bool ligado(const std::string& flag) { return flag == "S"; }

}  // namespace orvane::receipts
