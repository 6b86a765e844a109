#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"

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
  // The item's ICMS, PIS and COFINS situations, rates, bases and values from
  // its product's tax rule for the item's CFOP, on `vltotal` − `vldesconto`;
  // without a rule (or without a line for the CFOP) the ICMS situation the
  // session gives for the product's, PIS and COFINS "99" with nothing to pay.
  // Needs the session; the product is loaded when missing.
  static void ConfigurarRegraST(TITSaida& item);

  // Four calculations of the item by the invoice type's switches, apart from
  // the item's own ones that the invoice calculation runs. `boarredondar` "S"
  // rounds half up at the third decimal, otherwise half to even.
  // ICMS: no ICMS, no rate or the Simples Nacional regime (2) zero the rate,
  // the value and the bases; otherwise the item's base (kept when typed) and
  // the value always recomputed.
  static void CalcularICMS(TITSaida& item, const std::string& boicms, std::int32_t regime,
                           const std::string& boarredondar, const std::string& boicmsoutdespesareembolso);
  // INSS: computed when the type charges it or the product is a service.
  static void CalcularINSS(TITSaida& item, const std::string& boinss, const std::string& boarredondar);
  // IPI: none for a type without IPI or a service; none either for a customer
  // with a SUFRAMA code still valid on the issue date and the customer IPI flag,
  // or a situation that takes no rate.
  static void CalcularIPI(TITSaida& item, const std::string& boipi, core::Date dtemissao, core::Date dtvalidadesuframa,
                          const std::string& cdsuframa, const std::string& tppessoa, const std::string& boarredondar,
                          const std::string& boipicliente);
  // ISS: only for a service when the type charges it.
  static void CalcularISS(TITSaida& item, const std::string& boarredondar, const std::string& boiss);
};

}  // namespace orvane::invoicing
