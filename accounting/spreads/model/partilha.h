#pragma once
#include <vector>

#include "core/currency.h"

// The shares of an amount over the rows that make up a base: each row takes
// amount ÷ base × its part, rounded to the cent with a half going to the even
// cent (or kept at the amount type's four decimals), and what the rounding
// leaves over goes to the last row written.
namespace orvane::accounting {

enum class Casas { Duas, Quatro };

// `valor` ÷ `base` × `parte`, exact before the one rounding; 0 for a base of 0.
core::Currency partilhar(core::Currency valor, core::Currency base, core::Currency parte, Casas casas = Casas::Duas);

// The rows written for one amount: when they sum above zero and below
// `total`, the difference is added to the last of them; a sum above the total
// is left as it is.
void fecharResto(const std::vector<core::Currency*>& partes, core::Currency total);

}  // namespace orvane::accounting
