// The readers of the cities' own layouts that stand apart from their providers: the
// ISSBarueri positional file and XML NFS-e, and the Prescon NFS-e. The first byte picks
// the reader. Every reading ends in a filled note or an exception; nothing crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "dfe/nfse/providers/issbarueri/ler_xml.h"
#include "dfe/nfse/providers/prescon/ler_xml.h"
#include "fuzz/dfe/fuzz_nfse_provider.h"

using namespace orvane::dfe::nfse;

namespace orvane::dfe::nfse {
std::string ObterDescricaoServicoArquivo(std::string_view) { return {}; }
std::string LerTabelaDeServicos(const std::string&) { return {}; }
}  // namespace orvane::dfe::nfse

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static orvane::fuzz::TFuzzProvider provedor;
  if (size == 0) return 0;
  const std::string texto(reinterpret_cast<const char*>(data) + 1, size - 1);
  TNFSe nota;
  try {
    if (data[0] & 1) {
      auto r = TNFSeRClass::Criar<TNFSeR_Prescon>(provedor, nota);
      r->Arquivo = texto;
      r->LerXml();
    } else {
      auto r = TNFSeRClass::Criar<TNFSeR_ISSBarueri>(provedor, nota);
      r->Arquivo = texto;
      r->LerXml();
    }
  } catch (const std::exception&) {
  }
  return 0;
}
