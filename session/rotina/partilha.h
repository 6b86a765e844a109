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
// `total`, the difference is added to the last of them; above the total by
// no more than the half cent each row's rounding may add, the last gives the
// excess back. A larger excess (rows of more than the amount) is left as it is.
void fecharResto(const std::vector<core::Currency*>& partes, core::Currency total);

// The shares of `valor` over every part of `base`, closed on the last part as
// fecharResto closes written rows. A spread that writes only some parts (an
// account off the income statement writes none) takes each written part's
// own share from here, so what belongs to a part not written never lands on
// another.
std::vector<core::Currency> partilharTodas(core::Currency valor, core::Currency base,
                                           const std::vector<core::Currency>& partes, Casas casas = Casas::Duas);

}  // namespace orvane::accounting
