#pragma once
#include <cstdint>

#include "session/payment/orm/condpagto.h"
#include "platform/db/dataset.h"

namespace orvane::masterdata {

class TModelCondpagto {
 public:
  // True when the term has day rows in the session's company; false for code 0.
  static bool CondPagtoPossuiParcela(std::int32_t acdcondpagto);
};

// The checks of a payment-means field: a code the list holds whose means is
// withdrawn (by the revenue service, or for the sales-force application) is
// refused with a ValidationError. An empty field, and a code the list lacks, pass.
class TControllerTpag {
 public:
  // Against the session's list.
  static void ConsistirBoAtivar(const platform::db::Field& sender);
  static void ConsistirBoApp(const platform::db::Field& sender);
  static void ConsistirBoAtivar(const platform::db::Field& sender, const TtpagList& tpag);
  static void ConsistirBoApp(const platform::db::Field& sender, const TtpagList& tpag);
};

}  // namespace orvane::masterdata
