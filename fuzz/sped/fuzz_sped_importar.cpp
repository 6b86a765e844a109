// Whole EFD-Contribuições files reaching the reader: any bytes are read into a
// fresh component as a file would be, every line dispatched to its block and
// its fields converted. A line may be refused with its error (a bad value, a
// register without its parent); reading never crashes, hangs or reads past a line.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "sped/efd_contribuicoes/classe/zazi_sped_piscofins.h"
#include "sped/efd_contribuicoes/reader/classe/importar.h"

namespace pc = orvane::sped::contribuicoes;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pc::TZAZiSPEDPisCofins c;
  pc::TZAZiSpedPCImportar imp;
  imp.ZAZiSpedPisCofins = &c;
  try {
    imp.ImportarTexto(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::runtime_error&) {
  } catch (const std::out_of_range&) {
  }
  return 0;
}
