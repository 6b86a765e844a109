// Outside return files reaching `LerRetorno` of every bank layout: each input is
// written as a return file and read by each bank's layout with its beneficiary, and
// as an automatic-debit return (FEBRABAN 150). A file is read or refused with a
// message; a refused file leaves no title or record behind; nothing crashes or hangs.
//
// The corpus is kept in fuzz/finance/corpus-retorno. With ORVANE_FUZZ_SEEDS naming a
// folder, the banks' return fixtures (CNAB 240 and 400, two titles each) are written
// there first: how the corpus is made again when a bank is added.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "finance/bankslips/core/boleto.h"
#include "finance/titles/collection/model/debito_automatico.h"
#include "tests/finance/banks/bancos.h"
#include "tests/finance/colunas.h"

namespace bs = orvane::finance::bankslips;
namespace fs = std::filesystem;

namespace {

const fs::path& pasta() {
  static const fs::path p = [] {
    fs::path d = fs::temp_directory_path() / ("orvane-fuzz-retorno-" + std::to_string(::getpid()));
    fs::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(pasta(), ec);
    });
    return d;
  }();
  return p;
}

void gravar(const fs::path& arquivo, std::string_view bytes) {
  std::ofstream(arquivo, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void sementes(const fs::path& destino) {
  fs::create_directories(destino);
  for (const bs::testing::BancoDosTestes& b : bs::testing::bancosDosTestes()) {
    for (bs::TZAZiLayoutRemessa layout : {bs::c240, bs::c400}) {
      if (layout == bs::c240 && b.contaSegmentoTDe == 0) continue;
      const std::string nome = std::string(b.nome) + (layout == bs::c240 ? ".240" : ".400");
      gravar(destino / nome, bs::testing::arquivoRetorno(bs::testing::retornoDoBanco(b.tipo, layout, 2)));
    }
  }
}

void ler(bs::TZAZiTipoCobranca banco, bool leCedente, const std::string& arquivo) {
  bs::TZAZiBoleto boleto;
  bs::testing::configurarBanco(boleto, banco, bs::c400);
  boleto.LeCedenteRetorno = leCedente;
  boleto.NomeArqRetorno = arquivo;
  try {
    boleto.LerRetorno();
  } catch (const std::exception& e) {
    if (std::string_view(e.what()).empty()) __builtin_trap();
    if (boleto.ListadeBoletos().Count() != 0) __builtin_trap();  // titles of a refused file
  }
}

// The automatic-debit return: a refused file keeps the records read before it.
void lerDebito(const std::string& arquivo) {
  orvane::finance::TZAZiDebitoAutomatico debito;
  debito.NomeArqRetorno = arquivo;
  try {
    debito.LerRetorno();
  } catch (const std::exception& e) {
    if (std::string_view(e.what()).empty()) __builtin_trap();
    if (debito.RegistrosF.Count() != 0 || debito.RegistrosE.Count() != 0) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* s = std::getenv("ORVANE_FUZZ_SEEDS"); s && *s) sementes(s);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string arquivo = (pasta() / "retorno.ret").string();
  gravar(arquivo, std::string_view(reinterpret_cast<const char*>(data), size));
  const auto& bancos = bs::testing::bancosDosTestes();
  for (const bs::testing::BancoDosTestes& b : bancos) ler(b.tipo, false, arquivo);
  // One bank, picked by the input, also reads with the file's beneficiary taken as it is.
  if (size > 0) ler(bancos[data[0] % bancos.size()].tipo, true, arquivo);
  lerDebito(arquivo);
  return 0;
}
