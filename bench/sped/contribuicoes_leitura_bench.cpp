// A 200,000-line EFD-Contribuições file (C170 lines of one document) read back
// into a component, beside the same file only cut into lines and fields with no
// conversion, in the same run. The counter "ratio" is the reader's time over the
// cutting's and must stay at or below 2. Run: bench_sped_contribuicoes_leitura
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sped/efd_contribuicoes/classe/zazi_sped_piscofins.h"
#include "sped/efd_contribuicoes/reader/classe/importar.h"

namespace pc = orvane::sped::contribuicoes;

namespace {

constexpr int kLinhas = 200000;

std::filesystem::path arquivoDeTeste() {
  const auto p = std::filesystem::temp_directory_path() / "orvane_bench_sped" / "leitura.txt";
  std::filesystem::create_directories(p.parent_path());
  pc::TZAZiSPEDPisCofins c;
  c.Hoje = [] { return orvane::core::Date::fromCivil(2026, 1, 1); };
  c.setArquivo(p.string());
  c.setDT_INI(orvane::core::Date::fromCivil(2024, 5, 1));
  c.setDT_FIN(orvane::core::Date::fromCivil(2024, 5, 31));
  c.IniciaGeracao();
  pc::TBloco_C& b = c.Bloco_C();
  b.RegistroC001().IND_MOV = pc::imComDados;
  b.RegistroC010New().CNPJ = "11222333000181";
  b.RegistroC100New();
  for (int n = 1; n <= kLinhas; ++n) {
    pc::TRegistroC170& i = b.RegistroC170New();
    i.NUM_ITEM = std::to_string(n);
    i.COD_ITEM = "ITEM" + std::to_string(n % 1000);
    i.QTD = 1.5;
    i.UNID = "UN";
    i.VL_ITEM = orvane::core::Currency::fromRaw(105000);
    i.CFOP = "5102";
    i.CST_PIS = pc::stpisValorAliquotaNormal;
    i.VL_BC_PIS = 10.5;
    i.ALIQ_PIS_PERC = 1.65;
    i.VL_PIS = 0.17;
    i.CST_COFINS = pc::stcofinsValorAliquotaNormal;
    i.VL_BC_COFINS = 10.5;
    i.ALIQ_COFINS_PERC = 7.6;
    i.VL_COFINS = 0.8;
  }
  c.SaveFileTXT();
  return p;
}

// Only Importar is timed: the component exists before and is freed after.
double leitor(const std::filesystem::path& p) {
  pc::TZAZiSPEDPisCofins c;
  pc::TZAZiSpedPCImportar imp;
  imp.Arquivo = p.string();
  imp.ZAZiSpedPisCofins = &c;
  const auto inicio = std::chrono::steady_clock::now();
  imp.Importar();
  const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  benchmark::DoNotOptimize(c.Bloco_C().RegistroC001().RegistroC010.Count());
  return t;
}

// The file read and cut into lines and fields, each field its own text.
double corte(const std::filesystem::path& p) {
  const auto inicio = std::chrono::steady_clock::now();
  std::ifstream in(p, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> campos;
  std::size_t total = 0, i = 0;
  while (i < bytes.size()) {
    std::size_t f = bytes.find('\n', i);
    if (f == std::string::npos) f = bytes.size();
    std::size_t fim = f > i && bytes[f - 1] == '\r' ? f - 1 : f;
    campos.clear();
    std::size_t a = i;
    while (a < fim) {
      std::size_t d = bytes.find('|', a);
      if (d == std::string::npos || d > fim) d = fim;
      campos.emplace_back(bytes, a, d - a);
      a = d + 1;
    }
    total += campos.size();
    i = f + 1;
  }
  benchmark::DoNotOptimize(total);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

void BM_LeituraAoLadoDoCorte(benchmark::State& state) {
  const auto p = arquivoDeTeste();
  double tl = 0, tc = 0;
  for (auto _ : state) {
    tl += leitor(p);
    tc += corte(p);
  }
  const double it = static_cast<double>(state.iterations());
  state.counters["leitor_ms"] = tl / it * 1000;
  state.counters["corte_ms"] = tc / it * 1000;
  state.counters["ratio"] = tc > 0 ? tl / tc : 0;
  std::fprintf(stderr, "leitor %.1f ms, corte %.1f ms\n", tl / it * 1000, tc / it * 1000);
  if (tc > 0 && tl > 2 * tc) state.SkipWithError("reading takes more than twice the cutting");
}
BENCHMARK(BM_LeituraAoLadoDoCorte)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
