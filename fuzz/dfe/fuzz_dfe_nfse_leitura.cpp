// The readers of RPS and NFS-e texts (the ABRASF 1.00 and 2.0x readers over the reader
// base) and the INI interchange reader, fed outside text. Every reading ends in a filled
// note or an exception; nothing crashes or hangs. A provider of plain defaults stands
// behind them (its code conversions give their first value).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "dfe/nfse/abrasf/reader_v1.h"
#include "dfe/nfse/abrasf/reader_v2.h"
#include "dfe/nfse/provider/provider.h"
#include "fuzz/dfe/fuzz_nfse_provider.h"

namespace n = orvane::dfe::nfse;
using namespace orvane::dfe::nfse;

namespace orvane::dfe::nfse {
std::string ObterDescricaoServicoArquivo(std::string_view) { return {}; }
std::string LerTabelaDeServicos(const std::string&) { return {}; }
}  // namespace orvane::dfe::nfse


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static orvane::fuzz::TFuzzProvider provedor;
  const std::string texto(reinterpret_cast<const char*>(data), size);
  for (int leitor = 0; leitor < 3; ++leitor) {
    TNFSe nota;
    try {
      if (leitor == 0) {
        auto r = TNFSeRClass::Criar<TNFSeR_ABRASFv1>(provedor, nota);
        r->Arquivo = texto;
        r->LerXml();
      } else if (leitor == 1) {
        auto r = TNFSeRClass::Criar<TNFSeR_ABRASFv2>(provedor, nota);
        r->Arquivo = texto;
        r->LerXml();
      } else {
        TNFSeRClass r(provedor, nota);
        r.Arquivo = texto;
        r.LerIni();
      }
    } catch (const std::exception&) {
    }
  }
  return 0;
}
