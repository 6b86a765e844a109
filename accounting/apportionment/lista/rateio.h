#pragma once
#include <cstdint>
#include <string>

#include "accounting/apportionment/orm/rateio.h"
#include "persistence/lista/recordlist.h"
#include "platform/db/dataset.h"

namespace orvane::accounting {

// The apportionment rows of documents; each Ler empties the list first and
// tells whether a row was read.
class TRateioList : public persistence::TRecordList<TRateio> {
 public:
  // The session company's rows whose column `nmcampo` holds `codigo`, in key order.
  bool Ler(const std::string& nmcampo, std::int64_t codigo);
  // The same for company `acdempresa`.
  bool Ler(const std::string& nmcampo, std::int64_t codigo, std::int64_t acdempresa);
  // A WHERE text for `rateio` (company filter added) and an ORDER BY; with
  // `boselect` a whole SELECT.
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  bool Ler(platform::db::Dataset& ds) { return TRecordList::Ler(ds); }
};

}  // namespace orvane::accounting
