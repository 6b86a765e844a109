#pragma once
#include "core/datetime.h"

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// Report 190, products renamed after invoicing: for the authorised invoices
// of the period with their authorised document stored, a row per item whose
// product's current name differs in any way (case, blanks) from the
// document's description of the item at the same position, or one row
// "quantidade de itens diferente" when the counts differ. A document that
// does not parse is listed with the reason instead of stopping the report.
class TImpressao190 {
 public:
  static bool Imprimir(persistence::TDataClient& mtb, core::Date dtf, core::Date dti);
};

}  // namespace orvane::reports
