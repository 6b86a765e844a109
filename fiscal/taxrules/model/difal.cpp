/*
 * Picks the percentage by the calendar year of issue alone, so every date in 2017 gives 60.
 */
#include "fiscal/taxrules/model/difal.h"

namespace orvane::fiscal {

double TDifal::AlPartilhaICMS(core::DateTime dtemissao) {
  const int ano = dtemissao.civil().year;
  if (ano <= 2015) return 0;
  if (ano == 2016) return 40;
  if (ano == 2017) return 60;
  if (ano == 2018) return 80;
  return 100;
}

}  // namespace orvane::fiscal
