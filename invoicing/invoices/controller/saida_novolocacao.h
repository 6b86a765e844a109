#pragma once
#include <cstdint>
#include <string>

#include "invoicing/invoices/orm/saida.h"

namespace orvane::services {
class TLocacao;
}

namespace orvane::invoicing {

// An outgoing invoice built and saved from the rental items chosen in the
// generate-invoice dialog: the rental's customer and representative, the
// type's series and number, today's dates, the CFOP of the customer's state,
// one item per rental item, totals and (for a billing type, `boduplicata`
// "S") receivables from the payment terms, the rental items' invoiced units
// and their status after invoicing. Everything in one transaction: a failure
// leaves no invoice, no rental item changed and the series number unused.
class TControllerSaidaNovoLocacao {
 public:
  // `alocacao` is loaded and its item list holds exactly the rental items to
  // invoice, each with `qtitem` = the quantity to invoice. The new `cdsaida`.
  static std::int32_t Novo(services::TLocacao& alocacao, std::int32_t acdtpsaida, const std::string& adshistorico,
                           std::int32_t acdtpcobranca, std::int32_t acdtpag, std::int32_t acdcondpagto);

 private:
  std::int32_t novo(services::TLocacao& alocacao, std::int32_t acdtpsaida, const std::string& adshistorico,
                    std::int32_t acdtpcobranca, std::int32_t acdtpag, std::int32_t acdcondpagto);
  TSaida fsaida;
};

}  // namespace orvane::invoicing
