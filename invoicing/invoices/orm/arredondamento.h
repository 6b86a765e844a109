#pragma once
#include <string>

#include "core/arredondamento.h"

// The roundings of the invoice computations (core/arredondamento.h), by the
// letters the invoice rules name them with.
namespace orvane::invoicing {

using core::arredondar;
using core::moeda;
// H: the third-decimal rule.
inline core::Currency arredondarH(core::Currency valor) { return core::arredondarTerceira(valor); }
inline core::Currency arredondarH(double valor) { return core::arredondarTerceira(valor); }
// B: the nearest cent, halves to even.
inline core::Currency arredondarB(core::Currency valor) { return core::arredondarPar(valor); }
inline core::Currency arredondarB(double valor) { return core::arredondarPar(valor); }

// No money, for the comparisons and choices of the calculations.
inline constexpr core::Currency kZero{};

// A flag counts as on only when it is exactly "S".
inline bool sim(const std::string& flag) { return flag == "S"; }

}  // namespace orvane::invoicing
