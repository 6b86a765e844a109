#pragma once
#include <string>

namespace orvane::invoicing {

class TelaNota;

// The invoice shown on the screen made again as a new, unsaved invoice of
// another type, number and CFOP, with its customer, representative, freight
// and items; each item takes the new type's CFOP and tax situations, and its
// PIS and COFINS rates stay only where the new situation takes a rate.
class TControllerSaidaNovoSaida {
 public:
  // True when the new invoice was filled; after a failure the new invoice is
  // discarded and the result is false.
  static bool Novo(TelaNota& tela, const std::string& cdtpsaida, const std::string& nusaida,
                   const std::string& cdcfop);
};

}  // namespace orvane::invoicing
