#pragma once
#include <cstdint>

#include "platform/db/connection.h"

namespace orvane::finance {

// The reconciliation marks of a statement line. Both write in the caller's
// transaction (the reconciliation runs the marks of its lines and moves as one
// unit) and leave the line's audit columns as they were.
class TModelExtrato {
 public:
  // Marks line `acdextrato` of the session's company reconciled ("S"); false,
  // with nothing written, when the line does not exist. Marking a reconciled
  // line again writes the same mark.
  static bool Conciliar(platform::db::Transaction& tr, std::int32_t acdextrato);
  // The same, and the line names move `acdmovbancario` as its one-to-one match.
  static bool ConciliarComMovbancario(platform::db::Transaction& tr, std::int32_t acdextrato,
                                      std::int32_t acdmovbancario);
};

}  // namespace orvane::finance
