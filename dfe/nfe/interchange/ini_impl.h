#pragma once
// Private to the NF-e INI writer and reader: the shared value forms with the NF-e's
// own refusal of an index its width cannot hold.
#include <string>
#include <string_view>

#include "dfe/common/interchange/inivalues.h"
#include "dfe/nfe/interchange/fields.h"

namespace orvane::dfe::nfe::interchange::ini {

using namespace orvane::dfe::interchange::ini;

// The padded index of a member of a repeated group; refuses (EZAZiNFeException naming
// the group) an index the width cannot hold.
std::string checkedIndex(std::string_view group, int n, int width);
// The section name: prefix and the checked index.
std::string indexed(std::string_view prefix, int n, int width);

}  // namespace orvane::dfe::nfe::interchange::ini
