#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"
#include "platform/db/dataset.h"

namespace orvane::accounting {

// One line of an apportionment type: the percentage `prrateio` (above 0, at
// most 100) of a value that goes to an account and, optionally, a cost centre
// and an employee with hours.
class TItTpRateio : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItTpRateio)
 public:
  std::int32_t cdittprateio = 0;
  std::int32_t cdtprateio = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdfuncionario = 0;
  std::string nuplconta;
  std::string nucntcusto;
  double prrateio = 0;
  double qthora = 0;
};

// The lines of apportionment types; each Ler empties the list first.
class TittprateioList : public persistence::TRecordList<TItTpRateio> {
 public:
  // A WHERE text for `ittprateio` (company filter added) and an ORDER BY; with
  // `boselect` a whole SELECT.
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  // The company's lines whose column `nmcampo` holds `valor`, unordered.
  bool Ler(const std::string& nmcampo, std::int64_t valor);
  bool Ler(platform::db::Dataset& ds) { return TRecordList::Ler(ds); }
};

// An apportionment type: a named split in percentages adding up to 100, of
// one nature; `ittprateio` holds its lines once loaded (LerTudo).
class TTpRateio : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpRateio)
 public:
  TittprateioList ittprateio;  // owned, not a column
  std::int32_t cdtprateio = 0;
  std::string nmtprateio;

  // The type of that code in the session company with its lines in key order;
  // false when there is none.
  bool LerTudo(std::int32_t acdtprateio);
};

// The statuses of apportionment types; `bonovo` "S" marks the status of a new type.
class TSttprateio : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TSttprateio)
 public:
  std::int32_t cdsttprateio = 0;
  std::string nmsttprateio;
  std::string nucor;
  std::string bonovo;
};

}  // namespace orvane::accounting
