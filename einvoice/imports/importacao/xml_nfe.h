#pragma once
// "Importar Item da nota fiscal a partir do xml da nfe" of the invoice list:
// the items of an invoice rebuilt from the authorised XML stored for it, with
// the item mapping and product lookup of the file import (xml_importador.h).
#include "core/datetime.h"

namespace orvane::invoicing {
class TSaida;
}

namespace orvane::einvoice {

class TImportacaoXMLNFE {
 public:
  // True when the items were rebuilt and written (one transaction); false when
  // the invoice has no stored authorised XML that loads and passes the
  // document checks (their reasons shown in a list). A product question that
  // stops it raises its text.
  static bool ImportarXMLNFE(invoicing::TSaida& saida);
  // The browse screen's run over a period: every NF-e (model 55) of the
  // company issued between the dates that has a stored authorised XML and no
  // items gets its items from that XML. A failed invoice asks whether to go
  // on; false when the person stops or when no invoice is in the period.
  static bool ImportarItensDoPeriodo(core::Date inicio, core::Date fim);
};

}  // namespace orvane::einvoice
