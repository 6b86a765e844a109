#pragma once
#include <cstdint>

#include "core/currency.h"
#include "persistence/orm/registro.h"
#include "stock/products/orm/lista.h"

namespace orvane::stock {

// A band of a value grade: the unit price for quantities from
// `nufaixainicial` to `nufaixafinal` (both included) of a grade-value type.
class TItGrade : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItGrade)
 public:
  std::int32_t cditgrade = 0;
  std::int32_t cdgrade = 0;
  std::int32_t cdtpgradevalor = 0;
  double nufaixainicial = 0;
  double nufaixafinal = 0;
  core::Currency vlgradevalor;
};

class TitgradeList : public TListaEstoque<TItGrade> {};

}  // namespace orvane::stock
