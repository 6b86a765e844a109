#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "persistence/orm/registro.h"

namespace orvane::accounting {

// One share of an apportioned document: the part `vlrateio` of the value of
// exactly one source (receivable, payable, goods receipt or its item,
// outgoing invoice or its item; `cdmovbancario` stays for bank moves), posted
// to an account and, where the company uses them, a cost centre and an
// employee with hours.
class TRateio : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TRateio)
 public:
  std::int32_t cdrateio = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdduplicata = 0;
  std::int32_t cdautpagto = 0;
  std::int32_t cdentrada = 0;
  std::int32_t cdsaida = 0;
  std::int32_t cditsaida = 0;
  std::int32_t cditentrada = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cdmovbancario = 0;
  core::Currency vlrateio;
  std::string nuplconta;
  std::string nucntcusto;
  double qthora = 0;
};

}  // namespace orvane::accounting
