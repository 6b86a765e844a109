#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::services {

// Correction types (an inflation index, say) with their dated index rows:
// each row holds the percentage that corrects, from its date on, the balance
// of every active negotiation of that type (services/contracts/model/correcao.h).

class TItTpCorrecao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItTpCorrecao)
 public:
  std::int32_t cdittpcorrecao = 0;
  std::int32_t cdtpcorrecao = 0;
  core::Date dtemissao;  // the index date
  double prjuro = 0;     // the correction percentage
  std::string boreajustado = "N";
};

class TittpcorrecaoList : public persistence::TRecordList<TItTpCorrecao> {
 public:
  using TRecordList::Ler;
  // The rows of a type, by date.
  bool Ler(const std::string& coluna, std::int64_t codigo);
};

class TTpCorrecao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpCorrecao)
 public:
  std::int32_t cdtpcorrecao = 0;
  std::string nmtpcorrecao;
  TittpcorrecaoList ittpcorrecao;  // not a column
};

class TPeriodicidade : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TPeriodicidade)
 public:
  std::int32_t cdperiodicidade = 0;
  std::string nmperiodicidade;
  std::int32_t nudias = 0;
  std::int32_t numes = 0;  // months between intermediate instalments
};

void registerCorrectionRecords();

}  // namespace orvane::services
