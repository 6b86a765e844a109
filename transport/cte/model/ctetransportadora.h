#pragma once
#include <cstdint>

#include "transport/cte/orm/ctetransportadora.h"

namespace orvane::transport {

// The payable of a CT-e freight row for the vehicle owner (number
// "<CT-e>/RPA"), and its update while nothing was paid on it.
class TModelCTETransportadora {
 public:
  // Creates the payable of the row for supplier `cdfornecedor`: the payable,
  // the row's payable code and the settlement with the row's supplier advance
  // in one transaction. A row that has a payable is refused; any failure
  // leaves neither the payable nor the code. True when it was written.
  static bool GearAutpagto(TCTETransportadora& ctetransportadora, std::int64_t cdfornecedor, std::int32_t nucte);
  // The payable takes the row's amount when it exists and has no settlement.
  static void AtualizarAutpagto(const TCTETransportadora& ctetransportadora);

  // The payable of the CT-e's row of driver `cdtransportadora` for its owner
  // (as a supplier, created when missing).
  static bool GerarAutpagtoLinha(std::int32_t cdcte, std::int64_t cdtransportadora);
  // After the CT-e's authorisation: the payable of its first row, when that
  // row has an owner that is a carrier record, a freight and no payable yet.
  // True when one was made.
  static bool GerarAutpagtoCte(std::int32_t cdcte);
};

}  // namespace orvane::transport
