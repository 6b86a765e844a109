/*
 * Maps the fields of TRateio to the columns of table `rateio`, adding them to the mapping that
 * TRegistroOrvane supplies.
 */
#include "accounting/apportionment/orm/rateio.h"

namespace orvane::accounting {

using namespace persistence;

const RecordMeta& TRateio::Meta() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TRateio::cdrateio, "cdrateio", Pk));
    c.push_back(col(&TRateio::cdplconta, "cdplconta", FK));
    c.push_back(col(&TRateio::cdcntcusto, "cdcntcusto", FK));
    // The source keys carry no AObrigatorio, since a row fills one of them and leaves the others
    // at 0.
    c.push_back(col(&TRateio::cdduplicata, "cdduplicata", FK));
    c.push_back(col(&TRateio::cdautpagto, "cdautpagto", FK));
    c.push_back(col(&TRateio::cdentrada, "cdentrada", FK));
    c.push_back(col(&TRateio::cdsaida, "cdsaida", FK));
    c.push_back(col(&TRateio::cditsaida, "cditsaida", FK));
    c.push_back(col(&TRateio::cditentrada, "cditentrada", FK));
    c.push_back(col(&TRateio::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&TRateio::cdmovbancario, "cdmovbancario", FK));
    c.push_back(col(&TRateio::vlrateio, "vlrateio", AObrigatorio));
    c.push_back(col(&TRateio::nuplconta, "nuplconta"));
    c.push_back(col(&TRateio::nucntcusto, "nucntcusto"));
    c.push_back(col(&TRateio::qthora, "qthora"));
    // The columns are moved because a vector of unique_ptr cannot be copied.
    return RecordMeta("rateio", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TRateio>(); });
  }();
  return meta;
}

}  // namespace orvane::accounting
