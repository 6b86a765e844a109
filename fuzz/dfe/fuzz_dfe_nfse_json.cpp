// The JSON reader of the REST families' NFS-e and RPS (and their INI interchange), fed
// outside text. The first byte picks the family (its low bits) and whether the rest is
// read as JSON or as INI (its high bit). Every reading ends in a filled note or an
// exception; nothing crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "dfe/nfse/providers/leitura_json.h"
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
  std::unique_ptr<TNFSeRJsonRest> r;
  switch (data[0] & 3) {
    case 0: r = TNFSeRClass::Criar<TNFSeR_eISS>(provedor, nota); break;
    case 1: r = TNFSeRClass::Criar<TNFSeR_Aspec>(provedor, nota); break;
    case 2: r = TNFSeRClass::Criar<TNFSeR_Bauhaus>(provedor, nota); break;
    default: r = TNFSeRClass::Criar<TNFSeR_XTRTecnologia>(provedor, nota); break;
  }
  r->Arquivo = texto;
  try {
    if (data[0] & 0x80) r->LerIni();
    else r->LerXml();
  } catch (const std::exception&) {
  }
  return 0;
}
