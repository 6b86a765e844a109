// The IBPT table update of 12,000 web rows of one state, half of them stored
// already (changed) and half new, against the array writes of the same rows as
// ready records (insert the new, update the changed) in one transaction.
// Embedded; each iteration starts from the same stored rows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/db/benchsupport.h"
#include "bench/persistence/benchsession.h"
#include "database/schema.h"
#include "fiscal/taxrules/model/tabelaibttax.h"
#include "fiscal/taxrules/orm/tabelaibttax.h"
#include "persistence/model/firedacarraydml.h"
#include "platform/db/connection.h"
#include "platform/db/arraywrite.h"
#include "platform/db/webdb.h"

namespace db = orvane::platform::db;
namespace core = orvane::core;
using orvane::bench::BenchFolder;
using orvane::bench::BenchSession;
using orvane::fiscal::TModelTabelaIBTTax;
using orvane::fiscal::TTabelaIBTTax;
using orvane::fiscal::TtabelaibttaxList;
using orvane::persistence::TModelFiredacArrayDML;

namespace {

constexpr int kRows = 12000;
constexpr int kStored = kRows / 2;
constexpr std::int32_t kUf = 35;
constexpr std::int32_t kFirstNcm = 10000000;

// Rates of web row i, as the web database's DECIMAL columns give them.
core::Currency rate(int i, int k) { return core::Currency::fromRaw((i % 3000 + k * 500) * 100); }

// The rows the web database returns for the state, NCM kFirstNcm + i.
db::WebResult webRows() {
  db::WebResult r;
  for (const char* name : {"id", "cduf", "cdncm", "alnacional", "alimportado", "alestadual", "almunicipal", "cdversao"}) {
    db::FieldDef f;
    f.name = name;
    r.columns.push_back(f);
  }
  r.rows.reserve(kRows);
  for (int i = 0; i < kRows; ++i)
    r.rows.push_back({std::int32_t{i + 1}, kUf, kFirstNcm + i, rate(i, 0), rate(i, 1), rate(i, 2), rate(i, 3),
                      std::int32_t{7}});
  return r;
}

struct Database {
  BenchFolder folder{"fiscal-ibpt"};
  std::filesystem::path file = orvane::bench::createDatabase(folder, "ibpt");
  Database() {
    db::Connection c;
    c.open(orvane::bench::settingsFor(file, false));
    orvane::database::applySchema(c);
  }
};

db::ConnectionSettings settings() {
  static Database d;
  return orvane::bench::settingsFor(d.file, false);
}

// The stored half with other rates; the new half not stored.
void reset(db::Connection& c) {
  c.execute("delete from tabelaibttax");
  std::vector<std::vector<db::Value>> rows;
  for (int i = 0; i < kStored; ++i) rows.push_back({kUf, kFirstNcm + i, 1.0, 2.0, 3.0, 4.0});
  db::executeArray(c,
                   "insert into tabelaibttax (cduf, cdncm, alnacional, alimportado, alestadual, almunicipal) "
                   "values (:cduf, :cdncm, :n, :i, :e, :m)",
                   rows);
}

void BM_AtualizarTabelaIBTTax(benchmark::State& state) {
  BenchSession s(settings());
  const db::WebResult web = webRows();
  for (auto _ : state) {
    state.PauseTiming();
    reset(s.confire());
    state.ResumeTiming();
    db::Transaction tr(s.confire());
    TModelTabelaIBTTax::Atualizar(web, tr);
    tr.commit();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ArrayWriteOfTheSameRows(benchmark::State& state) {
  BenchSession s(settings());
  TtabelaibttaxList novas, alteradas;
  for (int i = 0; i < kRows; ++i) {
    TTabelaIBTTax* t = (i < kStored ? alteradas : novas).New();
    t->cduf = kUf;
    t->cdncm = kFirstNcm + i;
    t->alnacional = rate(i, 0).toDouble();
    t->alimportado = rate(i, 1).toDouble();
    t->alestadual = rate(i, 2).toDouble();
    t->almunicipal = rate(i, 3).toDouble();
  }
  for (auto _ : state) {
    state.PauseTiming();
    reset(s.confire());
    state.ResumeTiming();
    db::Transaction tr(s.confire());
    TModelFiredacArrayDML::Insert(tr, novas);
    TModelFiredacArrayDML::Update(tr, alteradas);
    tr.commit();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_AtualizarTabelaIBTTax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayWriteOfTheSameRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  db::shutdown();
  return 0;
}
