#pragma once
#include <initializer_list>

#include "core/currency.h"

// The note's amounts are doubles in the model; what a reader derives from them (the
// federal withholdings, the net value, the base, the note's total) is worked in money,
// so 0,10 and 0,20 withheld are 0,30 and not 0.30000000000000004, and 0,30 less 0,10 is
// 0,20. Each amount is taken at four decimals, as the model's values are written.
namespace orvane::dfe::nfse {

inline core::Currency dinheiro(double valor) { return core::Currency::fromDouble(valor); }

// The sum of the amounts, worked in money, back in the model's form.
inline double somaDinheiro(std::initializer_list<double> valores) {
  core::Currency soma;
  for (double v : valores) soma += dinheiro(v);
  return soma.toDouble();
}

// What is left of the amount once the others are taken from it, worked in money.
inline double restoDinheiro(double valor, std::initializer_list<double> menos) {
  core::Currency resto = dinheiro(valor);
  for (double v : menos) resto -= dinheiro(v);
  return resto.toDouble();
}

}  // namespace orvane::dfe::nfse
