#pragma once
// Private to the CT-e INI writer and reader: the shared value forms with the CT-e's
// refusal of an index its width cannot hold.
#include <string>
#include <string_view>

#include "dfe/common/interchange/inivalues.h"
#include "dfe/cte/errors.h"
#include "dfe/cte/interchange/fields.h"

namespace orvane::dfe::cte::interchange::ini {

using namespace orvane::dfe::interchange::ini;

inline std::string checked(std::string_view group, int n, int width) {
  return orvane::dfe::interchange::ini::checkedIndex<EZAZiCTeException>("CTe", group, n, width);
}

// A carried NF-e's own index: three digits up to 999, four from 1000 to 9999.
inline std::string nfeIndex(int n) { return n <= 999 ? idx(n, 3) : checked("infNFe", n, 4); }

// Times of day: "hh:nn:ss"; "0" or empty is midnight.
std::string timeOfDay(DateTime t);
DateTime readTime(std::string_view text);

}  // namespace orvane::dfe::cte::interchange::ini
