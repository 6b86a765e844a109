/*
 * Builds an SQL condition that reduces each date to month * 100 + day, so that the year plays no
 * part.
 */
#include "session/rotina/aniversario.h"

#include "core/text.h"

namespace orvane::app {

std::string CondicaoAniversario(const std::string& coluna, core::Date inicio, core::Date fim) {
  const core::CivilDateTime a = inicio.civil(), b = fim.civil();
  const int de = a.month * 100 + a.day, ate = b.month * 100 + b.day;
  const std::string md = "(EXTRACT(MONTH FROM " + coluna + ")*100+EXTRACT(DAY FROM " + coluna + "))";
  if (de <= ate) return "(" + md + " between " + core::formatInt(de) + " and " + core::formatInt(ate) + ")";
  // From 20/12 to 10/01, `de` is 1220 and `ate` is 110, so a row matches at >=1220 or <=110.
  return "(" + md + ">=" + core::formatInt(de) + " or " + md + "<=" + core::formatInt(ate) + ")";
}

}  // namespace orvane::app
