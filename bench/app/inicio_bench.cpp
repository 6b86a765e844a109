// A new embedded database made as the first start makes it (BM_BancoNovo:
// criarBancoDados: the schema, the company, the administrator, forced writes
// switched on at the end), beside BM_BancoNovoPelosScripts, the same call for a
// database owned by another user than SYSDBA, which still runs every schema
// script and data load (the way every new database was made before the
// image). The program's start itself is bench_app_janelas.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "session/classe/novobanco.h"
#include "bench/db/benchsupport.h"
#include "platform/db/connection.h"

namespace {

namespace fs = std::filesystem;
namespace db = orvane::platform::db;
using orvane::bench::BenchFolder;

BenchFolder& pasta() {
  static BenchFolder f("inicio");
  return f;
}

void BM_BancoNovo(benchmark::State& state, const char* usuario) {
  const fs::path file = pasta().path() / "novo.fdb";
  db::ConnectionSettings s = orvane::bench::settingsFor(file, false);
  s.user = usuario;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(file);
    const std::string senha = orvane::bench::randomPassword();
    state.ResumeTiming();
    orvane::app::criarBancoDados(s, senha);
  }
  fs::remove(file);
}

BENCHMARK_CAPTURE(BM_BancoNovo, imagem, "SYSDBA")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BancoNovo, scripts, "BENCH")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  db::shutdown();
  return 0;
}
