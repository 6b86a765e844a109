#pragma once
#include "core/currency.h"

namespace orvane::sales {

// The three roundings of the order and its items, on amounts computed in
// extended precision. A value that lies within a billionth of a rounding
// boundary counts as on it, so 3.335 computed as 3.33499999... is still a tie.
//
// Currency rounding: four decimals, a tie to the even last digit.
core::Currency moeda(long double valor);
// Cent rounding: two decimals, a tie to the even cent.
core::Currency centavo(long double valor);
// Third-digit rounding: cut after the third decimal; the cent goes up when
// the third decimal is 6 to 9, or 5 unless `cincoDesce`.
core::Currency terceiroDigito(long double valor, bool cincoDesce);

// The exact value of an amount in extended precision.
inline long double ld(core::Currency c) { return static_cast<long double>(c.raw()) / core::Currency::kScale; }

}  // namespace orvane::sales
