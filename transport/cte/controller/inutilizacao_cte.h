#pragma once
// Voiding a range of skipped CT-e numbers of a series: the checks of the
// voiding dialog, the request to the authority, and the record of the range
// (table cteinutilizacao, its answer stored first) and of each voided number as
// a CT-e row in status "05".
#include <cstdint>
#include <functional>
#include <string>

#include "core/datetime.h"

namespace orvane::transport {

// What the voiding dialog gives.
struct TInutilizarCte {
  std::int32_t cdserie = 0;
  std::int32_t nuinicio = 0;
  std::int32_t nutermino = 0;
  core::Date dtemissao;  // the issue date of the first CT-e above the range
  std::string dsjustificativa;
};

class TControllerInutilizacaoCte {
 public:
  // ---- the dialog's checks (each raises its message naming the field)
  // Leaving "Início": a start above 0 with no CT-e of its own, one above it and
  // none in the range; an end of 0 takes the start; the date of the first CT-e
  // above the start.
  static void SairInicio(TInutilizarCte& pedido);
  // Leaving "Término".
  static void SairTermino(const TInutilizarCte& pedido);
  // "&Ok": start, date and justification filled.
  static void Confirmar(const TInutilizarCte& pedido);

  // Voids the range: refused while a CT-e of the series holds a number of it;
  // the request sent; the answer stored in its voiding row, then the "05" rows
  // written and the row given their codes. True when all of it was recorded.
  static bool Inutilizar(const TInutilizarCte& pedido);

  // The dialog, then the voiding of what it gave; false when the person cancelled.
  static bool Executar();

  // What runs the dialog (installed by the screens); unset, nothing is voided.
  using Dialogo = std::function<bool(TInutilizarCte& pedido)>;
  static Dialogo& dialogo();
};

}  // namespace orvane::transport
