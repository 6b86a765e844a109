// The NF-e's refusal of an index its INI layout cannot hold.
#include "dfe/nfe/interchange/ini_impl.h"
#include "dfe/nfe/notafiscal.h"

namespace orvane::dfe::nfe::interchange::ini {

std::string checkedIndex(std::string_view group, int n, int width) {
  return orvane::dfe::interchange::ini::checkedIndex<EZAZiNFeException>("NFe", group, n, width);
}

std::string indexed(std::string_view prefix, int n, int width) {
  return std::string(prefix) + checkedIndex(prefix, n, width);
}

}  // namespace orvane::dfe::nfe::interchange::ini
