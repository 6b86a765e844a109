#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "hr/occurrences/orm/rhocorrencia.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::hr {

// One employee of an occurrence master.
class TItRhMaster : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItRhMaster)
 public:
  std::int32_t cditrhmaster = 0;
  std::int32_t cdrhmaster = 0;
  std::int32_t cdfuncionario = 0;
};

class TitrhmasterList : public persistence::TRecordList<TItRhMaster> {
 public:
  using persistence::TRecordList<TItRhMaster>::Ler;
  // The session company's items of that master, in the database's order.
  bool LerMaster(std::int64_t cdrhmaster);
};

// An occurrence that applies to several employees over a range of days; its
// items name the employees, and the generator turns it into one occurrence
// per employee and day (status 2 once generated).
class TRHMaster : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TRHMaster)
 public:
  TitrhmasterList itrhmaster;
  TrhocorrenciaList rhocorrencia;
  std::int32_t cdrhmaster = 0;
  std::int32_t cdstrhmaster = 0;
  std::int32_t cdtprhocorrencia = 0;
  core::Date dtinicio;
  core::Date dttermino;
  core::Time hremissao;
  std::string dsobservacao;
};

}  // namespace orvane::hr
