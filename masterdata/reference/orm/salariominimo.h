#pragma once
#include <cstdint>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::hr {

// A minimum wage in force from its start date (`dtemissao`).
class TSalarioMinimo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TSalarioMinimo)
 public:
  std::int32_t cdsalariominimo = 0;
  core::Date dtemissao;
  core::Currency vlsalariominimo;
};

class TsalariominimoList : public persistence::TRecordList<TSalarioMinimo> {
 public:
  // With `bosessao` the list loads the session company's minimum wages the
  // first time a percentage is asked while it is empty.
  explicit TsalariominimoList(bool bosessao = false) : fbosessao(bosessao) {}
  // `percentual` % of the minimum wage with the latest start date; 0 for 0
  // and while no minimum wage is known.
  core::Currency PorcentagemSalarioMinimo(double percentual);

 private:
  bool fbosessao;
};

void registerSalarioMinimoRecords();

}  // namespace orvane::hr
