/*
 * Gives the text for a vehicle's fuel code by turning the digits of tpComb into a position in a
 * fixed table, and hands the code back unchanged when the table has no entry for it.
 */
#include "dfe/nfe/model/nfe.h"

namespace orvane::dfe::nfe {

std::string TveicProd::CombDescricao() const {
  // Kept in code order without gaps, because the position is the code less one; a further entry
  // goes at the end and moves the limit of 18 below.
  static constexpr std::string_view names[] = {"01 - ALCOOL",
                                               "02 - GASOLINA",
                                               "03 - DIESEL",
                                               "04 - GASOGENIO",
                                               "05 - GAS METANO",
                                               "06 - ELETRICO/FONTE INTERNA",
                                               "07 - ELETRICO/FONTE EXTERNA",
                                               "08 - GASOL/GAS NATURAL COMBUSTIVEL",
                                               "09 - ALCOOL/GAS NATURAL COMBUSTIVEL",
                                               "10 - DIESEL/GAS NATURAL COMBUSTIVEL",
                                               "11 - VIDE/CAMPO/OBSERVACAO",
                                               "12 - ALCOOL/GAS NATURAL VEICULAR",
                                               "13 - GASOLINA/GAS NATURAL VEICULAR",
                                               "14 - DIESEL/GAS NATURAL VEICULAR",
                                               "15 - GAS NATURAL VEICULAR",
                                               "16 - ALCOOL/GASOLINA",
                                               "17 - GASOLINA/ALCOOL/GAS NATURAL",
                                               "18 - GASOLINA/ELETRICO"};
  int v = 0;
  bool numeric = !tpComb.empty() && tpComb.size() <= 6;
  for (char c : tpComb) {
    if (c < '0' || c > '9') {
      numeric = false;
      break;
    }
    v = v * 10 + (c - '0');
  }
  // The number decides and not the spelling, so 2 and 02 both give "02 - GASOLINA".
  if (numeric && v >= 1 && v <= 18) return std::string(names[v - 1]);
  // An empty text, 0, 19 or a code with a letter ends here.
  return tpComb;
}

}  // namespace orvane::dfe::nfe
