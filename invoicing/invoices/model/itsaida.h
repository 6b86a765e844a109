#pragma once
#include <cstdint>
#include <string>

namespace orvane::invoicing {

class TITSaida;

// Class operations on one invoice item that the invoice form and the invoice
// copy use: the check before the item is posted and the item's
// approximate-tax percentage.
class TModelItSaida {
 public:
  // Shows an information message for each failing check and leaves in
  // `nmcampo` the field to focus: the first failure of the chain rental,
  // CFOP, product, quantity (not on purpose 3), then the last failure of unit
  // price, returned IPI and the PIS/COFINS pair; empty when all pass.
  static void consistir(TITSaida& item, const std::string& bolocacao, std::string& nmcampo,
                        std::int32_t cdnfefinalidade);
  // The approximate-tax percentage of the item's CFOP, NCM and origin.
  static double ObterPrTotalTributo(TITSaida& item);
  // The code of the sales order numbered `nupedido` that an item of the
  // invoice of customer `cdcliente` may name: refuses an order that does not
  // exist, one whose status gives no documents or invoices, and one of
  // another customer.
  static std::int32_t ConsistirNuPedido(const std::string& nupedido, std::int64_t cdcliente);
};

}  // namespace orvane::invoicing
