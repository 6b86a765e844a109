#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace orvane::einvoice {

// What printing an invoice's kept document needs of the invoice: its document status
// and its type's decimal places of quantities and unit values.
struct NotaParaImpressao {
  std::int64_t cdsaida = 0;
  std::string status;
  int casasQuantidade = 0;
  int casasValor = 0;
};

// The invoice of the session company with code `cdsaida` (typed text) that has a key;
// nothing when there is none. A code that is not a number is refused.
std::optional<NotaParaImpressao> LerNotaParaImpressao(const std::string& cdsaida);

}  // namespace orvane::einvoice
