#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::purchasing {

// One criterion's answer of a supplier rating: "S" when it was met.
class TItAvaliacaoIQF : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItAvaliacaoIQF)
 public:
  std::int32_t cditavaliacaoiqf = 0;
  std::int32_t cdavaliacaoiqf = 0;
  std::int32_t cdtpcriterioiqf = 0;
  std::string boresposta;
};

class TitavaliacaoiqfList : public persistence::TRecordList<TItAvaliacaoIQF> {};

// A criterion the supplier ratings answer; only active ones are asked in new
// ratings.
class TTpCriterioIQF : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpCriterioIQF)
 public:
  std::int32_t cdtpcriterioiqf = 0;
  std::string nmtpcriterioiqf;
  std::string boativo;
};

class TtpcriterioiqfList : public persistence::TRecordList<TTpCriterioIQF> {
 public:
  // The position of the criterion in the list; -1 when absent.
  int indice(std::int32_t cdtpcriterioiqf) const;
};

// The supplier quality rating of a purchase order, or of one of its items
// (`cditordcompra` 0 when the whole order is rated).
class TAvaliacaoIQF : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TAvaliacaoIQF)
 public:
  std::int32_t cdavaliacaoiqf = 0;
  std::int32_t cdstavaliacaoiqf = 0;
  std::int32_t cdordcompra = 0;
  std::int32_t cditordcompra = 0;
  std::string dsobservacao;
  std::int32_t nurnc = 0;
  core::Date dtemissao;
  core::Time hremissao;

  // Owned, not persisted with the row.
  TitavaliacaoiqfList itavaliacaoiqf;
};

void registerRatingRecords();

}  // namespace orvane::purchasing
