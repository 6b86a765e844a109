// Outside bank statements reaching the OFX reader: any bytes are read or
// refused with a reason (core::ValidationError); a read statement's opening
// balance is its ledger balance less its transactions; nothing crashes, leaks
// past the input or hangs.
//
// With ORVANE_FUZZ_SEEDS naming a folder, the statement of the tests is written
// there in every layout the tests use, as the seeds of the corpus.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "finance/bank/statements/financeiro/rk_ofx_reader.h"
#include "tests/finance/extratos_ofx.h"

namespace fin = orvane::finance;
namespace fs = std::filesystem;

namespace {

void sementesOfx(const fs::path& destino) {
  fs::create_directories(destino);
  using L = fin::teste::LayoutOfx;
  const std::pair<L, const char*> layouts[] = {{L::SgmlUmPorLinha, "sgml1.ofx"},
                                               {L::SgmlVariosPorLinha, "sgml2.ofx"},
                                               {L::Xml2UmaLinha, "xml1.ofx"},
                                               {L::Xml2Cp1252, "xml2.ofx"}};
  for (const auto& [layout, nome] : layouts) {
    const std::string s = fin::teste::ofx(fin::teste::extratoDosTestes(), layout);
    std::ofstream(destino / nome, std::ios::binary | std::ios::trunc).write(s.data(), static_cast<std::streamsize>(s.size()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* s = std::getenv("ORVANE_FUZZ_SEEDS"); s && *s) sementesOfx(s);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fin::TRkOFXReader r;
  try {
    if (!r.ProcessBytes(std::string_view(reinterpret_cast<const char*>(data), size))) {
      if (r.Count() != 0) __builtin_trap();
      return 0;
    }
    orvane::core::Currency soma;
    for (const fin::TOFXItem& t : r.Itens()) soma += t.Value;
    if (r.InitialBalance + soma != r.FinalBalance) __builtin_trap();
  } catch (const orvane::core::ValidationError& e) {
    if (std::string_view(e.what()).empty()) __builtin_trap();
  }
  return 0;
}
