#pragma once
// "Importar Item da nota fiscal a partir do xml da nfe" of the invoice list:
// the items of an invoice rebuilt from the authorised XML stored for it, with
// the item mapping and product lookup of the file import (xml_importador.h).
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
};

}  // namespace orvane::einvoice
