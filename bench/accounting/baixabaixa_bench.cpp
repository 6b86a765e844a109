// The accounting by settlement date over a month of 20,000 settlements of
// receivables: a third on the title's own account, a third over its invoice's
// three items, a third over the title's two apportionment rows, every fourth
// with interest on the company's accounting code. Beside it the run's reading
// of the same sources alone. Embedded, on a database made by the schema
// scripts; each run replaces the month's rows.
// BM_GerarSobreLer gives the ratio of the two measured side by side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "accounting/spreads/controller/baixabaixa.h"
#include "bench/db/benchsession.h"
#include "bench/db/benchsupport.h"
#include "database/schema.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::accounting::TControllerBaixabaixa;

namespace {

constexpr int kBaixas = 20000;
const core::Date kInicio = core::Date::fromCivil(2024, 3, 1);
const core::Date kFim = core::Date::fromCivil(2024, 3, 31);

// The benchmark's session, the server clock fixed.
struct SessaoRegime : orvane::bench::BenchSession {
  explicit SessaoRegime(const db::ConnectionSettings& s) : BenchSession(s, core::DateTime::fromCivil(2024, 4, 1)) {}
};

struct Banco {
  orvane::bench::BenchFolder folder{"accounting-baixabaixa"};
  std::filesystem::path file = orvane::bench::createDatabase(folder, "regime");
  Banco() {
    db::Connection c;
    c.open(orvane::bench::settingsFor(file, false));
    orvane::database::applySchema(c);
    c.execute("insert into empresa (cdempresa, nmempresa) values (1, 'Empresa')");
    for (int i = 1; i <= 6; ++i)
      c.execute("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, bodre) values (1, :c, :n, :n, 'S')",
                {{"c", i}, {"n", "3.01.00" + std::to_string(i)}});
    c.execute("insert into empresacontabil (cdempresa, cdplcontaduplicatajuros) values (1, 6)");
    std::vector<std::vector<db::Value>> clientes, saidas, itens, duplicatas, rateios, baixas;
    for (int i = 1; i <= 500; ++i) clientes.push_back({i, "CLIENTE " + std::to_string(i)});
    for (int n = 1; n <= kBaixas; ++n) {
      const int tipo = n % 3;  // 0 own account, 1 invoice items, 2 apportioned
      if (tipo == 1) {
        saidas.push_back({n, core::Currency::fromUnits(300)});
        for (int k = 0; k < 3; ++k)
          itens.push_back({n * 3 + k, n, 1 + k, "3.01.00" + std::to_string(1 + k), core::Currency::fromUnits(100)});
      }
      if (tipo == 2)
        for (int k = 0; k < 2; ++k)
          rateios.push_back({n * 2 + k, n, 4 + k, "3.01.00" + std::to_string(4 + k), core::Currency::fromUnits(k ? 40 : 60)});
      // The receivable of an invoice names it; the others have none.
      duplicatas.push_back({n, "D" + std::to_string(n), 1 + n % 500, db::Value(), tipo == 2 ? "S" : "N",
                            core::Currency::fromUnits(300)});
      if (tipo == 1) duplicatas.back()[3] = n;
      baixas.push_back({n, std::to_string(n) + "-1", n, core::Date::fromCivil(2024, 3, 1 + n % 31),
                        core::Currency::fromUnits(100), n % 4 ? core::Currency() : core::Currency::fromUnits(2)});
    }
    db::executeArray(c, "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, :c, :n)", clientes);
    db::executeArray(c, "insert into saida (cdempresa, cdsaida, vlliquido) values (1, :c, :v)", saidas);
    db::executeArray(c,
                     "insert into itsaida (cdempresa, cditsaida, cdsaida, cdplconta, nuplconta, vlcontabil) values "
                     "(1, :i, :s, :p, :n, :v)",
                     itens);
    db::executeArray(c,
                     "insert into rateio (cdempresa, cdrateio, cdduplicata, cdplconta, nuplconta, vlrateio) values "
                     "(1, :r, :d, :p, :n, :v)",
                     rateios);
    {
      // Titles and settlements as the balance service writes them.
      db::Transaction tr(c);
      tr.scalar("select rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S') from rdb$database");
      db::ArrayWriter(tr,
                      "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdsaida, borateio, "
                      "vlduplicata, cdplconta, nuplconta, dtemissao, dtprorrogacao) values (1, :c, :n, :k, :s, :r, "
                      ":v, 1, '3.01.001', '2024-02-01', '2024-03-10')")
          .execute(duplicatas);
      db::ArrayWriter(tr,
                      "insert into baixa (cdempresa, cdbaixa, nubaixa, cdduplicata, dtbaixa, vlbaixa, vlliquido, "
                      "vljuro) values (1, :c, :n, :d, :t, :v, :v, :j)")
          .execute(baixas);
      tr.commit();
    }
    c.close();
  }
};

db::ConnectionSettings settings() {
  static Banco b;
  return orvane::bench::settingsFor(b.file, false);
}

void BM_GerarMes(benchmark::State& state) {
  SessaoRegime s(settings());
  core::SilentProgress p;
  for (auto _ : state) benchmark::DoNotOptimize(TControllerBaixabaixa::Gerar(kInicio, kFim, p).linhas);
  state.SetItemsProcessed(state.iterations() * kBaixas);
}

void BM_LerFontesDoMes(benchmark::State& state) {
  SessaoRegime s(settings());
  core::SilentProgress p;
  for (auto _ : state) benchmark::DoNotOptimize(TControllerBaixabaixa::LerFontes(kInicio, kFim, p));
  state.SetItemsProcessed(state.iterations() * kBaixas);
}

// Both in every iteration, one right after the other, so that the load of the
// machine weighs on them alike: the time is the run's, "vezes" the sum of the
// runs over the sum of the reads.
void BM_GerarSobreLer(benchmark::State& state) {
  using Relogio = std::chrono::steady_clock;
  SessaoRegime s(settings());
  core::SilentProgress p;
  double leitura = 0, geracao = 0;
  std::size_t linhas = 0;
  for (auto _ : state) {
    const auto a = Relogio::now();
    benchmark::DoNotOptimize(TControllerBaixabaixa::LerFontes(kInicio, kFim, p));
    const auto b = Relogio::now();
    linhas = TControllerBaixabaixa::Gerar(kInicio, kFim, p).linhas;
    const auto c = Relogio::now();
    leitura += std::chrono::duration<double>(b - a).count();
    geracao += std::chrono::duration<double>(c - b).count();
    state.SetIterationTime(std::chrono::duration<double>(c - b).count());
  }
  state.counters["leitura_ms"] = benchmark::Counter(leitura * 1000 / static_cast<double>(state.iterations()));
  state.counters["vezes"] = benchmark::Counter(leitura > 0 ? geracao / leitura : 0);
  state.counters["linhas"] = benchmark::Counter(static_cast<double>(linhas));
}

BENCHMARK(BM_GerarMes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LerFontesDoMes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GerarSobreLer)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  db::shutdown();
  return 0;
}
