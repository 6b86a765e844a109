// Outside text reaching the CIOT answer readers: the eFrete and the Pamcard reader, for
// every operation, return true or false and never raise; a count in the answer never
// makes a list longer than the answer's pairs; no crashes, hangs or leaks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dfe/ciot/xml/reader.h"

namespace ciot = orvane::dfe::ciot;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto operacao = static_cast<ciot::TpOperacao>(data[0] % 30);
  for (auto op : {ciot::TCIOTIntegradora::ieFrete, ciot::TCIOTIntegradora::iPamcard}) {
    ciot::TRetornoEnvio r;
    r.Integradora = op;
    r.Operacao = operacao;
    r.Arquivo = text;
    try {
      r.LerXml();
    } catch (...) {
      __builtin_trap();
    }
    if (r.RetEnvio.Veiculos.Count() > size || r.RetEnvio.Parcelas.Count() > size ||
        r.RetEnvio.Rota.Pontos.Count() > size || r.RetEnvio.Postos.Count() > size)
      __builtin_trap();
  }
  return 0;
}
