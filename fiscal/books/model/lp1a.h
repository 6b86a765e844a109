#pragma once
#include "core/datetime.h"

namespace orvane::fiscal {

// The books of entries and exits of the session company (table lp1a): the
// end of the latest one closes the period before it to stock documents.
class TModelLp1a {
 public:
  // The greatest end date of the company's books; the empty date when it has none.
  static core::Date dtfinal();
};

// The same date as the fiscal-book screens ask it.
class TControllerLp1a {
 public:
  static core::Date UltimoDia() { return TModelLp1a::dtfinal(); }
  // False when a book of the session company covers the date (its period is
  // closed to the documents issued on it).
  static bool PermiteAlterarNota(core::Date dtemissao);
};

}  // namespace orvane::fiscal
