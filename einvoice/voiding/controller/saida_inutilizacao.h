#pragma once
// Voiding a range of skipped NF-e numbers of a series: the checks of the
// voiding dialog, the request to the authority through the NF-e controller and
// the record of each voided number as an outgoing invoice in status "05" with
// its stored answer, and of the range in saidainutilizacao.
#include <cstdint>
#include <functional>

#include "core/datetime.h"
#include "einvoice/voiding/orm/saidainutilizacao.h"

namespace orvane::einvoice {

class TControllerFaturamentoSaidaInutilizacao {
 public:
  // The voiding dialog (installed by the screens) and then the voiding of what
  // it gave; 0 when the person cancelled.
  static std::int32_t Processar();
  // Voids the request's range: refused when an invoice of the series holds a
  // number of it; sent to the authority unless only the system is to be updated;
  // then the voided invoices (one invoice code each, taken before the request
  // goes out), their answers and the range written in one transaction. The code
  // of the first voided invoice ("Inutilização enviada com sucesso!"), 0 when
  // the authority's call gave nothing.
  static std::int32_t Processar(TTipoInutilizarNFE& pedido);

  // ---- the dialog's checks (each raises its message naming the field)
  // Leaving "Início": a start above 0 with no invoice of its own, one above it
  // and none in the range; an end of 0 takes the start; the date of the first
  // invoice above the start.
  static void SairInicio(std::int32_t cdserie, std::int32_t inicio, std::int32_t& termino, core::Date& emissao);
  // Leaving "Término".
  static void SairTermino(std::int32_t cdserie, std::int32_t inicio, std::int32_t termino);
  // "&Ok": series, start, date and justification filled.
  static void Confirmar(const TTipoInutilizarNFE& pedido);

  // What runs the dialog; unset: Processar() voids nothing.
  using Dialogo = std::function<bool(TTipoInutilizarNFE& pedido)>;
  static void InstalarDialogo(Dialogo dialogo);
};

}  // namespace orvane::einvoice
