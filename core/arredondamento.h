#pragma once
#include <string>
#include <vector>

#include "core/currency.h"

// The cent roundings of the fiscal documents' calculations. A money value
// computed in floating point is first stored at four decimals (ties to even,
// from the double's exact value); the cent roundings then act on that
// four-decimal value, never on the raw double, so 201 × 0.005
// (1.0049999... as a double) is 1.0050 and rounds up.
namespace orvane::core {

// Four decimals of `valor`, an exact tie going to the even digit.
Currency moeda(double valor);
// Cut after the third decimal, up one cent when that digit is 5 to 9; a
// negative value rounds as its magnitude (-1.236 gives -1.24).
Currency arredondarTerceira(Currency valor);
// The nearest cent, an exact half going to the even cent (0.125 gives 0.12).
Currency arredondarPar(Currency valor);
// The document's rounding: the third-decimal rule when its type's
// `boarredondar` is "S", otherwise the nearest cent with halves to even.
inline Currency arredondar(Currency valor, const std::string& boarredondar) {
  return boarredondar == "S" ? arredondarTerceira(valor) : arredondarPar(valor);
}
inline Currency arredondar(double valor, const std::string& boarredondar) {
  return arredondar(moeda(valor), boarredondar);
}
inline Currency arredondarTerceira(double valor) { return arredondarTerceira(moeda(valor)); }
inline Currency arredondarPar(double valor) { return arredondarPar(moeda(valor)); }

// One share of a spread value: the share and the most it may hold.
struct Parcela {
  Currency* valor;
  Currency limite;
};
// Adds `diferenca` to the shares from the last one up, each kept between
// nothing and its limit, and returns what none of them could take; the shares
// change only when all of it went (the result zero). A document's discount split ends with it: its items'
// discounts must add up to the header's without any item's going below
// nothing (its value raised) or above its total (a negative value), which no
// invoice of the items can carry.
Currency espalharDoUltimo(const std::vector<Parcela>& parcelas, Currency diferenca);

}  // namespace orvane::core
