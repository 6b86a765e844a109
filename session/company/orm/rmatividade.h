#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::masterdata {

// A business sector ("Ramo Atividade") of customers and suppliers.
class TRmatividade : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TRmatividade)
 public:
  std::int32_t cdrmatividade = 0;
  std::string nmrmatividade;
};

class TrmatividadeList : public persistence::TRecordList<TRmatividade> {
 public:
  // The code of the last sector named exactly `anome`; -1 when none.
  std::int32_t Codigo(const std::string& anome) const;
  std::string Nome(std::int32_t acodigo) const;
  int indice(std::int32_t acodigo) const;
};

}  // namespace orvane::masterdata
