#pragma once
#include <cstdint>

#include "core/datetime.h"
#include "invoicing/invoices/orm/saida.h"
#include "platform/db/connection.h"

namespace orvane::invoicing {

// Moves the invoiced quantity (`qtfaturado`) and the invoiced status of the
// production orders an invoice's items name when the invoice is saved,
// comparing the invoice as saved (`tela`) with the invoice as stored (`dado`).
// Only for invoice types with `bopedido` "S" and companies with
// `bostordproducaoautomatico` "S"; in the caller's transaction.
//
// Each order moves by the net change the save brings to it (the saved
// quantities on it minus the stored ones), so an item moved from one order to
// another uninvoices the old order and invoices the new one, and a changed
// quantity moves its order by the difference. An order gains only from a
// status flagged `boalterarparasaida`; it loses only when status 7 is
// flagged. Orders that no longer exist are skipped.
class TControllerSaidaStatusOrdProducao {
 public:
  static void Processar(platform::db::Transaction& tr, const TSaida& tela, const TSaida& dado);

  // The orders of the delete (`excluir`): for invoice types with `bopedido`
  // "S", each item that bills a sales-order item takes its quantity off its
  // order while `qtfaturado` is above 0; with the company's automatic status
  // and the order's status flagged, the invoiced status is recomputed and
  // recorded.
  static void ProcessarExclusao(platform::db::Transaction& tr, const TSaida& dado);

  // The orders of a cancellation (CancelarNF): with the company's automatic
  // status and `bopedido` "S", each item's order whose status is flagged
  // loses the item's quantity, with its status recomputed and recorded.
  static void ProcessarCancelamento(platform::db::Transaction& tr, const TSaida& dado);
};

}  // namespace orvane::invoicing
