#pragma once
#include <cstdint>

namespace orvane::hr {

// Turns an occurrence master into its occurrences: one per employee of its
// items and per day from its start to its end, all in one transaction, an
// occurrence that already exists (same employee, kind, day and time) being
// skipped; the master then moves to status 2. The form is
// hr/occurrences/view/rhmaster.h.
class TControllerPessoalRHMaster {
 public:
  // False when the master does not exist or was generated already; a master
  // ending before it starts is refused.
  static bool GerarRhOcorrencia(std::int64_t cdrhmaster);
};

}  // namespace orvane::hr
