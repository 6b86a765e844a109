#pragma once

#include "core/datetime.h"

namespace orvane::fiscal {

// The share of the interstate ICMS difference (DIFAL) that belongs to the
// destination state, phased in by the year of issue: the invoice items store it
// as their destination share, the CT-e splits the difference by it.
class TDifal {
 public:
  // Percent: 0 up to 2015, 40 in 2016, 60 in 2017, 80 in 2018, 100 from 2019 on.
  static double AlPartilhaICMS(core::DateTime dtemissao);
};

}  // namespace orvane::fiscal
