#pragma once
#include <cstdint>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/value.h"

namespace orvane::stock {

// Typed reads of a column value (NULL gives 0 or the empty date).
core::Currency moeda(const core::Value& v);
double numero(const core::Value& v);
core::Date data(const core::Value& v);
core::DateTime instante(const core::Value& v);

// The money arithmetic of stock values: every product and quotient rounded to
// four decimals, ties to the even digit. A quotient by 0 is 0.
core::Currency vezes(core::Currency valor, double fator);
core::Currency dividir(core::Currency valor, double divisor);
// A unit value kept as a floating number, as money.
core::Currency moedaDe(double valor);
// A quantity to four decimals, ties to the even digit.
double quatroCasas(double qt);

}  // namespace orvane::stock
