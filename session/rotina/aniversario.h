#pragma once
#include <string>

#include "core/datetime.h"

namespace orvane::app {

// The birthday condition over `coluna` from the (month, day) of `inicio` to
// the (month, day) of `fim`, whatever the years; a range that passes the end
// of the year is the two pieces on both sides of it.
std::string CondicaoAniversario(const std::string& coluna, core::Date inicio, core::Date fim);

}  // namespace orvane::app
