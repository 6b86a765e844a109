/*
 * Maps day counts, quantities and balances to colours by threshold tests, where the first test
 * that holds decides.
 */
#include "ui/search/controller/cores_devolucao.h"

namespace orvane::ui::devolucao {

std::optional<unsigned> CorDias(double d) {
  if (d < 0) return 0x0000FFu;
  if (d == 0) return 0xFF0000u;
  if (d < 16) return 0x008000u;
  return 0x008CFFu;
}

std::optional<unsigned> CorDevolucao(double devolvida, double qtitem) {
  // Tested before zero, so an item of quantity 0 with 0 returned is blue, not green.
  if (!(devolvida < qtitem)) return 0xFF0000u;
  if (devolvida == 0) return 0x008000u;
  return std::nullopt;
}

std::optional<unsigned> CorSaldo(double s) {
  if (s > 0) return 0xFF0000u;
  if (s == 0) return 0x008000u;
  return std::nullopt;
}

std::optional<unsigned> CorQtDevolvida(double devolvida, double qtitem) {
  if (!(devolvida < qtitem)) return 0xFF0000u;
  if (devolvida > 0) return 0x008000u;
  return std::nullopt;
}

}  // namespace orvane::ui::devolucao
