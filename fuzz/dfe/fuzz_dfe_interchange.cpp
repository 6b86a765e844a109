// Outside INI and JSON texts reaching the NF-e interchange readers: anything is read
// or refused with a message, and what was read writes out again, without crashes,
// hangs or leaks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dfe/nfe/interchange/inireader.h"
#include "dfe/nfe/interchange/iniwriter.h"
#include "dfe/nfe/interchange/jsonreader.h"
#include "dfe/nfe/interchange/jsonwriter.h"

namespace nfe = orvane::dfe::nfe;

namespace {

template <class F>
void refusedWithMessage(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    if (std::string_view(e.what()).empty()) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  nfe::TNFe fromIni;
  refusedWithMessage([&] { nfe::TNFeIniReader(fromIni).LerIni(input); });
  refusedWithMessage([&] { (void)nfe::TNFeIniWriter(fromIni).GravarIni(); });
  (void)nfe::TNFeJSONWriter(fromIni).GerarJSON();

  nfe::TNFe fromJson;
  refusedWithMessage([&] { nfe::TNFeJSONReader(fromJson).LerJSON(input); });
  // The writer's text of what was read is read again.
  std::string again = nfe::TNFeJSONWriter(fromJson).GerarJSON();
  nfe::TNFe second;
  nfe::TNFeJSONReader(second).LerJSON(again);
  return 0;
}
