#pragma once

#include "core/text.h"
#include "platform/db/dataset.h"

namespace orvane::platform::db {

// True when the dataset has no such column, or the current row's value is null
// or only blanks: the usual "was anything typed here" test of the forms' rules.
inline bool campoVazio(const Dataset& ds, const char* campo) {
  if (!ds.hasField(campo)) return true;
  const Field f = ds.field(campo);
  return f.isNull() || core::trimBlanks(f.asString()).empty();
}

}  // namespace orvane::platform::db
