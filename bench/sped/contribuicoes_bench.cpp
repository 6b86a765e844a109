// 200,000 C170 lines of one document written through the EFD-Contribuições
// component (records filled, block C written and the file saved), beside the
// same lines composed field by field and written with a plain buffered stream,
// in the same run. The counter "ratio" is the component's time over the
// stream's and must stay at or below 2. Run: bench_sped_contribuicoes
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "sped/efd_contribuicoes/classe/zazi_sped_piscofins.h"

namespace pc = orvane::sped::contribuicoes;

namespace {

constexpr int kLinhas = 200000;

// The folder is made on first use and simply found again later, because create_directories does
// not fail when it exists. The benchmark removes it at its end.
std::filesystem::path pasta() {
  auto p = std::filesystem::temp_directory_path() / "orvane_bench_sped";
  std::filesystem::create_directories(p);
  return p;
}

// The values here must stay equal to the literals in fluxo, or the byte comparison fails. Raw
// Currency amounts count ten-thousandths, so fromRaw(105000) is 10.5 and fromRaw(18900) is 1.89,
// while fromUnits(18) is 18. Members not set here still take their place in the line, as a zero
// amount or an empty field.
void item(pc::TRegistroC170& i, int n) {
  i.NUM_ITEM = std::to_string(n);
  i.COD_ITEM = "ITEM" + std::to_string(n % 1000);
  i.QTD = 1.5;
  i.UNID = "UN";
  i.VL_ITEM = orvane::core::Currency::fromRaw(105000);
  i.CST_ICMS = pc::sticmsTributadaIntegralmente;
  i.CFOP = "5102";
  i.VL_BC_ICMS = orvane::core::Currency::fromRaw(105000);
  i.ALIQ_ICMS = orvane::core::Currency::fromUnits(18);
  i.VL_ICMS = orvane::core::Currency::fromRaw(18900);
  i.CST_PIS = pc::stpisValorAliquotaNormal;
  i.VL_BC_PIS = 10.5;
  i.ALIQ_PIS_PERC = 1.65;
  i.VL_PIS = 0.17;
  i.CST_COFINS = pc::stcofinsValorAliquotaNormal;
  i.VL_BC_COFINS = 10.5;
  i.ALIQ_COFINS_PERC = 7.6;
  i.VL_COFINS = 0.8;
}

// The clock covers building the component, filling it and saving the file. The return value is
// computed before c is destroyed, so freeing the records is not timed.
double componente(const std::filesystem::path& arquivo) {
  const auto inicio = std::chrono::steady_clock::now();
  pc::TZAZiSPEDPisCofins c;
  c.Hoje = [] { return orvane::core::Date::fromCivil(2026, 1, 1); };
  c.setArquivo(arquivo.string());
  c.setDT_INI(orvane::core::Date::fromCivil(2024, 5, 1));
  c.setDT_FIN(orvane::core::Date::fromCivil(2024, 5, 31));
  c.IniciaGeracao();
  pc::TBloco_C& b = c.Bloco_C();
  b.RegistroC001().IND_MOV = pc::imComDados;
  b.RegistroC010New().CNPJ = "11222333000181";
  b.RegistroC100New();
  for (int n = 1; n <= kLinhas; ++n) item(b.RegistroC170New(), n);
  c.SaveFileTXT();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// The same C170 text as the component writes, composed by hand.
void numero(std::string& s, double v, int decimais) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimais, v);
  for (char* p = buf; *p; ++p)
    if (*p == '.') *p = ',';
  // The separator goes before the value, so a call with 1.5 and 5 decimals appends |1,50000 and
  // the caller's next text must begin with its own separator.
  s += '|';
  s += buf;
}

double fluxo(const std::filesystem::path& arquivo) {
  const auto inicio = std::chrono::steady_clock::now();
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  std::string s;
  for (int n = 1; n <= kLinhas; ++n) {
    s.clear();
    s += "|C170|";
    s += std::to_string(n);
    s += "|ITEM";
    s += std::to_string(n % 1000);
    s += '|';
    numero(s, 1.5, 5);
    s += "|UN";
    numero(s, 10.5, 2);
    numero(s, 0, 2);
    // The last separator here and the one numero puts first leave an empty field between 5102 and
    // 10,50.
    s += "|0|000|5102|";
    numero(s, 10.5, 2);
    numero(s, 18, 2);
    numero(s, 1.89, 2);
    numero(s, 0, 2);
    numero(s, 0, 2);
    numero(s, 0, 2);
    s += "|||||||01";
    numero(s, 10.5, 2);
    numero(s, 1.65, 4);
    s += "||";
    numero(s, 0.17, 2);
    s += "|01";
    numero(s, 10.5, 2);
    numero(s, 7.6, 4);
    s += "||";
    numero(s, 0.8, 2);
    s += "||\r\n";
    out << s;
  }
  // Closing flushes the buffered rest into the file before the clock is read, so that part of the
  // write is counted too.
  out.close();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

std::string conteudo(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_C170ComponenteAoLadoDoFluxo(benchmark::State& state) {
  const auto dir = pasta();
  const auto a = dir / "componente.txt", b = dir / "fluxo.txt";
  componente(a);
  fluxo(b);
  // The stream writes exactly the component's C170 lines.
  const std::string ca = conteudo(a), cb = conteudo(b);
  // The component's file has other records before the items, so the comparison starts at the first
  // C170 and runs for the length of the stream's file.
  const std::size_t i = ca.find("|C170|");
  if (i == std::string::npos || ca.compare(i, cb.size(), cb) != 0) state.SkipWithError("the lines differ");
  double tc = 0, tf = 0;
  for (auto _ : state) {
    tc += componente(a);
    tf += fluxo(b);
  }
  const double it = static_cast<double>(state.iterations());
  state.counters["componente_ms"] = tc / it * 1000;
  state.counters["fluxo_ms"] = tf / it * 1000;
  state.counters["ratio"] = tf > 0 ? tc / tf : 0;
  std::fprintf(stderr, "componente %.1f ms, fluxo %.1f ms\n", tc / it * 1000, tf / it * 1000);
  if (tf > 0 && tc > 2 * tf) state.SkipWithError("the component takes more than twice the plain stream");
  // After an error the folder is kept, so both files can still be compared on disk.
  if (state.error_occurred()) return;
  std::filesystem::remove_all(dir);
}

}  // namespace

// The reported time holds both writers together; only the counters tell them apart.
BENCHMARK(BM_C170ComponenteAoLadoDoFluxo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
